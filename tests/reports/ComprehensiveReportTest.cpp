#include "ComprehensiveFixture.h"

#include "platform/FlexGrid.h"
#include "platform/db/ReadOnlyQuery.h"
#include "reports/comprehensive/ComprehensiveDetail.h"
#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/ComprehensiveRows.h"
#include "reports/comprehensive/LineNet.h"
#include "reports/comprehensive/OpeningBalances.h"
#include "shell/ReportRun.h"
#include "shell/Globals.h"

#include <thread>

using namespace reports::comprehensive;

namespace {

ComprehensiveRows RunReport(Db& db, const ComprehensiveSelection& s)
{
    QueryCancel cancel;
    return RunComprehensiveReport(db, s, VariantB(), nullptr, cancel).rows;
}

} // namespace

class ComprehensiveEngine : public ComprehensiveFixture {
protected:
    // Lines of every kind for 202406 over the three rooms of A01, one of them in B'02.
    void mixedLines()
    {
        const qint64 hs[] = {h101, h102, h201};
        for (int i = 0; i < 3; ++i) {
            const QVariant h = hs[i];
            const QString n = QString::number(i + 1);
            line({h, "202406", "100.10"});
            line({h, "202406", "55.55", "2024-06-03"});
            line({h, "202406", "20." + n, "2024-05-20"});
            line({h, "202408", "30", "2024-06-01"});
            line({h, "202403", "40", {}, {}, {}, {}, "2024-06-02"});
            line({h, "202403", "41", {}, {}, "2024-02-01", "2024-06-02"});
            line({h, "202212", "70." + n, "2024-06-09"});
            line({h, "202112", "12"});
            line({h, "202305", "13", "2024-02-02"});
            line({h, "202404", "14", "2024-04-01", "2024-06-05"});
            line({h, "202310", "15", "2023-10-01", "2024-03-01"});
            line({h, "202408", "16", "2024-05-01", {}, "2024-06-01", "2024-06-01"});
            line({h, "202406", "17", {}, {}, {}, {}, {}, "02", "2"});
            line({h, "202406", "99", {}, {}, {}, {}, {}, "01", "3"});   // nature not chosen
        }
        line({h901, "202406", "500"});   // another estate
    }

    // The parking-space grouping of garage G1 of A01, item 01, 202406.
    static ComprehensiveSelection spacesOfG1()
    {
        ComprehensiveSelection s;
        s.kind = ChargeKind::Parking;
        s.parking = ParkingGrouping::Spaces;
        s.estateCodes = {"A01"};
        s.items = {{"01", "物业费"}};
        s.garageCodes = {"G1"};
        s.month = "202406";
        return s;
    }

    // A line of a data query's own statement as the classifiers take it; a paid line without 收入
    // is net of item 01's rate (in ten-thousandths of a percent), other items have none.
    static LineProfile lineOf(const Row& r, qint64 rateOf01)
    {
        LineProfile p;
        p.key = r.text("BZ");
        p.label = r.text("DZ");
        p.chargeMonth = StatsMonth::fromText(r.text("ZJ_CNY"));
        p.backDated = StatsMonth::monthOf(r.text("ZJ_BDRQ"));
        p.settled = StatsMonth::monthOf(r.text("ZJ_JZRQ"));
        p.adjusted = StatsMonth::monthOf(r.text("ZJ_TZRQ"));
        p.paid = StatsMonth::monthOf(r.text("ZJ_SKRQ"));
        p.refunded = StatsMonth::monthOf(r.text("ZJ_TKRQ"));
        p.amount = Money::fromVariant(r.value("ZJ_JE")).value_or(Money());
        const Money income = Money::fromVariant(r.value("收入")).value_or(Money());
        p.net = p.paid != 0 && income.isZero() && !p.amount.isZero()
                    ? NetAtRate(p.amount, Money::fromRaw(r.text("ZJ_LX") == "01" ? rateOf01 : 0))
                    : income;
        return p;
    }

    // The report as its definition adds it: the listed rows, then every line of each data query
    // one by one in the query's own order (key by key, a key's lines by ZJ_ID), each addition
    // rounded where the variant rounds; no item has a rate.
    ComprehensiveRows lineByLine(const ComprehensiveSelection& s, const ReportVariant& v)
    {
        ComprehensiveRows rows(v, v.accumulation);
        ReadListedRows(db(), *ComprehensiveRowQuery(s), rows);
        const StatsMonth m(s.month);
        for (const ReportQuery& q : ComprehensiveDataQueries(s).accumulated(s))
            for (const Row& r : db().query(q.sql, q.params)) rows.addLine(lineOf(r, 0), m);
        rows.rateTouched();
        return rows;
    }

    // Hand-written sums over the chosen lines of A01 of one column's rule: a condition, or a
    // signed CASE of its own.
    Money handSum(const QString& rule)
    {
        const QString sk = "(CASE WHEN length(w.ZJ_SKRQ) >= 7 THEN substr(w.ZJ_SKRQ,1,4)||substr(w.ZJ_SKRQ,6,2) END)";
        const QString tk = "(CASE WHEN length(w.ZJ_TKRQ) >= 7 THEN substr(w.ZJ_TKRQ,1,4)||substr(w.ZJ_TKRQ,6,2) END)";
        QString c = rule.startsWith("CASE") ? rule : "CASE WHEN " + rule + " THEN 1 ELSE 0 END";
        c.replace("SK", sk).replace("TK", tk);
        const QVariant v = db().scalar(
            "SELECT SUM(CAST(ROUND(w.ZJ_JE*10000) AS BIGINT) * (" + c + ")) FROM WYZJ w JOIN 业主表 h ON h.ZH_ID = w.ZH_ID "
            "JOIN 室表 s ON s.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID WHERE b.管理处 = 'A01' "
            "AND w.ZJ_LX IN ('01','02') AND w.FWXZ_DH IN ('1','2')");
        return v.isNull() ? Money() : Money::fromRaw(v.toLongLong());
    }
};

