/*
 * Drives a screen where picking an office fills a tree with its buildings, opening a building adds
 * its rooms, and clicking a room or household shows a tenant on a card laid over the tree. Node
 * keys carry the ids, and their prefix or suffix decides how a click is handled; a room's tag
 * holds its household, empty when vacant. Room areas lie in a separate list indexed by the node's
 * place in the tree, counted from one. showTenantCard resets the card's household id and
 * inspection mark, and its callers then add the mark, stamp and button states, so that order must
 * be kept.
 */
#include "charges/rental/frm公租房租户信息管理.h"

#include "charges/rental/FlatEquipmentData.h"
#include "data/register/HouseholdData.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "register/RegisterData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// Image numbers handed over with the tree nodes. They refer to the icon list set in buildControls,
// so reordering that list changes how buildings, occupied rooms and vacant rooms look.
constexpr int kTenantBuildingImage = 1;
constexpr int kTenantOccupiedImage = 3;
constexpr int kTenantVacantImage = 4;
constexpr int kTenantHistoryImage = 7;
// The 备注 columns' least widths in twips.
constexpr int kCardRemarkMinimum = 2070;
constexpr int kPanelRemarkMinimum = 1800;

// The 备注 column takes what the columns before it leave of the grid's width, less 45 twips.
void fitRemarkColumn(FlexGrid& grid, int remarkCol, int minimum)
{
    int used = 0;
    for (int c = 0; c < remarkCol; ++c) used += grid.colWidth(c);
    // With a grid 9000 twips wide and 6500 used by the columns before, the remark gets 9000 - 6500
    // - 45 = 2455. With 7500 used it would get 1455, so a minimum of 2070 applies and the columns
    // together become wider than the grid.
    const int width = int(pixelsToTwips(grid.width())) - used - 45;
    grid.setColWidth(remarkCol, std::max(width, minimum));
}

QString boxText(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    // The cast is unchecked: a box that is not a QLineEdit must be a QPlainTextEdit, which holds
    // for those tenantBox makes. A third kind of box would need a branch here and in the helpers
    // below.
    return static_cast<const QPlainTextEdit*>(box)->toPlainText();
}

// Whether setting `text` would leave the box as it is: the same text, untouched since it was set
// (no undo, no selection, the cursor where setting puts it). Cards are shown again and again.
bool showsAsSet(const QWidget* box, const QString& text)
{
    // QLineEdit::setText leaves the cursor behind the last character, while setPlainText puts it
    // at the start, so the two kinds compare against different positions.
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text() == text && !line->isModified() && !line->isUndoAvailable() && !line->isRedoAvailable()
               && !line->hasSelectedText() && line->cursorPosition() == text.size();
    auto* multi = static_cast<const QPlainTextEdit*>(box);
    const QTextDocument* document = multi->document();
    const QTextCursor cursor = multi->textCursor();
    return !document->isModified() && !document->isUndoAvailable() && !document->isRedoAvailable()
           && !cursor.hasSelection() && cursor.position() == 0 && multi->toPlainText() == text;
}

void setBoxText(QWidget* box, const QString& text)
{
    // Text that was typed over and then restored by hand still counts as touched, so it is set
    // again and its undo history is dropped with it.
    if (showsAsSet(box, text)) return;
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    else static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

// Locking makes the box read-only instead of disabling it, so its text can still be selected and
// copied. The state is written just when it changes.
void setBoxLocked(QWidget* box, bool locked)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (line->isReadOnly() != locked) line->setReadOnly(locked);
    } else if (auto* multi = static_cast<QPlainTextEdit*>(box); multi->isReadOnly() != locked) {
        multi->setReadOnly(locked);
    }
}

QWidget* tenantBox(bool multiLine, QWidget* parent, const QString& base, int index)
{
    if (!multiLine) return named(new QLineEdit(parent), base, index);
    auto* box = named(new QPlainTextEdit(parent), base, index);
    // Without this, Tab would insert a tab character into the multi-line box instead of moving to
    // the next field.
    box->setTabChangesFocus(true);
    box->setMaximumHeight(box->fontMetrics().lineSpacing() * 4);
    return box;
}

} // namespace

