// The configuration editor's frame: the office list, the configuration tree under its two kinds,
// and the panel that creates configurations with their numbers and renames them.
#include "charges/rental/frm公租房套内设备设施及家俱设置.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace {

using namespace rental;

// Image numbers count from 1 in the order of the list given to setImageList: 1 is the folder icon
// for a kind, 2 the file icon for a configuration.
constexpr int kEditorKindImage = 1;
constexpr int kEditorConfigurationImage = 2;
// The keys of the two root nodes. Configuration keys start with P, so they cannot collide with
// these.
const QString kEditorStandardKey = QStringLiteral("B");
const QString kEditorRentalKey = QStringLiteral("Z");
// The form as it is kept in RentalConfiguration::form and shown in Text10; the tree roots carry
// longer captions of their own.
const QString kEditorStandard = QStringLiteral("标配");
const QString kEditorRental = QStringLiteral("租赁");
const QString kEditorNumberedOnSave = QStringLiteral("<保存时自动生成>");
// The caption of Command6 is also the state of the panel: newMode() compares it with the cancel
// caption, so setting the button's text anywhere else would switch the mode.
const QString kEditorNewCaption = QStringLiteral("新增");
const QString kEditorCancelNewCaption = QStringLiteral("取消新增");

// The character code a key types (13 for Enter, 8 for Backspace), 0 for a key that types none.
int typedKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    default: return key.text().isEmpty() ? 0 : key.text().at(0).unicode();
    }
}

// The category list's name column fills the list less a 40-twip margin.
void fitCategoryNames(FlexGrid& list) { list.setColWidth(0, std::max(0, int(pixelsToTwips(list.width())) - 40)); }

} // namespace

// The order matters: the control pointers have no value until buildControls has run,
// connectHandlers dereferences them, and Form_Load fills controls whose handlers are already in
// place.
frm公租房套内设备设施及家俱设置::frm公租房套内设备设施及家俱设置(QWidget* parent) : QWidget(parent)
{
    buildControls();
    connectHandlers();
    Form_Load();
}