TEST_F(ComprehensiveEngine, TotalsOfEveryDailyGroupingMatchHandWrittenSums)
{
    mixedLines();
    const std::vector<std::pair<int, QString>> rules{
        {2, "w.ZJ_CNY = '202406' AND w.ZJ_BDRQ IS NULL AND w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL"},
        {7, "w.ZJ_CNY = '202406' AND SK = '202406'"},
        {10, "w.ZJ_CNY > '202406' AND SK = '202406' AND TK IS NULL"},
        {14, "w.ZJ_CNY BETWEEN '202401' AND '202406' AND SK <= '202406' AND (TK IS NULL OR TK > '202406')"},
        {16, "w.ZJ_CNY < '202401' AND SK < '202401' AND TK BETWEEN '202401' AND '202406'"},
        {24, "CASE WHEN SK BETWEEN '202401' AND '202406' AND (TK IS NULL OR TK NOT BETWEEN '202401' AND '202406') "
             "THEN 1 WHEN SK IS NOT NULL AND (SK < '202401' OR SK > '202406') AND TK BETWEEN '202401' AND '202406' "
             "THEN -1 ELSE 0 END"},
    };
    for (DailyGrouping g : {DailyGrouping::Estates, DailyGrouping::Buildings, DailyGrouping::Rooms}) {
        const ComprehensiveRows rows = RunReport(db(), selection(g));
        const ComprehensiveRow total = rows.total();
        for (const auto& [column, rule] : rules)
            EXPECT_EQ(ComprehensiveRows::text(total, rows.variant(), column), handSum(rule).toString())
                << int(g) << " [" << column << "]";
    }
}

TEST_F(ComprehensiveEngine, GroupedReaderEqualsLineByLineClassification)
{
    mixedLines();
    // Lines one band and one class apart only in months the classifiers compare with each other: a
    // settlement month before, at and after charge months of one band, a payment month "00".
    for (const auto& [month, settled] : std::vector<std::pair<QString, QString>>{
             {"202402", "2024-01-05"}, {"202405", "2024-05-05"}, {"202402", "2024-04-05"}, {"202405", "2024-06-05"},
             {"202302", "2023-01-05"}, {"202311", "2023-12-05"}})
        line({h102, month, "3", {}, {}, settled, "2024-06-01"});
    line({h102, "202212", "18", "2024-00-15", "2024-06-03"});
    line({h102, "202212", "19", "2023-12-15", "2024-06-03"});
    // Paid lines without 收入 take their net from the rate of item 01 (6 % at every estate), one
    // line at a time whichever reader groups them.
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率) SELECT GYD_DH, '01', 6 FROM 设置管理处");
    line({h101, "202406", "20.01", "2024-06-04", {}, {}, {}, {}, "01", "1", {}, {}, "0"});
    for (const auto& [g, v] : std::vector<std::pair<DailyGrouping, const ReportVariant*>>{
             {DailyGrouping::Estates, &VariantB()}, {DailyGrouping::Rooms, &VariantB()},
             {DailyGrouping::Estates, &VariantC()}, {DailyGrouping::Rooms, &VariantC()}}) {
        const ComprehensiveSelection s = selection(g);
        const ReportQuery q = *ComprehensiveDataQueries(s).main;
        const StatsMonth m(s.month);
        ComprehensiveRows grouped(*v), exactCharge(*v), single(*v);
        QueryCancel cancel;
        AccumulateLines(db(), q, m, grouped, cancel);
        ReadClassifierProfiles(db(), q, {m, true}, [&](const LineProfile& p) { exactCharge.addLine(p, m); }, cancel);
        exactCharge.rateTouched();
        for (const Row& r : db().query(q.sql, q.params)) single.addLine(lineOf(r, 60000), m);
        single.rateTouched();
        ASSERT_GT(single.count(), 0);
        for (const ComprehensiveRows* read : {&grouped, &exactCharge}) {
            ASSERT_EQ(read->count(), single.count());
            for (int i = 0; i < read->count(); ++i) EXPECT_EQ(read->texts(i), single.texts(i)) << int(g) << " " << i;
        }
    }
}

// Lines of a fraction of a cent in several keys whose lines interleave by ZJ_ID (the order the
// report reads them in): each key's cells are rounded in its own lines' order. Halves make the
// order tell: from 0, +0.005 then -10 leaves -9.99, -10 then +0.005 leaves -10.00; so the lines are
// read once as the engine gives them, and again in order only when a half is met. Other fractions
// round to the same cents wherever they come.
TEST_F(ComprehensiveEngine, SubCentLinesRoundInTheirKeysOrderWhereverTheirLinesInterleave)
{
    const qint64 households[] = {h101, h901, h102, h201};
    const char* halves[] = {"0.005", "-10", "-10", "0.005", "20", "-0.005", "0.005", "30", "-0.005", "0.0049"};
    const char* thirds[] = {"0.0033", "-10", "-10", "0.0067", "20", "-0.0033", "0.0033", "30", "-0.0067", "0.0049"};
    const std::pair<const char* const*, int> data[]{{thirds, 3}, {halves, 4}};
    for (const auto& [amounts, statements] : data) {
        exec("DELETE FROM WYZJ");
        for (int i = 0; i < 10; ++i) {
            const QVariant h = households[i % 4];
            line({.household = h, .month = "202406", .amount = amounts[i]});
            // Paid: net and tax columns fed from a net of its own fraction, or the whole amount.
            line({.household = h, .month = "202406", .amount = amounts[(i + 3) % 10], .paid = "2024-06-0" + QString::number(1 + i % 9),
                  .net = i % 3 == 0 ? QVariant(statements == 3 ? "0.336" : "0.335") : QVariant(amounts[(i + 5) % 10])});
            line({.household = h, .month = "202406", .amount = amounts[(i + 7) % 10], .item = i % 2 ? "03" : "02", .nature = "2"});
            line({.household = h, .month = "202312", .amount = "7", .paid = "2024-06-11", .net = "6"});   // whole cents between
        }
        // Numbered against the order they were written in: an engine reading them as stored (not
        // SQLite, which stores by ZJ_ID) gives them out of ZJ_ID order.
        exec("UPDATE WYZJ SET ZJ_ID = 100000 - ZJ_ID");
        ComprehensiveSelection estates = selection(DailyGrouping::Estates);
        estates.estateCodes = {"A01", "B'02"};
        ComprehensiveSelection items = estates;
        items.estateRows = EstateRows::Items;
        items.items.push_back({"03", "电费"});   // ended: its lines' row is appended
        const std::pair<const char*, ComprehensiveSelection> runs[]{
            {"estates as keys", estates}, {"rooms", selection(DailyGrouping::Rooms)}, {"items", items}};
        for (const auto& [what, s] : runs) {
            SCOPED_TRACE(statements == 3 ? "no halves" : "halves");
            const ComprehensiveRows expected = lineByLine(s, VariantC());
            QueryCancel cancel;
            const qint64 before = db().statementsSent();
            const ComprehensiveRows rows = RunComprehensiveReport(db(), s, VariantC(), nullptr, cancel).rows;
            // The row list, one read of the lines (and, with halves, the read in order), the
            // opening balances.
            EXPECT_EQ(db().statementsSent() - before, statements) << what;
            ASSERT_EQ(rows.count(), expected.count()) << what;
            for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.texts(i), expected.texts(i)) << what << " row " << i;
        }
    }
}

