#include "collection/posting/EInvoicePanel.h"

#include "collection/posting/DraftLines.h"

#include "platform/FlexGrid.h"
#include "platform/ListControls.h"

#include <QLineEdit>
#include <algorithm>

namespace {

// The request from the panel's boxes, the totals and contact texts, and each line's cells.
einvoice::EInvoiceRequest einvRequest(QLineEdit* const* buyer, const QStringList& totals, const ComboBox& issuer,
                                      const ComboBox& payee, const std::vector<QStringList>& lines)
{
    einvoice::EInvoiceRequest q;
    q.buyerName = buyer[0]->text();
    q.buyerTaxNumber = buyer[1]->text();
    q.buyerAddress = buyer[2]->text();
    q.buyerAccount = buyer[3]->text();
    q.remark = buyer[4]->text();
    q.issuer = issuer.Text();
    q.cashier = payee.Text();
    q.total = totals[0];
    q.net = totals[1];
    q.tax = totals[2];
    q.mobile = totals[3];
    q.email = totals[4];
    for (const QStringList& c : lines) q.lines.push_back({c[13], c[1], c[2], c[3], c[14], c[15], c[6], c[7]});
    return q;
}

} // namespace

einvoice::EInvoiceRequest EInvoiceRequestOfPanel(QLineEdit* const* buyer, QLineEdit* const* totals, const ComboBox& issuer,
                                                 const ComboBox& payee, const FlexGrid& g)
{
    std::vector<QStringList> lines;
    for (int r = 1; r < g.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 16; ++c) cells << g.textMatrix(r, c);
        lines.push_back(cells);
    }
    QStringList texts;
    for (int i = 1; i <= 5; ++i) texts << totals[i]->text();
    return einvRequest(buyer, texts, issuer, payee, lines);
}

einvoice::EInvoiceRequest EInvoiceRequestOfDraft(QLineEdit* const* buyer, QLineEdit* const* contact, const ComboBox& issuer,
                                                 const ComboBox& payee, const data::receipts::ReceiptDraft& draft)
{
    std::vector<QStringList> lines;
    for (const auto& line : draft.lines) lines.push_back(receipt_draft::ShownCells(line));
    const receipt_draft::ShownTotals totals = receipt_draft::TotalsShown(draft);
    return einvRequest(buyer, {totals.amount, totals.net, totals.tax, contact[0]->text(), contact[1]->text()}, issuer, payee,
                       lines);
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
