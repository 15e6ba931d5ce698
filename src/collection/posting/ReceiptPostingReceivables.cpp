/*
 * Keeps the receipt draft and the session in step with the panel's controls, and turns the
 * selected receivables into the payments that a posting writes. With a receipt, each receivable is
 * matched to a draft line and gets a share of that line's net amount as income; without one, the
 * payments come straight from the selection. connectPosting must have run first, because the
 * payments read the draft and the session's options. An empty list of payments means refused, with
 * the cashier already told.
 */
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/drafts/FollowedText.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/Messages.h"
#include "collection/drafts/DraftLines.h"
#include "shell/CurrentUser.h"

#include <QDateTime>

namespace {

using data::receivables::ReceivablePayment;

QString rpostNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The collection date with its time part, as the receivables keep it.
QString rpostPaidAt(const frm前台收款处理& w) { return w.DTPicker1->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace

// Splits an amount into count shares that add up to it exactly, the last one taking the rounding
// difference. 100.00 over 3 gives 33.33, 33.33 and 33.34; 94.34 over 3 has base 31.45 and rest
// -0.01, so the last is 31.44. count must be at least 1, as it divides and back() needs an
// element.
std::vector<Money> ShareAmount(Money amount, int count)
{
    const Money base = amount.dividedBy(count, 2, Rounding::HalfAwayFromZero);
    const Money rest = (amount - base * count).round(2, Rounding::HalfAwayFromZero);
    std::vector<Money> shares(size_t(count), base);
    shares.back() = (base + rest).round(2, Rounding::HalfAwayFromZero);
    return shares;
}

// The handlers hold references into w_, so the draft, payer and options may be given new contents
// but must remain the same objects.
void ReceiptPosting::connectPosting()
{
    // The panel's choices follow into the draft as the cashier makes them; postings read the draft.
    data::receipts::ReceiptDraft& d = w_.mReceiptDraft;
    const auto follow = [this](QComboBox* list, std::function<void(const QString&)> take) {
        // currentTextChanged reports only later changes, so the text already shown is taken once
        // by hand, before take is moved into the connection.
        take(list->currentText());
        QObject::connect(list, &QComboBox::currentTextChanged, &w_, std::move(take));
    };
    follow(w_.Combo2, [&d](const QString& text) { d.receiptType = text; });
    // The list shows the book followed by the type's name; "A12 收据" leaves "A12" in the draft.
    follow(w_.Combo5, [&d](const QString& text) { d.bookNo = text.section(QLatin1Char(' '), 0, 0).trimmed(); });
    follow(w_.Combo8, [&d](const QString& text) { d.number = text; });
    follow(w_.Combo1, [&d](const QString& text) { d.payMethod = text; });
    DeskReceiptPayer& p = w_.mSession.payer;
    follow(w_.Combo6, [&p](const QString& text) { p.issuer = text; });
    follow(w_.Combo7, [&p](const QString& text) { p.collector = text; });
    drafts::FollowText(w_.Text5[0], d.payer);
    drafts::FollowText(w_.Text5[1], p.taxNumber);
    drafts::FollowText(w_.Text5[2], p.address);
    drafts::FollowText(w_.Text5[3], p.account);
    drafts::FollowText(w_.Text5[4], p.remark);
    drafts::FollowText(w_.Text1[4], p.mobile);
    drafts::FollowText(w_.Text1[5], p.email);
    DeskReceiptOptions& o = w_.mSession.options;
    drafts::FollowChecked(w_.Check2, o.preIssued);
    drafts::FollowChecked(w_.Check6, o.noPrint);
    drafts::FollowChecked(w_.Check4, o.recordPayer);
    drafts::FollowChecked(w_.Check3, o.fixedValue);
    drafts::FollowChecked(w_.Option2[0], o.electronic);
    drafts::FollowChecked(w_.Option3[0], o.householdPayer);
}

// Finds the line whose item and unit price match a receivable, counting from 1, with 0 for none.
// The first match wins, so receivables of equal item and amount all fall on the same line.
int ReceiptPosting::确定对应Row(const QString& itemText, Money amount) const
{
    const auto& lines = w_.mReceiptDraft.lines;
    for (int k = 1; k <= int(lines.size()); ++k)
        if (lines[size_t(k - 1)].item == itemText && drafts::FigureMoney(lines[size_t(k - 1)].unitPrice) == amount)
            return k;
    return 0;
}

// Shares the line's net amount among its receivables, a missing amount counting as zero. The
// caller must have made sure that receivableIds is not empty.
bool ReceiptPosting::税额分摊(int line)
{
    data::receipts::DraftLine& l = w_.mReceiptDraft.lines[size_t(line - 1)];
    l.shares = ShareAmount(l.netAmount.value_or(Money()), int(l.receivableIds.size()));
    return true;
}

// Matches the selection to the lines, then builds one payment per matched receivable. Any mismatch
// refuses the whole collection, so a partly built list is not returned.
std::vector<ReceivablePayment> ReceiptPosting::处理WYZJ数据()
{
    auto& lines = w_.mReceiptDraft.lines;
    // Ids are appended below, so those of an earlier attempt must go first or a retry would pay
    // them twice.
    for (auto& line : lines) {
        line.receivableIds.clear();
        line.shares.clear();
    }
    // The lines keep only ids; this gives each payment its own amount back later.
    QHash<qint64, Money> amounts;
    for (const SelectedReceivable& s : w_.SelectedReceivables()) {
        const int k = 确定对应Row(s.itemText, s.amount);
        if (k == 0) {
            MsgBox(QStringLiteral("票据记录与所选择收费项目不符，请核对"));
            return {};
        }
        lines[size_t(k - 1)].receivableIds.push_back(s.ZJ_ID);
        amounts.insert(s.ZJ_ID, s.amount);
    }
    const bool preIssued = w_.mSession.options.preIssued;
    const QString paidAt = rpostPaidAt(w_);
    const QString updated = rpostNow();
    std::vector<ReceivablePayment> payments;
    for (int k = 1; k <= int(lines.size()); ++k) {
        // Items typed in beside the receivables stand on the receipt but have no receivable to
        // pay.
        if (!lines[size_t(k - 1)].fromReceivables) continue;
        if (lines[size_t(k - 1)].receivableIds.empty()) {
            MsgBox(QStringLiteral("您没有选择任何应收，不需要做收费！"));
            return {};
        }
        税额分摊(k);
        const data::receipts::DraftLine& share = lines[size_t(k - 1)];
        for (size_t i = 0; i < share.receivableIds.size(); ++i) {
            ReceivablePayment p;
            p.id = share.receivableIds[i];
            p.amount = amounts.value(p.id);
            // A pre-issued receipt comes before the money, so the time of payment, the method and
            // the payee are left unset.
            if (preIssued) {
                p.paymentMethod = QString();
            } else {
                p.paidAt = paidAt;
                p.paymentMethod = w_.mReceiptDraft.payMethod;
                p.payee = currentUser().gUserName.trimmed();
            }
            // A receipt printed now supplies its own book and number. With no-print ticked they
            // come from the lists, and without a chosen book both stay blank.
            if (!w_.mSession.options.noPrint) {
                p.invoiceNumber = mIssuedReceipt.number;
                p.receiptIntake = mIssuedReceipt.bookNo;
            } else if (w_.Combo5->ListIndex() >= 0) {
                p.invoiceNumber = w_.mReceiptDraft.number;
                p.receiptIntake = w_.mReceiptDraft.bookNo;
            }
            p.updated = updated;
            // The income is the share of the line's net amount, while amount above is the
            // receivable in full.
            p.income = share.shares[i];
            p.scanOrder = ScanOrderPosted();
            payments.push_back(std::move(p));
        }
    }
    return payments;
}

// Payments for a collection without a receipt record: the draft's lines are not consulted, and
// invoice number, book and income are left unset.
std::vector<ReceivablePayment> ReceiptPosting::不记录票据信息Sql()
{
    const bool preIssued = w_.mSession.options.preIssued;
    const QString paidAt = rpostPaidAt(w_);
    const QString updated = rpostNow();
    std::vector<ReceivablePayment> payments;
    for (const SelectedReceivable& s : w_.SelectedReceivables()) {
        ReceivablePayment p;
        p.id = s.ZJ_ID;
        p.amount = s.amount;
        p.paidAt = paidAt;
        p.paymentMethod = preIssued ? QString() : w_.mReceiptDraft.payMethod;
        p.payee = currentUser().gUserName.trimmed();
        p.updated = updated;
        p.scanOrder = ScanOrderPosted();
        payments.push_back(std::move(p));
    }
    if (payments.empty()) MsgBox(QStringLiteral("您没有选择任何收费记录"));
    return payments;
}

bool ReceiptPosting::不记录应收查询()
{
    return w_.mSession.anySelected();
}