// A half cent rounds by the sign of the sum it meets: in a cell whose amounts all have one sign it
// rounds alike in any order and nothing is read again; where amounts of both signs could turn that
// sign, even in lines that sum to nothing, the lines are read again in order (-10, +0.005, +10
// leaves 0.00). A later half cent meets the earlier one's cent: 0.01 + 10 - 0.005 stays positive.
TEST_F(ComprehensiveEngine, OnlyCellsMeetingAHalfCentAndBothSignsHaveTheirKeysLinesReadAgain)
{
    const std::pair<std::vector<const char*>, int> cases[]{
        {{"0.005", "10", "0.015", "20"}, 3},
        {{"-0.005", "-10", "-0.015"}, 3},
        {{"-10", "0.005", "10"}, 4},
        {{"0.005", "10", "-0.005"}, 3},
        {{"0.005", "-10", "-0.005"}, 4},
    };
    ComprehensiveSelection s = selection(DailyGrouping::Estates);
    s.estateCodes = {"A01", "B'02"};
    for (const auto& [amounts, statements] : cases) {
        SCOPED_TRACE(QStringList(amounts.begin(), amounts.end()).join(' ').toStdString());
        exec("DELETE FROM WYZJ");
        line({.household = h901, .month = "202406", .amount = "3"});
        for (const char* amount : amounts) line({.household = h101, .month = "202406", .amount = amount});
        const ComprehensiveRows expected = lineByLine(s, VariantC());
        QueryCancel cancel;
        const qint64 before = db().statementsSent();
        const ComprehensiveRows rows = RunComprehensiveReport(db(), s, VariantC(), nullptr, cancel).rows;
        EXPECT_EQ(db().statementsSent() - before, statements);
        ASSERT_EQ(rows.count(), expected.count());
        for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.texts(i), expected.texts(i)) << i;
    }
}

// The read in any order keeps a key's lines by spans of ZJ_ID (4,096 ids each here): a span is
// added whole where the sum before it and its own amounts of each sign leave its half cents'
// signs sure, and only a span where they do not is read again, in order, onto the row as the
// spans before it left it. Lines are written from the last id back, so that an engine reading
// them as stored meets them out of order.
TEST_F(ComprehensiveEngine, OnlyASpanWhoseOwnLinesCanTurnAHalfCentIsReadAgain)
{
    struct Case {
        std::vector<std::pair<qint64, Line>> lines;   // ZJ_ID, line of room 101
        int statements;
        const char* cell;   // [2] of A01, or [8] with lines of 202403
    };
    const auto june = [this](const char* amount) { return Line{.household = h101, .month = "202406", .amount = amount}; };
    // [8] takes a line of 202403 paid in June and gives back one refunded in June.
    const auto paid = [this](const char* amount) {
        return Line{.household = h101, .month = "202403", .amount = amount, .paid = "2024-06-05", .net = amount};
    };
    const auto refunded = [this](const char* amount) {
        return Line{.household = h101, .month = "202403", .amount = amount, .paid = "2024-03-05", .refunded = "2024-06-20",
                    .net = amount};
    };
    const Case cases[]{
        {{{1, june("100")}, {5000, june("-10")}, {5001, june("0.005")}}, 3, "90.01"},
        {{{1, june("-10")}, {5000, june("0.005")}, {9000, june("10")}}, 3, "0.00"},
        {{{1, june("5")}, {5000, june("-10")}, {5001, june("0.005")}, {9000, june("10")}}, 4, "5.00"},
        {{{5000, june("-10")}, {5001, june("0.005")}, {9000, june("10")}, {9001, june("-0.005")}, {9002, june("-20")},
          {13000, june("0.005")}},
         4, "-20.01"},
        {{{1, june("-10")}, {2, june("0.005")}, {3, june("10")}, {5000, june("-10")}, {5001, june("0.005")}, {5002, june("10")}},
         5, "0.00"},
        // A positive amount given back counts against the half cent's sign.
        {{{1, paid("5")}, {5000, refunded("10")}, {5001, paid("0.005")}}, 4, "-5.00"},
        {{{1, paid("50")}, {5000, refunded("10")}, {5001, paid("0.005")}}, 3, "40.01"},
    };
    ComprehensiveSelection s = selection(DailyGrouping::Estates);
    s.estateCodes = {"A01", "B'02"};
    for (const Case& c : cases) {
        exec("DELETE FROM WYZJ");
        QStringList shown;
        for (auto it = c.lines.rbegin(); it != c.lines.rend(); ++it) {
            exec("UPDATE WYZJ SET ZJ_ID = ? WHERE ZJ_ID = ?", {it->first + 1000000, line(it->second)});
            shown << it->second.amount.toString();
        }
        line({.household = h901, .month = "202406", .amount = "3"});
        SCOPED_TRACE(shown.join(' ').toStdString());
        const ComprehensiveRows expected = lineByLine(s, VariantC());
        QueryCancel cancel;
        const qint64 before = db().statementsSent();
        const ComprehensiveRows rows = RunComprehensiveReport(db(), s, VariantC(), nullptr, cancel).rows;
        EXPECT_EQ(db().statementsSent() - before, c.statements);
        ASSERT_EQ(rows.count(), expected.count());
        for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.texts(i), expected.texts(i)) << i;
        EXPECT_EQ(rows.text(rows.find("A01"), c.lines.front().second.month == "202403" ? 8 : 2), c.cell);
    }
}

