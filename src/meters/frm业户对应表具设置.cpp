/*
 * Links households to meters and keeps the charging terms of each link. A click in the left tree
 * sets household_ and currentMeter_ and fills the fields, from the stored link if the meter has
 * one and otherwise from the meter itself. For an unlinked meter the room panel then supplies
 * household_ and roomText_, and saving writes the link and updates the tree node in place. Saving,
 * ending and deleting all act on household_ and currentMeter_, so these must match what the user
 * last picked; the buttons are switched on and off to follow that state.
 */
#include "meters/frm业户对应表具设置.h"

#include "data/meters/MeterLinkData.h"
#include "data/reference/ChargeItems.h"
#include "meters/MeterErrors.h"
#include "meters/MeterKindData.h"
#include "meters/TypedMeterBox.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "receivables/MonthlyGeneration.h"
#include "register/RegisterData.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QStyle>

namespace {
const QString kLinkTitle = QStringLiteral("系统提示");
// Searched for in the text of a tree node: whether a household has moved out is read from the
// displayed text, not from a field of its own.
const QString kLinkMovedOut = QStringLiteral("迁出");

// A null amount gives an empty box, which keeps it apart from a stored zero.
QString linkAmount(const Money& value, bool isNull) { return isNull ? QString() : value.format(4); }
QString linkPlain(const Money& value) { return PlainNumber(value.toVariant()); }

// The entry of a coded list whose code (the text before the first blank) is the one given.
int linkEntryOfCode(const ComboBox* box, const QString& code)
{
    // An empty code means no item; without this test it would match an entry that is empty or
    // begins with a blank. The whole text before the blank is compared, so code 12 finds "12 X"
    // but not "120 X".
    if (code.isEmpty()) return -1;
    for (int i = 0; i < box->ListCount(); ++i)
        if (box->List(i).section(' ', 0, 0) == code) return i;
    return -1;
}

// The reverse of linkEntryOfCode: the chosen entry is cut at its first blank, and no choice gives
// an empty code.
QString linkCodeOf(const ComboBox* box) { return box->ListIndex() < 0 ? QString() : box->Text().section(' ', 0, 0); }
} // namespace