void frm公租房套内设备设施及家俱设置::buildControls()
{
    setObjectName("frm公租房套内设备设施及家俱设置");
    setWindowTitle("公租房套内设备设施及家俱设置");

    Combo1 = named(new ComboBox(this), "Combo1");
    // The box takes its width from the 16-character minimum and not from its longest entry, so a
    // long office name cannot widen the window.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo1->setMinimumContentsLength(16);
    Command3 = named(new QPushButton("关闭", this), "Command3");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Command5 = named(new QPushButton("配套类别编辑", this), "Command5");
    Check1 = named(new QCheckBox("显示已终止的配套类别", this), "Check1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    auto* left = new QWidget(this);
    Picture1 = named(new QFrame(left), "Picture1");
    Picture1->setFrameShape(QFrame::Box);
    // The panel lies over the tree, and without a filled background the tree would show through
    // it.
    Picture1->setAutoFillBackground(true);
    auto* panelTitle = new QLabel("配置类别设置", Picture1);
    QFont bold = panelTitle->font();
    bold.setBold(true);
    panelTitle->setFont(bold);
    Text4 = named(new QLineEdit(Picture1), "Text4");
    // Read-only because the number comes from CreateConfiguration; Text10 is read-only too, since
    // the form follows from the tree node clicked.
    Text4->setReadOnly(true);
    Text5 = named(new QLineEdit(Picture1), "Text5");
    Text6 = named(new QLineEdit(Picture1), "Text6");
    Text10 = named(new QLineEdit(Picture1), "Text10");
    Text10->setReadOnly(true);
    Command6 = named(new QPushButton(kEditorNewCaption, Picture1), "Command6");
    Command7 = named(new QPushButton("确定", Picture1), "Command7");
    Command8 = named(new QPushButton("终止", Picture1), "Command8");
    Command9 = named(new QPushButton("关闭", Picture1), "Command9");
    form::column(Picture1, {panelTitle,
                            form::Fields().add("类别编号", Text4).next().add("类别名称", Text5).next()
                                .add("对应房型", Text6).next().add("配套形式", Text10).layout(),
                            form::row({Command6, Command7, Command8, Command9})});
    Picture1->hide();

    // The panel lies over the lower part of the tree, its foot level with the buttons' foot.
    auto* treeColumn = new QWidget(left);
    form::column(treeColumn, {{TreeView1, 1}, form::row({Command5, Check1, form::stretch})})->setContentsMargins(0, 0, 0, 0);
    QGridLayout* leftLayout = form::overlay({treeColumn, Picture1});
    leftLayout->setAlignment(Picture1, Qt::AlignBottom);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    left->setLayout(leftLayout);
    // The tree keeps the panel's width, so that the screen does not shift when the panel shows.
    QSizePolicy panelPolicy = Picture1->sizePolicy();
    panelPolicy.setRetainSizeWhenHidden(true);
    Picture1->setSizePolicy(panelPolicy);

    Picture2 = buildItemsPane();
    Picture3 = buildCategoryPanel();
    Picture4 = buildUnitPanel();

    auto* main = new QWidget(this);
    QHBoxLayout* mainRow = form::row({{left, 2}, {Picture2, 5}});
    mainRow->setContentsMargins(0, 0, 0, 0);
    main->setLayout(mainRow);
    // The list panels lie over the middle of the screen.
    QGridLayout* body = form::overlay({main, Picture3, Picture4});
    // With an alignment set, a panel keeps its own size in the middle of the cell and is not
    // stretched over the whole screen.
    body->setAlignment(Picture3, Qt::AlignCenter);
    body->setAlignment(Picture4, Qt::AlignCenter);
    form::column(this, {form::row({new QLabel("项目", this), Combo1, form::stretch, Command3}), {body, 1}, StatusBar1});
    form::setStartingSize(*this, {1200, 680});

    // Text9 and Text8 are made by the pane builders called above, so the filters can only be
    // installed after those calls.
    Text9->installEventFilter(this);
    Text8->installEventFilter(this);
}

void frm公租房套内设备设施及家俱设置::connectHandlers()
{
    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // The cell editors lie over the grid and do not move with its contents, so a scroll in either
    // direction has to be reported.
    for (QScrollBar* bar : {MSFlexGrid1->view()->verticalScrollBar(), MSFlexGrid1->view()->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    Combo2->Click = [this] { Combo2_Click(); };
    Combo4->Click = [this] { Combo4_Click(); };
    Combo5->Click = [this] { Combo5_Click(); };
    // The lambda captures the loop's pointer by value, so each connection keeps its own list and
    // one function can serve all three.
    for (ComboBox* list : {Combo2, Combo4, Combo5})
        connect(list, &QComboBox::activated, this, [this, list] { choiceActivated(*list); });
    connect(Text9, &QLineEdit::textChanged, this, [this] { Text9_Change(); });
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    MSFlexGrid3->Click = [this] { MSFlexGrid3_Click(); };
    connect(Text8, &QLineEdit::textChanged, this, [this] { Text8_Change(); });
    form::onClicks({{Command3, [this] { Command3_Click(); }},   {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }},   {Command7, [this] { Command7_Click(); }},
                    {Command9, [this] { Command9_Click(); }},   {Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},   {Command10, [this] { Command10_Click(); }},
                    {Command16, [this] { Command16_Click(); }}, {Command15, [this] { Command15_Click(); }},
                    {Command14, [this] { Command14_Click(); }}, {Command17, [this] { Command17_Click(); }},
                    {Command12, [this] { Command12_Click(); }}, {Command13, [this] { Command13_Click(); }},
                    {Command19, [this] { Command19_Click(); }}, {Command20, [this] { Command20_Click(); }},
                    {Command21, [this] { Command21_Click(); }}, {Command18, [this] { Command18_Click(); }}});
}

// Lets the key handlers veto a character before the line edit sees it. The handler gets the code
// by reference and sets it to 0 to drop the key: typing "a" passes 97, and if 97 comes back the
// box inserts the letter, if 0 comes back the event is swallowed. Any other non-zero value has no
// effect on what is typed, because the box still receives the original event.
bool frm公租房套内设备设施及家俱设置::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == MSFlexGrid2) fitCategoryNames(*MSFlexGrid2);
    if (event->type() != QEvent::KeyPress || (watched != Text9 && watched != Text8)) return false;
    int code = typedKey(*static_cast<QKeyEvent*>(event));
    // Keys that type no character, such as the arrows, skip the handlers and keep their normal
    // effect in the box.
    if (code == 0) return false;
    const bool enter = code == 13;
    if (watched == Text9) Text9_KeyPress(code);
    else Text8_KeyPress(code);
    // Enter is swallowed whatever the handler leaves in the code.
    return enter || code == 0;
}

QString frm公租房套内设备设施及家俱设置::officeCode() const { return OfficeCodeOf(Combo1->Text()); }

