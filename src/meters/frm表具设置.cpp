/*
 * Shows the meters of one office and one kind as a tree and edits the chosen meter in the fields
 * beside it. Choosing an office or a kind rebuilds the tree through LoadMeterTree. Clicking a
 * meter's node loads its record afresh, and Command2_Click reads the fields back through readMeter
 * and stores them. Adding and re-parenting are modes held in the captions of Command1 and
 * Command10; while either is on, a node click picks a parent instead. text2Tag_ carries the level
 * that goes with the parent in Text2, so code that sets a parent sets both.
 */
#include "meters/frm表具设置.h"

#include "data/meters/MeterData.h"
#include "meters/MeterAttributeData.h"
#include "meters/MeterErrors.h"
#include "meters/MeterKindData.h"
#include "meters/TypedMeterBox.h"
#include "meters/frm表具属性设置.h"
#include "meters/frm表具类型设置.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "register/RegisterData.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QRegularExpressionValidator>
#include <QStyle>

namespace {
// The captions below double as state. adding(), reparenting() and the search compare button texts
// with them, and readMeter derives the in-use flag from kMeterInUse, so code has to use these
// constants and not retyped text.
const QString kMeterAdd = QStringLiteral("添加");
const QString kMeterCancelAdd = QStringLiteral("取消添加");
const QString kMeterReparent = QStringLiteral("调整上级表具");
const QString kMeterCancelReparent = QStringLiteral("取消调整");
const QString kMeterFind = QStringLiteral("查找");
const QString kMeterFindNext = QStringLiteral("下一个");
const QString kMeterInUse = QStringLiteral("正在使用");
const QString kMeterStopped = QStringLiteral("停止使用");
const QString kMeterTitle = QStringLiteral("系统提示");
// Panels count from 1 in the order the constructor adds them: 2 is the user name, 4 the department
// and 5 the panel for prompts.
constexpr int kMeterPromptPanel = 5;

QString meterNodeText(const QString& number, const QString& name)
{
    return name.isEmpty() ? number : number + ' ' + name;
}

// The parse result is dereferenced without a test, so text that is not blank has to pass
// meterDateInvalid first; readMeter does this for all three date boxes. A blank box gives an empty
// string.
QString meterDateText(QLineEdit* box)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return {};
    return parseVbDate(text)->date().toString("yyyy-MM-dd");
}

// Blank counts as valid, because the dates are optional.
bool meterDateInvalid(QLineEdit* box)
{
    const QString text = box->text().trimmed();
    return !text.isEmpty() && !vbIsDate(text);
}

QString meterPlain(const std::optional<Money>& value) { return value ? PlainNumber(value->toVariant()) : QString(); }
} // namespace

