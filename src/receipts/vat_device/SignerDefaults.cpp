/*
 * Reads the settings file anew for each key and keeps nothing between calls, so an edited name
 * holds from the next read.
 */
#include "receipts/vat_device/SignerDefaults.h"

#include "platform/Paths.h"
#include "platform/SmallFile.h"

#include <QStringDecoder>

namespace vat_device {

QString ReadIniValue(const QString& file, const QString& section, const QString& key)
{
    const std::optional<QByteArray> bytes = ReadSmallFile(file);
    if (!bytes) return {};
    QStringDecoder gbk("GBK");
    const QString text = gbk.decode(*bytes);
    bool inSection = false;
    for (QString line : text.split(u'\n')) {
        // Trimming also drops the carriage return that splitting at line feeds leaves behind.
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection) continue;
        // Only the first equals sign separates key and value: "a=b=c" gives "b=c" for key a. Lines
        // without one are passed over, and the first matching key wins.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) continue;
        return line.mid(eq + 1).trimmed();
    }
    return {};
}

SignerDefaults ReadSignerDefaults()
{
    const QString file = besideProgramForRead(QStringLiteral("开票人配置.ini"));
    const QString section = QStringLiteral("开票人");
    return {ReadIniValue(file, section, QStringLiteral("收款人")), ReadIniValue(file, section, QStringLiteral("复核人")),
            ReadIniValue(file, section, QStringLiteral("开票人"))};
}

} // namespace vat_device