void frm公租房套内设备设施及家俱设置::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::everyKindDepartmentOnly())) Combo1->AddItem(entry);
        Combo1->setListIndex(-1);
        // Width 0 hides the column with the record ID in each grid, while the ID stays in the row
        // for the handlers to read.
        MSFlexGrid1->setColWidth(9, 0);
        MSFlexGrid2->setColWidth(1, 0);
        MSFlexGrid3->setColWidth(4, 0);
        fitCategoryNames(*MSFlexGrid2);
        // These buttons need an office or a configuration. Combo1_Click turns on Command5 and the
        // three list buttons, but leaves Command1 and Command2 off.
        for (QPushButton* b : {Command5, Command1, Command2, Command10, Command12, Command13}) b->setEnabled(false);
    });
}

void frm公租房套内设备设施及家俱设置::Combo1_Click()
{
    RunHandler([this] {
        for (QPushButton* b : {Command1, Command2, Command5}) b->setEnabled(false);
        // One row is left, the heading; the items of the previous office go.
        MSFlexGrid1->setRows(1);
        for (QLineEdit* box : {Text1, Text2, Text3}) box->clear();
        for (QWidget* w : std::initializer_list<QWidget*>{Combo2, Combo4, Combo5, Text9, Picture1, Picture3, Picture4}) w->hide();
        if (Combo1->ListIndex() < 0) return;
        // The wait cursor lasts as long as this object, so it also ends when an exception leaves
        // the handler.
        WaitCursor hourglass;
        Command5->setEnabled(true);
        loadChoiceLists();
        // Read before anything is cleared: if the query throws, the tree and configurations_ still
        // match each other.
        const auto configurations = CurrentConfigurationsOf(db(), officeCode());
        TreeView1->clear();
        configurations_.clear();
        // Both roots must exist before the loop, because addConfigurationNode finds the parent by
        // its key.
        TreeView1->addNode(nullptr, kEditorStandardKey, "标准配置", kEditorKindImage)->setExpanded(true);
        TreeView1->addNode(nullptr, kEditorRentalKey, "租赁设备", kEditorKindImage)->setExpanded(true);
        for (const RentalConfiguration& c : configurations) addConfigurationNode(c);
        // A key of the previous office may be missing from the refilled map, where
        // configurations_.at would throw.
        chosenKey_.clear();
        for (QPushButton* b : {Command10, Command12, Command13}) b->setEnabled(true);
    });
}

QString frm公租房套内设备设施及家俱设置::nodeText(const RentalConfiguration& c)
{
    return c.code + ' ' + c.name + " [" + c.flatType + ']';
}

// Adds the node and its record together, so that every configuration node has an entry in
// configurations_ under the same key. Code 0012 gives the key P0012. A form other than 标配 goes
// under the rental root, and a repeated key overwrites the earlier record.
TreeNode* frm公租房套内设备设施及家俱设置::addConfigurationNode(const RentalConfiguration& c)
{
    const QString key = 'P' + c.code;
    TreeNode* node = TreeView1->addChild(c.form == kEditorStandard ? kEditorStandardKey : kEditorRentalKey, key, nodeText(c), kEditorConfigurationImage);
    configurations_[key] = c;
    return node;
}

bool frm公租房套内设备设施及家俱设置::newMode() const { return Command6->text() == kEditorCancelNewCaption; }

// Leaving new mode does not restore the number in Text4, so callers put the real code there
// themselves. The name and flat type are not touched in either direction.
void frm公租房套内设备设施及家俱设置::setPanelMode(bool newMode)
{
    Command6->setText(newMode ? kEditorCancelNewCaption : kEditorNewCaption);
    if (newMode) Text4->setText(kEditorNumberedOnSave);
}

// Needs chosenKey_ to be a key of configurations_, otherwise at() throws; callers check for an
// empty key or set it first. Text10 is left to the caller.
void frm公租房套内设备设施及家俱设置::showChosenInPanel()
{
    const RentalConfiguration& c = configurations_.at(chosenKey_);
    Text4->setText(c.code);
    Text5->setText(c.name);
    Text6->setText(c.flatType);
    setPanelMode(false);
    Command7->setEnabled(true);
    Command8->setEnabled(true);
}

