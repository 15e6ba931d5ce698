/*
 * Handles a workbook's zip archive as a list of named parts and keeps the source archive open, so
 * that a part is unpacked only when asked for. Reading checks the number of entries and their
 * declared sizes first; lookups then unpack a part once and cache its bytes, and changes stay in
 * memory. Writing builds a new archive from cached and still packed parts. The result goes to a
 * temporary file that is renamed over the target.
 */
#include "platform/workbook/ZipPackage.h"

#include "platform/Settings.h"
#include "platform/workbook/LegacyWorkbook.h"
#include "platform/workbook/WorkbookError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <zip.h>

namespace xl::detail {

namespace {
// Limits against archives that unpack to far more than any workbook of this system. A part's size
// is checked before it is unpacked, and no more than that size is ever unpacked.
constexpr qint64 kDefaultMaxPartMiB = 64;
// This is 1024 MiB for all parts together; the limit for a single part is worked out in read.
constexpr zip_uint64_t kMaxTotalSize = 1024ull << 20;
constexpr zip_int64_t kMaxEntries = 100000;

// When zip_open fails there is no archive to ask, so the message is made from the bare code. It is
// copied before zip_error_fini frees it.
QString zipMessage(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString s = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return s;
}
} // namespace

ZipPackage ZipPackage::read(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile()) throw WorkbookError(QStringLiteral("找不到工作簿文件：%1").arg(path));
    // Tested before zip_open so that an old-format file gets its own message instead of the
    // general one below.
    if (isLegacyWorkbook(path)) throw WorkbookError(legacyWorkbookMessage(path));

    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!za) {
        if (err == ZIP_ER_NOZIP || err == ZIP_ER_INCONS)
            throw WorkbookError(QStringLiteral("文件不是Excel工作簿(.xlsx)：%1").arg(path));
        throw WorkbookError(QStringLiteral("无法打开工作簿文件%1：%2").arg(path, zipMessage(err)));
    }
    ZipPackage pkg;
    pkg.path_ = path;
    // From here source_ owns the archive, so the throws below release it too. zip_discard closes
    // it without writing anything.
    pkg.source_.reset(za, zip_discard);
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n < 0 || n > kMaxEntries) throw WorkbookError(QStringLiteral("工作簿文件已损坏：%1").arg(path));
    // The sizes the parts declare are checked here, for every part, before any is unpacked.
    const zip_uint64_t maxPartSize = zip_uint64_t(std::min<qint64>(InstallationLimit("WorkbookPartMB", kDefaultMaxPartMiB), 1024)) << 20;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            throw WorkbookError(QStringLiteral("工作簿文件已损坏：%1").arg(path));
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(u'/')) continue; // a folder entry
        // The size is added before the test, so the part that crosses the limit is itself refused.
        // With 64 MiB parts, sixteen reach exactly 1024 MiB and pass, and the seventeenth throws.
        total += st.size;
        if (st.size > maxPartSize || total > kMaxTotalSize)
            throw WorkbookError(QStringLiteral("工作簿文件过大，无法读取：%1").arg(path));
        // The index is kept for unpacking later, and the empty data marks the part as still
        // packed.
        pkg.entries_.push_back({name, i, std::nullopt});
    }
    return pkg;
}

