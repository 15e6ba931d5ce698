#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool failed(QString* error, int number)
{
    if (error) *error = QString::fromLocal8Bit(std::strerror(number));
    return false;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

} // namespace

bool SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool MakePrivateFolder(const QString& path, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    if (!QDir().mkpath(path)) return failed(error, errno ? errno : EACCES);
    // The folder itself, not what a link at its name points to.
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return failed(error, errno);
    if (!S_ISDIR(st.st_mode)) return failed(error, ENOTDIR);
    if ((st.st_mode & 07777) != S_IRWXU && ::chmod(name.constData(), S_IRWXU) != 0) return failed(error, errno);
    return true;
}

namespace {

// Creates the file exclusively without following links, owner-only, and writes the bytes; with
// `sync`, flushed to disk before it is closed. The folder's entry is not flushed.
bool writeNew(const QString& path, const QByteArray& bytes, QString* error, bool sync)
{
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT) return failed(error, errno);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return failed(error, errno);
    const bool written = writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(name.constData());
        return failed(error, written ? EIO : writeError);
    }
    return true;
}

bool syncFolderOf(const QString& path, QString* error)
{
    return SyncFolder(QFileInfo(path).absolutePath()) || failed(error, errno);
}

} // namespace

bool WritePrivateFile(const QString& path, const QByteArray& bytes, QString* error, PrivateWrite how)
{
    const bool synced = how == PrivateWrite::Synced;
    return writeNew(path, bytes, error, synced) && (!synced || syncFolderOf(path, error));
}

bool ReplacePrivateFile(const QString& path, const QByteArray& bytes, QString* error, PrivateWrite how)
{
    // A name of its own for each writer: two workstations saving at once never share a partial file.
    const QString partial = QStringLiteral("%1.%2.part").arg(path).arg(QRandomGenerator::global()->generate64(), 0, 16);
    const bool synced = how == PrivateWrite::Synced;
    if (!writeNew(partial, bytes, error, synced)) return false;
    // rename replaces an entry at the name, a link included, and never writes through it.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        const int number = errno;
        ::unlink(QFile::encodeName(partial).constData());
        return failed(error, number);
    }
    return !synced || syncFolderOf(path, error);
}
