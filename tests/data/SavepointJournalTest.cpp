// A nested transaction's journal on SQLite stays in memory: once it went to a temporary file, every
// page written after it in the same transaction was written to that file too.
#include "DbFixture.h"

#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>

namespace {

class SavepointJournalTest : public DbFixture {};

// SQLite unlinks its temporary files as it opens them; the descriptor names one as deleted.
int openTemporaryFiles()
{
    int n = 0;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        if (QFileInfo(fd.symLinkTarget()).fileName().startsWith(QLatin1String("etilqs_"))) ++n;
    return n;
}

TEST_F(SavepointJournalTest, ANestedTransactionOfManyPagesWritesNoTemporaryFile)
{
    if (onPostgres()) GTEST_SKIP() << "SQLite's journal";
    exec("CREATE TABLE journal_probe (id INTEGER PRIMARY KEY, t VARCHAR(2000))");
    const QString text(1500, u'x');
    for (int i = 0; i < 400; ++i) exec("INSERT INTO journal_probe (t) VALUES (?)", {text});

    Transaction outer(db());
    {
        // About 150 pages of 4 KiB changed inside the savepoint: far beyond the library's 64 KiB.
        Transaction inner(db());
        exec("UPDATE journal_probe SET t = ?", {QString(1500, u'y')});
        EXPECT_EQ(openTemporaryFiles(), 0);
        inner.commit();
    }
    exec("UPDATE journal_probe SET t = ? WHERE id = 1", {QStringLiteral("z")});
    EXPECT_EQ(openTemporaryFiles(), 0);
    outer.commit();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM journal_probe WHERE t = ?", {QString(1500, u'y')}).toInt(), 399);
}

} // namespace
