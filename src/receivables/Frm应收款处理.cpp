/*
 * Narrows an estate down to buildings and then to current owners or lessees, and creates monthly
 * receivables for the chosen charge items, house natures and months. Choosing an estate fills
 * List1, a change of its selection refills List4, and Command2_Click reads the selections of
 * List2, List3 and List4 at the moment of the click. Two flags steer this: suppressList4_ keeps a
 * bulk change from querying List4, and generating_ blocks a second run and the closing of the
 * window while a run processes events. The controls must be built before Form_Load, because the
 * loaders write straight into the widgets.
 */
#include "receivables/Frm应收款处理.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "platform/db/Db.h"
#include "receivables/MonthlyGeneration.h"
#include "register/RegisterData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {

// "错误号：" and the number, "错误描述：" and the description, information icon.
ErrorBox recvScreenErrorBox()
{
    ErrorBox box;
    box.text = [](long number, const QString& description) {
        return "错误号：" + QString::number(number) + "\n错误描述：" + description;
    };
    box.style = vb::vbInformation;
    return box;
}

// The codes come from the list text, not from the item data, so the entry texts built in fillLists
// decide what reaches the generation. The result keeps list order and is empty when nothing is
// selected, which Command2_Click rules out beforehand.
QStringList recvSelectedCodes(const ListBox& list)
{
    QStringList codes;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.item(i)->isSelected()) codes << OfficeCodeOf(list.List(i));
    return codes;
}

bool recvAnySelected(const ListBox& list) { return !list.selectedItems().isEmpty(); }

// A room's address: each 地址N with its 字N where 地址N is given, then the room's 室 and 字.
QString recvRoomAddress(const Row& r)
{
    // A Null 地址N takes its 字N with it, so no word is left without its number. With 地址1 "12", 字1
    // "弄", 地址2 "3", 字2 "号", the other two Null, 室 "501" and room_word "室", the result is
    // 12弄3号501室.
    QString text;
    for (int n = 1; n <= 4; ++n)
        if (!r.isNull(QStringLiteral("地址%1").arg(n)))
            text += r.text(QStringLiteral("地址%1").arg(n)) + r.text(QStringLiteral("字%1").arg(n));
    return text + r.text("室") + r.text("room_word");
}

} // namespace

Frm应收款处理::Frm应收款处理(QWidget* parent) : QWidget(parent)
{
    buildControls();
    Form_Load();
}

