// The settlement screen's listing and posting of a household against the same statements sent bare
// through the engine's client library (the rows read into plain structs), on a database of 600,000
// receivables (10,000 households of four items over 15 months) and one household of four items over
// 300 months (1,200 rows, every class among them). Each posting runs inside a transaction that is
// rolled back, the bare one too, so every round starts from the same rows with the same durability.
// Prints times, ratios and statements; exits 1 when a ratio exceeds kLimit or the posting sends
// more statements than its collected rows, receipt lines, voucher lines and 12.
#include "BareStatements.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "SettlementBenchData.h"
#include "collection/daily_closing/SettlementPosting.h"
#include "collection/daily_closing/frm日常收费结账处理.h"
#include "platform/Messages.h"
#include "platform/db/ConnectionString.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

using namespace settlement_bench;

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
// The listing takes a few milliseconds: more rounds, so that its best is not a moment's noise.
constexpr int kListingRounds = 25;
const QString kBook = QStringLiteral("BENCH01");

// 300 months from 200001: every second row paid, every tenth settled already.
void addSettledHousehold(Db& db, qint64 household)
{
    Transaction t(db);
    db.exec("DELETE FROM WYZJ WHERE ZH_ID = ?", {household});
    InsertSettlementRows(db, household);
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, '0001')", {kBook});
    t.commit();
}

SettlementPosting settlementOf(qint64 household, const std::vector<SettlementRow>& rows)
{
    SettlementPosting p;
    p.householdId = household;
    p.rows = rows;
    const SettlementClassification c = ClassifySettlement(rows, MonthAt(100), MonthAt(200), false);
    p.classes = c.classes;
    p.settledOn = "2008-05-10";
    p.adjustedOn = "2016-09-10";
    p.collectedOn = "2026-03-15";
    p.today = "2026-03-15";
    p.userId = "bench";
    p.receiptApplies = true;
    p.bookNo = kBook;
    p.number = "0001";
    p.receipt.deptCode = "D1";
    p.receipt.issueDate = p.collectedOn;
    p.receipt.payDate = p.collectedOn;
    p.receipt.issuer = "张敏";
    p.receipt.amount = c.collectTotal;
    for (const SettlementGroup& g : c.collectGroups) {
        data::receipts::ReceiptLine line;
        line.项目 = g.itemName;
        line.金额 = g.amount;
        line.科目代号 = g.account;
        line.收费项目代号 = g.itemCode;
        line.非日常 = 0;
        p.receipt.lines.push_back(line);
    }
    p.voucherApplies = true;
    p.voucher.deptCode = "D1";
    p.voucher.year = "2026";
    p.voucher.voucherType = "结账退款";
    for (const SettlementGroup& g : c.refundGroups) p.voucher.lines.push_back({g.itemName, g.account, g.amount});
    return p;
}

std::vector<qint64> idsOf(const SettlementPosting& p, SettlementClass wanted)
{
    std::vector<qint64> ids;
    for (size_t i = 0; i < p.rows.size(); ++i)
        if (p.classes[i] == wanted) ids.push_back(p.rows[i].state.id);
    return ids;
}

// A receivable of the household as the bare reads keep it.
struct BareReceivable {
    qint64 id = 0;
    QString month, item;
    qint64 amount = 0;   // ten-thousandths
    QString paidAt, invoice, intake, settledOn, adjustedOn;
    qint64 notice = 0;
    QString itemName, account;
};

// The household's rows outside leases with their items, by item, month and id.
std::vector<BareReceivable> listingBare(BareStatements& bare, qint64 household)
{
    std::vector<BareReceivable> rows;
    bare.run("listing", {household}, [&](const BareRow& r) {
        rows.push_back({r.integer(0), r.string(1), r.string(2), r.units(3), r.string(4), r.string(5), r.string(6), r.string(7),
                        r.string(8), r.integer(9), r.string(10), r.string(11)});
    });
    return rows;
}

