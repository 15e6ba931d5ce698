// The collection summary table against the same reads written out by hand and sent bare through
// the engine's client library (prepared once), with the rows read into plain structs: 30 offices of 10 departments, 400,000 receipts with 1,200,000 lines,
// 2,000,000 receivables of which 300,000 were paid without a receipt, 40 items, 4 methods. Times
// the statistic of every office over one year in mode 0 into the grid, and the detail of its
// busiest row. Prints times, ratios and statements; exits 1 when a ratio exceeds kLimit, when the
// statistic sends more than two statements per ticked office, or the detail's listing more than one,
// or when the grids' rows or totals differ from the bare rows'.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "CollectionSummaryBenchData.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "reports/collection_summary/CollectionSummaryData.h"
#include "reports/collection_summary/frm收款汇总表.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
// The statements written out by hand and sent bare through the engine's client library, each
// prepared once, their rows read into plain structs: per office (mode 0: every receipt of its
// department) the receipt lines and the payments without receipt of its households, parking
// registrations and parking spaces, grouped by office, category and item; identical groups once.
std::optional<Money> bareAmount(const BareRow& r, int column)
{
    if (r.isNull(column)) return std::nullopt;
    return Money::fromRaw(std::llround(r.real(column) * Money::Scale));
}

struct BareSummaryRow {
    QString office, officeName, category, item, itemName;
    std::optional<Money> amount, income;
};

struct BareDetailRow {
    QString book, number, payer, item, summary;
    std::optional<Money> amount, income;
    QString collected, cashier, issuer, issued;
};

QString bareMarks(qsizetype n) { return QStringList(n, "?").join(", "); }

// A receipt counts when collected in the range by a chosen method, neither refunded nor voided, not
// an internal receipt exchanged for a numbered invoice, and not issued in exchange for another.
const QString kBareReceipts = QStringLiteral(
    "p.收款日期 >= ? AND p.收款日期 < ? AND p.退票日期 IS NULL AND p.作废日期 IS NULL "
    "AND (p.内换日期 IS NULL OR p.内换票据编号 IS NULL) AND p.被换票票据编号 IS NULL AND p.收款方式 IN (%1)");
// The detail's receipts: as above, but an internal receipt once exchanged never counts, and no
// number that the department's receipts issued in exchange this calendar year carry, in any book.
const QString kBareDetailReceipts = QStringLiteral(
    "p.收款日期 >= ? AND p.收款日期 < ? AND p.退票日期 IS NULL AND p.作废日期 IS NULL AND p.内换日期 IS NULL "
    "AND p.收款方式 IN (%1) AND p.票据编号 NOT IN (SELECT e.票据编号 FROM 票据 e JOIN 设置管理处 es "
    "ON es.对应部门代号 = e.开票部门编号 WHERE es.GYD_DH = ? AND e.被换票票据编号 IS NOT NULL AND e.收款日期 >= ? "
    "AND e.收款日期 < ? AND e.票据编号 IS NOT NULL)");
// A payment without receipt: paid in the range by a chosen method, no receipt book nor invoice number.
const QString kBarePayments = QStringLiteral(
    "w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND w.收款方式 IN (%1) AND COALESCE(w.票据入库单编号, '') = '' "
    "AND COALESCE(w.发票号码, '') = ''");

