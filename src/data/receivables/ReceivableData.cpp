#include "data/receivables/ReceivableData.h"

#include "platform/db/Locks.h"

#include "platform/db/TextOrNull.h"

#include <algorithm>

namespace {

// Both engines take far more, but a statement of this size already costs little per row.
constexpr int kRecvMaxParameters = 4000;
constexpr int kRecvChargeColumns = 8;

QString recvPlaceholders(int count)
{
    QString s;
    s.reserve(count * 3);
    for (int i = 0; i < count; ++i) s += i ? ",?" : "?";
    return s;
}

} // namespace

QString OpenReceivableCondition(OpenReceivable test)
{
    switch (test) {
    case OpenReceivable::Unpaid:
        return "WYZJ.ZJ_SKRQ IS NULL";
    case OpenReceivable::AtFrontDesk:
        return "WYZJ.ZJ_SKRQ IS NULL AND WYZJ.发票号码 IS NULL";
    case OpenReceivable::Unsettled:
        return "WYZJ.ZJ_SKRQ IS NULL AND WYZJ.ZJ_JZRQ IS NULL AND WYZJ.ZJ_TZRQ IS NULL";
    }
    throw std::invalid_argument("unknown open-receivable test");
}

bool ReceivableExists(Db& db, qint64 householdId, const QString& item, const QString& month)
{
    return db.queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZH_ID = ? AND ZJ_LX = ? AND ZJ_CNY = ?",
                       {householdId, item, month})
        .has_value();
}

ReceivableWriteBatch::ReceivableWriteBatch(Db& db) : transaction_(db)
{
    locks::LockNamed(db, QStringLiteral("WYZJ"));
}

int AddMissingMonthlyReceivables(Db& db, const std::vector<MonthlyCharge>& charges, const QStringList& months,
                                 const ReceivableStamp& stamp)
{
    if (charges.empty() || months.isEmpty()) return 0;
    const QString currentMonth = stamp.at.date().toString("yyyyMM");
    const QString today = stamp.at.date().toString("yyyy-MM-dd");
    const QString updated = stamp.at.toString("yyyy-MM-dd HH:mm:ss");
    const int perStatement = std::max(1, (kRecvMaxParameters - int(months.size())) / kRecvChargeColumns);

    QString monthRows;
    for (qsizetype i = 0; i < months.size(); ++i) monthRows += i ? ",(?)" : "(?)";

    int added = 0;
    for (size_t from = 0; from < charges.size(); from += size_t(perStatement)) {
        const size_t to = std::min(charges.size(), from + size_t(perStatement));
        QString chargeRows;
        QVariantList params{currentMonth, today};
        params.reserve(int(4 + months.size() + (to - from) * kRecvChargeColumns));
        params << stamp.payeeId << updated;
        for (size_t i = from; i < to; ++i) {
            const MonthlyCharge& c = charges[i];
            chargeRows += (i == from ? "(" : ",(") + recvPlaceholders(kRecvChargeColumns) + ")";
            params << c.householdId << (c.leaseId ? QVariant(*c.leaseId) : QVariant()) << c.item
                   << c.amount.toVariant() << textOrNull(c.nature) << textOrNull(c.amountInCapitals)
                   << textOrNull(c.estate) << c.firstMonth;
        }
        for (const QString& m : months) params << m;
        // The values lists name their columns column1, column2, … on both engines; PostgreSQL
        // types them as text, hence the casts. The existence test runs inside the insert, so it
        // sees every row committed before this batch took the writers' lock.
        added += db.exec(
            "INSERT INTO WYZJ (ZH_ID, ZL_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_BDRQ, ZJ_DX, GYD, 收款人ID, Updatedate) "
            "SELECT CAST(s.column1 AS INTEGER), CAST(s.column2 AS INTEGER), s.column3, m.column1, "
            "CAST(s.column4 AS NUMERIC(18,4)), s.column5, CASE WHEN m.column1 < ? THEN ? END, s.column6, "
            "s.column7, ?, ? "
            "FROM (VALUES " + chargeRows + ") AS s CROSS JOIN (VALUES " + monthRows + ") AS m "
            "WHERE m.column1 >= s.column8 AND NOT EXISTS (SELECT 1 FROM WYZJ WHERE "
            "WYZJ.ZH_ID = CAST(s.column1 AS INTEGER) AND WYZJ.ZJ_LX = s.column3 AND WYZJ.ZJ_CNY = m.column1)",
            params);
    }
    return added;
}
