// The difference receivables at full size: a WYZJ of 600,000 rows (10,000 households, five items,
// twelve months, each billed at its standard) where every tenth household is off standard in one
// month of item 001. Times (3) the search over every household and twelve months and the
// generation of its 1,000 rows, and (6) the same through the window frm应收差额生成 (ticking every
// household, searching, filling the list, generating), each against the same reads and writes sent
// bare through the engine's client library (the sqlite3 C API) into plain structs, best of five, and counts the statements. Exits 1 when a ratio exceeds 3 or a
// run sends one statement per 100 households or rows.
#include "BareStatements.h"
#include "BenchReport.h"
#include "EstateBenchData.h"
#include "data/receivables/DifferenceWrites.h"
#include "data/receivables/ReceivableData.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "receivables/DifferenceReceivables.h"
#include "receivables/adjustments/frm应收差额生成.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
constexpr int kHouseholds = 10000;
const QString kItem = QStringLiteral("001");
const QString kFirst = QStringLiteral("200001");
const QString kLast = QStringLiteral("200012");

void createData()
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = 100;
    shape.householdsPerBuilding = 100;
    shape.items = 5;
    shape.standardsPerHousehold = 5;
    shape.receivableMonths = 12;
    GenerateEstateBenchData(db(), shape);
    Transaction batch(db());
    // Standards from before the months billed, every row billed at its standard, then every tenth
    // household one yuan over in June of item 001.
    db().exec("UPDATE WYDJ SET StDate = '1999-01-01'");
    db().exec("UPDATE WYZJ SET ZJ_JE = (SELECT JE FROM WYDJ WHERE WYDJ.ZH_ID = WYZJ.ZH_ID AND WYDJ.DH = WYZJ.ZJ_LX)");
    db().exec("UPDATE WYZJ SET ZJ_JE = ZJ_JE + 1 WHERE ZJ_LX = '001' AND ZJ_CNY = '200006' AND ZH_ID % 10 = 0");
    batch.commit();
}

// Removes what a generation wrote, outside the timing.
void removeDifferences() { db().exec("DELETE FROM WYZJ WHERE ZJ_BZ = '差额'"); }

std::vector<qint64> allHouseholds()
{
    std::vector<qint64> ids;
    for (const Row& r : db().query("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID")) ids.push_back(r.toLongLong("ZH_ID"));
    return ids;
}

// A standard of the item read bare: its household, the month it starts and its amount.
struct BareStandard {
    qint64 id = 0, household = 0;
    QString from;
    qint64 amount = 0;   // ten-thousandths
};
struct BareDifference {
    qint64 household = 0;
    QString month, nature;
    qint64 standard = 0, billed = 0;
};

QString bareIdList(const std::vector<qint64>& ids)
{
    QStringList texts;
    for (const qint64 id : ids) texts << QString::number(id);
    return texts.join(u',');
}

// The search's and the generation's statements written by hand and sent bare: the item's standards
// and the months' billed sums of every household, the differences found between them, the listed
// households' rooms, then in one transaction the billed rows read again, the rows inserted and
// numbered. Returns the rows written.
int bareSearchAndGeneration(BareStatements& bare)
{
    std::map<qint64, std::vector<BareStandard>> standards;
    bare.run("standards", {kItem}, [&](const BareRow& r) {
        standards[r.integer(1)].push_back({r.integer(0), r.integer(1), r.string(2), r.integer(3)});
    });
    struct Billed {
        qint64 household;
        QString month;
        qint64 amount;
    };
    std::vector<Billed> billed;
    bare.run("billed", {kItem, kFirst, kLast}, [&](const BareRow& r) {
        if (!r.isNull(2)) billed.push_back({r.integer(0), r.string(1), r.integer(2)});
    });
    // The standard in force in a month: the latest started by then, the later row on a tie.
    std::vector<BareDifference> found;
    std::vector<qint64> listed;
    for (const Billed& b : billed) {
        const BareStandard* inForce = nullptr;
        for (const BareStandard& st : standards[b.household])
            if (!st.from.isEmpty() && st.from <= b.month && (!inForce || st.from > inForce->from || (st.from == inForce->from && st.id > inForce->id)))
                inForce = &st;
        if (!inForce || inForce->amount == 0 || inForce->amount == b.amount) continue;
        found.push_back({b.household, b.month, {}, inForce->amount, b.amount});
        if (listed.empty() || listed.back() != b.household) listed.push_back(b.household);
    }
    if (found.empty()) return 0;
    std::map<qint64, QString> natures;
    bare.query("SELECT h.ZH_ID, h.姓名, s.室, s.字, s.房屋性质, b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4 "
               "FROM 业主表 h INNER JOIN 室表 s ON h.S_ID = s.S_ID INNER JOIN 楼表 b ON s.L_ID = b.L_ID "
               "WHERE h.ZH_ID IN (" + bareIdList(listed) + ")",
               {}, [&](const BareRow& r) { natures[r.integer(0)] = r.string(4); });
    std::erase_if(found, [&](BareDifference& d) {
        const auto n = natures.find(d.household);
        if (n == natures.end()) return true;
        d.nature = n->second;
        return false;
    });

    const QString day = QStringLiteral("2026-03-15"), currentMonth = QStringLiteral("202603");
    QString first = found.front().month, last = first;
    for (const BareDifference& d : found) {
        first = std::min(first, d.month);
        last = std::max(last, d.month);
    }
    bare.begin();
    std::map<std::pair<qint64, QString>, qint64> now;
    bare.query("SELECT ZH_ID, ZJ_CNY, CAST(ROUND(ZJ_JE * 10000) AS INTEGER) FROM WYZJ WHERE ZJ_LX = ? AND ZJ_CNY BETWEEN ? AND ? "
               "AND ZH_ID IN (" + bareIdList(listed) + ")",
               {kItem, first, last}, [&](const BareRow& r) {
                   if (!r.isNull(2)) now[{r.integer(0), r.string(1)}] += r.integer(2);
               });
    for (const BareDifference& d : found)
        if (now[{d.household, d.month}] != d.billed) {
            bare.rollback();
            throw std::runtime_error("a billed sum changed under the bare generation");
        }
    std::vector<qint64> ids;
    for (const BareDifference& d : found) {
        const Money difference = Money::fromRaw(d.standard - d.billed);
        ids.push_back(bare.runReturning("insert", {d.household, kItem, d.month, difference.toVariant(),
                                                   data::receivables::AmountInCapitalsOfRow(difference), d.nature, QStringLiteral("差额"),
                                                   d.month < currentMonth ? QVariant(day) : QVariant(), day, 0}));
    }
    bare.query("UPDATE WYZJ SET ZJ_HM = substr(CAST(ZJ_ID + 100000000 AS VARCHAR(20)), 2) WHERE ZJ_ID IN (" + bareIdList(ids) + ")");
    bare.commit();
    return int(ids.size());
}

