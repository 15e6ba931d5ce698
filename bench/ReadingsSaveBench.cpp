// A month's readings of a large office on SQLite: one office of 400 buildings, 20,000 households
// with one meter link each under 40 master meters (half of them priced by the master's bill, a
// surcharge on every tenth link) and last month's readings. In one run it (1) fills the household
// grid for every building, (2) types this month's readings and amounts and saves them, ids written
// back, (3) bills them into receivables with their surcharge rows and marks, each through the reading
// screen ("全部楼层", "存盘", "生成应收帐"), and (4) on a copy taken before (2), with the same indexes
// and durability, inserts the rows (2) and (3) left (the readings with their billed mark, the
// receivables) in one transaction sent bare through the engine's client library, one prepared
// statement run per row; the best of kRounds rounds, each on fresh copies. Prints the times, the
// ratio of (2) + (3) to (4) and each step's statements; exits 1 above a ratio of kLimit, when the
// fill's statements grow with its rows, when the save sends more than one statement per 50
// readings, or when billing sends more than one per receivable row plus two per 100 readings.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "ReadingsBenchData.h"
#include "meters/ReadingGrids.h"
#include "meters/frm耗量输入.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

using namespace data::meters;
using namespace readings_bench;

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 3;

// This month's readings and dates typed into the filled grid through its edit box, which works out
// the consumption, amount and surcharge at the screen's precision.
void typeReadings(frm耗量输入& screen)
{
    using namespace reading_grid;
    FlexGrid& g = *screen.MSFlexGrid1;
    const auto key = [&](int r, int c, const QString& text) {
        g.setRow(r);
        g.setCol(c);
        screen.MSFlexGrid1_Click();
        screen.Text2->setText(text);
        int enter = 13;
        screen.Text2_KeyPress(enter);
    };
    for (int r = 1; r < g.rows(); ++r) {
        if (g.textMatrix(r, kNo).isEmpty() || g.textMatrix(r, kMeter) == kTotalsCaption) continue;
        const Decimal last = Decimal::parse(g.textMatrix(r, kLast)).value_or(Decimal());
        key(r, kNow, last.plus(Decimal(40 + r % 61)).rescaled(1, Rounding::HalfAwayFromZero).toString());
        key(r, kDate, QStringLiteral("2024-05-03"));
    }
}

// The columns the save and billing write, as read back and inserted bare: the readings with
// their billed mark, and the receivables.
const QString kReadingColumns = QStringLiteral(
    "ZH_ID, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 上月谷时抄见数, 本月谷时抄见数, 抄表日期, 耗量, "
    "谷时耗量, 倍率, 抄表人, 单价, 谷时单价, 固定补贴金额, 应收, 附加费率, 附加金额, 收费项目, 附加收费项目, 单据生成");
const QString kReceivableColumns =
    QStringLiteral("ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, 上次抄见数, 本次抄见数, 抄表日期, 表具种类, 实耗数, 单价, ZJ_BZ, 备注");

// A written row as the engine gives its columns: text, or null. Amounts stay the text the
// program binds; the columns' affinity makes numbers of them again.
using BareValues = QVariantList;

std::vector<BareValues> rowsOf(BareStatements& bare, const QString& sql, int columns)
{
    std::vector<BareValues> out;
    bare.query(sql, {}, [&](const BareRow& r) {
        BareValues& row = out.emplace_back();
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) row << (r.isNull(i) ? QVariant() : QVariant(r.string(i)));
    });
    return out;
}

// Inserts the rows with one statement prepared once and run per row.
void bareInsert(BareStatements& bare, const std::string& name, const QString& sql, const std::vector<BareValues>& rows)
{
    bare.prepare(name, sql);
    for (const BareValues& row : rows) bare.run(name, row);
}

// What one round measures.
struct SaveRound {
    double fillMs = 0, saveMs = 0, billMs = 0, bareMs = 0;
    qint64 oneBuildingStatements = 0, fillStatements = 0, saveStatements = 0, billStatements = 0;
    QStringList saveMessages, billMessages;
    size_t readings = 0;
    qint64 receivableRows = 0, billed = 0, surchargeRows = 0;
};

// A fresh copy of the generated database at `file`.
void freshCopy(const QString& pristine, const QString& file)
{
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(file + suffix);
    if (!QFile::copy(pristine, file)) throw std::runtime_error("cannot copy the generated database");
}