frm业户对应表具设置::frm业户对应表具设置(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm业户对应表具设置");
    setWindowTitle("业户对应表具设置");
    Combo1 = named(new ComboBox(this), "Combo1");
    Image1 = named(new PictureBox(this), "Image1");
    Combo2 = named(new ComboBox(this), "Combo2");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    const QList<QIcon> pictures = {style()->standardIcon(QStyle::SP_DriveHDIcon), style()->standardIcon(QStyle::SP_FileIcon),
                                   style()->standardIcon(QStyle::SP_MessageBoxCritical),
                                   style()->standardIcon(QStyle::SP_DirIcon)};
    // The order matters, because Combo2_Click picks node pictures by their number, 1 to 4, in this
    // list.
    TreeView1->setImageList(pictures);
    Command1 = named(new QPushButton("业户设置", this), "Command1");
    Command2 = named(new QPushButton("业户终止", this), "Command2");
    Command3 = named(new QPushButton("退出", this), "Command3");
    Label2 = named(new QLabel(this), "Label2");
    Label2->hide();
    Label1_14 = named(new QLabel("提示：对应收费项目只显示按抄见数收费的项目", this), "Label1", 14);
    Label1_14->setWordWrap(true);

    Frame1 = named(new QGroupBox("表具初始数据设置", this), "Frame1");
    Text3 = named(new QLineEdit(Frame1), "Text3");
    Text3->setReadOnly(true);
    // The index carries the meaning all through the class: 0 initial reading, 1 start month, 2
    // unit price, 3 subsidy, 4 surcharge rate, 5 multiplier, 6 end date, 7 remark, 8 off-peak
    // initial reading.
    for (int i = 0; i < 9; ++i) Text1[size_t(i)] = named(new QLineEdit(Frame1), "Text1", i);
    Combo3 = named(new ComboBox(Frame1), "Combo3");
    Combo4 = named(new ComboBox(Frame1), "Combo4");
    Combo5 = named(new ComboBox(Frame1), "Combo5");
    Check1 = named(new QCheckBox("按耗量分摊补贴", Frame1), "Check1");
    Check2 = named(new QCheckBox("收取附加费", Frame1), "Check2");
    Command6 = named(new QPushButton(Frame1), "Command6");
    Command6->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Command8 = named(new QPushButton("保存关联", Frame1), "Command8");
    Command9 = named(new QPushButton("删除关联", Frame1), "Command9");
    // A child of the window and in no layout, so that Command6_Click can place it freely over the
    // other widgets.
    MonthView1 = named(new QCalendarWidget(this), "MonthView1");
    MonthView1->hide();

    Picture1 = named(new DragPanel("选择业户", this), "Picture1");
    TreeView2 = named(new KeyedTree(Picture1), "TreeView2");
    TreeView2->setImageList({pictures[0], pictures[1]});
    Command4 = named(new QPushButton("确定", Picture1), "Command4");
    Command5 = named(new QPushButton("关闭", Picture1), "Command5");
    Picture1->layout()->addWidget(TreeView2);
    // The cast is unchecked and relies on the panel's layout being a QVBoxLayout; another layout
    // type there would make this undefined behaviour.
    static_cast<QVBoxLayout*>(Picture1->layout())->addLayout(form::row({form::stretch, Command4, Command5}));
    TreeView2->setMinimumSize(320, 300);
    Image2[0] = named(Picture1->closePicture(), "Image2", 0);

    Picture2 = named(new DragPanel("业户终止关联操作", this), "Picture2");
    Text2 = named(new QLineEdit(Picture2), "Text2");
    Text2->setReadOnly(true);
    Text2->setMinimumWidth(320);
    DTPicker1 = named(new QDateEdit(Picture2), "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    Command10 = named(new QPushButton("确定终止", Picture2), "Command10");
    Command11 = named(new QPushButton("取消终止", Picture2), "Command11");
    form::Fields ending;
    ending.add("终止", Text2).next().add("终止日期", DTPicker1);
    static_cast<QVBoxLayout*>(Picture2->layout())->addLayout(ending.layout());
    static_cast<QVBoxLayout*>(Picture2->layout())->addLayout(form::row({form::stretch, Command10, Command11}));
    Image2[1] = named(Picture2->closePicture(), "Image2", 1);

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->setClock([] { return Now(); });
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "操作员");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "部门");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    form::Fields fields(Frame1);
    fields.add("表具属性", Text3, 2).next();
    fields.add("初始抄见数  平时", Text1[0]).add("谷时", Text1[8]).next();
    fields.add("起始年月", {{Text1[1], 1}, new QLabel("格式:YYYYMM", Frame1)}, 2).next();
    fields.add("对应收费项目", Combo3, 2).next();
    fields.add("计费方式", Combo4, 2).next();
    fields.add("固定单价", Text1[2]).add("分表固定补贴额", Text1[3]).next();
    fields.add(Check1).add(Check2).next();
    fields.add("附加费费率", Text1[4]).add("附加费对应项目", Combo5).next();
    fields.add("倍率", Text1[5]).add("终止日期", {{Text1[6], 1}, Command6}).next();
    fields.add("备注", Text1[7], 2).next();
    fields.add(form::row({form::stretch, Command8, Command9}), 2);

    form::Fields choice;
    choice.add("表具类别", Combo1).next().add("管理处(项目)", Combo2);
    auto* left = form::column({choice.layout(), {TreeView1, 1}, form::row({Command1, Command2, form::stretch, Command3})});
    auto* right = form::column({{Image1, 1}, Label2, Label1_14, Frame1});
    form::column(this, {form::row({{left, 1}, {right, 1}}), StatusBar1});
    form::setStartingSize(*this, {900, 640});

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    TreeView2->NodeClick = [this](TreeNode* node) { TreeView2_NodeClick(node); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},   {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},   {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},   {Command6, [this] { Command6_Click(); }},
                    {Command8, [this] { Command8_Click(); }},   {Command9, [this] { Command9_Click(); }},
                    {Command10, [this] { Command10_Click(); }}, {Command11, [this] { Command11_Click(); }}});
    for (int i = 0; i < 2; ++i) Image2[size_t(i)]->Click = [this, i] { Image2_Click(i); };
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    for (int i = 0; i < 9; ++i) connect(Text1[size_t(i)], &QLineEdit::returnPressed, this, [this, i] { Text1_Enter(i); });
    // Runs last because it fills the widgets and reads the combos made above.
    Form_Load();
}