frm表具设置::frm表具设置(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm表具设置");
    setWindowTitle("计量器具设置");
    Combo4 = named(new ComboBox(this), "Combo4");
    Label4 = named(new ClickLabel("编 辑", this), "Label4");
    Combo1 = named(new ComboBox(this), "Combo1");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DriveHDIcon), style()->standardIcon(QStyle::SP_FileIcon),
                             style()->standardIcon(QStyle::SP_MessageBoxCritical),
                             style()->standardIcon(QStyle::SP_DirIcon)});
    Image1 = named(new PictureBox(this), "Image1");
    Combo2 = named(new ComboBox(this), "Combo2");
    Text3 = named(new QLineEdit(this), "Text3");
    Command11 = named(new QPushButton(kMeterFind, this), "Command11");

    Frame1 = named(new QGroupBox(this), "Frame1");
    // Index 11 is the multi-line stop reason, held in Text1_11. Slot 11 of Text1 gets no
    // QLineEdit, which is why loops over the array skip it or test for null.
    for (int i = 0; i < 13; ++i)
        if (i != 11) Text1[size_t(i)] = named(new QLineEdit(Frame1), "Text1", i);
    Text1_11 = named(new QPlainTextEdit(Frame1), "Text1", 11);
    // Tab moves on to the next field instead of inserting a tab character.
    Text1_11->setTabChangesFocus(true);
    Text1_11->setFixedHeight(Text1_11->fontMetrics().lineSpacing() * 2 + 12);
    Text1[0]->setMaxLength(50);
    for (int i : {3, 9}) Text1[size_t(i)]->setReadOnly(true);
    // Takes digits with at most one point: 12.5 can be typed, -3 cannot. It also lets an empty box
    // or a lone point through, and it checks typing only, not text set by code.
    auto* decimals = new QRegularExpressionValidator(QRegularExpression("\\d*\\.?\\d*"), this);
    for (int i : {5, 6, 7}) Text1[size_t(i)]->setValidator(decimals);
    Text2 = named(new QLineEdit(Frame1), "Text2");
    Text2->setReadOnly(true);
    Command3 = named(new QPushButton(Frame1), "Command3");
    Command3->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Label5 = named(new ClickLabel("编 辑", Frame1), "Label5");
    // A child of the window and not of Frame1, so that Command3_Click can lay it over the frame as
    // a drop-down. MonthView1 is parented the same way.
    List1 = named(new ListBox(this), "List1");
    List1->hide();
    auto dateButton = [this](const char* name) {
        auto* b = named(new QPushButton(Frame1), QString::fromUtf8(name));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        return b;
    };
    Command9 = dateButton("Command9");
    Command6 = dateButton("Command6");
    Command12 = dateButton("Command12");
    Option1[0] = named(new QRadioButton("普通计量", Frame1), "Option1", 0);
    Option1[1] = named(new QRadioButton("分时计量", Frame1), "Option1", 1);
    Check1 = named(new QCheckBox("按耗量分摊补贴", Frame1), "Check1");
    Combo5 = named(new ComboBox(Frame1), "Combo5");
    Command10 = named(new QPushButton(kMeterReparent, Frame1), "Command10");
    Command7 = named(new QPushButton("停用处理", Frame1), "Command7");
    Command8 = named(new QPushButton("重新启用", Frame1), "Command8");
    Command1 = named(new QPushButton(kMeterAdd, this), "Command1");
    Command2 = named(new QPushButton("保存", this), "Command2");
    Command4 = named(new QPushButton("删除", this), "Command4");
    Command5 = named(new QPushButton("退出", this), "Command5");
    MonthView1 = named(new QCalendarWidget(this), "MonthView1");
    MonthView1->hide();
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->setClock([] { return Now(); });
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "操作员");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "部门");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    form::Fields choice;
    choice.add("器具类型", {{Combo4, 1}, Label4}).next().add("管理处(项目)", Combo1);
    form::Fields search;
    search.add("查找值", Combo2).add("查找值", Text3, 1).add(Command11);
    auto* left = form::column({choice.layout(), {TreeView1, 3}, {Image1, 1}, search.layout()});

    form::Fields fields(Frame1);
    fields.add("表具编号", Text1[0]).add("上级表具号", Text2).next();
    fields.add("表具名称", Text1[1]).add("型号规格", Text1[2]).next();
    fields.add("表具属性", {{Text1[3], 1}, Command3, Label5}, 2).next();
    fields.add("安装日期", {{Text1[4], 1}, Command9}).add("启用日期", {{Text1[8], 1}, Command6}).next();
    fields.add("计量方式", form::row({Option1[0], Option1[1], form::stretch}), 2).next();
    fields.add("初始抄见数  平时", Text1[5]).add("谷时", Text1[7]).next();
    fields.add("分表固定补贴数", Text1[6]).add(Check1).next();
    fields.add("每月单价测算方式", Combo5).add("倍率", Text1[12]).next();
    fields.add("器具状态", Text1[9]).add("停用日期", {{Text1[10], 1}, Command12}).next();
    fields.add("停用原因", Text1_11, 2).next();
    fields.add(form::row({form::stretch, Command10, Command7, Command8}), 2);
    auto* right = form::column({Frame1, form::stretch, form::row({form::stretch, Command1, Command2, Command4, Command5})});
    form::column(this, {form::row({{left, 1}, {right, 1}}), StatusBar1});
    form::setStartingSize(*this, {900, 620});

    Combo1->Click = [this] { Combo1_Click(); };
    Combo4->Click = [this] { Combo4_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    Label4->Click = [this] { Label4_Click(); };
    Label5->Click = [this] { Label5_Click(); };
    List1->Click = [this] { List1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},   {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},   {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},   {Command6, [this] { Command6_Click(); }},
                    {Command7, [this] { Command7_Click(); }},   {Command8, [this] { Command8_Click(); }},
                    {Command9, [this] { Command9_Click(); }},   {Command10, [this] { Command10_Click(); }},
                    {Command11, [this] { Command11_Click(); }}, {Command12, [this] { Command12_Click(); }}});
    // clicked is emitted for the user's clicks but not for setChecked. With toggled,
    // showMeterFields would run Check1_Click and overwrite the subsidy it has just shown.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    for (int i = 0; i < 13; ++i)
        if (i != 11) connect(Text1[size_t(i)], &QLineEdit::returnPressed, this, [this, i] { focusNextChild(); });
    // Runs after the handlers are connected, because selecting the first kind relies on
    // Combo4_Click to fill the picture, attributes and tree.
    Form_Load();
}

