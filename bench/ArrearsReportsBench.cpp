// The arrears statistics through their screens, offscreen with the grids filled, against one bare
// GROUP BY of the same joins and conditions read into plain structs with Money: 10 estates of
// 30,000 households, two items over 36 months (2,160,000 receivables), a third unpaid, the rest
// paid over the period, some adjusted and some back-generated. Times the household and estate
// arrears of every estate and both items at a cut-off, the yearly collections over a year of
// collection days, and the detail of its largest cell. Prints times, ratios and statements; exits
// 1 when a ratio exceeds kLimit or a report sends statements that grow with its rows.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/Messages.h"
#include "reports/arrears/ArrearsStatistics.h"
#include "reports/arrears/YearlyCollections.h"
#include "reports/arrears/frm项目实收年度汇总统计.h"
#include "reports/arrears/frm项目欠费汇总统计.h"
#include "reports/arrears/frm项目欠费统计.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 3;
constexpr qint64 kStatements = 10;
const QDate kCutoff(2002, 6, 30);

const QString kBenchJoins = QStringLiteral(" FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID "
                                           "JOIN 楼表 b ON b.L_ID = s.L_ID ");
// The owed test and the buckets of the cut-off, written out by hand.
const QString kOwed = QStringLiteral("w.ZJ_CNY <= '200206' AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= '2002-07-01') AND "
                                     "(w.ZJ_TZRQ IS NULL OR w.ZJ_TZRQ >= '2002-07-01') AND (w.ZJ_BDRQ IS NULL OR w.ZJ_BDRQ < '2002-07-01')");
const QString kBuckets = QStringLiteral("SUM(CASE WHEN w.ZJ_CNY < '200001' THEN w.ZJ_JE ELSE 0 END), "
                                        "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200001' AND '200012' THEN w.ZJ_JE ELSE 0 END), "
                                        "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200101' AND '200112' THEN w.ZJ_JE ELSE 0 END), "
                                        "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200201' AND '200212' THEN w.ZJ_JE ELSE 0 END)");

struct BareGroup {
    QString office, item;
    qint64 household = 0;
    Money b1, b2, b3, b4;
};

Money money(const QVariant& v) { return Money::fromVariant(v).value_or(Money()); }

std::vector<BareGroup> bareHouseholds(Db& db)
{
    std::vector<BareGroup> out;
    ResultReader r = db.read("SELECT b.管理处, w.ZJ_LX, w.ZH_ID, " + kBuckets + kBenchJoins + "WHERE " + kOwed +
                             " GROUP BY b.管理处, w.ZJ_LX, w.ZH_ID");
    while (r.next()) out.push_back({r.text(0), r.text(1), r.value(2).toLongLong(), money(r.value(3)), money(r.value(4)),
                                    money(r.value(5)), money(r.value(6))});
    if (out.empty()) throw std::runtime_error("no households owe");
    return out;
}

std::vector<BareGroup> bareEstates(Db& db)
{
    std::vector<BareGroup> out;
    ResultReader r = db.read("SELECT b.管理处, w.ZJ_LX, COUNT(DISTINCT w.ZH_ID), " + kBuckets + kBenchJoins + "WHERE " + kOwed +
                             " GROUP BY b.管理处, w.ZJ_LX");
    while (r.next()) out.push_back({r.text(0), r.text(1), r.value(2).toLongLong(), money(r.value(3)), money(r.value(4)),
                                    money(r.value(5)), money(r.value(6))});
    if (out.empty()) throw std::runtime_error("no estate owes");
    return out;
}

std::vector<BareGroup> bareYears(Db& db)
{
    std::vector<BareGroup> out;
    ResultReader r = db.read("SELECT b.管理处, substr(w.ZJ_CNY,1,4), SUM(w.ZJ_JE)" + kBenchJoins +
                             "WHERE w.ZJ_SKRQ >= '2001-01-01' AND w.ZJ_SKRQ < '2002-01-01' GROUP BY b.管理处, substr(w.ZJ_CNY,1,4)");
    while (r.next()) out.push_back({r.text(0), r.text(1), 0, money(r.value(2))});
    if (out.empty()) throw std::runtime_error("nothing collected");
    return out;
}

std::vector<BareGroup> bareDetail(Db& db, const QString& office, const QString& year)
{
    std::vector<BareGroup> out;
    ResultReader r = db.read("SELECT b.地址1, b.地址2, s.室, o.姓名, w.ZJ_CNY, w.ZJ_SKRQ, SUM(w.ZJ_JE)" + kBenchJoins +
                                 "WHERE b.管理处 = ? AND substr(w.ZJ_CNY,1,4) = ? AND w.ZJ_SKRQ >= '2001-01-01' AND w.ZJ_SKRQ < '2002-01-01' "
                                 "GROUP BY b.地址1, b.地址2, s.室, o.姓名, w.ZJ_CNY, w.ZJ_SKRQ, w.票据入库单编号, w.发票号码",
                             {office, year});
    while (r.next()) out.push_back({r.text(0), r.text(4), 0, money(r.value(6))});
    if (out.empty()) throw std::runtime_error("no detail");
    return out;
}