// Empty when no office is chosen; callers test for that before they query.
QString frm业户对应表具设置::officeCode() const { return Combo2->ListIndex() < 0 ? QString() : OfficeCodeOf(Combo2->Text()); }
QString frm业户对应表具设置::kindName() const { return Combo1->ListIndex() < 0 ? QString() : Combo1->Text(); }

QString frm业户对应表具设置::selectedMeterText() const
{
    const TreeNode* node = TreeView1->selectedNode();
    return node ? node->text() : QString();
}

void frm业户对应表具设置::Form_Load()
{
    CenterInMDI(*this);
    StatusBar1->setPanelText(2, currentUser().gUserName);
    StatusBar1->setPanelText(4, currentUser().gDeptName);
    DTPicker1->setDate(Today());
    MonthView1->setSelectedDate(Today());
    LoadKindList();
    RunHandler([this] { LoadOfficeList(); }, MeterErrorBox());
    LoadChargeItemLists();
    // Follows the loading of the lists because it takes the selection out of the item and method
    // combos. It also keeps the four action buttons off until a meter is clicked.
    ClearLinkFields();
    Combo2_Click();
}

void frm业户对应表具设置::LoadKindList()
{
    RunHandler(
        [this] {
            Combo1->Clear();
            // The id goes along as item data for the picture lookup, while the link queries use
            // the name.
            for (const MeterKind& kind : ListMeterKinds(db(), KindOrder::ByName)) Combo1->AddItem(kind.name, kind.id);
        },
        MeterErrorBox());
    // Outside the handler and guarded by the count, so a failed or empty load simply leaves no
    // kind chosen.
    if (Combo1->ListCount() > 0) Combo1->setListIndex(0);
}

// Has no error handling of its own; Form_Load wraps the call.
void frm业户对应表具设置::LoadOfficeList()
{
    Combo2->Clear();
    for (const QString& entry : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo2->AddItem(entry);
}

void frm业户对应表具设置::LoadChargeItemLists()
{
    RunHandler(
        [this] {
            Combo3->Clear();
            Combo5->Clear();
            Combo4->Clear();
            for (const data::reference::ChargeItem& item :
                 data::reference::ChargeItems(db(), {true, {QStringLiteral("日常收费"), QStringLiteral("代收费")}})) {
                // Both combos need entries that begin with the code and a blank, since
                // linkEntryOfCode and linkCodeOf cut there.
                Combo3->AddItem(item.entry());
                Combo5->AddItem(item.entry());
            }
            // The position in this list is the number stored as the link's method, 0 to 2, so
            // reordering the entries would change the meaning of saved links. Entry 0, the fixed
            // unit price, is also the one linkChecksPass demands a price for.
            for (const char* method : {"实耗数*固定单价", "实耗数*每月测算单价+契约电费分摊数", "实耗数*每月测算单价"})
                Combo4->AddItem(QString::fromUtf8(method));
        },
        MeterErrorBox());
}

void frm业户对应表具设置::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] { ShowKindPicture(Combo1->ItemData(Combo1->ListIndex()).toLongLong(), *Image1); },
               MeterErrorBox());
    // The meters depend on the kind as well as on the office, so the tree is rebuilt here too,
    // even if the picture could not be shown.
    Combo2_Click();
}

