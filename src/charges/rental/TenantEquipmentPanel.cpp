// The flat's equipment on the tenant screen: the card's list, the equipment panel with its cell
// editor, the standard and rental choosers, and saving, deleting, returning and exchanging items.
#include "charges/rental/frm公租房租户信息管理.h"
#include "platform/FlexGrid.h"
#include "platform/db/DbError.h"

#include "charges/rental/FlatEquipmentData.h"
#include "charges/rental/RentalConfigurationData.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "platform/NumberedError.h"
#include "platform/WaitCursor.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

namespace {

using namespace rental;

// Shows and changes the equipment of one household. The rows live in panelRows_, and MSFlexGrid2
// is drawn from them, grid row r showing element r - 1. Command10_Click loads them; the cell
// editor and the two choosers change them in memory until Command6_Click saves new and edited rows
// together with the ids in removedStandardIds_. Deleting, returning and exchanging a stored item
// go to the database at once. The tag label22Tag_ sets the limits: while it is empty, cells can be
// edited and a standard configuration quoted; once filled, a standard item can just be exchanged.
constexpr int kConfigurationImage = 5;
constexpr int kRentalItemImage = 6;
constexpr VbColor kPanelHighlight = vbRgb(210, 200, 233);

// Starts hidden and is opened by showFront when needed. Being a child of the equipment panel, it
// can be seen only while that panel is shown.
QFrame* innerPanel(QWidget* parent, const QString& name)
{
    auto* panel = named(new QFrame(parent), name);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    panel->hide();
    return panel;
}

} // namespace

// Creates the panel, its grid and the four inner panels in one go. Every widget has a Qt parent
// that owns it, so nothing here needs deleting by hand.
QWidget* frm公租房租户信息管理::buildEquipmentPanel()
{
    auto* panel = named(new QWidget(this), "Picture4");
    panel->setAutoFillBackground(true);
    Label1_22 = named(new QLabel(panel), "Label1", 22);
    QFont bold = Label1_22->font();
    bold.setBold(true);
    Label1_22->setFont(bold);
    MSFlexGrid2 = named(new FlexGrid(panel), "MSFlexGrid2");
    MSFlexGrid2->setFormatString("序 |<类别       |<编号                 |<名称                               |<规格型号                             |^单位|>数量(费)   |<形式  |<开始日期    |<终止日期    |<备注                  |||");
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedCols(0);
    // The date columns show a whole date.
    const int dateWidth = int(windowTextMeasure(*MSFlexGrid2)(QStringLiteral("0000-00-00"))) + 90;
    for (int c : {8, 9}) MSFlexGrid2->setColWidth(c, std::max(MSFlexGrid2->colWidth(c), dateWidth));
    // The editor is a sibling of the grid, not a part of it: placeEditor lays it over a cell and
    // has to bring it to the front.
    Text3 = named(new QLineEdit(MSFlexGrid2->parentWidget()), "Text3");
    Text3->hide();
    Command1 = named(new QPushButton("引用标准配置", panel), "Command1");
    Command7 = named(new QPushButton("租赁", panel), "Command7");
    Command6 = named(new QPushButton("保存", panel), "Command6");
    Command18 = named(new QPushButton("删除", panel), "Command18");
    Command11 = named(new QPushButton("调换", panel), "Command11");
    Command13 = named(new QPushButton("还回", panel), "Command13");
    Command12 = named(new QPushButton("关闭", panel), "Command12");
    form::column(panel, {Label1_22, {MSFlexGrid2, 1},
                         form::row({Command1, Command7, Command6, Command18, Command11, Command13, form::stretch, Command12})});

    Picture5 = innerPanel(panel, "Picture5");
    TreeView2 = named(new KeyedTree(Picture5), "TreeView2");
    TreeView2->setHeaderHidden(true);
    Command14 = named(new QPushButton("选择", Picture5), "Command14");
    Command17 = named(new QPushButton("关闭", Picture5), "Command17");
    form::column(Picture5, {panelTitle("标准配置", Picture5), {TreeView2, 1}, form::row({form::stretch, Command14, Command17})});

    Picture6 = innerPanel(panel, "Picture6");
    TreeView3 = named(new KeyedTree(Picture6), "TreeView3");
    TreeView3->setHeaderHidden(true);
    TreeView3->setCheckBoxes(true);
    Command20 = named(new QPushButton("选择", Picture6), "Command20");
    Command19 = named(new QPushButton("关闭", Picture6), "Command19");
    form::column(Picture6, {panelTitle("物品租赁", Picture6), {TreeView3, 1}, form::row({form::stretch, Command20, Command19})});

    Picture7 = innerPanel(panel, "Picture7");
    DTPicker1 = named(new QDateEdit(Picture7), "DTPicker1");
    Text5 = named(new QPlainTextEdit(Picture7), "Text5");
    Command22 = named(new QPushButton("确定", Picture7), "Command22");
    Command21 = named(new QPushButton("关闭", Picture7), "Command21");
    form::column(Picture7, {panelTitle("租赁物品归还处理", Picture7),
                            form::Fields().add("归还日期", DTPicker1).next().add("归还说明", Text5).layout(),
                            form::row({form::stretch, Command22, Command21})});

    Picture8 = innerPanel(panel, "Picture8");
    DTPicker2 = named(new QDateEdit(Picture8), "DTPicker2");
    Text7 = named(new QLineEdit(Picture8), "Text7");
    Text6 = named(new QPlainTextEdit(Picture8), "Text6");
    Command23 = named(new QPushButton("确定", Picture8), "Command23");
    Command24 = named(new QPushButton("关闭", Picture8), "Command24");
    form::column(Picture8, {panelTitle("标配物品调换处理", Picture8),
                            form::Fields().add("调换日期", DTPicker2).next().add("调换物品编号", Text7).next()
                                .add("调换说明", Text6).layout(),
                            form::row({form::stretch, Command23, Command24})});
    for (QDateEdit* picker : {DTPicker1, DTPicker2}) {
        picker->setCalendarPopup(true);
        // The same form in which the dates are stored and read back with QDate::fromString.
        picker->setDisplayFormat("yyyy-MM-dd");
    }
    for (QPlainTextEdit* box : {Text5, Text6}) {
        // Tab moves on to the next field, where a multi-line box would otherwise take it as text.
        box->setTabChangesFocus(true);
        box->setMaximumHeight(box->fontMetrics().lineSpacing() * 4);
    }
    return panel;
}