// However wide its spans grow to keep few groups, the read keeps every line once: by key, the kept
// amounts and their positive parts add up to the lines', each line of a fraction of a cent lies in
// its span, and spans follow one another.
TEST_F(ComprehensiveEngine, KeptSpansHoldEveryLineOnceHoweverWide)
{
    const char* amounts[] = {"10", "-7", "0.005", "25", "-3", "0.001"};
    for (int i = 0; i < 60; ++i) {
        const qint64 written = line({.household = i % 3 ? h101 : h901, .month = i % 4 ? "202406" : "202312",
                                     .amount = amounts[i % 6], .paid = i % 5 ? QVariant() : QVariant("2024-06-03")});
        exec("UPDATE WYZJ SET ZJ_ID = ? WHERE ZJ_ID = ?", {3000000 + qint64(i * 37 % 60) * 3000, written});
    }
    ComprehensiveSelection s = selection(DailyGrouping::Estates);
    s.estateCodes = {"A01", "B'02"};
    const ReportQuery q = *ComprehensiveDataQueries(s).main;
    std::map<QString, std::pair<qint64, qint64>> lines;   // by key: amount, its positive part
    for (const Row& r : db().query(q.sql, q.params)) {
        const qint64 amount = Money::fromVariant(r.value("ZJ_JE")).value_or(Money()).raw();
        lines[r.text("BZ")].first += amount;
        lines[r.text("BZ")].second += std::max<qint64>(amount, 0);
    }
    for (const KeptLimits limits : {KeptLimits{}, KeptLimits{16, 50000}}) {
        SCOPED_TRACE(limits.groups);
        KeptLines kept{limits};
        ClassifierGrouping grouping{StatsMonth(s.month), false, RoundedLines::AnyOrder};
        grouping.kept = &kept;
        ReadClassifierProfiles(db(), q, grouping, [](const LineProfile&) {}, QueryCancel());
        ASSERT_TRUE(kept.whole);
        std::map<QString, std::pair<qint64, qint64>> keptSums;
        for (const KeptKey& k : kept.keys) {
            qint64 last = -1;
            for (const KeptSpan& span : k.spans) {
                EXPECT_GT(span.first, last);
                EXPECT_LE(span.first, span.last);
                last = span.last;
                for (const KeptGroup& g : span.groups) {
                    keptSums[k.key.text].first += g.profile.amount.raw();
                    keptSums[k.key.text].second += g.positive[0];
                    EXPECT_EQ(g.positive[0] + g.negative[0], g.profile.amount.raw());
                }
                for (const auto& [id, line] : span.lines) {
                    EXPECT_GE(id, span.first);
                    EXPECT_LE(id, span.last);
                    keptSums[k.key.text].first += line.amount.raw();
                    keptSums[k.key.text].second += std::max<qint64>(line.amount.raw(), 0);
                }
            }
        }
        EXPECT_EQ(keptSums, lines);
        if (limits.groups == 16) {
            EXPECT_GT(kept.keys.front().spans.front().last - kept.keys.front().spans.front().first, 4095);
        }
    }
}

// Seeded lines of whole cents, fractions and half cents of both signs, paid and refunded, over
// rooms of two estates and ids across many spans, written in an order of their own: every
// grouping's rows equal the lines added one by one in order.
TEST_F(ComprehensiveEngine, RoundedCellsEqualTheLinesAddedInOrderOnSeededLines)
{
    const char* amounts[] = {"10", "-10", "0.005", "-0.005", "7.015", "-3.335", "0.0033", "25", "-25.125", "90"};
    const qint64 households[] = {h101, h102, h201, h901};
    quint32 seed = 20261229;
    const auto next = [&](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const char* months[] = {"202312", "202403", "202406", "202406"};
    const char* paidOn[] = {nullptr, nullptr, "2024-06-05", "2024-03-05"};
    for (int i = 0; i < 600; ++i) {
        const char* paid = paidOn[next(4)];
        const qint64 written = line({.household = households[next(4)], .month = months[next(4)],
                                     .amount = amounts[next(10)], .paid = paid ? QVariant(paid) : QVariant(),
                                     .refunded = paid && next(3) == 0 ? QVariant("2024-06-20") : QVariant(),
                                     .net = paid && next(2) ? QVariant(amounts[next(10)]) : QVariant()});
        exec("UPDATE WYZJ SET ZJ_ID = ? WHERE ZJ_ID = ?", {2000000 + qint64(i * 7919 % 600) * 50 + next(50), written});
    }
    ComprehensiveSelection estates = selection(DailyGrouping::Estates);
    estates.estateCodes = {"A01", "B'02"};
    // Kept as the report keeps them; in spans widened to keep few groups; too many to keep.
    const std::pair<const char*, KeptLimits> limits[]{{"kept", {}}, {"wide spans", {100, 50000}}, {"not kept", {size_t(1) << 15, 5}}};
    for (const auto& [what, s] : {std::pair{"estates", estates}, {"rooms", selection(DailyGrouping::Rooms)}})
        for (const ReportVariant* v : {&VariantB(), &VariantC()})
            for (const auto& [kept, limit] : limits) {
                SCOPED_TRACE(std::string(what) + ", " + kept);
                const ComprehensiveRows expected = lineByLine(s, *v);
                ComprehensiveRows rows(*v, v->accumulation);
                ReadListedRows(db(), *ComprehensiveRowQuery(s), rows);
                const StatsMonth m(s.month);
                QueryCancel cancel;
                for (const ReportQuery& q : ComprehensiveDataQueries(s).accumulated(s)) AccumulateLines(db(), q, m, rows, cancel, limit);
                ASSERT_EQ(rows.count(), expected.count());
                for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.texts(i), expected.texts(i)) << i;
            }
}

// Owned spaces' rows, which no row query lists, come in the data query's order of their keys
// even when the later key's fraction of a cent comes first; tenants and owners add into their
// rows in two passes.
TEST_F(ComprehensiveEngine, AppendedRowsOfSubCentKeysTakeTheDataQuerysOrder)
{
    exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('G1', '一号库', 'A01')");
    const qint64 reg = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名) VALUES ('A01', 'G1', '005', '张三')",
                                   {}, "登记ID");
    std::vector<qint64> owned;
    for (const char* number : {"001", "002"}) {
        const qint64 space = db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('A01', 'G1', ?)", {number}, "ID");
        owned.push_back(db().insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '李四')", {space}, "ID"));
    }
    for (const auto& [owner, amount] : std::vector<std::pair<qint64, const char*>>{
             {owned[1], "0.005"}, {owned[0], "-3"}, {owned[1], "-3"}, {owned[0], "0.005"}, {owned[1], "0.005"}}) {
        line({.household = h101, .month = "202406", .amount = amount, .owned = owner});
        line({.household = h101, .month = "202406", .amount = amount, .rented = reg});
    }
    ComprehensiveSelection s = spacesOfG1();
    s.payers = ParkingPayers::OwnersAndTenants;
    const ComprehensiveRows expected = lineByLine(s, VariantC());
    QueryCancel cancel;
    const ComprehensiveRows rows = RunComprehensiveReport(db(), s, VariantC(), nullptr, cancel).rows;
    ASSERT_EQ(expected.count(), 3);
    ASSERT_EQ(rows.count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows.texts(i), expected.texts(i)) << i;
    EXPECT_EQ(rows.row(1).key, QString("P%1").arg(owned[0]));
    EXPECT_EQ(rows.text(2, 2), "-2.99");   // 0.01, then -2.99, then -2.985 -> -2.99
}

