// The older move-in summaries against the same statements sent bare through the engine's client
// library (each prepared once), with the rows read into structs and the sums into ten-thousandths:
// 40,000 households of 20 offices with three WYZF rows each (one item twice in every tenth
// household), collected over two years, except one office of 5,000 whose fees are unpaid. Times
// the detail summary of an office of 5,000 collected households and eight items, the combined
// summary of 20 offices and eight items, and the unpaid listing of 5,000 households. Prints times,
// ratios and statements; exits 1 when a ratio exceeds kLimit, a summary sends a statement per 100
// households or cells, or ours and bare list different numbers of households.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "charges/movein_charges/OlderMoveInData.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

// Three summaries from the movein namespace are each paired with a hand-written counterpart over
// the same database. prepareBare has to run before the counterparts, which find their statements
// by the names it gives them, and the office count passed to it fixes how many values combinedBare
// must bind. The period and the item names are shared by the data generation, the summaries and
// the bare statements, so both sides select the same rows. A bare read that finds nothing throws
// instead of giving a meaningless time, and main gathers the remaining checks into one exit code.
constexpr double kLimit = 4.0;
constexpr int kRounds = 5;
constexpr int kItems = 8;
// Both ends belong to the period. It spans 731 days, as 2024 is a leap year, so the offsets 0 to
// 729 used for collection dates all fall inside it.
const QDate kFrom(2024, 1, 1);
const QDate kTo(2025, 12, 31);

// Takes an index from 0 and names from 1: index 0 gives 进户项目1.
QString itemName(int i) { return QStringLiteral("进户项目%1").arg(i + 1); }

QStringList allItems()
{
    QStringList out;
    for (int i = 0; i < kItems; ++i) out << itemName(i);
    return out;
}

// Fees and their collection dates on every household, the unpaid office's left open, and three
// WYZF rows each.
void addOlderFees(Db& db, const QString& unpaidOffice)
{
    Transaction t(db);
    // The unpaid listing's address is empty when 路 or 号 is null, and kOrder sorts by both, so they
    // are filled from the generated address parts.
    db.exec("UPDATE 楼表 SET 路 = 地址1, 号 = 地址2");
    // The unpaid statement skips households whose fee is null, so each household gets one.
    db.exec("UPDATE 业主表 SET ZH_yszf = 300");
    std::vector<QVariantList> dates, items;
    // Changes are gathered during the read and written after it, so 业主表 is not updated while its
    // own rows are being read.
    for (const Row& r : db.query("SELECT Y.ZH_ID, L.管理处 FROM 业主表 Y JOIN 室表 S ON Y.S_ID = S.S_ID "
                                 "JOIN 楼表 L ON S.L_ID = L.L_ID ORDER BY Y.ZH_ID")) {
        const qint64 id = r.toLongLong("ZH_ID");
        // Household 731 gets offset 1, which is 2024-01-02. The unpaid office gets no date here,
        // which keeps its households in the unpaid listing.
        if (r.text("管理处") != unpaidOffice) dates.push_back({kFrom.addDays(int(id % 730)).toString("yyyy-MM-dd"), id});
        // The offsets 0, 3 and 5 differ modulo 8, so a household normally has three different
        // items: id 13 gets indices 5, 0 and 2. When the id divides by 10 the third row repeats
        // the first item: id 20 has 120.50 and 20.25 under index 4, which the summaries must add
        // up to 140.75.
        const int first = int(id % kItems);
        items.push_back({id, itemName(first), QStringLiteral("%1.50").arg(100 + id % 50)});
        items.push_back({id, itemName((first + 3) % kItems), QStringLiteral("80")});
        items.push_back({id, itemName(id % 10 == 0 ? first : (first + 5) % kItems), QStringLiteral("20.25")});
    }
    for (const QVariantList& d : dates) db.exec("UPDATE 业主表 SET zh_skrq = ? WHERE ZH_ID = ?", d);
    db.insertRows(QStringLiteral("WYZF"), {QStringLiteral("ZH_ID"), QStringLiteral("ZF_xm"), QStringLiteral("ZF_je")}, items);
    t.commit();
}