void frm公租房套内设备设施及家俱设置::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    RunHandler([this, node] {
        // The tree has two levels, so a node without a parent is a kind and any other is a
        // configuration.
        const bool kind = node->parentNode() == nullptr;
        if (kind) {
            Text5->clear();
            Text6->clear();
            Text10->setText(node->key() == kEditorStandardKey ? kEditorStandard : kEditorRental);
            // A click on a kind prepares the panel for a new configuration of that kind, even
            // while the panel is hidden.
            setPanelMode(true);
            Command7->setEnabled(true);
            Command8->setEnabled(false);
            chosenKey_.clear();
        } else {
            chosenKey_ = node->key();
            showChosenInPanel();
            Text10->setText(node->parentNode()->key() == kEditorStandardKey ? kEditorStandard : kEditorRental);
        }
        for (QPushButton* b : {Command10, Command12, Command13}) b->setEnabled(!kind);

        MSFlexGrid1->setRows(1);
        hideItemEditors();
        Picture3->hide();
        Picture4->hide();
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        // The caption carries the item mode, so resetting it also abandons an item being added
        // under the previous node.
        Command1->setText(kEditorNewCaption);
        if (kind) {
            for (QLineEdit* box : {Text1, Text2, Text3}) box->clear();
            return;
        }
        const RentalConfiguration& c = configurations_.at(chosenKey_);
        Text1->setText(c.code);
        Text2->setText(c.name);
        Text3->setText(c.flatType);
        loadItems();
    });
}

void frm公租房套内设备设施及家俱设置::Command5_Click()
{
    // Reopening with a configuration chosen reloads its saved values, which drops unsaved typing
    // and ends new mode. With none chosen the panel keeps what it last held.
    if (!chosenKey_.isEmpty()) showChosenInPanel();
    Picture1->show();
    Picture1->raise();
}

// The first press empties the entry boxes but keeps Text10 and chosenKey_: the form applies to the
// new configuration, and the key lets a second press bring the old one back.
void frm公租房套内设备设施及家俱设置::Command6_Click()
{
    if (!newMode()) {
        setPanelMode(true);
        Text5->clear();
        Text6->clear();
        return;
    }
    // With nothing chosen there is no configuration to return to, so the panel stays in new mode.
    if (chosenKey_.isEmpty()) return;
    showChosenInPanel();
    Text5->setFocus();
}

void frm公租房套内设备设施及家俱设置::Command7_Click()
{
    if (Text5->text().trimmed().isEmpty()) {
        MsgBox("请输入类别名称");
        Text5->setFocus();
        return;
    }
    if (Text6->text().trimmed().isEmpty()) {
        MsgBox("请输入对于房型");
        Text6->setFocus();
        return;
    }
    if (newMode()) {
        // A configuration without a kind would show under neither kind on the tenant screen.
        if (Text10->text().isEmpty()) {
            MsgBox("请先选择标准配置或租赁设备");
            return;
        }
        配套类别新增();
        return;
    }
    if (chosenKey_.isEmpty()) return;
    RunHandler([this] {
        RentalConfiguration& c = configurations_.at(chosenKey_);
        // The database comes first: when the save returns false, the record in memory and the
        // node's text stay as they were.
        if (!SaveConfiguration(db(), c.code, Text5->text(), Text6->text(), Text10->text())) return;
        c.name = Text5->text();
        c.flatType = Text6->text();
        c.form = Text10->text();
        // The node is updated last because nodeText reads the record just changed. Its key stays
        // valid, since the code does not change.
        if (TreeNode* node = TreeView1->findNode(chosenKey_)) node->setText(nodeText(c));
    });
}

void frm公租房套内设备设施及家俱设置::配套类别新增()
{
    const QString office = officeCode();
    if (office.isEmpty()) return;
    RunHandler([this, &office] {
        RentalConfiguration c{QString(), Text5->text(), Text6->text(), Text10->text()};
        const auto code = CreateConfiguration(db(), office, c.name, c.flatType, c.form, Today());
        // An empty result means that no number was left to give; the panel stays in new mode with
        // the typed text.
        if (!code) {
            MsgBox("流水号已满，不能新增配套类别");
            return;
        }
        // The code must be set before addConfigurationNode, which builds the node key and text
        // from it.
        c.code = *code;
        Text4->setText(c.code);
        // From here the panel edits the new configuration, so pressing 确定 again saves changes to
        // it and does not create a second one.
        setPanelMode(false);
        Command8->setEnabled(true);
        TreeNode* node = addConfigurationNode(c);
        TreeView1->setSelectedNode(node);
        chosenKey_ = node->key();
    });
}

// Only hides the panel; its text and mode remain until Command5_Click or a click in the tree
// replaces them.
void frm公租房套内设备设施及家俱设置::Command9_Click() { Picture1->hide(); }

void frm公租房套内设备设施及家俱设置::Command3_Click() { UnloadWindow(*this); }