void prepareBare(BareStatements& bare)
{
    const char* state = "W.ZJ_ID, W.ZJ_CNY, W.ZJ_LX, W.ZJ_JE, W.ZJ_SKRQ, W.发票号码, W.票据入库单编号, W.ZJ_JZRQ, W.ZJ_TZRQ, W.HBDJHM";
    bare.prepare("listing", QStringLiteral("SELECT %1, X.XM, X.对应科目 FROM WYZJ W INNER JOIN SETUPSFXM X ON W.ZJ_LX = X.DH "
                                           "WHERE W.ZH_ID = ? AND W.ZL_ID IS NULL ORDER BY W.ZJ_LX, W.ZJ_CNY, W.ZJ_ID")
                                .arg(QString::fromUtf8(state)));
    bare.prepare("claim", "UPDATE 票据 SET 开票部门编号 = ?, 开票日期 = ?, 付款人 = ?, 开票人 = ?, 金额 = ?, 收款日期 = ?, 收款人 = ?, 预开 = 0 "
                          "WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL");
    bare.prepare("locked rows", QStringLiteral("SELECT %1 FROM WYZJ W WHERE W.ZH_ID = ? AND W.ZL_ID IS NULL "
                                               "AND W.ZJ_LX IN (SELECT DH FROM SETUPSFXM) ORDER BY W.ZJ_ID")
                                    .arg(QString::fromUtf8(state)));
    bare.prepare("receipt line", "INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 金额, 科目代号, 收费项目代号, 非日常) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 0)");
    bare.prepare("collect", "UPDATE WYZJ SET ZJ_Skrq = ?, 发票号码 = ?, 票据入库单编号 = ?, Updatedate = ?, CzyDh = ? WHERE ZJ_ID = ?");
    bare.prepare("serial", "SELECT COALESCE(MAX(流水号), 0) FROM 报销单表");
    bare.prepare("voucher", "INSERT INTO 报销单表 (报销单编号, 部门代号, 流水号, 报销单类型) VALUES (?, ?, ?, ?) RETURNING 报销单ID");
    bare.prepare("voucher line", "INSERT INTO 报销单明细 (报销单ID, 摘要, 科目代号, 金额) VALUES (?, ?, ?, ?)");
    bare.prepare("settled", "UPDATE 业主表 SET 结账 = 1 WHERE ZH_ID = ?");
}

// Sends `sql` once with "%1" standing for a mark per id, the ids bound after `before`; nothing
// when there are no ids.
void overIds(BareStatements& bare, const QString& sql, const std::vector<qint64>& ids, QVariantList before = {},
             const std::function<void(const BareRow&)>& each = {})
{
    if (ids.empty()) return;
    QString marks;
    for (const qint64 id : ids) {
        marks += marks.isEmpty() ? "?" : ", ?";
        before << id;
    }
    bare.query(sql.arg(marks), before, each);
}

// The posting's statements without the program around them.
void postBare(BareStatements& bare, const SettlementPosting& p)
{
    const std::vector<qint64> collected = idsOf(p, SettlementClass::Collect);
    bare.exec("SAVEPOINT sp1");
    bare.run("claim", {p.receipt.deptCode, p.collectedOn, QString(""), p.receipt.issuer, p.receipt.amount.toVariant(), p.collectedOn,
                       p.receipt.issuer, p.bookNo, p.number});
    std::vector<BareReceivable> locked;
    bare.run("locked rows", {p.householdId}, [&](const BareRow& r) {
        locked.push_back({r.integer(0), r.string(1), r.string(2), r.units(3), r.string(4), r.string(5), r.string(6), r.string(7),
                          r.string(8), r.integer(9)});
    });
    for (const auto& l : p.receipt.lines)
        bare.run("receipt line", {p.number, p.bookNo, 1, l.项目, l.金额->toVariant(), l.科目代号, l.收费项目代号});
    std::vector<std::pair<qint64, qint64>> open;
    overIds(bare, "SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (%1) AND ZJ_SKRQ IS NULL ORDER BY ZJ_ID", collected, {},
            [&](const BareRow& r) { open.emplace_back(r.integer(0), r.units(1)); });
    for (qint64 id : collected) bare.run("collect", {p.collectedOn, p.number, p.bookNo, p.today, p.userId, id});
    const qint64 serial = bare.runReturning("serial", {}) + 1;
    const qint64 voucher =
        bare.runReturning("voucher", {QStringLiteral("2026-D1-%1").arg(serial, 6, 10, QLatin1Char('0')), "D1", serial, "结账退款"});
    for (const auto& l : p.voucher.lines) bare.run("voucher line", {voucher, l.summary, l.account, l.amount.toVariant()});
    overIds(bare, "UPDATE WYZJ SET ZJ_JZRQ = ?, ZJ_TZRQ = ?, updatedate = ?, CzyDh = ? WHERE ZJ_ID IN (%1)",
            idsOf(p, SettlementClass::Adjust), {p.settledOn, p.adjustedOn, p.today, p.userId});
    overIds(bare, "UPDATE WYZJ SET ZJ_JZRQ = ?, ZJ_TZRQ = ?, ZJ_TKRQ = ?, updatedate = ?, 退款凭证编号 = ? WHERE ZJ_ID IN (%1)",
            idsOf(p, SettlementClass::Refund), {p.settledOn, p.adjustedOn, p.today, p.today, "2026-D1-000001"});
    const std::vector<qint64> removed = idsOf(p, SettlementClass::Delete);
    overIds(bare, "UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL WHERE 单据ID IN (%1)", removed);
    overIds(bare, "DELETE FROM WYZJ WHERE ZJ_ID IN (%1)", removed);
    bare.run("settled", {p.householdId});
    bare.exec("RELEASE SAVEPOINT sp1");
}