// Lines in order go to the sink as they are read: a key's groups since its last line of a fraction
// of a cent just before that line, the keys' remaining groups after the read in the data query's
// order of keys, so that nothing but each key's open groups is held. In any order, such a line goes
// as it comes (half a cent too) and its key's groups after the read. A read of some keys reads only
// theirs.
TEST_F(ComprehensiveEngine, LinesInOrderAreSentAsTheyAreReadKeepingOnlyOpenGroups)
{
    line({.household = h901, .month = "202406", .amount = "1"});
    line({.household = h101, .month = "202406", .amount = "2"});
    line({.household = h101, .month = "202406", .amount = "3"});
    line({.household = h901, .month = "202406", .amount = "0.001"});
    line({.household = h101, .month = "202406", .amount = "0.002"});
    line({.household = h901, .month = "202406", .amount = "4"});
    line({.household = h101, .month = "202406", .amount = "5"});
    ComprehensiveSelection s = selection(DailyGrouping::Estates);
    s.estateCodes = {"A01", "B'02"};
    const ReportQuery q = *ComprehensiveDataQueries(s).main;
    std::vector<std::pair<QString, qint64>> sent;
    std::vector<QString> keys;
    std::vector<ReadKey> told;
    ClassifierGrouping grouping{StatsMonth(s.month), false, RoundedLines::InOrder, [&](const std::vector<ReadKey>& k) {
                                    told = k;
                                    for (const ReadKey& key : k) keys.push_back(key.text);
                                }};
    const auto sink = [&](const LineProfile& p) { sent.emplace_back(p.key, p.amount.raw()); };
    ReadClassifierProfiles(db(), q, grouping, sink, QueryCancel());
    const std::vector<std::pair<QString, qint64>> expected{
        {"B'02", 10000}, {"B'02", 10}, {"A01", 50000}, {"A01", 20}, {"A01", 50000}, {"B'02", 40000}};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(keys, (std::vector<QString>{"A01", "B'02"}));

    sent.clear();
    keys.clear();
    grouping.rounded = RoundedLines::AnyOrder;
    ReadClassifierProfiles(db(), q, grouping, sink, QueryCancel());
    std::sort(sent.begin(), sent.begin() + 2);   // the engine's order of the two lines
    const std::vector<std::pair<QString, qint64>> anyOrder{{"A01", 20}, {"B'02", 10}, {"A01", 100000}, {"B'02", 50000}};
    EXPECT_EQ(sent, anyOrder);
    EXPECT_EQ(keys, (std::vector<QString>{"A01", "B'02"}));

    line({.household = h101, .month = "202406", .amount = "-0.005"});
    sent.clear();
    ReadClassifierProfiles(db(), q, grouping, sink, QueryCancel());
    EXPECT_EQ(sent.size(), anyOrder.size() + 1);

    sent.clear();
    keys.clear();
    grouping.rounded = RoundedLines::InOrder;
    grouping.onlyKeys = {told.front()};
    ReadClassifierProfiles(db(), q, grouping, sink, QueryCancel());
    const std::vector<std::pair<QString, qint64>> a01{{"A01", 50000}, {"A01", 20}, {"A01", 50000}, {"A01", -50}};
    EXPECT_EQ(sent, a01);
    EXPECT_EQ(keys, (std::vector<QString>{"A01"}));
}

TEST_F(ComprehensiveEngine, RowsWithoutLinesStayEmptyAndKeysInTwoBlocksAddUp)
{
    line({h101, "202406", "10"});
    const qint64 b4 = building("A01", "阳光路", "4");
    ComprehensiveSelection s = selection(DailyGrouping::Buildings);
    s.buildingRoomIds = {b1, b2, b4};
    const ComprehensiveRows rows = RunReport(db(), s);
    ASSERT_EQ(rows.count(), 3);
    for (int c = 2; c < 28; ++c) EXPECT_EQ(rows.text(2, c), "") << c;
    EXPECT_EQ(rows.text(0, 2), "10.00");
    EXPECT_EQ(rows.text(0, 17), "0.00%");
    EXPECT_EQ(rows.text(0, 19), "—");

    // Lines of one key reaching the rows in two separate blocks sum as adjacent lines.
    ComprehensiveRows blocks;
    LineProfile p;
    p.chargeMonth = 202406;
    p.amount = Money::fromInteger(5);
    for (const char* key : {"1", "2", "1"}) {
        p.key = key;
        blocks.addLine(p, StatsMonth("202406"));
    }
    blocks.rateTouched();
    ASSERT_EQ(blocks.count(), 2);
    EXPECT_EQ(blocks.text(0, 2), "10.00");
}

TEST_F(ComprehensiveEngine, DecisionsOnBothEngines)
{
    line({h101, "202406", "0.125"});
    line({h101, "202406", "0.125"});
    line({h101, "202406", QVariant()});               // a Null amount counts 0
    line({h101, "202406", "7", {}, {}, {}, {}, {}, "03"});   // an ended item
    ComprehensiveSelection s = selection(DailyGrouping::Estates);
    s.estateRows = EstateRows::Items;
    s.items.push_back({"03", "电费"});
    const ComprehensiveRows rows = RunReport(db(), s);
    ASSERT_EQ(rows.count(), 3);   // 01, 02 listed; the ended 03 appended
    EXPECT_EQ(rows.row(0).key, "01");
    EXPECT_EQ(rows.text(0, 2), "0.26");   // 0.13, then 0.255 written 0.26
    EXPECT_EQ(rows.row(2).key, "03");
    EXPECT_EQ(rows.text(2, 1), "[03] 电费");
    EXPECT_EQ(rows.text(2, 2), "7.00");

    const qint64 bad = line({h101, "20246", "1"});
    QueryCancel cancel;
    try {
        RunComprehensiveReport(db(), s, VariantB(), nullptr, cancel);
        FAIL() << "a malformed month must stop the run";
    } catch (const ComprehensiveDataError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::number(bad)));
    }
}

// Report B writes each addition in cents as report C does: a line of half a cent makes the lines be
// read again in their keys' order, and the rows equal the lines added one by one.
TEST_F(ComprehensiveEngine, ReportBRoundsEachAdditionInItsKeysOrder)
{
    const qint64 households[] = {h101, h102, h201};
    const char* amounts[] = {"0.005", "-10", "-10", "0.005", "20.0049", "-0.005", "0.125", "0.125", "-0.0051"};
    for (int i = 0; i < 9; ++i) {
        line({.household = households[i % 3], .month = "202406", .amount = amounts[i]});
        line({.household = households[(i + 1) % 3], .month = "202312", .amount = amounts[(i + 4) % 9], .paid = "2024-06-10"});
    }
    exec("UPDATE WYZJ SET ZJ_ID = 100000 - ZJ_ID");
    for (DailyGrouping g : {DailyGrouping::Estates, DailyGrouping::Rooms}) {
        const ComprehensiveSelection s = selection(g);
        const ComprehensiveRows expected = lineByLine(s, VariantB());
        const ComprehensiveRows rows = RunReport(db(), s);
        ASSERT_EQ(rows.count(), expected.count()) << int(g);
        for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.texts(i), expected.texts(i)) << int(g) << " row " << i;
    }
    // Room 101's [2] in ZJ_ID order: 0.125 written 0.13, then 0.14, then 0.15 (exactly 0.135).
    const ComprehensiveRows rooms = RunReport(db(), selection(DailyGrouping::Rooms));
    EXPECT_EQ(rooms.text(0, 2), "0.15");
}

