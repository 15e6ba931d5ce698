// The files inside a workbook package (a zip archive), and writing a package to a path so that
// the path either keeps its old file or gets the complete new one. A part read from a file is
// unpacked when it is first asked for: a workbook holding parts it never refers to costs no more
// than the parts it uses, and those parts are written back as they were packed.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct zip;

namespace xl::detail {

class ZipPackage {
public:
    // Throws WorkbookError for a missing file, an old binary workbook, a file that is no zip or
    // parts that would unpack past the limits.
    static ZipPackage read(const QString& path);

    // Unpacks the part on first use; throws WorkbookError when it cannot be unpacked.
    const QByteArray* find(const QString& name) const;
    bool contains(const QString& name) const;
    void set(const QString& name, const QByteArray& data);  // replaces or appends
    void remove(const QString& name);

    // Throws WorkbookError; the file at path is untouched on failure.
    void write(const QString& path) const;

private:
    struct Entry {
        QString name;
        qint64 index = -1;                      // in the file read, or -1 for a part set here
        mutable std::optional<QByteArray> data; // unpacked, or set here
    };

    const Entry* entry(const QString& name) const;

    QString path_;
    std::shared_ptr<zip> source_;   // the file read, open while its parts may still be asked for
    std::vector<Entry> entries_;
};

// Writes a new file beside path through the writer, then puts it in place of path in one step.
// The writer gets the temporary path and throws on failure; a file at path keeps its permissions.
void replaceFileAtomically(const QString& path, const std::function<void(const QString& tempPath)>& writer);

} // namespace xl::detail
