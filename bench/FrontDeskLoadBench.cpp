// The front desk's loads against the bare reads of the same rows: one office of 1,000 buildings
// and 30,000 current households, a household with 5,000 open receivables of ten items beside ten
// of every other household (300,000 rows), 50 garages of 40 rented and 40 owned spaces, and in a
// second office 50 households holding 5,000 open receivables between them. Times (1) the
// household's list with marks, banding and widths, (2) the household tree with the opening of
// every building, (3) the parking tree, (4) the combined list of the 50 households, (5) the
// collection history of the household with 5,000 receivables, each against the same rows read
// bare through the engine's client library into plain structs (the household tree its two levels,
// one statement each), and counts the statements each sends; then ticks the due rows of 5,000
// and of 1,000 receivables. Exits 1 when a ratio exceeds its limit, a bare read finds other rows
// than the program's, or a load sends more statements than it may.
#include "BareStatements.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "collection/frontdesk/PayerData.h"
#include "collection/frontdesk/PayerTrees.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/Messages.h"
#include "platform/db/ConnectionString.h"
#include "receivables/OpenReceivables.h"
#include "receivables/ReceivableHistory.h"
#include "register/RegisterData.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr double kLoadLimit = 6.0;
constexpr double kTreeLimit = 3.0;
constexpr double kTickLimit = 5.5;
constexpr int kRounds = 5;

double bestMilliseconds(const std::function<void()>& prepare, const std::function<void()>& run)
{
    return BestMillisecondsAfter(kRounds, prepare, run);
}

qint64 statements(const std::function<void()>& run)
{
    const qint64 before = db().statementsSent();
    run();
    return db().statementsSent() - before;
}

// Household 1 has 5,000 receivables (500 months of ten items), household 2 has 1,000; the others
// of office 01 ten each. Households 30001 to 30050, in office 02, have 100 each.
void createData()
{
    EstateBenchShape office01;
    office01.buildingsPerOffice = 1000;
    office01.householdsPerBuilding = 30;
    office01.items = 10;
    office01.receivableMonths = 1;
    office01.receivableMonthsOf = {{1, 500}, {2, 100}};
    GenerateEstateBenchData(db(), office01);
    EstateBenchShape office02 = office01;
    office02.buildingsPerOffice = 1;
    office02.householdsPerBuilding = 50;
    office02.receivableMonths = 10;
    office02.receivableMonthsOf.clear();
    GenerateEstateBenchData(db(), office02);

    const QString numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ";
    Transaction batch(db());
    db().exec(numbers.arg(50) + "INSERT INTO 车库名 (车库编号, 车库名, 管理处) SELECT 'G' || (100 + i), '车库' || i, '01' FROM n");
    db().exec(numbers.arg(4000) + "INSERT INTO 车位说明表 (ID, 管理处, 车库编号, 车位编号, 车位名称) "
                                  "SELECT i, '01', 'G' || (100 + (i - 1) / 80 + 1), (i - 1) % 80 + 1, 'N' || ((i - 1) % 80 + 1) "
                                  "FROM n");
    db().exec(numbers.arg(4000) + "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号) "
                                  "SELECT 管理处, 车库编号, 车位编号, '车主' || i, '沪A' || i FROM n "
                                  "INNER JOIN 车位说明表 ON 车位说明表.ID = i WHERE (i - 1) % 80 < 40");
    db().exec(numbers.arg(4000) + "INSERT INTO 车位产权 (车位ID, 费用, 产权人) SELECT i, 100, '产权人' || i FROM n "
                                  "WHERE (i - 1) % 80 >= 40");
    batch.commit();
}

struct BareBuilding {
    qint64 id = 0;
    QString name;
};
struct BareHousehold {
    qint64 building = 0, room = 0, household = 0;
    QString roomText, name;
};

// The building's name parts, 地址1 … 字4, as one.
const char* const kBareBuildingName = "COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') || COALESCE(b.字2, '') "
                                      "|| COALESCE(b.地址3, '') || COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '')";

// The household tree's rows read by the engine alone, one statement per level: the office's
// buildings, then the current households of all of them.
std::size_t readTreeBare(BareStatements& bare, const QString& office)
{
    std::vector<BareBuilding> buildings;
    bare.run("buildings", {office}, [&](const BareRow& r) {
        QString name;
        for (int c = 1; c <= 8; ++c) name += r.string(c);
        buildings.push_back({r.integer(0), name});
    });
    std::vector<BareHousehold> households;
    bare.run("tree households", {office}, [&](const BareRow& r) {
        households.push_back({r.integer(0), r.integer(1), r.integer(4), r.isNull(2) ? QString() : r.string(2) + r.string(3),
                              r.string(5)});
    });
    return buildings.size() + households.size();
}

