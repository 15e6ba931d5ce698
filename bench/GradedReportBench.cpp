// The graded comprehensive report's run (parts, grade rows, lines, accumulation, rates, squaring,
// grid texts) against the same sums written by hand on the engine's client library, each statement
// prepared once: the standards' parts, the estate's households with their standards for the item,
// and the item's lines of the estate, read into plain structs (months as numbers, amounts in
// ten-thousandths). The lines of the month's window are classified in C++ by the 21 conditions,
// summed per household's parts and charge month, spread over the parts valid in that month and
// rounded once per grade item and ratio, as the report rounds; the bare cells are checked against
// the report's texts. One estate of 30,000 households × 36 months of the graded item 001 beside 36
// months of item 002; each household holds one of four graded standards of four parts, one part
// with two windows. A second estate of twice the households checks that the statements stay the
// same and that the run's peak memory does not grow with the lines. Best of three after a warm-up;
// exits 1 when the ratio exceeds 3, the bare cells differ from the report's, the statements differ
// or grow, or the 2× estate's peak memory exceeds 1.2 × the 1× estate's.
#include "BareStatements.h"
#include "BenchMonths.h"
#include "BenchReport.h"
#include "PeakMemory.h"
#include "BenchTiming.h"
#include "GradedReportBenchData.h"
#include "platform/db/ReadOnlyQuery.h"
#include "reports/graded/GradedReport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

using namespace reports::graded;

