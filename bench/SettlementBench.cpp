// The settlement screen's listing and posting of a household against the same statements sent
// bare through Db, on a database of 600,000 receivables (10,000 households of four items over 15
// months) and one household of four items over 300 months (1,200 rows, every class among them).
// Each posting runs inside a transaction that is rolled back, the bare one too, so every round
// starts from the same rows with the same durability. Prints times, ratios and statements; exits
// 1 when a ratio exceeds kLimit or the posting sends more statements than its collected rows,
// receipt lines, voucher lines and 12.
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "SettlementBenchData.h"
#include "collection/daily_closing/SettlementPosting.h"
#include "collection/daily_closing/frm日常收费结账处理.h"
#include "platform/db/IdSlices.h"
#include "platform/Messages.h"
#include "platform/db/ConnectionString.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace settlement_bench;

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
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

QString rowsSql()
{
    return QStringLiteral("SELECT %1, X.XM AS XM, X.对应科目 AS 对应科目 FROM WYZJ W INNER JOIN SETUPSFXM X ON W.ZJ_LX = X.DH"
                          " WHERE W.ZH_ID = ? AND W.ZL_ID IS NULL ORDER BY W.ZJ_LX, W.ZJ_CNY, W.ZJ_ID")
        .arg(data::receivables::ReceivableStateColumns(QStringLiteral("W")));
}

// The posting's statements without the program around them.
void postBare(Db& db, const SettlementPosting& p)
{
    const std::vector<qint64> collected = idsOf(p, SettlementClass::Collect);
    Transaction t(db);
    db.exec("UPDATE 票据 SET 开票部门编号 = ?, 开票日期 = ?, 付款人 = ?, 开票人 = ?, 金额 = ?, 收款日期 = ?, 收款人 = ?, 预开 = 0"
            " WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL",
            {p.receipt.deptCode, p.collectedOn, QString(""), p.receipt.issuer, p.receipt.amount.toVariant(), p.collectedOn,
             p.receipt.issuer, p.bookNo, p.number});
    db.query("SELECT " + data::receivables::ReceivableStateColumns("WYZJ") + " FROM WYZJ WHERE ZH_ID = ? AND ZL_ID IS NULL"
             " AND ZJ_LX IN (SELECT DH FROM SETUPSFXM) ORDER BY ZJ_ID",
             {p.householdId});
    std::vector<QVariantList> lines;
    for (const auto& l : p.receipt.lines)
        lines.push_back({p.number, p.bookNo, 1, l.项目, l.金额->toVariant(), l.科目代号, l.收费项目代号, 0});
    db.insertRows("票据开票数据", {"票据编号", "入库单编号", "票据ID", "项目", "金额", "科目代号", "收费项目代号", "非日常"}, lines);
    ForEachIdSlice(db, collected, [&](const QString& ids, const QVariantList& bound) {
        db.query("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (" + ids + ") AND ZJ_SKRQ IS NULL ORDER BY ZJ_ID", bound);
    });
    for (qint64 id : collected)
        db.exec("UPDATE WYZJ SET ZJ_Skrq = ?, 发票号码 = ?, 票据入库单编号 = ?, Updatedate = ?, CzyDh = ? WHERE ZJ_ID = ?",
                {p.collectedOn, p.number, p.bookNo, p.today, p.userId, id});
    const qint64 serial = db.scalar("SELECT COALESCE(MAX(流水号), 0) FROM 报销单表").toLongLong() + 1;
    const qint64 voucher = db.insert("INSERT INTO 报销单表 (报销单编号, 部门代号, 流水号, 报销单类型) VALUES (?, ?, ?, ?)",
                                     {QStringLiteral("2026-D1-%1").arg(serial, 6, 10, QLatin1Char('0')), "D1", serial, "结账退款"},
                                     "报销单ID");
    std::vector<QVariantList> voucherLines;
    for (const auto& l : p.voucher.lines) voucherLines.push_back({voucher, l.summary, l.account, l.amount.toVariant()});
    db.insertRows("报销单明细", {"报销单ID", "摘要", "科目代号", "金额"}, voucherLines);
    ExecOverIds(db, "UPDATE WYZJ SET ZJ_JZRQ = ?, ZJ_TZRQ = ?, updatedate = ?, CzyDh = ? WHERE ZJ_ID IN (%1)",
                      idsOf(p, SettlementClass::Adjust), {p.settledOn, p.adjustedOn, p.today, p.userId});
    ExecOverIds(db, "UPDATE WYZJ SET ZJ_JZRQ = ?, ZJ_TZRQ = ?, ZJ_TKRQ = ?, updatedate = ?, 退款凭证编号 = ? WHERE ZJ_ID IN (%1)",
                      idsOf(p, SettlementClass::Refund), {p.settledOn, p.adjustedOn, p.today, p.today, "2026-D1-000001"});
    const std::vector<qint64> removed = idsOf(p, SettlementClass::Delete);
    ExecOverIds(db, "UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL WHERE 单据ID IN (%1)", removed);
    ExecOverIds(db, "DELETE FROM WYZJ WHERE ZJ_ID IN (%1)", removed);
    db.exec("UPDATE 业主表 SET 结账 = 1 WHERE ZH_ID = ?", {p.householdId});
    t.commit();
}

// Runs `post` inside a transaction that is rolled back.
void rolledBack(const std::function<void()>& post)
{
    Transaction outer(db());
    post();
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

        frm日常收费结账处理 w;
        report("listing", BestMilliseconds(kRounds, [&] { w.LoadHouseholdReceivables(household); }),
               BestMilliseconds(kRounds, [&] { db().query(rowsSql(), {household}); }));

        const SettlementPosting p = settlementOf(household, SettlementRowsOfHousehold(db(), household));
        report("posting", BestMilliseconds(kRounds, [&] {
                   rolledBack([&] {
                       if (!std::holds_alternative<SettlementPosted>(PostSettlement(db(), p))) std::exit(3);
                   });
               }),
               BestMilliseconds(kRounds, [&] { rolledBack([&] { postBare(db(), p); }); }));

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
