// The parking adjustment screen's batch payment date over the marked lines.
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "receivables/adjustments/ParkingListings.h"
#include "receivables/adjustments/frm停车应收帐款调整.h"
#include "shell/Globals.h"

using namespace data::receivables;
using namespace parking_adjust;

// Rows come from the marks as they stand at the call, in grid order. Row numbers go stale once the
// list is rebuilt, so both users collect them afresh. Row 0 is the heading.
std::vector<int> frm停车应收帐款调整::markedRows() const
{
    std::vector<int> rows;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        const qint64 id = MSFlexGrid1->rowData(r);
        if (marks_.contains(id) && lines_.contains(id)) rows.push_back(r);
    }
    return rows;
}

void frm停车应收帐款调整::SSCommand7_Click()
{
    const QString today = Today().toString(QStringLiteral("yyyy/MM/dd"));
    Text4->setText(QStringLiteral("0"));
    Text5->setText(QStringLiteral("0"));
    Text3->setText(today);
    const std::vector<int> rows = markedRows();
    Money sum;
    // A line without an amount still counts: lines of 100, none and 50 show 3 lines and 150.00.
    for (int r : rows)
        if (const auto& amount = lines_[MSFlexGrid1->rowData(r)].state.amount) sum += *amount;
    if (rows.empty()) {
        MsgBox(QStringLiteral("请选择需要批量修改收款日期的记录"));
        return;
    }
    Text4->setText(QString::number(rows.size()));
    Text5->setText(sum.format(2));
    Text3->setText(today);
    // Under the button, kept inside the window.
    Picture1->adjustSize();
    // The left edge is pushed back to keep the panel's right edge inside: in a window 800 wide, a
    // panel of 300 under a button at 600 goes to 500. The outer max keeps x from falling below 0
    // when the panel is wider than the window.
    const QPoint below = SSCommand7->mapTo(this, QPoint(0, SSCommand7->height() + twipsToPixels(15)));
    Picture1->move(std::max(0, std::min(below.x(), width() - Picture1->width())), below.y());
    Picture1->show();
    Picture1->raise();
    Text3->selectAll();
    Text3->setFocus();
}

void frm停车应收帐款调整::Command1_Click()
{
    const QString date = Text3->text();
    // An empty date is let through; it stands for taking the payment away.
    if (!date.isEmpty() && !vbIsDate(date)) {
        MsgBox(QStringLiteral("请输入正确的收款日期"));
        Text3->selectAll();
        Text3->setFocus();
        return;
    }
    const std::vector<int> rows = markedRows();
    std::vector<ReceivableState> marked;
    for (int r : rows) marked.push_back(lines_[MSFlexGrid1->rowData(r)].state);
    RunHandler([&] {
        if (!marked.empty()) {
            // The states go in as listed. On Changed no cell is written here, because
            // reportChanged may list again and the row numbers in `rows` would no longer hold.
            const AdjustmentOutcome out = SetPaymentDates(db(), marked, date, BatchRules{std::nullopt, true});
            if (out.kind == AdjustmentOutcome::Changed) {
                Picture1->hide();
                return reportChanged(out.changed);
            }
            // Lines with a receipt book were passed over; the others show the date as stored.
            const QString stored = StoredDateText(date).value_or(QString()).left(10);
            for (int r : rows) {
                if (!lines_.value(MSFlexGrid1->rowData(r)).cell(PcReceiptBook).isEmpty()) continue;
                setLineCell(r, PcPaidAt, stored);
                // Taking the payment away also took its payment method.
                if (stored.isEmpty()) setLineCell(r, PcMethod, QString());
                // setLineCell changes the displayed texts alone. The state has its own paidAt, and
                // the next save or batch hands that state to the store, so it must follow what was
                // just written.
                lines_[MSFlexGrid1->rowData(r)].state.paidAt = stored;
                // The panel must not keep the current line's old payment: a further "确定" would
                // write it back.
                if (r == MSFlexGrid1->row() && !addMode()) {
                    Text1[3]->setText(stored);
                    if (stored.isEmpty()) {
                        Combo1->setListIndex(-1);
                        Combo1->setEditText(QString());
                    }
                }
            }
        }
        Picture1->hide();
    }, ErrorBox::numberedLines());
}

void frm停车应收帐款调整::Command2_Click() { Picture1->hide(); }
