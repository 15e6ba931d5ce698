// The collection summary table against the same statements sent bare through Db, with the rows
// read into plain structs: 30 offices of 10 departments, 400,000 receipts with 1,200,000 lines,
// 2,000,000 receivables of which 300,000 were paid without a receipt, 40 items, 4 methods. Times
// the statistic of every office over one year in mode 0 into the grid, and the detail of its
// busiest row. Prints times, ratios and statements; exits 1 when a ratio exceeds kLimit, when the
// statistic sends more than two statements per ticked office, or the detail's listing more than one.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "reports/collection_summary/CollectionSummaryData.h"
#include "reports/collection_summary/frm收款汇总表.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
constexpr int kOffices = 30;
constexpr int kDepartments = 10;
constexpr int kItems = 40;
constexpr int kReceipts = 400000;
constexpr int kLinesPerReceipt = 3;
constexpr int kReceivables = 2000000;
constexpr int kWithoutReceiptEvery = 20;   // 3 of every 20 receivables carry no receipt
constexpr int kBuildingsPerOffice = 10;
constexpr int kRoomsPerBuilding = 30;
const QDate kFirstDay(2023, 1, 1);
const QStringList kMethods = {"现金", "转账", "银行卡", "微信支付"};

QString OfficeCode(int i) { return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
QString DepartmentCode(int i) { return QStringLiteral("D%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
QString ItemCode(int i) { return QStringLiteral("I%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
QString Day(int i) { return kFirstDay.addDays(i % 730).toString("yyyy-MM-dd"); }

void Generate(Db& db)
{
    Transaction t(db);
    std::vector<QVariantList> rows;
    for (int d = 0; d < kDepartments; ++d) rows.push_back({DepartmentCode(d), QStringLiteral("部门%1").arg(d + 1)});
    db.insertRows("职能部门new", {"职能部门编号", "职能部门名称"}, rows);
    rows.clear();
    for (int o = 0; o < kOffices; ++o)
        rows.push_back({OfficeCode(o), QStringLiteral("管理处%1").arg(o + 1), 0, DepartmentCode(o % kDepartments)});
    db.insertRows("设置管理处", {"GYD_DH", "GYD_Name", "商用物业", "对应部门代号"}, rows);
    rows.clear();
    for (int i = 0; i < kItems; ++i) rows.push_back({ItemCode(i), QStringLiteral("项目%1").arg(i + 1), QStringLiteral("类别%1").arg(i % 5)});
    db.insertRows("SETUPSFXM", {"DH", "XM", "收费类别"}, rows);
    rows.clear();
    for (const QString& m : kMethods) rows.push_back({m});
    db.insertRows("收款方式列表", {"收款方式"}, rows);

    // Buildings, rooms and one household a room, ids from 1 in order.
    std::vector<QVariantList> buildings, rooms, households;
    int building = 0, room = 0;
    for (int o = 0; o < kOffices; ++o)
        for (int b = 0; b < kBuildingsPerOffice; ++b) {
            ++building;
            buildings.push_back({building, OfficeCode(o), QString::number(b + 1), "号楼"});
            for (int r = 0; r < kRoomsPerBuilding; ++r) {
                ++room;
                rooms.push_back({room, building, QString::number(101 + r)});
                households.push_back({room, room, QStringLiteral("业主%1").arg(room)});
            }
        }
    db.insertRows("楼表", {"L_ID", "管理处", "地址1", "字1"}, buildings);
    db.insertRows("室表", {"S_ID", "L_ID", "室"}, rooms);
    db.insertRows("业主表", {"ZH_ID", "S_ID", "姓名"}, households);

    // Receipts of every department, half naming one of its offices, a few refunded or issued in exchange.
    std::vector<QVariantList> receipts, lines;
    for (int i = 0; i < kReceipts; ++i) {
        const int department = i % kDepartments;
        const QVariant office = i % 2 ? QVariant(OfficeCode(department + kDepartments * (i / 2 % 3))) : QVariant();
        receipts.push_back({i + 1, QStringLiteral("%1").arg(i % 500, 8, 10, QLatin1Char('0')), QStringLiteral("B%1").arg(i / 500),
                            DepartmentCode(department), office, Day(i) + " 10:00:00", Day(i), kMethods[i % 4],
                            QStringLiteral("%1号楼").arg(i % 10 + 1), QStringLiteral("付款人%1").arg(i), "收款员", "开票员",
                            i % 50 == 0 ? QVariant(Day(i)) : QVariant(), i % 97 == 0 ? QVariant("00000001") : QVariant()});
        for (int l = 0; l < kLinesPerReceipt; ++l)
            lines.push_back({i + 1, ItemCode((i * 7 + l) % kItems), QStringLiteral("项目"), QStringLiteral("202301,202302"),
                             QStringLiteral("%1.25").arg(50 + (i + l) % 200), l == 0 ? QVariant("3.00") : QVariant()});
    }
    db.insertRows("票据", {"ID", "票据编号", "入库单编号", "开票部门编号", "管理处", "收款日期", "开票日期", "收款方式", "地址", "付款人",
                          "收款人", "开票人", "退票日期", "被换票票据编号"},
                  receipts);
    db.insertRows("票据开票数据", {"票据ID", "收费项目代号", "项目", "摘要", "金额", "税额"}, lines);

    std::vector<QVariantList> receivables;
    receivables.reserve(kReceivables);
    for (int i = 0; i < kReceivables; ++i) {
        const bool withReceipt = i % kWithoutReceiptEvery >= 3;
        receivables.push_back({i % room + 1, ItemCode(i % kItems), QStringLiteral("2023%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                               QStringLiteral("%1.50").arg(20 + i % 300), i % 3 ? QVariant(QStringLiteral("%1.00").arg(18 + i % 300)) : QVariant(),
                               Day(i / 7) + " 09:00:00", kMethods[i % 4], withReceipt ? QVariant("B1") : QVariant(), "收款员"});
    }
    db.insertRows("WYZJ", {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "收入", "ZJ_SKRQ", "收款方式", "票据入库单编号", "收款人"}, receivables);
    t.commit();
    db.exec("ANALYZE");
}

// The program's statements sent bare, their rows read into plain structs.
struct BareRow {
    QString a, b, c;
    QVariant amount, income;
};

void ReadBare(Db& db, const reports::Statement& statement, std::vector<BareRow>& rows, int amountColumn)
{
    ResultReader r = db.read(statement.sql, statement.params);
    while (r.next())
        rows.push_back({r.text(0), r.text(1), r.text(2), r.value(amountColumn), r.value(amountColumn + 1)});
}

void SummaryBare(Db& db, const QStringList& offices, const QStringList& items, const QDate& from, const QDate& to)
{
    std::vector<BareRow> rows;
    const reports::CollectionQuery q{from, to, items, kMethods, reports::SummaryMode::All};
    QVariantList params;
    for (const QString& o : offices) params << o;
    QStringList marks;
    for (qsizetype i = 0; i < offices.size(); ++i) marks << "?";
    std::vector<std::pair<QString, QString>> departments;
    ResultReader d = db.read("SELECT GYD_DH, 对应部门代号 FROM 设置管理处 WHERE GYD_DH IN (" + marks.join(", ") + ")", params);
    while (d.next()) departments.emplace_back(d.text(0), d.text(1));
    for (const auto& [office, department] : departments) ReadBare(db, reports::SummaryStatement(office, department, q), rows, 5);
    if (rows.empty()) throw std::runtime_error("no summary rows");
}

void DetailBare(Db& db, const QString& office, const QString& item, const QDate& from, const QDate& to)
{
    std::vector<BareRow> rows;
    ReadBare(db, reports::DetailStatement(office, item, {from, to, {item}, kMethods}), rows, 5);
    if (rows.empty()) throw std::runtime_error("no detail rows");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = true;
    {
        Session session;
        if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
        Generate(db());
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D01", "部门1", "P1", "经理"});
        currentUser().gProjectAuditRight = true;
        MessageScript quiet;
        std::printf("receipts %lld, lines %lld, receivables %lld (without receipt %lld)\n",
                    static_cast<long long>(db().scalar("SELECT COUNT(*) FROM 票据").toLongLong()),
                    static_cast<long long>(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toLongLong()),
                    static_cast<long long>(db().scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()),
                    static_cast<long long>(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 IS NULL").toLongLong()));

        const QDate from(2024, 1, 1), to(2024, 12, 31);
        frm收款汇总表 w;
        w.DTPicker1->setDate(from);
        w.DTPicker2->setDate(to);
        w.Check1->setChecked(true);
        w.Check1_Click();
        w.Check2->setChecked(true);
        w.Check2_Click();
        QStringList offices, items;
        for (int i = 0; i < w.List1->ListCount(); ++i) offices << OfficeCodeOf(w.List1->List(i));
        for (int i = 0; i < kItems; ++i) items << ItemCode(i);

        const double summary = BestMilliseconds(kRounds, [&] { w.RunSummaryStatistic(); });
        const double summaryBare = BestMilliseconds(kRounds, [&] { SummaryBare(db(), offices, items, from, to); });
        ok &= ReportRatio("statistic, 30 offices, one year, mode 0", summary, summaryBare, kLimit);
        ok &= ReportStatements("statistic", StatementsOf(db(), [&] { w.RunSummaryStatistic(); }), 2 * qint64(offices.size()) + 1);
        std::printf("summary grid rows %d\n", w.MSFlexGrid1->rows());

        // The busiest data row: the largest amount.
        int busiest = 1;
        Money most;
        for (int r = 1; r < w.MSFlexGrid1->rows(); ++r) {
            if (w.MSFlexGrid1->textMatrix(r, 8).isEmpty()) continue;
            const Money amount = Money::parse(w.MSFlexGrid1->textMatrix(r, 4)).value_or(Money());
            if (amount > most) {
                most = amount;
                busiest = r;
            }
        }
        w.MSFlexGrid1->setRow(busiest);
        const QString key = w.MSFlexGrid1->textMatrix(busiest, 8);
        const QString office = key.section(u' ', 0, 0), item = key.section(u' ', 1);
        const double detail = BestMilliseconds(kRounds, [&] { w.RunDetailStatistic(); });
        const double detailBare = BestMilliseconds(kRounds, [&] { DetailBare(db(), office, item, from, to); });
        ok &= ReportRatio("detail of the busiest row", detail, detailBare, kLimit);
        const qint64 scope = StatementsOf(db(), [] { OfficesInScope(frm收款汇总表::OfficeScopeFilter()); });
        ok &= ReportStatements("detail listing (beyond the scope check)",
                               StatementsOf(db(), [&] { w.RunDetailStatistic(); }) - scope, 2);
        std::printf("detail grid rows %d (office %s, item %s)\n", w.MSFlexGrid2->rows(), qPrintable(office), qPrintable(item));
        std::printf("statements:\n%s\n",
                    "  statistic: one office-department read, then per ticked office one UNION of receipt lines,\n"
                    "  household, parking-registration and parking-space payments without receipt;\n"
                    "  detail: one UNION of the same four sources for one office and item.");
    }
    return ok ? 0 : 1;
}
