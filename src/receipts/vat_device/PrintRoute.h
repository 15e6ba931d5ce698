// Which VAT engine prints a VAT invoice: the tax-control device or the tax-control program's files.
#pragma once

class Db;

namespace vat_device {

// The installation's setting "服务器版打印增票" (data::reference::ServerPrintsVatInvoices)
// chooses; one statement.
bool DeviceRouteChosen(Db& db);

} // namespace vat_device
