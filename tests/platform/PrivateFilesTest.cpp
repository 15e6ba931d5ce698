/*
 * Runs the private file writers, the private folder maker and the bounded reader against real
 * files in a temporary folder, with links, folders, devices and pipes placed where a plain file is
 * expected. The helpers read back mode and content, so each test compares what is on disk and not
 * just the returned result. The writer and folder tests set the process's umask to 022, under
 * which an ordinary new file would be readable by others; owner-only modes must therefore come
 * from the code under test.
 */
#include "platform/PrivateFiles.h"
#include "platform/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat reports on the name itself, so a link is not followed to its target's mode. The mask drops
// the file type and keeps the permission bits; a missing path gives 0.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The placeholder text keeps a file that cannot be opened apart from an empty one.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// Returns void because ASSERT_TRUE needs that. A failed open leaves this helper alone; the calling
// test runs on, marked as failed.
void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The mask most desktops start programs with.
class Umask022 {
public:
    // The umask belongs to the whole process, so the destructor puts the earlier one back even
    // when an ASSERT leaves the test early.
    Umask022() : previous_(::umask(022)) {}
    ~Umask022() { ::umask(previous_); }

private:
    mode_t previous_;
};

} // namespace

TEST(PrivateFiles, WritersReplaceALinkInsteadOfWritingThroughItAndMakeOwnerOnlyFiles)
{
    using Writer = std::function<bool(const QString&, const QByteArray&, QString*)>;
    // All four ways of writing must keep the same rules, so each goes through the whole body in a
    // fresh folder.
    const std::pair<const char*, Writer> writers[] = {
        {"write", [](const QString& p, const QByteArray& b, QString* e) { return WritePrivateFile(p, b, e); }},
        {"replace", [](const QString& p, const QByteArray& b, QString* e) { return ReplacePrivateFile(p, b, e); }},
        {"write synced", [](const QString& p, const QByteArray& b, QString* e) { return WritePrivateFile(p, b, e, PrivateWrite::Synced); }},
        {"replace synced", [](const QString& p, const QByteArray& b, QString* e) { return ReplacePrivateFile(p, b, e, PrivateWrite::Synced); }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        Umask022 mask;
        const QString outside = dir.filePath("outside.txt");
        writePlain(outside, "outside bytes");
        ::chmod(QFile::encodeName(outside).constData(), 0644);
        const QString planted = dir.filePath("planted.txt");
        ASSERT_TRUE(QFile::link(outside, planted));
        ASSERT_TRUE(write(planted, "new bytes", nullptr));
        EXPECT_EQ(contentOf(outside), "outside bytes");
        // A writer that set its mode through the link would have left 0600 here.
        EXPECT_EQ(modeOf(outside), 0644u);
        EXPECT_FALSE(QFileInfo(planted).isSymLink());
        EXPECT_EQ(contentOf(planted), "new bytes");
        EXPECT_EQ(modeOf(planted), 0600u);

        // A dangling link is no way out either, and an earlier plain file is replaced.
        const QString dangling = dir.filePath("dangling.txt");
        ASSERT_TRUE(QFile::link(dir.filePath("made-by-writer.txt"), dangling));
        ASSERT_TRUE(write(dangling, "x", nullptr));
        EXPECT_FALSE(QFile::exists(dir.filePath("made-by-writer.txt")));
        ASSERT_TRUE(write(dangling, "second", nullptr));
        EXPECT_EQ(contentOf(dangling), "second");
        // Looks for leftovers of the writes so far; QDir::System also lists broken links and
        // special files, which a plain listing would leave out.
        EXPECT_TRUE(QDir(dir.path()).entryList({"*.part"}, QDir::AllEntries | QDir::System).isEmpty());

        // A folder at the name is not removed.
        ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
        QString error;
        EXPECT_FALSE(write(dir.filePath("folder"), "x", &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
    }
}

TEST(PrivateFiles, FoldersAreOwnerOnlyAndALinkAtTheNameIsRefused)
{
    QTemporaryDir dir;
    Umask022 mask;
    // The parent "a" does not exist yet either, so the call has to make both levels.
    const QString fresh = dir.filePath("a/Temp");
    ASSERT_TRUE(MakePrivateFolder(fresh));
    EXPECT_EQ(modeOf(fresh), 0700u);

    const QString older = dir.filePath("older");
    ASSERT_TRUE(QDir(dir.path()).mkdir("older"));
    ::chmod(QFile::encodeName(older).constData(), 0755);
    // An existing folder is accepted, but narrowed from 0755 to 0700.
    ASSERT_TRUE(MakePrivateFolder(older));
    EXPECT_EQ(modeOf(older), 0700u);

    const QString elsewhere = dir.filePath("elsewhere");
    ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
    ::chmod(QFile::encodeName(elsewhere).constData(), 0755);
    ASSERT_TRUE(QFile::link(elsewhere, dir.filePath("linked")));
    QString error;
    EXPECT_FALSE(MakePrivateFolder(dir.filePath("linked"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(modeOf(elsewhere), 0755u);
}

TEST(SmallFile, ReadsUpToTheLimitAndStopsWhileReadingPastIt)
{
    QTemporaryDir dir;
    const QString exact = dir.filePath("exact.txt");
    writePlain(exact, QByteArray(100, 'a'));
    // The limit itself is still allowed: 100 bytes pass with 100 and throw with 99. A missing file
    // or a folder gives no value instead of an exception.
    EXPECT_EQ(ReadSmallFile(exact, 100), QByteArray(100, 'a'));
    EXPECT_FALSE(ReadSmallFile(dir.filePath("missing.txt")).has_value());
    EXPECT_FALSE(ReadSmallFile(dir.path()).has_value());
    try {
        ReadSmallFile(exact, 99);
        ADD_FAILURE() << "read past the limit";
    } catch (const FileTooLargeError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), "文件过大，无法读取：" + QDir::toNativeSeparators(exact));
    }

    // Sizes on disk that lie: a sparse file of 1.5 GB, a link to a device whose size reads 0.
    const QString sparse = dir.filePath("sparse.txt");
    writePlain(sparse, {});
    ASSERT_EQ(::truncate(QFile::encodeName(sparse).constData(), 1536LL * 1024 * 1024), 0);
    const QString zero = dir.filePath("zero.txt");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    // A size check before reading would let the endless device through, so the limit must also be
    // counted while reading. The sparse file takes almost no disk space.
    for (const QString& path : {sparse, zero}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(ReadSmallFile(path), FileTooLargeError);
    }

    // A pipe with no writer reads as empty instead of waiting.
    const QString pipe = dir.filePath("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // An ordinary blocking open of a pipe for reading waits for a writer and would hang the test.
    // The result is an empty value, unlike the missing file's absent one.
    EXPECT_EQ(ReadSmallFile(pipe), QByteArray());
}
