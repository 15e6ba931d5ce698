// The checked-out sources, for tests that hold the code to its own rules.
#pragma once
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

inline QString SourceRoot() { return QStringLiteral(TESMARO_SOURCE_DIR); }

// Every file below src/ that the build compiles, as paths relative to the source root
// ("src/data/…"): all but the CMake files and the program's data files (layouts read beside the
// program, resource lists), whatever a source's extension, so a file included under another
// ending is read too.
inline QStringList SourceFiles()
{
    static const QStringList data{QStringLiteral("ini"), QStringLiteral("qrc")};
    QStringList files;
    const QDir root(SourceRoot());
    QDirIterator it(root.filePath("src"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (file.fileName() == QStringLiteral("CMakeLists.txt") || file.suffix() == QStringLiteral("cmake")
            || data.contains(file.suffix().toLower()))
            continue;
        files << root.relativeFilePath(file.filePath());
    }
    files.sort();
    return files;
}

// Every CMake file of the build: the top CMakeLists.txt and each CMakeLists.txt or *.cmake below
// cmake/, src/, tests/ and bench/.
inline QStringList CMakeFiles()
{
    QStringList files{QStringLiteral("CMakeLists.txt")};
    const QDir root(SourceRoot());
    for (const char* folder : {"cmake", "src", "tests", "bench"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {"CMakeLists.txt", "*.cmake"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) files << root.relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

inline QString ReadSource(const QString& relativePath)
{
    QFile f(QDir(SourceRoot()).filePath(relativePath));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The area of a file below src/: "collection" for "src/collection/posting/X.cpp".
inline QString AreaOf(const QString& file) { return file.section(u'/', 1, 1); }

// The 1-based line of a position in a text.
inline int LineAt(const QString& text, qsizetype pos) { return int(text.left(pos).count(u'\n')) + 1; }

// Whether a position lies in a comment: after "//" outside a string on its line, or on a line of
// a block comment (one starting with "/*" or "*").
inline bool InComment(const QString& text, qsizetype pos)
{
    const qsizetype lineStart = pos == 0 ? 0 : text.lastIndexOf(u'\n', pos - 1) + 1;
    const QString lead = text.mid(lineStart, pos - lineStart);
    const QString trimmed = lead.trimmed();
    if (trimmed.startsWith(QStringLiteral("/*")) || trimmed.startsWith(u'*')) return true;
    bool inString = false;
    for (qsizetype i = 0; i < lead.size(); ++i) {
        if (lead[i] == u'\\') {
            ++i;
        } else if (lead[i] == u'"') {
            inString = !inString;
        } else if (!inString && lead[i] == u'\'') {
            const qsizetype close = lead.indexOf(u'\'', i + (lead.mid(i + 1, 1) == QStringLiteral("\\") ? 3 : 2));
            i = close < 0 ? lead.size() : close;
        } else if (!inString && lead[i] == u'/' && i + 1 < lead.size() && lead[i + 1] == u'/') {
            return true;
        }
    }
    return false;
}
