// The installation's settings kept by name in 系统设置表, one accessor for each setting read.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class Db;

namespace data::reference {

// A text setting's row: its value, empty with `null` set when the value is Null.
struct TextSetting {
    QString value;
    bool null = false;
};

// "服务器版打印增票": only the value "1" has VAT invoices printed on the tax-control device; no
// row, Null or any other value leaves them to the tax-control program's import files.
bool ServerPrintsVatInvoices(Db& db);

// "电子发票接口URL", the e-invoice service's address; nullopt without a row.
std::optional<TextSetting> EInvoiceServiceUrl(Db& db);

// "扫码支付接口URL", the scan-payment service's address; nullopt without a row.
std::optional<TextSetting> ScanPayServiceUrl(Db& db);

// Sets the two service addresses (the demo's stand-ins take new ports each time it starts).
void SetEInvoiceServiceUrl(Db& db, const QString& url);
void SetScanPayServiceUrl(Db& db, const QString& url);

// "减免性质", one row per reduction nature, in the table's order; a Null value reads as empty.
QStringList ReductionNatures(Db& db);

} // namespace data::reference