// Report B adds each line's ZJ_JE whole, in cents, whatever its 收入: an income of half a cent
// moves no cell, as it would if the income and the tax (ZJ_JE less 收入) were added and written
// back one after the other. An opening balance adds its receipts of the year as one sum.
TEST_F(ComprehensiveEngine, ReportBAddsWholeAmountsWhateverTheirIncome)
{
    // In ZJ_ID order, month 202406; the income and the tax as two additions would write the
    // figures in brackets.
    // 95.00 (89.6226 + 5.3774), of 202403 paid in the month: [8] 95.00 (95.00).
    line({.household = h101, .month = "202403", .amount = "95.00", .paid = "2024-06-03", .net = "89.6226"});
    // 10.61 (10.0050 + 0.6050): [8] 105.61 (105.005 -> 105.01, 105.615 -> 105.62).
    line({.household = h101, .month = "202404", .amount = "10.61", .paid = "2024-06-04", .net = "10.0050"});
    // Room 102's 0.95 (0.8950 + 0.0550): the estate's [8] 106.56.
    line({.household = h102, .month = "202405", .amount = "0.95", .paid = "2024-06-06", .net = "0.8950"});
    // Paid in 202402, refunded in the month: [8] less 110.60 (104.3396 + 6.2604), -4.99 (-4.98).
    line({.household = h101, .month = "202402", .amount = "110.60", .paid = "2024-02-10", .refunded = "2024-06-12",
          .net = "104.3396"});
    // A negative line -0.41 (-0.3870 - 0.0230): [8] -5.40 (-5.367 -> -5.37, -5.393 -> -5.39).
    line({.household = h101, .month = "202405", .amount = "-0.41", .paid = "2024-06-05", .net = "-0.3870"});
    // Old arrears paid this year: [5] and [15] 20.11 (18.975 -> 18.98, 20.115 -> 20.12), then
    // -5.05 (-4.7650 - 0.2850): 15.06 (15.355 -> 15.36, 15.075 -> 15.08).
    line({.household = h101, .month = "202312", .amount = "20.11", .paid = "2024-03-01", .net = "18.9750"});
    line({.household = h101, .month = "202311", .amount = "-5.05", .paid = "2024-05-02", .net = "-4.7650"});
    // Owed 100.00 with 5.8725 received in 202403 and in the month: [5] 115.06; [9] 5.87; [11]
    // -5.40 + 5.8725 = 0.4725 -> 0.47; [15] 15.06 + 11.745 = 26.805 -> 26.81 (receipt by receipt:
    // 20.93, then 26.8025 -> 26.80).
    const qint64 owed = opening(h101, "100.00");
    receipt(owed, "5.8725", "2024-03-01");
    receipt(owed, "5.8725", "2024-06-02");

    // [4] 215.80 and [14] 105.20 of room 101, 216.75 and 106.15 of the estate.
    const std::vector<std::pair<int, QString>> room101{
        {4, "215.80"}, {5, "115.06"}, {6, "330.86"}, {8, "-5.40"}, {9, "5.87"}, {11, "0.47"}, {14, "105.20"},
        {15, "26.81"}, {18, "48.75%"}, {19, "23.30%"}, {21, "110.60"}, {22, "88.25"}, {23, "198.85"}, {26, "-5.40"}};
    const std::vector<std::pair<int, QString>> estate{
        {4, "216.75"}, {5, "115.06"}, {6, "331.81"}, {8, "-4.45"}, {9, "5.87"}, {11, "1.42"}, {14, "106.15"},
        {15, "26.81"}, {19, "23.30%"}, {21, "110.60"}, {22, "88.25"}, {23, "198.85"}, {26, "-4.45"}};
    for (const auto& [g, cells] : {std::pair{DailyGrouping::Estates, estate}, {DailyGrouping::Rooms, room101}}) {
        const ComprehensiveRows rows = RunReport(db(), selection(g));
        ASSERT_GT(rows.count(), 0);
        for (const auto& [column, text] : cells) EXPECT_EQ(rows.text(0, column), text) << int(g) << " [" << column << "]";
    }
}

// Buildings and rooms with Null address parts or a Null 室 come first on both engines, in the
// row list and in the lines' rows alike.
TEST_F(ComprehensiveEngine, NullAddressPartsAndRoomsComeFirstOnBothEngines)
{
    exec("UPDATE 楼表 SET 地址2 = NULL WHERE L_ID = ?", {b2});
    const qint64 r1x = room(b1, "1");
    exec("UPDATE 室表 SET 室 = NULL WHERE S_ID = ?", {r102});
    const qint64 hx = household(r1x);
    for (qint64 h : {h101, h102, h201, hx}) line({h, "202406", "10"});
    ComprehensiveSelection buildings = selection(DailyGrouping::Buildings);
    ComprehensiveSelection rooms = selection(DailyGrouping::Rooms);
    rooms.buildingRoomIds.push_back(r1x);
    const std::pair<ComprehensiveSelection, std::vector<qint64>> cases[]{
        {buildings, {b2, b1}},
        {rooms, {r201, r102, r1x, r101}},   // building 2 first; in building 1 the Null 室, then by length
    };
    for (const auto& [s, keys] : cases) {
        std::vector<qint64> listed, lines;
        for (const Row& r : db().query(ComprehensiveRowQuery(s)->sql, ComprehensiveRowQuery(s)->params))
            listed.push_back(r.toLongLong("BZ"));
        const ReportQuery data = *ComprehensiveDataQueries(s).main;
        for (const Row& r : db().query(data.sql, data.params))
            if (lines.empty() || lines.back() != r.toLongLong("BZ")) lines.push_back(r.toLongLong("BZ"));
        EXPECT_EQ(listed, keys);
        EXPECT_EQ(lines, keys);
        const ComprehensiveRows rows = RunReport(db(), s);
        ASSERT_EQ(rows.count(), int(keys.size()));
        for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.row(i).key, QString::number(keys[size_t(i)])) << i;
    }
}

