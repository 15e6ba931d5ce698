// The repair-order list, numbering and room load of the service acceptance screen against the
// same statements sent bare through the engine's client library (each prepared once) into plain
// structs (same rows, indexes and durability): 300,000 orders of 20 departments over five years
// (2 % undispatched, 3 % dispatched but not closed) and an office of 200 buildings of 60 rooms. Times the list of one department under the
// default filter and a one-month range, 1,000 numberings and inserts, and one building's rooms.
// Prints times, ratios and statements; exits 1 when a ratio exceeds its limit (numbering 2, the
// rest 4), a fill sends more than two statements (the right, the orders) or a numbering more than
// three besides its transaction's begin and commit (maximum, probe, insert).
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "service/ServiceAddresses.h"
#include "service/frm服务受理.h"
#include "service/repairs/RepairOrderData.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QDateEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kOrders = 300000;
constexpr int kDepartments = 20;
constexpr int kNumberings = 1000;
constexpr int kRounds = 5;
// The end of the generated history and, through FixedClock, the present of the screen, so the
// default filter's month stays June 2026, the month the bare range in main spells out. Moving it
// means changing that range too.
const QDateTime kNow(QDate(2026, 6, 15), QTime(10, 0));

QString department(int d) { return QStringLiteral("D%1").arg(d, 2, 10, QLatin1Char('0')); }

void createOrders(Db& db)
{
    Transaction t(db);
    std::vector<QVariantList> rows;
    rows.reserve(kOrders);
    const QDateTime first(QDate(2021, 7, 1), QTime(8, 0));
    const qint64 span = first.secsTo(kNow);
    for (int i = 1; i <= kOrders; ++i) {
        // Multiplying before dividing spreads the reports evenly over the span, about 521 seconds
        // apart: the first order falls on 2021-07-01 08:00 and the last just before kNow.
        const QDateTime reported = first.addSecs(span * (i - 1) / kOrders);
        // 20 divides 100, so kind and department are tied: D01, the one measured, gets the
        // multiples of 20, 15,000 orders, of which the 3,000 multiples of 100 are undispatched and
        // the rest closed. Another kDepartments changes the size of its list.
        const int kind = i % 100;   // 0–1 undispatched, 2–4 dispatched and open, the rest closed
        const QVariant dispatched = kind < 2 ? QVariant() : QVariant(service::RepairTimeText(reported.addSecs(3600)));
        const int closed = kind < 5 ? 0 : 1;
        const QVariant closedAt = closed ? QVariant(service::RepairTimeText(reported.addDays(1))) : QVariant();
        // Values stand in the order of the column list below; closed fills both 是否销单 and 维修完成. 流水号
        // is i, so new numbering starts from 300,001.
        rows.push_back({service::RepairOrderNumber(i), i, department(i % kDepartments + 1), QStringLiteral("部门"),
                        QStringLiteral("01"), QStringLiteral("报修人%1").arg(i % 997), QStringLiteral("阳光路%1号").arg(i % 300),
                        QStringLiteral("1390000%1").arg(i % 10000), i % 7 ? QStringLiteral("业户报修") : QStringLiteral("内部报修"),
                        QStringLiteral("自用部位"), service::RepairTimeText(reported), QStringLiteral("厨房水管漏水需要上门检查"),
                        service::RepairTimeText(reported.addSecs(7200)), QStringLiteral("李强"), dispatched, closed, closedAt,
                        closed, 0});
    }
    db.insertRows(QStringLiteral("PG派工单"),
                  {"编号", "流水号", "部门编号", "部门名称", "管理处", "报修人", "地址", "联系电话", "报修来源", "报修部位",
                   "报修时间", "报修内容", "预约时间", "接待人", "派工日期", "是否销单", "销单日期", "维修完成", "保修"},
                  rows);
    t.commit();
}

// Ends inside its WHERE so that each list can append its own condition. ID comes first and 23
// columns follow, which BareOrder keeps in that order.
const QString kListSql = QStringLiteral(
    "SELECT ID, 编号, 报修来源, 报修人, 地址, 联系电话, 报修时间, 报修内容, 报修部位, 预约时间, 接待人, 派工日期, 维修完成, "
    "销单日期, 回访时间, 确认时间, 管理处, 派工人, 室ID, ZH_ID, 设备名称, 设备ID, 保修, 维修单位 FROM PG派工单 "
    "WHERE 撤消时间 IS NULL AND 部门编号 = ?");

struct BareOrder {
    qint64 id;
    QString texts[23];
};

