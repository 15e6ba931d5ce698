// The major-owner collection against the engine's bare statements: an owner of 2,000 rooms (office
// 01) with 20,000 open receivables of one item, among 1,000,000 WYZJ rows (a second office of
// 9,800 households with 100 months each). Times (1) the listing of the 20,000 rows into the grid
// against the list's statement read bare; (2) posting 5,000 rows corrected proportionally through
// PostCollection against the same statements sent bare in one transaction (the locking read, an
// update per row, the inserts in rows of 100), and counts its statements; (3) automatic matching
// of 20,000 and of 4,000 rows over 240 months. Exits 1 above the limits it prints.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "collection/majorowner/AmountMatching.h"
#include "collection/majorowner/MajorOwnerCollection.h"
#include "collection/majorowner/MajorOwnerList.h"
#include "collection/majorowner/frm大业主收款处理.h"
#include "collection/posting/LineFigures.h"
#include "platform/Messages.h"
#include "platform/db/ConnectionString.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double kListLimit = 3.0;
constexpr double kPostLimit = 2.0;
// Bounds the growth between two list sizes of our own matching, not a ratio to a bare run.
constexpr double kMatchLimit = 7.5;
// Rows per posting. The owner's list must hold four times as many, as each of the four postings
// takes its own slice.
constexpr int kPostRows = 5000;

// The list's statement, as the engine runs it bare, every column read.
std::size_t readListBare(const QString& office, const QString& item)
{
    QSqlQuery q(db().handle());
    q.setForwardOnly(true);
    // The CASE keys settle where NULLs sort instead of leaving it to the engine: 1 for NULL puts
    // them last, 0 puts them first. Rows with an owned space name thus come before those without.
    // The inner joins drop receivables whose household is not in the office or whose item is not
    // in SETUPSFXM.
    q.prepare(
        "SELECT w.ZJ_CNY, w.ZJ_JE, w.ZJ_ID, hh.地址, hh.姓名, x.XM, w.ZJ_LX, x.对应科目, w.FWXZ_DH, w.ZH_ID, w.DJ_ID, w.CW_ID,"
        " rd.车库名, rd.车位编号, rd.牌照号, od.C车库名, od.C车位编号, od.C车位名称"
        " FROM WYZJ w JOIN (SELECT h.ZH_ID, h.姓名, COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') ||"
        " COALESCE(b.字2, '') || COALESCE(b.地址3, '') || COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '')"
        " || COALESCE(r.室, '') || COALESCE(r.字, '') AS 地址 FROM 业主表 h JOIN 室表 r ON r.S_ID = h.S_ID"
        " JOIN 楼表 b ON b.L_ID = r.L_ID WHERE b.管理处 = ?) hh ON hh.ZH_ID = w.ZH_ID"
        " LEFT JOIN (SELECT a.登记ID, g.车库名, a.车位编号, a.牌照号 FROM 车位申请登记表 a"
        " JOIN 车库名 g ON g.管理处 = a.管理处 AND g.车库编号 = a.车库编号) rd ON rd.登记ID = w.DJ_ID"
        " LEFT JOIN (SELECT p.ID AS 产权ID, g.车库名 AS C车库名, s.车位编号 AS C车位编号, s.车位名称 AS C车位名称"
        " FROM 车位产权 p JOIN 车位说明表 s ON s.ID = p.车位ID"
        " JOIN 车库名 g ON g.车库编号 = s.车库编号 AND g.管理处 = s.管理处) od ON od.产权ID = w.CW_ID"
        " JOIN SETUPSFXM x ON x.DH = w.ZJ_LX"
        " WHERE w.ZJ_SKRQ IS NULL AND w.发票号码 IS NULL AND w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL AND w.ZJ_LX = ?"
        " ORDER BY CASE WHEN od.C车位名称 IS NULL THEN 1 ELSE 0 END, CASE WHEN od.C车位编号 IS NULL THEN 1 ELSE 0 END,"
        " CASE WHEN od.C车位名称 IS NULL THEN 0 ELSE 1 END, od.C车位名称, CASE WHEN rd.车位编号 IS NULL THEN 0 ELSE 1 END, rd.车位编号,"
        " CASE WHEN od.C车位编号 IS NULL THEN 0 ELSE 1 END, od.C车位编号, CASE WHEN hh.地址 IS NULL THEN 0 ELSE 1 END, hh.地址,"
        " CASE WHEN w.ZJ_CNY IS NULL THEN 0 ELSE 1 END, w.ZJ_CNY");
    q.addBindValue(office);
    // Bound second, since the office mark sits in the household subquery ahead of the WHERE
    // clause.
    q.addBindValue(item);
    q.exec();
    std::size_t cells = 0;
    while (q.next())
        for (int c = 0; c < 18; ++c) cells += q.value(c).isNull() ? 0 : 1;
    return cells;
}

