// The embedded database keeps its lock while anything in the process opens and closes its files
// (file and print dialogs list its folder and read the files' first bytes), so another process
// that opens and closes it neither checkpoints nor deletes the WAL under the program.
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/PrinterCanvas.h"
#include "platform/db/Db.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// SQLite's shared-lock bytes of the database file, and the -shm byte every connection holds.
constexpr off_t kSharedFirst = 0x40000000 + 2;
constexpr off_t kSharedSize = 510;
constexpr off_t kShmAlive = 128;

int openDescriptors() { return int(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size()); }

// Waits until a folder model has listed `folder` and had time to learn its files' types.
void waitForListing(QFileSystemModel& model, const QString& folder)
{
    bool listed = false;
    QObject::connect(&model, &QFileSystemModel::directoryLoaded, [&](const QString& path) {
        if (QDir(path) == QDir(folder)) listed = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed || model.rowCount(model.index(folder)) > 0; }, 10000));
    QTest::qWait(500);
}

class SqliteFileLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        cli_ = QStandardPaths::findExecutable("sqlite3");
        if (cli_.isEmpty()) GTEST_SKIP() << "the sqlite3 program is not installed";
        ASSERT_TRUE(dir_.isValid());
        db_ = open();
        db_->exec("CREATE TABLE probe (id INTEGER PRIMARY KEY)");
        db_->exec("INSERT INTO probe (id) VALUES (1)");
    }

    void TearDown() override
    {
        db_.reset();
        for (const int fd : probes_) ::close(fd);
    }

    QString file() const { return dir_.filePath("data.db"); }
    std::unique_ptr<Db> open() const { return Db::open("Provider=SQLite;Data Source=" + file(), 30, true); }

    // The row count another process reads; it opens and closes the database.
    QString countFromAnotherProcess() const
    {
        QProcess cli;
        cli.start(cli_, {file(), "SELECT count(*) FROM probe"});
        if (!cli.waitForFinished(30000)) return "timeout";
        return QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError()).trimmed();
    }

    // Whether a write lock on the range would conflict with a lock held on it (by this process
    // too: the probe is an open file description of its own). The probe stays open to the end, so
    // that without the program's locks its close cannot drop them.
    bool lockedAgainstOthers(const QString& path, off_t start, off_t length)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        probes_.push_back(fd);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = start;
        lock.l_len = length;
        return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    }

    // After another process opened and closed the database, `writer`'s WAL and locks are still
    // there and its next write is visible to other processes.
    void expectStillLocked(Db& writer)
    {
        const qint64 rows = writer.scalar("SELECT count(*) FROM probe").toLongLong();
        EXPECT_EQ(countFromAnotherProcess(), QString::number(rows));
        EXPECT_TRUE(QFile::exists(file() + "-wal"));
        EXPECT_TRUE(lockedAgainstOthers(file(), kSharedFirst, kSharedSize));
        EXPECT_TRUE(lockedAgainstOthers(file() + "-shm", kShmAlive, 1));
        writer.exec("INSERT INTO probe DEFAULT VALUES");
        EXPECT_EQ(countFromAnotherProcess(), QString::number(rows + 1));
    }

    QString cli_;
    QTemporaryDir dir_;
    std::unique_ptr<Db> db_;
    std::vector<int> probes_;
};

TEST_F(SqliteFileLocks, OpeningAndClosingItsFilesElsewhereInTheProcessKeepsTheLock)
{
    for (const char* suffix : {"", "-shm", "-wal"}) {
        QFile f(file() + suffix);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << suffix;
        f.read(64);
        f.close();
    }
    expectStillLocked(*db_);
}

TEST_F(SqliteFileLocks, FileDialogsOnItsFolderKeepTheLock)
{
    for (const bool save : {false, true}) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            waitForListing(*model, dir_.path());
            dialog->reject();
        });
        const FileDialogRequest request{dir_.path(), QString(), "所有文件|*.*"};
        EXPECT_TRUE((save ? ChooseSaveFile(nullptr, request) : ChooseOpenFile(nullptr, request)).isEmpty());
    }
    expectStillLocked(*db_);
}

TEST_F(SqliteFileLocks, PrintingToAFileInItsFolderKeepsTheLock)
{
    const QString pdf = dir_.filePath("receipt.pdf");
    {
        PrinterCanvas printer;
        ModalScript typeFileName([&](QWidget& w) {
            auto& dialog = dynamic_cast<QPrintDialog&>(w);
            dialog.show();
            // The file entry: the last printer, then the name typed with its completion.
            if (auto* printers = dialog.findChild<QComboBox*>("printers")) printers->setCurrentIndex(printers->count() - 1);
            auto* name = dialog.findChild<QLineEdit*>("filename");
            EXPECT_NE(name, nullptr);
            if (!name) return int(QDialog::Rejected);
            name->clear();
            QTest::keyClicks(name, dir_.path() + "/");
            if (auto* model = name->completer() ? qobject_cast<QFileSystemModel*>(name->completer()->model()) : nullptr)
                waitForListing(*model, dir_.path());
            else
                QTest::qWait(1000);
            QTest::keyClicks(name, "receipt.pdf");
            dialog.accept();
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(ChoosePrinter(printer, {PrinterDialog::Print}).accepted);
        EXPECT_EQ(printer.DeviceName(), pdf);
        printer.Print("收据");
        printer.EndDoc();
    }
    EXPECT_TRUE(QFile::exists(pdf));
    expectStillLocked(*db_);
}

// SQLite takes a file's lock through one connection's descriptor and may release or raise it
// through another's; closing the first connection leaves the second locked and working.
TEST_F(SqliteFileLocks, TwoConnectionsOfTheProcessShareTheLock)
{
    auto second = open();
    db_->exec("INSERT INTO probe DEFAULT VALUES");
    EXPECT_EQ(second->scalar("SELECT count(*) FROM probe").toLongLong(), 2);
    second->exec("INSERT INTO probe DEFAULT VALUES");
    EXPECT_EQ(db_->scalar("SELECT count(*) FROM probe").toLongLong(), 3);
    db_.reset();
    expectStillLocked(*second);
    // The last connection to close takes the whole file, folds the WAL in and removes it.
    second.reset();
    EXPECT_FALSE(QFile::exists(file() + "-wal"));
    EXPECT_EQ(countFromAnotherProcess(), "4");
}

// Each database's lock descriptors go with its last connection.
TEST_F(SqliteFileLocks, ClosedDatabasesLeaveNoDescriptors)
{
    db_.reset();
    const int before = openDescriptors();
    for (int i = 0; i < 3; ++i) {
        auto a = open();
        auto b = open();
        a->exec("INSERT INTO probe DEFAULT VALUES");
        b->scalar("SELECT count(*) FROM probe");
    }
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