// The screen's statements written by hand, sent bare through the engine's client library.
void prepareBare(BareStatements& bare)
{
    bare.prepare("right", "SELECT count(*) FROM 专项审核权限表 WHERE 部门代号 = ? AND 岗位代号 = ? AND 类型 = ?");
    // Orders that are undispatched or not closed are listed whatever their date. The outer
    // brackets keep the OR under the department and 撤消时间 conditions; without them other
    // departments' open orders would come in.
    bare.prepare("default list", kListSql + " AND ((报修时间 >= ? AND 报修时间 <= ?) OR 派工日期 IS NULL OR 是否销单 = 0) ORDER BY 编号");
    bare.prepare("month list", kListSql + " AND 报修时间 >= ? AND 报修时间 <= ? ORDER BY 编号");
    bare.prepare("highest", "SELECT MAX(流水号) AS LSH FROM PG派工单");
    bare.prepare("probe", "SELECT ID FROM PG派工单 WHERE 编号 = ?");
    // Twenty marks, then two literal zeros for 是否销单 and 维修完成; numberBare binds by position.
    bare.prepare("insert", "INSERT INTO PG派工单 (编号, 流水号, 部门编号, 部门名称, 管理处, 室ID, 报修人, 地址, 联系电话, 报修来源, "
                           "报修部位, 报修时间, 报修内容, 预约时间, 接待人, ZH_ID, 设备名称, 设备ID, 维修单位, 保修, 是否销单, 维修完成) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0) RETURNING ID");
    // The subquery picks at most one household per room, the lowest ZH_ID, and the left join keeps
    // rooms without one, so the number of rows equals the number of the building's rooms.
    bare.prepare("rooms", "SELECT s.S_ID, s.室, s.字, h.姓名, h.ZH_ID, h.固定电话, h.移动电话 FROM 室表 s "
                          "LEFT JOIN 业主表 h ON h.ZH_ID = (SELECT MIN(z.ZH_ID) FROM 业主表 z "
                          "WHERE z.S_ID = s.S_ID AND z.说明 = '新进户') "
                          "WHERE s.L_ID = ? ORDER BY length(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID");
}

// Sends the two statements of one fill, the right and the orders, for department D01; params holds
// the two ends of the date range. The orders are read whatever the right says.
size_t fillBare(BareStatements& bare, const std::string& list, const QVariantList& params)
{
    qint64 right = 0;
    bare.run("right", {department(1), QStringLiteral("P1"), QStringLiteral("报修接待")},
             [&](const BareRow& r) { right = r.integer(0); });
    std::vector<BareOrder> orders;
    bare.run(list, QVariantList{department(1)} + params, [&](const BareRow& r) {
        BareOrder o{r.integer(0), {}};
        // Column c goes to texts[c - 1], since column 0 is the id; 24 is the number of columns in
        // kListSql.
        for (int c = 1; c < 24; ++c) o.texts[c - 1] = r.string(c);
        orders.push_back(std::move(o));
    });
    return orders.size();
}