// The rows of a slice of the owner's list, all selected.
std::vector<amount_matching::ListedRow> listedSlice(const std::vector<major_owner::ListedReceivable>& listed, int slice)
{
    std::vector<amount_matching::ListedRow> rows;
    for (int i = slice * kPostRows; i < (slice + 1) * kPostRows; ++i) {
        const auto& l = listed[size_t(i)];
        rows.push_back({true, l.month, l.amount.value_or(Money()), l.parkingKey, l.householdId, l.houseNature, l.itemCode,
                        l.receivableId});
    }
    return rows;
}

// Builds a posting whose receipt is nine tenths of the listed total, rounded to two decimals. As
// the receipt falls short of the total, the proportional match has to correct amounts, which is
// the costly path to be measured.
CollectionPosting proportionalPosting(const std::vector<amount_matching::ListedRow>& rows)
{
    Money total;
    for (const auto& r : rows) total += r.amount;
    const Money receipt = total.times(Decimal::fromScaled(9, 1), 2, Rounding::HalfAwayFromZero);
    const Decimal rate = Decimal::fromScaled(6, 2);
    const auto m = amount_matching::MatchReceipt(rows, amount_matching::MatchMode::Proportional, receipt,
                                                 receipt_lines::VatContained(receipt, rate), rate);
    CollectionPosting p;
    major_owner::AddMatchedRows(p, m.rows, {false, "2024-05-06", "现金", "张敏", "2024-05-06 09:00:00"});
    return p;
}

// The posting's statements sent bare: the locking read, an update per row, the inserts in rows of 100.
void postBare(const CollectionPosting& p)
{
    Transaction t(db());
    QStringList ids;
    for (const auto& pay : p.payments) ids << QString::number(pay.id);
    QSqlQuery read(db().handle());
    read.setForwardOnly(true);
    read.exec("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (" + ids.join(',') + ")");
    // Walks through all rows so that the read is paid for in full; the values are not needed.
    while (read.next()) {
    }
    QSqlQuery update(db().handle());
    update.prepare("UPDATE WYZJ SET ZJ_Skrq = ?, 收款方式 = ?, 收款人 = ?, Updatedate = ?, 收入 = ?, ZJ_JE = ?, ZJ_DX = ? WHERE ZJ_ID = ?");
    for (const auto& pay : p.payments) {
        // The values follow the SET list, with the row's id last for the WHERE. The method comes
        // before the payee here, while the insert below has them the other way round.
        for (const QVariant& v : {QVariant(*pay.paidAt), QVariant(*pay.paymentMethod), QVariant(*pay.payee), QVariant(pay.updated),
                                  pay.income->toVariant(), pay.newAmount->toVariant(), QVariant(QStringLiteral("壹佰圆整")),
                                  QVariant(pay.id)})
            update.addBindValue(v);
        update.exec();
    }
    // Each statement carries up to 100 rows and the last one the remainder: 250 corrections go out
    // as 100, 100 and 50. The text is built anew for each batch because the number of marks
    // follows its size.
    for (size_t start = 0; start < p.corrections.size(); start += 100) {
        const size_t end = std::min(p.corrections.size(), start + 100);
        QStringList marks;
        // Twelve marks for the twelve columns of the INSERT; a column added there needs a mark
        // here and a value in the loop below.
        for (size_t i = start; i < end; ++i) marks << "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        QSqlQuery insert(db().handle());
        insert.prepare("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, 备注, ZJ_BDRQ, ZJ_SKRQ, 收款人, 收款方式, 收入, Updatedate)"
                       " VALUES " + marks.join(", "));
        for (size_t i = start; i < end; ++i) {
            const auto& c = p.corrections[i];
            for (const QVariant& v : {QVariant(c.householdId), QVariant(c.item), QVariant(c.month), c.amount.toVariant(),
                                      QVariant(QStringLiteral("负叁圆叁角")), QVariant(QStringLiteral("大业主收款处理调整应收账")),
                                      QVariant(c.madeOn), QVariant(c.paidOn), QVariant(c.payee), QVariant(c.paymentMethod),
                                      c.income.toVariant(), QVariant(c.updated)})
                insert.addBindValue(v);
        }
        insert.exec();
    }
    t.commit();
}

// A list of `count` rows over `months` months, one household per row, in list order month by month.
std::vector<amount_matching::ListedRow> syntheticList(int count, int months)
{
    std::vector<amount_matching::ListedRow> rows;
    for (int i = 0; i < count; ++i) {
        const int m = i % months;
        rows.push_back({i % 3 == 0, QString::number(2000 + m / 12) + QStringLiteral("%1").arg(m % 12 + 1, 2, 10, QLatin1Char('0')),
                        Money::fromRaw(1000000 + (i % 50) * 5000), QString(), i + 1, QStringLiteral("01"), QStringLiteral("001"), i + 1});
    }
    return rows;
}