void generate(Db& db)
{
    EstateBenchShape shape;
    shape.offices = 10;
    shape.buildingsPerOffice = 30;
    shape.householdsPerBuilding = 100;
    shape.items = 2;
    shape.standardsPerHousehold = 2;
    shape.receivableMonths = 36;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    // Two thirds paid on the 15th of the month after their month, one in 17 of them adjusted, one
    // in 23 back-generated.
    db.exec("UPDATE WYZJ SET ZJ_SKRQ = CASE WHEN substr(ZJ_CNY,5,2) = '12' THEN CAST(CAST(substr(ZJ_CNY,1,4) AS INTEGER) + 1 AS TEXT) || '-01' "
            "ELSE substr(ZJ_CNY,1,4) || '-' || substr('0' || CAST(CAST(substr(ZJ_CNY,5,2) AS INTEGER) + 1 AS TEXT), -2) END || '-15 10:00:00', "
            "票据入库单编号 = 'RK', 发票号码 = 'F' || ZH_ID || ZJ_CNY WHERE ZJ_ID % 3 <> 0");
    db.exec("UPDATE WYZJ SET ZJ_TZRQ = '2002-03-01' WHERE ZJ_ID % 17 = 0");
    db.exec("UPDATE WYZJ SET ZJ_BDRQ = '2002-05-01' WHERE ZJ_ID % 23 = 0");
    db.exec("UPDATE WYZJ SET FWXZ_DH = '01'");
    t.commit();
    db.exec("ANALYZE");
}

template <class Screen>
void chooseAll(Screen& s)
{
    s.Check1->setChecked(true);
    s.Check1_Click();
    s.Check2->setChecked(true);
    s.Check2_Click();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
    Db& db = ::db();
    const double generated = BestMilliseconds(1, [&] { generate(db); });
    std::printf("households %lld, receivables %lld, generated in %.0f ms\n",
                static_cast<long long>(db.scalar("SELECT COUNT(*) FROM 业主表").toLongLong()),
                static_cast<long long>(db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()), generated);
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
    currentUser().gProjectAuditRight = true;
    MessageScript quiet;
    bool ok = true;

    reports::arrears::ArrearsSelection all{kCutoff, {}, {"001", "002"}};
    for (const Row& r : db.query("SELECT GYD_DH FROM 设置管理处")) all.officeCodes << r.text("GYD_DH");

    {
        frm项目欠费统计 screen;
        chooseAll(screen);
        screen.DTPicker1->setDate(kCutoff);
        const double ours = BestMilliseconds(kRounds, [&] { screen.Command1_Click(); });
        ok &= ReportRatio("household arrears (screen)", ours, BestMilliseconds(kRounds, [&] { bareHouseholds(db); }), kLimit);
        std::printf("household arrears grid rows %d\n", screen.MSFlexGrid1->rows());
        ok &= ReportStatements("household arrears", StatementsOf(db, [&] { reports::arrears::HouseholdArrears(db, all); }), kStatements);
    }
    {
        frm项目欠费汇总统计 screen;
        chooseAll(screen);
        screen.DTPicker1->setDate(kCutoff);
        const double ours = BestMilliseconds(kRounds, [&] { screen.Command1_Click(); });
        ok &= ReportRatio("estate arrears (screen)", ours, BestMilliseconds(kRounds, [&] { bareEstates(db); }), kLimit);
        std::printf("estate arrears grid rows %d\n", screen.MSFlexGrid1->rows());
        ok &= ReportStatements("estate arrears", StatementsOf(db, [&] { reports::arrears::EstateArrears(db, all); }), kStatements);
    }
    {
        frm项目实收年度汇总统计 screen;
        screen.Check1->setChecked(true);
        screen.Check1_Click();
        screen.Check2->setChecked(true);
        screen.Check2_Click();
        screen.DTPicker1->setDate(QDate(2001, 1, 1));
        screen.DTPicker2->setDate(QDate(2001, 12, 31));
        const double ours = BestMilliseconds(kRounds, [&] { screen.Command1_Click(); });
        ok &= ReportRatio("yearly collections (screen)", ours, BestMilliseconds(kRounds, [&] { bareYears(db); }), kLimit);
        const reports::arrears::CollectionSelection sel{all.officeCodes, all.itemCodes, {}, QDate(2001, 1, 1), QDate(2001, 12, 31)};
        ok &= ReportStatements("yearly collections", StatementsOf(db, [&] { reports::arrears::YearlyCollections(db, sel); }), kStatements);

        // The largest year cell.
        FlexGrid& g = *screen.MSFlexGrid1;
        int bestRow = 1, bestCol = 2;
        Money largest;
        for (int r = 1; r < g.rows() - 1; ++r)
            for (int c = 2; c < g.cols() - 1; ++c)
                if (const auto m = Money::parse(g.textMatrix(r, c)); m && *m > largest) {
                    largest = *m;
                    bestRow = r;
                    bestCol = c;
                }
        g.setRow(bestRow);
        g.setCol(bestCol);
        const QString office = g.textMatrix(bestRow, 1).section(' ', 0, 0);
        const QString year = g.textMatrix(0, bestCol).left(4);
        const double detail = BestMilliseconds(kRounds, [&] { screen.Command4_Click(); });
        ok &= ReportRatio("largest cell's detail (screen)", detail, BestMilliseconds(kRounds, [&] { bareDetail(db, office, year); }), kLimit);
        std::printf("detail lines %d for %s %s\n", screen.MSFlexGrid2->rows() - 2, qPrintable(office), qPrintable(year));
        ok &= ReportStatements("largest cell's detail",
                               StatementsOf(db, [&] { reports::arrears::YearlyCollectionDetail(db, sel, office, year.toInt()); }), kStatements);
    }
    std::printf("(the machine is shared with other work: ratios measured under load are pessimistic)\n");
    return ok ? 0 : 1;
}