// An open receivable as the desk's lists show it, with the parts its remark is made of.
struct BareReceivable {
    qint64 id = 0;
    QString item, itemName, month;
    qint64 amount = 0;   // ten-thousandths
    bool amountNull = false;
    QString account, remark;
    bool held = false;
    QString debitOrder;
    bool rented = false, owned = false;
    QString garage, space, spaceName, plate, address, name;
};

// Open: unpaid, on no receipt, unsettled; held while its debit order line's order is unconfirmed.
const char* const kBareOpenHeld =
    "CASE WHEN w.扣缴清单ID IS NOT NULL AND o.扣缴确认日期 IS NULL THEN 1 ELSE 0 END, l.扣缴单编号";
const char* const kBareDebitJoins = "LEFT JOIN 业主银行扣缴单清单 l ON l.扣缴清单ID = w.扣缴清单ID "
                                    "LEFT JOIN 业主银行扣缴单 o ON o.扣缴单编号 = l.扣缴单编号 ";
const char* const kBareSpaceJoins = "LEFT JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID "
                                    "LEFT JOIN 车库名 rg ON rg.管理处 = r.管理处 AND rg.车库编号 = r.车库编号 "
                                    "LEFT JOIN 车位产权 p ON p.ID = w.CW_ID "
                                    "LEFT JOIN 车位说明表 s ON s.ID = p.车位ID "
                                    "LEFT JOIN 车库名 sg ON sg.管理处 = s.管理处 AND sg.车库编号 = s.车库编号 ";
const char* const kBareOpen = "w.ZJ_SKRQ IS NULL AND w.发票号码 IS NULL AND w.ZJ_JZRQ IS NULL";

// Columns 0 … 17 of a listed receivable: the row, its item, its hold and its space.
BareReceivable bareReceivable(const BareRow& r)
{
    BareReceivable o;
    o.id = r.integer(0);
    o.item = r.string(1);
    o.itemName = r.string(2);
    o.month = r.string(3);
    o.amount = r.units(4);
    o.amountNull = r.isNull(4);
    o.account = r.string(5);
    o.remark = r.string(6);
    o.held = r.integer(7) == 1;
    if (o.held) o.debitOrder = r.string(8);
    o.rented = !r.isNull(9);
    o.owned = !o.rented && !r.isNull(10);
    if (o.rented) {
        o.garage = r.string(11);
        o.space = r.string(12);
        o.spaceName = r.string(13);
        o.plate = r.string(14);
    } else if (o.owned) {
        o.garage = r.string(15);
        o.space = r.string(16);
        o.spaceName = r.string(17);
    }
    return o;
}

QString bareListColumns()
{
    return QStringLiteral("SELECT w.ZJ_ID, w.ZJ_LX, x.XM, w.ZJ_CNY, w.ZJ_JE, x.对应科目, w.备注, %1, w.DJ_ID, w.CW_ID, "
                          "rg.车库名, r.车位编号, r.车位名称, r.牌照号, sg.车库名, s.车位编号, s.车位名称")
        .arg(QString::fromUtf8(kBareOpenHeld));
}

