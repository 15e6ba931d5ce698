// The items pane of the configuration editor: the chosen configuration's items edited cell by
// cell, with choice lists for category, owner and maintenance unit and a text box for the rest.
#include "charges/rental/frm公租房套内设备设施及家俱设置.h"
#include "platform/FlexGrid.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"

namespace {

using namespace rental;

// Grid columns by position. The ID sits in column 9, past the last heading, and the columns
// without a constant are 2 for the name, 3 for the model and 4 for the unit.
constexpr int kItemIdCol = 9;
constexpr int kItemCategoryCol = 1;
constexpr int kItemQuantityCol = 5;
constexpr int kItemOwnerCol = 6;
constexpr int kItemMaintainerCol = 7;
constexpr int kItemRemarkCol = 8;
// Command1's caption is the mode flag that newItemMode() reads: 取消新增 means the last grid row is an
// item not yet saved.
const QString kItemNewCaption = QStringLiteral("新增");
const QString kItemCancelNewCaption = QStringLiteral("取消新增");

// Columns 2 to 5 and 8 are typed in Text9. Columns 1, 6 and 7 have choice lists, and 0 and 9 open
// no editor, so the row number and the ID can't be changed by hand.
bool isTextColumn(int col) { return (col >= 2 && col <= kItemQuantityCol) || col == kItemRemarkCol; }

} // namespace

QWidget* frm公租房套内设备设施及家俱设置::buildItemsPane()
{
    auto* pane = named(new QWidget(this), "Picture2");
    Text1 = named(new QLineEdit(pane), "Text1");
    Text2 = named(new QLineEdit(pane), "Text2");
    Text3 = named(new QLineEdit(pane), "Text3");
    // Filled from the chosen configuration; new items are filed under the number shown.
    for (QLineEdit* box : {Text1, Text2, Text3}) box->setReadOnly(true);
    Command10 = named(new QPushButton("类别设置", pane), "Command10");
    Command12 = named(new QPushButton("产权设置", pane), "Command12");
    Command13 = named(new QPushButton("维修设置", pane), "Command13");
    auto* title = new QLabel("配套设备设施清单", pane);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    MSFlexGrid1 = named(new FlexGrid(pane), "MSFlexGrid1");
    MSFlexGrid1->setFormatString("序  |<类别          |<名称                        |<规格型号                  |^单位    |>数量(费)   "
                                 "|<产权单位                |<维修单位                |<备注                              |");
    MSFlexGrid1->setRows(1);
    Command1 = named(new QPushButton(kItemNewCaption, pane), "Command1");
    Command2 = named(new QPushButton("确定", pane), "Command2");
    form::column(pane, {form::Fields().add("编号", Text1).add("名称", Text2).add("对应房型", Text3).layout(),
                        form::row({Command10, Command12, Command13, form::stretch}), title, {MSFlexGrid1, 1},
                        form::row({Command1, Command2, form::stretch})});

    // The three lists and Text9 are put in no layout, which leaves them free to be moved over
    // whichever cell is being edited.
    Combo2 = named(new ComboBox(pane), "Combo2");
    Combo4 = named(new ComboBox(pane), "Combo4");
    Combo5 = named(new ComboBox(pane), "Combo5");
    // Combo2 keeps its own width when placed over a cell, so it is made at least ten Chinese
    // characters wide here. The other two take the width of their column.
    Combo2->resize(std::max(Combo2->sizeHint().width(), Combo2->fontMetrics().horizontalAdvance(QString(10, QChar(0x4e00)))),
                   Combo2->sizeHint().height());
    Text9 = named(new QLineEdit(pane), "Text9");
    Text9->setFrame(false);
    for (QWidget* editor : std::initializer_list<QWidget*>{Combo2, Combo4, Combo5, Text9}) editor->hide();
    return pane;
}

bool frm公租房套内设备设施及家俱设置::newItemMode() const { return Command1->text() == kItemCancelNewCaption; }

void frm公租房套内设备设施及家俱设置::hideItemEditors()
{
    for (QWidget* editor : std::initializer_list<QWidget*>{Combo2, Combo4, Combo5, Text9}) editor->hide();
}

void frm公租房套内设备设施及家俱设置::hideOverlays()
{
    for (QWidget* panel : std::initializer_list<QWidget*>{Picture1, Picture3, Picture4}) panel->hide();
    hideItemEditors();
}