TEST_F(ComprehensiveEngine, OwnersKeptApartFromRegistrationsOfTheSameId)
{
    exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('G1', '一号库', 'A01')");
    const qint64 reg = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名) "
                                   "VALUES ('A01', 'G1', '008', '张三')",
                                   {}, "登记ID");
    const qint64 space = db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('A01', 'G1', '009')",
                                     {}, "ID");
    // The ownership gets the registration's id.
    exec("INSERT INTO 车位产权 (ID, 车位ID, 产权人) VALUES (?, ?, '李四')", {reg, space});
    line({h101, "202406", "10", {}, {}, {}, {}, {}, "01", "1", reg});
    line({h101, "202406", "20", {}, {}, {}, {}, {}, "01", "1", {}, reg});
    ComprehensiveSelection s = spacesOfG1();
    const ComprehensiveRows rows = RunReport(db(), s);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.text(0, 2), "10.00");
    EXPECT_EQ(rows.text(0, 1), "[G1] 008 张三");
    EXPECT_EQ(rows.text(1, 2), "20.00");
    EXPECT_EQ(rows.text(1, 1), "[G1] 009 李四 [产权人]");

    s.payers = ParkingPayers::Tenants;
    EXPECT_EQ(RunReport(db(), s).count(), 1);
    s.parking = ParkingGrouping::Garages;
    s.payers = ParkingPayers::OwnersAndTenants;
    const ComprehensiveRows garages = RunReport(db(), s);
    ASSERT_EQ(garages.count(), 1);
    EXPECT_EQ(garages.text(0, 2), "30.00");
}

TEST_F(ComprehensiveEngine, SelectionRefusalsInOrder)
{
    struct Case {
        const char* what;
        std::function<void(ComprehensiveSelection&)> change;
        const char* refusal;
        bool exeTitle;
    };
    const std::vector<Case> cases{
        {"no estate", [](auto& s) { s.estateCodes.clear(); s.items.clear(); }, "请确定小区（项目）", false},
        {"no item", [](auto& s) { s.items.clear(); s.natureCodes.clear(); }, "请确定收费项目", false},
        {"no nature", [](auto& s) { s.natureCodes.clear(); s.month = ""; }, "请确定房屋性质目", false},
        {"parking asks no nature",
         [](auto& s) { s.natureCodes.clear(); s.kind = ChargeKind::Parking; s.parking = ParkingGrouping::Spaces; },
         "请选择车库", false},
        {"empty month", [](auto& s) { s.month = ""; s.buildingRoomIds.clear(); }, "统计年月非法", true},
        {"month 13", [](auto& s) { s.month = "202413"; }, "统计年月非法", true},
        {"five digits", [](auto& s) { s.month = "20246"; }, "统计年月非法", true},
        {"dashed month", [](auto& s) { s.month = "2024-6"; }, "统计年月非法", true},
        {"no building", [](auto& s) { s.buildingRoomIds.clear(); }, "请选择要统计的门牌号", true},
        {"no room", [](auto& s) { s.daily = DailyGrouping::Rooms; s.buildingRoomIds.clear(); }, "请选择要统计的室号", true},
    };
    for (const Case& c : cases) {
        ComprehensiveSelection s = selection(DailyGrouping::Buildings);
        c.change(s);
        const auto r = CheckComprehensiveSelection(s);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->text, c.refusal) << c.what;
        EXPECT_EQ(r->exeTitle, c.exeTitle) << c.what;
    }
    EXPECT_FALSE(CheckComprehensiveSelection(selection(DailyGrouping::Buildings)));
}

TEST_F(ComprehensiveEngine, CodesAreBoundNeverInTheText)
{
    line({h901, "202406", "8"});
    ComprehensiveSelection s = selection(DailyGrouping::Estates);
    s.estateCodes = {"B'02"};
    const auto rowQuery = ComprehensiveRowQuery(s);
    const auto data = ComprehensiveDataQueries(s);
    for (const QString& sql : {rowQuery->sql, data.main->sql}) {
        EXPECT_FALSE(sql.contains("B'02") || sql.contains("B''02"));
        EXPECT_FALSE(sql.contains("202406"));
        EXPECT_FALSE(sql.contains("'01'"));
    }
    const ComprehensiveRows rows = RunReport(db(), s);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.row(0).key, "B'02");
    EXPECT_EQ(rows.text(0, 2), "8.00");
}

TEST_F(ComprehensiveEngine, CommitteesCountASharedBuildingInBoth)
{
    const qint64 c1 = db().insert("INSERT INTO YWH (YWH_MC, GYD_DH) VALUES ('A会', 'A01')", {}, "YWH_ID");
    const qint64 c2 = db().insert("INSERT INTO YWH (YWH_MC, GYD_DH) VALUES ('B会', 'A01')", {}, "YWH_ID");
    exec("INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES (?, ?), (?, ?), (?, ?)", {c1, b1, c2, b1, c2, b2});
    line({h101, "202406", "10"});
    line({h201, "202406", "5"});
    const qint64 q = opening(h101, "100");
    receipt(q, "30", "2024-06-10");
    const ComprehensiveRows rows = RunReport(db(), selection(DailyGrouping::Committees));
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.text(0, 1), "A会");
    EXPECT_EQ(rows.text(0, 2), "10.00");
    EXPECT_EQ(rows.text(1, 2), "15.00");
    EXPECT_EQ(rows.text(0, 5), "100.00");
    EXPECT_EQ(rows.text(1, 5), "100.00");
    EXPECT_EQ(rows.text(1, 9), "30.00");
}

TEST_F(ComprehensiveEngine, OpeningBalancesByReceiptMonth)
{
    struct Case {
        const char* what;
        const char* month;
        std::vector<std::pair<const char*, QVariant>> receipts;
        const char *c5, *c9, *c15, *c24;
    };
    const std::vector<Case> cases{
        {"no receipts", "202406", {}, "100.00", "0.00", "0.00", ""},
        {"before the year", "202406", {{"10", "2023-12-31"}}, "90.00", "0.00", "0.00", ""},
        {"in the month", "202406", {{"10", "2024-06-01"}}, "100.00", "10.00", "10.00", "10.00"},
        {"earlier this year", "202406", {{"10", "2024-02-01"}}, "100.00", "0.00", "10.00", "10.00"},
        {"after the month", "202406", {{"10", "2024-07-01"}}, "100.00", "0.00", "0.00", ""},
        {"January", "202401", {{"10", "2024-01-05"}, {"3", "2023-05-05"}}, "97.00", "10.00", "10.00", "10.00"},
        {"undated", "202406", {{"10", QVariant()}}, "100.00", "0.00", "0.00", ""},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM WYSZ");
        exec("DELETE FROM WYZQ");
        const qint64 q = opening(h101, "100");
        opening(h101, "1000", "03");            // an item not chosen
        opening(h102, "1000", "01", "3");       // a nature not chosen
        for (const auto& [amount, date] : c.receipts) receipt(q, amount, date);
        ComprehensiveSelection s = selection(DailyGrouping::Buildings);
        s.month = c.month;
        ComprehensiveRows rows;
        rows.addListedRow(QString::number(b1), "b1");
        AddOpeningBalances(db(), s, rows);
        ASSERT_EQ(rows.count(), 1) << c.what;
        EXPECT_EQ(rows.text(0, 5), c.c5) << c.what;
        EXPECT_EQ(rows.text(0, 6), c.c5) << c.what;
        EXPECT_EQ(rows.text(0, 9), c.c9) << c.what;
        EXPECT_EQ(rows.text(0, 11), c.c9) << c.what;
        EXPECT_EQ(rows.text(0, 15), c.c15) << c.what;
        EXPECT_EQ(rows.text(0, 24), c.c24) << c.what;
        EXPECT_EQ(rows.text(0, 26), "") << c.what;
    }
}

