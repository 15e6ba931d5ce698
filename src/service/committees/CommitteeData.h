// The owners' committees of the offices (YWH) and the buildings each covers (YWH_FW): the one
// writer of both tables; the monthly reports read them here too.
#pragma once
#include <QString>
#include <optional>
#include <set>
#include <vector>

class Db;

namespace committees {

// One committee; an empty text is stored as Null and Null reads as empty.
struct CommitteeRecord {
    qint64 id = 0;        // YWH_ID
    QString office;       // GYD_DH
    QString name;         // YWH_MC
    QString code;         // ywh_bh
    QString address;      // ywh_dz
    QString phone;        // ywh_dh
    QString chairman;     // ywh_zr
    QString account;      // ywh_zh
    QString bank;         // ywh_khyh
    QString remarks;      // ywh_bz
};

// The office's committees, in the order they were added.
std::vector<CommitteeRecord> Committees(Db& db, const QString& office);
// Adds the committee (CZY_ID the operator, interacted no, Updatedate today) and returns its YWH_ID.
qint64 InsertCommittee(Db& db, const CommitteeRecord& committee, const QString& operatorId);
// Rewrites the committee of that id and office; false when it is no longer there.
bool UpdateCommittee(Db& db, const CommitteeRecord& committee, const QString& operatorId);
// Deletes the committee of that id and office with its buildings, in one transaction.
void DeleteCommittee(Db& db, qint64 id, const QString& office);

// The buildings (L_ID) the committee covers.
std::set<qint64> CoveredBuildings(Db& db, qint64 committeeId);
// Adds the pair unless the database holds it; with `onlyIfUncovered` only when no committee covers
// the building. True when a row was written.
bool AddCoverage(Db& db, qint64 committeeId, qint64 buildingId, const QString& operatorId, bool onlyIfUncovered);
// Releases the building from every committee.
void RemoveCoverage(Db& db, qint64 buildingId);

} // namespace committees