// Empty while no office is chosen; LoadMeterTree and ShowMeterNode then stop early.
QString frm表具设置::officeCode() const { return Combo1->ListIndex() < 0 ? QString() : OfficeCodeOf(Combo1->Text()); }
bool frm表具设置::adding() const { return Command1->text() == kMeterCancelAdd; }
bool frm表具设置::reparenting() const { return Command10->text() == kMeterCancelReparent; }

void frm表具设置::Form_Load()
{
    CenterInMDI(*this);
    StatusBar1->setPanelText(2, currentUser().gUserName);
    StatusBar1->setPanelText(4, currentUser().gDeptName);
    Option1[0]->setAutoExclusive(false);
    Option1[1]->setAutoExclusive(false);
    Option1[0]->setChecked(false);
    Option1[1]->setChecked(false);
    Text2->clear();
    MonthView1->setSelectedDate(Today());
    Command1->setEnabled(false);
    for (QPushButton* b : {Command2, Command4, Command10, Command7, Command8}) b->setEnabled(false);
    Command12->hide();
    // The position in this list is the stored value: readMeter saves the index as estimate and
    // showMeterFields selects by it. Reordering the entries would change the meaning of stored
    // meters.
    for (const char* s : {"不需要进行测算", "不计契约电费测算", "计契约电费测算"}) Combo5->AddItem(QString::fromUtf8(s));
    // Command11_Click compares these texts to decide what to search; a text it does not recognise
    // is treated as a search by name.
    for (const char* s : {"表具编号", "表具名称", "表具属性"}) Combo2->AddItem(QString::fromUtf8(s));
    RunHandler(
        [this] {
            for (const QString& entry : BuildOfficeList(OfficeFilter::residentialGrantsOnly())) Combo1->AddItem(entry);
            加载计量器具类型();
        },
        MeterErrorBox());
    // Without kinds there is no selection to trigger Combo4_Click, so the tree with its root is
    // built here.
    if (Combo4->ListCount() == 0) LoadMeterTree();
}

void frm表具设置::加载计量器具类型()
{
    Combo4->Clear();
    Combo4->setCurrentIndex(-1);
    for (const MeterKind& kind : ListMeterKinds(db(), KindOrder::ByName)) Combo4->AddItem(kind.name, kind.id);
    // Selecting the first kind sets off Combo4_Click, which loads everything that depends on the
    // kind.
    if (Combo4->ListCount() > 0) Combo4->setListIndex(0);
}

// Each entry starts with the attribute number followed by a space. The other methods cut the
// number out with section(' ', 0, 0), so they depend on that form.
void frm表具设置::刷新表具属性设置()
{
    List1->Clear();
    for (const MeterAttribute& a : AttributesOfKind(db(), Combo4->Text())) List1->AddItem(AttributeEntryText(a), a.id);
}

void frm表具设置::Combo1_Click() { RunHandler([this] { LoadMeterTree(); }, MeterErrorBox()); }

void frm表具设置::Combo4_Click()
{
    RunHandler(
        [this] {
            Command12->hide();
            Command6->hide();
            Command11->setText(kMeterFind);
            if (Combo4->ListIndex() >= 0) ShowKindPicture(Combo4->ItemData(Combo4->ListIndex()).toLongLong(), *Image1);
            else Image1->clearPicture();
            // Has to come before LoadMeterTree, which takes the attribute texts of the nodes from
            // List1.
            刷新表具属性设置();
            LoadMeterTree();
        },
        MeterErrorBox());
}

