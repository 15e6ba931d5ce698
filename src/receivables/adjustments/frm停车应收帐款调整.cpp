/*
 * Builds the window for parking receivables and fills its lists and its two trees of parking
 * spaces. The constructor makes the controls, lays them out, connects the handlers and then runs
 * Form_Load, which reads the lists from the database. Choosing an office fills both trees in
 * Combo6_Click, and a click on Check1 takes the same path again. The two option buttons only
 * switch which tree is seen, so changing sides needs no query.
 */
#include "receivables/adjustments/frm停车应收帐款调整.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "data/reference/PaymentMethods.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/WaitCursor.h"
#include "platform/canvas/FontSubstitution.h"
#include "receivables/adjustments/ParkingListings.h"
#include "receivables/adjustments/ParkingSpaces.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QMdiSubWindow>
#include <QStyle>

using namespace parking_adjust;

// Each control gets its panel or the window as parent, which owns and deletes it. All controls
// must exist before buildLayout places them and before the handlers are connected.
frm停车应收帐款调整::frm停车应收帐款调整(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm停车应收帐款调整"));
    setWindowTitle(QStringLiteral("停车应收帐款调整"));
    setFont(QFont(InstalledFontFamily(QStringLiteral("微软雅黑")), font().pointSize()));

    Frame2 = named(new QGroupBox(QStringLiteral("选择车库"), this), "Frame2");
    Combo6 = named(new ComboBox(Frame2), "Combo6");
    Option1 = named(new QRadioButton(QStringLiteral("本小区业主"), Frame2), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("非本小区业主"), Frame2), "Option2");
    // Agrees with TreeView3 being hidden below: the household side is the one seen first.
    Option1->setChecked(true);
    // The order counts, because tree nodes choose a picture by its place in this list. The empty
    // icon holds the fourth place so that the last picture stays the fifth.
    const QList<QIcon> pictures{style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_DirIcon),
                                style()->standardIcon(QStyle::SP_DriveHDIcon), QIcon(),
                                style()->standardIcon(QStyle::SP_FileDialogDetailedView)};
    TreeView1 = named(new KeyedTree(Frame2), "TreeView1");
    TreeView3 = named(new KeyedTree(Frame2), "TreeView3");
    for (KeyedTree* tree : {TreeView1, TreeView3}) tree->setImageList(pictures);
    TreeView3->setVisible(false);
    Picture3 = named(new QWidget(Frame2), "Picture3");
    Label7 = named(new QLabel(QStringLiteral("选择收费项目"), Picture3), "Label7");
    Combo3 = named(new ComboBox(Picture3), "Combo3");
    Check1 = named(new QCheckBox(QStringLiteral("显示时包含已迁出业户"), this), "Check1");
    SSCommand7 = named(new QPushButton(QStringLiteral("批量修改收款日期"), this), "SSCommand7");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");

    Frame1 = named(new QGroupBox(this), "Frame1");
    // The index is the field's meaning as listed in the header, not its place on screen;
    // buildLayout sets the boxes out in another order, so renumbering here would move values
    // between fields.
    for (int i = 0; i < 12; ++i) Text1[i] = named(new QLineEdit(Frame1), "Text1", i);
    Text1[2]->setAlignment(Qt::AlignRight);
    Combo1 = named(new ComboBox(Frame1), "Combo1");
    Combo1->setEditable(true);
    Combo2 = named(new ComboBox(Frame1), "Combo2");
    TxtPZ = named(new QLineEdit(Frame1), "TxtPZ");
    Combo5 = named(new ComboBox(Frame1), "Combo5");
    Combo5->setEditable(true);
    Combo5->AddItem(QStringLiteral("差额"));
    // Emptied after the entry is added, so the box starts blank although its list has an entry.
    Combo5->setEditText(QString());

    Picture2 = named(new QWidget(this), "Picture2");
    SSCommand3 = named(new QPushButton(QStringLiteral("新增"), Picture2), "SSCommand3");
    SSCommand4 = named(new QPushButton(QStringLiteral("确定"), Picture2), "SSCommand4");
    SSCommand5 = named(new QPushButton(QStringLiteral("删除"), Picture2), "SSCommand5");
    Command3 = named(new QPushButton(QStringLiteral("退出"), Picture2), "Command3");

    Picture1 = named(new QFrame(this), "Picture1");
    Picture1->setFrameShape(QFrame::Box);
    // The batch panel is placed in no layout of the window and lies over the other controls, so it
    // fills its own background to keep them from showing through.
    Picture1->setAutoFillBackground(true);
    Text4 = named(new QLineEdit(Picture1), "Text4");
    Text5 = named(new QLineEdit(Picture1), "Text5");
    Text3 = named(new QLineEdit(Picture1), "Text3");
    for (QLineEdit* box : {Text4, Text5}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
    }
    Command1 = named(new QPushButton(QStringLiteral("确认"), Picture1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("取消"), Picture1), "Command2");
    Picture1->setVisible(false);

    StatusBar2 = named(new StatusBar(this), "StatusBar2");
    AddOperatorPanels(*StatusBar2);

    MSFlexGrid1->setCols(PcColumnCount);
    // Two rows first, so that the header row is fixed while a data row stands below it; Form_Load
    // then cuts the grid down to the header alone.
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(QString::fromUtf8(kParkingGridFormat));

    buildLayout();

    Combo6->Click = [this] { Combo6_Click(); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    TreeView3->NodeClick = [this](TreeNode* node) { TreeView3_NodeClick(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{SSCommand3, [this] { SSCommand3_Click(); }},
                    {SSCommand4, [this] { SSCommand4_Click(); }},
                    {SSCommand5, [this] { SSCommand5_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {SSCommand7, [this] { SSCommand7_Click(); }},
                    {Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }}});
    // Comes last because it uses the status bar, the grid, the tree and the lists made above.
    Form_Load();
}

frm停车应收帐款调整::~frm停车应收帐款调整() = default;

// Works from the inside out: a panel's own layout is set before the panel is placed in the one
// around it. The weight 1 marks what takes the spare room, so the trees and the grid grow with the
// window while the detail panel and buttons keep their height.
void frm停车应收帐款调整::buildLayout()
{
    // The left panel keeps its width; the household tree and the car-park tree share one place.
    form::column(Picture3, {Label7, Combo3});
    form::column(Frame2, {Combo6, form::row({Option1, form::stretch, Option2}),
                          {form::overlay({TreeView1, TreeView3}), 1}, Picture3});
    // At 15 twips to the pixel (96 dpi), 4905 twips are 327 pixels.
    Frame2->setFixedWidth(twipsToPixels(4905));

    form::Fields panel(Frame1);
    panel.add("应收年月", Text1[0]).add("编    号", Text1[1]).add("应    收", Text1[2]).add("大    写", Text1[4]).next();
    panel.add("收款日期", Text1[3]).add("收款方式", Combo1).add("开票日期", Text1[9]).add("房屋性质", Combo2).next();
    panel.add("结帐日期", Text1[5]).add("调整日期", Text1[6]).add("补打日期", Text1[8]).add("退款日期", Text1[7]).next();
    panel.add("票据簿编号", TxtPZ).add("票据编号", Text1[10]).add("说    明", Combo5, 2).next();
    panel.add("备    注", Text1[11], 4);

    form::column(Picture2, {form::row({form::stretch, SSCommand3, SSCommand4, SSCommand5, Command3, form::stretch})});
    for (QPushButton* b : {SSCommand3, SSCommand4, SSCommand5, Command3})
        b->setMinimumSize(twipsToPixels(1275), twipsToPixels(345));

    form::Fields batch(Picture1);
    batch.add("选择记录", {Text4, new QLabel(QStringLiteral("条"), Picture1)}).next();
    batch.add("合计金额", {Text5, new QLabel(QStringLiteral("元"), Picture1)}).next();
    batch.add("收款日期", Text3).next();
    batch.add(form::row({Command1, Command2}), 1);

    auto* right = form::column({form::row({Check1, form::stretch, SSCommand7}), {MSFlexGrid1, 1}, Frame1, Picture2});
    form::column(this, {{form::row({Frame2, {right, 1}}), 1}, StatusBar2});
    // 19500 by 10485 twips are 1300 by 699 pixels at 96 dpi.
    form::setStartingSize(*this, {twipsToPixels(19500), twipsToPixels(10485)});
}

// The window state is set here and not in the constructor, since the MDI window around this widget
// need not exist until it is shown. It runs at each showing, not just the first.
void frm停车应收帐款调整::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A child window without control box: "退出" closes it.
    RemoveControlBox(*this);
    Form_Activate();
}

