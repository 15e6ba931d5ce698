// The arrears SMS reminders and the complaint list against the same statements sent bare through
// the engine's client library (the sqlite3 C API, each prepared once) into plain structs (same
// rows, indexes and durability): 1,000,000 WYZJ rows over an office
// of 10,000 households with mobile numbers, 3,000 of them with two unpaid months of 12 items.
// Times the statistic into the list (36,000 rows), the send of every household's message (3,000
// groups, one transaction) and the complaint list of 20,000 complaints. Prints times, ratios and
// statements; exits 1 when a ratio exceeds its limit (3 for the reminders, 4 for the complaints)
// or the statistic sends more than one statement.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/ListControls.h"
#include "platform/Messages.h"
#include "service/frm服务受理.h"
#include "service/sms/frm欠费短信提醒.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kReceivables = 1000000;
// Also fixes the shape of the bare statistic: its IN list holds twelve placeholders written out by
// hand, so a change here needs the same change in kStatisticSql.
constexpr int kItems = 12;
constexpr int kComplaints = 20000;
constexpr int kRounds = 5;
const QDateTime kNow(QDate(2026, 6, 15), QTime(10, 0));
// 10,000 households with 12 items make 120,000 rows a month, so 1,000,000 rows fill the first
// eight months (960,000) and put the last 40,000 into 202509. That is why the unpaid months are
// indexes 6 and 7, the last two that every household has in full.
const QStringList kMonths = {"202501", "202502", "202503", "202504", "202505", "202506", "202507", "202508", "202509"};
// The last two months stay unpaid for households in arrears.
bool inArrears(qint64 household) { return household % 10 < 3; }

void createReceivables(Db& db)
{
    // The loops below take every id from first to last, so the household ids must run without gaps
    // for each receivable to belong to a household.
    const qint64 first = db.scalar(QStringLiteral("SELECT MIN(ZH_ID) FROM 业主表")).toLongLong();
    const qint64 last = db.scalar(QStringLiteral("SELECT MAX(ZH_ID) FROM 业主表")).toLongLong();
    Transaction t(db);
    db.exec(QStringLiteral("UPDATE SETUPSFXM SET 显示名称 = XM"));
    // Seven zeros before an id of at least one digit leave eight characters to cut from the end:
    // id 42 gives 00000042 and the eleven-digit number 13900000042.
    db.exec(QStringLiteral("UPDATE 业主表 SET 移动电话 = '139' || substr('0000000' || CAST(ZH_ID AS VARCHAR(12)), -8)"));
    std::vector<QVariantList> rows;
    rows.reserve(kReceivables);
    // The cap is tested in all three loops, so filling stops in the middle of a household once the
    // count is reached.
    for (int m = 0; m < kMonths.size() && int(rows.size()) < kReceivables; ++m)
        for (qint64 h = first; h <= last && int(rows.size()) < kReceivables; ++h)
            for (int i = 1; i <= kItems && int(rows.size()) < kReceivables; ++i) {
                // An unpaid row gets a null ZJ_SKRQ, which is what the statistic selects on. 3,000
                // households with 2 months of 12 items give 72,000 such rows, which grouping by
                // item folds into 36,000.
                const bool unpaid = inArrears(h) && m >= 6 && m <= 7;
                rows.push_back({h, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), kMonths[m],
                                QStringLiteral("%1.50").arg(20 + i), unpaid ? QVariant() : QVariant(QStringLiteral("2025-10-08"))});
            }
    db.insertRows(QStringLiteral("WYZJ"), {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "ZJ_SKRQ"}, rows);
    t.commit();
}

