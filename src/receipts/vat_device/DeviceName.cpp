/*
 * Asks Qt on each call and trims blanks around the name.
 */
#include "receipts/vat_device/DeviceName.h"

#include <QPrinterInfo>

namespace vat_device {

QString GetDeviceName() { return QPrinterInfo::defaultPrinterName().trimmed(); }

} // namespace vat_device