frm公租房租户信息管理::frm公租房租户信息管理(QWidget* parent) : QWidget(parent)
{
    // The order matters: connectHandlers dereferences the control pointers that buildControls
    // sets, and Form_Load fills controls that must already exist.
    buildControls();
    connectHandlers();
    Form_Load();
}

// The index must be 0 to 17 for the card's boxes and 0 to 9 for the move-out form's; it goes
// straight into the array.
QString frm公租房租户信息管理::text2(int index) const { return boxText(Text2[index]); }
void frm公租房租户信息管理::setText2(int index, const QString& text) { setBoxText(Text2[index], text); }
QString frm公租房租户信息管理::text1(int index) const { return boxText(Text1[index]); }
void frm公租房租户信息管理::setText1(int index, const QString& text) { setBoxText(Text1[index], text); }

void frm公租房租户信息管理::buildControls()
{
    setObjectName("frm公租房租户信息管理");
    setWindowTitle("公租房租户信息管理");

    Label1_4 = named(new QLabel("公租房租户信息     请选择项目", this), "Label1", 4);
    Combo1 = named(new ComboBox(this), "Combo1");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setHeaderHidden(true);
    const QStyle* s = style();
    const QList<QIcon> images = {s->standardIcon(QStyle::SP_DirIcon),          s->standardIcon(QStyle::SP_DirOpenIcon),
                                 s->standardIcon(QStyle::SP_DialogYesButton),  s->standardIcon(QStyle::SP_FileIcon),
                                 s->standardIcon(QStyle::SP_FileDialogDetailedView),
                                 s->standardIcon(QStyle::SP_FileDialogListView), s->standardIcon(QStyle::SP_FileDialogInfoView)};
    TreeView1->setImageList(images);

    Picture2 = named(new QWidget(this), "Picture2");
    Command16 = named(new QPushButton("批量引用标准配置", Picture2), "Command16");
    Command15 = named(new QPushButton("租赁变动情况", Picture2), "Command15");
    Command9 = named(new QPushButton("关闭", Picture2), "Command9");
    Picture2->setLayout(form::row({Command16, Command15, form::stretch, Command9}));
    Command15->setEnabled(false);

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    // Form_Load writes the department and post into panels 2 and 4, counted from one, so the order
    // in which the panels are added here must stay in step with it.
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "部门");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "岗位");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    Picture3 = buildCard();
    Picture4 = buildEquipmentPanel();
    buildBulkPanels();
    // These four trees exist only once the panel builders above have run, so their images cannot
    // be set together with TreeView1's.
    TreeView2->setImageList(images);
    TreeView3->setImageList(images);
    TreeView4->setImageList(images);
    TreeView5->setImageList(images);

    // The card and the equipment panel lie over the tree and the bottom bar; the top strip and
    // the status bar stay visible.
    auto* base = new QWidget(this);
    form::column(base, {{TreeView1, 1}, Picture2})->setContentsMargins(0, 0, 0, 0);
    form::column(this, {form::row({Label1_4, {Combo1, 1}}), {form::overlay({base, Picture3, Picture4, Picture10}), 1}, StatusBar1});
    Picture3->hide();
    Picture4->hide();
    Picture10->hide();
    form::setStartingSize(*this, {980, 680});

    // The filter does two jobs: it handles keys in the card's boxes and the cell editor, and
    // refits columns or inner panels when a grid or panel is resized. The move-out form's boxes
    // are not watched, so Enter keeps its ordinary effect there.
    for (QWidget* box : Text2) box->installEventFilter(this);
    Text3->installEventFilter(this);
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid2->installEventFilter(this);
    MSFlexGrid3->installEventFilter(this);
    Picture3->installEventFilter(this);
    Picture4->installEventFilter(this);
    selectAllOnFocus(QList<QWidget*>(std::begin(Text2), std::end(Text2)) << Text3);
}

