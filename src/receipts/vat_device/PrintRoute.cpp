/*
 * Passes the question to the system settings and keeps no copy.
 */
#include "receipts/vat_device/PrintRoute.h"

#include "data/reference/SystemSettings.h"

namespace vat_device {

bool DeviceRouteChosen(Db& db) { return data::reference::ServerPrintsVatInvoices(db); }

} // namespace vat_device
