// The older settlement screen's classification and posting against sending the same statements
// bare through Db, on a database of 600,000 receivables (10,000 households of four items over 15
// months) and one household of four items over 300 months (1,200 rows of every class) with 50
// opening balances. Each posting runs inside a transaction that is rolled back, the bare one too,
// so every round starts from the same rows with the same durability. Prints times, ratios and
// statements; exits 1 when either ratio exceeds kLimit or the posting sends more statements than
// its collected rows and 12.
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "SettlementBenchData.h"
#include "platform/db/IdSlices.h"
#include "data/receivables/ReceivableAdjustment.h"
#include "receivables/older_settlement/OlderSettlementData.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace settlement_bench;

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
constexpr int kOpenings = 50;

// 300 months from 200001: owed before the 101st, adjusted up to the 200th, deleted after; every
// second row paid, every tenth settled already.
void addSettledHousehold(Db& db, qint64 household)
{
    Transaction t(db);
    InsertSettlementRows(db, household);
    std::vector<QVariantList> rows;
    for (int i = 0; i < kOpenings; ++i)
        rows.push_back({household, QStringLiteral("00%1").arg(i % kItems + 1), QString::number(100 + i)});
    db.insertRows(QStringLiteral("WYZQ"), {QStringLiteral("ZH_ID"), QStringLiteral("QC_LX"), QStringLiteral("QC_yszj")}, rows);
    db.exec("INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je) SELECT QC_ID, '200912', '2009-12-20', 125 FROM WYZQ "
            "WHERE ZH_ID = ?",
            {household});
    t.commit();
}

OlderSettlementPosting classify(Db& db, qint64 household)
{
    OlderSettlementPosting p;
    p.householdId = household;
    p.rows = OlderSettlementRowsOfHousehold(db, household, std::nullopt);
    p.openings = OpeningBalancesOfHousehold(db, household, std::nullopt);
    p.classification = ClassifyOlderSettlement(p.rows, p.openings, MonthAt(100), MonthAt(200));
    p.settlementDate = "2008-05-31";
    p.adjustmentDate = "2016-09-10";
    p.userId = "bench";
    p.today = "2026-03-15";
    return p;
}

const QString kRowsSql = QStringLiteral("SELECT %1, WYZJ.ZJ_HM FROM WYZJ WHERE WYZJ.ZH_ID = ? ORDER BY WYZJ.ZJ_LX, "
                                        "WYZJ.ZJ_CNY, WYZJ.ZJ_ID");
const QString kOpeningsSql = QStringLiteral(
    "SELECT WYZQ.QC_ID, WYZQ.QC_LX, WYZQ.QC_yszj, (SELECT SUM(s.SZ_Je) FROM WYSZ s WHERE s.QC_ID = WYZQ.QC_ID) AS 收入 "
    "FROM WYZQ WHERE WYZQ.ZH_ID = ? ORDER BY WYZQ.QC_LX, WYZQ.QC_ID");