void frm停车应收帐款调整::Form_Activate() { MaximiseWhenActive(*this); }

void frm停车应收帐款调整::Form_Load()
{
    ShowOperator(*StatusBar2);
    // An error ends the whole block, so the lists after the failing one stay empty; the message
    // names Form_Load.
    RunHandler([this] {
        MSFlexGrid1->setRows(1);
        Combo6->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixedActiveWithRight()))
            Combo6->AddItem(entry);
        TreeView1->clear();
        Combo2->Clear();
        Combo1->Clear();
        Combo3->Clear();
        // The entry shows code and name, while the id travels as item data, so the record is found
        // without taking the text apart.
        for (const auto& n : data::reference::HouseNatures(db())) Combo2->AddItem(n.code + u' ' + n.name, n.id);
        for (const auto& m : data::reference::PaymentMethods(db())) Combo1->AddItem(m.name, m.id);
        // Leaves no payment method chosen after filling, so a default is not mistaken for the
        // user's choice.
        Combo1->setListIndex(-1);
        data::reference::ChargeItemQuery items;
        items.currentOnly = true;
        items.categories = {QStringLiteral("停车收费")};
        for (const auto& item : data::reference::ChargeItems(db(), items)) Combo3->AddItem(item.entry());
        // Width 0 hides the column but keeps its text, so the house-nature code can still be read
        // from the row.
        MSFlexGrid1->setColWidth(PcNatureCode, 0);
        for (int c = 0; c < PcColumnCount; ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        MSFlexGrid1->setColAlignment(PcNo, flex::AlignCenterCenter);
    }, ErrorBox::procedure(QStringLiteral("Form_Load")));
}