// The units carry their IDs in the lists, but the grid and the saved item take only the name.
void frm公租房套内设备设施及家俱设置::loadChoiceLists()
{
    const QString office = officeCode();
    Combo2->Clear();
    for (const RentalCategory& c : CategoriesOf(db(), office, LookupKind::Category)) Combo2->AddItem(c.content);
    Combo4->Clear();
    for (const RentalUnit& u : UnitsOf(db(), office, UnitKind::Owner)) Combo4->AddItem(u.name, u.id);
    Combo5->Clear();
    for (const RentalUnit& u : UnitsOf(db(), office, UnitKind::Maintainer)) Combo5->AddItem(u.name, u.id);
}

// Shows the items of the configuration whose number stands in Text1, so that box must be filled
// first. Three items give four rows, the first being the heading.
void frm公租房套内设备设施及家俱设置::loadItems()
{
    const auto items = ConfigurationItemsOf(db(), Text1->text());
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(int(items.size()) + 1);
    int r = 0;
    for (const ConfigurationItem& i : items) {
        ++r;
        // The order must match the grid's columns, with the ID last at kItemIdCol, where
        // Command2_Click looks for it.
        const QString cells[] = {QString::number(r), i.category, i.name, i.model, i.unit, i.quantity,
                                 i.owner, i.maintainer, i.remark, QString::number(i.id)};
        for (int c = 0; c <= kItemIdCol; ++c) MSFlexGrid1->setTextMatrix(r, c, cells[c]);
    }
    MSFlexGrid1->setRedraw(true);
    Command1->setEnabled(true);
    // A configuration without items goes straight into add mode with a blank row open.
    if (!items.empty()) return;
    Command1->setText(kItemCancelNewCaption);
    Command2->setEnabled(true);
    openItemRow();
}

// A blank last row, its category cell current with its editor open.
void frm公租房套内设备设施及家俱设置::openItemRow()
{
    MSFlexGrid1->setRows(MSFlexGrid1->rows() + 1);
    MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    MSFlexGrid1->setCol(kItemCategoryCol);
    MSFlexGrid1_Click();
}

// Opens the editor that fits the current cell. It serves clicks and also the code that moves the
// current cell, as openItemRow, choicePicked and Text9_KeyPress do, so row and column must be set
// before the call.
void frm公租房套内设备设施及家俱设置::MSFlexGrid1_Click()
{
    hideOverlays();
    const int rows = MSFlexGrid1->rows();
    if (rows <= 1) return;
    const int row = MSFlexGrid1->row();
    // While adding, Command2_Click saves the last row whatever row is current, so edits in another
    // row would stay in the grid and never be stored. With four rows, only row 3 is let through.
    if (row != rows - 1 && newItemMode()) {
        MsgBox("新增状态下不能选择其他行");
        return;
    }
    if (!newItemMode()) {
        Command1->setText(kItemNewCaption);
        Command2->setEnabled(true);
    }
    const int col = MSFlexGrid1->col();
    if (col == kItemCategoryCol) placeChoiceList(*Combo2, false);
    else if (col == kItemOwnerCol) placeChoiceList(*Combo4, true);
    else if (col == kItemMaintainerCol) placeChoiceList(*Combo5, true);
    else if (isTextColumn(col)) {
        PlaceEditorOverCell(*MSFlexGrid1, row, col, *Text9);
        // Text9_Change writes into the current cell. That cell is already the one being opened, so
        // it only gets its own text back.
        Text9->setText(MSFlexGrid1->textMatrix(row, col));
        Text9->show();
        Text9->raise();
        Text9->setFocus();
        Text9->selectAll();
    }
}

// Puts a list over the current cell, measured in Picture2's coordinates. With cellWidth the list
// takes the column's width, otherwise it keeps its own; its height stays the same either way.
void frm公租房套内设备设施及家俱设置::placeChoiceList(ComboBox& list, bool cellWidth)
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    const QRect cell = CellRectIn(*MSFlexGrid1, row, col, *Picture2);
    list.setGeometry(cell.left(), cell.top(), cellWidth ? cell.width() : list.width(), list.height());
    // Selected while hidden, the entry only writes the cell's own text back.
    const QString text = MSFlexGrid1->textMatrix(row, col);
    // An empty cell, or a name the list does not hold, shows the list with nothing chosen.
    list.setListIndex(text.isEmpty() ? -1 : list.findText(text, Qt::MatchExactly));
    list.show();
    list.raise();
    list.setFocus();
    choiceChangeHandled_ = false;
}

void frm公租房套内设备设施及家俱设置::choicePicked(ComboBox& list)
{
    choiceChangeHandled_ = true;
    const int row = MSFlexGrid1->row();
    // No entry (a name the list no longer offers) leaves the cell's text.
    if (list.ListIndex() < 0 || row < 1 || row >= MSFlexGrid1->rows()) return;
    MSFlexGrid1->setTextMatrix(row, MSFlexGrid1->col(), list.Text());
    if (list.isHidden()) return;
    // Moves on to the next cell: from the category in 1 to the name in 2, from the owner in 6 to
    // the maintainer in 7, and from there to the remark in 8. None of these is the last column, so
    // the step stays inside the grid.
    MSFlexGrid1->setCol(MSFlexGrid1->col() + 1);
    MSFlexGrid1_Click();
}

