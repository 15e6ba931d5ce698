// The older settlement screen's classification and posting against sending the same statements bare
// through the engine's client library (the rows read into plain structs), on a database of 600,000
// receivables (10,000 households of four items over 15 months) and one household of four items over
// 300 months (1,200 rows of every class) with 50 opening balances. Each posting runs inside a
// transaction that is rolled back, the bare one too, so every round starts from the same rows with
// the same durability. Prints times, ratios and statements; exits 1 when either ratio exceeds
// kLimit or the posting sends more statements than its collected rows and 12.
#include "BareStatements.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "SettlementBenchData.h"
#include "receivables/older_settlement/OlderSettlementData.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

using namespace settlement_bench;

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
// The classification takes a few milliseconds: more rounds, so that its best is not a moment's noise.
constexpr int kClassifyRounds = 25;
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

// A receivable and an opening balance of the household as the bare reads keep them.
struct BareReceivable {
    qint64 id = 0;
    QString month, item;
    qint64 amount = 0;   // ten-thousandths
    QString paidAt, invoice, intake, settledOn, adjustedOn;
    qint64 notice = 0;
    QString number;      // ZJ_HM
};
struct BareOpening {
    qint64 id = 0;
    QString item;
    qint64 owed = 0, received = 0;
};

void prepareBare(BareStatements& bare)
{
    bare.prepare("rows", "SELECT ZJ_ID, ZJ_CNY, ZJ_LX, ZJ_JE, ZJ_SKRQ, 发票号码, 票据入库单编号, ZJ_JZRQ, ZJ_TZRQ, HBDJHM, ZJ_HM FROM WYZJ "
                         "WHERE ZH_ID = ? ORDER BY ZJ_LX, ZJ_CNY, ZJ_ID");
    bare.prepare("openings", "SELECT q.QC_ID, q.QC_LX, q.QC_yszj, (SELECT SUM(s.SZ_Je) FROM WYSZ s WHERE s.QC_ID = q.QC_ID) "
                             "FROM WYZQ q WHERE q.ZH_ID = ? ORDER BY q.QC_LX, q.QC_ID");
    bare.prepare("collect", "UPDATE WYZJ SET ZJ_Skrq = ?, Updatedate = ?, 收入 = ? WHERE ZJ_ID = ?");
}

// The household's rows by item, month and id, and its opening balances with what they received.
std::pair<std::vector<BareReceivable>, std::vector<BareOpening>> readBare(BareStatements& bare, qint64 household)
{
    std::pair<std::vector<BareReceivable>, std::vector<BareOpening>> out;
    bare.run("rows", {household}, [&](const BareRow& r) {
        out.first.push_back({r.integer(0), r.string(1), r.string(2), r.units(3), r.string(4), r.string(5), r.string(6),
                             r.string(7), r.string(8), r.integer(9), r.string(10)});
    });
    bare.run("openings", {household},
             [&](const BareRow& r) { out.second.push_back({r.integer(0), r.string(1), r.units(2), r.units(3)}); });
    return out;
}

// Sends `sql` once with "%1" standing for a mark per id, the ids bound after `before`; nothing
// when there are no ids.
void overIds(BareStatements& bare, const QString& sql, const std::vector<qint64>& ids, QVariantList before = {})
{
    if (ids.empty()) return;
    QString marks;
    for (const qint64 id : ids) {
        marks += marks.isEmpty() ? "?" : ", ?";
        before << id;
    }
    bare.query(sql.arg(marks), before, [](const BareRow&) {});
}

// The posting's statements without the program around them: the two locked reads, the payment's
// lock and re-read, one update per collected row, one update per kind of stamp, the delete and the
// receipts, in a savepoint as the program's nested transaction is.
void postBare(BareStatements& bare, const OlderSettlementPosting& p)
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
    bare.exec("SAVEPOINT sp1");
    readBare(bare, p.householdId);
    overIds(bare, "SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID IN (%1) ORDER BY ZJ_ID", collected);
    overIds(bare, "SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (%1) AND ZJ_SKRQ IS NULL", collected);
    for (qint64 id : collected) bare.run("collect", {p.adjustmentDate, p.today, QStringLiteral("0.0000"), id});
    const QString stamp = "UPDATE WYZJ SET ZJ_JZRQ = ?, ZJ_TZRQ = ?, CZY_ID = NULL, interacted = 0, updatedate = ?%1 "
                          "WHERE ZJ_ID IN (%2)";
    overIds(bare, stamp.arg(", 收款人ID = ?", "%1"), collected, {p.settlementDate, p.adjustmentDate, p.today, p.userId});
    overIds(bare, stamp.arg(", ZJ_TKRQ = ?, 收款人ID = ?", "%1"), refunded,
            {p.settlementDate, p.adjustmentDate, p.today, p.adjustmentDate, p.userId});
    overIds(bare, stamp.arg(QString(), "%1"), closed, {p.settlementDate, p.adjustmentDate, p.today});
    overIds(bare, "UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL WHERE 单据ID IN (%1)", removed);
    overIds(bare, "DELETE FROM WYZJ WHERE ZJ_ID IN (%1)", removed);
    QStringList values;
    QVariantList receipts;
    for (size_t i = 0; i < p.openings.size(); ++i)
        if (p.classification.openings[i].cls != OlderClass::Settled) {
            values << "(?, ?, ?, ?, '', 0, ?)";
            receipts << p.openings[i].id << "200805" << p.settlementDate
                     << p.classification.openings[i].remainder.toVariant() << p.today;
        }
    if (!values.isEmpty())
        bare.query("INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate) VALUES " + values.join(", "),
                   receipts);
    bare.exec("RELEASE SAVEPOINT sp1");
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

    BareStatements bareStatements(*db);
    prepareBare(bareStatements);
    std::pair<std::vector<BareReceivable>, std::vector<BareOpening>> bareRead;
    report("classification", BestMilliseconds(kClassifyRounds, [&] { classify(*db, household); }),
           BestMilliseconds(kClassifyRounds, [&] { bareRead = readBare(bareStatements, household); }));

    const OlderSettlementPosting posting = classify(*db, household);
    if (bareRead.first.size() != posting.rows.size() || bareRead.second.size() != posting.openings.size()) {
        std::printf("classification: ours %zu rows and %zu openings, bare %zu and %zu\n", posting.rows.size(), posting.openings.size(),
                    bareRead.first.size(), bareRead.second.size());
        failed = 1;
    }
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
        bareStatements.begin();   // rolled back as the program's round is
        try {
            postBare(bareStatements, posting);
        } catch (...) {
            bareStatements.rollback();
            throw;
        }
        bareStatements.rollback();
    });
    report("posting", program, bare);
    std::printf("posting statements %lld, collected rows %d, budget %d\n", static_cast<long long>(statements), collected,
                collected + 12);
    if (statements > collected + 12) failed = 1;
    return failed;
}
