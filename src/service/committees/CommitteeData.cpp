/*
 * Reads and writes the committees and their building pairs with bound values. The insert and the
 * update take their eight texts from one helper, so its order must match the column order in both
 * statements. Inserts and updates also record the operator, today's date and interacted = 0.
 * Deleting a committee touches both tables and therefore runs in a transaction, while the other
 * writes are single statements.
 */
#include "service/committees/CommitteeData.h"

#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

namespace committees {

namespace {

QVariantList TextColumns(const CommitteeRecord& c)
{
    return {textOrNull(c.name),  textOrNull(c.code),     textOrNull(c.address), textOrNull(c.phone),
            textOrNull(c.chairman), textOrNull(c.account), textOrNull(c.bank),    textOrNull(c.remarks)};
}

QString Today10() { return Today().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

std::vector<CommitteeRecord> Committees(Db& db, const QString& office)
{
    std::vector<CommitteeRecord> list;
    for (const Row& r : db.query("SELECT YWH_ID, GYD_DH, YWH_MC, ywh_bh, ywh_dz, ywh_dh, ywh_zr, ywh_zh, ywh_khyh, ywh_bz "
                                 "FROM YWH WHERE GYD_DH = ? ORDER BY YWH_ID",
                                 {office}))
        list.push_back({r.toLongLong("YWH_ID"), r.text("GYD_DH"), r.text("YWH_MC"), r.text("ywh_bh"), r.text("ywh_dz"),
                        r.text("ywh_dh"), r.text("ywh_zr"), r.text("ywh_zh"), r.text("ywh_khyh"), r.text("ywh_bz")});
    return list;
}

qint64 InsertCommittee(Db& db, const CommitteeRecord& committee, const QString& operatorId)
{
    // Eleven values fill eleven placeholders in order: the office, eight texts, the operator and
    // the date; interacted is the literal 0 between the last two.
    QVariantList params{committee.office};
    params << TextColumns(committee) << operatorId << Today10();
    return db.insert("INSERT INTO YWH (GYD_DH, YWH_MC, ywh_bh, ywh_dz, ywh_dh, ywh_zr, ywh_zh, ywh_khyh, ywh_bz, CZY_ID, "
                     "interacted, Updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
                     params, "YWH_ID");
}

// Matching on the office as well as the id leaves a row of another office untouched and gives
// false.
bool UpdateCommittee(Db& db, const CommitteeRecord& committee, const QString& operatorId)
{
    QVariantList params = TextColumns(committee);
    params << operatorId << Today10() << committee.id << committee.office;
    return db.exec("UPDATE YWH SET YWH_MC = ?, ywh_bh = ?, ywh_dz = ?, ywh_dh = ?, ywh_zr = ?, ywh_zh = ?, ywh_khyh = ?, "
                   "ywh_bz = ?, CZY_ID = ?, interacted = 0, Updatedate = ? WHERE YWH_ID = ? AND GYD_DH = ?",
                   params)
        > 0;
}

void DeleteCommittee(Db& db, qint64 id, const QString& office)
{
    Transaction t(db);
    db.exec("DELETE FROM YWH WHERE YWH_ID = ? AND GYD_DH = ?", {id, office});
    db.exec("DELETE FROM YWH_FW WHERE YWH_ID = ?", {id});
    t.commit();
}

std::set<qint64> CoveredBuildings(Db& db, qint64 committeeId)
{
    std::set<qint64> ids;
    for (const Row& r : db.query("SELECT L_ID FROM YWH_FW WHERE YWH_ID = ?", {committeeId})) ids.insert(r.toLongLong("L_ID"));
    return ids;
}

bool AddCoverage(Db& db, qint64 committeeId, qint64 buildingId, const QString& operatorId, bool onlyIfUncovered)
{
    // The unique pair index settles two workstations adding the same pair at once.
    QVariantList params{committeeId, buildingId, operatorId, Today10(), buildingId};
    QString sql = "INSERT INTO YWH_FW (YWH_ID, L_ID, CZY_ID, interacted, Updatedate) SELECT ?, ?, ?, 0, ? "
                  "WHERE NOT EXISTS (SELECT 1 FROM YWH_FW WHERE L_ID = ?";
    // Without the flag the test narrows to this one pair, so a building held by committee 3 can
    // still be added to committee 5. The committee id is appended last because its placeholder is
    // the last in the text.
    if (!onlyIfUncovered) {
        sql += " AND YWH_ID = ?";
        params << committeeId;
    }
    // A conflicting row counts as zero rows written, so the call returns false instead of failing.
    sql += ") ON CONFLICT DO NOTHING";
    return db.exec(sql, params) > 0;
}

void RemoveCoverage(Db& db, qint64 buildingId) { db.exec("DELETE FROM YWH_FW WHERE L_ID = ?", {buildingId}); }

} // namespace committees