// Builds the list and the receipt outside the timed part, so only the matching is measured. The
// receipt is nine tenths of all rows, selected or not.
double matchMilliseconds(int count)
{
    const auto rows = syntheticList(count, 240);
    Money total;
    for (const auto& r : rows) total += r.amount;
    const Money receipt = total.times(Decimal::fromScaled(9, 1), 2, Rounding::HalfAwayFromZero);
    return BestMilliseconds(5, [&] {
        const auto m = amount_matching::MatchReceipt(rows, amount_matching::MatchMode::Automatic, receipt, Money(), Decimal());
        // A failed match could return early and pass for a fast one, so it ends the run instead.
        if (!m.ok()) std::abort();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Lives outside the block below, so the session, the form and everything else opened there are
    // gone before the folder is removed.
    QTemporaryDir dir;
    bool ok = true;
    {
        Session session;
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", dir.filePath("bench.db"));
        gConnectionString = cs.toString();
        Db::open(gConnectionString, 30, true);
        // Exit code 2 means that the data could not be set up, as opposed to 1 for a limit
        // exceeded.
        if (!OpenConnection()) return 2;
        EstateBenchShape owner;
        // 20 buildings of 100 households with one item over 10 months make the owner's 20,000
        // receivables. This shape is generated first, and the measurements below address it as
        // office 01.
        owner.buildingsPerOffice = 20;
        owner.householdsPerBuilding = 100;
        owner.items = 1;
        owner.receivableMonths = 10;
        GenerateEstateBenchData(db(), owner);
        EstateBenchShape others = owner;
        // 98 buildings of 100 households over 100 months add 980,000 rows, which brings WYZJ to
        // 1,000,000. The single item is inherited from the owner's shape.
        others.buildingsPerOffice = 98;
        others.householdsPerBuilding = 100;
        others.receivableMonths = 100;
        GenerateEstateBenchData(db(), others);
        std::printf("WYZJ rows: %lld\n", db().scalar("SELECT COUNT(*) FROM WYZJ").toLongLong());
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        MessageScript quiet;

        // (1) The listing into the grid.
        frm大业主收款处理 w;
        // Office and item must be the ones passed to readListBare below, or the two sides would
        // list different rows.
        w.Combo3->setListIndex(w.Combo3->findText("01 小区01"));
        w.Text2[3]->setText("001 项目1");
        const double list = BestMilliseconds(3, [&] { w.Command12_Click(); });
        const double listBare = BestMilliseconds(3, [] { readListBare("01", "001"); });
        // The &= form evaluates its right side even when ok is already false, so every result is
        // reported.
        ok &= ReportRatio("listing 20,000 rows into the grid", list, listBare, kListLimit);
        ok &= ReportStatements("listing", StatementsOf(db(), [&] { w.Command12_Click(); }), 2);

        // (2) Posting 5,000 rows corrected proportionally: two slices ours, two bare.
        const auto listed = major_owner::MajorOwnerReceivables(db(), {"01", "001", {}, {}, {}});
        if (listed.size() < size_t(4 * kPostRows)) return 2;
        std::vector<CollectionPosting> postings;
        // Prepared outside the timing, from slices that do not overlap, so no receivable is posted
        // twice.
        for (int s = 0; s < 4; ++s) postings.push_back(proportionalPosting(listedSlice(listed, s)));
        // Shared by both measurements: the first takes postings 0 and 1, the second 2 and 3. This
        // relies on BestMilliseconds calling its function exactly as often as asked; one more call
        // would run past the four postings.
        int next = 0;
        qint64 sent = 0;
        const double post = BestMilliseconds(2, [&] {
            // Counted inside the timed run because a separate counting pass would use up another
            // posting. The count of the last run is kept.
            const qint64 before = db().statementsSent();
            const PostingOutcome outcome = PostCollection(db(), postings[size_t(next++)]);
            sent = db().statementsSent() - before;
            if (!std::holds_alternative<Posted>(outcome)) std::abort();
        });
        const double postBareMs = BestMilliseconds(2, [&] { postBare(postings[size_t(next++)]); });
        ok &= ReportRatio("posting 5,000 corrected rows", post, postBareMs, kPostLimit);
        // The limit is 2 x 5,000 + 50 = 10,050 statements: two for each row and 50 for everything
        // else.
        ok &= ReportStatements("posting 5,000 corrected rows", sent, 2 * kPostRows + 50);

        // (3) Automatic matching grows with the rows, not with their square.
        const double many = matchMilliseconds(20000);
        const double few = matchMilliseconds(4000);
        // Five times the rows should take about five times as long; quadratic growth would give
        // 25, well above the limit of 7.5.
        ok &= ReportRatio("automatic matching 20,000 vs 4,000", many, few, kMatchLimit);
    }
    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