class BareCollection {
public:
    BareCollection(Db& db, const QStringList& items, const QDate& from, const QDate& to) : bare_(db), items_(items)
    {
        range_ = {from.toString("yyyy-MM-dd"), to.addDays(1).toString("yyyy-MM-dd")};
        const QString methods = bareMarks(kMethods.size()), chosen = bareMarks(items.size());
        const QString receipts = kBareReceipts.arg(methods), payments = kBarePayments.arg(methods);
        const QString detailReceipts = kBareDetailReceipts.arg(methods);
        const int year = QDate::currentDate().year();
        thisYear_ = {QDate(year, 1, 1).toString("yyyy-MM-dd"), QDate(year + 1, 1, 1).toString("yyyy-MM-dd")};
        const QString keys = "s.GYD_DH, s.GYD_Name, x.收费类别, x.DH, x.XM";
        const QString paid = "SELECT " + keys + ", SUM(w.ZJ_JE), SUM(w.收入) ";
        const QString paidWhere = " WHERE s.GYD_DH = ? AND w.ZJ_LX IN (" + chosen + ") AND " + payments;
        // An office's households lead, building first: SQLite keeps CROSS JOIN order, and otherwise
        // starts from a year of every office's payments of the items.
        const QString households = "FROM 楼表 b CROSS JOIN 室表 r CROSS JOIN 业主表 h CROSS JOIN WYZJ w JOIN SETUPSFXM x ON x.DH = w.ZJ_LX";
        const QString householdLinks = "r.L_ID = b.L_ID AND h.S_ID = r.S_ID AND w.ZH_ID = h.ZH_ID";
        bare_.prepare("summary",
                      "SELECT " + keys + ", SUM(l.金额), SUM(l.金额 - COALESCE(l.税额, 0)) FROM 设置管理处 s "
                      "JOIN 票据 p ON p.开票部门编号 = s.对应部门代号 JOIN 票据开票数据 l ON l.票据ID = p.ID "
                      "JOIN SETUPSFXM x ON x.DH = l.收费项目代号 WHERE s.GYD_DH = ? AND " + receipts +
                          " AND l.收费项目代号 IN (" + chosen + ") GROUP BY " + keys +
                          " UNION " + paid + households + " JOIN 设置管理处 s ON s.GYD_DH = b.管理处" + paidWhere + " AND " +
                          householdLinks + " GROUP BY " + keys +
                          " UNION " + paid + "FROM WYZJ w JOIN 车位申请登记表 g ON g.登记ID = w.DJ_ID JOIN 设置管理处 s "
                          "ON s.GYD_DH = g.管理处 JOIN SETUPSFXM x ON x.DH = w.ZJ_LX" + paidWhere + " AND w.ZH_ID IS NULL GROUP BY " +
                          keys + " UNION " + paid + "FROM WYZJ w JOIN 车位说明表 c ON c.ID = w.CW_ID JOIN 设置管理处 s "
                          "ON s.GYD_DH = c.管理处 JOIN SETUPSFXM x ON x.DH = w.ZJ_LX" + paidWhere + " AND w.ZH_ID IS NULL GROUP BY " +
                          keys + " ORDER BY 3, 4, 1, 6, 7");

        // One row per receipt line of the item, and per group of the item's payments without receipt
        // made together (payer, payment time, cashier).
        const QString address = "COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') || COALESCE(b.字2, '') || "
                                "COALESCE(b.地址3, '') || COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '')";
        const auto space = [](const QString& a) {
            return "COALESCE(" + a + ".车库编号, '') || CASE WHEN " + a + ".车位编号 IS NULL THEN '' ELSE '-' || " + a +
                   ".车位编号 END || CASE WHEN " + a + ".车位名称 IS NULL THEN '' ELSE '-' || " + a + ".车位名称 END";
        };
        const QString together = "SELECT '', '', %1, x.XM, MIN(w.ZJ_CNY) || '-' || MAX(w.ZJ_CNY), SUM(w.ZJ_JE), SUM(w.收入), "
                                 "w.ZJ_SKRQ, w.收款人, '', '' ";
        const QString itemPaid = " AND w.ZJ_LX = ? AND " + payments;
        bare_.prepare("detail",
                      "SELECT p.入库单编号, p.票据编号, CASE WHEN p.地址 IS NULL THEN '' ELSE p.地址 || ' ' || p.付款人 END, l.项目, "
                      "l.摘要, l.金额, l.金额 - COALESCE(l.税额, 0), p.收款日期, p.收款人, p.开票人, p.开票日期 FROM 设置管理处 s "
                      "JOIN 票据 p ON p.开票部门编号 = s.对应部门代号 JOIN 票据开票数据 l ON l.票据ID = p.ID WHERE s.GYD_DH = ? AND " +
                          detailReceipts + " AND l.收费项目代号 = ?"
                          " UNION " + together.arg(address + " || r.室 || '室' || ' ' || h.姓名") +
                          households + " WHERE b.管理处 = ?" + itemPaid + " AND " + householdLinks +
                          " GROUP BY " + address + ", r.室, h.姓名, x.XM, w.ZJ_SKRQ, w.收款人"
                          " UNION " + together.arg(space("g") + " || ' ' || g.车主姓名") +
                          "FROM WYZJ w JOIN 车位申请登记表 g ON g.登记ID = w.DJ_ID JOIN SETUPSFXM x ON x.DH = w.ZJ_LX "
                          "WHERE g.管理处 = ?" + itemPaid + " AND w.ZH_ID IS NULL GROUP BY g.车主姓名, g.车库编号, g.车位编号, "
                          "g.车位名称, x.XM, w.ZJ_SKRQ, w.收款人"
                          " UNION " + together.arg(space("c") + " || ' ' || c.产权人") +
                          "FROM WYZJ w JOIN 车位说明表 c ON c.ID = w.CW_ID JOIN SETUPSFXM x ON x.DH = w.ZJ_LX "
                          "WHERE c.管理处 = ?" + itemPaid + " AND w.ZH_ID IS NULL GROUP BY c.产权人, c.车库编号, c.车位编号, "
                          "c.车位名称, x.XM, w.ZJ_SKRQ, w.收款人"
                          " ORDER BY 1 NULLS FIRST, 2 NULLS FIRST, 3 NULLS FIRST, 8");
    }

    std::vector<BareSummaryRow> summary(const QStringList& offices)
    {
        std::vector<BareSummaryRow> rows;
        QVariantList methods, items;
        for (const QString& m : kMethods) methods << m;
        for (const QString& i : items_) items << i;
        for (const QString& office : offices) {
            QVariantList values = QVariantList{office} + range_ + methods + items;
            for (int source = 0; source < 3; ++source) values += QVariantList{office} + items + range_ + methods;
            bare_.run("summary", values, [&](const BareRow& r) {
                rows.push_back({r.string(0), r.string(1), r.string(2), r.string(3), r.string(4), bareAmount(r, 5), bareAmount(r, 6)});
            });
        }
        if (rows.empty()) throw std::runtime_error("no summary rows");
        return rows;
    }