// The statements the bare reads run, prepared once.
void prepareBare(BareStatements& bare)
{
    bare.prepare("buildings",
                 "SELECT L_ID, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4 FROM 楼表 WHERE 管理处 = ? ORDER BY "
                 "length(COALESCE(地址1, '')), COALESCE(地址1, ''), length(COALESCE(地址2, '')), COALESCE(地址2, ''), "
                 "length(COALESCE(地址3, '')), COALESCE(地址3, ''), length(COALESCE(地址4, '')), COALESCE(地址4, ''), L_ID");
    bare.prepare("tree households",
                 "SELECT 室表.L_ID, 室表.S_ID, 室表.室, 室表.字, 业主表.ZH_ID, 业主表.姓名 FROM 室表 "
                 "INNER JOIN 业主表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 楼表.L_ID = 室表.L_ID "
                 "WHERE 楼表.管理处 = ? AND 业主表.说明 = '新进户' "
                 "ORDER BY 室表.L_ID, length(COALESCE(室表.室, '')), COALESCE(室表.室, ''), 室表.S_ID, 业主表.ZH_ID");
    // A household's open receivables outside leases, by item, month and space.
    bare.prepare("household list",
                 bareListColumns() + " FROM WYZJ w INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX " + kBareDebitJoins + kBareSpaceJoins
                     + "WHERE w.ZH_ID = ? AND w.ZL_ID IS NULL AND " + kBareOpen
                     + " ORDER BY COALESCE(x.XM, ''), COALESCE(w.ZJ_CNY, ''), COALESCE(r.车位编号, ''), COALESCE(s.车位编号, ''), "
                       "w.ZJ_ID");
    // The 50 households' together, with their addresses and names, by item, month and address.
    QString marks;
    for (int i = 0; i < 50; ++i) marks += i == 0 ? "?" : ", ?";
    bare.prepare("combined list",
                 bareListColumns() + ", " + kBareBuildingName + " || COALESCE(m.室, '') || COALESCE(m.字, '') AS 地址, h.姓名 "
                     + "FROM WYZJ w INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX INNER JOIN 业主表 h ON h.ZH_ID = w.ZH_ID "
                       "INNER JOIN 室表 m ON m.S_ID = h.S_ID INNER JOIN 楼表 b ON b.L_ID = m.L_ID "
                     + kBareDebitJoins + kBareSpaceJoins + "WHERE w.ZH_ID IN (" + marks + ") AND +w.ZL_ID IS NULL AND " + kBareOpen
                     + " ORDER BY COALESCE(x.XM, ''), COALESCE(w.ZJ_CNY, ''), 地址, w.ZJ_ID");
    bare.prepare("garages", "SELECT 车库编号, 车库名 FROM 车库名 WHERE 管理处 = ? ORDER BY 车库编号, ID");
    // Named spaces only, by the length of the name, then the name.
    bare.prepare("rented spaces",
                 "SELECT DISTINCT r.登记ID, r.车库编号, r.车位编号, s.车位名称, r.牌照号, r.车主姓名, length(s.车位名称) AS n "
                 "FROM 车位申请登记表 r INNER JOIN 车位说明表 s ON s.管理处 = r.管理处 AND s.车库编号 = r.车库编号 "
                 "AND s.车位编号 = r.车位编号 WHERE r.管理处 = ? AND r.ZH_ID IS NULL AND r.结账日期 IS NULL "
                 "AND s.车位名称 IS NOT NULL ORDER BY r.车库编号, n, s.车位名称, r.车位编号, r.登记ID");
    bare.prepare("owned spaces",
                 "SELECT DISTINCT p.ID, s.车库编号, s.车位编号, s.车位名称, p.车牌号, p.产权人, p.自用, p.结账日期, "
                 "length(s.车位名称) AS n FROM 车位产权 p INNER JOIN 车位说明表 s ON s.ID = p.车位ID "
                 "WHERE s.管理处 = ? AND p.ZH_ID IS NULL AND p.费用 IS NOT NULL AND p.费用 <> 0 AND p.结账日期 IS NULL "
                 "AND s.车位名称 IS NOT NULL ORDER BY s.车库编号, n, s.车位名称, s.车位编号, p.ID");
    // Every unsettled, unadjusted row of the household, paid or not, by month then item.
    bare.prepare("history",
                 "SELECT w.ZJ_SKRQ, x.XM, w.ZJ_CNY, w.ZJ_JE, w.收款方式, w.收款人, w.发票号码, w.票据入库单编号, w.DJ_ID, "
                 "w.CW_ID, rg.车库名, r.车位编号, r.车位名称, r.牌照号, sg.车库名, s.车位编号, s.车位名称 "
                 "FROM WYZJ w INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX "
                 + QString::fromUtf8(kBareSpaceJoins)
                 + "WHERE w.ZH_ID = ? AND w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL "
                   "ORDER BY COALESCE(w.ZJ_CNY, ''), COALESCE(x.XM, ''), w.ZJ_ID");
}

std::vector<BareReceivable> readHouseholdListBare(BareStatements& bare, qint64 household)
{
    std::vector<BareReceivable> out;
    bare.run("household list", {household}, [&](const BareRow& r) { out.push_back(bareReceivable(r)); });
    return out;
}

std::vector<BareReceivable> readCombinedListBare(BareStatements& bare, const std::vector<qint64>& households)
{
    QVariantList ids;
    for (const qint64 id : households) ids << id;
    std::vector<BareReceivable> out;
    bare.run("combined list", ids, [&](const BareRow& r) {
        BareReceivable o = bareReceivable(r);
        o.address = r.string(18);
        o.name = r.string(19);
        out.push_back(std::move(o));
    });
    return out;
}

struct BareSpace {
    qint64 id = 0;
    QString garage, number, name, plate, owner;
    bool ownerKnown = false, selfUse = false, settled = false;
};

