#include "collection/posting/EInvoicePanel.h"

#include "platform/FlexGrid.h"
#include "platform/ListControls.h"

#include <QLineEdit>
#include <algorithm>

einvoice::EInvoiceRequest EInvoiceRequestOfPanel(QLineEdit* const* buyer, QLineEdit* const* totals, const ComboBox& issuer,
                                                 const ComboBox& payee, const FlexGrid& g)
{
    einvoice::EInvoiceRequest q;
    q.buyerName = buyer[0]->text();
    q.buyerTaxNumber = buyer[1]->text();
    q.buyerAddress = buyer[2]->text();
    q.buyerAccount = buyer[3]->text();
    q.remark = buyer[4]->text();
    q.issuer = issuer.Text();
    q.cashier = payee.Text();
    q.total = totals[1]->text();
    q.net = totals[2]->text();
    q.tax = totals[3]->text();
    q.mobile = totals[4]->text();
    q.email = totals[5]->text();
    for (int r = 1; r < g.rows(); ++r)
        q.lines.push_back({g.textMatrix(r, 13), g.textMatrix(r, 1), g.textMatrix(r, 2), g.textMatrix(r, 3), g.textMatrix(r, 14),
                           g.textMatrix(r, 15), g.textMatrix(r, 6), g.textMatrix(r, 7)});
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
