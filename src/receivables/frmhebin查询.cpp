/*
 * Takes payments for a household's receivable rows. The caller sets the key values with prepare,
 * and the first show after that reads the rows into rows_ and the grid. A click on an open date
 * cell floats an editor over it, Return stores the date in rows_ and moves on to the next open
 * row, and the confirm button posts every dated open row in list order. Grid row n always stands
 * for rows_[n - 1], so both have to change together.
 */
#include "receivables/frmhebin查询.h"
#include "platform/FlexGrid.h"
#include "platform/db/Db.h"
#include "shell/WindowHelpers.h"

#include "data/receivables/ReceivableData.h"
#include "data/reference/PaymentMethods.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/grid/CellEditor.h"
#include "receivables/NoticePayment.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QShowEvent>

namespace {

// The order must match the header string set in the constructor and the string list built in
// loadRows; both fill the grid by position. The last two columns carry data but are kept at zero
// width.
enum PaymentColumn { PayColNo, PayColNumber, PayColMonth, PayColItem, PayColAmount, PayColDate, PayColPaid, PayColId,
                     PayColumnCount };

} // namespace

frmhebin查询::frmhebin查询(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmhebin查询");
    setWindowTitle("应收帐明细");
    Combo1 = named(new ComboBox(this), "Combo1");
    Text2 = named(new QLineEdit(this), "Text2");
    Grid4 = named(new FlexGrid(this), "Grid4");
    Text1 = named(new QLineEdit(this), "Text1");
    Command1 = named(new QPushButton("收款确定", this), "Command1");
    CmdClose = named(new QPushButton("关闭", this), "CmdClose");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel();

    Grid4->setCols(PayColumnCount);
    Grid4->setRows(2);
    Grid4->setFixedRows(1);
    Grid4->setFixedCols(1);
    Grid4->setFormatString("^序  |^应收账号    |^年月    |^收费项目        |>金额      |^收款日期      ||");

    form::column(this, {form::Fields().add("收款方式", Combo1).add("凭证号码", Text2).layout(),
                        new QLabel("应收帐明细", this), {Grid4, 1},
                        form::row({form::stretch, Command1, CmdClose}), StatusBar1});
    form::setStartingSize(*this, {640, 420});
    // The editor belongs to no layout; openEditor positions it over a cell, so it stays hidden
    // until then.
    Text1->hide();

    Grid4->Click = [this] { Grid4_Click(); };
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        Text1_KeyPress(key);
    });
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {CmdClose, [this] { UnloadWindow(*this); }}});
    // Runs while the dialog is being built, before prepare can be called, so it loads only what
    // does not depend on the notice.
    Form_Load();
}

// Call this before showing the dialog. Clearing loaded_ makes the next show read the rows again,
// and the posted total starts from zero.
void frmhebin查询::prepare(const QString& noticeNumber, const QString& month, qint64 householdId)
{
    noticeNumber_ = noticeNumber;
    month_ = month;
    householdId_ = householdId;
    posted_ = Money();
    loaded_ = false;
}

void frmhebin查询::Form_Load()
{
    Grid4->setColWidth(PayColPaid, 0);
    Grid4->setColWidth(PayColId, 0);
    RunHandler([this] {
        Combo1->Clear();
        for (const data::reference::PaymentMethod& m : data::reference::PaymentMethods(db())) Combo1->AddItem(m.name, m.id);
        if (Combo1->ListCount() > 0) Combo1->setListIndex(0);
    });
    offeredDate_ = Today().toString("yyyy-MM-dd");
}

void frmhebin查询::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loaded once: a message box in front of the dialog must not discard the typed dates.
    if (!loaded_) loadRows();
}

void frmhebin查询::loadRows()
{
    // Set before the read, so a failed read is not repeated on a later show; it takes another
    // prepare to load again.
    loaded_ = true;
    RunHandler([this] {
        const auto rows = NoticePaymentRows(db(), noticeNumber_, month_, householdId_);
        rows_.clear();
        // Both dates start as the stored payment date. An open row therefore starts with two empty
        // strings, and a paid row is recognised by its non-empty paidAt.
        for (const PaymentRow& r : rows) rows_.push_back({r, r.paidAt, r.paidAt});
        Text1->hide();
        FillGridFromQuery(*Grid4, int(rows.size()), [&](int i) {
            const PaymentRow& r = rows[size_t(i)];
            return QStringList{QString::number(i + 1), r.number,  r.month,  r.itemName,
                               r.amount.toString(),    r.paidAt,  r.paidAt, QString::number(r.id)};
        });
        GrowColumnWidths(*Grid4, windowTextMeasure(*this));
        // The columns are zeroed again after the widths were grown, so that the paid date and the
        // ID stay out of sight.
        Grid4->setColWidth(PayColPaid, 0);
        Grid4->setColWidth(PayColId, 0);
    });
}

