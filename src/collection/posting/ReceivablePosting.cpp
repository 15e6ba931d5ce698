/*
 * Turns the receivables selected in the collection window into payments ready for storing. With a
 * receipt, each receivable is matched to a line of the receipt grid, the line's figure is split
 * over its receivables, and one payment per receivable results; without a receipt the selection is
 * copied straight across. The matches and shares stay in mTaxShares, indexed by grid row. An empty
 * result means there is nothing to post, and the user has already been told why.
 */
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "shell/CurrentUser.h"

#include <QDateTime>

namespace {

using data::receivables::ReceivablePayment;

QString rpostNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The collection date with its time part, as the receivables keep it.
QString rpostPaidAt(const frm前台收款处理& w) { return w.DTPicker1->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace

// Rounds the even share to cents and puts the difference on the last one, so a two-decimal amount
// is met exactly. 100.00 over 3 gives 33.33, 33.33, 33.34; 200.00 over 3 gives 66.67, 66.67,
// 66.66. The count must be at least 1, because the last share is written unconditionally.
std::vector<Money> ShareAmount(Money amount, int count)
{
    const Money base = amount.dividedBy(count, 2, Rounding::HalfAwayFromZero);
    const Money rest = (amount - base * count).round(2, Rounding::HalfAwayFromZero);
    std::vector<Money> shares(size_t(count), base);
    shares.back() = (base + rest).round(2, Rounding::HalfAwayFromZero);
    return shares;
}

void ReceiptPosting::connectPosting() {}

// Matches on item text and on column 4 compared as money, so the formatting of the figure does not
// matter. Row 0 is never searched, which frees 0 to mean no match.
int ReceiptPosting::确定对应Row(const QString& itemText, const QString& amountText)
{
    const Money amount = vbValMoney(amountText);
    for (int k = 1; k < w_.MSFlexGrid2->rows(); ++k)
        if (w_.MSFlexGrid2->textMatrix(k, 0) == itemText && vbValMoney(w_.MSFlexGrid2->textMatrix(k, 4)) == amount) return k;
    return 0;
}

// Needs the row's ids already collected and not empty; 处理WYZJ数据 checks that before calling.
bool ReceiptPosting::税额分摊(int line)
{
    TaxShare& share = mTaxShares[size_t(line)];
    share.shares = ShareAmount(vbValMoney(w_.MSFlexGrid2->textMatrix(line, 15)), int(share.ids.size()));
    return true;
}

std::vector<ReceivablePayment> ReceiptPosting::处理WYZJ数据()
{
    // One slot per grid row, slot 0 unused, so a row number indexes directly; this also drops the
    // matches of an earlier run.
    mTaxShares.assign(size_t(std::max(w_.MSFlexGrid2->rows(), 1)), TaxShare{});
    QHash<qint64, Money> amounts;
    for (const SelectedReceivable& s : w_.SelectedReceivables()) {
        const int k = 确定对应Row(s.itemText, s.amountText);
        if (k == 0) {
            MsgBox(QStringLiteral("票据记录与所选择收费项目不符，请核对"));
            return {};
        }
        mTaxShares[size_t(k)].rows.push_back(s.row);
        mTaxShares[size_t(k)].ids.push_back(s.ZJ_ID);
        amounts.insert(s.ZJ_ID, s.amount);
    }
    const bool preIssued = w_.Check2->isChecked();
    const QString paidAt = rpostPaidAt(w_);
    const QString updated = rpostNow();
    std::vector<ReceivablePayment> payments;
    for (int k = 1; k < w_.MSFlexGrid2->rows(); ++k) {
        // Rows not marked 1 yield no payments.
        if (w_.MSFlexGrid2->rowData(k) != 1) continue;
        if (mTaxShares[size_t(k)].ids.empty()) {
            MsgBox(QStringLiteral("您没有选择任何应收，不需要做收费！"));
            return {};
        }
        税额分摊(k);
        const TaxShare& share = mTaxShares[size_t(k)];
        for (size_t i = 0; i < share.ids.size(); ++i) {
            ReceivablePayment p;
            p.id = share.ids[i];
            p.amount = amounts.value(p.id);
            // A pre-issued receipt is not yet paid, so date and payee stay unset and the method is
            // blank.
            if (preIssued) {
                p.paymentMethod = QString();
            } else {
                p.paidAt = paidAt;
                p.paymentMethod = w_.Combo1->Text();
                p.payee = currentUser().gUserName.trimmed();
            }
            // Unchecked, the numbers come from mIssuedReceipt, which must be filled by then;
            // checked, they come from the chosen book, whose code is the text before the first
            // blank.
            if (!w_.Check6->isChecked()) {
                p.invoiceNumber = mIssuedReceipt.number;
                p.receiptIntake = mIssuedReceipt.bookNo;
            } else if (w_.Combo5->ListIndex() >= 0) {
                p.invoiceNumber = w_.Combo8->Text();
                p.receiptIntake = w_.Combo5->Text().section(QLatin1Char(' '), 0, 0).trimmed();
            }
            p.updated = updated;
            p.income = share.shares[i];
            payments.push_back(std::move(p));
        }
    }
    return payments;
}

std::vector<ReceivablePayment> ReceiptPosting::不记录票据信息Sql()
{
    const bool preIssued = w_.Check2->isChecked();
    const QString paidAt = rpostPaidAt(w_);
    const QString updated = rpostNow();
    std::vector<ReceivablePayment> payments;
    for (const SelectedReceivable& s : w_.SelectedReceivables()) {
        ReceivablePayment p;
        p.id = s.ZJ_ID;
        p.amount = s.amount;
        p.paidAt = paidAt;
        p.paymentMethod = preIssued ? QString() : w_.Combo1->Text();
        p.payee = currentUser().gUserName.trimmed();
        p.updated = updated;
        payments.push_back(std::move(p));
    }
    if (payments.empty()) MsgBox(QStringLiteral("您没有选择任何收费记录"));
    return payments;
}

bool ReceiptPosting::不记录应收查询()
{
    for (int r = 1; r < w_.MSFlexGrid1->rows(); ++r)
        if (w_.IsSelectedRow(r)) return true;
    return false;
}