// Fills the list on the card, MSFlexGrid1, straight from the database; rows of the panel that are
// not yet saved do not appear in it.
void frm公租房租户信息管理::设备资料()
{
    RunHandler([this] {
        const auto items = FlatEquipmentOf(db(), picture3Tag_.toLongLong());
        MSFlexGrid1->setMergeCells(flex::MergeRestrictColumns);
        // Columns 1 and 7 hold the category and the form, so neighbouring rows with the same value
        // there are drawn as one cell.
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setMergeCol(c, c == 1 || c == 7);
        FillGridFromQuery(*MSFlexGrid1, int(items.size()), [&items](int index) {
            const FlatEquipmentItem& i = items[size_t(index)];
            // An item with an end date is introduced by that date, followed by the number of
            // repairs; without one the text is the repair count alone.
            const QString remark = (i.endDate.isEmpty() ? QString() : "在" + i.endDate + "退回 ") + "维修次数：" + i.repairs;
            return QStringList{QString::number(index + 1), i.category, i.number, i.name, i.model, i.unit, i.quantity,
                               i.form, remark, QString::number(i.id)};
        });
    }, ErrorBox::numbered());
}

// Loads the stored rows and drops every change not yet saved, including the remembered removals.
// The read comes first, so if it fails the rows in memory stay as they are. It also runs when a
// return or an exchange finds that the item has already ended.
void frm公租房租户信息管理::fillEquipmentPanel()
{
    const auto items = FlatEquipmentOf(db(), picture3Tag_.toLongLong());
    Text3->hide();
    grid2Tag_.clear();
    removedStandardIds_.clear();
    panelRows_.clear();
    panelRows_.reserve(items.size());
    for (const FlatEquipmentItem& i : items) panelRows_.emplace_back(i);
    // Rows come back with no row data, as unchanged rows.
    FillGridFromQuery(*MSFlexGrid2, int(panelRows_.size()),
                      [this](int index) { return EquipmentCells(panelRows_[size_t(index)].item, index + 1); });
}

