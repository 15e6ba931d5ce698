#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {
QString gUserFile;
QString gInstallationFile;

QString key(const QString& section, const QString& name) { return section + '/' + name; }

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerOnly | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Files and folders made while it lives are their owner's alone from the moment they exist.
class OwnerOnlyMask {
public:
    OwnerOnlyMask() : previous_(::umask(077)) {}
    ~OwnerOnlyMask() { ::umask(previous_); }
    OwnerOnlyMask(const OwnerOnlyMask&) = delete;
    OwnerOnlyMask& operator=(const OwnerOnlyMask&) = delete;

private:
    mode_t previous_;
};

// The store holds the database password: a file others may read is narrowed before use.
void narrowUserFile(const QString& file)
{
    const QFileInfo info(file);
    if (info.exists() && !info.isSymLink() && (info.permissions() & kOthers))
        QFile::setPermissions(file, info.permissions() & kOwnerOnly);
}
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
    const QString file = userSettingsFile();
    narrowUserFile(file);
    QSettings s(file, QSettings::IniFormat);
    return s.value(key(section, name), defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& name, const QString& value)
{
    const QString file = userSettingsFile();
    const QString folder = QFileInfo(file).absolutePath();
    narrowUserFile(file);
    OwnerOnlyMask mask;
    QDir().mkpath(folder);
    // The program's own settings folder is kept private; a folder given by a test or the demo is not ours to change.
    if (gUserFile.isEmpty()) QFile::setPermissions(folder, kOwnerFolder);
    QSettings s(file, QSettings::IniFormat);
    s.setValue(key(section, name), value);
    s.sync();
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

qint64 InstallationLimit(const QString& key, qint64 defaultValue)
{
    bool ok = false;
    const qint64 value = GetInstallationSetting("Limits", key).trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : defaultValue;
}