// The posting's statements without the program around them: the two locked reads, the payment's
// lock and re-read, one update per collected row, one update per kind of stamp, the delete and the
// receipts.
void postBare(Db& db, const OlderSettlementPosting& p)
{
    std::vector<qint64> collected, closed, refunded, removed;
    for (size_t i = 0; i < p.rows.size(); ++i) {
        const qint64 id = p.rows[i].state.id;
        switch (p.classification.rows[i]) {
        case OlderClass::Collect: collected.push_back(id); break;
        case OlderClass::Refund: refunded.push_back(id); break;
        case OlderClass::Delete: removed.push_back(id); break;
        case OlderClass::Close: case OlderClass::Adjust: closed.push_back(id); break;
        case OlderClass::Settled: break;
        }
    }
    Transaction t(db);
    db.query(kRowsSql.arg(data::receivables::ReceivableStateColumns("WYZJ")), {p.householdId});
    db.query(kOpeningsSql, {p.householdId});
    ForEachIdSlice(db, collected, [&](const QString& ids, const QVariantList& bound) {
        db.query("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID IN (" + ids + ") ORDER BY ZJ_ID", bound);
        db.query("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (" + ids + ") AND ZJ_SKRQ IS NULL", bound);
    });
    for (qint64 id : collected)
        db.exec("UPDATE WYZJ SET ZJ_Skrq = ?, Updatedate = ?, 收入 = ? WHERE ZJ_ID = ?",
                {p.adjustmentDate, p.today, QStringLiteral("0.0000"), id});
    const QString stamp = "UPDATE WYZJ SET ZJ_JZRQ = ?, ZJ_TZRQ = ?, CZY_ID = NULL, interacted = 0, updatedate = ?%1 "
                          "WHERE ZJ_ID IN (%2)";
    ExecOverIds(db, stamp.arg(", 收款人ID = ?", "%1"), collected,
                      {p.settlementDate, p.adjustmentDate, p.today, p.userId});
    ExecOverIds(db, stamp.arg(", ZJ_TKRQ = ?, 收款人ID = ?", "%1"), refunded,
                      {p.settlementDate, p.adjustmentDate, p.today, p.adjustmentDate, p.userId});
    ExecOverIds(db, stamp.arg(QString(), "%1"), closed, {p.settlementDate, p.adjustmentDate, p.today});
    ExecOverIds(db, "UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL WHERE 单据ID IN (%1)", removed);
    ExecOverIds(db, "DELETE FROM WYZJ WHERE ZJ_ID IN (%1)", removed);
    QStringList values;
    QVariantList receipts;
    for (size_t i = 0; i < p.openings.size(); ++i)
        if (p.classification.openings[i].cls != OlderClass::Settled) {
            values << "(?, ?, ?, ?, '', 0, ?)";
            receipts << p.openings[i].id << "200805" << p.settlementDate
                     << p.classification.openings[i].remainder.toVariant() << p.today;
        }
    db.exec("INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate) VALUES " + values.join(", "),
            receipts);
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = OpenBenchDatabase(dir.path());
    EstateBenchShape shape;
    shape.buildingsPerOffice = 100;
    shape.householdsPerBuilding = 100;
    shape.items = kItems;
    shape.receivableMonths = 15;
    GenerateEstateBenchData(*db, shape);
    const qint64 household = db->scalar("SELECT MAX(ZH_ID) FROM 业主表").toLongLong();
    db->exec("DELETE FROM WYZJ WHERE ZH_ID = ?", {household});
    addSettledHousehold(*db, household);
    db->exec("ANALYZE");
    std::printf("receivables %lld\n", static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()));

    int failed = 0;
    const auto report = [&](const char* what, double program, double bare) {
        const double ratio = program / bare;
        std::printf("%-16s program %8.2f ms  bare %8.2f ms  ratio %.2f\n", what, program, bare, ratio);
        if (ratio > kLimit) failed = 1;
    };

    report("classification", BestMilliseconds(kRounds, [&] { classify(*db, household); }),
           BestMilliseconds(kRounds, [&] {
               db->query(kRowsSql.arg(data::receivables::ReceivableStateColumns("WYZJ")), {household});
               db->query(kOpeningsSql, {household});
           }));

    const OlderSettlementPosting posting = classify(*db, household);
    int collected = 0;
    for (OlderClass c : posting.classification.rows) collected += c == OlderClass::Collect;
    qint64 statements = 0;
    const double program = BestMilliseconds(kRounds, [&] {
        Transaction outer(*db);   // rolled back: the next round finds the same rows
        const qint64 before = db->statementsSent();
        if (PostOlderSettlement(*db, posting).kind != OlderPostingOutcome::Done) throw std::runtime_error("not posted");
        statements = db->statementsSent() - before;
    });
    const double bare = BestMilliseconds(kRounds, [&] {
        Transaction outer(*db);
        postBare(*db, posting);
    });
    report("posting", program, bare);
    std::printf("posting statements %lld, collected rows %d, budget %d\n", static_cast<long long>(statements), collected,
                collected + 12);
    if (statements > collected + 12) failed = 1;
    return failed;
}
