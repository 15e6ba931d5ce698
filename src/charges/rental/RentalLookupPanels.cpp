// The look-up list panels of the configuration editor: the office's equipment categories (or
// forms) and its owner and maintenance units, each row edited in place, added, saved and ended;
// closing a panel refills the item editor's choice list from what it shows.
#include "charges/rental/frm公租房套内设备设施及家俱设置.h"
#include "platform/FlexGrid.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"

namespace {

using namespace rental;

// Both ID columns must stay the last of their grids, because ListCycle finds a row's key at cols()
// - 1: column 1 of 2 for categories, column 4 of 5 for units.
constexpr int kListCategoryIdCol = 1;
constexpr int kListUnitNameCol = 1;
constexpr int kListUnitContactCol = 3;
constexpr int kListUnitIdCol = 4;
const QString kListNewCaption = QStringLiteral("新增");
const QString kListCancelCaption = QStringLiteral("取消");
// These titles are also state: categoryKind() and unitKind() compare the panel's heading with them
// to learn which list is open.
const QString kListCategoriesTitle = QStringLiteral("类别设置");
const QString kListFormsTitle = QStringLiteral("形式设置");
const QString kListOwnersTitle = QStringLiteral("产权设置");
const QString kListMaintainersTitle = QStringLiteral("维修设置");

// Builds the frame both panels share and hands title, grid and editor back through the reference
// parameters, so the caller's members are usable only after the call. The buttons go the other
// way: the array takes their pointer values, so they must be created first.
QFrame* listPanel(QWidget* parent, const QString& name, QLabel*& title, FlexGrid*& grid, const QString& gridName,
                  QLineEdit*& editor, const QString& editorName, QPushButton* const (&buttons)[4])
{
    auto* panel = named(new QFrame(parent), name);
    panel->setFrameShape(QFrame::Box);
    // The panel is shown over the form's other controls; without a filled background they would
    // show through.
    panel->setAutoFillBackground(true);
    title = new QLabel("配套设备设施清单", panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid = named(new FlexGrid(panel), gridName);
    // Left out of the layout below, since showOver positions it over a grid cell.
    editor = named(new QLineEdit(panel), editorName);
    editor->hide();
    form::column(panel, {title, {grid, 1}, form::row({buttons[0], buttons[1], buttons[2], buttons[3]})});
    panel->hide();
    return panel;
}

// Asks before a row is ended; true on Yes.
bool confirmEnd(const QString& name) { return MsgBox("确认要终止" + name + "的设置？", vb::vbYesNo) == vb::vbYes; }

// The text box and the grid are siblings in the panel, so raise() is needed to keep the box on top
// of the cell it covers.
void showOver(FlexGrid& grid, int row, int col, QLineEdit& editor)
{
    PlaceEditorOverCell(grid, row, col, editor);
    editor.show();
    editor.raise();
    editor.setFocus();
}

// The cycle both list panels run: browsing, editing a row, adding one (the 新增 button's caption
// "取消" is the adding flag). Data rows start at `firstRow`; the text box edits `nameCol`.
struct ListCycle {
    // Holds references and no state of its own, so each handler builds a fresh one and still sees
    // the same cycle. Both builders below fill it by position: swapping two of the three buttons
    // would compile and enable the wrong ones.
    FlexGrid& grid;
    QLineEdit& editor;
    QPushButton& add;
    QPushButton& save;
    QPushButton& end;
    int firstRow;
    int nameCol;

    bool adding() const { return add.text() == kListCancelCaption; }
    int lastRow() const { return grid.rows() - 1; }
    // Counts rows without looking at the adding flag, so it is also true for a single stored row.
    // With firstRow 1, 2 rows (heading and one entry) give true, 3 give false.
    bool onlyAddedRow() const { return grid.rows() <= firstRow + 1; }

    // Browsing: no row edited, nothing to save or end.
    void browse()
    {
        add.setText(kListNewCaption);
        editor.hide();
        save.setEnabled(false);
        end.setEnabled(false);
    }
    // A blank last row (the only one when `onlyRow`) current with the text box over its name.
    void startAdding(bool onlyRow)
    {
        // For the only row, cutting back to firstRow first discards its old texts and key: a unit
        // grid goes from 2 rows to 1 and back to 2.
        grid.setRows(onlyRow ? firstRow : grid.rows());
        grid.setRows(grid.rows() + 1);
        // The new row must be current before editor.clear() below: in the unit panel Text8_Change
        // copies the box into the current cell, so an earlier row left current would lose its
        // text.
        grid.setRow(lastRow());
        grid.setCol(nameCol);
        add.setText(kListCancelCaption);
        save.setEnabled(true);
        end.setEnabled(false);
        editor.clear();
        showOver(grid, lastRow(), nameCol, editor);
    }
    // 新增 / 取消; 取消 drops the added row unless it is the only one.
    void toggleAdding()
    {
        if (!adding()) {
            startAdding(false);
        } else if (!onlyAddedRow()) {
            // Hides the text box before the row under it is removed. With a lone added row the
            // click does nothing and adding goes on.
            browse();
            grid.setRows(grid.rows() - 1);
        }
    }
    // A row stored: its key in the last column; an added row ends the adding.
    void saved(int row, qint64 id)
    {
        // For an added row the key fills an empty cell, so a later save of it updates the stored
        // row instead of inserting again.
        grid.setTextMatrix(row, grid.cols() - 1, QString::number(id));
        if (adding()) {
            add.setText(kListNewCaption);
            end.setEnabled(true);
        }
        editor.hide();
    }
    // After the row was ended in the table: the only row turns into a blank one being added,
    // another is removed and nothing is edited any more. True when the row was removed.
    bool ended(int row)
    {
        if (onlyAddedRow()) {
            startAdding(true);
            return false;
        }
        grid.removeItem(row);
        // No row is being edited now: a save would name another row.
        save.setEnabled(false);
        return true;
    }
    // 关闭: refused while adding beside other rows; a lone added row closes without filling.
    enum class Closing { Refused, Hide, FillAndHide };
    Closing closing() const
    {
        if (!adding()) return Closing::FillAndHide;
        if (onlyAddedRow()) return Closing::Hide;
        // The message is shown here, so a caller only has to return on Refused.
        MsgBox("新增内容状态不能关闭");
        return Closing::Refused;
    }
    // An added row has no key yet and reads as 0; the save handlers then take the ID returned by
    // the insert instead.
    qint64 key(int row) const { return grid.textMatrix(row, grid.cols() - 1).toLongLong(); }
};

ListCycle categoryCycle(frm公租房套内设备设施及家俱设置& s)
{
    return {*s.MSFlexGrid2, *s.Text7, *s.Command16, *s.Command15, *s.Command14, 0, 0};
}

ListCycle unitCycle(frm公租房套内设备设施及家俱设置& s)
{
    return {*s.MSFlexGrid3, *s.Text8, *s.Command19, *s.Command20, *s.Command21, 1, kListUnitNameCol};
}

} // namespace

QFrame* frm公租房套内设备设施及家俱设置::buildCategoryPanel()
{
    Command16 = named(new QPushButton(kListNewCaption), "Command16");
    Command15 = named(new QPushButton("确定"), "Command15");
    Command14 = named(new QPushButton("终止"), "Command14");
    Command17 = named(new QPushButton("关闭"), "Command17");
    QFrame* panel = listPanel(this, "Picture3", Label1_8, MSFlexGrid2, "MSFlexGrid2", Text7, "Text7",
                              {Command16, Command15, Command14, Command17});
    Label1_8->setObjectName(controlArrayName("Label1", 8));
    // No heading row and no fixed column: entries start at row 0, as categoryCycle() assumes.
    // Column 0 holds the content, column 1 the ID.
    MSFlexGrid2->setFixedRows(0);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setCols(2);
    MSFlexGrid2->setRows(0);
    MSFlexGrid2->setMinimumSize(twipsToPixels(3600), twipsToPixels(4200));
    MSFlexGrid2->installEventFilter(this);
    Command14->setEnabled(false);
    return panel;
}

QFrame* frm公租房套内设备设施及家俱设置::buildUnitPanel()
{
    Command19 = named(new QPushButton(kListNewCaption), "Command19");
    Command20 = named(new QPushButton("确定"), "Command20");
    Command21 = named(new QPushButton("终止"), "Command21");
    Command18 = named(new QPushButton("关闭"), "Command18");
    QFrame* panel = listPanel(this, "Picture4", Label1_9, MSFlexGrid3, "MSFlexGrid3", Text8, "Text8",
                              {Command19, Command20, Command21, Command18});
    Label1_9->setObjectName(controlArrayName("Label1", 9));
    // The trailing bar opens a fifth, untitled column for the ID. The padding blanks set the
    // column widths, which the sum below reads, so this must come first.
    MSFlexGrid3->setFormatString("<序 |<单位名称" + QString(38, ' ') + "|<联系电话" + QString(36, ' ') + "|<联系人"
                                 + QString(12, ' ') + '|');
    MSFlexGrid3->setRows(1);
    int width = 0;
    for (int c = 0; c < kListUnitIdCol; ++c) width += MSFlexGrid3->colWidth(c);
    MSFlexGrid3->setMinimumSize(twipsToPixels(width + 600), twipsToPixels(4200));
    Command21->setEnabled(false);
    return panel;
}

// ---- categories and forms ----

LookupKind frm公租房套内设备设施及家俱设置::categoryKind() const
{
    // Any heading other than the forms title counts as Category, so openCategoryPanel sets the
    // heading before the list is used.
    return Label1_8->text() == kListFormsTitle ? LookupKind::Form : LookupKind::Category;
}

void frm公租房套内设备设施及家俱设置::Command10_Click() { openCategoryPanel(LookupKind::Category); }

void frm公租房套内设备设施及家俱设置::形式设置() { openCategoryPanel(LookupKind::Form); }

void frm公租房套内设备设施及家俱设置::openCategoryPanel(LookupKind kind)
{
    RunHandler([this, kind] {
        Label1_8->setText(kind == LookupKind::Form ? kListFormsTitle : kListCategoriesTitle);
        const auto rows = CategoriesOf(db(), officeCode(), kind);
        ListCycle cycle = categoryCycle(*this);
        // Also clears a leftover adding state: a panel closed on its lone added row keeps the
        // caption 取消 until it is opened again.
        cycle.browse();
        MSFlexGrid2->setRedraw(false);
        MSFlexGrid2->setRows(0);
        MSFlexGrid2->setRows(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            MSFlexGrid2->setTextMatrix(r, 0, rows[size_t(r)].content);
            MSFlexGrid2->setTextMatrix(r, kListCategoryIdCol, QString::number(rows[size_t(r)].id));
        }
        MSFlexGrid2->setRedraw(true);
        Picture3->show();
        Picture3->raise();
        // An office without entries starts straight in adding, so there is a row to type into.
        if (rows.empty()) cycle.startAdding(true);
    });
}

void frm公租房套内设备设施及家俱设置::MSFlexGrid2_Click()
{
    const int rows = MSFlexGrid2->rows();
    if (rows == 0) return;
    if (categoryCycle(*this).adding()) {
        // The added row already carries the text box. Another row is refused and the selection put
        // back, since a save while adding takes the last row whatever is selected.
        if (MSFlexGrid2->row() == rows - 1) return;
        MsgBox("新增状态，不能选择其他" + Label1_8->text());
        MSFlexGrid2->setRow(rows - 1);
        MSFlexGrid2->setCol(0);
        return;
    }
    const int row = MSFlexGrid2->row();
    MSFlexGrid2->setCol(0);
    // Unlike in the unit panel, typing does not reach the grid: the cell keeps its old text until
    // 确定 stores the new one.
    Text7->setText(MSFlexGrid2->textMatrix(row, 0));
    showOver(*MSFlexGrid2, row, 0, *Text7);
    Command15->setEnabled(true);
    Command14->setEnabled(true);
}

void frm公租房套内设备设施及家俱设置::Command16_Click() { categoryCycle(*this).toggleAdding(); }

void frm公租房套内设备设施及家俱设置::Command15_Click()
{
    ListCycle cycle = categoryCycle(*this);
    const int row = cycle.adding() ? cycle.lastRow() : MSFlexGrid2->row();
    if (row < 0 || row >= MSFlexGrid2->rows()) return;
    RunHandler([&] {
        const QString name = Text7->text();
        qint64 id = cycle.key(row);
        // The insert or update is chosen by the adding flag, so saved(), which resets it, comes
        // last. If the write throws, neither the cell nor the flag has changed.
        if (cycle.adding()) id = AddCategory(db(), officeCode(), categoryKind(), name);
        else SaveCategory(db(), id, name);
        MSFlexGrid2->setTextMatrix(row, 0, name);
        cycle.saved(row, id);
    });
}

void frm公租房套内设备设施及家俱设置::Command14_Click()
{
    const int row = MSFlexGrid2->row();
    if (row < 0 || row >= MSFlexGrid2->rows()) return;
    if (!confirmEnd(MSFlexGrid2->textMatrix(row, 0))) return;
    Text7->hide();
    Command14->setEnabled(false);
    RunHandler([this, row] {
        ListCycle cycle = categoryCycle(*this);
        // The key is read before ended() removes or blanks the row.
        EndCategory(db(), cycle.key(row));
        cycle.ended(row);
    });
}

void frm公租房套内设备设施及家俱设置::Command17_Click()
{
    // The screen has no choice list of forms: closing the forms list fills nothing.
    const bool categories = categoryKind() == LookupKind::Category;
    if (categories) Combo2->Clear();
    const auto closing = categoryCycle(*this).closing();
    if (closing == ListCycle::Closing::Refused) return;
    // Names go into the choice list without IDs. After Closing::Hide there is nothing to add,
    // because the one row is an unsaved one.
    if (closing == ListCycle::Closing::FillAndHide && categories)
        for (int r = 0; r < MSFlexGrid2->rows(); ++r) Combo2->AddItem(MSFlexGrid2->textMatrix(r, 0));
    Picture3->hide();
}

// ---- owner and maintenance units ----

UnitKind frm公租房套内设备设施及家俱设置::unitKind() const
{
    return Label1_9->text() == kListOwnersTitle ? UnitKind::Owner : UnitKind::Maintainer;
}

void frm公租房套内设备设施及家俱设置::Command12_Click() { openUnitPanel(UnitKind::Owner); }

void frm公租房套内设备设施及家俱设置::Command13_Click() { openUnitPanel(UnitKind::Maintainer); }

void frm公租房套内设备设施及家俱设置::openUnitPanel(UnitKind kind)
{
    RunHandler([this, kind] {
        Label1_9->setText(kind == UnitKind::Owner ? kListOwnersTitle : kListMaintainersTitle);
        const auto units = UnitsOf(db(), officeCode(), kind);
        ListCycle cycle = unitCycle(*this);
        cycle.browse();
        MSFlexGrid3->setRedraw(false);
        // Cutting back to the heading first drops the cells of the list shown before.
        MSFlexGrid3->setRows(1);
        MSFlexGrid3->setRows(int(units.size()) + 1);
        int r = 0;
        for (const RentalUnit& u : units) {
            ++r;
            const QString cells[] = {QString::number(r), u.name, u.phone, u.contact, QString::number(u.id)};
            for (int c = 0; c <= kListUnitIdCol; ++c) MSFlexGrid3->setTextMatrix(r, c, cells[c]);
        }
        MSFlexGrid3->setRedraw(true);
        Picture4->show();
        Picture4->raise();
        if (units.empty()) cycle.startAdding(true);
    });
}

// The text box over the current cell, holding its text.
void frm公租房套内设备设施及家俱设置::placeUnitEditor()
{
    // The number (column 0) and the ID (column 4) are not edited; a click there goes to the name
    // instead.
    if (MSFlexGrid3->col() < kListUnitNameCol || MSFlexGrid3->col() > kListUnitContactCol) MSFlexGrid3->setCol(kListUnitNameCol);
    // The column is settled first because Text8_Change writes to the current cell: loading that
    // cell's own text back into it changes nothing.
    Text8->setText(MSFlexGrid3->textMatrix(MSFlexGrid3->row(), MSFlexGrid3->col()));
    showOver(*MSFlexGrid3, MSFlexGrid3->row(), MSFlexGrid3->col(), *Text8);
}

void frm公租房套内设备设施及家俱设置::MSFlexGrid3_Click()
{
    const int rows = MSFlexGrid3->rows();
    if (rows <= 1) return;
    if (unitCycle(*this).adding()) {
        if (MSFlexGrid3->row() != rows - 1) {
            MsgBox("新增状态不能选择该行");
            // Only the row is moved back; the clicked column is kept, so all three cells of the
            // new row can be reached.
            MSFlexGrid3->setRow(rows - 1);
        }
        placeUnitEditor();
        return;
    }
    placeUnitEditor();
    Command20->setEnabled(true);
    Command21->setEnabled(true);
}

void frm公租房套内设备设施及家俱设置::Text8_Change()
{
    const int row = MSFlexGrid3->row(), col = MSFlexGrid3->col();
    // Typing goes straight into the grid, so the grid row, not the text box, is what
    // Command20_Click stores. The range test keeps the heading, the number and the ID from being
    // overwritten.
    if (row >= 1 && row < MSFlexGrid3->rows() && col >= kListUnitNameCol && col <= kListUnitContactCol)
        MSFlexGrid3->setTextMatrix(row, col, Text8->text());
}

void frm公租房套内设备设施及家俱设置::Text8_KeyPress(int& keyAscii)
{
    // 13 is Enter. It walks from name (1) to phone (2) to contact (3), the click handler moving
    // the box each time; Enter in column 3 saves the row.
    if (keyAscii != 13) return;
    const int col = MSFlexGrid3->col();
    if (col < kListUnitContactCol) {
        MSFlexGrid3->setCol(col + 1);
        MSFlexGrid3_Click();
        return;
    }
    Command20_Click();
    Text8->hide();
}

void frm公租房套内设备设施及家俱设置::Command19_Click() { unitCycle(*this).toggleAdding(); }

void frm公租房套内设备设施及家俱设置::Command20_Click()
{
    ListCycle cycle = unitCycle(*this);
    const int row = cycle.adding() ? cycle.lastRow() : MSFlexGrid3->row();
    if (row < 1 || row >= MSFlexGrid3->rows()) return;
    // A unit needs a name, unlike a category; the click handler puts the box back over the empty
    // name cell.
    if (MSFlexGrid3->textMatrix(row, kListUnitNameCol).isEmpty()) {
        MsgBox("请输入单位名称");
        MSFlexGrid3->setCol(kListUnitNameCol);
        MSFlexGrid3_Click();
        return;
    }
    RunHandler([&] {
        RentalUnit unit;
        unit.name = MSFlexGrid3->textMatrix(row, kListUnitNameCol);
        unit.phone = MSFlexGrid3->textMatrix(row, 2);
        unit.contact = MSFlexGrid3->textMatrix(row, kListUnitContactCol);
        qint64 id = cycle.key(row);
        if (cycle.adding()) id = AddUnit(db(), officeCode(), unitKind(), unit);
        else SaveUnit(db(), id, unit);
        cycle.saved(row, id);
    });
}

void frm公租房套内设备设施及家俱设置::Command21_Click()
{
    const int row = MSFlexGrid3->row();
    if (row < 1 || row >= MSFlexGrid3->rows()) return;
    if (!confirmEnd(MSFlexGrid3->textMatrix(row, kListUnitNameCol))) return;
    Text8->hide();
    Command21->setEnabled(false);
    RunHandler([this, row] {
        ListCycle cycle = unitCycle(*this);
        // ended() returns true only when a row was removed. Ending entry 2 of 4 moves entries 3
        // and 4 up, and the loop below numbers them 2 and 3.
        EndUnit(db(), cycle.key(row));
        // The numbers run on without a gap.
        if (cycle.ended(row))
            for (int r = row; r < MSFlexGrid3->rows(); ++r) MSFlexGrid3->setTextMatrix(r, 0, QString::number(r));
    });
}

void frm公租房套内设备设施及家俱设置::Command18_Click()
{
    ComboBox& list = unitKind() == UnitKind::Owner ? *Combo4 : *Combo5;
    list.Clear();
    const ListCycle cycle = unitCycle(*this);
    const auto closing = cycle.closing();
    if (closing == ListCycle::Closing::Refused) return;
    // Starts at 1 to skip the heading. Each name is added with its unit's ID, which the category
    // list does without.
    if (closing == ListCycle::Closing::FillAndHide)
        for (int r = 1; r < MSFlexGrid3->rows(); ++r) list.AddItem(MSFlexGrid3->textMatrix(r, kListUnitNameCol), cycle.key(r));
    Picture4->hide();
}
