// The demo's tax-control device: the simulated device with the demo key and its blank invoices,
// and an installation file that names it and the demo workstation's disk.
#pragma once
#include <QString>

namespace vat_device {

// Writes the simulated device's state into the data folder unless it exists, and in folder an
// installation file holding the installation's own settings plus the simulated device and the
// demo disk serial. Returns that file's path.
QString CreateVatDeviceDemo(const QString& folder);

} // namespace vat_device
