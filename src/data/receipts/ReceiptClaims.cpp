#include "data/receipts/ReceiptClaims.h"

#include "data/receipts/ReceiptConditions.h"
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

#include <QHash>
#include <QMutex>
#include <optional>

namespace data::receipts {

namespace {

// The columns an issue writes on its receipt row, with their values in `params`.
QStringList claimIssueSets(const IssuedReceipt& r, QVariantList& params)
{
    QStringList sets;
    const auto set = [&](const char* column, const QVariant& value) {
        sets << QString::fromUtf8(column) + QStringLiteral(" = ?");
        params << value;
    };
    set("开票部门编号", r.deptCode);
    if (!r.officeCode.isEmpty()) set("管理处", r.officeCode);
    if (!r.householdId.isEmpty()) set("ZH_ID", r.householdId.toLongLong());
    if (!r.parkingRegId.isEmpty()) set("DJ_ID", r.parkingRegId.toLongLong());
    if (!r.parkingSpaceId.isEmpty()) set("CW_ID", r.parkingSpaceId.toLongLong());
    if (r.notPrinted) set("无需打印票据", 1);
    set("开票日期", r.issueDate);
    set("付款人", textOrEmpty(r.payer));
    const auto boxText = [&](const QString& text) { return r.emptyTextsKept ? textOrEmpty(text) : textOrNull(text); };
    set("税号", boxText(r.taxNumber));
    set("地址", boxText(r.address));
    set("账号", boxText(r.account));
    set("备注", boxText(r.remark));
    set("开票人", r.issuer);
    set("金额", r.amount.toVariant());
    set("税额", r.tax.toVariant());
    if (r.preIssued) {
        set("预开", 1);
        set("收款方式", textOrNull(QString()));
    } else {
        set("收款日期", textOrNull(r.payDate));
        set("收款人", r.collectorAsGiven || !r.collector.isEmpty() ? textOrEmpty(r.collector) : QVariant(r.issuer));
        set("收款方式", textOrNull(r.payMethod));
        set("预开", 0);
    }
    return sets;
}

} // namespace

std::optional<qint64> ClaimBlankReceipt(Db& db, const QString& bookNo, const QString& number, const IssuedReceipt& r)
{
    QVariantList params;
    const QStringList sets = claimIssueSets(r, params);
    params << bookNo << number;
    // The free test again on the row itself: a second workstation that took the same row first
    // leaves this update nothing to change.
    const QVariant id = db.scalar(QStringLiteral("UPDATE 票据 SET %1 WHERE ID = (SELECT MIN(ID) FROM 票据 WHERE 入库单编号 = ?"
                                                 " AND 票据编号 = ? AND %2) AND %2 RETURNING ID")
                                      .arg(sets.join(QStringLiteral(", ")), kReceiptIsFree),
                                  params);
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}

bool AddChosenReceipt(Db& db, const QString& bookNo, const QString& number, const QString& deptCode)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {bookNo, number}).toLongLong() > 0)
        return false;
    db.insert(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 无需打印票据) VALUES (?, ?, ?, 1)"),
              {bookNo, number, textOrNull(deptCode)});
    return true;
}

bool FillStampedReceipt(Db& db, qint64 receiptId, const IssuedReceipt& r)
{
    QVariantList params;
    const QStringList sets = claimIssueSets(r, params);
    params << receiptId;
    // Stamped by the print screen, so 开票日期 is set: the row must still be unvoided and unfilled.
    return db.exec(QStringLiteral("UPDATE 票据 SET %1 WHERE ID = ? AND COALESCE(作废日期, '') = '' AND 金额 IS NULL"
                                  " AND 开票人 IS NULL")
                       .arg(sets.join(QStringLiteral(", "))),
                   params)
           == 1;
}

void ReportTakenReceipt(const QString& bookNo, const QString& number)
{
    MsgBox(QStringLiteral("票据【") + bookNo + QStringLiteral(" ") + number + QStringLiteral("】已被使用，收费处理失败，请核对！"),
           vb::vbInformation, QStringLiteral("系统提示"));
}

