// The export claims as the one owner of outside acts keeps them: a large invoice's objects one row
// each, and the claims of the last round carried over with their state, their id lists as object
// rows, the open ones holding them again for any run of their workstation; a found number of any
// length is kept.
#include "data/receipts/InvoiceExportClaims.h"
#include "data/receivables/ReceivablePayment.h"
#include "platform/db/Transaction.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "shell/SchemaScripts.h"
#include "support/DbFixture.h"

namespace {

// Follows export claims through the functions of data::receipts and checks the tables behind them.
// The first test claims 900 objects at once, shows that a second export and a posting meet the
// hold, then closes the claim and finds nothing held. The second builds a database as it stood
// before step 562, plants old claims in it, runs the upgrade and reads them back, first by SQL and
// then through LatestExportClaim. Later steps of each test rely on the claims left by the earlier
// ones.
constexpr int kExportClaimsStep = 562;

// Keeps the scripts in their given order. The comparison is strict, so the step of that version
// itself is left for the upgrade under test.
std::vector<SchemaScript> scriptsBefore(int version)
{
    std::vector<SchemaScript> older;
    for (const SchemaScript& s : shellSchemaScripts())
        if (s.version < version) older.push_back(s);
    return older;
}

class ExportClaimsUpgradeTest : public DbFixture {};
class ExportClaimsDataTest : public DbFixture {};

// A major-owner invoice for 600 receivables (seven-digit ids) and an exchange of 300 original
// receipts: every one held, a posting of any of them refused, and all freed when it is stored.
TEST_F(ExportClaimsDataTest, AnExportFor600ReceivablesAnd300ReceiptsHoldsEachOne)
{
    std::vector<qint64> receivables, receipts;
    {
        // One transaction for all 900 rows, committed together before the claim is made.
        Transaction t(db());
        for (int i = 0; i < 600; ++i) {
            receivables.push_back(1000001 + i);
            exec("INSERT INTO WYZJ (ZJ_ID, ZJ_JE, ZJ_CNY) VALUES (?, 10, '202401')", {receivables.back()});
        }
        for (int i = 0; i < 300; ++i) receipts.push_back(db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)",
                                                                      {QString("%1").arg(1000001 + i)}, "ID"));
        t.commit();
    }
    data::receipts::ExportClaimRequest request;
    request.documentNo = "700000077";
    data::receipts::RowsAsPosted rows = data::receipts::ReceiptsToExchange(receipts, false);
    // The original receipts already fill `rows`; the receivables are added as open rows, each with
    // the 10 its WYZJ row was given above.
    for (const qint64 r : receivables) rows.open.push_back({r, Money::fromInteger(10)});
    request.purpose = {data::receipts::ExportRoad::MajorOwner, rows, {}};
    request.holder = {"WS1", "R1", "张三"};
    const auto claimed = data::receipts::ClaimExport(db(), request);
    // ClaimExport returns either the claim's id or a refusal, so the type is checked before
    // std::get, which would throw on the wrong one.
    ASSERT_TRUE(std::holds_alternative<qint64>(claimed));
    const qint64 id = std::get<qint64>(claimed);
    // One row per object: 600 receivables and 300 receipts.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 外部操作占用 WHERE 认领ID = ?", {id}).toInt(), 900);
    const std::optional<data::receipts::ExportClaim> read = data::receipts::LatestExportClaim(db(), "700000077");
    ASSERT_TRUE(read);
    // Compared as vectors, so the ids must come back complete and in ascending order, as they were
    // claimed.
    EXPECT_EQ(read->purpose.receivableIds(), receivables);
    EXPECT_EQ(read->purpose.receiptIds().size(), 300u);

    // Another export naming the last of them is refused, naming this one.
    request.documentNo = "700000078";
    // Document and purpose are replaced but the holder stays the same workstation and run: even
    // its own holder can't claim an object a second time for another document. The one receivable
    // named is the last, 1000600.
    request.purpose = {data::receipts::ExportRoad::FrontDesk, {}, {}};
    request.purpose.rows.open = {rows.open.back()};
    const auto second = data::receipts::ClaimExport(db(), request);
    ASSERT_TRUE(std::holds_alternative<data::receipts::ExportClaimRefused>(second));
    EXPECT_EQ(std::get<data::receipts::ExportClaimRefused>(second).claims.front().documentNo, "700000077");
    EXPECT_TRUE(std::get<data::receipts::ExportClaimRefused>(second).taken.empty()) << "held by the claim, not taken otherwise";
    {
        Transaction t(db());
        std::vector<data::receivables::HeldReceivable> held;
        for (const qint64 r : receivables) held.push_back({r, Money::fromInteger(10), {}});
        // The call hands back the receivables it finds held, here all 600, although the amounts
        // given are right. This transaction is not committed.
        EXPECT_EQ(data::receivables::LockOpenReceivables(db(), held).size(), 600u);
    }
    {
        Transaction t(db());
        PlantIssuedReceipt(db(), "B2", "0000001", "2024-05-06");   // the invoice, as its store leaves it
        // The invoice row and the closing of the claim share a transaction, so the objects come
        // free only together with the stored invoice.
        EXPECT_TRUE(data::receipts::CloseStoredExportClaim(db(), id, "B2", "0000001"));
        t.commit();
    }
    // Counts the whole table: this was the only claim, so both its receivables and its receipts
    // are free.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 外部操作占用").toInt(), 0);
}