namespace {

constexpr int kRounds = 3;
constexpr double kLimit = 3.0;
constexpr qint64 kStatementsPerRun = 3;

constexpr int kConditions = 21;
// The grid column each condition adds into; the old arrears' three bands share a column.
constexpr std::array<int, kConditions> kColumnOf{2,  3,  4,  5,  5,  5,  7,  8,  9,  9, 9,
                                                 10, 12, 13, 14, 15, 15, 15, 16, 24, 25};
constexpr int kCells = 26;   // grid columns [0] to [25]; only the fed ones are used
using ConditionSums = std::array<qint64, kConditions>;
using Cells = std::array<qint64, kCells>;

// The month M, the January Y01 of its year and the Januaries P1, P2 of the two years before.
struct BareMonths {
    explicit BareMonths(const QString& month)
        : M(month.toInt()), Y01(month.left(4).toInt() * 100 + 1), P1(Y01 - 100), P2(Y01 - 200)
    {
    }
    int M, Y01, P1, P2;
};

// A receivable line: charge month C, the months of its dates (0 when unset), its amount.
struct BareLine {
    qint64 household;
    int c, sk, tk, jz, tz, bd;
    qint64 amount;   // ten-thousandths
};

// A part of a graded standard; ratio is 比例 / 100 in 10^-10.
struct BarePart {
    std::string code, name;
    qint64 amount, ratio;
    int start, end;   // end 0: none
    bool appliesTo(int month) const { return start <= month && (end == 0 || month < end); }
    auto operator<=>(const BarePart&) const = default;
};

// A stored date's year and month digits as a number, as the report casts them; 0 for a date
// shorter than "yyyy-mm".
int monthOf(const char* date)
{
    if (std::strlen(date) < 7) return 0;
    int month = 0;
    for (const char d : {date[0], date[1], date[2], date[3], date[5], date[6]}) {
        if (d < '0' || d > '9') break;
        month = month * 10 + (d - '0');
    }
    return month;
}

// The report's window of lines for the month.
bool inWindow(const BareLine& l, const BareMonths& m)
{
    const int M = m.M, Y01 = m.Y01;
    return (l.c >= Y01 && l.c <= M) || (l.c > M && l.sk && l.sk <= M) || (l.c <= Y01 && (!l.sk || l.sk >= Y01)) ||
           l.tz >= Y01 || l.tk >= Y01 || (l.bd && l.bd >= Y01 && l.bd <= M) || !l.sk || l.sk >= Y01 ||
           (l.sk && l.jz && l.tz && (!l.tk || l.tk > M) && l.jz >= l.c) || (l.jz && l.tz && !l.tk && l.jz < l.c) ||
           (l.bd && l.jz && l.sk && !l.tk);
}

// Adds the line's amount, its negation or nothing to each condition's sum. An unset month is SQL's
// Null in the conditions: every comparison with it is false.
void classify(const BareLine& l, const BareMonths& m, ConditionSums& sums)
{
    const int C = l.c, M = m.M, Y01 = m.Y01, P1 = m.P1, P2 = m.P2;
    const bool sk = l.sk != 0, tk = l.tk != 0, jz = l.jz != 0, tz = l.tz != 0, bd = l.bd != 0;
    const bool standing = (!jz && !tz) || (jz && tz && (l.tz > M || l.jz > C));
    const bool cancelled = jz && tz && l.tz <= M && l.jz <= C;
    const bool known = !bd || l.bd <= M;
    const bool unpaidAtYear = !sk || l.sk / 100 >= M / 100;
    const bool older = C < P2, beforeLast = C >= P2 && C < P1, last = C >= P1 && C < Y01;
    const bool earlier = C >= Y01 && C < M;
    const bool paidM = l.sk == M, refM = l.tk == M;
    const bool paidY = sk && l.sk >= Y01 && l.sk <= M, refY = tk && l.tk >= Y01 && l.tk <= M;
    const auto two = [](bool band, bool plus, bool minus) { return band ? int(plus) - int(minus) : 0; };
    const std::array<int, kConditions> signs{
        C == M && known && standing,
        two(earlier, l.bd == M, known && jz && l.tz == M && l.jz <= C),
        C >= Y01 && C <= M && (!bd || (l.bd >= Y01 && l.bd <= M)) && standing,
        older && unpaidAtYear && known && standing,
        beforeLast && unpaidAtYear && known && standing,
        last && unpaidAtYear && known && standing,
        C == M && paidM,
        two(earlier, paidM, refM),
        two(older, paidM, refM),
        two(beforeLast, paidM, refM),
        two(last, paidM, refM),
        two(C > M, paidM, refM),
        C == M && sk && l.sk < M && (!tk || l.tk >= M) && standing,
        C > M && sk && l.sk <= M && (!tk || l.tk > M) && standing,
        C >= Y01 && C <= M && sk && l.sk <= M && (!tk || l.tk > M),
        two(older, paidY, paidY && refY),
        two(beforeLast, paidY, paidY && refY),
        two(last, paidY, paidY && refY),
        C < Y01 && sk && l.sk < Y01 && refY,
        two(true, paidY, sk && refY),
        sk && l.sk <= M && cancelled && (!tk || l.tk > M),
    };
    for (int k = 0; k < kConditions; ++k) sums[size_t(k)] += signs[size_t(k)] * l.amount;
}

// Ten-thousandths times a ratio in 10^-10, rounded half away from zero to ten-thousandths.
qint64 timesRatio(qint64 units, qint64 ratio)
{
    constexpr __int128 unit = 10'000'000'000;
    const __int128 product = __int128(units) * ratio;
    return qint64(product >= 0 ? (product + unit / 2) / unit : -((-product + unit / 2) / unit));
}

const char* const kEstateHouseholds = "FROM 楼表 INNER JOIN 室表 ON 室表.L_ID = 楼表.L_ID "
                                      "INNER JOIN 业主表 ON 业主表.S_ID = 室表.S_ID ";

// The three statements, written out by hand: every standard's parts; the estate's households'
// standards for the item, whether each had started by the month and is current; the item's lines of
// the estate's households of the chosen natures (their household's current standard and the month's
// window are tested on the lines as they come).
void prepareBare(BareStatements& statements, const GradedSelection& s)
{
    statements.prepare("parts", "SELECT 分等代号, 项目编号, 项目名称, 金额, 比例, 执行年月, 取消年月 FROM 分等收费标准明细 "
                                "WHERE 分等代号 IS NOT NULL");
    statements.prepare("households",
                       QString("SELECT WYDJ.ZH_ID, WYDJ.分等标准, CASE WHEN length(WYDJ.StDate) >= 7 AND "
                               "substr(WYDJ.StDate,1,4)||substr(WYDJ.StDate,6,2) <= ? THEN 1 ELSE 0 END, "
                               "CASE WHEN WYDJ.Histroy = 0 THEN 1 ELSE 0 END ") +
                           kEstateHouseholds +
                           "INNER JOIN WYDJ ON WYDJ.ZH_ID = 业主表.ZH_ID "
                           "WHERE 楼表.管理处 = ? AND WYDJ.DH = ? AND WYDJ.分等标准 IS NOT NULL");
    QStringList natures;
    for (qsizetype i = 0; i < s.natureCodes.size(); ++i) natures << "?";
    statements.prepare("lines",
                       QString("SELECT WYZJ.ZH_ID, WYZJ.ZJ_CNY, WYZJ.ZJ_SKRQ, WYZJ.ZJ_TKRQ, WYZJ.ZJ_JZRQ, WYZJ.ZJ_TZRQ, "
                               "WYZJ.ZJ_BDRQ, WYZJ.ZJ_JE ") +
                           kEstateHouseholds +
                           "INNER JOIN 设置管理处 ON 设置管理处.GYD_DH = 楼表.管理处 "
                           "INNER JOIN WYZJ ON WYZJ.ZH_ID = 业主表.ZH_ID "
                           "WHERE 楼表.管理处 = ? AND WYZJ.ZJ_LX = ? AND WYZJ.FWXZ_DH IN (" + natures.join(", ") + ")");
}

// The estate's graded households: the parts each holds by the month (those of its started
// standards, each distinct part once, households of the same standards sharing a list), the ones
// holding a current standard, and the grade rows of all their standards.
struct BareHouseholds {
    std::vector<std::vector<BarePart>> lists;
    std::unordered_map<qint64, int> listOf;
    std::unordered_set<qint64> current;
    std::set<std::pair<std::string, std::string>> gradeRows;   // (code, name), by code
};

BareHouseholds readHouseholds(BareStatements& statements, const GradedSelection& s)
{
    std::map<std::string, std::vector<BarePart>> standards;
    statements.run("parts", {}, [&](const BareRow& r) {
        standards[r.text(0)].push_back({r.text(1), r.text(2), r.units(3),
                                        r.isNull(4) ? 0 : std::llround(r.real(4) * 1e8), int(r.integer(5)),
                                        int(r.integer(6))});
    });
    BareHouseholds out;
    std::unordered_map<qint64, std::set<std::string>> started;
    statements.run("households", {s.month, s.estateCode, s.itemCode}, [&](const BareRow& r) {
        const qint64 household = r.integer(0);
        const auto standard = standards.find(r.text(1));
        if (standard != standards.end()) {
            for (const BarePart& p : standard->second) out.gradeRows.insert({p.code, p.name});
            if (r.integer(2)) started[household].insert(standard->first);
        }
        if (r.integer(3)) out.current.insert(household);
    });
    std::map<std::set<std::string>, int> listOfStandards;
    for (const auto& [household, codes] : started) {
        const auto [it, fresh] = listOfStandards.try_emplace(codes, int(out.lists.size()));
        if (fresh) {
            std::set<BarePart> parts;
            for (const std::string& code : codes) parts.insert(standards[code].begin(), standards[code].end());
            out.lists.emplace_back(parts.begin(), parts.end());
        }
        out.listOf[household] = it->second;
    }
    return out;
}

// What the baseline makes of the report: its grade rows, the fed cells of each grade item a line
// reached and of the total row, and the lines of the window.
struct BareGraded {
    std::set<std::pair<std::string, std::string>> gradeRows;
    std::map<std::string, Cells> cells;
    Cells total{};
    bool totalReached = false;
    qint64 lines = 0;
};

BareGraded bare(BareStatements& statements, const GradedSelection& s)
{
    const BareMonths m(s.month);
    BareHouseholds households = readHouseholds(statements, s);
    BareGraded out;
    out.gradeRows = std::move(households.gradeRows);

    // The condition sums per parts list and charge month.
    std::unordered_map<qint64, ConditionSums> sums;
    QVariantList values{s.estateCode, s.itemCode};
    for (const QString& n : s.natureCodes) values << n;
    qint64 household = -1;
    bool counts = false;
    int list = -1;
    statements.run("lines", values, [&](const BareRow& r) {
        const BareLine l{r.integer(0), std::atoi(r.text(1)), monthOf(r.text(2)), monthOf(r.text(3)), monthOf(r.text(4)),
                         monthOf(r.text(5)), monthOf(r.text(6)), r.units(7)};
        if (l.household != household) {
            household = l.household;
            counts = households.current.contains(household);
            const auto found = households.listOf.find(household);
            list = found == households.listOf.end() ? -1 : found->second;
        }
        if (!counts || !inWindow(l, m)) return;
        ++out.lines;
        if (list >= 0) classify(l, m, sums[qint64(list) << 32 | quint32(l.c)]);
    });

    // Spread over the parts valid in the charge month, summed per grade item and ratio, rounded once.
    std::map<std::string, std::map<qint64, Cells>> byRatio;
    for (const auto& [key, conditionSums] : sums) {
        Cells cells{};
        for (int k = 0; k < kConditions; ++k) cells[size_t(kColumnOf[size_t(k)])] += conditionSums[size_t(k)];
        for (int c = 0; c < kCells; ++c) out.total[size_t(c)] += cells[size_t(c)];
        out.totalReached = true;
        const int month = int(key & 0xffffffff);
        for (const BarePart& p : households.lists[size_t(key >> 32)]) {
            if (!p.appliesTo(month)) continue;
            Cells& to = byRatio[p.code][p.ratio];
            for (int c = 0; c < kCells; ++c) to[size_t(c)] += cells[size_t(c)];
        }
    }
    for (const auto& [code, ratios] : byRatio) {
        Cells& cells = out.cells[code];
        for (const auto& [ratio, ratioSums] : ratios)
            for (int c = 0; c < kCells; ++c) cells[size_t(c)] += timesRatio(ratioSums[size_t(c)], ratio);
    }
    return out;
}

// Hundredths, as the grid shows an amount.
qint64 shown(qint64 units) { return Money::fromRaw(units).round(2, Rounding::HalfAwayFromZero).raw(); }

// The report's texts of the fed columns against the bare cells: every grade row's, the total row's,
// and the last grade row's after squaring (the grade rows' shown amounts add up to the total's, the
// difference going into the last one). Prints the differences; true when there are none.
bool crossCheck(const GradedResult& result, const BareGraded& b)
{
    std::vector<std::pair<std::string, std::string>> bareRows(b.gradeRows.begin(), b.gradeRows.end());
    bool same = result.rows.size() == bareRows.size();
    for (size_t g = 0; same && g < bareRows.size(); ++g)
        same = result.rows[g].code.toStdString() == bareRows[g].first &&
               result.rows[g].name.toStdString() == bareRows[g].second;
    if (!same) {
        std::printf("cross-check: %zu grade rows, %zu bare\n", result.rows.size(), bareRows.size());
        return false;
    }
    const size_t grades = result.rows.size();
    if (grades == 0) return true;
    if (result.figures.size() != grades + 1) {
        std::printf("cross-check: %zu rows of figures for %zu grade rows\n", result.figures.size(), grades);
        return false;
    }
    // The expected cells per row, the total row last; none for a row no line reached.
    std::vector<const Cells*> rows;
    std::set<std::string> seen;
    for (const GradeRow& row : result.rows) {
        const std::string code = row.code.toStdString();
        const auto it = b.cells.find(code);
        rows.push_back(seen.insert(code).second && it != b.cells.end() ? &it->second : nullptr);
    }
    rows.push_back(b.totalReached ? &b.total : nullptr);
    int differences = 0;
    for (const int column : std::set<int>(kColumnOf.begin(), kColumnOf.end())) {
        std::vector<QString> expected;
        qint64 sum = 0;
        for (size_t g = 0; g < rows.size(); ++g) {
            const bool shows = b.lines > 0 && rows[g];
            expected.push_back(shows ? Money::fromRaw((*rows[g])[size_t(column)]).toString() : QString());
            if (g < grades && rows[g]) sum += shown((*rows[g])[size_t(column)]);
        }
        const qint64 total = rows[grades] ? shown((*rows[grades])[size_t(column)]) : 0;
        if (b.lines > 0 && total != sum) {
            const qint64 last = rows[grades - 1] ? shown((*rows[grades - 1])[size_t(column)]) : 0;
            expected[grades - 1] = Money::fromRaw(last + total - sum).toString();
        }
        for (size_t g = 0; g < rows.size(); ++g) {
            const QString& ours = result.figures[g][column - 2];
            if (ours == expected[g]) continue;
            if (++differences <= 10)
                std::printf("cross-check: row %zu column [%d]: report %s, bare %s\n", g, column, qPrintable(ours),
                            qPrintable(expected[g]));
        }
    }
    return differences == 0;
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
        ResetPeakMemory();
        statements[i] = StatementsOf(*db, ours);
        peak[i] = PeakMemoryKb();
        if (i == 1) break;
        BareGraded sums;
        BareStatements statements(*db);
        prepareBare(statements, s);
        const auto base = [&] { sums = bare(statements, s); };
        base();
        ok = crossCheck(result, sums) && ok;
        const double oursMs = BestMilliseconds(kRounds, ours);
        const double bareMs = BestMilliseconds(kRounds, base);
        std::printf("estate %s: %zu grade rows, %zu grade items bare\n", qPrintable(s.estateCode), result.rows.size(),
                    sums.cells.size());
        ok = ReportRatio("run against the bare reads and sums", oursMs, bareMs, kLimit) && ok;
    }
    ok = ReportStatements("statements, 1x estate", statements[0], kStatementsPerRun + 1) && ok;
    ok = ReportStatements("statements, 2x estate", statements[1], statements[0] + 1) && ok;
    std::printf("%-40s %9lld kB  2x %9lld kB  (limit 1.2x)\n", "peak memory of a run", static_cast<long long>(peak[0]),
                static_cast<long long>(peak[1]));
    ok = ok && peak[1] <= peak[0] * 12 / 10;
    return ok ? 0 : 1;
}