void Frm应收款处理::buildControls()
{
    setObjectName("Frm应收款处理");
    setWindowTitle("应收帐处理");

    cobGYD = named(new ComboBox(this), "cobGYD");
    // Combo2 sits in the notice panel but is made here, because buildNoticePanel places it and
    // fillLists fills it in step with cobGYD.
    Combo2 = named(new ComboBox(this), "Combo2");
    const char* frameCaptions[3] = {"地址(门牌)", "", "地址(室号)"};
    for (int i = 0; i < 3; ++i) Frame1[i] = named(new QGroupBox(frameCaptions[i], this), "Frame1", i);
    List1 = named(new ListBox(Frame1[0]), "List1");
    Check1 = named(new QCheckBox("全选", Frame1[0]), "Check1");
    // Sharing Frame1[1] as parent makes Qt treat these two buttons as one exclusive group,
    // separate from the Option2 buttons in Frame4.
    Option1[0] = named(new QRadioButton("业主", Frame1[1]), "Option1", 0);
    Option1[1] = named(new QRadioButton("租赁户", Frame1[1]), "Option1", 1);
    List4 = named(new ListBox(Frame1[2]), "List4");
    Check4 = named(new QCheckBox("全选", Frame1[2]), "Check4");
    Frame2 = named(new QGroupBox(this), "Frame2");
    List2 = named(new ListBox(Frame2), "List2");
    Check2 = named(new QCheckBox("全选", Frame2), "Check2");
    List3 = named(new ListBox(Frame2), "List3");
    Check3 = named(new QCheckBox("全选", Frame2), "Check3");
    for (int i = 0; i < 2; ++i) Text5[i] = named(new QLineEdit(this), "Text5", i);
    Command2 = named(new QPushButton("应收生成", this), "Command2");
    labText = named(new QLabel(this), "labText");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    for (ListBox* list : {List1, List2, List3, List4}) list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (QLineEdit* month : Text5) month->setMaxLength(6);
    Option1[0]->setChecked(true);

    form::column(Frame1[0], {{List1, 1}, Check1});
    form::column(Frame1[1], {form::row({Option1[0], Option1[1], form::stretch})});
    form::column(Frame1[2], {{List4, 1}, Check4});
    form::column(Frame2, {{List2, 1}, Check2, {List3, 1}, Check3});
    const auto left = form::column({form::Fields().add("管理项目", cobGYD).layout(), {Frame1[0], 1}, Frame1[1],
                                    {Frame1[2], 2}});
    const auto right = form::column({{Frame2, 1}, form::Fields().add("年月范围", {Text5[0], Text5[1]}).layout(),
                                     form::row({form::stretch, Command2}), buildNoticePrintControls()});
    // Command1 is created inside buildNoticePanel, so the overlay has to stay ahead of the bottom
    // row: the elements of a braced list are evaluated from left to right, and the pointer refers
    // to no widget before that call.
    form::column(this, {{form::overlay({form::row({{left, 3}, {right, 2}}), buildNoticePanel()}), 1},
                        form::row({{labText, 1}, Command1}), StatusBar1});
    form::setStartingSize(*this, {820, 600});

    cobGYD->Click = [this] { cobGYD_Click(); };
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });
    // clicked comes only from the button the user presses; toggled would fire for both buttons of
    // the pair at each switch and load List4 twice.
    for (QRadioButton* option : Option1)
        connect(option, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Frm应收款处理::Form_Load()
{
    CenterInMDI(*this);
    ShowOperator(*StatusBar1);
    fillLists();
}

void Frm应收款处理::fillLists()
{
    cobGYD->Clear();
    Combo2->Clear();
    RunHandler([this] {
        OfficeFilter anyEstate;
        anyEstate.anyKind = true;
        for (const QString& entry : BuildOfficeList(anyEstate)) {
            cobGYD->AddItem(entry);
            Combo2->AddItem(entry);
        }
    }, recvScreenErrorBox());

    List2->Clear();
    ItemTexts.clear();
    RunHandler([this] {
        using namespace data::reference;
        for (const ChargeItem& item :
             ChargeItems(db(), {true, {QStringLiteral("日常收费")}, false, ListOrder::ByCodeLength})) {
            List2->AddItem(item.entry(), item.id);
            // Taken back from List2 so that it matches the list exactly. Grid2_Click searches
            // these texts by code to name the item of a notice row.
            ItemTexts << List2->List(List2->ListCount() - 1);
        }
    }, recvScreenErrorBox());

    List3->Clear();
    RunHandler([this] {
        using namespace data::reference;
        for (const HouseNature& nature : HouseNatures(db(), ListOrder::ByCodeLength))
            List3->AddItem(nature.code + ' ' + nature.name, nature.id);
    }, recvScreenErrorBox());
}

void Frm应收款处理::cobGYD_Click()
{
    if (cobGYD->ListCount() == 0 || cobGYD->ListIndex() < 0) return;
    RunHandler([this] {
        // The households listed belong to the estate shown, which the closing test reads.
        List4->Clear();
        // Clearing List1 while buildings are selected would emit itemSelectionChanged and start a
        // household query in the middle of the refill. The blocker holds until the handler body
        // ends.
        QSignalBlocker quiet(List1);
        List1->Clear();
        for (const BuildingEntry& b : BuildingsOfOffice(db(), OfficeCodeOf(cobGYD->Text()), BuildingOrder::ByAddress))
            List1->AddItem(b.name, b.L_ID);
    }, recvScreenErrorBox());
}

void Frm应收款处理::List1_Click()
{
    // Check1_Click changes the whole selection at once and settles List4 itself, so the signals it
    // raises must not run a query of their own.
    if (Check1->isChecked() || suppressList4_) return;
    RunHandler([this] { ShouDatatoList4(); }, recvScreenErrorBox());
}

void Frm应收款处理::Option1_Click()
{
    if (cobGYD->ListCount() > 0 && cobGYD->ListIndex() >= 0) List1_Click();
}

void Frm应收款处理::setSelectAll(QCheckBox* box, ListBox* list)
{
    // The box has already changed when this runs, so the caption names what the next click will
    // do: 取消 while it is checked, 全选 while it is not.
    box->setText(box->isChecked() ? "取消" : "全选");
    if (box->isChecked()) list->selectAll();
    else list->clearSelection();
}

void Frm应收款处理::Check1_Click()
{
    if (Check1->isChecked()) {
        setSelectAll(Check1, List1);
        RunHandler([this] { ShouDatatoList4(); }, recvScreenErrorBox());
        return;
    }
    // Check1 is already unchecked here, so its test in List1_Click no longer holds the signal
    // back. The flag does, and List4 is simply emptied without a query.
    suppressList4_ = true;
    setSelectAll(Check1, List1);
    List4->Clear();
    suppressList4_ = false;
}

void Frm应收款处理::Check2_Click() { setSelectAll(Check2, List2); }
void Frm应收款处理::Check3_Click() { setSelectAll(Check3, List3); }
void Frm应收款处理::Check4_Click() { setSelectAll(Check4, List4); }

void Frm应收款处理::ShouDatatoList4()
{
    List4->Clear();
    QVariantList params;
    QString ids;
    for (int i = 0; i < List1->ListCount(); ++i)
        if (List1->item(i)->isSelected()) {
            // The first ID adds "?" and each later one ",?", so three buildings give "?,?,?". The
            // test has to come before the append, since it asks whether params is still empty.
            ids += params.isEmpty() ? "?" : ",?";
            params << List1->ItemData(i);
        }
    // Without a selected building the IN list would have no element, which standard SQL does not
    // accept. List4 then stays empty.
    if (params.isEmpty()) return;
    // Appended after the building IDs because the placeholders are filled in order and the one for
    // 说明 follows the IN list.
    params << QStringLiteral("新进户");

    const bool lessees = Option1[1]->isChecked();
    QString sql = "SELECT 楼表.地址1, 楼表.字1, 楼表.地址2, 楼表.字2, 楼表.地址3, 楼表.字3, 楼表.地址4, 楼表.字4, "
                  "室表.室, 室表.字 AS room_word, 业主表.姓名, 业主表.ZH_ID";
    if (lessees) sql += ", 租赁户表.户主名称, 租赁户表.租赁ID";
    sql += " FROM 室表 INNER JOIN 业主表 ON 室表.S_ID = 业主表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID";
    // The inner join drops households without a lease. Together with the 退租日期 test below, a
    // household with two open leases gives two entries, one for each 租赁ID.
    if (lessees) sql += " INNER JOIN 租赁户表 ON 业主表.ZH_ID = 租赁户表.ZH_ID";
    sql += " WHERE 室表.L_ID IN (" + ids + ") AND 业主表.说明 = ?";
    if (lessees) {
        sql += " AND 租赁户表.退租日期 IS NULL ORDER BY length(室表.室), 室表.室";
    } else {
        // Length before text puts number-like values in counting order: "9" comes before "10" and
        // "99" before "101", where plain text order would put "10" first.
        sql += " ORDER BY length(楼表.地址1), 楼表.地址1, length(楼表.地址2), 楼表.地址2, length(楼表.地址3), 楼表.地址3, "
               "length(楼表.地址4), 楼表.地址4, length(室表.室), 室表.室";
    }
    for (const Row& r : db().query(sql, params)) {
        const QString owner = recvRoomAddress(r) + " 业主：" + r.text("姓名");
        if (lessees) List4->AddItem(owner + " 租赁户：" + r.text("户主名称"), r.value("租赁ID"));
        else List4->AddItem(owner, r.value("ZH_ID"));
    }
}

void Frm应收款处理::Command2_Click()
{
    // The progress callback processes events, so this handler could be entered again while a run
    // is still going.
    if (generating_) return;
    const QDateTime clicked = Now();
    RunHandler([&] {
        // Ends before a failure's box shows.
        WaitCursor hourglass;
        const auto months = MonthRange(Text5[0]->text(), Text5[1]->text());
        if (!months) {
            MsgBox("年月非法", vb::vbOKOnly, AppExeName());
            Text5[0]->setFocus();
            return;
        }
        const QString currentMonth = Today().toString("yyyyMM");
        // MonthRange has accepted the text by now, and year-first months of equal length order as
        // text just as they do in time: "202410" >= "202409" holds. The database is asked only
        // when the range starts in the current month or later.
        if (Text5[0]->text() >= currentMonth && IsEstateClosedFrom(db(), OfficeCodeOf(cobGYD->Text()), currentMonth)) {
            MsgBox("该月已封帐,不能补打!", vb::vbInformation);
            labText->setText("就绪");
            return;
        }
        if (!recvAnySelected(*List2)) { MsgBox("请选择收费项目!", vb::vbInformation); return; }
        if (!recvAnySelected(*List3)) { MsgBox("请选择房屋性质!", vb::vbInformation); return; }
        if (!recvAnySelected(*List4)) { MsgBox("请选择室信息!", vb::vbInformation); return; }

        GenerationSelection selection;
        selection.months = *months;
        selection.items = recvSelectedCodes(*List2);
        selection.natures = recvSelectedCodes(*List3);
        selection.lessees = Option1[1]->isChecked();
        for (int i = 0; i < List4->ListCount(); ++i)
            if (List4->item(i)->isSelected()) selection.debtors.push_back(List4->ItemData(i).toLongLong());

        // The window stays open and its selection fixed until the run ends, however it ends.
        generating_ = true;
        // Qt disables everything nested in a disabled widget, so the direct children are enough,
        // and nested widgets keep their own enabled state for afterwards.
        const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : controls)
            if (w != labText && w != StatusBar1) w->setEnabled(false);
        // The destructor runs on a normal end and on an exception alike, so a failed run cannot
        // leave the form locked.
        struct Restore {
            Frm应收款处理* screen;
            QList<QWidget*> controls;
            ~Restore()
            {
                for (QWidget* w : controls) w->setEnabled(true);
                screen->generating_ = false;
            }
        } restore{this, controls};

        // The label would not repaint during the run without processEvents. The same call lets
        // clicks and close requests in, which is why the controls are disabled and generating_ is
        // set first.
        const int added = GenerateMonthlyReceivables(db(), selection, currentUser().gUserId, [this](int count) {
            labText->setText("正在生成应收账,请稍等......记录数" + QString::number(count));
            QCoreApplication::processEvents();
        });
        // Counted from the click, so the checks are included; 2345 milliseconds show as 2.345.
        const double seconds = double(clicked.msecsTo(Now())) / 1000.0;
        labText->setText("应收账生成完毕！记录数" + QString::number(added) + " 完成!耗时" + QString::number(seconds) + "秒");
    }, recvScreenErrorBox());
}

void Frm应收款处理::closeEvent(QCloseEvent* event)
{
    // A close request can arrive through processEvents while the generation is still on the stack
    // and its callback still writes to labText. It is refused until Restore clears the flag.
    if (generating_) event->ignore();
    else QWidget::closeEvent(event);
}