// One round on fresh copies of the generated database: (1) to (3) through the screen on the
// program's connection, then (4) on a copy of its own.
SaveRound saveRound(const QString& pristine, const QString& programFile, const QString& copyFile, MessageScript& answers)
{
    SaveRound round;
    freshCopy(pristine, programFile);
    freshCopy(pristine, copyFile);
    gConnectionString = "Provider=SQLite;Data Source=" + programFile;
    if (!OpenConnection()) throw std::runtime_error("cannot open the program's connection");
    currentUser().gProjectAuditRight = true;
    std::vector<BareValues> readings, receivables;
    {
        frm耗量输入 screen;
        screen.Text1->setText(kMonth);
        screen.Combo2->setListIndex(0);
        screen.Combo1->setListIndex(0);
        round.oneBuildingStatements = StatementsOf(db(), [&] { screen.CbLou->setListIndex(1); });
        round.fillStatements = StatementsOf(db(), [&] { round.fillMs = MillisecondsOf([&] { screen.CbLou->setListIndex(0); }); });

        typeReadings(screen);
        answers.clear();
        round.saveStatements = StatementsOf(db(), [&] { round.saveMs = MillisecondsOf([&] { screen.Command1_Click(); }); });
        round.saveMessages = answers.texts();

        answers.clear();
        round.billStatements = StatementsOf(db(), [&] { round.billMs = MillisecondsOf([&] { screen.Command4_Click(); }); });
        round.billMessages = answers.texts();
    }
    {
        BareStatements written(db());
        readings = rowsOf(written, "SELECT " + kReadingColumns + " FROM 单元抄表信息 WHERE 年月 = '" + kMonth + "' ORDER BY ID", 24);
        receivables = rowsOf(written, "SELECT " + kReceivableColumns + " FROM WYZJ ORDER BY ZJ_ID", 13);
    }
    round.readings = readings.size();
    round.receivableRows = qint64(receivables.size());
    round.billed = db().scalar("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = ? AND 单据生成 = 1", {kMonth}).toLongLong();
    round.surchargeRows = db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '062'").toLongLong();
    CloseConnection();

    auto bareDb = Db::open("Provider=SQLite;Data Source=" + copyFile, 30);
    BareStatements bare(*bareDb);
    round.bareMs = MillisecondsOf([&] {
        bare.begin();
        bareInsert(bare, "reading", "INSERT INTO 单元抄表信息 (" + kReadingColumns + ") VALUES (" + QString("?, ").repeated(23) + "?)",
                   readings);
        bareInsert(bare, "receivable", "INSERT INTO WYZJ (" + kReceivableColumns + ") VALUES (" + QString("?, ").repeated(12) + "?)",
                   receivables);
        bare.commit();
    });
    return round;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    setUserSettingsFile(dir.filePath("user.ini"));
    setProgramFolders(dir.path(), dir.path());
    MessageScript answers;   // every question answered yes
    Session session;
    try {
        // Every round starts (2) and (3) and the bare inserts of (4) from copies of the same file,
        // indexes and durability.
        const QString pristine = QDir(dir.path()).filePath("generated.db");
        const QString programFile = QDir(dir.path()).filePath("program.db");
        const QString copyFile = QDir(dir.path()).filePath("bare.db");
        {
            auto generated = OpenBenchDatabase(dir.path());
            CreateReadingsBenchData(*generated);
            generated->exec("VACUUM INTO '" + pristine + "'");
        }
        SaveRound best;
        best.fillMs = best.saveMs = best.billMs = best.bareMs = 1e300;
        SaveRound last;
        double bestWrite = 1e300;
        for (int r = 0; r < kRounds; ++r) {
            last = saveRound(pristine, programFile, copyFile, answers);
            best.fillMs = std::min(best.fillMs, last.fillMs);
            best.saveMs = std::min(best.saveMs, last.saveMs);
            best.billMs = std::min(best.billMs, last.billMs);
            best.bareMs = std::min(best.bareMs, last.bareMs);
            bestWrite = std::min(bestWrite, last.saveMs + last.billMs);
        }

        const qint64 households = kBuildings * kHouseholdsPerBuilding;
        const double ratio = bestWrite / best.bareMs;
        const qint64 billLimit = last.receivableRows + 2 * households / 100;
        std::printf("readings saved: %zu, billed: %lld, receivable rows: %lld (surcharge rows %lld); best of %d rounds\n", last.readings,
                    static_cast<long long>(last.billed), static_cast<long long>(last.receivableRows),
                    static_cast<long long>(last.surchargeRows), kRounds);
        std::printf("(1) fill: %.1f ms, %lld statements (one building: %lld)\n", best.fillMs,
                    static_cast<long long>(last.fillStatements), static_cast<long long>(last.oneBuildingStatements));
        std::printf("(2) save: %.1f ms, %lld statements (limit %lld)\n", best.saveMs, static_cast<long long>(last.saveStatements),
                    static_cast<long long>(households / 50));
        std::printf("(3) billing: %.1f ms, %lld statements (limit %lld)\n", best.billMs, static_cast<long long>(last.billStatements),
                    static_cast<long long>(billLimit));
        std::printf("(4) bare transaction: %.1f ms\n", best.bareMs);
        std::printf("ratio (2)+(3) to (4): %.2f (limit %.1f)\n", ratio, kLimit);
        const bool complete = qint64(last.readings) == households && last.billed == households
                              && last.surchargeRows == households / kSurchargeEvery
                              && last.saveMessages.value(last.saveMessages.size() - 1) == "抄表数据存盘完毕!"
                              && last.billMessages.value(last.billMessages.size() - 1) == "应收帐生成完毕!";
        if (!complete)
            std::printf("not saved and billed in full: %s | %s\n", qPrintable(last.saveMessages.join(" / ")),
                        qPrintable(last.billMessages.join(" / ")));
        const bool ok = complete && ratio <= kLimit && last.fillStatements <= last.oneBuildingStatements
                        && last.saveStatements * 50 <= households && last.billStatements <= billLimit;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "readings-save-bench: %s\n", e.what());
        return 2;
    }
}
