// Batch mode: marked rows get one payment date (or lose their payment) or one amount.
#include "receivables/adjustments/frm应收帐调整.h"

#include "data/reference/ClosedPeriods.h"
#include "platform/Clock.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "receivables/adjustments/HouseholdAdjustmentData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QHash>
#include <algorithm>

using namespace data::receivables;

namespace {

// Gives the marked rows of the list one payment date or one amount. Opening a batch panel hides
// the other one and shows the marked rows' count and sum; its confirm button collects the marked
// rows afresh, hands their listed states to the data functions, then brings the cells, listed_ and
// the detail panel up to date for the rows written. Row numbers and states run in parallel from
// the top of the list, so the count of written rows and the index of a refused row both refer to
// that order.
constexpr VbColor kAdjMarkedColour = vbRgb(255, 128, 0);
constexpr int kAdjMarkWidth = 500;

// The latest closed month of the office chosen, which no batch row may be in or before.
BatchRules adjBatchRules(const QString& officeCode)
{
    BatchRules rules;
    rules.closedThrough = data::reference::LatestClosedMonthOfOffice(db(), officeCode);
    return rules;
}

} // namespace

void frm应收帐调整::Check3_Click()
{
    const bool on = Check3->isChecked();
    SSCommand7->setEnabled(on);
    Command4->setEnabled(on);
    MSFlexGrid1->setColWidth(kColMark, on ? kAdjMarkWidth : 0);
    // marks_ itself is not touched here, so switching batch mode on again finds the same rows
    // marked.
    if (on) return;
    // The marks stay in the hidden column; their colour goes.
    for (int r = 1; r <= dataRows(); ++r)
        if (MSFlexGrid1->cellBackColor(r, kColMark) == kAdjMarkedColour)
            for (int c = kColMark; c < kListCols; ++c) MSFlexGrid1->setCellBackColor(r, c, vbcolor::vbWindowBackground);
}

std::vector<int> frm应收帐调整::markedRows() const
{
    // Grid row numbers, one above the index in listed_. They follow the list and not the order of
    // the clicks: marking row 5 and then row 2 gives 2, 5.
    std::vector<int> rows;
    for (size_t i = 0; i < listed_.size(); ++i)
        if (marks_.contains(listed_[i].state.id)) rows.push_back(int(i) + 1);
    return rows;
}

bool frm应收帐调整::openBatchPanel(QWidget* otherPanel, const QString& noneMarked, QLineEdit* count, QLineEdit* sum)
{
    // Hidden before the marks are tested, so the other panel closes even when no row is marked.
    otherPanel->hide();
    const std::vector<int> rows = markedRows();
    if (rows.empty()) {
        MsgBox(noneMarked);
        return false;
    }
    // A row without an amount is counted but adds nothing: amounts of 100, none and 50 show 3 rows
    // and a sum of 150.
    Money total;
    for (const ReceivableState& s : markedStates(rows))
        if (s.amount) total = total + *s.amount;
    count->setText(QString::number(rows.size()));
    sum->setText(total.toString());
    return true;
}

std::vector<ReceivableState> frm应收帐调整::markedStates(const std::vector<int>& rows) const
{
    std::vector<ReceivableState> marked;
    for (int r : rows) marked.push_back(listed_[size_t(r - 1)].state);
    return marked;
}

std::vector<std::optional<AdjustmentListRow>> frm应收帐调整::rereadRows(const std::vector<int>& rows)
{
    std::vector<qint64> ids;
    for (int r : rows) ids.push_back(listed_[size_t(r - 1)].state.id);
    // Keyed by id, so the result does not depend on the order in which the query returns the rows,
    // and a row it no longer returns shows up as absent.
    QHash<qint64, AdjustmentListRow> stored;
    for (AdjustmentListRow& row : AdjustmentListRowsByIds(db(), ids)) stored.insert(row.state.id, std::move(row));
    std::vector<std::optional<AdjustmentListRow>> read;
    for (int r : rows) {
        const auto it = stored.constFind(listed_[size_t(r - 1)].state.id);
        read.push_back(it == stored.constEnd() ? std::nullopt : std::optional<AdjustmentListRow>(*it));
        // A row that is gone keeps its old entry in listed_, so grid rows and listed_ stay
        // aligned; the caller sees nullopt at that position.
        if (read.back()) listed_[size_t(r - 1)] = *read.back();
    }
    return read;
}

void frm应收帐调整::refreshPanelAfterBatch(const std::vector<int>& written)
{
    // The panel must not keep a batch row's old values: a further "确定" would write them back.
    if (addingRow()) return;
    // Only a current row that was in the batch is refilled. While a new row is being entered the
    // panel is left alone, so what was typed survives.
    if (std::find(written.begin(), written.end(), MSFlexGrid1->row()) != written.end()) fillPanelFromRow(MSFlexGrid1->row());
}

