// The installation's invoicing server and seller, and each department's tax key per invoicing
// workstation with that workstation's printer and margins.
#pragma once
#include <QString>
#include <optional>

class Db;

namespace vat_device {

struct TaxpayerSettings {
    QString ServerDomain;        // 开票服务器域名
    QString ServerPort;          // 服务器端口号
    QString SellerTaxId;         // 纳税人识别号
    QString SellerName;          // 纳税人名称
    QString SellerAddrPhone;     // 纳税人地址电话
    QString SellerBankAccount;   // 纳税人银行账号
};

// The first row of 开票服务器及纳税人设置; nullopt when the table is empty.
std::optional<TaxpayerSettings> LoadTaxpayerSettingsRow(Db& db);

struct WorkstationKeyRow {
    qint64 id = 0;
    QString deptName;      // 部门名称
    QString location;      // 开票机器地点
    QString keyId;         // 税控钥匙标识
    QString keyPassword;   // 税控钥匙密码: sent to the device only, never shown
    QString printerName;   // 打印机名称
    QString topMargin;     // 打印上边距 as text, empty when NULL
    QString leftMargin;    // 打印左边距
};

// The department's current row (删除日期 empty) for this workstation key, the first by ID. An empty
// key matches a row without one.
std::optional<WorkstationKeyRow> FindCurrentKeyRow(Db& db, const QString& deptCode, const QString& diskId);
// The same, whatever its 删除日期 (the margin panel shows and saves retired rows too).
std::optional<WorkstationKeyRow> FindAnyKeyRow(Db& db, const QString& deptCode, const QString& diskId);
// Stores the printer and the margins (empty text: NULL) on every row of the department and
// workstation, retired or not; returns the rows changed.
int SaveWorkstationPrinting(Db& db, const QString& deptCode, const QString& diskId, const QString& printerName,
                            const QString& topMargin, const QString& leftMargin);

// A plain decimal: an optional sign, digits and at most one point, at least one digit.
bool IsPlainNumber(const QString& text);
// A stored margin as the device takes it: empty is 0, a fraction goes to the nearest whole
// number with halves to even. nullopt when the text is no plain number. Values too large for
// 64 bits come back as the largest value of their sign.
std::optional<qint64> MarginForDevice(const QString& text);

} // namespace vat_device
