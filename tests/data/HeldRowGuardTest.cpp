// The database refuses exactly the rows open outside acts hold, whatever writes them and however:
// a writer that forgot the claims gets the owners' refusal naming the claim, the REPLACE forms and
// a key taken over cannot delete a held row, the sqlite3 command line writes every other row, a
// dropped trigger is back at the next opening, and the online platform's record alone passes,
// for its own claims' rows and inside its own transaction.
#include "DbFixture.h"
#include "PlantedClaims.h"

#include "data/claims/HeldRowGuard.h"
#include "platform/HandlerErrors.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/HeldRowRefused.h"

#include <QProcess>
#include <QStandardPaths>

using namespace data::claims;

namespace {

TEST(HeldRowRefusalTest, IsReadFromEitherEnginesTextAndFromNothingElse)
{
    const struct {
        const char* text;
        const char* kind;   // empty: no refusal
        qint64 id, claim;   // 0: a refusal naming no row
    } cases[] = {
        {"应收款 12 被外部操作认领 3 占用，不能修改或删除", "应收款", 12, 3},
        {"ERROR:  票据 7 被外部操作认领 41 占用，不能修改或删除\nCONTEXT:  PL/pgSQL function held_row_guard_票据() line 12 at RAISE\n(P0001)",
         "票据", 7, 41},
        {"错误:  应收款 5 被外部操作认领 6 占用，不能修改或删除", "应收款", 5, 6},
        // SQLite's trigger raises a fixed text.
        {"外部操作占用的票据不能修改或删除", "票据", 0, 0},
        {"外部操作占用的应收款不能修改或删除", "应收款", 0, 0},
        // A value of the row that spells the refusal is not one.
        {"ERROR:  duplicate key value violates unique constraint \"k\"\nDETAIL:  Key (x)=(应收款 1 被外部操作认领 2 占用，不能修改或删除) already exists.",
         "", 0, 0},
        {"CHECK constraint failed: x = '外部操作占用的应收款不能修改或删除'", "", 0, 0},
        {"UNIQUE constraint failed: WYZJ.ZJ_ID", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto refused = HeldRowRefusalIn(QString::fromUtf8(c.text));
        ASSERT_EQ(refused.has_value(), *c.kind != '\0') << c.text;
        if (!refused) continue;
        EXPECT_EQ(refused->objectKind(), QString::fromUtf8(c.kind));
        EXPECT_EQ(refused->named(), c.id != 0);
        EXPECT_EQ(refused->objectId(), c.id);
        EXPECT_EQ(refused->claimId(), c.claim);
    }
}

class HeldRowGuardTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        held = receivable("001");
        free = receivable("002");
        spare = receivable("003");
        heldReceipt = receipt("0001");
        freeReceipt = receipt("0002");
        spareReceipt = receipt("0003");
        claim = PlantClaim(db(), ActObject::receivable(held), ActKind::ScanPay);
        receiptClaim = PlantClaim(db(), ActObject::receipt(heldReceipt));
        ASSERT_GT(claim, 0);
        ASSERT_GT(receiptClaim, 0);
    }
    qint64 receivable(const char* item)
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, ?, '202603', 10)", {item}, "ZJ_ID");
    }
    qint64 receipt(const char* number) { return db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {number}, "ID"); }
    bool amountIs(int amount) { return db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_JE = ?", {held, amount}).toInt() == 1; }
    // The held rows as they were planted.
    bool heldRowsIntact()
    {
        return db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_ID = ? AND ZH_ID = 1 AND ZJ_LX = '001' AND ZJ_CNY = '202603' AND ZJ_JE = 10",
                           {held}).toInt() == 1
               && db().scalar("SELECT count(*) FROM 票据 WHERE ID = ? AND 入库单编号 = 'B1' AND 票据编号 = '0001' AND 金额 IS NULL",
                              {heldReceipt}).toInt() == 1;
    }
    // The test's own statement with its rows' ids in place of {held}, {free}, {spare}, {heldReceipt}, …
    QString withIds(QString sql) const
    {
        const std::pair<const char*, qint64> ids[] = {{"{held}", held},           {"{free}", free},
                                                      {"{spare}", spare},         {"{heldReceipt}", heldReceipt},
                                                      {"{freeReceipt}", freeReceipt}, {"{spareReceipt}", spareReceipt}};
        for (const auto& [token, id] : ids) sql.replace(QString::fromUtf8(token), QString::number(id));
        return sql;
    }

    qint64 held = 0, free = 0, spare = 0, heldReceipt = 0, freeReceipt = 0, spareReceipt = 0, claim = 0, receiptClaim = 0;
};