// Rebuilds the tree and resets what belonged to the old one: search position, lookup tables and
// both modes. Callers that need adding() or reparenting() have to read them before calling this.
void frm表具设置::LoadMeterTree()
{
    Command12->hide();
    Command6->hide();
    Command11->setText(kMeterFind);
    // Search positions count from 1 and the root is at 1, so the first meter is at 2.
    searchNext_ = 2;
    nodeAttributes_.clear();
    nodeNames_.clear();
    // A new tree ends adding and re-parenting: the parent chosen belonged to the old one.
    Command1->setText(kMeterAdd);
    Command10->setText(kMeterReparent);
    TreeView1->clear();
    // Image numbers count from 1 in the list set by the constructor: 4 is the folder for the root,
    // 3 marks a stopped meter, 1 a meter directly under the root and 2 one below another meter.
    TreeView1->addNode(nullptr, "Root", Combo4->Text(), 4);
    if (officeCode().isEmpty()) return;

    QHash<QString, QString> attributeTexts;
    for (int i = 0; i < List1->ListCount(); ++i) {
        const QString entry = List1->List(i);
        const QString number = entry.section(' ', 0, 0);
        // If a number occurs twice, the first entry wins, as it does in showMeterFields.
        if (!attributeTexts.contains(number)) attributeTexts.insert(number, entry);
    }
    TreeNode* root = TreeView1->findNode("Root");
    for (const data::meters::MeterNodeRow& m : data::meters::MetersOfOfficeKind(db(), officeCode(), Combo4->Text())) {
        // A meter whose parent is not in the tree (another office or kind, gone, or not above it)
        // still shows, under the root.
        TreeNode* parent = m.level == 1 || m.parent.isEmpty() ? nullptr : TreeView1->findNode("D" + m.parent);
        if (!parent) parent = root;
        // The prefix keeps meter keys apart from the root's: a meter numbered Root gets the key
        // DRoot. Elsewhere mid(1) strips it again.
        const QString key = "D" + m.number;
        // Keys are unique in the tree; a repeated number keeps its first node.
        if (TreeView1->findNode(key)) continue;
        const int image = !m.inUse ? 3 : parent == root ? 1 : 2;
        TreeNode* node = TreeView1->addNode(parent, key, meterNodeText(m.number, m.name), image);
        // The tag is the stored level, not the depth shown. A level 3 meter placed under the root
        // for want of its parent keeps tag 3, and a child chosen for it gets level 4.
        node->setTag(QString::number(m.level));
        nodeAttributes_.insert(key, attributeTexts.value(m.attribute));
        nodeNames_.insert(key, m.name);
    }
    root->setExpanded(true);
    Command1->setEnabled(true);
    Command1->setText(kMeterAdd);
    Command2->setEnabled(false);
    Command4->setEnabled(false);
}

// Leaves text2Tag_, Check1, Combo5 and the two options as they are; callers that need them changed
// do so themselves.
void frm表具设置::clearFields()
{
    for (QLineEdit* box : Text1)
        if (box) box->clear();
    Text1_11->clear();
    Text2->clear();
}

void frm表具设置::TreeView1_NodeClick(TreeNode* node)
{
    if (adding() || reparenting()) {
        chooseParent(node);
        return;
    }
    ShowMeterNode(node);
}

// Reads the record from the database on each call, so edits that were not saved are replaced. Does
// nothing without an office or a node; the root stands for no meter and empties the fields.
void frm表具设置::ShowMeterNode(TreeNode* node)
{
    if (officeCode().isEmpty() || !node) return;
    Command12->hide();
    Command6->hide();
    StatusBar1->setPanelText(kMeterPromptPanel, "就绪");
    if (node->key() == "Root") {
        clearFields();
        text2Tag_.clear();
        for (QPushButton* b : {Command7, Command8, Command10, Command2, Command4}) b->setEnabled(false);
        return;
    }
    RunHandler(
        [&] {
            // Strips the key prefix: D0012 loads meter 0012.
            const auto meter = data::meters::LoadMeter(db(), node->key().mid(1));
            clearFields();
            if (!meter) {
                // Deleted at another workstation since the tree was loaded.
                text2Tag_.clear();
                for (QPushButton* b : {Command7, Command8, Command10, Command2, Command4}) b->setEnabled(false);
                return;
            }
            showMeterFields(*meter);
            for (QPushButton* b : {Command2, Command4, Command7, Command8, Command10}) b->setEnabled(true);
            // Showing an existing meter ends adding. Its number becomes read-only, because updates
            // and deletions identify the meter by it.
            Command1->setText(kMeterAdd);
            Text1[0]->setReadOnly(true);
        },
        MeterErrorBox());
}

