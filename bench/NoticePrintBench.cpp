// Payment-request notices against the same statements sent bare through the engine's client
// library (each prepared once): 5,000 households with 300,000
// WYZJ rows (five items, twelve months; the third item with meter readings), one month listed and
// 2,000 notices drawn on a recorder. Prints times, ratios and statements; exits 1 above a ratio
// of 3 or above two statements per notice.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/Messages.h"
#include "platform/canvas/RecordingCanvas.h"
#include "receivables/notices/PaymentNoticeData.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

using namespace payment_notice;

namespace {

// Listing a month's notices and drawing the first 2,000 of them are timed separately, each against
// hand-written statements on the same database. The steps in main depend on each other: the data
// must exist before the layout and the listing are read, and both the drawing and its bare
// counterpart take their household ids from the listed notices. The bare side of the drawing only
// runs one statement per household and fills structs, so the cost of layout and canvas falls
// wholly on the measured side.
constexpr int kRounds = 5;
constexpr int kNotices = 2000;
// Has to be one of the generated months and still have unpaid rows, or neither listing finds a
// notice.
const QString kMonth = QStringLiteral("200006");

void createData(Db& db)
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = 50;
    shape.householdsPerBuilding = 100;
    shape.items = 5;
    shape.receivableMonths = 12;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    // The figures agree with each other: 112.5 − 100 = 12.5 consumed.
    db.exec("UPDATE WYZJ SET 上次抄见数 = 100, 本次抄见数 = 112.5, 实耗数 = 12.5, 单价 = 2.5, 抄表日期 = '2000-01-05' "
            "WHERE ZJ_LX = '003'");
    // Each row points to its receivable through 单据ID, so the join in the "lines" statement adds
    // exactly one meter row to each line of item 003.
    db.exec("INSERT INTO 单元抄表信息 (ZH_ID, 单据ID, 表具编号, 倍率) SELECT ZH_ID, ZJ_ID, 'M' || ZH_ID, 1 FROM WYZJ "
            "WHERE ZJ_LX = '003'");
    t.commit();
    // A working estate has the planner's statistics: the program refreshes them when it closes.
    db.exec("ANALYZE");
}

std::vector<notice_layout::LayoutRecord> benchLayout(Db& db)
{
    QString lines = "地址,1,-1,15.0,22.0,0,0,宋体,10.5,T\n客户名称,1,-1,15.0,28.0,0,0,宋体,10.5,T\n"
                    "单据年月,1,-1,120.0,28.0,0,0,宋体,10.5,YYYY\n名称,2,-1,15.0,128.0,0,0,宋体,9,T\n"
                    "线0,3,-1,10.0,35.0,190.0,35.0,,,\n文字0,4,-1,75.0,8.0,0,0,黑体,16,缴费通知单\n"
                    "合计金额,7,-1,120.0,95.0,0,0,宋体,10.5,C\n合计金额(大写),8,-1,15.0,95.0,0,0,宋体,10.5,C\n"
                    "条码,9,-1,150.0,8.0,0,0,宋体,9,T\n";
    int row = 0;
    // The field names carry the item ids found in the database, so the layout can only be built
    // after the data.
    for (const Row& r : db.query("SELECT ID FROM SETUPSFXM ORDER BY DH")) {
        const QString id = r.text("ID");
        // Computed once per item, so its four fields share a line: the first item stands at 40.0,
        // the second at 48.0 and the fifth at 72.0, above the totals at 95.0.
        const QString y = QString::number(40 + 8 * row++) + ".0";
        lines += "收费项目_" + id + ",5,-1,15.0," + y + ",0,0,宋体,9," + id + "\n";
        lines += "单价_" + id + ",5,-1,90.0," + y + ",0,0,宋体,9," + id + "\n";
        lines += "本月应收_" + id + ",5,-1,120.0," + y + ",0,0,宋体,9," + id + "\n";
        lines += "表具编号_" + id + ",5,-1,150.0," + y + ",0,0,宋体,9," + id + "\n";
    }
    return notice_layout::ParseLayout(lines).records;
}