QString CustomReceiptNumber(qint64 serial) { return QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0')); }

namespace {

// Per connection and prefix: the numbers from `first` (the greatest 流水号 + 1 when it was read)
// to `end` were all taken, the row of end - 1 being `topId`, so the next count starts at `end`
// instead of at `first` (posted receipts carry no serial, so the run since `first` only grows).
// The program never deletes nor renumbers receipts; a rollback on the connection may have undone
// rows of the run, and the run's top deleted by hand shows as another ID there: either sends the
// count back to `first`.
struct TakenRun {
    qint64 first = 0, end = 0, topId = 0, rollbacks = 0;
};

QMutex gRunsMutex;
QHash<QString, TakenRun> gRuns;

QString runKey(const Db& db, const QString& prefix) { return db.connectionName() + QLatin1Char('\n') + prefix; }

std::optional<TakenRun> knownRun(const Db& db, const QString& prefix, qint64 first)
{
    const QMutexLocker lock(&gRunsMutex);
    const auto run = gRuns.constFind(runKey(db, prefix));
    if (run == gRuns.cend() || run->first != first || run->rollbacks != db.rollbacks()) return std::nullopt;
    return *run;
}

void rememberRun(const Db& db, const QString& prefix, qint64 first, qint64 taken, qint64 topId)
{
    const QMutexLocker lock(&gRunsMutex);
    gRuns.insert(runKey(db, prefix), TakenRun{first, taken + 1, topId, db.rollbacks()});
}

// The first number from `from` on without a row, all below it being taken; nullopt when `known`
// is given and its top row is not the one remembered.
std::optional<qint64> firstFreeFrom(Db& db, const QString& prefix, qint64 from, const std::optional<TakenRun>& known)
{
    const QString start = CustomReceiptNumber(from);
    // Mostly the numbers from the start on are taken without a gap (they are made here one after
    // the other): their count and the highest of them give the next one. Apart, the highest is
    // found at the index's end instead of beside the count.
    const QString range = QStringLiteral("FROM 票据 WHERE 入库单编号 = ? AND LENGTH(票据编号) = ? AND 票据编号 >= ?");
    QVariantList params{prefix, start.size(), start, prefix, start.size(), start};
    QString below = QStringLiteral("NULL");
    if (known) {
        below = QStringLiteral("(SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?)");
        params << prefix << CustomReceiptNumber(known->end - 1);
    }
    const Row run = *db.queryOne(
        QStringLiteral("SELECT (SELECT COUNT(*) %1) AS taken, (SELECT MAX(票据编号) %1) AS top, %2 AS below").arg(range, below),
        params);
    if (known && run.toLongLong("below") != known->topId) return std::nullopt;
    bool numeric = false;
    const qint64 top = run.text("top").toLongLong(&numeric);
    const qint64 taken = run.toLongLong("taken");
    const bool unbroken = taken == 0 || (numeric && top - from + 1 == taken);
    qint64 serial = from + taken;
    if (!unbroken || CustomReceiptNumber(serial).size() != start.size()) {
        // A gap, a text that is no number, or numbers growing a digit: walk the numbers taken in
        // the order they run; the first that is not the next candidate leaves a gap there.
        serial = from;
        const Rows rows = db.query(QStringLiteral("SELECT 票据编号 FROM 票据 WHERE 入库单编号 = ? AND (LENGTH(票据编号) > ?"
                                                  " OR (LENGTH(票据编号) = ? AND 票据编号 >= ?))"
                                                  " ORDER BY LENGTH(票据编号), 票据编号"),
                                   {prefix, start.size(), start.size(), start});
        for (const Row& row : rows) {
            const QString number = row.text(0);
            const QString candidate = CustomReceiptNumber(serial);
            if (number == candidate) ++serial;
            else if (!ReceiptNumberLess(number, candidate)) break;
        }
    }
    return serial;
}

// Under the prefix's lock (taken here): adds the row of the next number of a custom format's
// prefix with `insert` (given the number, returning the row's ID). It numbers the receipts that
// collections, renovation and the internal exchange issue on a self-numbered format: they keep no
// 流水号 and know no last number, unlike IssueSelfNumberedReceipt's (the custom receipt screen's), which
// stores its serial and stops at kLastSelfNumber.
template <typename Insert>
CustomNumberedReceipt addNextCustomNumber(Db& db, const QString& prefix, Insert insert)
{
    LockSelfNumbering(db, prefix);
    const qint64 first = db.scalar(QStringLiteral("SELECT COALESCE(MAX(流水号), 0) FROM 票据 WHERE 入库单编号 = ?"), {prefix}).toLongLong() + 1;
    const std::optional<TakenRun> known = knownRun(db, prefix, first);
    std::optional<qint64> serial = known ? firstFreeFrom(db, prefix, known->end, known) : std::nullopt;
    if (!serial) serial = firstFreeFrom(db, prefix, first, std::nullopt);
    CustomNumberedReceipt made{0, CustomReceiptNumber(*serial)};
    made.id = insert(made.number);
    rememberRun(db, prefix, first, *serial, made.id);
    return made;
}

} // namespace

CustomNumberedReceipt AddCustomNumberedReceipt(Db& db, const QString& prefix, const QString& deptCode)
{
    return addNextCustomNumber(db, prefix, [&](const QString& number) {
        return db.insert(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号) VALUES (?, ?, ?)"),
                         {prefix, number, textOrNull(deptCode)});
    });
}

CustomNumberedReceipt AddIssuedCustomNumberedReceipt(Db& db, const QString& prefix, const IssuedReceipt& receipt)
{
    return addNextCustomNumber(db, prefix, [&](const QString& number) {
        QVariantList params{prefix, number};
        QStringList columns{QStringLiteral("入库单编号"), QStringLiteral("票据编号")};
        for (const QString& set : claimIssueSets(receipt, params)) columns << set.section(' ', 0, 0);
        const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + QStringLiteral("?");
        return db.insert(QStringLiteral("INSERT INTO 票据 (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks), params);
    });
}

std::optional<qint64> StoredReceiptId(Db& db, const QString& bookNo, const QString& number)
{
    const QVariant id = db.scalar(QStringLiteral("SELECT MIN(ID) FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {bookNo, number});
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}

} // namespace data::receipts
