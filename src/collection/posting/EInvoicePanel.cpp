/*
 * Builds an electronic-invoice request from a desk draft and its payer fields, and checks the
 * contact the invoice goes to.
 */
#include "collection/posting/EInvoicePanel.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"

#include "collection/frontdesk/DeskSession.h"

#include <algorithm>

einvoice::EInvoiceRequest EInvoiceRequestOfDraft(const DeskReceiptPayer& payer, const data::receipts::ReceiptDraft& draft)
{
    einvoice::EInvoiceRequest q;
    q.buyerName = draft.payer;
    q.buyerTaxNumber = payer.taxNumber;
    q.buyerAddress = payer.address;
    q.buyerAccount = payer.account;
    q.remark = payer.remark;
    q.issuer = payer.issuer;
    q.cashier = payer.collector;
    // Total, net and tax are taken from one TotalsShown result, so the three figures belong
    // together.
    const drafts::ShownTotals totals = drafts::TotalsShown(draft);
    q.total = totals.amount;
    q.net = totals.net;
    q.tax = totals.tax;
    q.mobile = payer.mobile;
    q.email = payer.email;
    q.lines = drafts::EInvoiceLinesOf(draft.lines);
    return q;
}

QString EInvoiceContactRefusal(const QString& mobile, const QString& mail)
{
    const QString m = mobile.trimmed();
    const QString e = mail.trimmed();
    if (m.isEmpty() && e.isEmpty()) return QStringLiteral("请输入手机号码或E_Mail地址");
    if (!e.isEmpty() && !e.contains(u'@')) return QStringLiteral("请输入合法EMail地址");
    // The explicit range admits ASCII digits only, where QChar::isDigit would also accept
    // full-width ones. A number with +86 in front has 14 characters and is refused.
    const bool mobileNumber = m.size() == 11 && m.startsWith(u'1')
                              && std::all_of(m.begin(), m.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!m.isEmpty() && !mobileNumber) return QStringLiteral("请输入合法手机号码");
    return {};
}