const QString kJoin = QStringLiteral("FROM 业主表 Y INNER JOIN 室表 S ON Y.S_ID = S.S_ID INNER JOIN 楼表 L ON S.L_ID = L.L_ID ");
// Nulls sort as empty text, and length before text puts number 9 ahead of 10. ZH_ID comes last to
// settle ties, so the order is the same on each run.
const QString kOrder = QStringLiteral(
    "COALESCE(L.路, ''), length(COALESCE(L.弄, '')), COALESCE(L.弄, ''), length(COALESCE(L.支弄, '')), "
    "COALESCE(L.支弄, ''), length(COALESCE(L.号, '')), COALESCE(L.号, ''), length(COALESCE(S.室, '')), "
    "COALESCE(S.室, ''), Y.ZH_ID");
// Only placeholders go into the statement text, for example "?, ?, ?" for 3; the values are bound
// at run time and must match them in number and order.
QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(", ");
}

struct BareHousehold {
    qint64 id;
    QString address;
    QString name;
};
struct BareSum {
    qint64 id;          // the household, or 0 for an office's sum
    QString office, item;
    qint64 sum;         // ten-thousandths
};

// The summaries' statements written by hand, sent bare through the engine's client library.
void prepareBare(BareStatements& bare, int offices)
{
    // Households marked 新进户 come first, then those with any other non-empty 说明, each group in
    // address order.
    bare.prepare("detail households",
                 "SELECT Y.ZH_ID, COALESCE(L.地址1, '') || COALESCE(L.字1, '') || COALESCE(L.地址2, '') || "
                 "COALESCE(L.字2, '') || COALESCE(L.地址3, '') || COALESCE(L.字3, '') || COALESCE(L.地址4, '') || "
                 "COALESCE(L.字4, ''), Y.姓名 " + kJoin
                     + "WHERE L.管理处 = ? AND Y.zh_skrq >= ? AND Y.zh_skrq < ? AND Y.说明 IS NOT NULL AND "
                       "Y.说明 <> '' ORDER BY CASE WHEN Y.说明 = '新进户' THEN 0 ELSE 1 END, " + kOrder);
    // Repeats the filter of the household statement, so each sum belongs to a listed household.
    // The grouping merges an item entered twice, and rounding to four places removes
    // floating-point residue before the value is read as ten-thousandths.
    bare.prepare("detail sums",
                 "SELECT W.ZH_ID, W.ZF_xm, ROUND(SUM(W.ZF_je), 4) FROM WYZF W INNER JOIN 业主表 Y ON W.ZH_ID = Y.ZH_ID "
                 "INNER JOIN 室表 S ON Y.S_ID = S.S_ID INNER JOIN 楼表 L ON S.L_ID = L.L_ID WHERE L.管理处 = ? "
                 "AND Y.zh_skrq >= ? AND Y.zh_skrq < ? AND Y.说明 IS NOT NULL AND Y.说明 <> '' AND W.ZF_xm IN ("
                     + marks(kItems) + ") GROUP BY W.ZH_ID, W.ZF_xm");
    // The dates are bound first, then the offices, then the items. Unlike the detail statements
    // this one does not test 说明, so households without one count here too.
    bare.prepare("combined",
                 "SELECT L.管理处, W.ZF_xm, ROUND(SUM(W.ZF_je), 4) FROM WYZF W INNER JOIN 业主表 Y ON W.ZH_ID = Y.ZH_ID "
                 "INNER JOIN 室表 S ON Y.S_ID = S.S_ID INNER JOIN 楼表 L ON S.L_ID = L.L_ID WHERE Y.zh_skrq >= ? "
                 "AND Y.zh_skrq < ? AND L.管理处 IN (" + marks(offices) + ") AND W.ZF_xm IN (" + marks(kItems)
                     + ") GROUP BY L.管理处, W.ZF_xm");
    // A 弄 or 支弄 that is null or '0' is left out of the address, so with neither, number 5 and room
    // 101 give the road followed by 5号101室. Both a null and an empty collection date count as
    // unpaid.
    bare.prepare("unpaid",
                 "SELECT Y.ZH_ID, CASE WHEN L.路 IS NULL OR L.号 IS NULL OR S.室 IS NULL THEN '' ELSE L.路 || "
                 "CASE WHEN L.弄 IS NULL OR L.弄 = '0' THEN '' ELSE L.弄 || '弄' END || CASE WHEN L.支弄 IS NULL OR "
                 "L.支弄 = '0' THEN '' ELSE L.支弄 || '支弄' END || L.号 || '号' || S.室 || '室' END, Y.姓名, Y.ZH_yszf, "
                 "Y.开始收费日期, S.房屋性质, Y.进户日期, Y.zh_skrq " + kJoin
                     + "WHERE L.管理处 = ? AND Y.说明 = '新进户' AND Y.ZH_yszf IS NOT NULL AND (Y.zh_skrq IS NULL "
                       "OR Y.zh_skrq = '') ORDER BY " + kOrder);
}

