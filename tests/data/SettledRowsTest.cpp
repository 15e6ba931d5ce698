/*
 * Covers the two steps of settling receivable rows in WYZJ: rechecking that the rows a screen
 * listed still stand, then stamping them. The recheck compares listed states with the rows now in
 * the scope and reports what changed and what was added. Stamping writes only the columns a stamp
 * sets, or deletes the row and frees the meter reading tied to it, and it refuses to run outside a
 * transaction. The tests read the rows back from the database to see which columns moved and which
 * were left alone.
 */
#include "DbFixture.h"

#include "data/receivables/SettledRows.h"

#include <stdexcept>

namespace {

using namespace data::receivables;

class SettledRowsTest : public DbFixture {
protected:
    // The base set-up comes first because the inserts use its database. Only items 001 and 002 are
    // catalogued, so a test can use another code for an uncatalogued item.
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('001', '物业管理费')");
        exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('002', '停车费')");
    }
    // Returns the new ZJ_ID. Without a lease ZL_ID is NULL, which marks the row as the household's
    // own.
    qint64 row(qint64 household, const QString& item, const QString& month, const QString& amount,
               const QVariant& lease = {})
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZL_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, ?, ?, ?, ?)",
                           {household, lease, item, month, amount}, "ZJ_ID");
    }
    // Builds the state from the same column list and reader that the data layer offers, so it can
    // be handed back as a listed row. The id must name an existing row.
    ReceivableState state(qint64 id)
    {
        return ReceivableStateFromRow(
            *db().queryOne("SELECT " + ReceivableStateColumns("WYZJ") + " FROM WYZJ WHERE ZJ_ID = ?", {id}));
    }
    static std::vector<qint64> ids(const std::vector<ReceivableState>& states)
    {
        std::vector<qint64> out;
        for (const ReceivableState& s : states) out.push_back(s.id);
        return out;
    }
    // The transaction is never committed: the recheck only has to read, and the result is complete
    // before the transaction ends.
    HouseholdRecheck recheck(const HouseholdRowScope& scope, const std::vector<ReceivableState>& listed)
    {
        Transaction t(db());
        return RecheckHouseholdRows(db(), scope, listed);
    }
};

TEST_F(SettledRowsTest, RecheckNamesRowsGoneChangedAndAddedWithinTheScope)
{
    const qint64 a = row(7, "001", "202401", "100");
    const qint64 b = row(7, "001", "202402", "100");
    const qint64 c = row(7, "002", "202401", "50");
    row(7, "001", "202403", "100", 3);   // a lease's row: out of the household's own list
    row(7, "999", "202401", "10");       // an item missing from the catalogue
    row(8, "001", "202401", "100");      // another household
    const std::vector<ReceivableState> listed{state(a), state(b), state(c)};

    EXPECT_TRUE(recheck({7, true, std::nullopt}, listed).clean());

    // One change of each kind: b gets a date, c disappears and a new row arrives. Altered and
    // deleted rows are both reported as changed, in the order listed, and only the new one as
    // added.
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-01' WHERE ZJ_ID = ?", {b});
    exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {c});
    const qint64 added = row(7, "002", "202402", "50");
    const HouseholdRecheck out = recheck({7, true, std::nullopt}, listed);
    EXPECT_EQ(ids(out.changed), (std::vector<qint64>{b, c}));
    EXPECT_EQ(out.changed[0].paidAt, QString()) << "a changed row is named as it was listed";
    EXPECT_EQ(ids(out.added), (std::vector<qint64>{added}));

    // The older screen's scope: every row of the household, or those of one item.
    HouseholdRowScope all{7, false, std::nullopt};
    // Nothing is listed, so each row in scope counts as added. Household 7 has a, b, the lease
    // row, the uncatalogued 999 row and the new one, which makes 5; c is deleted and the sixth
    // insert was for household 8.
    EXPECT_EQ(recheck(all, {}).added.size(), 5u);
    HouseholdRowScope one{7, false, QString("002")};
    EXPECT_EQ(ids(recheck(one, {}).added), (std::vector<qint64>{added}));
}

