#include "collection/posting/EInvoicePanel.h"

#include "platform/FlexGrid.h"
#include "platform/ListControls.h"

#include <QLineEdit>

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