// Rebuilds the meter tree for the chosen kind and office. Parents are looked up among the nodes
// added so far, so a row that comes before its parent is hung under the root.
void frm业户对应表具设置::Combo2_Click()
{
    RunHandler(
        [this] {
            TreeView1->clear();
            TreeNode* root = TreeView1->addNode(nullptr, "Root", Combo1->Text(), 4);
            // The root is added before this test, so an incomplete choice still shows the kind's
            // name with no meters below it.
            if (kindName().isEmpty() || officeCode().isEmpty()) return;
            for (const data::meters::LinkedMeterRow& m :
                 data::meters::LinkedMetersOfOfficeKind(db(), officeCode(), kindName())) {
                // A meter whose parent is not in the tree still shows, under the root.
                TreeNode* parent = m.level == 1 || m.parent.isEmpty() ? nullptr : TreeView1->findNode("D" + m.parent);
                if (!parent) parent = root;
                // Node keys identify meters, so a second row with the same number is dropped and
                // the first row's household stays.
                if (TreeView1->findNode("D" + m.number)) continue;
                QString text = m.name.isEmpty() ? m.number : m.number + ' ' + m.name;
                // Command8_Click appends the same " 【…】" form and Command9_Click cuts the text at
                // it, so the three must agree.
                if (m.household != 0) text += " 【" + m.linkText + "】";
                // A meter out of use gets picture 3 wherever it hangs; otherwise 1 marks those
                // directly under the root and 2 the deeper ones.
                TreeNode* node = TreeView1->addNode(parent, "D" + m.number, text, !m.inUse ? 3 : parent == root ? 1 : 2);
                // The tag is the household's id, with 0 for an unlinked meter; the click handler
                // and HouseholdHasLinks depend on it.
                node->setTag(QString::number(m.household));
            }
            root->setExpanded(true);
        },
        MeterErrorBox());
}

// Empties the fields and switches off the four action buttons. It leaves household_, currentMeter_
// and attributeNumber_ alone, so Command5_Click resets the household itself.
void frm业户对应表具设置::ClearLinkFields()
{
    for (QLineEdit* box : Text1) box->clear();
    Text3->clear();
    // A neutral multiplier, because linkChecksPass refuses zero.
    Text1[5]->setText("1");
    Check1->setChecked(false);
    Check2->setChecked(false);
    Combo3->setListIndex(-1);
    Combo4->setListIndex(-1);
    Combo5->setListIndex(-1);
    Label2->hide();
    for (QPushButton* b : {Command1, Command2, Command8, Command9}) b->setEnabled(false);
}

// Decides by the node's tag whether to show a stored link or an unlinked meter. The fields are
// cleared first, so a click on the root leaves an empty form with its action buttons off.
void frm业户对应表具设置::TreeView1_NodeClick(TreeNode* node)
{
    ClearLinkFields();
    if (!node || node->key() == "Root") return;
    household_ = node->tag().toLongLong();
    // Drops the "D" that Combo2_Click puts before the number: "D0012" gives meter 0012.
    currentMeter_ = node->key().mid(1);
    RunHandler(
        [&] {
            if (household_ != 0) {
                const bool movedOut = node->text().contains(kLinkMovedOut);
                // A moved-out household can have its link ended but not edited or deleted; for
                // others it is the other way round.
                Command2->setEnabled(movedOut);
                Command8->setEnabled(!movedOut);
                Command9->setEnabled(!movedOut);
                ShowLink(household_, currentMeter_);
            } else {
                // Must come before ShowMeter, which may switch the button off again. Saving stays
                // disabled until a room has been confirmed in Command4_Click.
                Command1->setEnabled(true);
                ShowMeter(currentMeter_);
            }
        },
        MeterErrorBox());
}