// The listing's and the lines' statements written by hand, sent bare through the engine's client
// library and read into plain structs, amounts and readings in ten-thousandths.
struct BareNotice {
    QString address, name, month, plate;
    qint64 id = 0;
    qint64 area = 0;
};
struct BareLine {
    QString id, month, remarks, readingDate, plate, meter;
    qint64 amount = 0, last = 0, current = 0, price = 0, consumption = 0, multiplier = 0;
};

void prepareBare(BareStatements& bare)
{
    // All household ids travel as one JSON array in a single parameter, which json_each unpacks,
    // so the statement text does not depend on their number. The grouping folds a household's five
    // unpaid lines of the month into one notice.
    bare.prepare("list",
                 "SELECT COALESCE(l.地址1, '') || COALESCE(l.字1, '') || COALESCE(l.地址2, '') || COALESCE(l.字2, '') || "
                 "COALESCE(l.地址3, '') || COALESCE(l.字3, '') || COALESCE(l.地址4, '') || COALESCE(l.字4, '') || s.室 || '室' AS 地址, "
                 "w.ZH_ID, s.建筑面积, y.姓名 AS 客户名称, w.ZJ_CNY AS 抄表年月, y.车牌号 FROM 楼表 l JOIN 室表 s ON s.L_ID = l.L_ID "
                 "JOIN 业主表 y ON y.S_ID = s.S_ID JOIN WYZJ w ON w.ZH_ID = y.ZH_ID WHERE y.ZH_ID IN (SELECT value FROM json_each(?)) "
                 "AND w.ZJ_CNY = ? AND l.管理处 = ? AND w.ZJ_SKRQ IS NULL GROUP BY w.ZH_ID, l.地址1, l.字1, l.地址2, l.字2, l.地址3, "
                 "l.字3, l.地址4, l.字4, s.室, y.姓名, s.建筑面积, w.ZJ_CNY, y.车牌号 ORDER BY length(l.地址1), l.地址1, "
                 "length(l.地址2), l.地址2, length(l.地址3), l.地址3, length(l.地址4), l.地址4, length(s.室), s.室");
    // The inner join to SETUPSFXM leaves out lines whose item code is not set up there, while the
    // left join keeps lines without a meter reading.
    bare.prepare("lines",
                 "SELECT x.ID, w.ZJ_ID, w.ZJ_CNY, w.ZJ_JE AS 本月应收, w.备注, w.上次抄见数, w.本次抄见数, w.抄表日期, w.单价, "
                 "w.实耗数, y.车牌号, r.表具编号 AS 表号, r.倍率 FROM WYZJ w JOIN SETUPSFXM x ON w.ZJ_LX = x.DH "
                 "JOIN 业主表 y ON y.ZH_ID = w.ZH_ID LEFT JOIN 单元抄表信息 r ON r.单据ID = w.ZJ_ID WHERE w.ZH_ID = ? "
                 "AND w.ZJ_SKRQ IS NULL AND w.ZJ_CNY = ? ORDER BY w.ZJ_LX, w.ZJ_ID");
}

std::vector<BareNotice> listBare(BareStatements& bare, const QString& households)
{
    std::vector<BareNotice> notices;
    bare.run("list", {households, kMonth, QStringLiteral("01")}, [&](const BareRow& r) {
        // The text columns come first in the struct, so the household id (column 1) and the area
        // (column 2) are passed last.
        notices.push_back({r.string(0), r.string(3), r.string(4), r.string(5), r.integer(1), r.units(2)});
    });
    return notices;
}