// The households listed.
size_t detailBare(BareStatements& bare, const QString& office)
{
    std::vector<BareHousehold> households;
    std::vector<BareSum> sums;
    // The upper bound is the day after kTo, compared with "less than", so a value on the last day
    // that also carries a time is still included.
    const QVariantList period{office, kFrom.toString("yyyy-MM-dd"), kTo.addDays(1).toString("yyyy-MM-dd")};
    bare.run("detail households", period,
             [&](const BareRow& h) { households.push_back({h.integer(0), h.string(1), h.string(2)}); });
    // The sums statement takes the same office and dates, followed by the item names.
    QVariantList params = period;
    for (const QString& i : allItems()) params << i;
    bare.run("detail sums", params,
             [&](const BareRow& s) { sums.push_back({s.integer(0), QString(), s.string(1), s.units(2)}); });
    // An empty result would make the baseline look fast, so it ends the run: main does not catch
    // the exception.
    if (households.empty() || sums.empty()) throw std::runtime_error("no detail");
    return households.size();
}

void combinedBare(BareStatements& bare, const QStringList& offices)
{
    std::vector<BareSum> sums;
    // The order has to follow the placeholders of the "combined" statement: dates, offices, items.
    QVariantList params{kFrom.toString("yyyy-MM-dd"), kTo.addDays(1).toString("yyyy-MM-dd")};
    for (const QString& o : offices) params << o;
    for (const QString& i : allItems()) params << i;
    bare.run("combined", params, [&](const BareRow& s) { sums.push_back({0, s.string(0), s.string(1), s.units(2)}); });
    if (sums.empty()) throw std::runtime_error("no sums");
}

struct BareUnpaid {
    qint64 id;
    QString address, name;
    qint64 fee;         // ten-thousandths
    QString chargingFrom, nature, movedIn, collected;
};

