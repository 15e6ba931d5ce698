#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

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

// A name as QSettings writes it into the file: %UXXXX and %XX escapes.
QString unescapedIniName(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        if (text[i] == u'%' && i + 5 < text.size() && text[i + 1] == u'U') {
            const ushort unit = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(unit);
                i += 5;
                continue;
            }
        }
        if (text[i] == u'%' && i + 2 < text.size()) {
            const ushort unit = text.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(unit);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A value's text as it stands after "=", commas kept as written: quotes and backslash escapes read
// as QSettings reads them, an unquoted ";" starts a comment, blanks at either end go.
QString iniValueText(QStringView raw)
{
    QString out;
    qsizetype kept = 0;   // what ends in a quoted or non-blank character
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QChar c = raw[i];
        if (c == u'"') {
            quoted = !quoted;
            kept = out.size();
            continue;
        }
        if (!quoted && c == u';') break;
        if (c == u'\\' && i + 1 < raw.size()) {
            c = raw[++i];
            c = c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c == u'r' ? QChar(u'\r') : c;
            out += c;
            kept = out.size();
            continue;
        }
        if (!quoted && c.isSpace() && out.size() == 0) continue;
        out += c;
        if (quoted || !c.isSpace()) kept = out.size();
    }
    return out.left(kept);
}

// The text of one key read from the file itself: QSettings splits an unquoted comma's value into a
// list, which would lose the blanks written around the commas.
std::optional<QString> iniLineText(const QString& file, const QString& section, const QString& name)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = QString::fromUtf8(f.readAll());
    std::optional<QString> found;
    QString current;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            current = unescapedIniName(trimmed.mid(1, trimmed.size() - 2).trimmed().toString());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || current != section) continue;
        if (unescapedIniName(line.left(eq).trimmed().toString()) == name) found = iniValueText(line.mid(eq + 1));
    }
    return found;
}

// Every key of either file reads as the text written after its "=".
QString settingText(const QString& file, const QString& section, const QString& name, const QString& defaultValue)
{
    QSettings s(file, QSettings::IniFormat);
    const QVariant value = s.value(key(section, name), defaultValue);
    if (value.typeId() != QMetaType::QStringList) return value.toString();
    return iniLineText(file, section, name).value_or(value.toStringList().join(u','));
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
    return settingText(file, section, name, defaultValue);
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
    // Writing rewrites the whole file: a hand-written value with commas is kept as its text, not
    // turned into a list with blanks after its commas.
    for (const QString& other : s.allKeys())
        if (s.value(other).typeId() == QMetaType::QStringList)
            if (const auto text = iniLineText(file, other.section(u'/', 0, 0), other.section(u'/', 1)))
                s.setValue(other, *text);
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
    return settingText(installationSettingsFile(), section, name, defaultValue);
}

qint64 InstallationLimit(const QString& key, qint64 defaultValue)
{
    bool ok = false;
    const qint64 value = GetInstallationSetting("Limits", key).trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : defaultValue;
}
