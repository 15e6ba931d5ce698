// A month's readings of a large office on SQLite: one office of 400 buildings, 20,000 households
// with one meter link each under 40 master meters (half of them priced by the master's bill, a
// surcharge on every tenth link) and last month's readings. In one run it (1) fills the household
// grid for every building, (2) types this month's readings and amounts and saves them, ids written
// back, (3) bills them into receivables with their surcharge rows and marks, each through the reading
// screen ("全部楼层", "存盘", "生成应收帐"), and (4) on a copy taken before (2), with the same indexes
// and durability, sends the rows (2) and (3) inserted in one bare transaction, one prepared statement
// run per row. Prints the times, the ratio of (2) + (3) to (4) and each
// step's statements; exits 1 above a ratio of kLimit, when the fill's statements grow with its
// rows, when the save sends more than one statement per 50 readings, or when billing sends more
// than one per receivable row plus two per 100 readings.
#include "EstateBenchData.h"
#include "meters/ReadingGrids.h"
#include "meters/frm耗量输入.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

using namespace data::meters;

namespace {

constexpr int kBuildings = 400;
constexpr int kHouseholdsPerBuilding = 50;
constexpr int kMasters = 40;
constexpr int kSurchargeEvery = 10;
constexpr double kLimit = 3.0;
const QString kMonth = QStringLiteral("202405");
const QString kLastMonth = QStringLiteral("202404");

QString masterOf(int household) { return QStringLiteral("Z%1").arg((household - 1) % kMasters + 1, 2, 10, QChar('0')); }

void createData(Db& db)
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = kBuildings;
    shape.householdsPerBuilding = kHouseholdsPerBuilding;
    shape.items = 0;
    GenerateEstateBenchData(db, shape);
    const int households = kBuildings * kHouseholdsPerBuilding;
    Transaction batch(db);
    db.exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('061', '电费', '代收费'), ('062', '附加费', '代收费')");
    db.exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('电表')");
    db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES ('0001', '总表', 0, 1, '电表'), "
            "('0002', '分户', 1, 2, '电表')");
    std::vector<QVariantList> meters, links, readings, bills;
    for (int m = 1; m <= kMasters; ++m) {
        const QString master = masterOf(m);
        meters.push_back({master, "01", "电表", 1, QVariant(), "总表", "0001", 1});
        // Every other master prices its households by its bill of the month.
        if (m % 2 == 1) bills.push_back({master, kMonth, QStringLiteral("0.6%1").arg(m, 2, 10, QChar('0'))});
    }
    for (int h = 1; h <= households; ++h) {
        const QString meter = QStringLiteral("S%1").arg(h, 5, 10, QChar('0'));
        const QString master = masterOf(h);
        const bool byBill = ((h - 1) % kMasters) % 2 == 0;
        const bool surcharge = h % kSurchargeEvery == 0;
        meters.push_back({meter, "01", "电表", 2, master, QVariant(), "0002", 1});
        links.push_back({h, h, meter, "电表", "0002", "061", byBill ? 1 : 0, byBill ? QVariant() : QVariant("0.52"),
                         h % 7 == 0 ? QVariant("1.50") : QVariant(), surcharge ? 1 : 0,
                         surcharge ? QVariant("0.0375") : QVariant(), surcharge ? QVariant("062") : QVariant(), 1, "202001",
                         0});
        readings.push_back({h, h, "01", kLastMonth, "电表", meter, QString::number(900 + h % 89),
                            QString::number(1000 + h % 97), 1});
    }
    db.insertRows("电表设置", {"电表编号", "管理处", "种类", "类型", "对应总表", "器具名称", "属性", "状态"}, meters);
    db.insertRows("单元表具设置", {"设置ID", "ZH_ID", "表具编号", "表具种类", "表具属性编号", "项目ID", "处理流程", "固定单价",
                                   "固定补贴金额", "收附加费", "附加费费率", "附加费项目ID", "倍率", "起始年月", "起始抄见数"},
                  links);
    db.insertRows("单元抄表信息", {"ZH_ID", "设置ID", "管理处", "年月", "表具种类", "表具编号", "上月抄见数", "本月抄见数", "单据生成"},
                  readings);
    db.insertRows("分时电表信息", {"总表编号", "年月", "测算单价"}, bills);
    batch.commit();
}