// The parking tree's rows: the garages, the rented spaces, the owned spaces.
std::size_t readParkingBare(BareStatements& bare, const QString& office)
{
    std::vector<std::pair<QString, QString>> garages;
    bare.run("garages", {office}, [&](const BareRow& r) { garages.emplace_back(r.string(0), r.string(1)); });
    std::vector<BareSpace> spaces;
    bare.run("rented spaces", {office}, [&](const BareRow& r) {
        spaces.push_back({r.integer(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5), !r.isNull(5)});
    });
    bare.run("owned spaces", {office}, [&](const BareRow& r) {
        spaces.push_back({r.integer(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5), !r.isNull(5),
                          r.integer(6) != 0, !r.isNull(7)});
    });
    return garages.size() + spaces.size();
}

struct BareHistoryRow {
    bool paid = false;
    QString itemName, month;
    qint64 amount = 0;
    QString paidDate, method, collector, receipt, book;
    bool rented = false, owned = false;
    QString garage, space, spaceName, plate;
};

std::vector<BareHistoryRow> readHistoryBare(BareStatements& bare, qint64 household)
{
    std::vector<BareHistoryRow> out;
    bare.run("history", {household}, [&](const BareRow& r) {
        BareHistoryRow h;
        h.paid = !r.isNull(0);
        h.paidDate = r.string(0);
        h.itemName = r.string(1);
        h.month = r.string(2);
        h.amount = r.units(3);
        h.method = r.string(4);
        h.collector = r.string(5);
        h.receipt = r.string(6);
        h.book = r.string(7);
        h.rented = !r.isNull(8);
        h.owned = !h.rented && !r.isNull(9);
        if (h.rented) {
            h.garage = r.string(10);
            h.space = r.string(11);
            h.spaceName = r.string(12);
            h.plate = r.string(13);
        } else if (h.owned) {
            h.garage = r.string(14);
            h.space = r.string(15);
            h.spaceName = r.string(16);
        }
        out.push_back(std::move(h));
    });
    return out;
}

// A posting half that keeps nothing: the window's own cost is what is timed.
class BenchPosting final : public PostingHalf {
public:
    explicit BenchPosting(frm前台收款处理& w) : w_(w) {}
    void LoadPaymentMethods() override {}
    void LoadReceiptTypes(const QString&, bool) override
    {
        w_.Combo2->Clear();
        w_.Combo2->AddItem("01 普通收据", 1);
        w_.Combo2->AddItem("不记录票据信息", 0);
        w_.Combo2->setListIndex(0);
    }
    void LoadDepartmentStaff(const QString&) override {}
    void 收费项目设置刷新() override {}
    void 获取扫码支付接口设置() override {}
    void 获取电子发票接口设置() override {}
    Decimal 查找当前税率(const QString&) override { return {}; }
    bool UpdateReceiptLines(int, bool, int& line) override
    {
        line = 0;
        ++calls;
        return true;
    }
    void 摘要处理(const QString&, const QString&, int) override {}
    bool 票据保存() override { return false; }
    int calls = 0;

private:
    frm前台收款处理& w_;
};

bool report(const char* what, double load, double bare, double limit, const char* against = "bare")
{
    const double ratio = load / std::max(bare, 0.001);
    std::printf("%-34s %9.1f ms  %s %9.1f ms  ratio %5.2f (limit %.1f)\n", what, load, against, bare, ratio, limit);
    return ratio <= limit;
}