// The handler's box says what the owners' writers say, naming the claim, not the engine's text.
TEST_F(HeldRowGuardTest, AWriterThatForgotTheClaimsGetsTheOwnersRefusal)
{
    EXPECT_FALSE(RunHandler([&] { RefuseIfClaimed(db(), ObjectKind::Receivable, {held}); }));
    EXPECT_FALSE(RunHandler([&] {
        Transaction t(db());
        exec("UPDATE WYZJ SET ZJ_JE = 19 WHERE ZJ_ID IN (?, ?)", {free, held});
        t.commit();
    }));
    const QStringList boxes = messages_.texts();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], boxes[0]);
    EXPECT_TRUE(boxes[1].contains(ClaimText(*ClaimById(db(), claim)))) << boxes[1].toStdString();
    EXPECT_TRUE(amountIs(10));

    // The claim ended before the box was made: the one the database named is still named.
    try {
        exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {held});
        FAIL() << "deleted";
    } catch (const HeldRowRefused& refused) {
        EndPlantedClaim(db(), claim);
        const ClaimedObjectsRefused named = RefusalOfHeldRow(db(), refused);
        ASSERT_EQ(named.claims().size(), 1u);
        EXPECT_EQ(named.claims().front().id, claim);
        EXPECT_EQ(named.ids(), std::vector<qint64>{held});
    }
}

