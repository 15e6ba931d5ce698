#include "data/receipts/ReceiptClaims.h"

#include "data/receipts/ReceiptConditions.h"
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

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
    set("付款人", r.payer.isNull() ? QStringLiteral("") : r.payer);
    set("税号", textOrNull(r.taxNumber));
    set("地址", textOrNull(r.address));
    set("账号", textOrNull(r.account));
    set("备注", textOrNull(r.remark));
    set("开票人", r.issuer);
    set("金额", r.amount.toVariant());
    set("税额", r.tax.toVariant());
    if (r.preIssued) {
        set("预开", 1);
        set("收款方式", textOrNull(QString()));
    } else {
        set("收款日期", textOrNull(r.payDate));
        set("收款人", r.collector.isEmpty() ? r.issuer : r.collector);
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

// Under the prefix's lock (taken here): the next number of a custom format's prefix.
QString nextCustomNumber(Db& db, const QString& prefix)
{
    LockSelfNumbering(db, prefix);
    qint64 serial = db.scalar(QStringLiteral("SELECT COALESCE(MAX(流水号), 0) FROM 票据 WHERE 入库单编号 = ?"), {prefix}).toLongLong() + 1;
    const QString start = CustomReceiptNumber(serial);
    // Mostly the numbers from the start on are taken without a gap (they are made here one after
    // the other): their count and the highest of them give the next one. Apart, the highest is
    // found at the index's end instead of beside the count.
    const QString range = QStringLiteral("FROM 票据 WHERE 入库单编号 = ? AND LENGTH(票据编号) = ? AND 票据编号 >= ?");
    const Row run = *db.queryOne(QStringLiteral("SELECT (SELECT COUNT(*) %1) AS taken, (SELECT MAX(票据编号) %1) AS top").arg(range),
                                 {prefix, start.size(), start, prefix, start.size(), start});
    bool numeric = false;
    const qint64 top = run.text("top").toLongLong(&numeric);
    const qint64 taken = run.toLongLong("taken");
    const qint64 first = serial;
    const bool unbroken = taken == 0 || (numeric && top - first + 1 == taken);
    serial = first + taken;
    if (!unbroken || CustomReceiptNumber(serial).size() != start.size()) {
        // A gap, a text that is no number, or numbers growing a digit: walk the numbers taken in
        // the order they run; the first that is not the next candidate leaves a gap there.
        serial = first;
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
    return CustomReceiptNumber(serial);
}

} // namespace

CustomNumberedReceipt AddCustomNumberedReceipt(Db& db, const QString& prefix, const QString& deptCode)
{
    CustomNumberedReceipt made{0, nextCustomNumber(db, prefix)};
    made.id = db.insert(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号) VALUES (?, ?, ?)"),
                        {prefix, made.number, textOrNull(deptCode)});
    return made;
}

CustomNumberedReceipt AddIssuedCustomNumberedReceipt(Db& db, const QString& prefix, const IssuedReceipt& receipt)
{
    CustomNumberedReceipt made{0, nextCustomNumber(db, prefix)};
    QVariantList params{prefix, made.number};
    QStringList columns{QStringLiteral("入库单编号"), QStringLiteral("票据编号")};
    for (const QString& set : claimIssueSets(receipt, params)) columns << set.section(' ', 0, 0);
    const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + QStringLiteral("?");
    made.id = db.insert(QStringLiteral("INSERT INTO 票据 (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks), params);
    return made;
}

} // namespace data::receipts