void frm业户对应表具设置::ShowLink(qint64 ZH_ID, const QString& meter)
{
    const auto shown = data::meters::LoadLink(db(), ZH_ID, kindName(), meter);
    // With no stored link the fields stay as the click handler cleared them.
    if (!shown) return;
    const data::meters::MeterLinkRecord& l = shown->link;
    Text3->setText(shown->attributeName + (shown->household ? QStringLiteral("[业户用]") : QString()));
    // "0000" takes the place of a missing attribute number and is what a later save writes;
    // ShowMeter uses the same substitute.
    attributeNumber_ = l.attributeNumber.isEmpty() ? QStringLiteral("0000") : l.attributeNumber;
    Text1[0]->setText(linkPlain(l.initial));
    Text1[8]->setText(linkPlain(l.offPeakInitial));
    Text1[1]->setText(l.startMonth);
    Text1[2]->setText(linkAmount(l.price, shown->priceNull));
    Check1->setChecked(l.subsidyByConsumption);
    Text1[3]->setText(linkAmount(l.subsidy, shown->subsidyNull));
    Check2->setChecked(l.surcharge);
    Text1[4]->setText(shown->rateNull ? QString() : linkPlain(l.surchargeRate));
    // A null multiplier is shown as 1, so an unchanged save writes 1 for it.
    Text1[5]->setText(shown->multiplierNull ? QStringLiteral("1") : linkPlain(l.multiplier));
    Text1[6]->setText(l.endDate);
    Text1[7]->setText(l.remark);
    // A code that is not in the list gives no selection, and linkChecksPass then refuses to save
    // until an item is chosen.
    Combo3->setListIndex(linkEntryOfCode(Combo3, l.item));
    // Only 0 to 2 have an entry in the list; other stored values show as no choice.
    Combo4->setListIndex(l.method >= 0 && l.method <= 2 ? l.method : -1);
    Combo5->setListIndex(linkEntryOfCode(Combo5, l.surchargeItem));
}

void frm业户对应表具设置::ShowMeter(const QString& meter)
{
    const auto m = data::meters::LoadLinkableMeter(db(), kindName(), meter);
    if (!m) return;
    Text3->setText(m->attributeName + (m->household.value_or(false) ? QStringLiteral("[业户用]") : QString()));
    // The flag has three states: true and false decide whether a household may be linked, and an
    // absent one leaves the button enabled as the click handler set it.
    if (m->household) Command1->setEnabled(*m->household);
    attributeNumber_ = m->attributeNumber.isEmpty() ? QStringLiteral("0000") : m->attributeNumber;
    Text1[0]->setText(m->initial.isEmpty() ? QStringLiteral("0") : m->initial);
    Text1[8]->setText(m->offPeakInitial.isEmpty() ? QStringLiteral("0") : m->offPeakInitial);
}

// Looks through the tags of the loaded tree, so it knows just the links of the kind and office on
// display. The caller must rule out household 0 first, because unlinked meters carry the tag "0"
// and would match.
bool frm业户对应表具设置::HouseholdHasLinks() const
{
    const QString tag = QString::number(household_);
    for (const TreeNode* node : TreeView1->nodes())
        if (node->tag() == tag) return true;
    return false;
}

void frm业户对应表具设置::Command1_Click()
{
    if (kindName().isEmpty() || officeCode().isEmpty()) return;
    // ShowMeter has put the attribute's name in this box, so an empty one means the meter has no
    // attribute.
    if (Text3->text().trimmed().isEmpty()) {
        MsgBox("表具【" + selectedMeterText() + "】的属性未设置，不能与业户关联！\r\n请去进行表具设置!", vb::vbInformation,
               kLinkTitle);
        return;
    }
    // If the load fails the panel is not opened, so no half-filled tree is offered.
    if (!RunHandler([this] { LoadHouseholdTree(officeCode()); }, MeterErrorBox())) return;
    Picture1->placeAndShow();
}

void frm业户对应表具设置::LoadHouseholdTree(const QString& code)
{
    if (kindName().isEmpty()) return;
    WaitCursor wait;
    const std::vector<BuildingEntry> buildings = BuildingsOfOffice(db(), code, BuildingOrder::ByAddress);
    // The rooms of the whole office come from one query and are grouped by building here, which
    // spares a query per building.
    roomsByBuilding_.clear();
    for (data::meters::RoomHouseholdRow& room : data::meters::RoomsWithCurrentHouseholds(db(), code))
        roomsByBuilding_[room.L_ID].push_back(std::move(room));
    TreeView2->hide();
    TreeView2->clear();
    for (const BuildingEntry& b : buildings) {
        TreeView2->addNode(nullptr, "ID" + QString::number(b.L_ID), b.name, 1);
        AddRoomNodes(b.L_ID);
    }
    // The map serves just to build the tree; from here on the nodes hold what is needed.
    roomsByBuilding_.clear();
    TreeView2->show();
}