// This month's readings typed into the filled grid, with the consumption, amount and surcharge the
// grid works out at the screen's precision.
void typeReadings(frm耗量输入& screen)
{
    using namespace reading_grid;
    FlexGrid& g = *screen.MSFlexGrid1;
    for (int r = 1; r < g.rows(); ++r) {
        if (!IsHouseholdDataRow(g, r)) continue;
        const Decimal last = CellNumber(g.textMatrix(r, kLast));
        const Decimal consumption(40 + r % 61);
        g.setTextMatrix(r, kNow, last.plus(consumption).rescaled(1, Rounding::HalfAwayFromZero).toString());
        g.setTextMatrix(r, kDate, QStringLiteral("2024-05-03"));
        g.setTextMatrix(r, kConsumption, consumption.rescaled(1, Rounding::HalfAwayFromZero).toString());
        g.setTextMatrix(r, kTotal, consumption.rescaled(1, Rounding::HalfAwayFromZero).toString());
        const auto subsidy = Money::parse(g.textMatrix(r, kSubsidy));
        const ReadingChargeResult charge = ReadingCharge(
            {CellNumber(g.textMatrix(r, kMultiplier)), consumption, CellNumber(g.textMatrix(r, kPrice)), Decimal(),
             CellNumber(g.textMatrix(r, kOffPeakPrice)), subsidy.value_or(Money()), CellNumber(g.textMatrix(r, kRate))},
            1);
        g.setTextMatrix(r, kAmount, charge.amount.format(1));
        if (!g.textMatrix(r, kRate).isEmpty() && charge.surcharge) g.setTextMatrix(r, kSurcharge, charge.surcharge->format(1));
    }
    screen.合计行刷新();
}

const QString kReadingColumns = QStringLiteral(
    "ZH_ID, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 上月谷时抄见数, 本月谷时抄见数, 抄表日期, 耗量, "
    "谷时耗量, 倍率, 抄表人, 单价, 谷时单价, 固定补贴金额, 应收, 附加费率, 附加金额, 收费项目, 附加收费项目");
const QString kReceivableColumns =
    QStringLiteral("ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, 上次抄见数, 本次抄见数, 抄表日期, 表具种类, 实耗数, 单价, ZJ_BZ, 备注");

// The rows a table holds, as values to insert again.
std::vector<QVariantList> rowsOf(Db& db, const QString& sql)
{
    std::vector<QVariantList> out;
    ResultReader r = db.read(sql);
    while (r.next()) {
        QVariantList& row = out.emplace_back();
        for (int i = 0; i < r.count(); ++i) row << r.value(i);
    }
    return out;
}