TEST_F(ComprehensiveEngine, OpeningBalancesAppendRowsAndListDetail)
{
    exec("UPDATE 楼表 SET 路 = NULL, 号 = NULL WHERE L_ID = ?", {b2});
    const qint64 q1 = opening(h101, "100");
    opening(h201, "50");
    opening(h102, "20");
    receipt(q1, "100", "2023-06-01");   // paid off before the year
    ComprehensiveSelection s = selection(DailyGrouping::Buildings);
    ComprehensiveRows rows;
    rows.addListedRow(QString::number(b1), "b1");
    AddOpeningBalances(db(), s, rows);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.text(0, 5), "20.00");
    EXPECT_EQ(rows.text(0, 24), "");
    EXPECT_EQ(rows.row(1).key, QString::number(b2));
    EXPECT_EQ(rows.text(1, 1), "");       // a Null address shows empty
    EXPECT_EQ(rows.text(1, 24), "0.00");  // an appended row always writes it
    EXPECT_EQ(rows.text(1, 18), "—");

    const auto detail5 = OpeningBalanceDetail(db(), s, QString::number(b1), 5);
    ASSERT_EQ(detail5.size(), 1u);   // the paid-off balance is left out
    EXPECT_EQ(detail5[0].address, "阳光路1号102室");
    EXPECT_EQ(detail5[0].itemCode, "01");
    EXPECT_EQ(detail5[0].amount.toString(), "20.00");
    EXPECT_TRUE(OpeningBalanceDetail(db(), s, QString::number(b1), 9).empty());
    EXPECT_TRUE(OpeningBalanceDetail(db(), s, QString::number(b1), 6).empty());
    receipt(q1, "5", "2024-03-01");
    const auto detail15 = OpeningBalanceDetail(db(), s, QString::number(b1), 15);
    ASSERT_EQ(detail15.size(), 1u);
    EXPECT_EQ(detail15[0].amount.toString(), "5.00");
    EXPECT_EQ(OpeningBalanceDetail(db(), s, QString::number(b1), 24).size(), 1u);
}

TEST_F(ComprehensiveEngine, TwoConnectionsGetTheSameRowsAndACancelledRunYieldsNothing)
{
    mixedLines();
    const ComprehensiveSelection s = selection(DailyGrouping::Rooms);
    std::vector<QStringList> other;
    std::thread worker([&] {
        std::unique_ptr<Db> own = Db::open(connectionString());
        const ComprehensiveRows b = RunReport(*own, s);
        for (int i = 0; i < b.count(); ++i) other.push_back(b.texts(i));
    });
    const ComprehensiveRows a = RunReport(db(), s);
    worker.join();
    ASSERT_EQ(size_t(a.count()), other.size());
    for (int i = 0; i < a.count(); ++i) EXPECT_EQ(a.texts(i), other[size_t(i)]);

    QueryCancel cancel;
    cancel.cancel();
    EXPECT_THROW(RunComprehensiveReport(db(), s, VariantB(), nullptr, cancel), reports::ReportRunCancelled);
}

// The drill-down lists lines by their charge and date months alone, while the cell applies the
// back-dating, settlement and refund tests: [2] lists lines of M that the cell leaves out, and the
// book receipts [28] of the report with VAT count receipts of other charge months and take off
// refunds, which its detail neither lists nor deducts. One line at a time: what the detail totals
// and what the cell counts.
TEST_F(ComprehensiveEngine, DrillDownTotalsAgainstTheirCells)
{
    struct Case { const char* what; Line line; const ReportVariant* variant; int column; QString listed, counted; };
    const Case cases[] = {
        {"[2] charged in M", {.household = h101, .month = "202406"}, &VariantB(), 2, "100.00", "100.00"},
        {"[2] back-dated after M", {.household = h101, .month = "202406", .backDated = "2024-07-03"}, &VariantB(), 2, "100.00", "0.00"},
        {"[2] cancelled by the final settlement",
         {.household = h101, .month = "202406", .settled = "2024-05-31", .adjusted = "2024-06-10"}, &VariantB(), 2, "100.00", "0.00"},
        {"[2] adjusted without a settlement date", {.household = h101, .month = "202406", .adjusted = "2024-06-10"}, &VariantB(), 2,
         "100.00", "0.00"},
        {"[28] charged and paid from January to M", {.household = h101, .month = "202406", .paid = "2024-06-02", .net = "94"},
         &VariantC(), 28, "94.00", "94.00"},
        {"[28] charged before the year, paid in it", {.household = h101, .month = "202312", .paid = "2024-02-01", .net = "47"},
         &VariantC(), 28, "0.00", "47.00"},
        {"[28] charged after M, paid by M", {.household = h101, .month = "202408", .paid = "2024-06-05", .net = "28"}, &VariantC(), 28,
         "0.00", "28.00"},
        {"[28] paid and refunded from January to M",
         {.household = h101, .month = "202403", .paid = "2024-03-01", .refunded = "2024-04-01", .net = "19"}, &VariantC(), 28, "19.00",
         "0.00"},
        {"[28] paid before the year, refunded in it",
         {.household = h101, .month = "202311", .paid = "2023-11-05", .refunded = "2024-02-01", .net = "9"}, &VariantC(), 28, "0.00",
         "-9.00"},
    };
    const ComprehensiveSelection s = selection(DailyGrouping::Estates);
    for (const Case& c : cases) {
        exec("DELETE FROM WYZJ");
        line(c.line);
        QueryCancel cancel;
        const ComprehensiveRows rows = RunComprehensiveReport(db(), s, *c.variant, nullptr, cancel).rows;
        ASSERT_EQ(rows.row(0).key, "A01") << c.what;
        EXPECT_EQ(rows.text(0, c.column), c.counted) << c.what;
        FlexGrid detail;
        detail.setCols(10);
        FillDetailGrid(detail, ReadComprehensiveDetail(db(), ComprehensiveDetailQuery(s, "A01", c.column, DetailOrder::ByItem, *c.variant)),
                       {}, [](const QString&) { return QString(); }, {c.variant->look->detailAmount(c.column)});
        EXPECT_EQ(detail.textMatrix(detail.rows() - 1, 4), c.listed) << c.what;
    }
}
