// The online invoicing and payment query against the same statements sent bare through Db, on
// about 1,000,000 receivables of 40 estates and 30,000 households, of which about 150,000 were
// paid online in about 50,000 orders (20,000 of them invoiced). Estate 01 holds 5,000 open orders.
// Times (1) the order list of estate 01, (2) the receivables of 200 of its orders, (3) a month's
// payment query over 10 estates by address, (4) 500 no-print postings through PostCollection
// (each round rolled back). Best of five; exits 1 when (1) to (3) exceed 3 times their baseline
// or (4) 2 times.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "collection/online/OnlineOrderData.h"
#include "collection/online/OnlineReceiptLines.h"
#include "collection/online/OrderPosting.h"
#include "collection/online/OrderReceiptSaves.h"
#include "collection/posting/PostCollection.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace online;

namespace {

constexpr int kRounds = 5;
// Sets both how many blank numbers go into the book and how many orders are posted. The two must
// agree, because posting i takes number i + 1.
constexpr int kPostings = 500;
constexpr int kOrderReads = 200;

// Each part is wrapped in COALESCE because || gives NULL as soon as one operand is NULL, so a
// single empty address part would otherwise blank the whole address.
const QString kDz = QStringLiteral(
    "COALESCE(D.地址1, '') || COALESCE(D.字1, '') || COALESCE(D.地址2, '') || COALESCE(D.字2, '') || "
    "COALESCE(D.地址3, '') || COALESCE(D.字3, '') || COALESCE(D.地址4, '') || COALESCE(D.字4, '')");
// The trailing space matters: the statements below put WHERE or JOIN directly after the %2 that
// this text replaces.
const QString kJoins = QStringLiteral(
    "FROM WYZJ A JOIN 业主表 B ON B.ZH_ID = A.ZH_ID JOIN 室表 C ON C.S_ID = B.S_ID JOIN 楼表 D ON D.L_ID = C.L_ID ");

// Fills the tables first and then turns part of the receivables into orders, invoices and desk
// payments. The updates tell estate 01 from the others by household id alone, 5000 being the last
// of the first set, so the larger estate has to be generated first.
void generate(Db& db)
{
    // 50 buildings of 100 households make 5,000 households, and 3 items over 11 months make 33
    // receivables for each, 165,000 in all.
    EstateBenchShape big;
    big.buildingsPerOffice = 50;
    big.householdsPerBuilding = 100;
    big.items = 3;
    big.receivableMonths = 11;
    GenerateEstateBenchData(db, big);
    // Copied from the first shape so that items and months stay the same. 39 offices of 16
    // buildings of 40 households add 24,960 households and 823,680 receivables.
    EstateBenchShape others = big;
    others.offices = 39;
    others.buildingsPerOffice = 16;
    others.householdsPerBuilding = 40;
    GenerateEstateBenchData(db, others);
    Transaction t(db);
    // The SET list shared by both order updates. Household 7 in month 200001 gets order T7-200001,
    // paid on 2026-03-08 (7 % 28 + 1 = 8, padded to 08). The number holds household and month but
    // no item, so a month's three items fall into one order. The days run from 01 to 28 and stay
    // inside March.
    const QString online = QStringLiteral("交易订单号 = 'T' || ZH_ID || '-' || ZJ_CNY, 收款方式 = '微信', "
                                          "ZJ_SKRQ = '2026-03-' || substr('0' || (ZH_ID % 28 + 1), -2) || ' 09:00:00'");
    // Estate 01: one open order each (its first month's three items).
    db.exec(QStringLiteral("UPDATE WYZJ SET %1 WHERE ZJ_CNY = '200001' AND ZH_ID <= 5000").arg(online));
    // The others: the first month each, the second month for five in six; the first month's
    // orders of four in five invoiced.
    db.exec(QStringLiteral("UPDATE WYZJ SET %1 WHERE ZH_ID > 5000 AND (ZJ_CNY = '200001' OR (ZJ_CNY = '200002' AND ZH_ID % 6 <> 0))")
                .arg(online));
    // An invoice number takes a receivable out of the open orders, which are read with 发票号码 IS
    // NULL. Household 5001 is invoiced and 5005 is not, since 5005 % 5 is 0.
    db.exec(QStringLiteral("UPDATE WYZJ SET 发票号码 = 'N' || ZH_ID, 票据入库单编号 = 'INV' WHERE ZH_ID > 5000 AND ZJ_CNY = '200001' "
                           "AND ZH_ID % 5 <> 0"));
    // Paid at the desk in the same days, without an order.
    db.exec(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-' || substr('0' || (ZH_ID % 28 + 1), -2) || ' 10:00:00', 收款方式 = '现金' "
                           "WHERE ZJ_CNY IN ('200003', '200004', '200005')"));
    // The book the postings take their numbers from.
    db.exec(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('OB', '01')"));
    // Numbers run from 00001 to 00500, padded to five digits exactly as main formats them when it
    // prepares the postings; a different width would find no blank to claim.
    std::vector<QVariantList> blank;
    for (int n = 1; n <= kPostings; ++n) blank.push_back({QStringLiteral("OB"), QStringLiteral("%1").arg(n, 5, 10, QChar('0'))});
    db.insertRows(QStringLiteral("票据"), {QStringLiteral("入库单编号"), QStringLiteral("票据编号")}, blank);
    t.commit();
}

// Gives one row per order and household with its summed amount. %1 takes the address expression
// and %2 the joins; the address parts are all in GROUP BY because DZ is built from them outside an
// aggregate.
const QString kOrdersSql = QStringLiteral(
    "SELECT A.交易订单号, A.ZH_ID, B.姓名, C.室, C.字, %1 AS DZ, SUM(A.ZJ_JE) AS 金额 %2WHERE D.管理处 = ? AND A.交易订单号 IS NOT NULL "
    "AND A.发票号码 IS NULL GROUP BY A.交易订单号, A.ZH_ID, B.姓名, C.室, C.字, D.地址1, D.字1, D.地址2, D.字2, D.地址3, D.字3, "
    "D.地址4, D.字4 ORDER BY DZ, A.交易订单号");
// The marks are bound in the order estate, order number, household.
const QString kReceivablesSql = QStringLiteral(
    "SELECT A.ZJ_ID, A.ZH_ID, A.ZJ_CNY, A.ZJ_SKRQ, A.ZJ_JE, A.ZJ_LX, A.收款方式, A.交易订单号, E.XM, E.对应科目, B.姓名, C.室, C.字, "
    "%1 AS DZ %2JOIN SETUPSFXM E ON E.DH = A.ZJ_LX WHERE D.管理处 = ? AND A.交易订单号 = ? AND A.发票号码 IS NULL AND A.ZH_ID = ? "
    "ORDER BY A.ZJ_SKRQ, A.ZJ_CNY, A.ZJ_ID");
// Has exactly ten estate marks, so the caller must bind ten codes and then the two dates. The
// upper date is exclusive: a payment at 09:00 on the last day still counts when the following day
// is bound.
const QString kPaymentsSql = QStringLiteral(
    "SELECT A.ZJ_ID, A.ZH_ID, A.ZJ_CNY, A.ZJ_SKRQ, A.ZJ_JE, A.ZJ_LX, A.交易订单号, E.XM, B.姓名, C.室, C.字, D.管理处, %1 AS DZ "
    "%2JOIN SETUPSFXM E ON E.DH = A.ZJ_LX WHERE D.管理处 IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) AND A.ZJ_SKRQ >= ? AND A.ZJ_SKRQ < ? "
    "AND A.交易订单号 IS NOT NULL ORDER BY DZ, E.XM, A.ZJ_SKRQ, A.ZJ_ID");

// Reads every field of every row, as the program's reads do.
qint64 readAll(Db& db, const QString& sql, const QVariantList& params)
{
    // Adding up the text lengths makes the baseline convert each cell to a string, so it pays for
    // reading the values and not just for stepping through the rows.
    qint64 cells = 0;
    for (const Row& r : db.query(sql, params))
        for (int c = 0; c < r.count(); ++c) cells += r.value(c).toString().size();
    return cells;
}

// One order's no-print posting as the screen builds it: its lines from its receivables, its
// receivables' columns, the blank number chosen.
struct PreparedOrder {
    CollectionPosting posting;
    // Runs parallel to incomes: incomes[i] is written to the receivable ids[i].
    std::vector<qint64> ids;
    std::vector<Money> incomes;
};

// Takes an order from its receivables through receipt lines and payment columns to a finished
// posting. It only builds the values; the posting itself is left to the timed code, so this work
// stays out of both measurements.
PreparedOrder prepare(Db& db, const OnlineOrder& order, const QString& number)
{
    OrderDraft draft{order.orderNumber, order.householdId,
                     OrderReceivables(db, QStringLiteral("01"), order.orderNumber, order.householdId), {}, {}};
    ItemTaxLookup lookup;
    // 6 divided by 100 at two decimals, that is 0.06.
    const Decimal rate = Decimal(6).dividedBy(Decimal(100), 2, Rounding::Exact);
    // The inner call adds the line for receivable i and its result is what gets summarised. One
    // lookup serves all lines of the order.
    for (size_t i = 0; i < draft.receivables.size(); ++i) SummariseLine(draft, AddReceiptLine(draft, i, rate, lookup));
    // std::get throws if OrderPayments returns another alternative, so an order that cannot be
    // paid this way stops the bench instead of being timed.
    auto paid = std::get<data::receivables::AlreadyPaidReceivables>(
        OrderPayments(draft, {order.orderNumber, order.householdId, "2026-03-20", "微信", "李强", "2026-03-20 10:00:00"}));
    // Taken after the loop, since the totals must cover every line of the draft.
    const drafts::LineTotals totals = drafts::TotalsOf(draft.lines);
    OrderReceiptValues v;
    v.deptCode = QStringLiteral("D1");
    v.estateCode = QStringLiteral("01");
    v.householdId = order.householdId;
    v.date = QStringLiteral("2026-03-20");
    v.payer = order.name;
    v.amount = totals.gross;
    v.tax = totals.tax;
    v.payMethod = QStringLiteral("微信");
    v.drawer = QStringLiteral("李强");
    v.payee = QStringLiteral("李强");
    PreparedOrder p;
    p.posting = NoPrintSave(v, QStringLiteral("OB"), number, draft.lines, paid);
    p.ids = paid.ids;
    // Each column must carry an income here, because it is dereferenced unchecked.
    for (const auto& c : paid.columns) p.incomes.push_back(*c.income);
    return p;
}

// The same posting's statements bare: the number claimed, its lines, the receivables checked and
// stamped, their payment columns.
void postBare(Db& db, const PreparedOrder& p)
{
    const data::receipts::IssuedReceipt& r = p.posting.fill;
    // The two IS NULL conditions let the update claim a number only while it is neither issued nor
    // voided. RETURNING hands back the row's ID in the same statement, and the lines below are
    // stored under it.
    const QVariant id = db.scalar(
        QStringLiteral("UPDATE 票据 SET 开票部门编号 = ?, 管理处 = ?, ZH_ID = ?, 开票日期 = ?, 付款人 = ?, 税号 = ?, 地址 = ?, 账号 = ?, "
                       "备注 = ?, 开票人 = ?, 金额 = ?, 税额 = ?, 收款日期 = ?, 收款人 = ?, 收款方式 = ?, 预开 = 0 "
                       "WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL RETURNING ID"),
        {r.deptCode, r.officeCode, r.householdId.toLongLong(), r.issueDate, r.payer, QVariant(), r.address, QVariant(), QVariant(),
         r.issuer, r.amount.toVariant(), r.tax.toVariant(), r.payDate, r.collector, r.payMethod, p.posting.bookNo, p.posting.number});
    // Clears lines already stored under this receipt, so that only the ones inserted next remain.
    db.exec(QStringLiteral("DELETE FROM 票据开票数据 WHERE 票据ID = ?"), {id});
    for (const auto& l : r.lines)
        db.exec(QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
                               "不含税单价, 不含税金额, 科目代号, 应税科目, 收费项目代号, 非日常) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.posting.number, p.posting.bookNo, id, l.项目, l.摘要, l.单位, l.数量 ? l.数量->toVariant() : QVariant(),
                 l.单价 ? l.单价->toVariant() : QVariant(), l.金额 ? l.金额->toVariant() : QVariant(), l.税率.toVariant(),
                 l.税额.toVariant(), l.不含税单价.toPlainString(), l.不含税金额.toVariant(), l.科目代号, l.应税科目, l.收费项目代号, 0});
    QStringList marks;
    QVariantList ids;
    for (qint64 zj : p.ids) {
        marks << QStringLiteral("?");
        ids << zj;
    }
    const QString in = marks.join(u',');
    // The result is dropped; the read is here so that the baseline bears the cost of checking that
    // the receivables are not yet invoiced.
    db.query(QStringLiteral("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (%1) AND 发票号码 IS NULL").arg(in), ids);
    // Number and book come first in the list because their marks precede the IN list.
    db.exec(QStringLiteral("UPDATE WYZJ SET 发票号码 = ?, 票据入库单编号 = ? WHERE ZJ_ID IN (%1)").arg(in),
            QVariantList{p.posting.number, p.posting.bookNo} + ids);
    // One update per receivable, as the income differs from row to row and cannot go into the
    // single IN statement above.
    for (size_t i = 0; i < p.ids.size(); ++i)
        db.exec(QStringLiteral("UPDATE WYZJ SET ZJ_Skrq = ?, 收款方式 = ?, 收款人 = ?, updatedate = ?, 收入 = ? WHERE ZJ_ID = ?"),
                {QStringLiteral("2026-03-20"), QStringLiteral("微信"), QStringLiteral("李强"), QStringLiteral("2026-03-20 10:00:00"),
                 p.incomes[i].toVariant(), p.ids[i]});
}

