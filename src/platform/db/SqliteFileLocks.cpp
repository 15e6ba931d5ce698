// SQLite locks with POSIX record locks, which belong to the process: closing ANY descriptor of the
// file drops them all, and Qt's file and print dialogs open the files of the folders they list. A
// database left unlocked lets another process delete its WAL under the running program, and the
// postings written after that are lost. Open-file-description locks belong to one open file
// description instead, and still conflict with other processes' POSIX locks.
//
// SQLite counts locks per file (device and inode) across all its connections in the process and may
// take a lock through one connection's descriptor and release it through another's; so every lock
// on a file goes through one private description of it, which lives as long as SQLite has the file
// open. That keeps the process-wide semantics SQLite expects, minus the foreign close.
#include "platform/db/SqliteFileLocks.h"

#include <sqlite3.h>

#ifdef __linux__
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#endif

#if defined(__linux__) && defined(F_OFD_SETLK)

namespace {

using LockedFileId = std::pair<dev_t, ino_t>;

struct LockedFile {
    int users = 0;      // SQLite's open descriptors of the file
    int lockFd = -1;    // the private description every lock goes through
};

std::mutex gLockMutex;
std::map<int, LockedFileId> gSqliteDescriptors;
std::map<LockedFileId, LockedFile> gLockedFiles;

// Under gLockMutex.
void trackDescriptor(int fd)
{
    struct stat st;
    if (gSqliteDescriptors.count(fd) || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
    const LockedFileId id{st.st_dev, st.st_ino};
    gSqliteDescriptors[fd] = id;
    ++gLockedFiles[id].users;
}

// The descriptor to lock `fd`'s file through: a new description of the same file, for writing
// where the file allows it (a read lock needs reading, a write lock writing).
int lockDescriptor(int fd)
{
    std::lock_guard guard(gLockMutex);
    trackDescriptor(fd);
    const auto d = gSqliteDescriptors.find(fd);
    if (d == gSqliteDescriptors.end()) return fd;
    LockedFile& file = gLockedFiles[d->second];
    if (file.lockFd < 0) {
        char path[40];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        file.lockFd = ::open(path, O_RDWR | O_CLOEXEC);
        if (file.lockFd < 0) file.lockFd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (file.lockFd < 0) file.lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    }
    return file.lockFd >= 0 ? file.lockFd : fd;
}

int lockingOpen(const char* path, int flags, int mode)
{
    const int fd = ::open(path, flags, mode);
    if (fd >= 0) {
        const int saved = errno;
        std::lock_guard guard(gLockMutex);
        trackDescriptor(fd);
        errno = saved;
    }
    return fd;
}

int lockingClose(int fd)
{
    int lockFd = -1;
    {
        std::lock_guard guard(gLockMutex);
        const auto d = gSqliteDescriptors.find(fd);
        if (d != gSqliteDescriptors.end()) {
            const auto f = gLockedFiles.find(d->second);
            if (--f->second.users == 0) {
                lockFd = f->second.lockFd;
                gLockedFiles.erase(f);
            }
            gSqliteDescriptors.erase(d);
        }
    }
    if (lockFd >= 0) ::close(lockFd);
    return ::close(fd);
}

int lockingFcntl(int fd, int command, ...)
{
    va_list args;
    va_start(args, command);
    void* argument = va_arg(args, void*);
    va_end(args);
    const int ofd = command == F_SETLK    ? F_OFD_SETLK
                    : command == F_SETLKW ? F_OFD_SETLKW
                    : command == F_GETLK  ? F_OFD_GETLK
                                          : 0;
    if (ofd == 0) return ::fcntl(fd, command, argument);
    auto* lock = static_cast<struct flock*>(argument);
    struct flock own = *lock;
    own.l_pid = 0;  // required of these locks
    const int rc = ::fcntl(lockDescriptor(fd), ofd, &own);
    if (rc == 0 && command == F_GETLK) *lock = own;
    return rc;
}

} // namespace

void InstallSqliteFileLocks()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
        if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall) return;
        auto set = [vfs](const char* name, sqlite3_syscall_ptr call) {
            return vfs->xSetSystemCall(vfs, name, call) == SQLITE_OK;
        };
        // Tracking first; a descriptor opened before is tracked at its first lock. Without the
        // close no descriptor may be tracked, or a reused number would lock another file.
        if (!set("open", reinterpret_cast<sqlite3_syscall_ptr>(&lockingOpen))) return;
        if (!set("close", reinterpret_cast<sqlite3_syscall_ptr>(&lockingClose))) {
            set("open", nullptr);
            return;
        }
        set("fcntl", reinterpret_cast<sqlite3_syscall_ptr>(&lockingFcntl));
    });
}

#else

void InstallSqliteFileLocks() {}

#endif