TEST_F(SettledRowsTest, StampsWriteTheirColumnsDeleteRowsAndReleaseTheirReadings)
{
    const qint64 adjusted = row(7, "001", "202404", "100");
    const qint64 refunded = row(7, "001", "202403", "100");
    const qint64 deleted = row(7, "001", "202406", "100");
    // Values from before the refund, set so that the test can show the refund stamp leaves CzyDh
    // and ZJ_SKRQ as they were.
    exec("UPDATE WYZJ SET CzyDh = 'old', ZJ_SKRQ = '2024-02-01' WHERE ZJ_ID = ?", {refunded});
    exec("INSERT INTO 单元抄表信息 (ZH_ID, 年月, 单据ID, 单据生成) VALUES (7, '202406', ?, 1)", {deleted});

    // Each value is different, so a mix-up shows. The first two go to ZJ_JZRQ and ZJ_TZRQ; the
    // third goes to updatedate on an adjusted row but to ZJ_TKRQ on a refunded one; the last goes
    // to CzyDh on the adjusted row only.
    const SettlementStampDates d{"2024-03-10", "2024-05-20", "2024-06-01", "1001"};
    {
        Transaction t(db());
        StampSettledRows(db(), {AdjustedRowStamp(adjusted, d), RefundedRowStamp(refunded, d, QString("2024-D1-000001")),
                                DeletedRowStamp(deleted)});
        t.commit();
    }
    const auto r = [&](qint64 id) {
        return *db().queryOne("SELECT ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, 退款凭证编号, CzyDh, updatedate FROM WYZJ WHERE ZJ_ID = ?",
                              {id});
    };
    const Row a = r(adjusted);
    EXPECT_EQ(QStringList({a.text("ZJ_JZRQ"), a.text("ZJ_TZRQ"), a.text("CzyDh"), a.text("updatedate")}),
              QStringList({"2024-03-10", "2024-05-20", "1001", "2024-06-01"}));
    EXPECT_TRUE(a.isNull("ZJ_TKRQ"));
    EXPECT_TRUE(a.isNull("退款凭证编号"));
    const Row f = r(refunded);
    EXPECT_EQ(QStringList({f.text("ZJ_SKRQ"), f.text("ZJ_JZRQ"), f.text("ZJ_TZRQ"), f.text("ZJ_TKRQ"), f.text("退款凭证编号"),
                           f.text("CzyDh")}),
              QStringList({"2024-02-01", "2024-03-10", "2024-05-20", "2024-06-01", "2024-D1-000001", "old"}));
    EXPECT_FALSE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ?", {deleted}));
    // The reading outlives the deleted row: its link is cleared and its flag goes back to 0.
    const Row reading = *db().queryOne("SELECT 单据ID, 单据生成 FROM 单元抄表信息");
    EXPECT_TRUE(reading.isNull("单据ID"));
    EXPECT_EQ(reading.toInt("单据生成"), 0);
}

TEST_F(SettledRowsTest, EqualStampsShareAStatementAndEmptyTextsWriteNull)
{
    std::vector<SettledRowStamp> stamps;
    // Months cycle from 202401 to 202412 and start again at i = 12. The rows differ, but the
    // stamps are equal apart from the id, which is what lets them share a statement.
    for (int i = 0; i < 50; ++i) {
        SettledRowStamp s;
        s.id = row(7, "001", QString("2024%1").arg(i % 12 + 1, 2, 10, QChar('0')), "10");
        s.settledOn = "2024-03-10";
        // A field set to a null string writes NULL, unlike a field left unset, whose column is not
        // touched. The update below first fills CZY_ID, so the NULL found at the end must have
        // been written.
        s.operatorId = QString();
        s.interacted = false;
        stamps.push_back(s);
    }
    exec("UPDATE WYZJ SET CZY_ID = 'x', interacted = 1");
    Transaction t(db());
    // Read after the transaction has opened, so that opening it is not counted against the limit
    // of two.
    const qint64 before = db().statementsSent();
    StampSettledRows(db(), stamps);
    EXPECT_LE(db().statementsSent() - before, 2);
    t.commit();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_JZRQ = '2024-03-10' AND CZY_ID IS NULL AND interacted = 0")
                  .toInt(),
              50);
}

TEST_F(SettledRowsTest, RefusesToWriteOutsideATransaction)
{
    // The argument is evaluated first, so the row is inserted before the call throws; the count of
    // 1 shows the delete did not happen.
    EXPECT_THROW(StampSettledRows(db(), {DeletedRowStamp(row(7, "001", "202401", "1"))}), std::logic_error);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 1);
}

} // namespace
