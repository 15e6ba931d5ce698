/*
 * Lists one household's charge standards in a grid and lets the user change start dates and
 * bank-debit marks there. prepare() stores the request and must come before the first listing,
 * which showEvent or a direct Form_Activate call starts. Both listings, current and history, go
 * through resetGrid and appendRow, which keep listed_ and starts_ in step with the grid: data row
 * r belongs to index r - 1. A bank-debit click is stored at once, while dates typed into Text1
 * stay in starts_ until Command3_Click hands the listed rows to MoveStartDates.
 */
#include "charges/frm业户收费标准设置.h"
#include "platform/FlexGrid.h"
#include "shell/WindowHelpers.h"

#include "charges/HouseholdStandardBatches.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/grid/CellEditor.h"
#include "shell/Globals.h"

namespace {
constexpr VbColor kSupersededColour = vbRgb(255, 0, 0);
const QString kTick = QStringLiteral("√");
QString householdStandardsDate(const QDate& date) { return date.isValid() ? date.toString("yyyy-MM-dd") : QString(); }
QString householdStandardsAmount(const std::optional<Money>& amount) { return amount ? amount->toString() : QString(); }
} // namespace

frm业户收费标准设置::frm业户收费标准设置(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("业户收费标准设置");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    Check1 = named(new QCheckBox("显示历史记录", this), "Check1");
    Check2 = named(new QCheckBox("调整起始日期", this), "Check2");
    Command3 = named(new QPushButton("调整确定", this), "Command3");
    Command1 = named(new QPushButton("保存", this), "Command1");
    Command2 = named(new QPushButton("关闭", this), "Command2");
    Text1 = named(new QLineEdit(this), "Text1");
    Label1 = named(new QLabel("如要修改收费标准，请提交调整签报，不能直接修改标准", this), "Label1");
    Label1->setStyleSheet("color: red;");
    // QDialog makes its push buttons auto-default, so without this Enter in Text1 would also press
    // one of them instead of just committing the date.
    for (QPushButton* b : {Command3, Command1, Command2}) b->setAutoDefault(false);

    MSFlexGrid1->setCols(ColumnCount);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    // Ten headings, one per Column value; the last two are empty because ColRoomLink and ColId get
    // zero width further down.
    MSFlexGrid1->setFormatString("<序  |<收费项目              |<起始日期      |>标准金额    |>实收金额    "
                                 "|<对应科目          |<对应科目代号  |^银缴 ||");

    form::column(this, {{MSFlexGrid1, 1},
                        Label1,
                        form::row({Check1, Check2, form::stretch, Command3, Command1, Command2})});
    form::setStartingSize(*this, {760, 420});

    Text1->hide();
    Command3->setEnabled(false);
    Command1->setEnabled(false);

    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        Text1_KeyPress(key);
    });
    form::onClicks({{Command3, [this] { Command3_Click(); }}, {Command2, [this] { Command2_Click(); }}});

    // Form_Load
    MSFlexGrid1->setColWidth(ColId, 0);
    MSFlexGrid1->setColWidth(ColRoomLink, 0);
    for (int c = 0; c < ColumnCount; ++c) MSFlexGrid1->setCellAlignment(0, c, flex::AlignCenterCenter);
}

void frm业户收费标准设置::prepare(const HouseholdStandardsRequest& request) { request_ = request; }

void frm业户收费标准设置::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Listing again on every activation would copy again after the window's own message box.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

bool frm业户收费标准设置::Form_Activate()
{
    // Also set here, so that a caller who lists before showing the window does not make showEvent
    // list, and perhaps copy, a second time.
    activated_ = true;
    RunHandler([this] { nothingToSet_ = !listCurrent(); });
    return !nothingToSet_;
}

void frm业户收费标准设置::resetGrid()
{
    // The editor lies over a cell that is about to vanish, so it goes first; a row count of 1
    // leaves the heading row.
    Text1->hide();
    MSFlexGrid1->setRows(1);
    listed_.clear();
    starts_.clear();
}

void frm业户收费标准设置::appendRow(const data::charges::HouseholdStandardRow& s, bool superseded)
{
    const int row = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(row + 1);
    // Row data 1 marks a superseded row; MSFlexGrid1_Click toggles the bank-debit mark only on
    // rows with 0.
    MSFlexGrid1->setRowData(row, superseded ? 1 : 0);
    listed_.push_back(s);
    starts_.push_back(s.startDate);
    // The texts must stay in the order of Column, since the loop below uses the index as the
    // column number.
    const QString texts[ColumnCount] = {QString::number(row),
                                        s.itemCode + u' ' + s.itemName,
                                        householdStandardsDate(s.startDate),
                                        householdStandardsAmount(s.standardAmount),
                                        householdStandardsAmount(s.amount),
                                        s.accountName,
                                        s.accountCode,
                                        s.bankDebit ? kTick : QString(),
                                        QString::number(s.roomStandardId.value_or(0)),
                                        QString::number(s.id)};
    for (int c = 0; c < ColumnCount; ++c) {
        MSFlexGrid1->setTextMatrix(row, c, texts[c]);
        if (superseded && c > 0) MSFlexGrid1->setCellForeColor(row, c, kSupersededColour);
    }
}