void frm业户对应表具设置::AddRoomNodes(qint64 L_ID)
{
    TreeNode* building = TreeView2->findNode("ID" + QString::number(L_ID));
    // A building without rooms yields an empty list and stays a node without children.
    for (const data::meters::RoomHouseholdRow& room : roomsByBuilding_.value(L_ID)) {
        // The key's ending tells the levels apart: a building is "ID5", a room "17S", and the
        // click handler tests for that final S.
        TreeNode* node = TreeView2->addNode(building, QString::number(room.S_ID) + "S", room.text, 2);
        // A room without a household gets an empty tag, which reads back as 0 and is refused by
        // Command4_Click.
        node->setTag(room.household ? QString::number(room.household) : QString());
    }
}

void frm业户对应表具设置::TreeView2_NodeClick(TreeNode* node)
{
    if (!node) return;
    if (node->key().endsWith('S')) {
        household_ = node->tag().toLongLong();
        // Building and room text joined; this becomes the caption in Label2 and the bracketed part
        // of the meter's node after saving.
        roomText_ = (node->parentNode() ? node->parentNode()->text() : QString()) + node->text();
    } else {
        // Clicking a building withdraws an earlier room choice, so confirming cannot use a room
        // that is no longer selected.
        household_ = 0;
        roomText_.clear();
    }
}

void frm业户对应表具设置::Command4_Click()
{
    if (roomText_.isEmpty() || household_ == 0) {
        MsgBox("请选择业户室号!", vb::vbInformation, kLinkTitle);
        return;
    }
    // A household may have several meters, so an existing link asks for confirmation instead of
    // blocking. The test above has already excluded household 0.
    if (HouseholdHasLinks()
        && MsgBox("选择的业户已有关联表具,\r\n是否增加新的关联表具?", vb::vbYesNo | vb::vbExclamation, kLinkTitle) != vb::vbYes)
        return;
    Label2->setText("【" + roomText_ + "】");
    Label2->show();
    Picture1->hide();
    // The current month is a proposal in the YYYYMM form the check expects, for example 202403 for
    // March 2024, and can be edited before saving.
    Text1[1]->setText(Today().toString("yyyyMM"));
    Command8->setEnabled(true);
    // Nothing is stored for this pair yet, so there is nothing to delete.
    Command9->setEnabled(false);
}

// Abandons the choice of a room: with the household at 0 and the buttons off, a meter has to be
// clicked again before anything can be saved.
void frm业户对应表具设置::Command5_Click()
{
    household_ = 0;
    roomText_.clear();
    ClearLinkFields();
    Picture1->hide();
}