// Translates a grid row into its element: row 1 is element 0, while the header row 0 and rows past
// the end give null. The pointer is good until panelRows_ grows or shrinks, so fetch it again
// after appendPanelRow or dropPanelRows.
EquipmentRow* frm公租房租户信息管理::panelRow(int row)
{
    return row >= 1 && size_t(row) <= panelRows_.size() ? &panelRows_[size_t(row) - 1] : nullptr;
}

void frm公租房租户信息管理::drawPanelRow(int row)
{
    const EquipmentRow* shown = panelRow(row);
    if (!shown) return;
    const QStringList cells = EquipmentCells(shown->item, row);
    for (int c = 0; c < cells.size(); ++c) MSFlexGrid2->setTextMatrix(row, c, cells[c]);
    // The row data repeats the edited flag: 1 for a row with unsaved edits, 0 for the others.
    MSFlexGrid2->setRowData(row, shown->edited ? 1 : 0);
}

void frm公租房租户信息管理::Command10_Click()
{
    RunHandler([this] {
        Picture5->hide();
        Picture6->hide();
        Text3->hide();
        fillEquipmentPanel();
        // No row has been clicked yet, and these buttons act on the current row; MSFlexGrid2_Click
        // turns on those that fit it.
        for (QPushButton* b : {Command6, Command11, Command13, Command18}) b->setEnabled(false);
        // A standard configuration can be quoted only as long as the card has not been marked as
        // inspected.
        Command1->setEnabled(label22Tag_.isEmpty());
        Command7->setEnabled(true);
        const TreeNode* selected = TreeView1->selectedNode();
        Label1_22->setText("设备设施及家具配置(" + (selected ? selected->text() : QString()) + ' ' + text2(0) + ')');
        showFront(Picture4);
    }, ErrorBox::numbered());
}

// Opens the editor on one cell. The cell is made current first, because editorChanged asks the
// grid for its row and column to know which field is being typed.
void frm公租房租户信息管理::placeEditor(int row, int col)
{
    MSFlexGrid2->setRow(row);
    MSFlexGrid2->setCol(col);
    PlaceEditorOverCell(*MSFlexGrid2, row, col, *Text3);
    const EquipmentRow* edited = panelRow(row);
    // Remembers the starting text before it goes into the box. A change signal caused by setText
    // then finds the same text and does not mark the row as edited.
    text3Tag_ = !edited ? QString() : col == 2 ? edited->item.number : col == 6 ? edited->item.quantity : edited->item.remark;
    Text3->setText(text3Tag_);
    showFront(Text3);
    Text3->setFocus();
    Text3->selectAll();
}

// Takes each change of the text straight into the item and redraws the row, so there is no
// separate step that accepts or cancels the edit.
void frm公租房租户信息管理::editorChanged(const QString& text)
{
    const int row = MSFlexGrid2->row();
    EquipmentRow* edited = panelRow(row);
    if (!edited) return;
    const int col = MSFlexGrid2->col();
    if (col == 2) edited->item.number = text;
    else if (col == 6) edited->setQuantity(text);
    else if (col == 10) edited->item.remark = text;
    else return;
    // The flag is raised here but not lowered: typing 1, then 12, then 1 again leaves the row
    // edited, and the next save includes it.
    if (text != text3Tag_) edited->edited = true;
    drawPanelRow(row);
}

