// The demo's electronic invoices: the simulated invoicing service, named in the demo installation.
#pragma once
#include <QString>

namespace einvoice {

// Names the simulated service, on a free port, in the demo installation file of `folder`.
void CreateEInvoiceDemo(const QString& folder);

} // namespace einvoice
