// The checked-out sources, for tests that hold the code to its own rules.
#pragma once
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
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

// Sources by path below the source root ("src/data/…") → text; tests plant sources of their own.
using Sources = QHash<QString, QString>;

inline Sources AllSources()
{
    Sources sources;
    for (const QString& file : SourceFiles()) sources.insert(file, ReadSource(file));
    return sources;
}

// Whether the quote at pos separates digits (1'000'000) rather than opening a character literal,
// which may carry a prefix (u'|', U'x', L'x', u8'x').
inline bool DigitSeparatorAt(const QString& text, qsizetype pos)
{
    qsizetype start = pos;
    while (start > 0 && (text[start - 1].isLetterOrNumber() || text[start - 1] == u'_')) --start;
    const QString word = text.mid(start, pos - start);
    static const QStringList prefixes{QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("L"), QStringLiteral("u8")};
    return !word.isEmpty() && !prefixes.contains(word);
}

// The text with comments blanked, and string and character literals too unless keepStrings;
// positions and line breaks stay.
inline QString Blanked(const QString& text, bool keepStrings)
{
    QString out = text;
    const qsizetype n = text.size();
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n') out[k] = u' ';
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            qsizetype end = text.indexOf(u'\n', i);
            if (end < 0) end = n;
            blank(i, end);
            i = end;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == u'R' && text.mid(i, 2) == QStringLiteral("R\"") && (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == u'_'))) {
            const qsizetype open = text.indexOf(u'(', i + 2);
            const QString close = u')' + text.mid(i + 2, open - i - 2) + u'"';
            qsizetype end = open < 0 ? -1 : text.indexOf(close, open);
            end = end < 0 ? n : end + close.size();
            if (!keepStrings) blank(i + 2, end - 1);
            i = end;
        } else if (c == u'"' || (c == u'\'' && !DigitSeparatorAt(text, i))) {
            qsizetype j = i + 1;
            while (j < n && text[j] != c && text[j] != u'\n') j += text[j] == u'\\' ? 2 : 1;
            if (!keepStrings) blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The files a file includes, resolved below src/ or (in double quotes) beside it.
inline QStringList IncludesOf(const QString& file, const Sources& sources)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    const QString beside = file.left(file.lastIndexOf(u'/') + 1);
    for (auto it = include.globalMatch(sources.value(file)); it.hasNext();) {
        const auto m = it.next();
        const QString path = m.captured(2);
        if (sources.contains("src/" + path)) found << "src/" + path;
        else if (m.captured(1) == QStringLiteral("\"") && sources.contains(beside + path)) found << beside + path;
    }
    return found;
}

// Every file a file reaches through its includes, each with the chain of includes that reaches it
// ("a.h → b.h"), so a header in between (a bridge) hides nothing.
inline QHash<QString, QStringList> IncludeChains(const QString& file, const Sources& sources)
{
    QHash<QString, QStringList> reached;
    QStringList queue{file};
    reached.insert(file, {});
    while (!queue.isEmpty()) {
        const QString at = queue.takeFirst();
        for (const QString& next : IncludesOf(at, sources)) {
            if (reached.contains(next)) continue;
            reached.insert(next, reached.value(at) + QStringList{next});
            queue << next;
        }
    }
    reached.remove(file);
    return reached;
}
