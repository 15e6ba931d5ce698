// The default payee, checker and issuer of this workstation's invoices: "开票人配置.ini" beside
// the program, section "开票人", kept by hand and read as GBK.
#pragma once
#include <QString>

namespace vat_device {

struct SignerDefaults {
    QString DefaultPayee;     // 收款人
    QString DefaultChecker;   // 复核人
    QString DefaultIssuer;    // 开票人
};

// A key's value in a GBK settings file, whole however long; empty when the file, the section or
// the key is missing.
QString ReadIniValue(const QString& file, const QString& section, const QString& key);
// The three defaults; empty ones where the file is missing or has no such key.
SignerDefaults ReadSignerDefaults();

} // namespace vat_device