// Checks the fields one after another and stops at the first mistake, returning nothing. On
// success it hands back the amounts already converted, so Command8_Click does not parse the boxes
// a second time.
std::optional<frm业户对应表具设置::LinkAmounts> frm业户对应表具设置::linkChecksPass()
{
    auto refuse = [](const QString& message, QWidget* focus) -> std::optional<LinkAmounts> {
        MsgBox(message, vb::vbInformation, kLinkTitle);
        if (focus) focus->setFocus();
        return std::nullopt;
    };
    LinkAmounts a;
    // Reads one box into its amount and tells whether that worked; on failure the amount keeps its
    // former value.
    auto read = [](const QString& field, QLineEdit* box, Money& into) {
        const std::optional<Money> value = ReadMeterBox(field, box);
        if (value) into = *value;
        return value.has_value();
    };
    if (Text1[0]->text().isEmpty()) return refuse("初始抄见数不能为空,请输入数据!", Text1[0]);
    if (!read("初始抄见数", Text1[0], a.initial) || !read("谷时初始抄见数", Text1[8], a.offPeakInitial)) return std::nullopt;
    if (Text1[1]->text().isEmpty()) return refuse("起始年月不能为空,请输入!", Text1[1]);
    if (!IsMonthText(Text1[1]->text())) return refuse("起始年月输入格式错误,请重新输入! 格式为YYYYMM", Text1[1]);
    // A blank box is not read, so the multiplier that LinkAmounts starts with goes on to the zero
    // test.
    if (!Text1[5]->text().trimmed().isEmpty() && !read("倍率", Text1[5], a.multiplier)) return std::nullopt;
    if (a.multiplier == Money()) {
        refuse("倍率不能为 0 , 如果无倍率,即默认为 1 ", nullptr);
        // Puts the neutral value back after the message, so the next attempt passes this check
        // unless the user changes it.
        Text1[5]->setText("1");
        return std::nullopt;
    }
    if (!read("固定单价", Text1[2], a.price)) return std::nullopt;
    if (Combo4->ListIndex() == 0 && a.price == Money()) return refuse("请输入固定单价!", Text1[2]);
    if (!read("分表固定补贴额", Text1[3], a.subsidy)) return std::nullopt;
    if (Combo3->ListIndex() < 0) return refuse("请设置对应收费项目", nullptr);
    if (!read("附加费费率", Text1[4], a.surchargeRate)) return std::nullopt;
    // Rate and item of the surcharge are required just when it is ticked; a rate that is present
    // must still be readable either way.
    if (Check2->isChecked() && a.surchargeRate == Money()) return refuse("请输入附加费费率", Text1[4]);
    if (Check2->isChecked() && Combo5->ListIndex() < 0) return refuse("请设置附加费对应收费项目", nullptr);
    // An empty end date is allowed and means an open link. Command8_Click dereferences the parsed
    // date without a test and relies on this check.
    if (!Text1[6]->text().isEmpty() && !vbIsDate(Text1[6]->text()))
        return refuse("终止日期设置非法，请重新设定！", Text1[6]);
    return a;
}

void frm业户对应表具设置::Command8_Click()
{
    if (household_ == 0) return;
    const std::optional<LinkAmounts> amounts = linkChecksPass();
    if (!amounts) return;
    RunHandler(
        [this, &amounts] {
            data::meters::MeterLinkRecord link;
            link.household = household_;
            link.meter = currentMeter_;
            link.kind = Combo1->Text();
            link.attributeNumber = attributeNumber_;
            link.item = linkCodeOf(Combo3);
            link.startMonth = Text1[1]->text();
            link.initial = amounts->initial;
            link.offPeakInitial = amounts->offPeakInitial;
            link.surcharge = Check2->isChecked();
            link.surchargeRate = amounts->surchargeRate;
            link.surchargeItem = linkCodeOf(Combo5);
            link.subsidyByConsumption = Check1->isChecked();
            link.subsidy = amounts->subsidy;
            // Whatever accepted form was typed, the date is stored as yyyy-MM-dd, so 2024-3-5
            // becomes 2024-03-05.
            link.endDate = Text1[6]->text().isEmpty() ? QString() : parseVbDate(Text1[6]->text())->date().toString("yyyy-MM-dd");
            link.price = amounts->price;
            link.remark = Text1[7]->text();
            link.multiplier = amounts->multiplier;
            link.method = Combo4->ListIndex();
            const data::meters::LinkSaved saved = data::meters::SaveMeterLink(db(), link);
            if (saved == data::meters::LinkSaved::MeterHeldByAnother) {
                MsgBox("表具【" + currentMeter_ + "】已有未终止的业户关联,不能重复设置!", vb::vbInformation, kLinkTitle);
                // Leaves the lambda before the fields are cleared, so the entries stay on screen.
                return;
            }
            // A new link has to be added to the node's text and tag; a changed one already shows
            // its household there.
            if (saved == data::meters::LinkSaved::Inserted) {
                if (TreeNode* node = TreeView1->findNode("D" + currentMeter_)) {
                    node->setText(node->text() + " 【" + roomText_ + "】");
                    node->setTag(QString::number(household_));
                }
            }
            ClearLinkFields();
        },
        MeterErrorBox());
}