size_t unpaidBare(BareStatements& bare, const QString& office)
{
    std::vector<BareUnpaid> households;
    bare.run("unpaid", {office}, [&](const BareRow& h) {
        // The struct's fields follow the column order. The fee of 300 is held as 3,000,000
        // ten-thousandths.
        households.push_back(
            {h.integer(0), h.string(1), h.string(2), h.units(3), h.string(4), h.string(5), h.string(6), h.string(7)});
    });
    if (households.empty()) throw std::runtime_error("no households");
    return households.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = OpenBenchDatabase(dir.path());
    // Generated first because the two offices of 5,000 households must get the codes 01 and 02
    // used below. The shapes give 10,000 households here and 18 × 25 × 67 = 30,150 in the rest.
    EstateBenchShape big;
    big.offices = 2;
    big.buildingsPerOffice = 50;
    big.householdsPerBuilding = 100;
    big.items = 1;
    GenerateEstateBenchData(*db, big);
    EstateBenchShape rest;
    rest.offices = 18;
    rest.buildingsPerOffice = 25;
    rest.householdsPerBuilding = 67;
    rest.items = 1;
    GenerateEstateBenchData(*db, rest);
    const QString collectedOffice = QStringLiteral("01");
    const QString unpaidOffice = QStringLiteral("02");
    addOlderFees(*db, unpaidOffice);
    // Run after all the data is in, so that the planner's statistics describe the tables as they
    // are queried.
    db->exec("ANALYZE");
    QStringList offices;
    for (const Row& r : db->query("SELECT GYD_DH FROM 设置管理处 ORDER BY GYD_DH")) offices << r.text("GYD_DH");
    std::printf("households %lld, WYZF rows %lld, offices %lld\n",
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM 业主表").toLongLong()),
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZF").toLongLong()),
                static_cast<long long>(offices.size()));

    bool ok = true;
    const QStringList items = allItems();
    BareStatements bare(*db);
    prepareBare(bare, int(offices.size()));
    size_t bareDetail = 0, bareUnpaid = 0;
    movein::MoveInDetail detail;
    // The two timings are arguments of one call and C++ leaves their order open, so neither may
    // depend on the other's result; detail and bareDetail are read only in later statements. Using
    // &= rather than && lets the later checks run and print after one has failed.
    ok &= ReportRatio("detail summary (5,000 households, 8 items)",
                      BestMilliseconds(kRounds, [&] { detail = movein::MoveInDetailSummary(*db, collectedOffice, kFrom, kTo, items); }),
                      BestMilliseconds(kRounds, [&] { bareDetail = detailBare(bare, collectedOffice); }), kLimit);
    // With 5,000 rows the limit is 50 statements. It relies on the detail filled by the timing
    // above.
    ok &= ReportStatements("detail summary",
                           StatementsOf(*db, [&] { movein::MoveInDetailSummary(*db, collectedOffice, kFrom, kTo, items); }),
                           qint64(detail.rows.size()) / 100);
    ok &= ReportRatio("combined summary (20 offices, 8 items)",
                      BestMilliseconds(kRounds, [&] { movein::MoveInCombinedSummary(*db, offices, kFrom, kTo, items); }),
                      BestMilliseconds(kRounds, [&] { combinedBare(bare, offices); }), kLimit);
    // The cells are 20 × 8 = 160, and adding 99 rounds the limit up to 2 instead of down to 1.
    ok &= ReportStatements("combined summary",
                           StatementsOf(*db, [&] { movein::MoveInCombinedSummary(*db, offices, kFrom, kTo, items); }),
                           qint64(offices.size() * items.size() + 99) / 100);
    std::vector<movein::OlderFeeHousehold> unpaid;
    ok &= ReportRatio("unpaid listing (5,000 households)",
                      BestMilliseconds(kRounds, [&] { unpaid = movein::OlderFeeHouseholds(*db, unpaidOffice); }),
                      BestMilliseconds(kRounds, [&] { bareUnpaid = unpaidBare(bare, unpaidOffice); }), kLimit);
    ok &= ReportStatements("unpaid listing", StatementsOf(*db, [&] { movein::OlderFeeHouseholds(*db, unpaidOffice); }),
                           qint64(unpaid.size()) / 100);
    std::printf("detail rows %zu, unpaid households %zu\n", detail.rows.size(), unpaid.size());
    // Only the household counts are compared, not the contents, and the combined summary has no
    // such check. A difference would mean that the two sides did unequal work.
    if (bareDetail != detail.rows.size() || bareUnpaid != unpaid.size()) {
        std::printf("bare detail rows %zu, unpaid households %zu\n", bareDetail, bareUnpaid);
        ok = false;
    }
    return ok ? 0 : 1;
}