void frm公租房租户信息管理::MSFlexGrid2_Click()
{
    Text3->hide();
    // Everything is switched off first, so a click on the header or on a grid without items leaves
    // no button that acts on a row.
    for (QPushButton* b : {Command18, Command13, Command11, Command6}) b->setEnabled(false);
    const int row = MSFlexGrid2->row();
    const EquipmentRow* clicked = panelRow(row);
    if (!clicked) return;
    Picture5->hide();
    Picture6->hide();
    const int col = MSFlexGrid2->col();
    // After the inspection a standard item can be exchanged, and any other item deleted, returned
    // or saved. Before it, every row may be deleted or saved, and the number, quantity and remark
    // cells open the editor.
    if (!label22Tag_.isEmpty()) {
        if (clicked->item.form == kStandardForm) {
            Command11->setEnabled(true);
        } else {
            Command18->setEnabled(true);
            Command13->setEnabled(true);
            Command6->setEnabled(true);
        }
    } else {
        if (col == 2 || col == 6 || col == 10) placeEditor(row, col);
        Command18->setEnabled(true);
        Command6->setEnabled(true);
    }
    MSFlexGrid2->setRedraw(false);
    // The remembered row may no longer exist, so it is checked against the grid before its colour
    // is taken back. Clearing comes before painting, because a second click on the same row would
    // otherwise wipe its new highlight.
    const int previous = grid2Tag_.isEmpty() ? -1 : grid2Tag_.toInt();
    if (previous >= 1 && previous < MSFlexGrid2->rows())
        for (int c = 1; c <= 10; ++c) MSFlexGrid2->setCellBackColor(previous, c, 0);
    for (int c = 1; c <= 10; ++c) MSFlexGrid2->setCellBackColor(row, c, kPanelHighlight);
    // The clicked cell is made current again; the button handlers find their item through the
    // grid's current row.
    MSFlexGrid2->setRow(row);
    MSFlexGrid2->setCol(col);
    grid2Tag_ = QString::number(row);
    MSFlexGrid2->setRedraw(true);
}

// Opens the exchange form in one of two modes: an item that has ended shows its stored date and
// note with the confirm button off, any other item gets an empty form dated today.
void frm公租房租户信息管理::Command11_Click()
{
    const EquipmentRow* chosen = panelRow(MSFlexGrid2->row());
    if (!chosen) return;
    Picture5->hide();
    Picture6->hide();
    Picture7->hide();
    const QString& ended = chosen->item.endDate;
    if (!ended.isEmpty()) {
        DTPicker2->setDate(QDate::fromString(ended, "yyyy-MM-dd"));
        const QString& note = chosen->item.remark;
        // Undoes the text built by Command23_Click: "broken [B-12]" gives the note "broken " and
        // the number "B-12". The last character is dropped only if it is the closing bracket, and
        // a remark without brackets is all note.
        const int bracket = note.indexOf('[');
        Text6->setPlainText(bracket < 0 ? note : note.left(bracket));
        Text7->setText(bracket < 0 ? QString() : note.mid(bracket + 1).chopped(note.endsWith(']') ? 1 : 0));
        Command23->setEnabled(false);
    } else {
        DTPicker2->setDate(Today());
        Text6->clear();
        Text7->clear();
        Command23->setEnabled(true);
    }
    showFront(Picture8);
}

// The counterpart of Command11_Click for returns: an ended item is shown for reading with its
// whole remark, any other starts with today's date and an empty note.
void frm公租房租户信息管理::Command13_Click()
{
    const EquipmentRow* chosen = panelRow(MSFlexGrid2->row());
    if (!chosen) return;
    Picture5->hide();
    Picture6->hide();
    Picture8->hide();
    const QString& ended = chosen->item.endDate;
    DTPicker1->setDate(ended.isEmpty() ? Today() : QDate::fromString(ended, "yyyy-MM-dd"));
    Text5->setPlainText(ended.isEmpty() ? QString() : chosen->item.remark);
    Command22->setEnabled(ended.isEmpty());
    showFront(Picture7);
}

// One read fills both choosers: standard configurations go to TreeView2, all others to TreeView3.
// It has to run before 租赁列表, which hangs the items under the nodes created here.
void frm公租房租户信息管理::标配列表()
{
    const auto configurations = CurrentConfigurationsOf(db(), officeCode());
    TreeView2->clear();
    TreeView3->clear();
    // Each tree takes its sets in one insertion; the codes are the table's key, so none is skipped.
    std::vector<KeyedTree::NewNode> standard, rental;
    std::vector<QString> standardCodes;
    for (const RentalConfiguration& c : configurations) {
        KeyedTree::NewNode node{'P' + c.code, c.code + ' ' + c.name + " [" + c.flatType + ']', kConfigurationImage};
        if (c.form == kStandardForm) {
            standard.push_back(std::move(node));
            // The code is kept beside the node to become its tag, from which Command14_Click loads
            // the items. Nodes of the rental tree need no tag, since their items are loaded in
            // advance.
            standardCodes.push_back(c.code);
        } else {
            rental.push_back(std::move(node));
        }
    }
    const auto added = TreeView2->addNodes(nullptr, standard);
    for (size_t k = 0; k < added.size(); ++k) added[k]->setTag(standardCodes[k]);
    TreeView3->addNodes(nullptr, rental);
}