void frm公租房套内设备设施及家俱设置::choiceActivated(ComboBox& list)
{
    // A pick of the entry already selected changes nothing, so only its activation tells.
    if (choiceChangeHandled_) {
        choiceChangeHandled_ = false;
        return;
    }
    choicePicked(list);
}

void frm公租房套内设备设施及家俱设置::Combo2_Click() { choicePicked(*Combo2); }
void frm公租房套内设备设施及家俱设置::Combo4_Click() { choicePicked(*Combo4); }
void frm公租房套内设备设施及家俱设置::Combo5_Click() { choicePicked(*Combo5); }

// The editors do not move with the cells, so after a scroll they would lie over the wrong ones.
void frm公租房套内设备设施及家俱设置::MSFlexGrid1_Scroll() { hideOverlays(); }

// Typing goes into the grid at once but reaches the database only through Command2_Click. The
// checks drop text that arrives while the current cell is not a text cell of an item row.
void frm公租房套内设备设施及家俱设置::Text9_Change()
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (row >= 1 && row < MSFlexGrid1->rows() && isTextColumn(col)) MSFlexGrid1->setTextMatrix(row, col, Text9->text());
}

void frm公租房套内设备设施及家俱设置::Text9_KeyPress(int& keyAscii)
{
    const int col = MSFlexGrid1->col();
    // Enter walks along the row: from the quantity in 5 it opens the owner list in 6. On the
    // remark it saves the row, and Text9 is hidden even if the row was refused as incomplete.
    if (keyAscii == 13) {
        if (col >= 2 && col <= kItemQuantityCol) {
            MSFlexGrid1->setCol(col + 1);
            MSFlexGrid1_Click();
        } else if (col == kItemRemarkCol) {
            Command2_Click();
            Text9->hide();
        }
        return;
    }
    if (col == kItemQuantityCol) keyAscii = DecimalKeyFilter(keyAscii, Text9->text());
}

void frm公租房套内设备设施及家俱设置::Command1_Click()
{
    if (!newItemMode()) {
        Command1->setText(kItemCancelNewCaption);
        Command2->setEnabled(true);
        openItemRow();
        return;
    }
    // Two rows are the heading and the blank one, so there is no stored item to go back to and add
    // mode stays on.
    if (MSFlexGrid1->rows() <= 2) return;
    Command1->setText(kItemNewCaption);
    hideItemEditors();
    Command2->setEnabled(false);
    // The last row is the unsaved one. With three stored items the grid goes from five rows back
    // to four.
    MSFlexGrid1->setRows(MSFlexGrid1->rows() - 1);
}

void frm公租房套内设备设施及家俱设置::Command2_Click()
{
    // While adding, the row being added is the one saved, whatever row a refused click left current.
    const int row = newItemMode() ? MSFlexGrid1->rows() - 1 : MSFlexGrid1->row();
    if (row < 1 || row >= MSFlexGrid1->rows()) return;
    const auto cell = [this, row](int col) { return MSFlexGrid1->textMatrix(row, col); };
    const auto quantity = Decimal::parse(cell(kItemQuantityCol));
    // Category, name, unit and a quantity that parses are required; model, owner, maintainer and
    // remark may be blank.
    if (cell(1).isEmpty() || cell(2).isEmpty() || cell(4).isEmpty() || !quantity) {
        MsgBox("数据不完整，请核对！");
        return;
    }
    RunHandler([&] {
        ConfigurationItem item;
        // ID 0 marks a new item. The ID that comes back is written into the row, so a later save
        // of it goes to the same item.
        item.id = newItemMode() ? 0 : cell(kItemIdCol).toLongLong();
        item.configuration = Text1->text();
        item.category = cell(1);
        item.name = cell(2);
        item.model = cell(3);
        item.unit = cell(4);
        item.quantity = quantity->toPlainString();
        item.owner = cell(kItemOwnerCol);
        item.maintainer = cell(kItemMaintainerCol);
        item.remark = cell(kItemRemarkCol);
        MSFlexGrid1->setTextMatrix(row, kItemIdCol, QString::number(SaveConfigurationItem(db(), item)));
        // Add mode lasts until it is cancelled, so each saved item is followed by another blank
        // row.
        if (newItemMode()) openItemRow();
    });
}