void rolledBack(Db& db, const std::function<void()>& run)
{
    // Never committed, so leaving the function undoes whatever run did, including transactions
    // committed inside it.
    Transaction outer(db);
    run();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared before db and therefore destroyed after it, so the folder is removed only once the
    // database object is gone.
    QTemporaryDir dir;
    auto db = OpenBenchDatabase(dir.path());
    generate(*db);
    // Runs after the data is complete, so that the query planner's statistics describe the final
    // tables for program and baseline alike.
    db->exec("ANALYZE");
    std::printf("receivables %lld, paid online %lld in %lld orders, invoiced orders %lld\n",
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()),
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ WHERE 交易订单号 IS NOT NULL").toLongLong()),
                static_cast<long long>(db->scalar("SELECT COUNT(DISTINCT 交易订单号) FROM WYZJ").toLongLong()),
                static_cast<long long>(db->scalar("SELECT COUNT(DISTINCT 交易订单号) FROM WYZJ WHERE 发票号码 IS NOT NULL").toLongLong()));
    bool ok = true;

    // (1) The order list of estate 01.
    const auto orders = OnlineOrders(*db, QStringLiteral("01"));
    std::printf("orders of estate 01: %zu\n", orders.size());
    if (orders.size() < size_t(kPostings)) return 3;
    const double list = BestMilliseconds(kRounds, [&] { OnlineOrders(*db, QStringLiteral("01")); });
    const double listBare = BestMilliseconds(kRounds, [&] { readAll(*db, kOrdersSql.arg(kDz, kJoins), {QStringLiteral("01")}); });
    // &= does not short-circuit, so the later measurements still run and print after one has
    // failed.
    ok &= ReportRatio("order list of an estate", list, listBare, 3.0);

    // (2) Orders' receivables.
    const double one = BestMilliseconds(kRounds, [&] {
        // A step of 20 spreads the reads over the list, from order 0 to order 3980, and the
        // baseline reads the same ones.
        for (int i = 0; i < kOrderReads; ++i)
            OrderReceivables(*db, QStringLiteral("01"), orders[size_t(i * 20)].orderNumber, orders[size_t(i * 20)].householdId);
    });
    const double oneBare = BestMilliseconds(kRounds, [&] {
        for (int i = 0; i < kOrderReads; ++i)
            readAll(*db, kReceivablesSql.arg(kDz, kJoins),
                    {QStringLiteral("01"), orders[size_t(i * 20)].orderNumber, orders[size_t(i * 20)].householdId});
    });
    ok &= ReportRatio("200 orders' receivables", one, oneBare, 3.0);

    // (3) A month over 10 estates by address.
    QStringList estates;
    QVariantList params;
    // Estates 02 to 11, ten codes to fill the ten marks of kPaymentsSql; estate 01 is left out.
    for (int e = 2; e <= 11; ++e) {
        estates << QStringLiteral("%1").arg(e, 2, 10, QChar('0'));
        params << estates.back();
    }
    // The baseline's end date is the first day after the month, while OnlinePayments is given the
    // month's last day.
    params << QStringLiteral("2026-03-01") << QStringLiteral("2026-04-01");
    std::printf("query rows: %zu\n", OnlinePayments(*db, estates, "2026-03-01", "2026-03-31", PaymentSort::ByAddress).size());
    const double query = BestMilliseconds(kRounds, [&] {
        OnlinePayments(*db, estates, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), PaymentSort::ByAddress);
    });
    const double queryBare = BestMilliseconds(kRounds, [&] { readAll(*db, kPaymentsSql.arg(kDz, kJoins), params); });
    ok &= ReportRatio("a month's query over 10 estates", query, queryBare, 3.0);

    // (4) 500 no-print postings, prepared as the screen prepares them.
    std::vector<PreparedOrder> prepared;
    // Every tenth order, up to index 4990, paired with its own number from 00001 to 00500, so no
    // two postings compete for an order or a number.
    for (int i = 0; i < kPostings; ++i)
        prepared.push_back(prepare(*db, orders[size_t(i * 10)], QStringLiteral("%1").arg(i + 1, 5, 10, QChar('0'))));
    const double posting = BestMilliseconds(kRounds, [&] {
        rolledBack(*db, [&] {
            // Anything but Posted ends the program with code 4, as the time of a refused posting
            // would mean nothing.
            for (const PreparedOrder& p : prepared)
                if (!std::holds_alternative<Posted>(PostCollection(*db, p.posting))) std::exit(4);
        });
    });
    const double postingBare = BestMilliseconds(kRounds, [&] {
        rolledBack(*db, [&] {
            for (const PreparedOrder& p : prepared) {
                // One inner transaction per posting inside the round's outer one; its commit lasts
                // only until the outer one is rolled back.
                Transaction t(*db);
                postBare(*db, p);
                t.commit();
            }
        });
    });
    ok &= ReportRatio("500 no-print postings", posting, postingBare, 2.0);
    return ok ? 0 : 1;
}
