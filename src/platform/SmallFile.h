// Small text files read whole (results, INI files, layouts). The read stops at a limit while it
// reads: the size on disk says nothing of a link to a device or a file still growing.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

// Results, INI and settings files.
inline constexpr qint64 kSmallFileLimit = 1024 * 1024;

// A file that holds more than its reader's limit; what() is FileTooLargeMessage of the path.
class FileTooLargeError : public std::runtime_error {
public:
    explicit FileTooLargeError(const QString& path);
    const QString& path() const { return path_; }

private:
    QString path_;
};

// "文件过大，无法读取：" and the path.
QString FileTooLargeMessage(const QString& path);

// The file's bytes; nullopt when it is missing or cannot be opened. Throws FileTooLargeError when
// it holds more than limit bytes.
std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit = kSmallFileLimit);
