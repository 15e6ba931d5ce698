// What an outside party did against the books: scan and online orders and the rows they paid, scan
// requests' claims, and the tax device's issued invoices.
#include "LedgerInvariantsBooks.h"

#include "platform/db/Db.h"

#include <set>

namespace ledger {

namespace {

// 微信 or 支付宝, as the front desk tells a scan method's channel; empty for any other method.
QString channelOf(const QString& method)
{
    if (method.contains(QStringLiteral("微信"))) return QStringLiteral("微信");
    if (method.contains(QStringLiteral("支付宝"))) return QStringLiteral("支付宝");
    return QString();
}

struct ScanOrder {
    QString channel;
    std::optional<Money> received;
};

struct OrderRows {
    int paid = 0, open = 0;
    Money amount;
    QSet<QString> methods;
    std::set<std::pair<QString, QString>> receipts;   // the receipts (book, number) the paid rows name
};

const QString kScanKind = QStringLiteral("扫码支付");
const QString kInFlight = QStringLiteral("在途"), kUnknown = QStringLiteral("不明"), kUnapplied = QStringLiteral("未应用"),
              kDone = QStringLiteral("已完成"), kFailed = QStringLiteral("已失败"), kReleased = QStringLiteral("已释放"),
              kSettled = QStringLiteral("已处理");

// The 微信交易记录 rows a scan claim lists as unapplied (or as refunded at the service). One payment
// answered on two claims has one row: applied on one of them, it is no unapplied row.
QSet<qint64> unappliedScanRecords(Db& db)
{
    QSet<qint64> ids;
    if (!HasTable(db, QStringLiteral("外部操作认领"))) return ids;
    for (const Row& r : db.query(QStringLiteral("SELECT 应答记录ID FROM 外部操作认领 WHERE 类别 = ? AND 状态 IN (?, ?) AND 应答记录ID IS NOT NULL"
                                                " AND 应答记录ID NOT IN (SELECT 应答记录ID FROM 外部操作认领 WHERE 类别 = ? AND 状态 = ?"
                                                " AND 应答记录ID IS NOT NULL)"),
                                 {kScanKind, kUnapplied, kSettled, kScanKind, kDone}))
        ids.insert(r.value(0).toLongLong());
    return ids;
}

} // namespace

void CheckOrders(Db& db, const Books& books, Faults& faults)
{
    QHash<QString, ScanOrder> orders;
    // A payment listed unapplied pays no receivable: its rows were taken or released before it came.
    const QSet<qint64> unapplied = unappliedScanRecords(db);
    QSet<QString> unappliedNumbers;
    if (HasTable(db, QStringLiteral("微信交易记录")))
        for (const Row& r : db.query(QStringLiteral("SELECT 交易单号, 类型, 实收金额, ID FROM 微信交易记录"))) {
            const QString number = r.text(0);
            if (unapplied.contains(r.value(3).toLongLong())) {
                if (!number.isEmpty()) unappliedNumbers.insert(number);
                continue;
            }
            orders.insert(number, {channelOf(r.text(1)), ReadAmount(r, QStringLiteral("实收金额"), faults, LedgerRule::ScanOrderRows, LedgerOrder(number))});
        }
    std::map<QString, OrderRows> rowsOfOrder;
    for (const Receivable& w : books.receivables) {
        if (w.order.isEmpty()) continue;
        OrderRows& o = rowsOfOrder[w.order];
        (w.paid ? o.paid : o.open) += 1;
        if (w.amount) o.amount += *w.amount;
        if (w.paid) o.methods.insert(w.method);
        if (w.paid && !w.number.isEmpty()) o.receipts.insert({w.book, w.number});
        const auto order = orders.constFind(w.order);
        if (w.paid && order != orders.constEnd() && channelOf(w.method) != order->channel)
            faults.add(LedgerRule::ScanOrderRows, w.name(), QStringLiteral("of scan order %1 paid by %2").arg(w.order, w.method));
    }
    for (const auto& [number, o] : rowsOfOrder) {
        if (orders.contains(number)) continue;
        if (unappliedNumbers.contains(number)) {
            faults.add(LedgerRule::ScanOrderRows, LedgerOrder(number), QStringLiteral("listed unapplied, yet %1 receivables carry it").arg(o.paid + o.open));
            continue;
        }
        // The online platform writes the order, its time and its method together.
        if (o.open > 0) faults.add(LedgerRule::OnlineOrderRows, LedgerOrder(number), QStringLiteral("online, %1 receivables unpaid").arg(o.open));
        if (o.methods.size() > 1) faults.add(LedgerRule::OnlineOrderRows, LedgerOrder(number), QStringLiteral("online, paid by several methods"));
    }
    QStringList numbers = orders.keys();
    numbers.sort();
    for (const QString& number : numbers) {
        const ScanOrder& order = orders[number];
        const auto rows = rowsOfOrder.find(number);
        // The money taken pays rows posted under the order, or rows shown open with it.
        if (rows == rowsOfOrder.end()) {
            faults.add(LedgerRule::ScanOrderRows, LedgerOrder(number), QStringLiteral("took %1, no receivable carries it").arg(order.received ? order.received->toString() : QStringLiteral("no amount")));
            continue;
        }
        const OrderRows& o = rows->second;
        if (o.paid > 0 && o.open > 0)
            faults.add(LedgerRule::ScanOrderRows, LedgerOrder(number), QStringLiteral("%1 receivables posted, %2 still open").arg(o.paid).arg(o.open));
        // What the desk sent and the payment took: the total of the receipt the rows were posted on,
        // its other items and rounding included; without a receipt, the rows' to the cent.
        const Receipt* receipt = o.receipts.size() == 1 ? books.receiptOf(o.receipts.begin()->first, o.receipts.begin()->second) : nullptr;
        const Money paid = receipt && receipt->amount ? *receipt->amount : o.amount.round(2, Rounding::HalfAwayFromZero);
        if (o.paid > 0 && order.received != paid)
            faults.add(LedgerRule::ScanOrderRows, LedgerOrder(number),
                       QStringLiteral("took %1, %2 comes to %3")
                           .arg(order.received ? order.received->toString() : QStringLiteral("no amount"),
                                receipt ? QStringLiteral("its receipt ") + receipt->name() : QStringLiteral("its receivables"), paid.toString()));
    }
}

// A scan claim is open on unpaid rows or ended; an answered one names its 微信交易记录 row.
void CheckScanClaims(Db& db, Faults& faults)
{
    if (!HasTable(db, QStringLiteral("外部操作认领")) || !HasTable(db, QStringLiteral("外部操作占用")) || !HasTable(db, QStringLiteral("微信交易记录")))
        return;
    QHash<qint64, QString> states;
    for (const Row& r : db.query(QStringLiteral("SELECT c.认领ID, c.状态, c.应答时间, c.应答内容, c.应答记录ID, c.处理人, c.处理时间, t.ID AS 记录"
                                                " FROM 外部操作认领 c LEFT JOIN 微信交易记录 t ON t.ID = c.应答记录ID WHERE c.类别 = ? ORDER BY c.认领ID"),
                                 {kScanKind})) {
        const qint64 id = r.toLongLong(QStringLiteral("认领ID"));
        const QString state = r.text(QStringLiteral("状态"));
        states.insert(id, state);
        const QString name = LedgerScanClaim(id);
        const bool answered = !r.text(QStringLiteral("应答时间")).isEmpty();
        if (!QStringList{kInFlight, kUnknown, kUnapplied, kDone, kFailed, kReleased, kSettled}.contains(state))
            faults.add(LedgerRule::ScanClaimOpen, name, QStringLiteral("state \"%1\"").arg(state));
        if (answered && r.isNull(QStringLiteral("记录")))
            faults.add(LedgerRule::ScanClaimOpen, name, QStringLiteral("answered as record %1, which 微信交易记录 does not hold").arg(r.text(QStringLiteral("应答记录ID"))));
        // Settled with its answer kept unrecorded: a user recorded its refund (OutsideActAnswered holds it).
        const bool setAside = state == kSettled && !answered && !r.text(QStringLiteral("应答内容")).isEmpty();
        if ((state == kUnapplied || state == kSettled) && !answered && !setAside)
            faults.add(LedgerRule::ScanClaimOpen, name, QStringLiteral("%1 without an answer").arg(state));
        if (state == kReleased && (r.text(QStringLiteral("处理人")).isEmpty() || r.text(QStringLiteral("处理时间")).isEmpty()))
            faults.add(LedgerRule::ScanClaimOpen, name, QStringLiteral("released without who and when"));
    }
    for (const Row& r : db.query(QStringLiteral("SELECT h.对象ID, h.认领ID, w.ZJ_ID AS 应收, w.ZJ_SKRQ, w.交易订单号"
                                                " FROM 外部操作占用 h INNER JOIN 外部操作认领 c ON c.认领ID = h.认领ID AND c.类别 = ?"
                                                " LEFT JOIN WYZJ w ON w.ZJ_ID = h.对象ID WHERE h.对象类别 = '应收款' ORDER BY h.认领ID, h.对象ID"),
                                 {kScanKind})) {
        const qint64 id = r.toLongLong(QStringLiteral("认领ID"));
        const QString name = LedgerScanClaim(id);
        const QString row = QStringLiteral("WYZJ ") + r.text(QStringLiteral("对象ID"));
        const QString state = states.value(id);
        if (state != kInFlight && state != kUnknown) faults.add(LedgerRule::ScanClaimOpen, name, QStringLiteral("%1 still holds %2").arg(state, row));
        if (r.isNull(QStringLiteral("应收"))) faults.add(LedgerRule::ScanClaimOpen, name, QStringLiteral("holds %1, which is gone").arg(row));
        else if (!r.text(QStringLiteral("ZJ_SKRQ")).isEmpty()) faults.add(LedgerRule::ScanClaimOpen, name, QStringLiteral("holds %1, which is paid").arg(row));
        else if (!r.text(QStringLiteral("交易订单号")).isEmpty())
            faults.add(LedgerRule::ScanClaimOpen, name, QStringLiteral("holds %1, which carries order %2").arg(row, r.text(QStringLiteral("交易订单号"))));
    }
}

// A file-interface invoice's claim (外部操作认领 of 税控导出, its detail in 发票导出认领) names an
// invoice only once one is found or stored: stored (已完成), it names its issued receipt; released,
// it says who and when; open, it holds every object it names.
void CheckExportClaims(Db& db, Books& books, Faults& faults)
{
    if (!HasTable(db, QStringLiteral("发票导出认领")) || !HasTable(db, QStringLiteral("外部操作认领"))) return;
    const QString inFlight = QStringLiteral("在途"), unknown = QStringLiteral("不明"), done = QStringLiteral("已完成"),
                  released = QStringLiteral("已释放");
    for (const Row& r : db.query(QStringLiteral("SELECT c.认领ID, c.状态, c.处理人, c.处理时间, d.发票入库单编号, d.发票号码, "
                                                "(SELECT COUNT(*) FROM 外部操作对象 o WHERE o.认领ID = c.认领ID AND NOT EXISTS "
                                                "(SELECT 1 FROM 外部操作占用 h WHERE h.对象类别 = o.对象类别 AND h.对象ID = o.对象ID "
                                                "AND h.对象键 = o.对象键 AND h.认领ID = c.认领ID)) AS 未占用 "
                                                "FROM 外部操作认领 c INNER JOIN 发票导出认领 d ON d.认领ID = c.认领ID "
                                                "WHERE c.类别 = '税控导出' ORDER BY c.认领ID"))) {
        const qint64 id = r.toLongLong(QStringLiteral("认领ID"));
        const QString name = LedgerExportClaim(id), state = r.text(QStringLiteral("状态"));
        const QString book = r.text(QStringLiteral("发票入库单编号")), number = r.text(QStringLiteral("发票号码"));
        if (state == inFlight && !number.isEmpty())
            faults.add(LedgerRule::ExportClaimOpen, name, QStringLiteral("exported, yet names invoice %1/%2").arg(book, number));
        if (state == done) {
            const Receipt* receipt = books.receiptOf(book, number);
            if (!receipt || !receipt->issued)
                faults.add(LedgerRule::ExportClaimOpen, name, QStringLiteral("stored as %1/%2, which is not an issued receipt").arg(book, number));
        }
        if (state == released && (r.text(QStringLiteral("处理人")).isEmpty() || r.text(QStringLiteral("处理时间")).isEmpty()))
            faults.add(LedgerRule::ExportClaimOpen, name, QStringLiteral("released without who and when"));
        if ((state == inFlight || state == unknown) && r.toInt(QStringLiteral("未占用")) > 0)
            faults.add(LedgerRule::ExportClaimOpen, name, QStringLiteral("open, yet %1 of what it names is not held by it").arg(r.toInt(QStringLiteral("未占用"))));
    }
}

// An invoice the tax device was asked for or issued has its receipt row. (Between the device's
// answer and the store, the receipt is still blank: a crash leaves it so, and the screen's next
// open stores it.)
void CheckInvoiceRequests(Db& db, Books& books, Faults& faults)
{
    if (!HasTable(db, QStringLiteral("发票请求流水号"))) return;
    QSet<QString> bookNumbers;
    for (const auto& [id, p] : books.receipts) bookNumbers.insert(p.book);
    for (const Row& r : db.query(QStringLiteral("SELECT 发票请求流水号, 入库单编号, 发票代码, 发票号码, 发票请求日期, 发票作废日期 FROM 发票请求流水号"
                                                " WHERE 发票号码 IS NOT NULL AND 发票号码 <> '' ORDER BY ID"))) {
        // The device screen's void of an issued invoice marks the paper receipt it had in hand.
        if (!r.text(QStringLiteral("发票作废日期")).isEmpty()) continue;
        const QString book = r.text(QStringLiteral("入库单编号")), number = r.text(QStringLiteral("发票号码"));
        if (books.receiptOf(book, number)) continue;
        // The device issued it under another number than the paper in the printer: the screen
        // records the device's number, prints nothing and offers only the invoice's void.
        const bool accepted = !r.text(QStringLiteral("发票请求日期")).isEmpty();
        if (accepted && bookNumbers.contains(book)) continue;
        faults.add(LedgerRule::InvoiceRequestStored, LedgerInvoiceRequest(r.text(QStringLiteral("发票请求流水号"))),
                   QStringLiteral("invoice %1 %2 of book %3 has no receipt row").arg(r.text(QStringLiteral("发票代码")), number, book));
    }
}

} // namespace ledger