// Expects clearFields to have run. If the list has no entry for the meter's attribute, Text1[3]
// stays blank and readMeter refuses to save until one is picked.
void frm表具设置::showMeterFields(const data::meters::MeterRecord& m)
{
    Text1[0]->setText(m.number);
    Text1[1]->setText(m.name);
    Text1[2]->setText(m.model);
    for (int i = 0; i < List1->ListCount(); ++i) {
        if (List1->List(i).section(' ', 0, 0) != m.attribute) continue;
        Text1[3]->setText(List1->List(i));
        break;
    }
    Text1[4]->setText(m.installed);
    Text1[5]->setText(meterPlain(m.initial));
    Text1[6]->setText(m.subsidy ? m.subsidy->format(2) : QString());
    Check1->setChecked(m.byConsumption);
    Text1[7]->setText(meterPlain(m.offPeakInitial));
    Text1[8]->setText(m.started);
    Text1[9]->setText(m.inUse ? kMeterInUse : kMeterStopped);
    Text1[10]->setText(m.stopped);
    Text1[10]->setReadOnly(true);
    Text1_11->setPlainText(m.stopReason);
    // A meter without a multiplier shows 1, in line with readMeter, which turns 0 into 1.
    Text1[12]->setText(m.multiplier ? meterPlain(m.multiplier) : QStringLiteral("1"));
    Text2->setText(m.parent);
    text2Tag_ = QString::number(m.level);
    // Kept so that Command10_Click can put the parent and level back when re-parenting is
    // cancelled.
    storedParent_ = m.parent;
    storedLevel_ = text2Tag_;
    // A stored value outside the list selects nothing instead of a wrong entry.
    Combo5->setListIndex(m.estimate >= 0 && m.estimate < Combo5->ListCount() ? m.estimate : -1);
    Option1[1]->setChecked(m.timeOfUse);
    Option1[0]->setChecked(!m.timeOfUse);
}

// Changes only the form; the new parent is stored by Command2_Click. The root means no parent and
// level 1, while a node with tag 2 gives level 3.
void frm表具设置::chooseParent(TreeNode* node)
{
    Command12->hide();
    Command6->hide();
    if (node->key() == "Root") {
        Text2->clear();
        text2Tag_ = "1";
        StatusBar1->setPanelText(kMeterPromptPanel, "无上级表");
        return;
    }
    Text2->setText(node->key().mid(1));
    text2Tag_ = QString::number(node->tag().toInt() + 1);
    StatusBar1->setPanelText(kMeterPromptPanel, "上级表：" + node->text());
}

void frm表具设置::Command1_Click()
{
    Command12->show();
    Command6->show();
    if (adding()) {
        // The caption is reset first, then the selected meter is loaded again, which discards what
        // was typed for the new one.
        Command1->setText(kMeterAdd);
        TreeNode* node = TreeView1->selectedNode();
        if (!node) node = TreeView1->findNode("Root");
        ShowMeterNode(node);
        if (node) TreeView1->scrollToItem(node);
        return;
    }
    Command1->setText(kMeterCancelAdd);
    StatusBar1->setPanelText(kMeterPromptPanel, "默认添加同级表具，如要修改上级表，请在表具列表中点击对应表具");
    TreeNode* selected = TreeView1->selectedNode();
    if (!selected) {
        selected = TreeView1->findNode("Root");
        TreeView1->setSelectedNode(selected);
    }
    // The default is a sibling of the selected node, so its parent is used. If the selected meter
    // hangs under M1 with tag 1, Text2 becomes M1 and the level 2; directly under the root, or on
    // the root itself, the new meter gets no parent and level 1.
    TreeNode* parent = selected ? selected->parentNode() : nullptr;
    if (!parent || parent->key() == "Root") {
        Text2->clear();
        text2Tag_ = "1";
    } else {
        Text2->setText(parent->key().mid(1));
        text2Tag_ = QString::number(parent->tag().toInt() + 1);
    }
    // clearFields is not used here because it would also empty Text2, which has just received the
    // parent.
    for (QLineEdit* box : Text1)
        if (box) box->clear();
    Text1_11->clear();
    Text1[0]->setReadOnly(false);
    Text1[10]->setReadOnly(false);
    Text1[4]->setText(Today().toString("yyyy-MM-dd"));
    Text1[8]->setText(Today().toString("yyyy-MM-dd"));
    Text1[9]->setText(kMeterInUse);
    Text1[0]->setFocus();
    Command2->setEnabled(true);
    Command4->setEnabled(false);
}

// Returns true when the number is taken, after telling the user, so the caller has to stop on
// true.
bool frm表具设置::核对表具编号(const QString& number)
{
    if (!data::meters::MeterNumberExists(db(), number)) return false;
    MsgBox("[" + number + "] 编号已经存在，请输入新的编号。", vb::vbInformation, kMeterTitle);
    return true;
}