void createComplaints(Db& db)
{
    Transaction t(db);
    std::vector<QVariantList> rows;
    for (int i = 1; i <= kComplaints; ++i) {
        // Ten minutes apart, 20,000 complaints span just under 139 days from 1 January and end
        // around 20 May 2026, so all of them fall inside the period that both sides query.
        const QDateTime at = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 600);
        // Every third complaint stays unhandled with a null handling time; the others are handled
        // a day after they came in. The values must keep the order of the column list passed to
        // insertRows.
        rows.push_back({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QString::number(i), QStringLiteral("D1"),
                        QStringLiteral("部门"), QStringLiteral("01"), QStringLiteral("投诉人%1").arg(i % 997),
                        QStringLiteral("长寿路%1号").arg(i % 100), QStringLiteral("1390000%1").arg(i % 10000), QStringLiteral("服务态度"),
                        QStringLiteral("来电"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("楼道灯不亮"),
                        QStringLiteral("李强"), i % 3 ? QStringLiteral("已处理") : QStringLiteral("尚未受理"),
                        i % 3 ? QVariant(at.addDays(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant()});
    }
    db.insertRows(QStringLiteral("投诉信息"),
                  {"投诉编号", "流水号", "部门编号", "部门名称", "管理处代号", "投诉人", "地址", "联系电话", "投诉类别", "投诉方式",
                   "投诉时间", "投诉内容", "接待人", "处理状态", "处理时间"},
                  rows);
    t.commit();
}

// In SQL, joining a null with || makes the whole result null, so each part is coalesced; otherwise
// one missing part would blank the address.
const QString kAddress = QStringLiteral(
    "COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') || COALESCE(b.字2, '') || COALESCE(b.地址3, '') || "
    "COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '')");
// MIN and MAX of the month turn a household's unpaid months of one item into a single row with a
// first and last month. A row with a ZJ_JZRQ counts only for earlier months: 2025-08-01 becomes
// 202508 and lets 202507 through but not 202508. Sorting by the room's length before its text puts
// 99 ahead of 101. The sort also keeps the rows of one address and room together, which sendBare
// relies on.
const QString kStatisticSql = QStringLiteral("SELECT ") + kAddress
    + QStringLiteral(", s.室, h.姓名, MIN(w.ZJ_CNY), MAX(w.ZJ_CNY), x.显示名称, SUM(w.ZJ_JE), h.移动电话 FROM 楼表 b "
                     "INNER JOIN 室表 s ON s.L_ID = b.L_ID INNER JOIN 业主表 h ON h.S_ID = s.S_ID "
                     "INNER JOIN WYZJ w ON w.ZH_ID = h.ZH_ID INNER JOIN SETUPSFXM x ON w.ZJ_LX = x.DH "
                     "WHERE w.ZJ_SKRQ IS NULL AND w.ZJ_CNY <= ? AND x.显示名称 IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                     "AND (w.ZJ_JZRQ IS NULL OR w.ZJ_CNY < substr(replace(w.ZJ_JZRQ, '-', ''), 1, 6)) AND b.管理处 = ? GROUP BY ")
    + kAddress + QStringLiteral(", s.室, h.姓名, s.建筑面积, x.显示名称, h.移动电话 ORDER BY ") + kAddress
    + QStringLiteral(", length(s.室), s.室, h.姓名, s.建筑面积, x.显示名称, h.移动电话");

// The members stand in the statement's column order, since statisticBare fills them by position.
struct BareArrears {
    QString address, room, name, first, last, item, amount, mobile;
};

std::vector<BareArrears> statisticBare(BareStatements& bare, const QStringList& items)
{
    // Bound in placeholder order: the last month, the twelve item names, then the office, 14
    // values in all.
    QVariantList params{QStringLiteral("202509")};
    for (const QString& item : items) params << item;
    params << QStringLiteral("01");
    std::vector<BareArrears> rows;
    bare.run("statistic", params, [&](const BareRow& r) {
        rows.push_back({r.string(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5), r.string(6), r.string(7)});
    });
    return rows;
}

// A message a household, inserted one at a time in one transaction.
void sendBare(BareStatements& bare, const std::vector<BareArrears>& listed)
{
    std::vector<QVariantList> rows;
    for (size_t i = 0; i < listed.size(); ++i) {
        const BareArrears& a = listed[i];
        QString text = a.address + a.room + QStringLiteral("室前段");
        // Starts at the group's own first row, so it consumes at least one row and the index
        // always advances. It ends at the first row of another address and room, or at the end of
        // the list.
        for (; i < listed.size() && listed[i].address + listed[i].room == a.address + a.room; ++i)
            text += listed[i].item + u' ' + listed[i].amount + QStringLiteral("; ");
        // Steps back to the group's last row, because the outer loop's increment moves on to the
        // next group; without it the first row of each following group would be skipped.
        --i;
        rows.push_back({QStringLiteral("D1"), listed[i].mobile, text + QStringLiteral("末段"), QStringLiteral("2026-06-15 10:00:00")});
    }
    bare.begin();
    for (const QVariantList& row : rows) bare.run("message", row);
    bare.commit();
}

// The times are stored as yyyy-MM-dd HH:mm:ss, so comparing them as text gives their order in
// time.
const QString kComplaintSql = QStringLiteral(
    "SELECT ID, 投诉编号, 投诉类别, 投诉方式, 投诉时间, 投诉人, 地址, 联系电话, 投诉内容, 接待人, 处理状态, 处理结果, 处理时间, "
    "管理处代号 FROM 投诉信息 WHERE 部门编号 = ? AND (撤销时间 IS NULL OR 撤销时间 = '') AND 投诉时间 >= ? AND 投诉时间 <= ? "
    "ORDER BY 投诉编号");

struct BareComplaint {
    qint64 id = 0;
    // Holds the 13 columns after ID, so its size and the loop in complaintsBare must follow the
    // column list of kComplaintSql.
    QString cells[13];
};

size_t complaintsBare(BareStatements& bare)
{
    std::vector<BareComplaint> rows;
    bare.run("complaints", {QStringLiteral("D1"), QStringLiteral("2026-01-01 00:00:00"), QStringLiteral("2026-07-01 00:00:00")},
             [&](const BareRow& r) {
                 // The reference is used up before the next row is added, as growth of the vector
                 // would invalidate it.
                 BareComplaint& c = rows.emplace_back();
                 c.id = r.integer(0);
                 for (int k = 0; k < 13; ++k) c.cells[k] = r.string(1 + k);
             });
    return rows.size();
}

void prepareBare(BareStatements& bare)
{
    // The names given here are the keys by which the bare functions run their statements.
    bare.prepare("statistic", kStatisticSql);
    bare.prepare("message", "INSERT INTO 发送短信表 (部门代号, 电话号码, 发送内容, 发送时间) VALUES (?, ?, ?, ?)");
    bare.prepare("complaints", kComplaintSql);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared before the session, so it is destroyed after it and the directory outlasts the
    // session that uses the database in it.
    QTemporaryDir dir;
    Session session;
    // Exit code 2 sets a database that could not be opened apart from a failed check, which gives
    // 1.
    if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
    Db& db = ::db();
    EstateBenchShape estate;
    estate.buildingsPerOffice = 100;
    estate.householdsPerBuilding = 100;
    estate.items = kItems;
    GenerateEstateBenchData(db, estate);
    createReceivables(db);
    createComplaints(db);
    // Runs after all rows are loaded and before the bare statements are prepared, so the planner's
    // statistics describe the full tables.
    db.exec(QStringLiteral("ANALYZE"));
    FixedClock clock(kNow);
    // D1 is also the department of the generated complaints and the one the bare complaint query
    // binds, so both sides look for the same rows.
    currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "部门", "P1", "经理"});
    MessageScript quiet;
    BareStatements bare(db);
    prepareBare(bare);
    bool ok = true;
    std::printf("WYZJ rows: %lld\n", db.scalar(QStringLiteral("SELECT count(*) FROM WYZJ")).toLongLong());

    frm欠费短信提醒 screen;
    screen.Combo1->setListIndex(0);
    screen.Check3->setChecked(true);
    screen.DTPicker1->setDate(QDate(2025, 9, 1));
    QStringList items;
    // These must equal the 显示名称 values that createReceivables copied from XM, or the bare
    // statistic would find nothing and the row counts would differ.
    for (int i = 1; i <= kItems; ++i) items << QStringLiteral("项目%1").arg(i);

    const auto statistic = [&] { screen.Command1_Click(); };
    // An untimed first run, which also fills the grid for the count printed next; one grid row is
    // the header.
    statistic();
    std::printf("listed: %d rows\n", screen.MSFlexGrid1->rows() - 1);
    const double ours = BestMilliseconds(kRounds, statistic);
    size_t bareListed = 0;
    const double bareStatistic = BestMilliseconds(kRounds, [&] { bareListed = statisticBare(bare, items).size(); });
    // Failures gather in ok without ending the run, so the later figures are still printed.
    ok &= ReportRatio("statistic into the list", ours, bareStatistic, 3);
    if (bareListed != size_t(screen.MSFlexGrid1->rows() - 1)) {
        std::printf("the bare statistic gives %zu rows\n", bareListed);
        ok = false;
    }
    ok &= ReportStatements("statistic", StatementsOf(db, statistic), 2);

    // Lists afresh before a send, then clears the box before setting it: setting a box that is
    // already checked changes nothing and would emit no toggle.
    const auto tickAll = [&] {
        screen.Command1_Click();
        screen.Check1->setChecked(false);
        screen.Check1->setChecked(true);
    };
    const double oursSend = BestMillisecondsAfter(kRounds, tickAll, [&] { screen.Command5_Click(); });
    // Counted before the bare sends, so the rest of the later total is the bare side's share. Each
    // round really queues its messages: 5 rounds of 3,000 make 15,000 a side and 30,000 together.
    const qint64 queuedOurs = db.scalar(QStringLiteral("SELECT count(*) FROM 发送短信表")).toLongLong();
    // Read outside the timed part, so the bare send is measured without its query.
    const std::vector<BareArrears> listed = statisticBare(bare, items);
    const double bareSend = BestMilliseconds(kRounds, [&] { sendBare(bare, listed); });
    const qint64 queued = db.scalar(QStringLiteral("SELECT count(*) FROM 发送短信表")).toLongLong();
    std::printf("queued: %lld messages in %d sends of each side\n", static_cast<long long>(queued), 2 * kRounds);
    ok &= ReportRatio("send of every ticked household", oursSend, bareSend, 3);
    if (queued != 2 * queuedOurs) {
        std::printf("ours queued %lld messages, bare %lld\n", static_cast<long long>(queuedOurs),
                    static_cast<long long>(queued - queuedOurs));
        ok = false;
    }
    // A message recorded while listing or sending fails the bench.
    ok &= !quiet.shown().size();

    frm服务受理 service;
    service.Option10[1]->setChecked(true);
    service.DTPicker10[0]->setDate(QDate(2026, 1, 1));
    service.DTPicker10[1]->setDate(QDate(2026, 6, 30));
    const auto fill = [&] { service.FillComplaintGrid(); };
    fill();
    std::printf("complaints listed: %d\n", service.MSFlexGrid11->rows() - 1);
    const double oursComplaints = BestMilliseconds(kRounds, fill);
    size_t bareComplaintRows = 0;
    const double bareComplaints = BestMilliseconds(kRounds, [&] { bareComplaintRows = complaintsBare(bare); });
    ok &= ReportRatio("complaint list of 20,000", oursComplaints, bareComplaints, 4);
    // Equal row counts show that the two times compare the same amount of work; the cell contents
    // are not compared.
    if (bareComplaintRows != size_t(service.MSFlexGrid11->rows() - 1)) {
        std::printf("the bare complaint list holds %zu rows\n", bareComplaintRows);
        ok = false;
    }

    std::printf("statistic statement: %s\n", qPrintable(kStatisticSql));
    std::printf("complaint statement: %s\n", qPrintable(kComplaintSql));
    return ok ? 0 : 1;
}
