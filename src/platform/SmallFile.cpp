#include "platform/SmallFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

FileTooLargeError::FileTooLargeError(const QString& path)
    : std::runtime_error(FileTooLargeMessage(path).toStdString()), path_(path)
{
}

QString FileTooLargeMessage(const QString& path)
{
    return QStringLiteral("文件过大，无法读取：%1").arg(QDir::toNativeSeparators(path));
}

std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 limit)
{
    // Not blocking: a pipe planted at the name reads as empty instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    QByteArray bytes;
    constexpr qint64 kChunk = 64 * 1024;
    for (;;) {
        // One byte past the limit tells a file of exactly the limit from a larger one.
        const qint64 room = std::min(kChunk, limit + 1 - bytes.size());
        if (room <= 0) {
            ::close(fd);
            throw FileTooLargeError(path);
        }
        const qsizetype at = bytes.size();
        bytes.resize(at + room);
        const ssize_t n = ::read(fd, bytes.data() + at, size_t(room));
        if (n < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            ::close(fd);
            return std::nullopt;
        }
        bytes.resize(at + std::max<qsizetype>(n, 0));
        if (n <= 0) break;
    }
    ::close(fd);
    return bytes;
}
