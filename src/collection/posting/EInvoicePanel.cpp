#include "collection/posting/EInvoicePanel.h"

#include "collection/posting/DraftLines.h"
#include "collection/posting/LineFigures.h"

#include "platform/ListControls.h"

#include <QLineEdit>
#include <algorithm>

std::vector<einvoice::EInvoiceLine> EInvoiceLinesOf(const std::vector<data::receipts::DraftLine>& lines)
{
    using namespace receipt_lines;
    std::vector<einvoice::EInvoiceLine> out;
    for (const data::receipts::DraftLine& line : lines) {
        const QStringList c = receipt_draft::ShownCells(line);
        out.push_back({c[DeviceNameCol], c[SummaryCol], c[UnitCol], c[QuantityCol], c[NetUnitPriceCol], c[NetAmountCol],
                       c[RateCol], c[TaxCol]});
    }
    return out;
}

einvoice::EInvoiceRequest EInvoiceRequestOfDraft(QLineEdit* const* buyer, QLineEdit* const* contact, const ComboBox& issuer,
                                                 const ComboBox& payee, const data::receipts::ReceiptDraft& draft)
{
    einvoice::EInvoiceRequest q;
    q.buyerName = buyer[0]->text();
    q.buyerTaxNumber = buyer[1]->text();
    q.buyerAddress = buyer[2]->text();
    q.buyerAccount = buyer[3]->text();
    q.remark = buyer[4]->text();
    q.issuer = issuer.Text();
    q.cashier = payee.Text();
    const receipt_draft::ShownTotals totals = receipt_draft::TotalsShown(draft);
    q.total = totals.amount;
    q.net = totals.net;
    q.tax = totals.tax;
    q.mobile = contact[0]->text();
    q.email = contact[1]->text();
    q.lines = EInvoiceLinesOf(draft.lines);
    return q;
}

QString EInvoiceContactRefusal(const QString& mobile, const QString& mail)
{
    const QString m = mobile.trimmed();
    const QString e = mail.trimmed();
    if (m.isEmpty() && e.isEmpty()) return QStringLiteral("请输入手机号码或E_Mail地址");
    if (!e.isEmpty() && !e.contains(u'@')) return QStringLiteral("请输入合法EMail地址");
    const bool mobileNumber = m.size() == 11 && m.startsWith(u'1')
                              && std::all_of(m.begin(), m.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!m.isEmpty() && !mobileNumber) return QStringLiteral("请输入合法手机号码");
    return {};
}
