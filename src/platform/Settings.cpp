#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString gUserFile;
QString gInstallationFile;

QString key(const QString& section, const QString& name) { return section + '/' + name; }
} // namespace

QString userSettingsFile()
{
    if (!gUserFile.isEmpty()) return gUserFile;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tesmaro";
    return dir + "/Tesmaro.ini";
}

void setUserSettingsFile(const QString& path) { gUserFile = path; }

QString GetSetting(const QString& section, const QString& name, const QString& defaultValue)
{
    QSettings s(userSettingsFile(), QSettings::IniFormat);
    return s.value(key(section, name), defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& name, const QString& value)
{
    const QString file = userSettingsFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue(key(section, name), value);
        s.sync();
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString installationSettingsFile()
{
    return gInstallationFile.isEmpty() ? QStringLiteral("/etc/tesmaro/installation.ini") : gInstallationFile;
}

void setInstallationSettingsFile(const QString& path) { gInstallationFile = path; }

QString GetInstallationSetting(const QString& section, const QString& name, const QString& defaultValue)
{
    QSettings s(installationSettingsFile(), QSettings::IniFormat);
    return s.value(key(section, name), defaultValue).toString();
}
