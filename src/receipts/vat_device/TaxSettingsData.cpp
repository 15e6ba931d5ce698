#include "receipts/vat_device/TaxSettingsData.h"

#include "platform/db/Db.h"

#include <QRegularExpression>
#include <limits>

namespace vat_device {

namespace {

// A NUMERIC value as the user would type it: PostgreSQL's "12.0000" reads "12".
QString tsdNumberText(const Row& row, const QString& column)
{
    QString text = row.text(column).trimmed();
    if (text.contains(u'.') && !text.contains(u'e') && !text.contains(u'E')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

QVariant tsdTextOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

const QString kTsdKeyColumns = QStringLiteral(
    "SELECT ID, 部门名称, 开票机器地点, 税控钥匙标识, 税控钥匙密码, 打印机名称, 打印上边距, 打印左边距"
    " FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = ? AND COALESCE(开票机器硬盘ID, '') = ?");

std::optional<WorkstationKeyRow> tsdKeyRow(Db& db, const QString& sql, const QString& deptCode, const QString& diskId)
{
    const std::optional<Row> row = db.queryOne(sql, {deptCode, diskId});
    if (!row) return std::nullopt;
    WorkstationKeyRow key;
    key.id = row->toLongLong(QStringLiteral("ID"));
    key.deptName = row->text(QStringLiteral("部门名称"));
    key.location = row->text(QStringLiteral("开票机器地点"));
    key.keyId = row->text(QStringLiteral("税控钥匙标识"));
    key.keyPassword = row->text(QStringLiteral("税控钥匙密码"));
    key.printerName = row->text(QStringLiteral("打印机名称"));
    key.topMargin = tsdNumberText(*row, QStringLiteral("打印上边距"));
    key.leftMargin = tsdNumberText(*row, QStringLiteral("打印左边距"));
    return key;
}

} // namespace

std::optional<TaxpayerSettings> LoadTaxpayerSettingsRow(Db& db)
{
    const std::optional<Row> row = db.queryOne(QStringLiteral(
        "SELECT 开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, 纳税人银行账号"
        " FROM 开票服务器及纳税人设置 LIMIT 1"));
    if (!row) return std::nullopt;
    return TaxpayerSettings{row->text(QStringLiteral("开票服务器域名")), row->text(QStringLiteral("服务器端口号")),
                            row->text(QStringLiteral("纳税人识别号")),   row->text(QStringLiteral("纳税人名称")),
                            row->text(QStringLiteral("纳税人地址电话")), row->text(QStringLiteral("纳税人银行账号"))};
}

std::optional<WorkstationKeyRow> FindCurrentKeyRow(Db& db, const QString& deptCode, const QString& diskId)
{
    return tsdKeyRow(db, kTsdKeyColumns + QStringLiteral(" AND COALESCE(删除日期, '') = '' ORDER BY ID LIMIT 1"), deptCode, diskId);
}

std::optional<WorkstationKeyRow> FindAnyKeyRow(Db& db, const QString& deptCode, const QString& diskId)
{
    return tsdKeyRow(db, kTsdKeyColumns + QStringLiteral(" ORDER BY ID LIMIT 1"), deptCode, diskId);
}

int SaveWorkstationPrinting(Db& db, const QString& deptCode, const QString& diskId, const QString& printerName,
                            const QString& topMargin, const QString& leftMargin)
{
    return db.exec(QStringLiteral("UPDATE 开票部门对应税控钥匙设置 SET 打印机名称 = ?, 打印上边距 = ?, 打印左边距 = ?"
                                  " WHERE 部门代号 = ? AND COALESCE(开票机器硬盘ID, '') = ?"),
                   {printerName, tsdTextOrNull(topMargin), tsdTextOrNull(leftMargin), deptCode, diskId});
}

bool IsPlainNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return plain.match(text).hasMatch();
}

std::optional<qint64> MarginForDevice(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    if (!IsPlainNumber(t)) return std::nullopt;
    const bool negative = t.startsWith(u'-');
    const QString digits = (t.startsWith(u'-') || t.startsWith(u'+')) ? t.mid(1) : t;
    const QString whole = digits.section(u'.', 0, 0);
    const QString fraction = digits.section(u'.', 1);
    qint64 magnitude = 0;
    for (QChar c : whole) {
        if (magnitude > (std::numeric_limits<qint64>::max() - 9) / 10)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        magnitude = magnitude * 10 + c.digitValue();
    }
    if (!fraction.isEmpty()) {
        const int first = fraction[0].digitValue();
        const bool moreAfterHalf = fraction.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        if (first > 5 || (first == 5 && (moreAfterHalf || magnitude % 2 == 1))) ++magnitude;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace vat_device
