/*
 * Maps Windows face names to ordered lists of replacement families. InstalledFontFamily picks one
 * family and remembers it, while InstallFontSubstitutions gives the same lists to Qt's own
 * matching.
 */
#include "platform/canvas/FontSubstitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <utility>
#include <vector>

namespace {
// Faces that give every ideograph its own glyph come first: where a radical shares the glyph, a
// PDF's text layer reads the radical back and saved bills cannot be searched.
const QStringList kSerifCjk = {"AR PL UMing CN", "Noto Serif CJK SC"};
const QStringList kSansCjk = {"WenQuanYi Zen Hei", "Noto Sans CJK SC"};
// Metric-compatible faces first, where they are installed.
const QStringList kSans = {"Liberation Sans", "DejaVu Sans"};
const QStringList kSerif = {"Liberation Serif", "DejaVu Serif"};
const QStringList kMono = {"Liberation Mono", "DejaVu Sans Mono"};

const std::vector<std::pair<QString, QStringList>>& table()
{
    static const std::vector<std::pair<QString, QStringList>> t = {
        {"宋体", kSerifCjk}, {"新宋体", kSerifCjk}, {"SimSun", kSerifCjk}, {"NSimSun", kSerifCjk},
        {"仿宋", kSerifCjk}, {"仿宋_GB2312", kSerifCjk}, {"FangSong", kSerifCjk},
        {"楷体", kSerifCjk}, {"楷体_GB2312", kSerifCjk}, {"KaiTi", kSerifCjk},
        {"隶书", kSerifCjk}, {"LiSu", kSerifCjk},
        {"黑体", kSansCjk}, {"SimHei", kSansCjk}, {"微软雅黑", kSansCjk}, {"Microsoft YaHei", kSansCjk},
        {"幼圆", kSansCjk}, {"YouYuan", kSansCjk},
        {"Arial", kSans}, {"MS Sans Serif", kSans}, {"Tahoma", kSans},
        {"Times New Roman", kSerif}, {"Courier New", kMono},
    };
    return t;
}
} // namespace

// Compares names without regard to case or surrounding blanks. The installed fonts are asked
// through QFontDatabase, which needs the application object to exist first.
QString InstalledFontFamily(const QString& windowsName)
{
    static QHash<QString, QString> cache;
    const QString key = windowsName.trimmed().toLower();
    // An answer holds for the rest of the run, so a font installed later is not noticed for a name
    // already looked up.
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;

    QString family = windowsName;
    for (const auto& [name, candidates] : table()) {
        if (name.toLower() != key) continue;
        // The fallback when no candidate is installed. Arial gives Liberation Sans if present,
        // otherwise DejaVu Sans, whether or not that is installed.
        family = candidates.last();
        for (const auto& c : candidates)
            if (QFontDatabase::hasFamily(c)) { family = c; break; }
        break;
    }
    cache.insert(key, family);
    return family;
}

void InstallFontSubstitutions()
{
    // Qt tries the substitutes in list order, so the order in the table matters here too.
    for (const auto& [name, candidates] : table()) QFont::insertSubstitutions(name, candidates);
}