void frm公租房租户信息管理::租赁列表()
{
    // The items come by configuration: each set's items go under its node in one insertion.
    const auto items = RentalItemsOf(db(), officeCode());
    rentalItems_.clear();
    // Walks the items group by group. For the configurations A, A, B the first pass covers items 0
    // and 1 and the second item 2. The inner loop takes at least one item each time, so the walk
    // comes to an end.
    for (size_t first = 0; first < items.size();) {
        size_t end = first;
        std::vector<KeyedTree::NewNode> nodes;
        for (; end < items.size() && items[end].configuration == items[first].configuration; ++end)
            nodes.push_back({'S' + QString::number(items[end].id), items[end].name + " [" + items[end].model + ']',
                             kRentalItemImage});
        TreeNode* set = TreeView3->findNode('P' + items[first].configuration);
        // Items whose configuration has no node cannot be placed; the error leaves the method and
        // the remaining groups are not added.
        if (!set) throw KeyedTreeError(KeyedTreeError::kElementNotFound, "元素没找到");
        const auto added = TreeView3->addNodes(set, nodes);
        // A repeated key was skipped; the others were added in order.
        for (size_t k = 0, a = 0; k < nodes.size() && a < added.size(); ++k) {
            if (added[a]->key() != nodes[k].key) continue;
            // Command20_Click looks the item up by its node's key. The offset first is needed
            // because k counts within the group, not within all items.
            rentalItems_.insert(nodes[k].key, items[first + k]);
            ++a;
        }
        first = end;
    }
}

void frm公租房租户信息管理::TreeView3_NodeCheck(TreeNode* node)
{
    // Ticking a set ticks or unticks its items; ticking a single item changes nothing else.
    if (!node->key().startsWith('P')) return;
    for (TreeNode* n : TreeView3->nodes())
        if (n->parentNode() == node && !n->key().startsWith('P')) n->setChecked(node->checked());
}

// Looks at the rows in memory, stored or not, so a configuration quoted a moment ago counts too.
bool frm公租房租户信息管理::检查标配() const
{
    for (const EquipmentRow& r : panelRows_)
        if (r.item.form == kStandardForm) return true;
    return false;
}

// Opening one chooser closes the other, here and in Command7_Click, so the two are not open
// together.
void frm公租房租户信息管理::Command1_Click()
{
    Picture6->hide();
    showFront(Picture5);
}

void frm公租房租户信息管理::Command7_Click()
{
    Picture5->hide();
    showFront(Picture6);
}

// Closes the gaps that removed rows leave in the first column: 1, 3, 4 becomes 1, 2, 3. Callers
// run it after dropPanelRows, which does not renumber.
void frm公租房租户信息管理::renumberPanel()
{
    for (int r = 1; r < MSFlexGrid2->rows(); ++r) MSFlexGrid2->setTextMatrix(r, 0, QString::number(r));
}

// Adds the row to memory first, because drawPanelRow finds it there, then lengthens the grid. The
// new row's number is returned; pointers obtained from panelRow before the call may no longer
// hold.
int frm公租房租户信息管理::appendPanelRow(EquipmentRow added)
{
    panelRows_.push_back(std::move(added));
    const int row = int(panelRows_.size());
    MSFlexGrid2->setRows(row + 1);
    drawPanelRow(row);
    return row;
}

// Removes the panel row; the last data row cuts the grid to its header. The remembered highlight
// goes with any removed row.
void frm公租房租户信息管理::dropPanelRows(int row)
{
    if (!panelRow(row)) return;
    // Element and grid row go in the same call, which keeps row r on element r - 1 for the rows
    // that follow.
    panelRows_.erase(panelRows_.begin() + (row - 1));
    if (MSFlexGrid2->rows() > 2) MSFlexGrid2->removeItem(row);
    else MSFlexGrid2->setRows(1);
    grid2Tag_.clear();
}

