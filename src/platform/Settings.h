// The per-user settings store (application "Tesmaro", sections and keys the installed
// workstations already use) and the installation's settings, which users cannot write.
#pragma once
#include <QString>

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& section, const QString& key, const QString& value);

// The file behind the per-user store. It holds the database password, so it is kept readable by
// its owner only. Tests and the demo point it elsewhere.
QString userSettingsFile();
void setUserSettingsFile(const QString& path);

// Installation settings: the super-user, the supplier's web address. Read only.
QString GetInstallationSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
QString installationSettingsFile();
// A limit from the installation settings' "Limits" section: a whole number above zero, else the
// default given.
qint64 InstallationLimit(const QString& key, qint64 defaultValue);
void setInstallationSettingsFile(const QString& path);