// Each way of writing a held row is refused, naming the row and its claim, and leaves it as it
// was; the same write of a row no act holds passes.
TEST_F(HeldRowGuardTest, EveryWayOfWritingAHeldRowIsRefusedAndOtherRowsPass)
{
    enum Engines { Both, SqliteOnly, PgOnly };
    const struct {
        Engines engines;
        const char* held;
        const char* free;   // empty: the write has no free form (it breaks a unique key there)
        bool receipt;       // the receipt is refused, else the receivable
    } cases[] = {
        {SqliteOnly, "REPLACE INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ({held}, 1, '001', '202603', 111)",
         "REPLACE INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ({free}, 1, '002', '202603', 111)", false},
        {SqliteOnly, "INSERT OR REPLACE INTO WYZJ (ZJ_ID, ZJ_JE) VALUES ({held}, 111)", "INSERT OR REPLACE INTO WYZJ (ZJ_ID, ZJ_JE) VALUES ({free}, 111)",
         false},
        {SqliteOnly, "UPDATE OR REPLACE WYZJ SET ZJ_JE = 999 WHERE ZJ_ID = {held}", "UPDATE OR REPLACE WYZJ SET ZJ_JE = 999 WHERE ZJ_ID = {free}", false},
        // A free row takes the held one's key: the conflict would delete the held row.
        {SqliteOnly, "UPDATE OR REPLACE WYZJ SET ZJ_ID = {held} WHERE ZJ_ID = {spare}", "UPDATE OR REPLACE WYZJ SET ZJ_ID = {free} WHERE ZJ_ID = {spare}",
         false},
        {SqliteOnly, "INSERT OR REPLACE INTO 票据 (ID, 入库单编号, 票据编号) VALUES ({heldReceipt}, 'B9', '0001')",
         "INSERT OR REPLACE INTO 票据 (ID, 入库单编号, 票据编号) VALUES ({freeReceipt}, 'B9', '0002')", true},
        // A new ID, with the held receipt's book and number.
        {SqliteOnly, "REPLACE INTO 票据 (ID, 入库单编号, 票据编号, 金额) VALUES (900001, 'B1', '0001', 111)",
         "REPLACE INTO 票据 (ID, 入库单编号, 票据编号, 金额) VALUES (900001, 'B1', '0002', 111)", true},
        {SqliteOnly, "UPDATE OR REPLACE 票据 SET 票据编号 = '0001' WHERE ID = {spareReceipt}",
         "UPDATE OR REPLACE 票据 SET 票据编号 = '0002' WHERE ID = {spareReceipt}", true},
        {PgOnly, "INSERT INTO WYZJ (ZJ_ID, ZJ_JE) VALUES ({held}, 111) ON CONFLICT (ZJ_ID) DO UPDATE SET ZJ_JE = EXCLUDED.ZJ_JE",
         "INSERT INTO WYZJ (ZJ_ID, ZJ_JE) VALUES ({free}, 111) ON CONFLICT (ZJ_ID) DO UPDATE SET ZJ_JE = EXCLUDED.ZJ_JE", false},
        {Both, "UPDATE WYZJ SET ZJ_ID = 900001 WHERE ZJ_ID = {held}", "UPDATE WYZJ SET ZJ_ID = 900001 WHERE ZJ_ID = {free}", false},
        {Both, "UPDATE WYZJ SET ZH_ID = 2 WHERE ZJ_ID = {held}", "UPDATE WYZJ SET ZH_ID = 2 WHERE ZJ_ID = {free}", false},
        {Both, "UPDATE WYZJ SET ZJ_CNY = '202604' WHERE ZJ_ID = {held}", "UPDATE WYZJ SET ZJ_CNY = '202604' WHERE ZJ_ID = {free}", false},
        // Writing a held row's own values is refused too, beside rows whose values change.
        {Both, "UPDATE WYZJ SET ZJ_JE = 10, ZJ_CNY = ZJ_CNY WHERE ZJ_ID IN ({spare}, {held})",
         "UPDATE WYZJ SET ZJ_JE = 10, ZJ_CNY = ZJ_CNY WHERE ZJ_ID IN ({spare}, {free})", false},
        {Both, "UPDATE WYZJ SET ZJ_JE = 11 WHERE ZJ_ID IN ({spare}, {free}, {held})", "UPDATE WYZJ SET ZJ_JE = 11 WHERE ZJ_ID IN ({spare}, {free})",
         false},
        {Both, "UPDATE 票据 SET 金额 = NULL WHERE ID = {heldReceipt}", "UPDATE 票据 SET 金额 = NULL WHERE ID = {freeReceipt}", true},
        {Both, "DELETE FROM WYZJ WHERE ZJ_ID IN ({free}, {held})", "DELETE FROM WYZJ WHERE ZJ_ID IN ({free}, {spare})", false},
        {Both, "UPDATE 票据 SET 票据编号 = '0009' WHERE ID = {heldReceipt}", "UPDATE 票据 SET 票据编号 = '0009' WHERE ID = {freeReceipt}", true},
        {Both, "UPDATE 票据 SET 入库单编号 = 'B2' WHERE ID = {heldReceipt}", "UPDATE 票据 SET 入库单编号 = 'B2' WHERE ID = {freeReceipt}", true},
        {Both, "UPDATE 票据 SET ID = 900001 WHERE ID = {heldReceipt}", "UPDATE 票据 SET ID = 900001 WHERE ID = {freeReceipt}", true},
        // On PostgreSQL the unique key refuses it (below).
        {SqliteOnly, "UPDATE 票据 SET 票据编号 = '0001' WHERE ID = {spareReceipt}", "", true},
        {Both, "DELETE FROM 票据 WHERE ID = {heldReceipt}", "DELETE FROM 票据 WHERE ID = {freeReceipt}", true},
        {PgOnly, "TRUNCATE WYZJ", "", false},
        {PgOnly, "TRUNCATE 票据 CASCADE", "", true},
    };
    for (const auto& c : cases) {
        if (c.engines == (onPostgres() ? SqliteOnly : PgOnly)) continue;
        const QString heldWrite = withIds(QString::fromUtf8(c.held));
        SCOPED_TRACE(heldWrite.toStdString());
        try {
            exec(heldWrite);
            ADD_FAILURE() << "not refused";
        } catch (const HeldRowRefused& refused) {
            EXPECT_EQ(refused.objectKind(), ObjectKindText(c.receipt ? ObjectKind::Receipt : ObjectKind::Receivable));
            EXPECT_EQ(refused.objectId(), c.receipt ? heldReceipt : held);
            EXPECT_EQ(refused.claimId(), c.receipt ? receiptClaim : claim);
        }
        EXPECT_TRUE(heldRowsIntact());
        if (*c.free == '\0') continue;
        Transaction t(db());   // rolled back: every case starts from the same rows
        EXPECT_GE(exec(withIds(QString::fromUtf8(c.free))), 1);
    }
    // A row moved onto a held row's key meets the key's unique index before the guard.
    if (onPostgres()) {
        EXPECT_THROW(exec(withIds("UPDATE 票据 SET 票据编号 = '0001' WHERE ID = {spareReceipt}")), DbError);
        EXPECT_THROW(exec(withIds("UPDATE WYZJ SET ZJ_ID = {held} WHERE ZJ_ID = {spare}")), DbError);
        EXPECT_TRUE(heldRowsIntact());
    }
    // A held row's columns that pay or move nothing are written, after a write of guarded columns
    // in the same transaction too.
    {
        Transaction t(db());
        EXPECT_EQ(exec(withIds("UPDATE WYZJ SET ZJ_JE = 12 WHERE ZJ_ID = {free}")), 1);
        EXPECT_EQ(exec(withIds("UPDATE 票据 SET 金额 = 12 WHERE ID = {freeReceipt}")), 1);
        EXPECT_EQ(exec(withIds("UPDATE WYZJ SET 备注 = '改' WHERE ZJ_ID IN ({held}, {free})")), 2);
        EXPECT_EQ(exec(withIds("UPDATE 票据 SET 备注 = '改', 税号 = '1' WHERE ID = {heldReceipt}")), 1);
    }
    // With no act holding a row, a TRUNCATE passes too.
    if (!onPostgres()) return;
    EndPlantedClaim(db(), claim);
    EndPlantedClaim(db(), receiptClaim);
    Transaction t(db());
    exec("TRUNCATE WYZJ");
    exec("TRUNCATE 票据 CASCADE");
}

