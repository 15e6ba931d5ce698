/*
 * Edits a household's change rows in a grid through one text box that is moved over the current
 * cell. rows_ holds the typed values and the grid is drawn from it, grid row n being rows_[n - 1],
 * with an empty entry row last. prepare hands over the household, the first show loads the list,
 * and Enter then takes each cell into rows_ and moves right until the remark, where it saves. A
 * row without a key is inserted as a rename together with the household's update; a row with one
 * is rewritten. A successful save or delete closes the window.
 */
#include "register/changes/Frm更名处理.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/grid/CellEditor.h"
#include "register/changes/HouseholdChangeData.h"
#include "register/households/frm业主及使用人信息管理.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

namespace {

// Enter in the editing box runs the screen's Enter step; other keys type as usual.
class RenameEnterKey : public QObject {
public:
    RenameEnterKey(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Enter keys count, the main one and the keypad's.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        action_();
        // Consumes the key, so the box does not act on Enter itself after the step has moved or
        // hidden it.
        return true;
    }

private:
    std::function<void()> action_;
};

// What a row saves: its six edited columns, as a rename.
HouseholdChangeRecord renameRecordOf(const HouseholdChangeRecord& row)
{
    // The document number and the purchase, move-in and charging dates stay empty: an insert
    // stores them as NULL, while RewriteRenameRow does not touch those columns.
    HouseholdChangeRecord r;
    r.changeDate = row.changeDate;
    r.name = row.name;
    r.contact = row.contact;
    r.employer = row.employer;
    r.idCard = row.idCard;
    r.remark = row.remark;
    r.kind = QStringLiteral("更名");
    return r;
}

// The row's field shown in an edited column (变更日期 to 备注).
QString* renameFieldOf(HouseholdChangeRecord& r, int col)
{
    QString* fields[] = {&r.changeDate, &r.name, &r.contact, &r.employer, &r.idCard, &r.remark};
    // There is no bounds check: col must be 1 to 6, which callers ensure. Column 4, for example,
    // gives fields[3], the employer, so the array has to follow the headings.
    return fields[col - Frm更名处理::kDateColumn];
}

} // namespace

