// Which VAT engine prints a VAT invoice: the tax-control device or the tax-control program's files.
#pragma once

class Db;

namespace vat_device {

// Only the 系统设置表 value "1" of "服务器版打印增票" chooses the device; no row, Null or any
// other value the import files. One statement.
bool DeviceRouteChosen(Db& db);

} // namespace vat_device