// Puts the items of the chosen standard configuration into the panel, replacing the standard rows
// already there if the user agrees. The table is not touched until Command6_Click saves.
void frm公租房租户信息管理::Command14_Click()
{
    RunHandler([this] {
        TreeNode* chosen = TreeView2->selectedNode();
        if (!chosen) {
            MsgBox(TreeView2->nodeCount() > 0 ? "请选择标准配套" : "您还没有设置标准配套内容");
            return;
        }
        if (检查标配()) {
            if (MsgBox("您已经引用了标准配置，是否要采用您现在选择的标准配置", vb::vbYesNo) != vb::vbYes) return;
            // Row r advances only past rows that stay, since a removal moves the next one up to r.
            // With standard, rental, standard, row 1 is dropped, the rental row now at 1 is kept,
            // and row 2 is dropped; then panelRow gives null and the loop ends.
            for (int r = 1; const EquipmentRow* shown = panelRow(r);) {
                if (shown->item.form != kStandardForm) {
                    ++r;
                    continue;
                }
                // A stored standard row goes from the table with the next save.
                if (shown->item.id) removedStandardIds_.push_back(shown->item.id);
                // The id has to be noted before this call, because shown points into the element
                // that is erased.
                dropPanelRows(r);
            }
            renumberPanel();
        }
        const auto items = ConfigurationItemsOf(db(), chosen->tag());
        MSFlexGrid2->setRedraw(false);
        for (const ConfigurationItem& i : items) {
            if (i.incomplete) throw NumberedError(94, StandardErrorDescription(94));
            appendPanelRow(EquipmentRow(NewItemOf(i, kStandardForm)));
        }
        MSFlexGrid2->setRedraw(true);
    }, ErrorBox::numbered());
}

// Copies the ticked rental items into new rows. They come from rentalItems_, filled when the
// chooser was listed, so no database call is needed here.
void frm公租房租户信息管理::Command20_Click()
{
    bool added = false;
    for (TreeNode* node : TreeView3->nodes()) {
        if (!node->checked() || node->key().startsWith('P')) continue;
        const auto item = rentalItems_.constFind(node->key());
        if (item == rentalItems_.cend()) continue;
        // Each new row becomes the current one, so the grid ends on the last item added.
        MSFlexGrid2->setRow(appendPanelRow(EquipmentRow(NewItemOf(*item, kRentalForm))));
        added = true;
    }
    if (!added) return;
    Picture6->hide();
    // New rows wait for a save although no row was clicked, which is what otherwise turns this
    // button on.
    Command6->setEnabled(true);
}

void frm公租房租户信息管理::Command6_Click()
{
    RunHandler([this] {
        EquipmentRowsSave rows = SaveOfRows(panelRows_);
        if (rows.refused) {
            // The refusal names an element and the grid has a header, so element 0 is shown as row
            // 1.
            MSFlexGrid2->setRow(int(*rows.refused) + 1);
            MsgBox(rows.message);
            return;
        }
        EquipmentSave& save = rows.save;
        save.householdId = picture3Tag_.toLongLong();
        save.today = Today();
        save.removedStandardIds = removedStandardIds_;
        WaitCursor hourglass;
        const SavedEquipment saved = SaveFlatEquipment(db(), save);
        // The rows take the outcome only after the commit: a failed save keeps every change to save again.
        for (size_t k = 0; k < rows.newRows.size(); ++k) {
            // The two lists run in parallel: with newRows 2 and 5, newIds[1] belongs to element 5,
            // drawn in grid row 6. With its id the row can then be returned or exchanged, which is
            // refused for unsaved rows.
            EquipmentRow& added = panelRows_[rows.newRows[k]];
            added.item.startDate = saved.startDate;
            added.item.id = saved.newIds[k];
            drawPanelRow(int(rows.newRows[k]) + 1);
        }
        for (size_t k : rows.editedRows) {
            panelRows_[k].edited = false;
            drawPanelRow(int(k) + 1);
        }
        removedStandardIds_.clear();
    }, ErrorBox::numbered());
}

