// CheckpointAtEnd on SQLite: a run's commits stay in the write-ahead log until it ends, then reach
// the database file at once, and the connection checkpoints as it did before, after a failed run too.
#include "DbFixture.h"
#include "platform/db/CheckpointAtEnd.h"

#include <QFile>
#include <stdexcept>

namespace {

class CheckpointAtEndTest : public DbFixture {
protected:
    // The rows the database file holds by itself, without its log.
    int rowsInFile()
    {
        QString file;
        for (const Row& r : db().query("PRAGMA database_list"))
            if (r.text("name") == "main") file = r.text("file");
        const QString alone = tempPath("alone.db");
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(alone + suffix);
        EXPECT_TRUE(QFile::copy(file, alone));
        return Db::open("Provider=SQLite;Data Source=" + alone)->scalar("SELECT count(*) FROM checkpoint_probe").toInt();
    }
    void commitRows(int rows)
    {
        Transaction t(db());
        for (int i = 0; i < rows; ++i) exec("INSERT INTO checkpoint_probe (t) VALUES (?)", {QString(500, u'x')});
        t.commit();
    }
    int autoCheckpoint() { return db().scalar("PRAGMA wal_autocheckpoint").toInt(); }
};

TEST_F(CheckpointAtEndTest, CommitsReachTheFileWhenTheRunEndsAndTheConnectionCheckpointsAgain)
{
    if (onPostgres()) GTEST_SKIP() << "PostgreSQL checkpoints on its own";
    // Every commit checkpoints outside a run.
    exec("PRAGMA wal_autocheckpoint = 1");
    exec("CREATE TABLE checkpoint_probe (id INTEGER PRIMARY KEY, t TEXT)");
    ASSERT_EQ(rowsInFile(), 0);
    {
        CheckpointAtEnd checkpoint(db());
        commitRows(50);
        commitRows(50);
        EXPECT_EQ(rowsInFile(), 0);
    }
    EXPECT_EQ(rowsInFile(), 100);
    EXPECT_EQ(autoCheckpoint(), 1);

    EXPECT_THROW(
        {
            CheckpointAtEnd checkpoint(db());
            commitRows(1);
            throw std::runtime_error("a later batch failed");
        },
        std::runtime_error);
    EXPECT_EQ(rowsInFile(), 101);
    EXPECT_EQ(autoCheckpoint(), 1);
    commitRows(1);
    EXPECT_EQ(rowsInFile(), 102);
}

} // namespace