TEST_F(HeldRowGuardTest, TheOnlinePlatformsRecordPassesItsClaimsRowsInsideItsOwnTransactionAlone)
{
    auto other = Db::open(connectionString());
    {
        Transaction t(db());
        WriteWhatWasDoneOutside(db(), {ActObject::receivable(held)}, QStringLiteral("线上支付平台已收款"), [&] {
            exec("UPDATE WYZJ SET ZJ_JE = 20 WHERE ZJ_ID = ?", {held});
            // Seen by no other connection, so no other writer passes meanwhile.
            const QString seen = onPostgres() ? other->scalar("SELECT current_setting('tesmaro.pass', true)").toString()
                                              : other->scalar("SELECT group_concat(认领ID) FROM 外部操作放行").toString();
            EXPECT_EQ(seen, QString());
            // Only the rows its claims hold pass.
            EXPECT_THROW(
                {
                    Transaction inner(db());
                    exec("UPDATE 票据 SET 金额 = 5 WHERE ID = ?", {heldReceipt});
                },
                HeldRowRefused);
        });
        // Past the write the guard holds again, in the same transaction.
        EXPECT_THROW(
            {
                Transaction inner(db());
                exec("UPDATE WYZJ SET ZJ_JE = 21 WHERE ZJ_ID = ?", {held});
            },
            HeldRowRefused);
        t.commit();
    }
    EXPECT_TRUE(amountIs(20));
    EXPECT_THROW(exec("UPDATE WYZJ SET ZJ_JE = 22 WHERE ZJ_ID = ?", {held}), HeldRowRefused);
    EXPECT_THROW(other->exec("UPDATE WYZJ SET ZJ_JE = 22 WHERE ZJ_ID = ?", {held}), HeldRowRefused);

    // A record that failed leaves no pass to a caller that goes on and commits.
    {
        Transaction t(db());
        EXPECT_THROW(WriteWhatWasDoneOutside(db(), {ActObject::receivable(held)}, QStringLiteral("线上支付平台已收款"),
                                             [] { throw std::runtime_error("not recorded"); }),
                     std::runtime_error);
        t.commit();
    }
    EXPECT_THROW(exec("UPDATE WYZJ SET ZJ_JE = 22 WHERE ZJ_ID = ?", {held}), HeldRowRefused);
    // PostgreSQL's pass is a setting of the transaction: it has no table to leave a row in.
    if (onPostgres()) {
        EXPECT_FALSE(db().tableExists("外部操作放行"));
    } else {
        EXPECT_EQ(db().scalar("SELECT count(*) FROM 外部操作放行").toInt(), 0);
    }
}

