#include "platform/StandInServices.h"

#include "platform/Settings.h"

std::optional<quint16> InstalledStandInPort(const QString& section)
{
    if (GetInstallationSetting(section, QStringLiteral("Simulated")) != u"1") return std::nullopt;
    const QString text = GetInstallationSetting(section, QStringLiteral("Port")).trimmed();
    if (text.isEmpty()) return quint16(0);
    bool ok = false;
    const uint port = text.toUInt(&ok);
    // 65535 passes; 65536 must throw here, since the cast below would wrap it to 0, a free port.
    if (!ok || port > 65535)
        throw std::runtime_error(QStringLiteral("安装设置[%1]的端口“%2”无效").arg(section, text).toStdString());
    return quint16(port);
}

std::runtime_error StandInCannotListen(const QString& service, quint16 port, const QString& reason)
{
    // Port 0 names no fixed port, so the address stands alone.
    const QString where = port == 0 ? QStringLiteral("127.0.0.1") : QStringLiteral("127.0.0.1:%1").arg(port);
    return std::runtime_error(QStringLiteral("%1无法在%2上启动：%3").arg(service, where, reason).toStdString());
}