const ZipPackage::Entry* ZipPackage::entry(const QString& name) const
{
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool ZipPackage::contains(const QString& name) const { return entry(name) != nullptr; }

// Returns null only for an unknown name; a part that cannot be unpacked throws. The pointer leads
// into the entry list, so treat it as valid only until the next set or remove.
const QByteArray* ZipPackage::find(const QString& name) const
{
    const Entry* e = entry(name);
    if (!e) return nullptr;
    // This also serves parts added by set, whose index of -1 must not reach libzip.
    if (e->data) return &*e->data;
    zip_t* za = source_.get();
    const QString broken = QStringLiteral("工作簿文件已损坏：%1（%2）").arg(path_, name);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, zip_uint64_t(e->index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) throw WorkbookError(broken);
    // No more than the size read checked is ever unpacked.
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    zip_file_t* f = zip_fopen_index(za, zip_uint64_t(e->index), 0);
    if (!f) throw WorkbookError(broken);
    const zip_int64_t got = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (got < 0 || zip_uint64_t(got) != st.size) throw WorkbookError(broken);
    // Caching has an effect on write: a part that was unpacked once is packed afresh instead of
    // being copied as it was.
    e->data = std::move(data);
    return &*e->data;
}

// An existing part keeps its place in the archive and a new one goes to the end. The index -1 says
// it has no counterpart in the source.
void ZipPackage::set(const QString& name, const QByteArray& data)
{
    for (auto& e : entries_)
        if (e.name == name) {
            e.data = data;
            return;
        }
    entries_.push_back({name, -1, data});
}

void ZipPackage::remove(const QString& name)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

void ZipPackage::write(const QString& path) const
{
    replaceFileAtomically(path, [this](const QString& temp) {
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!za) throw WorkbookError(QStringLiteral("无法写入工作簿文件：%1").arg(zipMessage(err)));
        // The message must be read before zip_discard frees the archive. The lambda always throws,
        // so its callers need no return after it.
        const auto fail = [za] {
            const QString why = QString::fromLocal8Bit(zip_strerror(za));
            zip_discard(za);
            throw WorkbookError(QStringLiteral("无法写入工作簿文件：%1").arg(why));
        };
        for (const auto& e : entries_) {
            // A part never unpacked is copied as it was packed, without unpacking it.
            const bool packed = !e.data;
            // libzip does not copy or free the buffer, and reads it only in zip_close, so the
            // entries must stay unchanged until then.
            zip_source_t* src = packed ? zip_source_zip(za, source_.get(), zip_uint64_t(e.index), ZIP_FL_COMPRESSED, 0, -1)
                                       : zip_source_buffer(za, e.data->constData(), zip_uint64_t(e.data->size()), 0);
            const zip_int64_t added = src ? zip_file_add(za, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
            if (added < 0) {
                // zip_file_add takes over the source only on success, so after a failure it has to
                // be freed here.
                if (src) zip_source_free(src);
                fail();
            }
            // Kept in its own method, libzip copies it as it is; otherwise it would repack it.
            zip_stat_t st;
            zip_stat_init(&st);
            if (packed && zip_stat_index(source_.get(), zip_uint64_t(e.index), 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_METHOD))
                zip_set_file_compression(za, zip_uint64_t(added), st.comp_method, 0);
        }
        // The data is written here, so source_ must still be open. A failed close leaves the
        // archive allocated, which lets fail read the error and discard it.
        if (zip_close(za) != 0) fail();
    });
}

// Lets the writer fill a temporary file and renames it over the target as the last step, so the
// path shows either the old file or the complete new one.
void replaceFileAtomically(const QString& path, const std::function<void(const QString&)>& writer)
{
    QFileInfo target(path);
    // Replace the file a link points to, not the link.
    const QString finalPath = target.isSymLink() && target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
    const QFileInfo fi(finalPath);
    if (!fi.absoluteDir().exists()) throw WorkbookError(QStringLiteral("文件夹不存在：%1").arg(fi.absolutePath()));
    if (fi.exists() && fi.isDir()) throw WorkbookError(QStringLiteral("无法保存工作簿：%1是文件夹").arg(finalPath));
    // A read-only file is not replaced behind its owner's back.
    if (fi.exists() && !fi.isWritable()) throw WorkbookError(QStringLiteral("工作簿文件是只读的，无法保存：%1").arg(finalPath));

    // The file is placed in the target's folder because rename works only within one file system.
    // The random number keeps two saves of the same workbook apart.
    const QString temp = fi.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp")
                                                       .arg(fi.fileName())
                                                       .arg(QRandomGenerator::global()->generate64(), 0, 16));
    try {
        writer(temp);
        // A writer can return without having made a file: libzip writes none for an archive
        // without entries.
        QFile f(temp);
        if (!f.exists()) throw WorkbookError(QStringLiteral("无法写入工作簿文件：%1").arg(finalPath));
        // The data is flushed before the rename, so that a crash does not leave the final name on
        // a file whose contents never reached the disk.
        if (f.open(QIODevice::ReadOnly)) {
            ::fsync(f.handle());
            f.close();
        }
        // The rename puts a new file in the old one's place, so the old permissions have to be
        // copied over before it.
        if (fi.exists()) QFile::setPermissions(temp, QFile::permissions(finalPath));
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(finalPath).constData()) != 0)
            throw WorkbookError(QStringLiteral("无法保存工作簿%1：%2").arg(finalPath, QString::fromLocal8Bit(strerror(errno))));
    } catch (...) {
        // Reached for errors from the writer as well as from the steps after it; the target has
        // not been replaced at this point.
        QFile::remove(temp);
        throw;
    }
}

} // namespace xl::detail
