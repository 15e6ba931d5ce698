// The graded comprehensive report's run (parts, grade rows, lines, accumulation, rates, squaring,
// grid texts) against one bare GROUP BY written out by hand and sent through the engine's client
// library (prepared once): the same lines joined with the parts valid in their month, summing
// ZJ_JE × 比例 per grade item for the 21 classifier conditions as CASE sums, read into Money. One estate of 30,000 households × 36 months of the graded item 001 beside 36 months of
// item 002; each household holds one of four graded standards of four parts, one part with two
// windows. A second estate of twice the households checks that the statements stay the same and
// that the run's peak memory does not grow with the lines. Best of three after a warm-up; exits 1
// when the ratio exceeds 3, the statements differ or grow, or the 2× estate's peak memory exceeds
// 1.2 × the 1× estate's.
#include "BareStatements.h"
#include "BenchMonths.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "GradedReportBenchData.h"
#include "platform/db/ReadOnlyQuery.h"
#include "reports/graded/GradedReport.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>

using namespace reports::graded;

namespace {

constexpr int kRounds = 3;
constexpr double kLimit = 3.0;
constexpr qint64 kStatementsPerRun = 3;

// The 21 classifier conditions over the line's months (C charge month; SK, TK, JZ, TZ, BD date
// months, Null when unset), M the month, Y01 and the Januaries P1, P2 of the two years before.
QStringList classifierCases()
{
    const QString standing = "((JZ IS NULL AND TZ IS NULL) OR (JZ IS NOT NULL AND TZ IS NOT NULL AND (TZ > :M OR JZ > C)))";
    const QString cancelled = "(JZ IS NOT NULL AND TZ IS NOT NULL AND TZ <= :M AND JZ <= C)";
    const QString known = "(BD IS NULL OR BD <= :M)";
    const QString unpaidAtYear = "(SK IS NULL OR substr(SK,1,4) >= substr(:M,1,4))";
    const QString older = "C < :P2", beforeLast = "C >= :P2 AND C < :P1", last = "C >= :P1 AND C < :Y01";
    const QString earlier = "C >= :Y01 AND C < :M";
    const QString paidM = "SK = :M", refM = "TK = :M";
    const QString paidY = "SK BETWEEN :Y01 AND :M", refY = "TK BETWEEN :Y01 AND :M";
    auto one = [](const QString& c) { return "CASE WHEN " + c + " THEN 1 ELSE 0 END"; };
    auto two = [](const QString& band, const QString& plus, const QString& minus) {
        return "CASE WHEN " + band + " THEN (CASE WHEN " + plus + " THEN 1 ELSE 0 END) - (CASE WHEN " + minus +
               " THEN 1 ELSE 0 END) ELSE 0 END";
    };
    return {
        one("C = :M AND " + known + " AND " + standing),
        two(earlier, "BD = :M", known + " AND JZ IS NOT NULL AND TZ = :M AND JZ <= C"),
        one("C >= :Y01 AND C <= :M AND (BD IS NULL OR BD BETWEEN :Y01 AND :M) AND " + standing),
        one(older + " AND " + unpaidAtYear + " AND " + known + " AND " + standing),
        one(beforeLast + " AND " + unpaidAtYear + " AND " + known + " AND " + standing),
        one(last + " AND " + unpaidAtYear + " AND " + known + " AND " + standing),
        one("C = :M AND " + paidM),
        two(earlier, paidM, refM),
        two(older, paidM, refM),
        two(beforeLast, paidM, refM),
        two(last, paidM, refM),
        two("C > :M", paidM, refM),
        one("C = :M AND SK < :M AND (TK IS NULL OR TK >= :M) AND " + standing),
        one("C > :M AND SK <= :M AND (TK IS NULL OR TK > :M) AND " + standing),
        one("C >= :Y01 AND C <= :M AND SK <= :M AND (TK IS NULL OR TK > :M)"),
        two(older, paidY, paidY + " AND " + refY),
        two(beforeLast, paidY, paidY + " AND " + refY),
        two(last, paidY, paidY + " AND " + refY),
        one("C < :Y01 AND SK < :Y01 AND " + refY),
        two("1 = 1", paidY, "SK IS NOT NULL AND " + refY),
        one("SK <= :M AND " + cancelled + " AND (TK IS NULL OR TK > :M)"),
    };
}

// The month "yyyymm" of a stored date; Null for an empty one.
QString bareMonthOf(const QString& date)
{
    return "(CASE WHEN length(" + date + ") >= 7 THEN substr(" + date + ",1,4)||substr(" + date + ",6,2) END)";
}

// The baseline, written out by hand and prepared once: per grade item, the 21 sums of ZJ_JE × 比例
// of the lines joined with the household's parts valid in their month, in ten-thousandths.
QString bareSql(const GradedSelection& s)
{
    const QString m = s.month, y01 = m.left(4) + "01";
    const QString p1 = QString::number(m.left(4).toInt() - 1) + "01", p2 = QString::number(m.left(4).toInt() - 2) + "01";
    QStringList sums;
    for (QString c : classifierCases()) {
        c.replace(":Y01", "'" + y01 + "'").replace(":P1", "'" + p1 + "'").replace(":P2", "'" + p2 + "'").replace(":M", "'" + m + "'");
        sums << "SUM(CAST(ROUND(l.JE * l.R * (" + c + ") * 10000) AS INTEGER))";
    }
    const QString inner =
        "SELECT p.项目编号 AS G, WYZJ.ZJ_CNY AS C, WYZJ.ZJ_JE AS JE, p.比例 / 100 AS R, " + bareMonthOf("WYZJ.ZJ_SKRQ") +
        " AS SK, " + bareMonthOf("WYZJ.ZJ_TKRQ") + " AS TK, " + bareMonthOf("WYZJ.ZJ_JZRQ") + " AS JZ, " +
        bareMonthOf("WYZJ.ZJ_TZRQ") + " AS TZ, " + bareMonthOf("WYZJ.ZJ_BDRQ") + " AS BD " +
        "FROM WYZJ INNER JOIN 业主表 ON WYZJ.ZH_ID = 业主表.ZH_ID INNER JOIN 室表 ON 室表.S_ID = 业主表.S_ID "
        "INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID INNER JOIN WYDJ ON WYDJ.ZH_ID = WYZJ.ZH_ID AND WYDJ.DH = ? "
        "INNER JOIN 分等收费标准明细 p ON p.分等代号 = WYDJ.分等标准 AND p.执行年月 <= CAST(WYZJ.ZJ_CNY AS INTEGER) "
        "AND (p.取消年月 IS NULL OR CAST(WYZJ.ZJ_CNY AS INTEGER) < p.取消年月) "
        "WHERE 楼表.管理处 = ? AND WYZJ.ZJ_LX = ? AND WYZJ.FWXZ_DH = '01'";
    return "SELECT l.G, " + sums.join(", ") + " FROM (" + inner + ") l GROUP BY l.G";
}

// Runs the prepared baseline into Money per grade item; the number of grade items.
qint64 bare(BareStatements& statements, const GradedSelection& s)
{
    QHash<QString, std::vector<Money>> out;
    const int columns = 1 + int(classifierCases().size());
    statements.run("graded", {s.itemCode, s.estateCode, s.itemCode}, [&](const BareRow& r) {
        std::vector<Money>& v = out[r.string(0)];
        for (int i = 1; i < columns; ++i) v.push_back(Money::fromRaw(r.integer(i)));
    });
    return out.size();
}

// The process's peak resident memory in kB since the last reset.
qint64 peakKb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}
void resetPeak()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    double generatedMs = 0;
    std::unique_ptr<Db> db = OpenCachedBenchCopy(args.size() > 1 ? args[1] : QString(), dir.path(), generate, generatedMs);
    std::printf("graded report: %lld lines, generated in %.0f ms\n",
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()), generatedMs);

    const QStringList estates = [&] {
        QStringList out;
        for (const Row& r : db->query("SELECT GYD_DH FROM 设置管理处 ORDER BY GYD_DH")) out << r.text(0);
        return out;
    }();
    if (estates.size() < 2) return 1;
    auto selectionOf = [](const QString& estate) {
        GradedSelection s;
        s.estateCode = estate;
        s.itemCode = "001";
        s.itemText = "001 项目1";
        s.natureCodes = {"01"};
        s.month = "202606";
        return s;
    };
    bool ok = true;
    QueryCancel cancel;
    qint64 statements[2] = {0, 0}, peak[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const GradedSelection s = selectionOf(estates[i]);
        GradedResult result;
        const auto ours = [&] { result = RunGradedReport(*db, s, cancel); };
        ours();
        resetPeak();
        statements[i] = StatementsOf(*db, ours);
        peak[i] = peakKb();
        if (i == 1) break;
        qint64 keys = 0;
        BareStatements statements(*db);
        statements.prepare("graded", bareSql(s));
        const auto base = [&] { keys = bare(statements, s); };
        base();
        const double oursMs = BestMilliseconds(kRounds, ours);
        const double bareMs = BestMilliseconds(kRounds, base);
        std::printf("estate %s: %zu grade rows, %lld grade items bare\n", qPrintable(s.estateCode), result.rows.size(),
                    static_cast<long long>(keys));
        ok = ReportRatio("run against the bare GROUP BY", oursMs, bareMs, kLimit) && ok;
    }
    ok = ReportStatements("statements, 1x estate", statements[0], kStatementsPerRun + 1) && ok;
    ok = ReportStatements("statements, 2x estate", statements[1], statements[0] + 1) && ok;
    std::printf("%-40s %9lld kB  2x %9lld kB  (limit 1.2x)\n", "peak memory of a run", static_cast<long long>(peak[0]),
                static_cast<long long>(peak[1]));
    ok = ok && peak[1] <= peak[0] * 12 / 10;
    return ok ? 0 : 1;
}