QWidget* frm公租房租户信息管理::buildCard()
{
    auto* card = named(new QWidget(this), "Picture3");
    card->setAutoFillBackground(true);
    Label1_28 = named(new QLabel(card), "Label1", 28);
    QFont bold = Label1_28->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    Label1_28->setFont(bold);
    Label1_1 = named(new QLabel("建筑面积：", card), "Label1", 1);
    Shape1 = named(new QFrame(card), "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(2);
    Label1_5 = named(new QLabel(Shape1), "Label1", 5);
    QPalette red = Label1_5->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1_5->setPalette(red);
    // A plain box frame is drawn in the WindowText colour, so the label's palette also turns the
    // frame red and the two look like one stamp.
    Shape1->setPalette(red);
    form::column(Shape1, {Label1_5});
    Shape1->hide();

    // The index is the contract with showTenantCard, whose array of texts is in the same order;
    // box 10, the inspection findings, is the multi-line one.
    for (int i = 0; i < 18; ++i) Text2[i] = tenantBox(i == 10, card, "Text2", i);
    Check1 = named(new QCheckBox("允许短信通知", card), "Check1");
    Check2 = named(new QCheckBox("承租人签字确认", card), "Check2");
    MSFlexGrid1 = named(new FlexGrid(card), "MSFlexGrid1");
    // This gives ten columns, 0 to 9: the remark is column 8 and the one after the last bar is
    // column 9, which is kept at zero width. fitRemarkColumns relies on both numbers.
    MSFlexGrid1->setFormatString("序 |<类别       |<编号                 |<名称                               |<规格型号                             |^单位|>数量   |<形式  |<备注                  |");
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedCols(0);
    Command3 = named(new QPushButton("确定(&T)", card), "Command3");
    Command10 = named(new QPushButton("套内设施设备家俱管理", card), "Command10");
    Command2 = named(new QPushButton("退租处理", card), "Command2");
    Command5 = named(new QPushButton("关闭(&E)", card), "Command5");

    form::Fields f;
    // The boxes are laid out in reading order, which is not index order: box 17, for instance,
    // stands beside box 12 and ahead of box 13.
    f.add("承租人", Text2[0]).add("固定电话", Text2[1]).add("移动电话", Text2[2]).next();
    f.add("身份证", Text2[3]).add("申请日期", Text2[4]).add("批准日期", Text2[5]).next();
    f.add("入住日期", Text2[6]).add("开始收费日期", Text2[7]).add("职业信息", Text2[8]).next();
    f.add("户籍", Text2[9], 2).add(Check1).next();
    f.add("入住验收情况", Text2[10], 3).next();
    f.add("入住验收日期", Text2[11]).add("楼宇管家", Text2[12]).add("入住验收单编号", Text2[17]).next();
    f.add("入住抄见数：电表 平段", Text2[13]).add("谷段", Text2[14]).add("水表", Text2[15]).next();
    f.add("燃气表", Text2[16]).add(Check2);
    form::column(card, {form::row({{Label1_28, 1}, Shape1, Label1_1}), f.layout(), new QLabel("套内设施设备及家俱清单", card),
                        {MSFlexGrid1, 1}, form::row({Command3, Command10, Command2, form::stretch, Command5})});
    // The move-out form is left out of the card's layout and created after the other children, so
    // it lies above them; placeInnerPanels gives it its position and size.
    Picture9 = buildMoveOutForm(card);
    return card;
}

QWidget* frm公租房租户信息管理::buildMoveOutForm(QWidget* card)
{
    auto* panel = named(new QFrame(card), "Picture9");
    static_cast<QFrame*>(panel)->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    for (int i = 0; i < 10; ++i) Text1[i] = tenantBox(i == 6 || i == 9, panel, "Text1", i);
    Check3 = named(new QCheckBox("承租人签字确认", panel), "Check3");
    Command4 = named(new QPushButton("确定", panel), "Command4");
    Command8 = named(new QPushButton("关闭", panel), "Command8");
    auto* title = panelTitle("退租处理", panel);
    form::Fields f;
    f.add("退租日期", Text1[0]).add("退租验收日期", Text1[1]).add("退租验收单编号", Text1[7]).next();
    f.add("退租抄见数：电表 平段", Text1[2]).add("谷段", Text1[3]).add("水表", Text1[4]).next();
    f.add("燃气表", Text1[5]).add("楼宇管家", Text1[8]).add(Check3).next();
    f.add("退租验收情况", Text1[6], 3).next();
    f.add("退租说明", Text1[9], 3);
    form::column(panel, {title, f.layout(), form::row({form::stretch, Command4, Command8})});
    panel->hide();
    return panel;
}

QLabel* frm公租房租户信息管理::panelTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

void frm公租房租户信息管理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

bool frm公租房租户信息管理::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == MSFlexGrid1 || watched == MSFlexGrid2 || watched == MSFlexGrid3) fitRemarkColumns();
        if (watched == Picture3 || watched == Picture4) placeInnerPanels();
        // Returning false lets the resized widget still process the event itself.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Text3) {
        // Enter just closes the editor. Nothing has to be stored here, because each edit has
        // already gone to editorChanged through textEdited.
        if (enter) {
            Text3->hide();
            return true;
        }
        // Only column 6 is limited to numeric input. Keys that produce no text, such as the
        // arrows, pass through untouched.
        if (MSFlexGrid2->col() != 6 || key->text().isEmpty()) return false;
        const int code = key->key() == Qt::Key_Backspace ? 8 : key->text().at(0).unicode();
        // A result of 0 makes the filter return true, which swallows the key. With "1.5" in the
        // editor a second point is dropped, while the digit 5 (code 53) goes on to the box.
        return KeyNum(code, Text3->text()) == 0;
    }
    if (enter && std::find(std::begin(Text2), std::end(Text2), watched) != std::end(Text2)) {
        // The multi-line box breaks its line first; every box then moves on as Tab would.
        if (auto* multi = qobject_cast<QPlainTextEdit*>(watched)) multi->insertPlainText("\n");
        // When there is no next field the focus stays where it is, yet the key still counts as
        // handled.
        if (QWidget* next = EnterMovesFocus::nextField(static_cast<QWidget*>(watched))) next->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void frm公租房租户信息管理::fitRemarkColumns()
{
    fitRemarkColumn(*MSFlexGrid1, 8, kCardRemarkMinimum);
    // fitRemarkColumn subtracts just the columns before the remark, so those behind it must have
    // zero width or they would push the row past the grid's edge. The same holds for columns 11 to
    // 13 of the other two grids.
    MSFlexGrid1->setColWidth(9, 0);
    fitRemarkColumn(*MSFlexGrid2, 10, kPanelRemarkMinimum);
    for (int c = 11; c <= 13; ++c) MSFlexGrid2->setColWidth(c, 0);
    fitRemarkColumn(*MSFlexGrid3, 10, kPanelRemarkMinimum);
    for (int c = 11; c <= 13; ++c) MSFlexGrid3->setColWidth(c, 0);
}

void frm公租房租户信息管理::placeInnerPanels()
{
    // The move-out form sits at the card's foot; the choosers and the return and exchange panels
    // just above the panel's buttons.
    const QSize form = Picture9->sizeHint().boundedTo(Picture3->size());
    // On a card 600 pixels high, a form of 180 starts at 600 - 180 - 2 = 418. A form cut down to
    // the full card height would give -2, which is raised to 0.
    Picture9->setGeometry(0, std::max(0, Picture3->height() - form.height() - 2), Picture3->width(), form.height());
    // The button's position is translated into Picture4's coordinates, since it need not be a
    // direct child of that panel.
    const int buttonsTop = Command1->mapTo(Picture4, QPoint(0, 0)).y();
    for (QWidget* panel : {Picture5, Picture6, Picture7, Picture8}) {
        // The width is at least 320 pixels, but neither side may exceed the equipment panel. With
        // the buttons at 500 and a height of 300, the chooser starts at 199.
        const QSize size = panel->sizeHint().expandedTo(QSize(320, 0)).boundedTo(Picture4->size());
        panel->setGeometry(10, std::max(0, buttonsTop - size.height() - 1), size.width(), size.height());
    }
}

void frm公租房租户信息管理::showFront(QWidget* panel)
{
    panel->show();
    // The card and the panels share one overlay area, so showing a panel without raising it could
    // leave it hidden behind another.
    panel->raise();
}

QString frm公租房租户信息管理::officeCode() const { return OfficeCodeOf(Combo1->Text()); }

void frm公租房租户信息管理::Form_Load()
{
    RunHandler([this] {
        StatusBar1->setPanelText(2, ' ' + currentUser().gDeptName);
        StatusBar1->setPanelText(4, ' ' + currentUser().gPostName);
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::everyKindDepartmentOnly())) Combo1->AddItem(entry);
        // No office is chosen at the start, so the tree stays empty until the user picks one.
        Combo1->setListIndex(-1);
        MSFlexGrid1->setColWidth(9, 0);
    }, ErrorBox::procedure("Form_Load"));
}

