#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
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

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

int digitValue(QChar c, int base)
{
    const int value = c >= u'0' && c <= u'9' ? c.unicode() - u'0'
                      : c.toLower() >= u'a' && c.toLower() <= u'f' ? c.toLower().unicode() - u'a' + 10
                                                                   : -1;
    return value < base ? value : -1;
}

// A value's text read as QSettings reads a value without commas, with its commas kept as written:
// "\" escapes as QSettings has them (an unknown one goes with its character, a lone last "\" goes),
// quotes, an unquoted ";" starts a comment, blanks go at the start, after a closing quote and at the
// end of an unquoted value unless escaped, and a leading "@@" stands for "@".
QString iniValueText(QStringView raw)
{
    static const char16_t kEscapes[][2] = {{u'a', u'\a'}, {u'b', u'\b'},  {u'f', u'\f'}, {u'n', u'\n'},
                                           {u'r', u'\r'}, {u't', u'\t'},  {u'v', u'\v'}, {u'"', u'"'},
                                           {u'?', u'?'},  {u'\'', u'\''}, {u'\\', u'\\'}};
    QString out;
    qsizetype kept = 0;   // blanks up to here were escaped
    bool quoted = false;
    bool anyQuote = false;
    bool skipping = true; // at the start and after a closing quote
    for (qsizetype i = 0; i < raw.size();) {
        const QChar c = raw[i++];
        if (skipping && isBlank(c)) continue;
        skipping = false;
        if (c == u'"') {
            quoted = !quoted;
            anyQuote = true;
            skipping = !quoted;
            continue;
        }
        if (!quoted && c == u';') break;
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (i == raw.size()) break;
        const QChar e = raw[i++];
        const auto known = std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](const auto& k) { return e == k[0]; });
        if (known != std::end(kEscapes)) {
            out += QChar((*known)[1]);
        } else if (e == u'x' || (e >= u'0' && e <= u'7')) {
            const int base = e == u'x' ? 16 : 8;
            char16_t unit = e == u'x' ? 0 : char16_t(e.unicode() - u'0');
            const qsizetype first = i;
            for (int digit; i < raw.size() && (digit = digitValue(raw[i], base)) >= 0; ++i)
                unit = char16_t(unit * base + digit);
            if (e != u'x' || i > first) out += QChar(unit);
        } else if (e == u'\r' || e == u'\n') {
            if (i < raw.size() && (raw[i] == u'\r' || raw[i] == u'\n') && raw[i] != e) ++i;
        }
        kept = out.size();
    }
    while (!anyQuote && out.size() > kept && isBlank(out.back())) out.chop(1);
    return out.startsWith(u"@@") ? out.mid(1) : out;
}

// The lines of an ini text as QSettings splits them: "\" and quotes carry a line over its end, an
// unquoted ";" ends it and what follows on that line is a comment.
QList<QStringView> iniLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    bool quoted = false;
    bool comment = false;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar(u'\n');
        if (c == u'\n' || c == u'\r') {
            if (quoted && !comment && i < text.size()) continue;
            if (!comment) lines.append(text.sliced(start, i - start));
            start = i + 1;
            quoted = comment = false;
        } else if (comment) {
        } else if (c == u'\\') {
            ++i;
            if (i + 1 < text.size() && (text[i] == u'\r' || text[i] == u'\n') && (text[i + 1] == u'\r' || text[i + 1] == u'\n')
                && text[i + 1] != text[i])
                ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            lines.append(text.sliced(start, i - start));
            comment = true;
        }
    }
    return lines;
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
    for (const QStringView line : iniLines(text)) {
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