Frm更名处理::Frm更名处理(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frm更名处理");
    setWindowTitle("更名处理");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    // A child of the grid, so that it can lie over the cells and moves with the grid.
    Text1 = named(new QLineEdit(MSFlexGrid1), "Text1");
    Text1->hide();
    Label1 = named(new QLabel(this), "Label1");
    Command1 = named(new QPushButton("排序", this), "Command1");
    Command2 = named(new QPushButton("确定", this), "Command2");
    Command3 = named(new QPushButton("删除", this), "Command3");
    Command4 = named(new QPushButton("退出", this), "Command4");

    MSFlexGrid1->setCols(8);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    const char* headings[] = {"序", "变更日期", "业户姓名", "联系电话", "工作单位", "身份证", "备注", ""};
    // The last heading is blank because that column carries the row's key.
    for (int c = 0; c < 8; ++c) MSFlexGrid1->setTextMatrix(0, c, QString::fromUtf8(headings[c]));

    form::column(this, {Label1, {MSFlexGrid1, 1}, form::row({form::stretch, Command1, Command2, Command3, Command4})});
    form::setStartingSize(*this, {760, 360});

    Text1->installEventFilter(new RenameEnterKey(this, [this] { Text1_Enter(); }));
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // Both scroll bars are watched, since either moves the cell from under the box.
    for (QScrollBar* bar : {MSFlexGrid1->view()->verticalScrollBar(), MSFlexGrid1->view()->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    // 排序 reloads from the database, whose query does the sorting; values typed but not saved are
    // dropped.
    form::onClicks({{Command1, [this] { Form_Activate(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }}});
}

void Frm更名处理::prepare(qint64 householdId, qint64 roomId)
{
    householdId_ = householdId;
    roomId_ = roomId;
    // Before the first show the ids are just kept and showEvent does the loading; afterwards a new
    // household has to replace the list at once.
    if (activated_) Form_Activate();
}

void Frm更名处理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show only: Qt shows and activates the window again after a message box or a
    // restore, which must not wipe cells not yet saved.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

void Frm更名处理::Form_Activate()
{
    // 0 means no household was handed over; the grid then keeps its heading alone.
    if (householdId_ == 0) return;
    RunHandler([this] {
        FlexGrid& g = *MSFlexGrid1;
        g.setRows(1);
        rows_.clear();
        for (const HouseholdChange& c : ChangesOfHousehold(db(), householdId_)) rows_.push_back({c.ID, c.record});
        rows_.push_back({});   // the entry row
        // One more than rows_ for the heading: two stored changes and the entry row make four grid
        // rows.
        g.setRows(int(rows_.size()) + 1);
        for (int row = 1; row < g.rows(); ++row) drawRow(row);
        // Starts on the entry row's date, ready for a new rename.
        g.setRow(g.rows() - 1);
        g.setCol(kDateColumn);
        AutoFitColumns(g, windowTextMeasure(*this));
        openEditor();
    });
}

Frm更名处理::Row* Frm更名处理::rowAt(int gridRow)
{
    // The heading and rows past the end give null. The pointer goes into rows_, so it must not be
    // used after rows_ is refilled or erased from.
    return gridRow >= 1 && size_t(gridRow) <= rows_.size() ? &rows_[size_t(gridRow - 1)] : nullptr;
}

void Frm更名处理::drawRow(int gridRow)
{
    // Indexes without a check; gridRow must be a row that rows_ already has.
    Row& r = rows_[size_t(gridRow - 1)];
    FlexGrid& g = *MSFlexGrid1;
    g.setTextMatrix(gridRow, 0, QString::number(gridRow));
    for (int col = kDateColumn; col <= kRemarkColumn; ++col) g.setTextMatrix(gridRow, col, *renameFieldOf(r.record, col));
    g.setTextMatrix(gridRow, kIdColumn, r.id ? QString::number(*r.id) : QString());
}

void Frm更名处理::openEditor()
{
    FlexGrid& g = *MSFlexGrid1;
    Text1->hide();
    // The number and the key are never edited.
    Row* row = rowAt(g.row());
    if (!row || g.col() < kDateColumn || g.col() > kRemarkColumn) return;
    PlaceEditorOverCell(g, g.row(), g.col(), *Text1);
    QString text = *renameFieldOf(row->record, g.col());
    // Today's date is merely proposed in the box; the record stays empty until Enter takes it.
    if (g.col() == kDateColumn && text.isEmpty()) text = Now().date().toString("yyyy-MM-dd");
    Text1->setText(text);
    Text1->show();
    Text1->raise();
    Text1->selectAll();
    Text1->setFocus();
}

void Frm更名处理::MSFlexGrid1_Click() { openEditor(); }

// The box would stay where the cell was, over another row's cell.
void Frm更名处理::MSFlexGrid1_Scroll() { Text1->hide(); }

void Frm更名处理::Text1_Enter()
{
    FlexGrid& g = *MSFlexGrid1;
    Row* row = rowAt(g.row());
    // The same limits as in openEditor, so renameFieldOf never gets the number or key column.
    if (!row || g.col() < kDateColumn || g.col() > kRemarkColumn) return;
    QString text = Text1->text();
    if (g.col() == kDateColumn) {
        // A refused date leaves the box open and rows_ as it was.
        if (!vbIsDate(text)) return void(MsgBox("变更日期非法"));
        // Brought to the stored form before it reaches rows_, so grid and database show the same
        // text.
        text = StoredDate(text);
    }
    *renameFieldOf(row->record, g.col()) = text;
    drawRow(g.row());
    // The remark is the last edited column: Enter there saves the row and, if that succeeds,
    // closes the window.
    if (g.col() == kRemarkColumn) return Command2_Click();
    g.setCol(g.col() + 1);
    openEditor();
}

bool Frm更名处理::Update_WYZH()
{
    Row* typed = rowAt(MSFlexGrid1->row());
    if (!typed) return false;
    const HouseholdChangeRecord row = renameRecordOf(typed->record);
    // No purchase date is passed, because this grid has no column for one.
    const data::registry::HouseholdRename rename{row.name,    row.contact,           row.employer,
                                                 std::nullopt, row.idCard,           currentUser().gUserId,
                                                 Now(),        row.remark};
    const auto id = RecordRename(db(), roomId_, householdId_, row, rename);
    if (!id) {
        MsgBox("无业户，不能作更名处理！");
        return false;
    }
    // With the key set, the row counts as stored: another save would rewrite it and not insert a
    // second rename.
    typed->id = *id;
    drawRow(MSFlexGrid1->row());
    // The household screen open on this household shows the new particulars.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* screen = dynamic_cast<frm业主及使用人信息管理*>(w); screen && screen->householdId() == householdId_)
            screen->showHouseholdAgain();
    return true;
}

void Frm更名处理::Command2_Click()
{
    RunHandler([this] {
        // Takes the current row from rows_, so a text still in the box counts once Enter has
        // accepted it.
        const Row* row = rowAt(MSFlexGrid1->row());
        if (!row || householdId_ == 0) return;
        if (!row->id) {
            // The message has been shown by then; the window stays open with the typed values.
            if (!Update_WYZH()) return;
        } else if (!RewriteRenameRow(db(), *row->id, householdId_, renameRecordOf(row->record))) {
            return void(MsgBox("致命错误，数据未保存"));
        }
        unload();
    });
}

void Frm更名处理::Command3_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    // The entry row has no stored row to delete.
    const Row* typed = rowAt(row);
    if (!typed || !typed->id) return;
    // A copy, because the message box runs its own event loop and rows_ is changed below, either
    // of which could leave the pointer dangling.
    const Row listed = *typed;
    if (MsgBox("是否要删除[" + listed.record.name + "]?", vb::vbYesNo | vb::vbExclamation, AppTitle()) != vb::vbYes)
        return;
    RunHandler([&] {
        // The database goes first: if the delete throws, the grid and rows_ still list the row.
        // After it both lose the same row, which keeps their positions matched.
        DeleteChange(db(), *listed.id);
        g.removeItem(row);
        rows_.erase(rows_.begin() + (row - 1));
        for (int r = 1; r < g.rows(); ++r) g.setTextMatrix(r, 0, QString::number(r));
        unload();
    });
}

void Frm更名处理::Command4_Click() { unload(); }

void Frm更名处理::unload()
{
    closed_ = true;
    Text1->hide();
    UnloadWindow(*this);
}