bool reportCount(const char* what, qint64 count, qint64 limit)
{
    std::printf("%-34s %9lld statements (limit %lld)\n", what, static_cast<long long>(count), static_cast<long long>(limit));
    return count <= limit;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = true;
    {
        Session session;
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", dir.filePath("bench.db"));
        gConnectionString = cs.toString();
        Db::open(gConnectionString, 30, true);
        if (!OpenConnection()) return 2;
        createData();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        MessageScript quiet;
        BareStatements bare(db());
        prepareBare(bare);
        // The bare reads must find the rows the program's data module lists.
        const auto sameRows = [&](const char* what, std::size_t ours, std::size_t theirs) {
            if (ours == theirs) return true;
            std::printf("%s: ours %zu rows, bare %zu\n", what, ours, theirs);
            return false;
        };

        frm前台收款处理 w([](frm前台收款处理& window) { return std::make_unique<BenchPosting>(window); });
        w.Combo3->setListIndex(1);

        // (1) The household's list against its rows alone.
        const double list = bestMilliseconds([] {}, [&] { w.业户应收列表(1); });
        std::vector<BareReceivable> listRows;
        const double listBare = bestMilliseconds([] {}, [&] { listRows = readHouseholdListBare(bare, 1); });
        {
            const auto ours = OpenReceivablesOfHousehold(db(), 1, ReceivableOrder::ByItem);
            ok &= sameRows("household list", ours.size(), listRows.size());
            for (std::size_t i = 0; i < std::min(ours.size(), listRows.size()); ++i)
                if (ours[i].ZJ_ID != listRows[i].id || ours[i].amount.value_or(Money()).raw() != listRows[i].amount) {
                    std::printf("household list: row %zu differs\n", i);
                    ok = false;
                    break;
                }
        }
        ok &= report("household list (5,000 rows)", list, listBare, kLoadLimit);
        ok &= reportCount("household list", statements([&] { w.业户应收列表(1); }), 1);
        ok &= reportCount("household details", statements([] { HouseholdDetailsOf(db(), 1); }), 1);

        // (2) The household tree and the opening of every building.
        auto openAll = [&] {
            FillHouseholdTree(*w.TreeView1, "01");
            const auto buildings = w.TreeView1->nodes();
            for (TreeNode* b : buildings) OpenBuildingNode(*w.TreeView1, b, false);
        };
        const double tree = bestMilliseconds([] {}, openAll);
        std::size_t treeRows = 0;
        const double treeBare = bestMilliseconds([] {}, [&] { treeRows = readTreeBare(bare, "01"); });
        // Every building opened, the tree holds the buildings and their households.
        ok &= sameRows("household tree", w.TreeView1->nodes().size(), treeRows);
        ok &= report("household tree, every building", tree, treeBare, kTreeLimit, "engine");
        ok &= reportCount("household tree", statements([&] { FillHouseholdTree(*w.TreeView1, "01"); }), 1);
        TreeNode* first = w.TreeView1->nodes().front();
        ok &= reportCount("a building's opening", statements([&] { OpenBuildingNode(*w.TreeView1, first, false); }), 1);

        // (3) The parking tree.
        const ParkingListing listing;
        const double parking = bestMilliseconds([] {}, [&] { FillParkingTree(*w.TreeView2, "01", listing); });
        std::size_t parkingRows = 0;
        const double parkingBare = bestMilliseconds([] {}, [&] { parkingRows = readParkingBare(bare, "01"); });
        ok &= sameRows("parking tree",
                       GaragesOfOffice(db(), "01").size() + RentedSpacesOfOffice(db(), "01", listing).size()
                           + OwnedSpacesOfOffice(db(), "01", listing).size(),
                       parkingRows);
        ok &= report("parking tree (50 garages)", parking, parkingBare, kLoadLimit);
        ok &= reportCount("parking tree", statements([&] { FillParkingTree(*w.TreeView2, "01", listing); }), 3);

        // (4) The combined list of 50 households.
        std::vector<qint64> combined;
        for (qint64 id = 30001; id <= 30050; ++id) {
            combined.push_back(id);
            w.List5->AddItem(QString::number(id), id);
        }
        const double join = bestMilliseconds([] {}, [&] { w.Command12_Click(); });
        std::vector<BareReceivable> joinRows;
        const double joinBare = bestMilliseconds([] {}, [&] { joinRows = readCombinedListBare(bare, combined); });
        ok &= sameRows("combined list", OpenReceivablesOfHouseholds(db(), combined, ReceivableOrder::ByItem).size(),
                       joinRows.size());
        ok &= report("combined list (50 households)", join, joinBare, kLoadLimit);
        ok &= reportCount("combined list", statements([&] { w.Command12_Click(); }), 1);
        w.List5->Clear();

        // (5) The collection history of the household with 5,000 receivables.
        DeskChosenPayer chosen = w.mSession.chosen();
        chosen.householdId = 1;
        w.mSession.choosePayer(chosen);
        const double history = bestMilliseconds([] {}, [&] { w.Command20_Click(); });
        std::vector<BareHistoryRow> historyRows;
        const double historyBare = bestMilliseconds([] {}, [&] { historyRows = readHistoryBare(bare, 1); });
        ok &= sameRows("collection history", ReceivableHistoryOf(db(), {PayerColumn::ZH_ID, 1}, true).size(),
                       historyRows.size());
        ok &= report("collection history (5,000 rows)", history, historyBare, kLoadLimit);
        ok &= reportCount("collection history", statements([&] { w.Command20_Click(); }), 1);

        // Ticking every due row costs the same per row, however many rows are listed.
        auto tick = [&](qint64 household) {
            return bestMilliseconds(
                [&] {
                    w.Check1->setChecked(false);
                    w.业户应收列表(household);
                },
                [&] {
                    w.Check1->setChecked(true);
                    w.Check1_Click();
                });
        };
        const double many = tick(1);
        const double few = tick(2);
        ok &= report("ticking 5,000 due rows", many, few, kTickLimit, "1,000");
    }
    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