// Checks everything before writing to m, so a false result leaves the record as it was passed in.
// The first failing check ends the method.
bool frm表具设置::readMeter(data::meters::MeterRecord& m)
{
    // Only trailing spaces are cut; leading ones remain part of the number.
    QString number = Text1[0]->text();
    while (number.endsWith(' ')) number.chop(1);
    if (number.trimmed().isEmpty()) {
        MsgBox("计量器具编号不能为空，请输入！", vb::vbExclamation, kMeterTitle);
        Text1[0]->setFocus();
        return false;
    }
    // Only for new meters: when updating, the number exists by definition.
    if (adding() && 核对表具编号(number)) return false;
    if (Text1[3]->text().isEmpty()) {
        MsgBox("请选择表具属性!", vb::vbInformation, kMeterTitle);
        return false;
    }
    if (meterDateInvalid(Text1[4])) {
        MsgBox("安装日期设置非法，请重新设定！", vb::vbInformation, kMeterTitle);
        Text1[4]->setFocus();
        return false;
    }
    if (meterDateInvalid(Text1[8])) {
        MsgBox("启用日期设置非法，请重新设定！", vb::vbInformation, kMeterTitle);
        return false;
    }
    if (meterDateInvalid(Text1[10])) {
        MsgBox("停用日期设置非法，请重新设定！", vb::vbInformation, kMeterTitle);
        return false;
    }
    const std::optional<Money> initial = ReadMeterBox("初始抄见数", Text1[5]);
    if (!initial) return false;
    const std::optional<Money> offPeakInitial = ReadMeterBox("谷时初始抄见数", Text1[7]);
    if (!offPeakInitial) return false;
    const std::optional<Money> subsidy = ReadMeterBox("分表固定补贴数", Text1[6]);
    if (!subsidy) return false;
    const std::optional<Money> multiplier = ReadMeterBox("倍率", Text1[12]);
    if (!multiplier) return false;
    m.number = number;
    m.officeCode = officeCode();
    m.kind = Combo4->Text();
    m.timeOfUse = Option1[1]->isChecked();
    m.estimate = Combo5->ListIndex();
    m.name = Text1[1]->text().trimmed();
    m.model = Text1[2]->text().trimmed();
    // Stores the number alone: an entry 03 Pump is saved as 03.
    m.attribute = Text1[3]->text().section(' ', 0, 0);
    m.installed = meterDateText(Text1[4]);
    m.initial = *initial;
    // A blank subsidy box is stored as no subsidy.
    m.subsidy = Text1[6]->text().trimmed().isEmpty() ? std::nullopt : subsidy;
    m.offPeakInitial = *offPeakInitial;
    m.started = meterDateText(Text1[8]);
    m.inUse = Text1[9]->text() == kMeterInUse;
    m.byConsumption = Check1->isChecked();
    m.level = text2Tag_.toInt();
    m.parent = Text2->text();
    m.stopped = meterDateText(Text1[10]);
    m.stopReason = Text1_11->toPlainText().trimmed();
    // Zero would wipe out anything multiplied by it, so it is stored as 1.
    m.multiplier = *multiplier == Money() ? Money::fromInteger(1) : *multiplier;
    return true;
}

void frm表具设置::Command2_Click()
{
    RunHandler(
        [this] {
            data::meters::MeterRecord meter;
            if (!readMeter(meter)) return;
            // adding() and reparenting() are read here, before LoadMeterTree resets both captions.
            // The last argument tells UpdateMeter whether the user was moving the meter.
            const data::meters::MeterSaved saved = adding() ? data::meters::InsertMeter(db(), meter)
                                                            : data::meters::UpdateMeter(db(), meter, reparenting());
            // Possible even though readMeter has checked, since another workstation may insert the
            // number in between. Both refusals return with the fields and the mode intact, so the
            // user can correct the entry.
            if (saved == data::meters::MeterSaved::NumberTaken) {
                MsgBox("[" + meter.number + "] 编号已经存在，请输入新的编号。", vb::vbInformation, kMeterTitle);
                return;
            }
            if (saved == data::meters::MeterSaved::ParentInOwnSubtree) {
                MsgBox("不能将表具调整到其自身或其下级表具之下！", vb::vbInformation, kMeterTitle);
                return;
            }
            LoadMeterTree();
            // The rebuild replaced the nodes, so the saved meter is looked up again by number. If
            // it is not in the new tree, nothing is selected.
            selectMeterNode(meter.number);
            Command1->setText(kMeterAdd);
        },
        MeterErrorBox());
}

void frm表具设置::selectMeterNode(const QString& number)
{
    const std::vector<TreeNode*>& nodes = TreeView1->nodes();
    // Starts at 1 to pass over the root, whose key without its first letter is oot and would match
    // a meter of that number.
    for (size_t i = 1; i < nodes.size(); ++i) {
        if (nodes[i]->key().mid(1) != number) continue;
        TreeView1->setSelectedNode(nodes[i]);
        TreeView1->scrollToItem(nodes[i]);
        ShowMeterNode(nodes[i]);
        return;
    }
}