void frm公租房租户信息管理::Combo1_Click()
{
    // Hidden before the index check, so a card from the previous office disappears even when the
    // selection is empty.
    Picture3->hide();
    Picture4->hide();
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        WaitCursor hourglass;
        // The list must be reset together with the tree, because its entries go by node position.
        // Slot 0 is a placeholder, as positions count from one.
        roomAreaTexts_.assign(1, QStringLiteral("0"));
        roomId_ = 0;
        const auto buildings = BuildingsOfOffice(db(), officeCode(), BuildingOrder::ByAddress);
        TreeView1->hide();
        TreeView1->clear();
        std::vector<KeyedTree::NewNode> nodes;
        nodes.reserve(buildings.size());
        for (const BuildingEntry& b : buildings) nodes.push_back({"ID" + QString::number(b.L_ID), b.name, kTenantBuildingImage});
        TreeView1->addNodes(nullptr, nodes);
        TreeView1->show();
        ClearCol();
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        Command10->setEnabled(false);
        Command15->setEnabled(false);
        标配列表();
        租赁列表();
    }, ErrorBox::procedure("Combo1_Click"));
}

void frm公租房租户信息管理::ClearCol()
{
    // Clears just the eighteen text boxes; the ticks, the equipment grid and the card's household
    // id stay as they are.
    for (QWidget* box : Text2) setBoxText(box, QString());
}

