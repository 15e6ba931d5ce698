// The front desk's loads against the bare reads of the same rows: one office of 1,000 buildings
// and 30,000 current households, a household with 5,000 open receivables of ten items beside ten
// of every other household (300,000 rows), 50 garages of 40 rented and 40 owned spaces, and in a
// second office 50 households holding 5,000 open receivables between them. Times (1) the
// household's list with marks, banding and widths, (2) the household tree with the opening of
// every building, (3) the parking tree, (4) the combined list of the 50 households, (5) the
// collection history of the household with 5,000 receivables, each against its data module's
// reads alone (the household tree against the engine's own read of its two levels, one statement
// each), and counts the statements each sends; then ticks the due rows of 5,000 and of 1,000
// receivables. Exits 1 when a ratio exceeds its limit or a load sends more statements than
// it may.
#include "EstateBenchData.h"
#include "collection/frontdesk/ControlTag.h"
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
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr double kLoadLimit = 6.0;
constexpr double kTreeLimit = 3.0;
constexpr double kTickLimit = 5.5;
constexpr int kRounds = 5;

double bestMilliseconds(const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < kRounds; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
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

// The household tree's rows read by the engine alone, one statement per level: the office's
// buildings, then the current households of all of them.
std::size_t readTreeBare(const QString& office)
{
    QSqlQuery b(db().handle());
    b.setForwardOnly(true);
    b.prepare("SELECT L_ID, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4 FROM 楼表 WHERE 管理处 = ? ORDER BY "
              "length(COALESCE(地址1, '')), COALESCE(地址1, ''), length(COALESCE(地址2, '')), COALESCE(地址2, ''), "
              "length(COALESCE(地址3, '')), COALESCE(地址3, ''), length(COALESCE(地址4, '')), COALESCE(地址4, ''), L_ID");
    b.addBindValue(office);
    b.exec();
    std::vector<BareBuilding> buildings;
    while (b.next()) {
        QString name;
        for (int c = 1; c <= 8; ++c) name += b.value(c).toString();
        buildings.push_back({b.value(0).toLongLong(), name});
    }
    QSqlQuery h(db().handle());
    h.setForwardOnly(true);
    h.prepare("SELECT 室表.L_ID, 室表.S_ID, 室表.室, 室表.字, 业主表.ZH_ID, 业主表.姓名 FROM 室表 "
              "INNER JOIN 业主表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 楼表.L_ID = 室表.L_ID "
              "WHERE 楼表.管理处 = ? AND 业主表.说明 = '新进户' "
              "ORDER BY 室表.L_ID, length(COALESCE(室表.室, '')), COALESCE(室表.室, ''), 室表.S_ID, 业主表.ZH_ID");
    h.addBindValue(office);
    h.exec();
    std::vector<BareHousehold> households;
    while (h.next())
        households.push_back({h.value(0).toLongLong(), h.value(1).toLongLong(), h.value(4).toLongLong(),
                              h.value(2).isNull() ? QString() : h.value(2).toString() + h.value(3).toString(),
                              h.value(5).toString()});
    return buildings.size() + households.size();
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
    void ReceiptTypeChosen() override {}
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

        frm前台收款处理 w([](frm前台收款处理& window) { return std::make_unique<BenchPosting>(window); });
        w.Combo3->setListIndex(1);

        // (1) The household's list against its rows alone.
        const double list = bestMilliseconds([] {}, [&] { w.业户应收列表(1); });
        const double listBare =
            bestMilliseconds([] {}, [] { OpenReceivablesOfHousehold(db(), 1, ReceivableOrder::ByItem); });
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
        const double treeBare = bestMilliseconds([] {}, [] { readTreeBare("01"); });
        ok &= report("household tree, every building", tree, treeBare, kTreeLimit, "engine");
        ok &= reportCount("household tree", statements([&] { FillHouseholdTree(*w.TreeView1, "01"); }), 1);
        TreeNode* first = w.TreeView1->nodes().front();
        ok &= reportCount("a building's opening", statements([&] { OpenBuildingNode(*w.TreeView1, first, false); }), 1);

        // (3) The parking tree.
        const ParkingListing listing;
        const double parking = bestMilliseconds([] {}, [&] { FillParkingTree(*w.TreeView2, "01", listing); });
        const double parkingBare = bestMilliseconds([] {}, [&] {
            GaragesOfOffice(db(), "01");
            RentedSpacesOfOffice(db(), "01", listing);
            OwnedSpacesOfOffice(db(), "01", listing);
        });
        ok &= report("parking tree (50 garages)", parking, parkingBare, kLoadLimit);
        ok &= reportCount("parking tree", statements([&] { FillParkingTree(*w.TreeView2, "01", listing); }), 3);

        // (4) The combined list of 50 households.
        std::vector<qint64> combined;
        for (qint64 id = 30001; id <= 30050; ++id) {
            combined.push_back(id);
            w.List5->AddItem(QString::number(id), id);
        }
        const double join = bestMilliseconds([] {}, [&] { w.Command12_Click(); });
        const double joinBare =
            bestMilliseconds([] {}, [&] { OpenReceivablesOfHouseholds(db(), combined, ReceivableOrder::ByItem); });
        ok &= report("combined list (50 households)", join, joinBare, kLoadLimit);
        ok &= reportCount("combined list", statements([&] { w.Command12_Click(); }), 1);
        w.List5->Clear();

        // (5) The collection history of the household with 5,000 receivables.
        SetTag(w.Text2[0], "1");
        const double history = bestMilliseconds([] {}, [&] { w.Command20_Click(); });
        const double historyBare =
            bestMilliseconds([] {}, [] { ReceivableHistoryOf(db(), {PayerColumn::ZH_ID, 1}, true); });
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