bool frm业户收费标准设置::listCurrent()
{
    resetGrid();
    const auto current = data::charges::CurrentStandardsOfHousehold(db(), request_.ZH_ID);
    for (const data::charges::HouseholdStandardRow& s : current) appendRow(s, false);
    if (!current.empty()) {
        Label1->show();
        return true;
    }
    // Reached only when the household has no current standard. An empty result means the room
    // offered nothing to copy either, and the false travels through nothingToSet_ to
    // Form_Activate's caller.
    const auto copied = CopyRoomStandards(db(), request_.ZH_ID, request_.S_ID, request_.chargingStart);
    if (copied.empty()) {
        MsgBox("标准的收费未设置，请至产业信息管理模块中设置，然后再设置实际收费标准", vb::vbOKOnly);
        Command1->setEnabled(false);
        return false;
    }
    // Besides the button itself this opens date editing: MSFlexGrid1_Click accepts an enabled
    // Command1 in place of a ticked Check2.
    Command1->setEnabled(true);
    for (const data::charges::HouseholdStandardRow& s : copied) appendRow(s, false);
    Label1->hide();
    return true;
}

void frm业户收费标准设置::Check1_Click()
{
    RunHandler([this] {
        if (!Check1->isChecked()) {
            listCurrent();
            return;
        }
        resetGrid();
        for (const data::charges::HouseholdStandardRow& s : data::charges::AllStandardsOfHousehold(db(), request_.ZH_ID))
            appendRow(s, s.superseded);
    });
}

void frm业户收费标准设置::MSFlexGrid1_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        if (MSFlexGrid1->rows() <= 1 || row < 1) return;
        if (MSFlexGrid1->col() == ColBank && MSFlexGrid1->rowData(row) == 0 && size_t(row) <= listed_.size()) {
            data::charges::HouseholdStandardRow& listed = listed_[size_t(row - 1)];
            const bool collected = !listed.bankDebit;
            // The mark is stored first, so a call that throws leaves listed_ and the cell
            // unchanged. The click then goes on to the date editor below if editing is open.
            data::charges::SetBankDebit(db(), listed.id, collected);
            listed.bankDebit = collected;
            MSFlexGrid1->setTextMatrix(row, ColBank, collected ? kTick : QString());
        }
        if (Check2->isChecked())
            Command3->setEnabled(true);
        else if (!Command1->isEnabled())
            return;
        // Whichever cell was clicked, the editor goes to the start date, the column placeEditor
        // reads its text from.
        MSFlexGrid1->setCol(ColStart);
        placeEditor(true);
    });
}

void frm业户收费标准设置::placeEditor(bool selectAll)
{
    const int row = MSFlexGrid1->row();
    // Taken from the cell and not from starts_, so an entry that was no date comes back as it was
    // typed.
    Text1->setText(MSFlexGrid1->textMatrix(row, ColStart));
    PlaceEditorOverCell(*MSFlexGrid1, row, MSFlexGrid1->col(), *Text1);
    if (selectAll)
        Text1->selectAll();
    else
        Text1->deselect();
    Text1->show();
    Text1->raise();
    Text1->setFocus();
}

void frm业户收费标准设置::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        if (row >= 1 && size_t(row) <= starts_.size()) {
            const auto date = parseVbDate(Text1->text());
            starts_[size_t(row - 1)] = date ? date->date() : QDate();
        }
        MSFlexGrid1->setTextMatrix(row, ColStart, Text1->text());
        // Enter walks down the start dates. With three standards rows() is 4: Enter in row 2 moves
        // the editor to row 3, and there 3 >= 3 hides it.
        if (row >= MSFlexGrid1->rows() - 1) {
            Text1->hide();
            return;
        }
        MSFlexGrid1->setRow(row + 1);
        MSFlexGrid1->setCol(ColStart);
        placeEditor(false);
    });
}

void frm业户收费标准设置::Command3_Click()
{
    RunHandler([this] {
        std::vector<StartDateMove> moves;
        for (size_t i = 0; i < listed_.size(); ++i) {
            // A link of 0 and a missing link both become nullopt, so no move names room row 0.
            // Unedited rows are sent too, with the start date they were listed with.
            const qint64 link = listed_[i].roomStandardId.value_or(0);
            moves.push_back({listed_[i].id, link != 0 ? std::optional<qint64>(link) : std::nullopt, starts_[i]});
        }
        if (!moves.empty()) MoveStartDates(db(), moves);
    });
}

void frm业户收费标准设置::Command2_Click() { UnloadWindow(*this); }
