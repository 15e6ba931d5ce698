// The checked-out sources, for tests that hold the code to its own rules.
#pragma once
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

inline QString SourceRoot() { return QStringLiteral(TESMARO_SOURCE_DIR); }

// Every .h and .cpp below src/, as paths relative to the source root ("src/data/…").
inline QStringList SourceFiles()
{
    QStringList files;
    const QDir root(SourceRoot());
    QDirIterator it(root.filePath("src"), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << root.relativeFilePath(it.next());
    files.sort();
    return files;
}

inline QString ReadSource(const QString& relativePath)
{
    QFile f(QDir(SourceRoot()).filePath(relativePath));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