void frm公租房租户信息管理::Command18_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid2->row();
        const EquipmentRow* chosen = panelRow(row);
        if (!chosen) return;
        if (chosen->item.form == kStandardForm) {
            MsgBox("标配物品不能删除");
            return;
        }
        if (MsgBox("确认要删除" + chosen->item.number + "？", vb::vbYesNo) != vb::vbYes) return;
        // An id of 0 marks a row not yet saved, which is just dropped from the panel. A stored one
        // has to be deleted in the database first, and its row stays if that is refused.
        const qint64 id = chosen->item.id;
        if (id && !DeleteFlatEquipment(db(), picture3Tag_.toLongLong(), id)) {
            MsgBox("标配物品不能删除");
            return;
        }
        // The editor is closed before its row goes; otherwise further typing would land in
        // whichever item moves up into that place.
        Text3->hide();
        dropPanelRows(row);
        renumberPanel();
        Command18->setEnabled(false);
    }, ErrorBox::numbered());
}

void frm公租房租户信息管理::Command22_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid2->row();
        EquipmentRow* chosen = panelRow(row);
        if (!chosen) return;
        if (Text5->toPlainText().isEmpty()) {
            MsgBox("请输入归还说明");
            return;
        }
        if (!chosen->item.id) {
            MsgBox("请先保存设备清单");
            return;
        }
        const QString date = DTPicker1->date().toString("yyyy-MM-dd");
        // A refusal means that the item has ended in the meantime, so the panel is loaded again to
        // show its present state.
        if (!ReturnFlatEquipment(db(), picture3Tag_.toLongLong(), chosen->item.id, date, Text5->toPlainText())) {
            MsgBox("该物品已归还或调换，请重新选择");
            Picture7->hide();
            fillEquipmentPanel();
            return;
        }
        // Repeats in memory what has just been written. The edited flag is left alone, since these
        // values need no further save.
        chosen->item.endDate = date;
        chosen->item.remark = Text5->toPlainText();
        drawPanelRow(row);
        Picture7->hide();
    }, ErrorBox::numbered());
}

void frm公租房租户信息管理::Command23_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid2->row();
        if (!panelRow(row)) return;
        if (Text6->toPlainText().isEmpty()) {
            MsgBox("请输入调换说明");
            return;
        }
        // A new number is required just for items that carry a number themselves.
        if (!panelRow(row)->item.number.isEmpty() && Text7->text().isEmpty()) {
            MsgBox("请输入调换物品编号");
            return;
        }
        const qint64 id = panelRow(row)->item.id;
        if (!id) {
            MsgBox("请先保存设备清单");
            return;
        }
        const QString date = DTPicker2->date().toString("yyyy-MM-dd");
        // "broken" and the number "B-12" are stored as "broken [B-12]"; Command11_Click splits the
        // remark at the bracket when it shows the exchange again.
        const QString remark = Text6->toPlainText() + " [" + Text7->text() + ']';
        const auto replacement = ExchangeFlatEquipment(db(), picture3Tag_.toLongLong(), id, date, remark,
                                                       Text7->text(), Today());
        if (!replacement) {
            MsgBox("该物品已归还或调换，请重新选择");
            Picture8->hide();
            fillEquipmentPanel();
            return;
        }
        EquipmentRow& ended = *panelRow(row);
        ended.item.endDate = date;
        ended.item.remark = remark;
        drawPanelRow(row);
        // The replacement is the same item under its new number, from today.
        FlatEquipmentItem same = ended.item;
        same.id = *replacement;
        same.number = Text7->text();
        same.startDate = Today().toString("yyyy-MM-dd");
        same.endDate.clear();
        same.remark.clear();
        // The copy is complete before this call, and ended must not be used after it: the list may
        // move its elements as it grows.
        appendPanelRow(EquipmentRow(std::move(same)));
        Picture8->hide();
    }, ErrorBox::numbered());
}

// Lists the card's equipment again from the database, so it shows what was saved; rows still
// unsaved are absent.
void frm公租房租户信息管理::Command12_Click()
{
    设备资料();
    Picture4->hide();
}
