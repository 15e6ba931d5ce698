// The leases of a household's room (租赁户表); the one writer of 租赁户表. A lease is one row for
// both sides: this screen's ZL_ID and 租赁人 are also the billing side's 租赁ID and 户主名称.
#pragma once
#include <QString>
#include <optional>
#include <vector>

class Db;

// What the lease screen writes; empty texts are stored as NULL, the date as "YYYY-MM-DD".
struct LeaseRecord {
    QString startDate;   // 起租日期
    QString lessee;      // 租赁人 (and 户主名称)
    QString idCard;      // 身份证
    QString contractNo;  // 合同编号
};

struct Lease {
    qint64 ZL_ID = 0;
    qint64 ZH_ID = 0;
    LeaseRecord record;  // a lessee stored only as 户主名称 reads as that name
    QString endDate;     // 退租日期; empty while the lease runs
};

// The household's leases by 起租日期 (then ZL_ID); ended ones only withEnded.
std::vector<Lease> LeasesOfHousehold(Db& db, qint64 householdId, bool withEnded);
// Leases still running (退租日期 NULL).
int CurrentLeaseCount(Db& db, qint64 householdId);
// What a lease write did.
struct LeaseWrite {
    enum Kind {
        Done,
        Gone,              // the lease no longer exists: nothing written
        EndBeforeStart,    // the lease would end before it starts: nothing written
    };
    Kind kind = Done;
    qint64 id = 0;         // Done: the lease's ZL_ID
    QString start{}, end{};    // EndBeforeStart: 起租日期 and 退租日期 as they would be stored
};

// A new lease of the household (leaseId none; 租赁ID = its ZL_ID) or the lease's new details,
// under the lease row's lock; a new start after the lease's end is refused.
LeaseWrite SaveLease(Db& db, std::optional<qint64> leaseId, qint64 householdId, const LeaseRecord& lease);
// Ends the lease at the date (refused before its start), or runs it again with an empty date.
LeaseWrite EndLease(Db& db, qint64 leaseId, const QString& endDate);
void DeleteLease(Db& db, qint64 leaseId);
// Clears the household's let flag unless it has a running lease (then false, nothing written).
bool StopLetting(Db& db, qint64 householdId);