void prepareBare(BareStatements& bare)
{
    bare.prepare("standards", "SELECT ID, ZH_ID, substr(StDate, 1, 4) || substr(StDate, 6, 2), CAST(ROUND(JE * 10000) AS INTEGER) "
                              "FROM WYDJ WHERE DH = ?");
    bare.prepare("billed", "SELECT ZH_ID, ZJ_CNY, CAST(ROUND(SUM(ZJ_JE) * 10000) AS INTEGER) FROM WYZJ WHERE ZJ_LX = ? "
                           "AND ZJ_CNY BETWEEN ? AND ? GROUP BY ZH_ID, ZJ_CNY ORDER BY ZH_ID, ZJ_CNY");
    bare.prepare("insert", "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, ZJ_BZ, ZJ_BDRQ, Updatedate, interacted) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ZJ_ID");
}

double bestMilliseconds(const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < kRounds; ++i) {
        removeDifferences();
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    removeDifferences();
    return best;
}

// The statements of a run that writes differences, from a list without them.
qint64 statements(const std::function<void()>& run)
{
    removeDifferences();
    const qint64 sent = StatementsOf(db(), run);
    removeDifferences();
    return sent;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = true;
    {
        Session session;
        if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
        createData();
        FixedClock clock(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        MessageScript quiet;

        // (3) The engine: the search over every household, then its rows generated.
        const std::vector<qint64> households = allHouseholds();
        int listed = 0;
        auto engine = [&] {
            const auto rows = SearchDifferences(db(), {"01", households, kItem, kFirst, kLast});
            listed = int(rows.size());
            const std::vector<data::receivables::DifferenceReceivable> written(rows.begin(), rows.end());
            data::receivables::GenerateDifferences(db(), kItem, written, Today());
        };
        BareStatements bareStatements(db());
        prepareBare(bareStatements);
        int bareWritten = 0;
        const double bare = bestMilliseconds([&] { bareWritten = bareSearchAndGeneration(bareStatements); });
        ok &= ReportRatio("search and generation (engine)", bestMilliseconds(engine), bare, kLimit);
        std::printf("%-40s %9d rows\n", "listed", listed);
        std::printf("%-40s %9d rows\n", "written bare", bareWritten);
        ok &= listed == kHouseholds / 10 && bareWritten == listed;
        ok &= ReportStatements("search (10,000 households)",
                          statements([&] { SearchDifferences(db(), {"01", households, kItem, kFirst, kLast}); }),
                          kHouseholds / 100);
        const auto found = SearchDifferences(db(), {"01", households, kItem, kFirst, kLast});
        const std::vector<data::receivables::DifferenceReceivable> toWrite(found.begin(), found.end());
        ok &= ReportStatements("generation (1,000 rows)", statements([&] {
                              data::receivables::GenerateDifferences(db(), kItem, toWrite, Today());
                          }),
                          qint64(toWrite.size()) / 100);

        // (6) The window: every household ticked, the search with its list, the generation.
        frm应收差额生成 w;
        DifferencePanel& p = *w.Panel;
        p.Combo7->setListIndex(0);
        p.Check2->setChecked(true);
        p.Check2_Click();
        p.Combo4->setListIndex(0);
        p.Text2[0]->setText(kFirst);
        p.Text2[1]->setText(kLast);
        auto window = [&] {
            p.SSCommand6_Click();
            quiet.answer(vb::vbYes);
            p.SSCommand1_Click();
        };
        ok &= ReportRatio("search and generation (window)", bestMilliseconds(window), bare, kLimit);
        ok &= p.differenceCount() == kHouseholds / 10;
        ok &= ReportStatements("window search and generation", statements(window), kHouseholds / 100);
    }
    return ok ? 0 : 1;
}
