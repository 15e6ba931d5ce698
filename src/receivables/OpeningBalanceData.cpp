/*
 * Reads a household's opening balances with the sum received on each, and adds receipts to them.
 * The plain and the locking read share condition, columns and conversion, so both give the same
 * fields. Receipts refer to a balance by QC_ID, and their amounts show up in the received sum of a
 * later read.
 */
#include "receivables/OpeningBalanceData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The household's balances (of one item when given) as a condition on WYZQ, and the columns read.
QString balanceCondition(qint64 householdId, const std::optional<QString>& item, QVariantList& params)
{
    // Values are appended in the order of the placeholders, so the caller must pass params to the
    // query without adding anything before them.
    params << householdId;
    if (!item) return QStringLiteral("WYZQ.ZH_ID = ?");
    params << *item;
    return QStringLiteral("WYZQ.ZH_ID = ? AND WYZQ.QC_LX = ?");
}
// Columns carry the full table name and no alias, so the text fits both the plain SELECT and the
// locking helper, which is given only the table name.
const char* const kBalanceColumns =
    "WYZQ.QC_ID, WYZQ.QC_LX, WYZQ.QC_yszj, (SELECT SUM(s.SZ_Je) FROM WYSZ s WHERE s.QC_ID = WYZQ.QC_ID) AS 收入";

std::vector<OpeningBalance> balancesFrom(const Rows& rows)
{
    std::vector<OpeningBalance> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        OpeningBalance b;
        b.id = r.toLongLong("QC_ID");
        b.item = r.text("QC_LX");
        // A missing opening amount stays without a value, whereas the received sum below becomes
        // zero: SUM over no receipts is NULL.
        b.opening = OptionalAmount(r, QStringLiteral("WYZQ"), QStringLiteral("QC_yszj"));
        b.received = AmountOrZero(r.value("收入"), QStringLiteral("WYSZ"), QStringLiteral("SZ_Je"));
        out.push_back(std::move(b));
    }
    return out;
}

} // namespace

std::vector<OpeningBalance> OpeningBalancesOfHousehold(Db& db, qint64 householdId, const std::optional<QString>& item)
{
    QVariantList params;
    const QString condition = balanceCondition(householdId, item, params);
    return balancesFrom(db.query(QStringLiteral("SELECT %1 FROM WYZQ WHERE %2 ORDER BY WYZQ.QC_LX, WYZQ.QC_ID")
                                     .arg(QString::fromUtf8(kBalanceColumns), condition),
                                 params));
}

std::vector<OpeningBalance> LockOpeningBalancesOfHousehold(Db& db, qint64 householdId,
                                                           const std::optional<QString>& item)
{
    QVariantList params;
    const QString condition = balanceCondition(householdId, item, params);
    std::vector<OpeningBalance> out = balancesFrom(locks::LockRowsWhere(
        db, QStringLiteral("WYZQ"), QStringLiteral("QC_ID"), QString::fromUtf8(kBalanceColumns), condition, params));
    // Puts the locked rows in item order; the stable sort leaves rows of the same item in the
    // order the helper returned them.
    std::stable_sort(out.begin(), out.end(), [](const OpeningBalance& a, const OpeningBalance& b) { return a.item < b.item; });
    return out;
}

void AddOpeningBalanceReceipts(Db& db, const std::vector<OpeningBalanceReceipt>& receipts)
{
    // With more than one statement, a failure midway would otherwise leave the earlier blocks
    // stored.
    if (db.transactionDepth() == 0) throw std::logic_error("opening balance receipts are added inside a transaction");
    // Multi-row inserts: the caller's transaction already makes them all land or none.
    constexpr size_t kRowsPerStatement = 500;
    // 1200 receipts go out as blocks of 500, 500 and 200; an empty list runs no statement. At five
    // values per row, a statement binds at most 2500, which matters because databases limit that
    // number.
    for (size_t from = 0; from < receipts.size(); from += kRowsPerStatement) {
        const size_t to = std::min(receipts.size(), from + kRowsPerStatement);
        QStringList values;
        QVariantList params;
        for (size_t i = from; i < to; ++i) {
            const OpeningBalanceReceipt& r = receipts[i];
            // The five placeholders stand for QC_ID, sz_cny, SZ_szrq, SZ_Je and Updatedate, with
            // CZY_ID and interacted written as constants between them. A change to the column list
            // must be matched here and in params.
            values << QStringLiteral("(?, ?, ?, ?, '', 0, ?)");
            params << r.balanceId << r.month << r.date << r.amount.toVariant() << r.updated;
        }
        db.exec(QStringLiteral("INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate) VALUES ")
                    + values.join(QStringLiteral(", ")),
                params);
    }
}