void frm应收帐调整::SSCommand7_Click()
{
    RunHandler([this] {
        if (!openBatchPanel(Picture2, "请选择需要批量修改收款日期的记录", Text4, Text5)) return;
        Text3->setText(Today().toString("yyyy/MM/dd"));
        Picture1->show();
        Text3->selectAll();
        Text3->setFocus();
    }, ErrorBox::numberedLines());
}

void frm应收帐调整::Command1_Click()
{
    RunHandler([this] {
        const QString date = Text3->text();
        const auto askAgain = [this] {
            MsgBox("请输入正确的收款日期");
            Text3->selectAll();
            Text3->setFocus();
        };
        // An empty date is let through on purpose: it takes the payment off the marked rows. Other
        // text must read as a date here, and SetPaymentDates can still answer NotADate, which asks
        // again in the same way.
        if (!date.isEmpty() && !vbIsDate(date)) return askAgain();
        const std::vector<int> rows = markedRows();
        // These are copies, so the refusal message below still has the month of the refused row
        // after rereadRows has overwritten entries of listed_.
        const std::vector<ReceivableState> marked = markedStates(rows);
        const BatchRules rules = adjBatchRules(OfficeCodeOf(Combo6->Text()));
        const AdjustmentOutcome outcome = SetPaymentDates(db(), marked, date, rules);
        if (outcome.kind == AdjustmentOutcome::NotADate) return askAgain();
        if (outcome.kind == AdjustmentOutcome::Changed) {
            // The panel closes first because reportChanged reads the list again, which drops the
            // marks its count and sum were based on.
            Picture1->hide();
            return reportChanged(outcome.changed);
        }
        // The written rows are the first ones of the batch: with rows 2, 5, 7 and 9 marked and 2
        // written, these are rows 2 and 5.
        const std::vector<int> written(rows.begin(), rows.begin() + outcome.written);
        for (int r : written) {
            MSFlexGrid1->setTextMatrix(r, kColPaidAt, date);
            // Without a payment date the row shows no payment method either.
            if (date.isEmpty()) MSFlexGrid1->setTextMatrix(r, kColMethod, QString());
        }
        // Must come before the panel is refreshed, since fillPanelFromRow takes its values from
        // listed_ and not from the cells.
        rereadRows(written);
        refreshPanelAfterBatch(written);
        if (outcome.kind == AdjustmentOutcome::Refused) {
            MsgBox(*rules.closedThrough + "已封帐," + marked[size_t(outcome.refusedAt)].month + "单据不能做修改处理!",
                   vb::vbOKOnly, "警告");
            return;
        }
        Picture1->hide();
    }, ErrorBox::numberedLines());
}

void frm应收帐调整::Command2_Click() { Picture1->hide(); }

void frm应收帐调整::Command4_Click()
{
    RunHandler([this] {
        if (!openBatchPanel(Picture1, "请选择需要批量修改应收金额的记录！", Text7, Text6)) return;
        Text8->clear();
        Picture2->show();
    }, ErrorBox::numberedLines());
}

void frm应收帐调整::Command6_Click()
{
    RunHandler([this] {
        const auto amount = ParseTypedAmount(Text8->text(), kReceivableDecimals).value;
        if (!amount) {
            MsgBox("请输入调整后的应收金额");
            Text8->selectAll();
            Text8->setFocus();
            return;
        }
        // Collected again at confirmation, so rows marked or unmarked while the panel was open are
        // taken as they stand now.
        const std::vector<int> rows = markedRows();
        const std::vector<ReceivableState> marked = markedStates(rows);
        const BatchRules rules = adjBatchRules(OfficeCodeOf(Combo6->Text()));
        const AdjustmentOutcome outcome = SetAmounts(db(), marked, *amount, rules);
        if (outcome.kind == AdjustmentOutcome::Changed) {
            Picture2->hide();
            return reportChanged(outcome.changed);
        }
        const std::vector<int> written(rows.begin(), rows.begin() + outcome.written);
        // The amount and its capitals are shown from the stored row and not from the typed text; a
        // row that is gone keeps its old cells.
        const auto stored = rereadRows(written);
        for (size_t i = 0; i < written.size(); ++i)
            if (stored[i]) {
                MSFlexGrid1->setTextMatrix(written[i], kColAmount, stored[i]->amountText);
                MSFlexGrid1->setTextMatrix(written[i], kColCapitals, stored[i]->capitals);
            }
        refreshPanelAfterBatch(written);
        // Rows written before the refused one are already shown with their new amounts. The batch
        // panel stays open after the message.
        if (outcome.kind == AdjustmentOutcome::Refused) {
            const QString month = marked[size_t(outcome.refusedAt)].month;
            if (outcome.refusal == AdjustmentOutcome::ClosedMonth)
                MsgBox(*rules.closedThrough + "已封帐," + month + "应收帐款不能做修改处理!", vb::vbOKOnly, "警告");
            else MsgBox("已经收过款的应收金额不能调整！", vb::vbInformation, "提醒");
            return;
        }
        // The marks remain after a complete batch, so the same rows can go straight into another
        // one.
        Picture2->hide();
    }, ErrorBox::numberedLines());
}

void frm应收帐调整::Command5_Click() { Picture2->hide(); }
