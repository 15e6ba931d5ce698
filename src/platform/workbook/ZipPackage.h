// The files inside a workbook package (a zip archive), read whole into memory, and writing
// a package to a path so that the path either keeps its old file or gets the complete new one.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace xl::detail {

struct ZipEntry {
    QString name;
    QByteArray data;
};

class ZipPackage {
public:
    // Throws WorkbookError for a missing file, an old binary workbook or a file that is no zip.
    static ZipPackage read(const QString& path);

    const QByteArray* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    void set(const QString& name, const QByteArray& data);  // replaces or appends
    void remove(const QString& name);
    const std::vector<ZipEntry>& entries() const { return entries_; }

    // Throws WorkbookError; the file at path is untouched on failure.
    void write(const QString& path) const;

private:
    std::vector<ZipEntry> entries_;
};

// Writes a new file beside path through the writer, then puts it in place of path in one step.
// The writer gets the temporary path and throws on failure; a file at path keeps its permissions.
void replaceFileAtomically(const QString& path, const std::function<void(const QString& tempPath)>& writer);

} // namespace xl::detail