QString bareNumber(qint64 serial) { return QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0')); }

// The new order's id.
qint64 numberBare(BareStatements& bare)
{
    const QVariant none{QMetaType(QMetaType::QString)};
    // Maximum, probe and insert share one transaction, so an order costs one commit.
    bare.begin();
    qint64 n = 1;
    // MAX answers with one row even on an empty table, holding null, hence the start at 1; after
    // 300,000 it gives 300,001, written 00300001.
    bare.run("highest", {}, [&](const BareRow& r) { n = r.isNull(0) ? 1 : r.integer(0) + 1; });
    bool taken = false;
    bare.run("probe", {bareNumber(n)}, [&](const BareRow&) { taken = true; });
    // Stops here instead of trying further numbers: a taken number means 编号 and 流水号 have drifted
    // apart.
    if (taken) throw std::runtime_error("bare numbering: the next number is taken");
    const qint64 id = bare.runReturning(
        "insert", {bareNumber(n), n, department(1), QStringLiteral("部门"), QStringLiteral("01"), none, QStringLiteral("陈一"), none,
                   none, QStringLiteral("业户报修"), QStringLiteral("自用部位"), kNow.toString("yyyy-MM-dd HH:mm:ss"),
                   QStringLiteral("漏水"), none, QStringLiteral("李强"), none, none, none, none, 0});
    bare.commit();
    return id;
}

struct BareRoom {
    qint64 id;
    QString room, word, name, household, fixed, mobile;
};

size_t roomsBare(BareStatements& bare, qint64 building)
{
    std::vector<BareRoom> rooms;
    bare.run("rooms", {building}, [&](const BareRow& r) {
        rooms.push_back({r.integer(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5), r.string(6)});
    });
    return rooms.size();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
    Db& db = ::db();
    EstateBenchShape estate;
    estate.buildingsPerOffice = 200;
    estate.householdsPerBuilding = 60;
    estate.items = 1;
    GenerateEstateBenchData(db, estate);
    createOrders(db);
    db.exec(QStringLiteral("ANALYZE"));
    FixedClock clock(kNow);
    // Department and post match what fillBare binds, so both sides ask for the same right and the
    // same list.
    currentUser() = CurrentUser::fromValues({"1002", "李强", department(1), "部门", "P1", "经理"});
    MessageScript quiet;
    bool ok = true;

    BareStatements bareStatements(db);
    prepareBare(bareStatements);
    frm服务受理 screen;
    // Ours and bare list as many orders.
    const auto sameList = [&](size_t bareOrders) {
        // The grid's heading row is not an order.
        if (bareOrders == size_t(screen.MSFlexGrid1->rows() - 1)) return true;
        std::printf("the screen lists %d orders, bare %zu\n", screen.MSFlexGrid1->rows() - 1, bareOrders);
        return false;
    };
    // Uses whatever filter is set on the screen at the time, so it serves both lists; set the
    // options before calling it.
    const auto fill = [&] { screen.FillGrid1(); };
    std::printf("default list: %d orders\n", screen.MSFlexGrid1->rows() - 1);
    const double ours = BestMilliseconds(kRounds, fill);
    size_t listed = 0;
    const double bare = BestMilliseconds(kRounds, [&] {
        listed = fillBare(bareStatements, "default list",
                          {QStringLiteral("2026-06-01 00:00:00"), QStringLiteral("2026-07-01 00:00:00")});
    });
    ok &= ReportRatio("list, default filter", ours, bare, 4);
    // 3 is the first count that fails: the right and the orders make two.
    ok &= ReportStatements("list, default filter", StatementsOf(db, fill), 3);
    ok &= sameList(listed);

    screen.Option1[1]->setChecked(true);
    screen.DTPicker1[0]->setDate(QDate(2026, 5, 1));
    // The picker's last day counts in full, which is why the bare range ends at 2026-06-01
    // 00:00:00. About 257 of D01's orders fall in May.
    screen.DTPicker1[1]->setDate(QDate(2026, 5, 31));
    screen.FillGrid1();
    std::printf("one-month list: %d orders\n", screen.MSFlexGrid1->rows() - 1);
    const double oursRange = BestMilliseconds(kRounds, fill);
    const double bareRange = BestMilliseconds(kRounds, [&] {
        listed = fillBare(bareStatements, "month list", {QStringLiteral("2026-05-01 00:00:00"), QStringLiteral("2026-06-01 00:00:00")});
    });
    ok &= ReportRatio("list, one month", oursRange, bareRange, 4);
    ok &= ReportStatements("list, one month", StatementsOf(db, fill), 3);
    ok &= sameList(listed);

    service::RepairOrderRecord record;
    record.reporter = QStringLiteral("陈一");
    record.content = QStringLiteral("漏水");
    record.source = QStringLiteral("业户报修");
    record.part = QStringLiteral("自用部位");
    record.reportTime = kNow;
    record.receiver = QStringLiteral("李强");
    const auto number = [&] { service::InsertRepairOrder(db, department(1), QStringLiteral("部门"), QStringLiteral("01"), record); };
    // Numbering comes after the lists because its orders belong to D01, are undispatched and dated
    // kNow, so they would enlarge the default list. Bare goes on from the highest 流水号 that these
    // rounds leave.
    const double oursNumbering = BestMilliseconds(kRounds, [&] {
        for (int i = 0; i < kNumberings; ++i) number();
    });
    int bareStored = 0;
    const double bareNumbering = BestMilliseconds(kRounds, [&] {
        for (int i = 0; i < kNumberings; ++i) bareStored += numberBare(bareStatements) > 0 ? 1 : 0;
    });
    ok &= ReportRatio("1,000 numberings and inserts", oursNumbering, bareNumbering, 2);
    // Begin and commit of the write transaction aside.
    ok &= ReportStatements("one numbering (max, probe, insert)", StatementsOf(db, number) - 2, 4);
    // Five rounds of 1,000 make 5,000 returned ids above zero.
    if (bareStored != kRounds * kNumberings) {
        std::printf("bare stored %d orders of %d\n", bareStored, kRounds * kNumberings);
        ok = false;
    }

    // The lowest building id; both sides then load its 60 rooms.
    const qint64 building = db.scalar(QStringLiteral("SELECT MIN(L_ID) FROM 楼表")).toLongLong();
    size_t rooms = 0, roomsListedBare = 0;
    const double oursRooms = BestMilliseconds(kRounds, [&] { rooms = service::RoomsOfBuilding(db, building).size(); });
    const double bareRooms = BestMilliseconds(kRounds, [&] { roomsListedBare = roomsBare(bareStatements, building); });
    std::printf("a building's rooms: %zu\n", rooms);
    ok &= ReportRatio("a building's rooms", oursRooms, bareRooms, 4);
    ok &= ReportStatements("a building's rooms", StatementsOf(db, [&] { service::RoomsOfBuilding(db, building); }), 2);
    // The times compare equal work only if both sides loaded the same number of rooms.
    if (roomsListedBare != rooms) {
        std::printf("bare rooms %zu\n", roomsListedBare);
        ok = false;
    }
    std::printf("list statement: %s … ORDER BY 编号\n", qPrintable(kListSql));
    return ok ? 0 : 1;
}