TEST_F(ExportClaimsUpgradeTest, OldClaimsBecomeOutsideActsWithTheirObjectsHeld)
{
    // A database of its own, because the fixture's already has the tables of the new schema.
    const QString older = emptyDatabase("older");
    {
        auto conn = Db::open(older);
        upgradeSchema(*conn, scriptsBefore(kExportClaimsStep));
        for (const int id : {11, 12, 13, 1234567}) conn->exec("INSERT INTO WYZJ (ZJ_ID, ZJ_JE) VALUES (?, 10)", {id});
        conn->exec("INSERT INTO 票据 (ID, 入库单编号, 票据编号) VALUES (70, 'B1', '0001'), (71, 'B1', '0002')");
        // Writes one row of the old table. The book B1 is set only along with an invoice number,
        // and the person and time of handling only for a released claim. The arguments come in
        // another order than the placeholders, with the state after the order number.
        const auto old = [&](const char* doc, const char* state, const QVariant& receipts, const QVariant& receivables, const QVariant& order,
                             const QVariant& number) {
            conn->exec("INSERT INTO 发票导出认领 (单据号, 工作站, 管理处, 用途, 原票据ID, 应收款ID, 订单号, 导出人, 导出时间, 状态,"
                       " 发票入库单编号, 发票号码, 处理人, 处理时间) VALUES (?, 'WS1', '01 阳光花园', '前台收款', ?, ?, ?, '张三',"
                       " '2026-03-01 09:00:00', ?, ?, ?, ?, ?)",
                       {doc, receipts, receivables, order, state, number.isNull() ? QVariant() : QVariant("B1"), number,
                        QString(state) == "已释放" ? QVariant("李四") : QVariant(), QString(state) == "已释放" ? QVariant("2026-03-01 10:00:00") : QVariant()});
        };
        // One claim for each old state. The id lists have a comma at both ends, so ",11,1234567,"
        // must give two objects and no empty one.
        old("D1", "已导出", QVariant(), ",11,1234567,", QVariant(), QVariant());
        old("D2", "待核对", ",70,71,", QVariant(), "O-1", "0009");
        old("D3", "已保存", QVariant(), ",12,", QVariant(), "0001");
        old("D4", "已释放", QVariant(), ",13,", QVariant(), QVariant());
    }
    auto conn = Db::open(older);
    // The whole list is passed, steps already applied included, so the upgrade has to go on from
    // where the older database stands.
    EXPECT_GT(upgradeSchema(*conn, shellSchemaScripts()), 0);
    const auto rows = [&](const QString& sql) {
        QStringList out;
        for (const Row& r : conn->query(sql)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << (r.value(i).isNull() ? QString("NULL") : r.text(i));
            out << cells.join('|');
        }
        return out.join('\n');
    };
    // 已导出 becomes 在途, 待核对 becomes 不明, 已保存 becomes 已完成, and 已释放 stays. Only the saved claim gets
    // its number as 应答单号; the 0009 of D2 remains an invoice number found but not confirmed.
    EXPECT_EQ(rows("SELECT d.单据号, c.类别, c.工作站, c.运行ID, c.经办人, c.状态, c.应答单号, c.处理人, d.管理处, d.用途, d.发票入库单编号, d.发票号码"
                   " FROM 外部操作认领 c INNER JOIN 发票导出认领 d ON d.认领ID = c.认领ID ORDER BY d.单据号"),
              "D1|税控导出|WS1||张三|在途|NULL|NULL|01 阳光花园|前台收款|NULL|NULL\n"
              "D2|税控导出|WS1||张三|不明|NULL|NULL|01 阳光花园|前台收款|B1|0009\n"
              "D3|税控导出|WS1||张三|已完成|0001|NULL|01 阳光花园|前台收款|B1|0001\n"
              "D4|税控导出|WS1||张三|已释放|NULL|李四|01 阳光花园|前台收款|NULL|NULL");
    // The left join also lists objects without a hold, shown as "-": D3 and D4 are over, so they
    // keep their objects but hold none. An order is identified by its key, with 0 as the id.
    EXPECT_EQ(rows("SELECT d.单据号, o.对象类别, o.对象ID, o.对象键, CASE WHEN h.认领ID IS NULL THEN '-' ELSE '占用' END FROM 外部操作对象 o"
                   " INNER JOIN 发票导出认领 d ON d.认领ID = o.认领ID LEFT JOIN 外部操作占用 h ON h.认领ID = o.认领ID"
                   " AND h.对象类别 = o.对象类别 AND h.对象ID = o.对象ID AND h.对象键 = o.对象键 ORDER BY d.单据号, o.对象类别, o.对象ID"),
              "D1|应收款|11||占用\nD1|应收款|1234567||占用\nD2|票据|70||占用\nD2|票据|71||占用\nD2|订单|0|O-1|占用\n"
              "D3|应收款|12||-\nD4|应收款|13||-");
    // Not in flight: the next run on that workstation recovers or releases it.
    const std::optional<data::receipts::ExportClaim> open = data::receipts::LatestExportClaim(*conn, "D1");
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->act.inFlight);
    // The run id differs from any stored one; the same workstation is enough, since a carried-over
    // claim has an empty run id.
    EXPECT_TRUE(open->act.heldBy({"WS1", "a later run", "王五"}));
    EXPECT_EQ(open->purpose.receivableIds(), (std::vector<qint64>{11, 1234567}));
    EXPECT_EQ(data::receipts::ReleaseExportClaim(*conn, open->id, "王五"), data::claims::ReleaseOutcome::Released);
    // A found number longer than the old column held.
    const std::optional<data::receipts::ExportClaim> found = data::receipts::LatestExportClaim(*conn, "D2");
    ASSERT_TRUE(found);
    data::receipts::NoteUnstoredInvoice(*conn, found->id, "B1", QString(120, u'9'));
    // Read from the database again, since `found` was loaded before the number was noted.
    EXPECT_EQ(data::receipts::LatestExportClaim(*conn, "D2")->invoiceNumber.size(), 120);
}

} // namespace
