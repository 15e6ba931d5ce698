// A nested transaction's journal on SQLite: a small one stays in memory (once it went to a
// temporary file, every page written after it in the same transaction was written to that file
// too), and a large one still goes to its file and lands.
#include "DbFixture.h"

#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>

namespace {

class SavepointJournalTest : public DbFixture {
protected:
    // Rows of about 1,500 bytes: two to a page of 4 KiB.
    void fill(int rows)
    {
        exec("CREATE TABLE journal_probe (id INTEGER PRIMARY KEY, t VARCHAR(2000))");
        Transaction batch(db());
        for (int i = 0; i < rows; ++i) exec("INSERT INTO journal_probe (t) VALUES (?)", {QString(1500, u'x')});
        batch.commit();
    }
    int rowsOf(QChar c) { return db().scalar("SELECT count(*) FROM journal_probe WHERE t = ?", {QString(1500, c)}).toInt(); }
};

// SQLite unlinks its temporary files as it opens them; the descriptor names one as deleted.
int openTemporaryFiles()
{
    int n = 0;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        if (QFileInfo(fd.symLinkTarget()).fileName().startsWith(QLatin1String("etilqs_"))) ++n;
    return n;
}

TEST_F(SavepointJournalTest, ASavepointOfSomeTwentyPagesWritesNoTemporaryFile)
{
    if (onPostgres()) GTEST_SKIP() << "SQLite's journal";
    fill(400);
    Transaction outer(db());
    {
        // Beyond the library's own 64 KiB.
        Transaction inner(db());
        exec("UPDATE journal_probe SET t = ? WHERE id <= 40", {QString(1500, u'y')});
        EXPECT_EQ(openTemporaryFiles(), 0);
        inner.commit();
    }
    exec("UPDATE journal_probe SET t = ? WHERE id > 390", {QString(1500, u'z')});
    EXPECT_EQ(openTemporaryFiles(), 0);
    outer.commit();
    EXPECT_EQ(rowsOf(u'y'), 40);
    EXPECT_EQ(rowsOf(u'z'), 10);
}

TEST_F(SavepointJournalTest, ASavepointOfThousandsOfPagesGoesToItsFileAndLandsOrRollsBack)
{
    if (onPostgres()) GTEST_SKIP() << "SQLite's journal";
    fill(7000);   // some 14 MB: past any journal kept in memory
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Transaction outer(db());
        {
            Transaction inner(db());
            exec("UPDATE journal_probe SET t = ?", {QString(1500, u'y')});
            if (keep) inner.commit();
        }
        outer.commit();
        EXPECT_EQ(rowsOf(u'y'), keep ? 7000 : 0);
    }
}

} // namespace
