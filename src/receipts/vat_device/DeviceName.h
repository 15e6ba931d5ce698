// The workstation's default printer, the one the invoice screen names and saves.
#pragma once
#include <QString>

namespace vat_device {

// The default printer's name; empty when the workstation has none.
QString GetDeviceName();

} // namespace vat_device