int frm公租房租户信息管理::KeyNum(int keyAscii, const QString& boxText)
{
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return keyAscii;
    // A point is kept once: in "15" it passes, in "1.5" it gives 0. Any other character, a minus
    // sign included, is dropped as well.
    if (keyAscii == '.') return boxText.contains('.') ? 0 : keyAscii;
    return 0;
}

void frm公租房租户信息管理::addRoomNodes(TreeNode* building)
{
    // The building id follows the two-letter prefix, so "ID12" gives 12.
    const auto rooms = RoomsWithHouseholds(db(), building->key().mid(2).toLongLong());
    std::vector<KeyedTree::NewNode> nodes;
    nodes.reserve(rooms.size());
    for (const RoomWithHousehold& r : rooms)
        nodes.push_back({QString::number(r.room.S_ID) + 'S', r.room.text,
                         r.currentHousehold ? kTenantOccupiedImage : kTenantVacantImage});
    const auto added = TreeView1->addNodes(building, nodes);
    // A room listed twice (a repeated key) is kept once; tags and areas follow the nodes added,
    // which are the tree's last nodes in order.
    if (!added.empty()) roomAreaTexts_.resize(size_t(TreeView1->nodeCount()) + 1, QStringLiteral("0"));
    // If three rooms bring the tree to 8 nodes, the first of them is at 8 - 3 + 1 = 6, and slots 6
    // to 8 of the list, resized to 9 entries, receive the areas.
    const size_t firstIndex = size_t(TreeView1->nodeCount()) - added.size() + 1;
    // Walks the rooms and the added nodes side by side. For rooms 7S, 7S, 9S the tree adds 7S and
    // 9S: the first node matches entry 0, and the second skips the repeated entry 1 and matches
    // entry 2. This depends on the added nodes keeping the order of the rooms.
    size_t next = 0;
    for (size_t k = 0; k < added.size(); ++k) {
        TreeNode* node = added[k];
        while (next < rooms.size() && nodes[next].key != node->key()) ++next;
        if (next == rooms.size()) break;
        const auto& r = rooms[next];
        // An empty tag marks the room as vacant; a click on it then opens a blank card for a new
        // tenant.
        node->setTag(r.currentHousehold ? QString::number(r.currentHousehold) : QString());
        roomAreaTexts_[firstIndex + k] = r.room.area;
    }
    building->setExpanded(true);
}

void frm公租房租户信息管理::lockInspection(bool locked)
{
    // Boxes 10 to 17 hold the move-in inspection: findings, date, inspector, four meter readings
    // and form number. The signature tick Check2 is not covered, so callers switch it separately.
    for (int i = 10; i <= 17; ++i) setBoxLocked(Text2[i], locked);
}