void frm业户对应表具设置::Command2_Click()
{
    // Locks the link's fields while the ending panel is open. The ways out, Command10_Click and
    // Command11_Click, both have to unlock them.
    Frame1->setEnabled(false);
    Text2->setText(selectedMeterText());
    Picture2->placeAndShow();
}

void frm业户对应表具设置::Command10_Click()
{
    RunHandler(
        [this] { data::meters::EndMeterLink(db(), household_, currentMeter_, DTPicker1->date().toString("yyyy-MM-dd")); },
        MeterErrorBox());
    // Outside the handler, so the panel closes and the fields are unlocked even when ending the
    // link raised an error.
    Picture2->hide();
    Frame1->setEnabled(true);
    ClearLinkFields();
}

void frm业户对应表具设置::Command11_Click()
{
    Frame1->setEnabled(true);
    Picture2->hide();
}

void frm业户对应表具设置::Image2_Click(int index)
{
    if (index == 0) {
        Picture1->hide();
        return;
    }
    // Closing by the picture counts as cancelling; merely hiding the panel would leave Frame1
    // disabled.
    Command11_Click();
}

void frm业户对应表具设置::Command9_Click()
{
    if (officeCode().isEmpty()) return;
    if (MsgBox("您确定删除 " + selectedMeterText() + "关联设置?\n（如数据没有问题，请使用终止功能）",
               vb::vbYesNo | vb::vbExclamation, kLinkTitle)
        != vb::vbYes)
        return;
    RunHandler(
        [this] {
            // A link with meter readings is kept and the user is sent to the ending function; node
            // and fields then stay unchanged.
            if (data::meters::DeleteMeterLink(db(), household_, currentMeter_)
                == data::meters::LinkDeleted::HasReadings) {
                MsgBox("该关联已有抄表记录,不能删除,请使用终止功能!", vb::vbInformation, kLinkTitle);
                return;
            }
            if (TreeNode* node = TreeView1->findNode("D" + currentMeter_)) {
                const int mark = node->text().indexOf(" 【");
                // Takes off the household's part: "0012 A 【B101】" becomes "0012 A". A text without
                // the bracket is left as it is.
                if (mark >= 0) node->setText(node->text().left(mark));
                // Marks the meter as unlinked, so the next click on it goes through ShowMeter.
                node->setTag("0");
            }
            ClearLinkFields();
            Command1->setEnabled(true);
            Command2->setEnabled(false);
        },
        MeterErrorBox());
}

void frm业户对应表具设置::Command3_Click() { UnloadWindow(*this); }

void frm业户对应表具设置::Command6_Click()
{
    if (MonthView1->isVisible()) {
        MonthView1->hide();
        return;
    }
    MonthView1->adjustSize();
    const QSize size = MonthView1->sizeHint();
    // Translated into window coordinates, because the box sits inside Frame1 while the calendar
    // belongs to the window.
    const QPoint box = Text1[6]->mapTo(this, QPoint(0, 0));
    // The calendar's lower edge meets the top of the box. Where there is too little room it starts
    // at the window's top: a box at 150 with a height of 200 gives 0, not -50.
    MonthView1->setGeometry(box.x(), std::max(0, box.y() - size.height()), size.width(), size.height());
    MonthView1->show();
    // Lifts it over Frame1, a sibling that could otherwise cover it.
    MonthView1->raise();
}

void frm业户对应表具设置::MonthView1_DateClick(const QDate& date)
{
    Text1[6]->setText(date.toString("yyyy-MM-dd"));
    MonthView1->hide();
}

// Enter moves the focus by index, not by position on screen: the initial reading 0 leads to the
// start month 1, and the remark 7 to the off-peak reading 8, which stands beside box 0.
void frm业户对应表具设置::Text1_Enter(int index)
{
    // The end date takes Enter for nothing, and the off-peak box is the last.
    if (index == 6 || index == 8) return;
    Text1[size_t(index == 7 ? 8 : index + 1)]->setFocus();
}