// Runs `post` inside a transaction that is rolled back.
void rolledBack(const std::function<void()>& post)
{
    Transaction outer(db());
    post();
}

// The same for the bare posting, its statements in a savepoint as the program's nested
// transaction is.
void rolledBackBare(BareStatements& bare, const std::function<void()>& post)
{
    bare.begin();
    try {
        post();
    } catch (...) {
        bare.rollback();
        throw;
    }
    bare.rollback();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    int failed = 0;
    {
        Session session;
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", dir.filePath("bench.db"));
        gConnectionString = cs.toString();
        Db::open(gConnectionString, 30, true);
        if (!OpenConnection()) return 2;
        EstateBenchShape shape;
        shape.buildingsPerOffice = 100;
        shape.householdsPerBuilding = 100;
        shape.items = kItems;
        shape.receivableMonths = 15;
        GenerateEstateBenchData(db(), shape);
        const qint64 household = db().scalar("SELECT MAX(ZH_ID) FROM 业主表").toLongLong();
        addSettledHousehold(db(), household);
        db().exec("ANALYZE");
        std::printf("receivables %lld\n", static_cast<long long>(db().scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()));
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        MessageScript quiet;

        const auto report = [&](const char* what, double program, double bare) {
            const double ratio = program / std::max(bare, 0.001);
            std::printf("%-16s program %8.2f ms  bare %8.2f ms  ratio %.2f\n", what, program, bare, ratio);
            if (ratio > kLimit) failed = 1;
        };

        BareStatements bare(db());
        prepareBare(bare);
        frm日常收费结账处理 w;
        std::vector<BareReceivable> bareRows;
        report("listing", BestMilliseconds(kListingRounds, [&] { w.LoadHouseholdReceivables(household); }),
               BestMilliseconds(kListingRounds, [&] { bareRows = listingBare(bare, household); }));

        const SettlementPosting p = settlementOf(household, SettlementRowsOfHousehold(db(), household));
        if (bareRows.size() != p.rows.size()) {
            std::printf("listing: ours %zu rows, bare %zu\n", p.rows.size(), bareRows.size());
            failed = 1;
        }
        report("posting", BestMilliseconds(kRounds, [&] {
                   rolledBack([&] {
                       if (!std::holds_alternative<SettlementPosted>(PostSettlement(db(), p))) std::exit(3);
                   });
               }),
               BestMilliseconds(kRounds, [&] { rolledBackBare(bare, [&] { postBare(bare, p); }); }));

        const qint64 before = db().statementsSent();
        rolledBack([&] { PostSettlement(db(), p); });
        const qint64 sent = db().statementsSent() - before - 2;   // less the outer BEGIN and ROLLBACK
        const qint64 allowed = qint64(idsOf(p, SettlementClass::Collect).size() + p.receipt.lines.size() + p.voucher.lines.size()) + 12;
        std::printf("posting statements %lld (limit %lld; %zu collected, %zu receipt lines, %zu voucher lines)\n",
                    static_cast<long long>(sent), static_cast<long long>(allowed), idsOf(p, SettlementClass::Collect).size(),
                    p.receipt.lines.size(), p.voucher.lines.size());
        if (sent > allowed) failed = 1;
    }
    return failed;
}