void frm表具设置::下级表级别调整(const QString& number, const QString& newLevel)
{
    data::meters::MoveMeterLevel(db(), number, int(vbVal(newLevel)));
}

void frm表具设置::Command3_Click()
{
    if (List1->isVisible()) {
        List1->hide();
        return;
    }
    // Text1[3] lies inside Frame1 while List1 belongs to the window, so the position is translated
    // to window coordinates.
    const QPoint below = Text1[3]->mapTo(this, QPoint(0, Text1[3]->height() + 1));
    // Room for eight rows, but at least 120 pixels: rows of 20 give 160, rows of 12 give 96 and so
    // 120. An empty list reports -1 as its row height and also ends up at 120.
    List1->setGeometry(below.x(), below.y(), Text1[3]->width(), std::max(120, List1->sizeHintForRow(0) * 8));
    List1->show();
    List1->raise();
}

void frm表具设置::List1_Click()
{
    // Ignores a click event that comes without a selected entry.
    if (List1->ListIndex() < 0) return;
    Text1[3]->setText(List1->Text());
    List1->hide();
}

void frm表具设置::Command4_Click()
{
    const bool done = RunHandler(
        [this] {
            const QString number = Text1[0]->text().trimmed();
            if (number.isEmpty()) return;
            if (MsgBox("是否删除编号为【 " + Text1[0]->text() + "】的计量器具?", vb::vbYesNo | vb::vbInformation, kMeterTitle)
                != vb::vbYes)
                return;
            const data::meters::MeterDeleted deleted = data::meters::DeleteMeter(db(), Text1[0]->text());
            if (deleted == data::meters::MeterDeleted::HasSubMeters) {
                MsgBox("编号为【" + Text1[0]->text() + "】的计量器具有下级计量器具,\r\n请先删除全部下级器具,然后删除上级计量器具!",
                       vb::vbInformation, kMeterTitle);
                return;
            }
            if (deleted == data::meters::MeterDeleted::InUse) {
                MsgBox("编号为【" + Text1[0]->text() + "】的计量器具已有业户关联或抄表记录,不能删除,请使用停用处理!",
                       vb::vbInformation, kMeterTitle);
                return;
            }
            if (TreeNode* node = TreeView1->findNode("D" + Text1[0]->text())) {
                // Both tables are cleaned before removeNode, while the key can still be read from
                // the node.
                nodeAttributes_.remove(node->key());
                nodeNames_.remove(node->key());
                TreeView1->removeNode(node);
            }
            clearFields();
            Command2->setEnabled(false);
            Command4->setEnabled(false);
        },
        MeterErrorBox());
    if (!done) StatusBar1->setPanelText(kMeterPromptPanel, "存在错误！");
}

void frm表具设置::Command5_Click() { UnloadWindow(*this); }

// One calendar serves three date boxes, and the tag records which of them it fills. If it is
// already open, a click on one of the date buttons only closes it.
void frm表具设置::toggleMonthView(QPushButton* button, QLineEdit* box, const QString& tag, bool above)
{
    if (MonthView1->isVisible()) {
        MonthView1->hide();
        return;
    }
    MonthView1->setProperty("Tag", tag);
    MonthView1->adjustSize();
    const QSize size = MonthView1->sizeHint();
    // Right edge of the calendar, 255 twips to the right of the button's left edge; at 96 dpi that
    // is 17 pixels.
    const int right = button->mapTo(this, QPoint(0, 0)).x() + twipsToPixels(255);
    const QPoint boxAt = box->mapTo(this, QPoint(0, 0));
    // Leaves a gap of one pixel. Above a box at y 400, a calendar 200 high starts at 199; a
    // negative result is raised to 0 below, so the top stays visible.
    const int top = above ? boxAt.y() - 1 - size.height() : boxAt.y() + box->height() + 1;
    MonthView1->setGeometry(right - size.width(), std::max(0, top), size.width(), size.height());
    MonthView1->show();
    MonthView1->raise();
}

void frm表具设置::Command9_Click() { toggleMonthView(Command9, Text1[4], "1-4", false); }

void frm表具设置::Command6_Click()
{
    StatusBar1->setPanelText(kMeterPromptPanel, "请输入启用日期");
    toggleMonthView(Command6, Text1[8], "1-8", false);
}

void frm表具设置::Command12_Click()
{
    StatusBar1->setPanelText(kMeterPromptPanel, "请输入停用日期");
    toggleMonthView(Command12, Text1[10], "1-10", true);
}

