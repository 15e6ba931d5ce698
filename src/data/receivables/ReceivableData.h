// The receivable row WYZJ: one amount one debtor owes for one charge item and month. Every writer
// that creates rows by the rule "one row per household, item and month" goes through here.
#pragma once
#include "platform/Money.h"
#include "platform/db/Db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The ways screens tell an open receivable, as conditions on WYZJ's own columns.
enum class OpenReceivable {
    Unpaid,        // ZJ_SKRQ Null
    AtFrontDesk,   // unpaid and not invoiced
    Unsettled,     // unpaid and neither settled nor adjusted (parking and major-owner lists)
};
QString OpenReceivableCondition(OpenReceivable test);

// Any row, paid or not, owner's or lessee's, for the household, item and month.
bool ReceivableExists(Db& db, qint64 householdId, const QString& item, const QString& month);

// A write batch of the receivable writers that keep one row per household, item and month: the
// existence test and the insert in it are atomic against every other such batch, on any
// workstation. Rolled back unless committed.
class ReceivableWriteBatch {
public:
    explicit ReceivableWriteBatch(Db& db);
    void commit() { transaction_.commit(); }

private:
    Transaction transaction_;
};

// One debtor's charge for an item, billed for each month of a list from firstMonth on.
struct MonthlyCharge {
    qint64 householdId = 0;            // ZH_ID
    std::optional<qint64> leaseId;     // ZL_ID, for a lessee
    QString item;                      // ZJ_LX
    Money amount;                      // ZJ_JE
    QString amountInCapitals;          // ZJ_DX
    QString nature;                    // FWXZ_DH; empty for none
    QString estate;                    // GYD; empty for none
    QString firstMonth;                // "yyyymm": no row before this month
};

// Who made the rows and when; months before currentMonth are marked back-dated with today.
struct ReceivableStamp {
    QString payeeId;                   // 收款人ID
    QDateTime at;                      // Updatedate, and the back-dating date
};

// Inside a ReceivableWriteBatch: adds a row for each charge and each month of `months` ("yyyymm")
// not before the charge's first month for which the household has no row of the item yet, in
// statements of a bounded size. Returns the number of rows added.
int AddMissingMonthlyReceivables(Db& db, const std::vector<MonthlyCharge>& charges, const QStringList& months,
                                 const ReceivableStamp& stamp);
