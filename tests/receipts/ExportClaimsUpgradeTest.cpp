// The export claims of the last round carried over onto the one owner of outside acts: every claim
// with its state, its id lists as object rows, the open ones holding them again for any run of
// their workstation; a found number of any length is kept.
#include "data/receipts/InvoiceExportClaims.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "shell/SchemaScripts.h"
#include "support/DbFixture.h"

namespace {

// Builds a database with the schema steps before 562, fills the old claim table with one claim per
// state, and runs the full upgrade over it. The result is first compared as text, the claims and
// then their objects with their holds, and after that used through the claim functions: D1 is
// released and D2 gets a long invoice number. The order matters, because the two comparisons
// describe the claims as the upgrade left them, before those calls change them.
constexpr int kExportClaimsStep = 562;

// Versions equal to the given one are left out, so passing 562 stops just short of the step that
// moves the claims.
std::vector<SchemaScript> scriptsBefore(int version)
{
    std::vector<SchemaScript> older;
    for (const SchemaScript& s : shellSchemaScripts())
        if (s.version < version) older.push_back(s);
    return older;
}

class ExportClaimsUpgradeTest : public DbFixture {};

TEST_F(ExportClaimsUpgradeTest, OldClaimsBecomeOutsideActsWithTheirObjectsHeld)
{
    const QString older = emptyDatabase("older");
    {
        // The connection belongs to this block; the upgrade below works through a fresh one on
        // what was stored here.
        auto conn = Db::open(older);
        upgradeSchema(*conn, scriptsBefore(kExportClaimsStep));
        // The receivables named by the claims. The seven-digit id stands beside short ones so that
        // the splitting of the id lists is tried with different lengths.
        for (const int id : {11, 12, 13, 1234567}) conn->exec("INSERT INTO WYZJ (ZJ_ID, ZJ_JE) VALUES (?, 10)", {id});
        conn->exec("INSERT INTO 票据 (ID, 入库单编号, 票据编号) VALUES (70, 'B1', '0001'), (71, 'B1', '0002')");
        const auto old = [&](const char* doc, const char* state, const QVariant& receipts, const QVariant& receivables, const QVariant& order,
                             const QVariant& number) {
            // A missing number or list is stored as NULL, not as empty text, and the comparisons
            // below tell the two apart.
            conn->exec("INSERT INTO 发票导出认领 (单据号, 工作站, 管理处, 用途, 原票据ID, 应收款ID, 订单号, 导出人, 导出时间, 状态,"
                       " 发票入库单编号, 发票号码, 处理人, 处理时间) VALUES (?, 'WS1', '01 阳光花园', '前台收款', ?, ?, ?, '张三',"
                       " '2026-03-01 09:00:00', ?, ?, ?, ?, ?)",
                       {doc, receipts, receivables, order, state, number.isNull() ? QVariant() : QVariant("B1"), number,
                        QString(state) == "已释放" ? QVariant("李四") : QVariant(), QString(state) == "已释放" ? QVariant("2026-03-01 10:00:00") : QVariant()});
        };
        old("D1", "已导出", QVariant(), ",11,1234567,", QVariant(), QVariant());
        // The only claim with receipts and an order: its objects must come out as two receipts and
        // one order, three rows in all.
        old("D2", "待核对", ",70,71,", QVariant(), "O-1", "0009");
        old("D3", "已保存", QVariant(), ",12,", QVariant(), "0001");
        old("D4", "已释放", QVariant(), ",13,", QVariant(), QVariant());
    }
    auto conn = Db::open(older);
    EXPECT_GT(upgradeSchema(*conn, shellSchemaScripts()), 0);
    // Turns a result into one string, cells joined by "|" and rows by line feeds. NULL is spelled
    // out, so the "||" after WS1 means an empty run id and not a missing one.
    const auto rows = [&](const QString& sql) {
        QStringList out;
        for (const Row& r : conn->query(sql)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << (r.value(i).isNull() ? QString("NULL") : r.text(i));
            out << cells.join('|');
        }
        return out.join('\n');
    };
    EXPECT_EQ(rows("SELECT d.单据号, c.类别, c.工作站, c.运行ID, c.经办人, c.状态, c.应答单号, c.处理人, d.管理处, d.用途, d.发票入库单编号, d.发票号码"
                   " FROM 外部操作认领 c INNER JOIN 发票导出认领 d ON d.认领ID = c.认领ID ORDER BY d.单据号"),
              "D1|税控导出|WS1||张三|在途|NULL|NULL|01 阳光花园|前台收款|NULL|NULL\n"
              "D2|税控导出|WS1||张三|不明|NULL|NULL|01 阳光花园|前台收款|B1|0009\n"
              "D3|税控导出|WS1||张三|已完成|0001|NULL|01 阳光花园|前台收款|B1|0001\n"
              "D4|税控导出|WS1||张三|已释放|NULL|李四|01 阳光花园|前台收款|NULL|NULL");
    // The hold is matched on claim, kind, id and key together, so a hold of another object or
    // claim would not count as 占用.
    EXPECT_EQ(rows("SELECT d.单据号, o.对象类别, o.对象ID, o.对象键, CASE WHEN h.认领ID IS NULL THEN '-' ELSE '占用' END FROM 外部操作对象 o"
                   " INNER JOIN 发票导出认领 d ON d.认领ID = o.认领ID LEFT JOIN 外部操作占用 h ON h.认领ID = o.认领ID"
                   " AND h.对象类别 = o.对象类别 AND h.对象ID = o.对象ID AND h.对象键 = o.对象键 ORDER BY d.单据号, o.对象类别, o.对象ID"),
              "D1|应收款|11||占用\nD1|应收款|1234567||占用\nD2|票据|70||占用\nD2|票据|71||占用\nD2|订单|0|O-1|占用\n"
              "D3|应收款|12||-\nD4|应收款|13||-");
    // Not in flight: the next run on that workstation recovers or releases it.
    const std::optional<data::receipts::ExportClaim> open = data::receipts::LatestExportClaim(*conn, "D1");
    ASSERT_TRUE(open);
    // The claim is 在途 by its state, yet no run is working on it, and so it can be released below.
    EXPECT_FALSE(open->act.inFlight);
    EXPECT_TRUE(open->act.heldBy({"WS1", "a later run", "王五"}));
    EXPECT_EQ(open->purpose.receivableIds, (std::vector<qint64>{11, 1234567}));
    EXPECT_EQ(data::receipts::ReleaseExportClaim(*conn, open->id, "王五"), data::claims::ReleaseOutcome::Released);
    // A found number longer than the old column held.
    const std::optional<data::receipts::ExportClaim> found = data::receipts::LatestExportClaim(*conn, "D2");
    ASSERT_TRUE(found);
    // 120 digits go in and must be read back uncut; a column that shortened them would show in the
    // size.
    data::receipts::NoteUnstoredInvoice(*conn, found->id, "B1", QString(120, u'9'));
    EXPECT_EQ(data::receipts::LatestExportClaim(*conn, "D2")->invoiceNumber.size(), 120);
}

} // namespace