size_t linesBare(BareStatements& bare, qint64 household)
{
    std::vector<BareLine> lines;
    bare.run("lines", {household, kMonth}, [&](const BareRow& r) {
        // Here too the texts precede the amounts, so the indices do not run in sequence. A reading
        // of 112.5 is held as 1,125,000.
        lines.push_back({r.string(0), r.string(2), r.string(4), r.string(7), r.string(10), r.string(11), r.units(3),
                         r.units(5), r.units(6), r.units(8), r.units(9), r.units(12)});
    });
    return lines.size();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
    // The leading :: is needed because the new reference has the same name as the function and
    // would otherwise refer to itself.
    Db& db = ::db();
    createData(db);
    MessageScript quiet;
    bool ok = true;

    NoticeListing listing;
    listing.officeCode = "01";
    listing.firstMonth = kMonth;
    listing.userName = "张敏";
    QStringList ids;
    for (const Row& r : db.query("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID")) {
        listing.households.push_back(r.toLongLong("ZH_ID"));
        ids << r.text("ZH_ID");
    }
    // Built from the same ids as listing.households, so both listings cover the same households;
    // ids 1, 2 and 3 give [1,2,3].
    const QString idArray = "[" + ids.join(',') + "]";
    const std::vector<notice_layout::LayoutRecord> layout = benchLayout(db);
    std::map<qint64, QString> names;
    for (const Row& r : db.query("SELECT ID, XM FROM SETUPSFXM")) names[r.toLongLong("ID")] = r.text("XM");

    std::vector<QVariantMap> notices;
    // Each round replaces the notices, and the last round's list is the one drawn below.
    const double list = BestMilliseconds(kRounds, [&] { notices = ListNotices(db, listing); });
    BareStatements bare(db);
    prepareBare(bare);
    size_t listedBare = 0;
    const double listBareTime = BestMilliseconds(kRounds, [&] { listedBare = listBare(bare, idArray).size(); });
    ok &= ReportRatio("listing a month (5,000 notices)", list, listBareTime, 3);
    // Each household has unpaid lines in the month, so each must give exactly one notice on both
    // sides.
    if (notices.size() != listing.households.size() || listedBare != notices.size()) {
        std::printf("listed %zu notices (bare %zu), expected %zu\n", notices.size(), listedBare, listing.households.size());
        ok = false;
    }

    auto drawAll = [&] {
        RecordingCanvas canvas;
        canvas.setScaleMode(ScaleUnit::Millimeters);
        NoticeToDraw notice;
        notice.itemNames = names;
        notice.hasOffice = true;
        // Read once per run and not per notice. The result is dereferenced directly, so office 01
        // must exist.
        notice.office = *ReadNoticeOffice(db, "01");
        // Indexes the list directly, so the listing has to hold at least kNotices entries. The
        // notice object is reused, and its row, lines and total are replaced on each pass.
        for (int i = 0; i < kNotices; ++i) {
            notice.row = notices[size_t(i)];
            NoticeLines lines = LoadItemLines(db, listing, notice.row.value("ZH_ID").toLongLong());
            // Only the line list is moved out, so the total can still be read afterwards.
            notice.lines = std::move(lines.lines);
            notice.total = lines.total;
            PrintSource(canvas, 1, layout, notice);
            canvas.NewPage();
        }
        canvas.EndDoc();
    };
    const double draw = BestMilliseconds(kRounds, drawAll);
    const double drawBare = BestMilliseconds(kRounds, [&] {
        // Takes the same 2,000 households in the same order as drawAll.
        for (int i = 0; i < kNotices; ++i) linesBare(bare, notices[size_t(i)].value("ZH_ID").toLongLong());
    });
    ok &= ReportRatio("2,000 notices drawn on a recorder", draw, drawBare, 3);
    const qint64 statements = StatementsOf(db, [&] {
        notices = ListNotices(db, listing);
        drawAll();
    });
    // The limit passed is 2 × 2,000 + 1 = 4,001 for the whole run, so the listing and the office
    // read share it with the line loads.
    ok &= ReportStatements("listing and 2,000 notices", statements, 2 * kNotices + 1);
    return ok ? 0 : 1;
}
