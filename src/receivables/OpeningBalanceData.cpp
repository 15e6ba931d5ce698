#include "receivables/OpeningBalanceData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Locks.h"

#include <stdexcept>

namespace {

std::vector<OpeningBalance> readBalances(Db& db, qint64 householdId, const std::optional<QString>& item)
{
    QString sql = QStringLiteral(
        "SELECT q.QC_ID, q.QC_LX, q.QC_yszj, (SELECT SUM(s.SZ_Je) FROM WYSZ s WHERE s.QC_ID = q.QC_ID) AS 收入 "
        "FROM WYZQ q WHERE q.ZH_ID = ?");
    QVariantList params{householdId};
    if (item) {
        sql += QStringLiteral(" AND q.QC_LX = ?");
        params << *item;
    }
    sql += QStringLiteral(" ORDER BY q.QC_LX, q.QC_ID");
    std::vector<OpeningBalance> out;
    for (const Row& r : db.query(sql, params)) {
        OpeningBalance b;
        b.id = r.toLongLong("QC_ID");
        b.item = r.text("QC_LX");
        b.opening = OptionalAmount(r, QStringLiteral("WYZQ"), QStringLiteral("QC_yszj"));
        b.received = AmountOrZero(r.value("收入"), QStringLiteral("WYSZ"), QStringLiteral("SZ_Je"));
        out.push_back(std::move(b));
    }
    return out;
}

} // namespace

std::vector<OpeningBalance> OpeningBalancesOfHousehold(Db& db, qint64 householdId, const std::optional<QString>& item)
{
    return readBalances(db, householdId, item);
}

std::vector<OpeningBalance> LockOpeningBalancesOfHousehold(Db& db, qint64 householdId,
                                                           const std::optional<QString>& item)
{
    std::vector<qint64> ids;
    for (const Row& r : db.query(QStringLiteral("SELECT QC_ID FROM WYZQ WHERE ZH_ID = ?"), {householdId}))
        ids.push_back(r.toLongLong("QC_ID"));
    locks::LockRowsForWrite(db, QStringLiteral("WYZQ"), QStringLiteral("QC_ID"), ids);
    return readBalances(db, householdId, item);
}

void AddOpeningBalanceReceipts(Db& db, const std::vector<OpeningBalanceReceipt>& receipts)
{
    if (db.transactionDepth() == 0) throw std::logic_error("opening balance receipts are added inside a transaction");
    if (receipts.empty()) return;
    std::vector<QVariantList> rows;
    rows.reserve(receipts.size());
    for (const OpeningBalanceReceipt& r : receipts)
        rows.push_back({r.balanceId, r.month, r.date, r.amount.toVariant(), QString(""), 0, r.updated});
    db.insertRows(QStringLiteral("WYSZ"),
                  {QStringLiteral("QC_ID"), QStringLiteral("sz_cny"), QStringLiteral("SZ_szrq"), QStringLiteral("SZ_Je"),
                   QStringLiteral("CZY_ID"), QStringLiteral("interacted"), QStringLiteral("Updatedate")},
                  rows);
}