// A pass row committed by another tool passes nothing that lands: no transaction of the program
// commits while one is there, and the next opening deletes it.
TEST_F(HeldRowGuardTest, APassLeftCommittedIsIgnored)
{
    if (onPostgres()) GTEST_SKIP() << "PostgreSQL's pass is a setting of one transaction";
    auto tool = Db::open(connectionString());
    tool->exec("INSERT INTO 外部操作放行 (认领ID, 说明) VALUES (?, 'left by a tool')", {claim});
    {
        Transaction t(db());
        exec("UPDATE WYZJ SET ZJ_JE = 30 WHERE ZJ_ID = ?", {held});
        EXPECT_THROW(t.commit(), DbError);
    }
    EXPECT_TRUE(amountIs(10));
    ASSERT_TRUE(OpenConnection());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 外部操作放行").toInt(), 0);
    EXPECT_THROW(exec("UPDATE WYZJ SET ZJ_JE = 30 WHERE ZJ_ID = ?", {held}), HeldRowRefused);
    EXPECT_TRUE(amountIs(10));
}

// A guard trigger dropped, replaced or switched off is made again when the program next opens the
// database.
TEST_F(HeldRowGuardTest, TheGuardIsMadeAgainAtTheNextOpening)
{
    if (onPostgres()) {
        exec("DROP TRIGGER held_row_written ON WYZJ");
        exec("DROP TRIGGER held_row_changes ON WYZJ");
        exec("DROP TRIGGER held_row_truncate ON 票据");
        for (const char* function : {"held_row_guard_票据", "held_row_changes_票据"})
            exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$")
                     .arg(QString::fromUtf8(function)));
    } else {
        for (const Row& r : db().query("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'held_row_%'"))
            exec("DROP TRIGGER " + r.text(0));
        // One in its place that lets everything through.
        exec("CREATE TRIGGER held_row_update_票据 BEFORE UPDATE OF 金额 ON 票据 WHEN 0 BEGIN SELECT 1; END");
    }
    {
        Transaction t(db());   // gone: the writes pass, and are rolled back
        EXPECT_EQ(exec("UPDATE WYZJ SET ZJ_JE = 40 WHERE ZJ_ID = ?", {held}), 1);
        EXPECT_EQ(exec("UPDATE 票据 SET 金额 = 40 WHERE ID = ?", {heldReceipt}), 1);
    }
    ASSERT_TRUE(OpenConnection());
    EXPECT_THROW(exec("UPDATE WYZJ SET ZJ_JE = 40 WHERE ZJ_ID = ?", {held}), HeldRowRefused);
    EXPECT_THROW(exec("UPDATE 票据 SET 金额 = 40 WHERE ID = ?", {heldReceipt}), HeldRowRefused);
    if (onPostgres()) {
        EXPECT_THROW(exec("TRUNCATE 票据"), HeldRowRefused);
    }
    EXPECT_TRUE(heldRowsIntact());
}