// Maps grid row 1 to rows_[0]. The header and any grid row past the list, such as the blank row of
// an empty grid, give nullptr, so callers must test the result.
frmhebin查询::DatedRow* frmhebin查询::datedRow(int gridRow)
{
    return gridRow >= 1 && size_t(gridRow) <= rows_.size() ? &rows_[size_t(gridRow - 1)] : nullptr;
}

// Hides the editor first, so text typed without Return is dropped when another cell is clicked.
// Paid rows and other columns open no editor.
void frmhebin查询::Grid4_Click()
{
    Text1->hide();
    const int row = Grid4->row();
    if (row < 1 || Grid4->col() != PayColDate) return;
    const DatedRow* dated = datedRow(row);
    if (!dated || !dated->paidAt.isEmpty()) return;
    openEditor();
}

void frmhebin查询::openEditor()
{
    const int row = Grid4->row();
    const DatedRow* dated = datedRow(row);
    if (!dated) return;
    Grid4->setCol(PayColDate);
    // A date already typed for this row wins over the offered one, so returning to a row shows
    // what was entered there.
    Text1->setText(dated->typedDate.isEmpty() ? offeredDate_ : dated->typedDate);
    PlaceEditorOverCell(*Grid4, row, PayColDate, *Text1);
    Text1->show();
    Text1->raise();
    Text1->setFocus();
    Text1->selectAll();
}

void frmhebin查询::Text1_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) return;
    const QString text = Text1->text().trimmed();
    // Empty text is accepted: it takes the row's date away, and the posting then passes over that
    // row. Text that is no date leaves the editor open.
    if (!text.isEmpty() && !vbIsDate(text)) {
        MsgBox("收费日期非法");
        Text1->selectAll();
        return;
    }
    offeredDate_ = text;
    int row = Grid4->row();
    DatedRow* dated = datedRow(row);
    if (!dated) return;
    dated->typedDate = text;
    Grid4->setTextMatrix(row, PayColDate, text);
    // Looks for the next open row. With 5 rows and Return on row 2, row 3 is tested at rows_[2];
    // if it is paid, row 4 follows. Once row is 5 no row is left, and the editor closes.
    do {
        if (size_t(row) >= rows_.size()) {
            Text1->hide();
            return;
        }
        ++row;
    } while (!rows_[size_t(row - 1)].paidAt.isEmpty());
    Grid4->setRow(row);
    openEditor();
}

void frmhebin查询::Command1_Click()
{
    if (Combo1->ListIndex() < 0) {
        MsgBox("请确定收款方式", vb::vbExclamation);
        return;
    }
    QStringList paidElsewhere;
    // A failing row ends the posting with its error box: the rows before it stay posted.
    const bool posted = RunHandler([&] {
        WaitCursor hourglass;
        data::receivables::DatedPayment posting;
        posting.methodId = Combo1->ItemData(Combo1->ListIndex()).toLongLong();
        posting.payeeId = currentUser().gUserId;
        posting.voucher = Text2->text();
        for (int row = 1; size_t(row) <= rows_.size(); ++row) {
            DatedRow& dated = rows_[size_t(row - 1)];
            const QString date = dated.typedDate;
            // Rows posted earlier have paidAt set, so pressing the button again does not pay them
            // twice.
            if (date.isEmpty() || !dated.paidAt.isEmpty()) continue;
            const auto at = parseVbDate(date);
            if (!at) {
                StatusBar1->setPanelText(1, "存在非法收款日期，这些记录未能存盘请核对");
                continue;
            }
            // The posting gets the date in one fixed form, while the grid and paidAt keep the text
            // as typed.
            posting.paidOn = at->date().toString("yyyy-MM-dd");
            const qint64 id = dated.row.id;
            if (data::receivables::PayReceivableOnDate(db(), id, posting)) {
                dated.paidAt = date;
                Grid4->setTextMatrix(row, PayColPaid, date);
                // Added row by row, so if a later row fails the total still covers the rows
                // already posted.
                posted_ = posted_ + dated.row.amount;
            } else {
                // Paid at another workstation since the rows were read: its payment stays.
                const QString paidAt = db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {id}).toString();
                dated.typedDate = paidAt;
                // The dash stands in when no date comes back: paidAt must not be empty, or the row
                // would count as open and be posted again.
                dated.paidAt = paidAt.isEmpty() ? QStringLiteral("-") : paidAt;
                Grid4->setTextMatrix(row, PayColDate, paidAt);
                Grid4->setTextMatrix(row, PayColPaid, dated.paidAt);
                paidElsewhere << dated.row.month + " " + dated.row.itemName + " " + dated.row.amount.toString();
            }
        }
    }, ErrorBox::numbered());
    if (!posted) return;
    QString message = "收款确定";
    if (!paidElsewhere.isEmpty()) message += "\n以下应收账已在别处收款，未再收款：\n" + paidElsewhere.join('\n');
    MsgBox(message);
}