    std::vector<BareDetailRow> detail(const QString& office, const QString& item)
    {
        QVariantList methods;
        for (const QString& m : kMethods) methods << m;
        QVariantList values = QVariantList{office} + range_ + methods + QVariantList{office} + thisYear_ + QVariantList{item};
        for (int source = 0; source < 3; ++source) values += QVariantList{office, item} + range_ + methods;
        std::vector<BareDetailRow> rows;
        bare_.run("detail", values, [&](const BareRow& r) {
            rows.push_back({r.string(0), r.string(1), r.string(2), r.string(3), r.string(4), bareAmount(r, 5), bareAmount(r, 6),
                            r.string(7), r.string(8), r.string(9), r.string(10)});
        });
        if (rows.empty()) throw std::runtime_error("no detail rows");
        return rows;
    }

private:
    BareStatements bare_;
    QStringList items_;
    QVariantList range_, thisYear_;
};

// The amounts of the rows added, as the grids' totals add them.
template <class Rows>
Money bareTotal(const Rows& rows)
{
    Money total;
    for (const auto& r : rows) total += r.amount.value_or(Money());
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    QTemporaryDir dir;
    double generatedMs = -1;
    // The kept database copied into the folder, then opened as the workstation's connection.
    OpenCachedBenchCopy(cache, dir.path(), Generate, generatedMs).reset();
    bool ok = true;
    {
        Session session;
        if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
        if (generatedMs >= 0) std::printf("generated in %.0f ms\n", generatedMs);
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

        BareCollection bare(db(), items, from, to);
        std::vector<BareSummaryRow> summaryRows;
        std::vector<BareDetailRow> detailRows;
        const double summary = BestMilliseconds(kRounds, [&] { w.RunSummaryStatistic(); });
        const double summaryBare = BestMilliseconds(kRounds, [&] { summaryRows = bare.summary(offices); });
        ok &= ReportRatio("statistic, 30 offices, one year, mode 0", summary, summaryBare, kLimit);
        ok &= ReportStatements("statistic", StatementsOf(db(), [&] { w.RunSummaryStatistic(); }), 2 * qint64(offices.size()) + 1);
        // Both sides read the same groups: the grid's data rows and its grand total.
        FlexGrid& summaryGrid = *w.MSFlexGrid1;
        int summaryLines = 0;
        for (int r = 1; r < summaryGrid.rows(); ++r) summaryLines += summaryGrid.textMatrix(r, 8).isEmpty() ? 0 : 1;
        const QString summaryTotal = summaryGrid.textMatrix(summaryGrid.rows() - 1, 4);
        std::printf("summary grid rows %d (%d groups, total %s); bare %zu groups, total %s\n", summaryGrid.rows(), summaryLines,
                    qPrintable(summaryTotal), summaryRows.size(), qPrintable(bareTotal(summaryRows).format(2)));
        if (summaryLines != int(summaryRows.size()) || summaryTotal != bareTotal(summaryRows).format(2)) {
            std::printf("the statistic and the bare statements disagree\n");
            ok = false;
        }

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
        const double detailBare = BestMilliseconds(kRounds, [&] { detailRows = bare.detail(office, item); });
        ok &= ReportRatio("detail of the busiest row", detail, detailBare, kLimit);
        const qint64 scope = StatementsOf(db(), [] { OfficesInScope(frm收款汇总表::OfficeScopeFilter()); });
        ok &= ReportStatements("detail listing (beyond the scope check)",
                               StatementsOf(db(), [&] { w.RunDetailStatistic(); }) - scope, 2);
        FlexGrid& detailGrid = *w.MSFlexGrid2;
        QString detailTotal;
        int detailLines = 0;
        for (int r = 1; r < detailGrid.rows(); ++r) {
            if (detailGrid.textMatrix(r, 1) == "合计") detailTotal = detailGrid.textMatrix(r, 6);
            else if (!detailGrid.textMatrix(r, 0).isEmpty()) ++detailLines;
        }
        std::printf("detail grid rows %d (office %s, item %s, %d lines, total %s); bare %zu rows, total %s\n", detailGrid.rows(),
                    qPrintable(office), qPrintable(item), detailLines, qPrintable(detailTotal), detailRows.size(),
                    qPrintable(bareTotal(detailRows).format(2)));
        if (detailLines != int(detailRows.size()) || detailTotal != bareTotal(detailRows).format(2)) {
            std::printf("the detail and the bare statement disagree\n");
            ok = false;
        }
        std::printf("statements:\n%s\n",
                    "  statistic: one office-department read, then per ticked office one UNION of receipt lines,\n"
                    "  household, parking-registration and parking-space payments without receipt (bare: the\n"
                    "  per-office UNION alone, prepared once);\n"
                    "  detail: one UNION of the same four sources for one office and item.");
    }
    return ok ? 0 : 1;
}
