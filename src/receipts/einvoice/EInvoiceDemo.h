// The demo's electronic invoices: the simulated invoicing service, named in the demo installation.
#pragma once
#include <QString>

namespace einvoice {

// The port the demo database's "电子发票接口URL" points at (schema/demo/0200_einvoices_demo.sql).
inline constexpr quint16 kDemoEInvoicePort = 18601;

// Names the simulated service on kDemoEInvoicePort in the demo installation file of `folder`.
void CreateEInvoiceDemo(const QString& folder);

} // namespace einvoice
