/*
 * Reads and writes the ZHZL rows of household members with statements built from one column list.
 * Element i of a MemberRecord belongs to name i of that list, so reading, inserting and updating
 * stay in step as long as the list and the record keep the same order.
 */
#include "data/register/HouseholdMemberData.h"

#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

#include <QStringList>

namespace data::registry {

namespace {

// Must hold exactly kMemberColumns names, because AddMember repeats that many placeholders.
const QStringList kMemberColumnNames = {"ZL_xm", "ZL_gx", "ZL_xb", "ZL_csrq", "ZL_csd", "ZL_jg", "ZL_whcd", "ZL_hy",
                                        "ZL_sfz", "ZL_dh", "ZL_yddh", "ZL_fwcs", "ZL_zj", "ZL_mz", "ZL_bz"};

// Zero-based place of ZL_xb in the list above; reordering the columns moves it.
constexpr int kMemberSexIndex = 2;

QVariantList memberValues(const MemberRecord& member, EmptySex emptySex)
{
    QVariantList values;
    for (const QString& text : member) values << textOrNull(text);
    // textOrNull has just handled this slot like the others; QString("") is empty but not null, so
    // it puts a real empty text back.
    if (emptySex == EmptySex::EmptyText && member[kMemberSexIndex].isEmpty()) values[kMemberSexIndex] = QString("");
    return values;
}

} // namespace

std::vector<StoredMember> MembersOfHousehold(Db& db, qint64 householdId)
{
    const Rows rows = db.query(
        QStringLiteral("SELECT ZL_ID, %1 FROM ZHZL WHERE ZH_ID = ? ORDER BY ZL_ID").arg(kMemberColumnNames.join(", ")),
        {householdId});
    std::vector<StoredMember> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        StoredMember m;
        m.ZL_ID = r.toLongLong("ZL_ID");
        for (int i = 0; i < kMemberColumns; ++i) m.member[size_t(i)] = r.text(kMemberColumnNames[i]);
        out.push_back(m);
    }
    return out;
}

qint64 AddMember(Db& db, qint64 householdId, const MemberRecord& member, EmptySex emptySex)
{
    return db.insert(QStringLiteral("INSERT INTO ZHZL (ZH_ID, %1) VALUES (?%2)")
                           .arg(kMemberColumnNames.join(", "), QString(", ?").repeated(kMemberColumns)),
                     QVariantList{householdId} + memberValues(member, emptySex), "ZL_ID");
}

bool ChangeMember(Db& db, qint64 memberId, const MemberRecord& member, EmptySex emptySex)
{
    // The join leaves the last name bare and the template's own "= ?" completes it.
    return db.exec(QStringLiteral("UPDATE ZHZL SET %1 = ? WHERE ZL_ID = ?").arg(kMemberColumnNames.join(" = ?, ")),
                   memberValues(member, emptySex) << memberId)
           > 0;
}

void DeleteMember(Db& db, qint64 memberId)
{
    db.exec("DELETE FROM ZHZL WHERE ZL_ID = ?", {memberId});
}

} // namespace data::registry