// The guard's keys are every unique key of its tables: a unique index it does not know would let a
// REPLACE delete a held row through it.
TEST_F(HeldRowGuardTest, KnowsEveryUniqueKeyOfItsTables)
{
    for (const GuardedTable& t : GuardedTables()) {
        QSet<QString> keys;
        if (onPostgres()) {
            for (const Row& r : db().query("SELECT string_agg(a.attname, ',' ORDER BY a.attname) FROM pg_index i"
                                           " JOIN pg_class c ON c.oid = i.indrelid JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (i.indkey)"
                                           " WHERE c.relname = lower(?) AND c.relnamespace = current_schema()::regnamespace AND i.indisunique"
                                           " GROUP BY i.indexrelid",
                                           {t.table})) {
                QStringList columns = r.text(0).split(u',');
                columns.sort();
                keys << columns.join(u',');
            }
        } else {
            // The key is the rowid, in no index.
            keys << t.key.toLower();
            for (const Row& r : db().query("SELECT group_concat(lower(ii.name), ',') FROM pragma_index_list(?) il, pragma_index_info(il.name) ii"
                                           " WHERE il.\"unique\" = 1 GROUP BY il.name",
                                           {t.table})) {
                QStringList columns = r.text(0).split(u',');
                columns.sort();
                keys << columns.join(u',');
            }
        }
        QSet<QString> known{t.key.toLower()};
        if (!t.otherUniqueKey.isEmpty()) {
            QStringList columns;
            for (const QString& c : t.otherUniqueKey) columns << c.toLower();
            columns.sort();
            known << columns.join(u',');
        }
        EXPECT_EQ(keys, known) << t.table.toStdString();
    }
}

// The sqlite3 command line needs nothing of the program: it writes the rows no act holds and is
// refused the held ones, with recursive triggers off too.
TEST_F(HeldRowGuardTest, TheSqliteCommandLineWritesFreeRowsAndIsRefusedHeldOnes)
{
    if (onPostgres()) GTEST_SKIP() << "the sqlite3 command line";
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(sqlite3.isEmpty()) << "no sqlite3 (scripts/install-deps installs it)";
    const QString file = ConnectionString::parse(connectionString()).value("Data Source");
    const auto run = [&](const QString& sql) {
        QProcess cli;
        cli.start(sqlite3, {QStringLiteral("-bail"), file, withIds(sql)});
        EXPECT_TRUE(cli.waitForFinished(-1));
        return std::pair{cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0, QString::fromUtf8(cli.readAllStandardError())};
    };
    const struct {
        const char* sql;
        bool passes;
    } cases[] = {
        {"UPDATE WYZJ SET ZJ_JE = 12 WHERE ZJ_ID = {free}", true},
        {"DELETE FROM WYZJ WHERE ZJ_ID = {spare}", true},
        {"UPDATE 票据 SET 付款人 = '李四' WHERE ID = {freeReceipt}", true},
        {"UPDATE WYZJ SET ZJ_JE = 999, 备注 = 'paid by cli' WHERE ZJ_ID = {held}", false},
        {"DELETE FROM WYZJ WHERE ZJ_ID = {held}", false},
        {"REPLACE INTO WYZJ (ZJ_ID, ZJ_JE) VALUES ({held}, 999)", false},
        {"PRAGMA recursive_triggers = OFF; INSERT OR REPLACE INTO WYZJ (ZJ_ID, ZJ_JE) VALUES ({held}, 999)", false},
        {"PRAGMA recursive_triggers = OFF; REPLACE INTO 票据 (ID, 入库单编号, 票据编号) VALUES (900001, 'B1', '0001')", false},
        {"UPDATE 票据 SET 付款人 = '李四' WHERE ID = {heldReceipt}", false},
    };
    for (const auto& c : cases) {
        const auto [passed, errors] = run(QString::fromUtf8(c.sql));
        EXPECT_EQ(passed, c.passes) << c.sql << "\n" << errors.toStdString();
        if (!c.passes) {
            EXPECT_TRUE(errors.contains(QStringLiteral("外部操作占用的"))) << errors.toStdString();
        }
    }
    EXPECT_EQ(db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {free}).toInt(), 12);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_ID = ?", {spare}).toInt(), 0);
    EXPECT_TRUE(heldRowsIntact());
}

} // namespace
