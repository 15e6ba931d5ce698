#include "data/reference/SystemSettings.h"

#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace data::reference {

namespace {

const QString kSettingByName = QStringLiteral("SELECT 值 FROM 系统设置表 WHERE 名称 = ?");

std::optional<TextSetting> textSetting(Db& db, const QString& name)
{
    const std::optional<Row> row = db.queryOne(kSettingByName, {name});
    if (!row) return std::nullopt;
    return TextSetting{row->text(0), row->value(0).isNull()};
}

// The setting's one row holds value, made when missing.
void setTextSetting(Db& db, const QString& name, const QString& value)
{
    Transaction tx(db);
    if (db.exec(QStringLiteral("UPDATE 系统设置表 SET 值 = ? WHERE 名称 = ?"), {value, name}) == 0)
        db.exec(QStringLiteral("INSERT INTO 系统设置表 (名称, 值) VALUES (?, ?)"), {name, value});
    tx.commit();
}

} // namespace

bool ServerPrintsVatInvoices(Db& db)
{
    const std::optional<TextSetting> setting = textSetting(db, QStringLiteral("服务器版打印增票"));
    return setting && !setting->null && setting->value == QStringLiteral("1");
}

std::optional<TextSetting> EInvoiceServiceUrl(Db& db) { return textSetting(db, QStringLiteral("电子发票接口URL")); }

std::optional<TextSetting> ScanPayServiceUrl(Db& db) { return textSetting(db, QStringLiteral("扫码支付接口URL")); }

void SetEInvoiceServiceUrl(Db& db, const QString& url) { setTextSetting(db, QStringLiteral("电子发票接口URL"), url); }

void SetScanPayServiceUrl(Db& db, const QString& url) { setTextSetting(db, QStringLiteral("扫码支付接口URL"), url); }

QStringList ReductionNatures(Db& db)
{
    QStringList natures;
    for (const Row& r : db.query(kSettingByName, {QStringLiteral("减免性质")})) natures << r.text(0);
    return natures;
}

} // namespace data::reference