void frm公租房租户信息管理::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    RunHandler([this, node] {
        const QString key = node->key();
        // A tenant's card fills every box itself, or clears them when the tenant is gone.
        const bool tenantCard = key.startsWith('Z') || (!key.startsWith("ID") && key.endsWith('S') && !node->tag().isEmpty());
        if (!tenantCard) ClearCol();
        // The move-out form and the buttons belong to the tenant shown before, so they are reset
        // first and each branch enables what applies to its node.
        Picture9->hide();
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        Command10->setEnabled(false);
        Command15->setEnabled(false);
        Command2->setText("退租处理");
        if (key.startsWith("ID")) {
            // Rooms are loaded at the first opening; later clicks find children and do not query
            // again.
            if (node->children() == 0) addRoomNodes(node);
            return;
        }
        if (key.startsWith('Z')) {
            显示租户资料(key);
            return;
        }
        if (!key.endsWith('S')) return;
        Command3->setEnabled(true);
        Command15->setEnabled(true);
        const auto& all = TreeView1->nodes();
        // A node that is not found gets a position one past the last node, which lies outside the
        // area list, so the area falls back to "0".
        const size_t index = size_t(std::find(all.begin(), all.end(), node) - all.begin()) + 1;
        Label1_1->setText("建筑面积：" + (index < roomAreaTexts_.size() ? roomAreaTexts_[index] : QStringLiteral("0")));
        Shape1->hide();
        // The trailing S is cut off, so "123S" gives room 123.
        roomId_ = key.chopped(1).toLongLong();
        Label1_28->setText((node->parentNode() ? node->parentNode()->text() : QString()) + node->text());
        if (!node->tag().isEmpty()) {
            const auto tenant = tenantOf(node->tag().toLongLong());
            const bool movedIn = !tenant.card.moveInDate.isEmpty();
            // An inspection date counts only together with a move-in date. Without the latter, the
            // name and the inspection boxes all stay open.
            const bool inspected = movedIn && !tenant.card.inspectionDate.isEmpty();
            showTenantCard(tenant, movedIn, inspected);
            if (movedIn) {
                Label1_5->setText("已入住");
                Shape1->show();
                Command2->setEnabled(true);
                Check2->setEnabled(true);
                if (inspected) {
                    // Must come after showTenantCard, which clears this mark.
                    label22Tag_ = QStringLiteral("验收");
                    Check2->setEnabled(false);
                }
            }
            设备资料();
            return;
        }
        Command1->setEnabled(false);
        // An empty household id means that the card stands for a tenant not yet registered in this
        // room.
        picture3Tag_.clear();
        showFront(Picture3);
        setText2(6, Today().toString("yyyy-MM-dd"));
        // The boxes may still be locked from the tenant shown before, so the blank card has to
        // unlock them explicitly.
        setBoxLocked(Text2[0], false);
        lockInspection(false);
        Check2->setEnabled(true);
        // A new tenant inherits nothing of the last one's ticks.
        Check1->setChecked(false);
        Check2->setChecked(false);
        MSFlexGrid1->setRows(1);
    }, ErrorBox::numbered());
}

data::registry::Tenant frm公租房租户信息管理::tenantOf(qint64 householdId)
{
    auto tenant = data::registry::TenantOf(db(), householdId);
    if (!tenant) {
        // The click handler skips clearing for tenant cards, so the old tenant's texts would
        // otherwise remain on the card after the error.
        ClearCol();
        throw std::runtime_error("该业户已不存在");
    }
    return std::move(*tenant);
}

void frm公租房租户信息管理::showTenantCard(const data::registry::Tenant& tenant, bool nameLocked, bool inspectionLocked)
{
    const auto& c = tenant.card;
    const auto reading = [](const QString& r) { return r.isEmpty() ? QStringLiteral("0") : r; };
    // The order must match the box indices: entry 10 is the findings, 13 to 16 the readings and 17
    // the form number. An empty reading appears as "0", while "12.5" is shown unchanged.
    const QString texts[18] = {c.name,     c.fixedPhone,     c.mobilePhone,  c.idCard,        c.applicationDate,
                               c.approvalDate, c.moveInDate, c.chargingStartDate, c.employer, c.residence,
                               c.findings, c.inspectionDate, c.inspector,    reading(c.flatReading),
                               reading(c.offPeakReading), reading(c.waterReading), reading(c.gasReading), c.formNumber};
    for (int i = 0; i < 18; ++i) setText2(i, texts[i]);
    Check1->setChecked(c.smsAllowed);
    Check2->setChecked(c.tenantSigned);
    Command10->setEnabled(true);
    picture3Tag_ = QString::number(tenant.ZH_ID);
    showFront(Picture3);
    label22Tag_.clear();
    // Each box is locked once as it ends up, not unlocked first and locked again.
    setBoxLocked(Text2[0], nameLocked);
    lockInspection(inspectionLocked);
}