void bareInsert(Db& db, const QString& sql, const std::vector<QVariantList>& rows)
{
    QSqlQuery q(db.handle());
    if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i) q.bindValue(i, row[i]);
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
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
        // Two copies of the generated database, so (2) and (3) and the bare inserts of (4) start
        // from the same file, indexes and durability.
        const QString programFile = QDir(dir.path()).filePath("program.db");
        const QString copyFile = QDir(dir.path()).filePath("bare.db");
        {
            auto generated = OpenBenchDatabase(dir.path());
            createData(*generated);
            generated->exec("VACUUM INTO '" + programFile + "'");
            generated->exec("VACUUM INTO '" + copyFile + "'");
        }
        gConnectionString = "Provider=SQLite;Data Source=" + programFile;
        if (!OpenConnection()) return 2;
        currentUser().gProjectAuditRight = true;

        frm耗量输入 screen;
        screen.Text1->setText(kMonth);
        screen.Combo2->setListIndex(0);
        screen.Combo1->setListIndex(0);
        qint64 before = db().statementsSent();
        screen.CbLou->setListIndex(1);
        const qint64 oneBuildingStatements = db().statementsSent() - before;
        QElapsedTimer timer;
        before = db().statementsSent();
        timer.start();
        screen.CbLou->setListIndex(0);
        const double fillMs = timer.nsecsElapsed() / 1e6;
        const qint64 fillStatements = db().statementsSent() - before;

        typeReadings(screen);
        answers.clear();
        before = db().statementsSent();
        timer.restart();
        screen.Command1_Click();
        const double saveMs = timer.nsecsElapsed() / 1e6;
        const qint64 saveStatements = db().statementsSent() - before;
        const QStringList saveMessages = answers.texts();

        answers.clear();
        before = db().statementsSent();
        timer.restart();
        screen.Command4_Click();
        const double billMs = timer.nsecsElapsed() / 1e6;
        const qint64 billStatements = db().statementsSent() - before;
        const QStringList billMessages = answers.texts();

        const std::vector<QVariantList> readings =
            rowsOf(db(), "SELECT " + kReadingColumns + " FROM 单元抄表信息 WHERE 年月 = '" + kMonth + "' ORDER BY ID");
        const std::vector<QVariantList> receivables = rowsOf(db(), "SELECT " + kReceivableColumns + " FROM WYZJ ORDER BY ZJ_ID");
        const qint64 billed = db().scalar("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = ? AND 单据生成 = 1", {kMonth}).toLongLong();
        const qint64 surchargeRows = db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '062'").toLongLong();

        auto bareDb = Db::open("Provider=SQLite;Data Source=" + copyFile, 30);
        timer.restart();
        {
            Transaction t(*bareDb);
            bareInsert(*bareDb,
                       "INSERT INTO 单元抄表信息 (" + kReadingColumns + ") VALUES (" + QString("?, ").repeated(22) + "?)",
                       readings);
            bareInsert(*bareDb, "INSERT INTO WYZJ (" + kReceivableColumns + ") VALUES (" + QString("?, ").repeated(12) + "?)",
                       receivables);
            t.commit();
        }
        const double bareMs = timer.nsecsElapsed() / 1e6;

        const qint64 households = kBuildings * kHouseholdsPerBuilding;
        const qint64 receivableRows = qint64(receivables.size());
        const double ratio = (saveMs + billMs) / bareMs;
        const qint64 billLimit = receivableRows + 2 * households / 100;
        std::printf("readings saved: %zu, billed: %lld, receivable rows: %lld (surcharge rows %lld)\n", readings.size(),
                    static_cast<long long>(billed), static_cast<long long>(receivableRows),
                    static_cast<long long>(surchargeRows));
        std::printf("(1) fill: %.1f ms, %lld statements (one building: %lld)\n", fillMs,
                    static_cast<long long>(fillStatements), static_cast<long long>(oneBuildingStatements));
        std::printf("(2) save: %.1f ms, %lld statements (limit %lld)\n", saveMs, static_cast<long long>(saveStatements),
                    static_cast<long long>(households / 50));
        std::printf("(3) billing: %.1f ms, %lld statements (limit %lld)\n", billMs, static_cast<long long>(billStatements),
                    static_cast<long long>(billLimit));
        std::printf("(4) bare transaction: %.1f ms\n", bareMs);
        std::printf("ratio (2)+(3) to (4): %.2f (limit %.1f)\n", ratio, kLimit);
        const bool complete = qint64(readings.size()) == households && billed == households
                              && surchargeRows == households / kSurchargeEvery
                              && saveMessages.value(saveMessages.size() - 1) == "抄表数据存盘完毕!"
                              && billMessages.value(billMessages.size() - 1) == "应收帐生成完毕!";
        if (!complete)
            std::printf("not saved and billed in full: %s | %s\n", qPrintable(saveMessages.join(" / ")),
                        qPrintable(billMessages.join(" / ")));
        const bool ok = complete && ratio <= kLimit && fillStatements <= oneBuildingStatements
                        && saveStatements * 50 <= households && billStatements <= billLimit;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "readings-save-bench: %s\n", e.what());
        return 2;
    }
}