// Only reveals the date button. The meter turns to stopped when a stop date is picked in
// MonthView1_DateClick, and that is stored on saving. Command8_Click does the same for starting
// again.
void frm表具设置::Command7_Click()
{
    Command12->show();
    Command12->raise();
}

void frm表具设置::Command8_Click()
{
    Command6->show();
    Command6->raise();
}

void frm表具设置::MonthView1_DateClick(const QDate& date)
{
    const QString tag = MonthView1->property("Tag").toString();
    // The part after the dash is the box index: 1-10 gives 10. The tag has to be set before the
    // calendar is shown, because an empty one converts to 0, the number box.
    const int index = tag.section('-', 1).toInt();
    if (index < 0 || index > 12 || index == 11 || !Text1[size_t(index)]) return;
    Text1[size_t(index)]->setText(date.toString("yyyy-MM-dd"));
    // For an existing meter the start and stop dates exclude each other. Picking one clears the
    // other, sets the status text that readMeter turns into the in-use flag, and hides the
    // opposite date button. While adding, only the date is filled in.
    if (!adding() && index == 8) {
        Text1[10]->clear();
        Text1_11->clear();
        Text1[9]->setText(kMeterInUse);
        Command12->hide();
    } else if (!adding() && index == 10) {
        Text1[8]->clear();
        Text1[9]->setText(kMeterStopped);
        // A reminder only; the status has already changed and readMeter accepts a blank reason.
        if (Text1_11->toPlainText().isEmpty()) MsgBox("请输入停用原因");
        Command6->hide();
    }
    MonthView1->hide();
}

void frm表具设置::Check1_Click()
{
    // The subsidy becomes an explicit 0, which readMeter keeps as a value, whereas a blank box
    // means no subsidy.
    if (Check1->isChecked()) Text1[6]->setText("0");
}

void frm表具设置::Command10_Click()
{
    if (!reparenting()) {
        Command10->setText(kMeterCancelReparent);
        StatusBar1->setPanelText(kMeterPromptPanel, "请在表具列表中单击其调整的上级表具");
        return;
    }
    Command10->setText(kMeterReparent);
    StatusBar1->setPanelText(kMeterPromptPanel, QString());
    // Undoes what chooseParent wrote, using the values saved when the meter was shown.
    Text2->setText(storedParent_);
    text2Tag_ = storedLevel_;
}

void frm表具设置::Command11_Click()
{
    // The button text tells a new search from a continued one. With the root and three meters, a
    // hit at position 3 sets searchNext_ to 4, and the next click looks at position 4 only.
    const int start = Command11->text() == kMeterFind ? 2 : searchNext_;
    const QString wanted = Text3->text();
    const QString field = Combo2->Text();
    const std::vector<TreeNode*>& nodes = TreeView1->nodes();
    for (int position = start; position <= int(nodes.size()); ++position) {
        TreeNode* node = nodes[size_t(position - 1)];
        QString haystack;
        if (field == "表具编号") {
            haystack = node->key().mid(1);
        } else if (field == "表具属性") {
            // This is the whole entry text, so part of the attribute's number or of its name can
            // match.
            haystack = nodeAttributes_.value(node->key());
        } else {
            haystack = nodeNames_.value(node->key());
            // Meters without a name are passed over, so that empty search text, which is contained
            // in everything, does not stop at them.
            if (haystack.isEmpty()) continue;
        }
        // Matches part of the text and respects case.
        if (!haystack.contains(wanted)) continue;
        ShowMeterNode(node);
        searchNext_ = position + 1;
        Command11->setText(kMeterFindNext);
        return;
    }
    // Restores the caption, so the next click starts from the first meter again.
    Command11->setText(kMeterFind);
    MsgBox("未找到符合条件的表具");
}

void frm表具设置::Label4_Click()
{
    // Remembered before the dialog opens, because reloading the list afterwards selects the first
    // kind.
    const QString kind = Combo4->ListIndex() >= 0 ? Combo4->Text() : QString();
    frm表具类型设置 kinds(this);
    ExecModal(kinds);
    RunHandler(
        [&] {
            加载计量器具类型();
            if (kind.isEmpty()) return;
            const int index = Combo4->findText(kind, Qt::MatchExactly | Qt::MatchCaseSensitive);
            // Index 0 is already selected by the reload. -1 means the kind was renamed or deleted
            // in the dialog, and the first one stays chosen.
            if (index > 0) Combo4->setListIndex(index);
        },
        MeterErrorBox());
}

void frm表具设置::Label5_Click()
{
    frm表具属性设置 attributes(this);
    ExecModal(attributes);
    RunHandler([this] { 刷新表具属性设置(); }, MeterErrorBox());
}