QString frm停车应收帐款调整::officeCode() const { return ParkingEntryCode(Combo6->Text()); }

// Gives an empty code when no item is chosen. officeCode has no such check, and Combo6_Click makes
// it before calling.
QString frm停车应收帐款调整::itemCode() const
{
    return Combo3->ListIndex() < 0 ? QString() : ParkingEntryCode(Combo3->Text());
}

void frm停车应收帐款调整::Combo6_Click()
{
    if (Combo6->ListIndex() < 0) return;
    // One scope serves both trees, so they agree on the office, on the moved-out households and on
    // the day, even if midnight passes between the queries.
    TreeScope scope{officeCode(), Check1->isChecked(), Today().toString(QStringLiteral("yyyy-MM-dd"))};
    // A failing statement is shown instead of leaving its tree silently empty; the other tree
    // is still filled.
    TreeView1->clear();
    // The tree is emptied before this, so a failing query leaves it bare and not with the spaces
    // of the office chosen before.
    RunHandler([&] {
        WaitCursor hourglass;
        // Both queries finish before the tree is filled: if the second fails, the tree stays empty
        // instead of showing rented spaces alone.
        const auto rented = RentedSpacesOfHouseholds(db(), scope);
        const auto owned = OwnedSpacesOfHouseholds(db(), scope);
        FillHouseholdSpaceTree(*TreeView1, rented, owned);
    });
    TreeView3->clear();
    RunHandler([&] {
        WaitCursor hourglass;
        const auto carParks = CarParksOfOffice(db(), scope.office);
        const auto rented = RentedSpacesWithoutHousehold(db(), scope);
        const auto owned = OwnedSpacesWithoutHousehold(db(), scope);
        FillCarParkTree(*TreeView3, carParks, rented, owned);
    });
}

// The moved-out setting is part of the queries, so both trees are read again. With no office
// chosen there is nothing to read, and the setting counts at the next choice.
void frm停车应收帐款调整::Check1_Click()
{
    if (Combo6->ListIndex() >= 0) Combo6_Click();
}

// Both trees take their visibility from the one button, so exactly one is shown, also when the
// button was already checked.
void frm停车应收帐款调整::Option1_Click()
{
    TreeView1->setVisible(Option1->isChecked());
    TreeView3->setVisible(!Option1->isChecked());
}

void frm停车应收帐款调整::Option2_Click()
{
    TreeView3->setVisible(Option2->isChecked());
    TreeView1->setVisible(!Option2->isChecked());
}