void frm公租房租户信息管理::显示租户资料(const QString& householdKey)
{
    // The household id follows the one-letter prefix, so "Z45" gives 45.
    const auto tenant = tenantOf(householdKey.mid(1).toLongLong());
    const bool inspected = !tenant.movedOut && !tenant.card.inspectionDate.isEmpty();
    showTenantCard(tenant, false, inspected);
    // The state of a current tenant is set first and then narrowed for one who has moved out or
    // been inspected. This has to follow showTenantCard, which switches Command10 on.
    Label1_5->setText("已入住");
    Shape1->show();
    Command2->setText("退租处理");
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    Command10->setEnabled(true);
    Check2->setEnabled(true);
    if (tenant.movedOut) {
        Label1_5->setText("已退租");
        label22Tag_ = QStringLiteral("验收");
        Command2->setText("退租信息");
        // A moved-out tenant's inspection boxes are not locked; switching off the confirm button
        // is what keeps the card for viewing.
        Command3->setEnabled(false);
        Command10->setEnabled(false);
        Check2->setEnabled(false);
    } else if (inspected) {
        label22Tag_ = QStringLiteral("验收");
        Check2->setEnabled(false);
    }
    设备资料();
}

void frm公租房租户信息管理::Command5_Click() { Picture3->hide(); }

void frm公租房租户信息管理::Command9_Click() { UnloadWindow(*this); }

void frm公租房租户信息管理::connectHandlers()
{
    Combo1->Click = [this] { Combo1_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    TreeView1->Expand = [this](TreeNode* node) {
        // Opening a building with the tree's arrow loads its rooms just as a click does. The check
        // for children keeps whichever comes second from loading them again.
        if (node->key().startsWith("ID") && node->children() == 0) RunHandler([&] { addRoomNodes(node); });
    };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    TreeView3->NodeCheck = [this](TreeNode* node) { TreeView3_NodeCheck(node); };
    // textEdited fires for the user's typing but not for setText, so filling the editor from a
    // cell does not come back as an edit.
    connect(Text3, &QLineEdit::textEdited, this, [this](const QString& text) { editorChanged(text); });
    form::onClicks({{Command3, [this] { Command3_Click(); }},   {Command2, [this] { Command2_Click(); }},
                    {Command4, [this] { Command4_Click(); }},   {Command8, [this] { Command8_Click(); }},
                    {Command15, [this] { Command15_Click(); }}, {Command5, [this] { Command5_Click(); }},
                    {Command9, [this] { Command9_Click(); }},   {Command10, [this] { Command10_Click(); }},
                    {Command11, [this] { Command11_Click(); }}, {Command13, [this] { Command13_Click(); }},
                    {Command1, [this] { Command1_Click(); }},   {Command7, [this] { Command7_Click(); }},
                    {Command14, [this] { Command14_Click(); }}, {Command17, [this] { Picture5->hide(); }},
                    {Command20, [this] { Command20_Click(); }}, {Command19, [this] { Picture6->hide(); }},
                    {Command6, [this] { Command6_Click(); }},   {Command18, [this] { Command18_Click(); }},
                    {Command22, [this] { Command22_Click(); }}, {Command21, [this] { Picture7->hide(); }},
                    {Command23, [this] { Command23_Click(); }}, {Command24, [this] { Picture8->hide(); }},
                    {Command12, [this] { Command12_Click(); }}, {Command16, [this] { Command16_Click(); }},
                    {Command25, [this] { Command25_Click(); }}, {Command26, [this] { Command26_Click(); }},
                    {Image1, [this] { Command26_Click(); }},    {Command28, [this] { Command28_Click(); }},
                    {Command27, [this] { Command27_Click(); }}});
    TreeView5->NodeCheck = [this](TreeNode* node) { TreeView5_NodeCheck(node); };
    TreeView5->NodeClick = [this](TreeNode* node) { TreeView5_NodeClick(node); };
}
