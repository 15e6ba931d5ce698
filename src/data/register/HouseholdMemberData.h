// Household members (ZHZL); the one writer of ZHZL.
#pragma once
#include <QString>
#include <array>
#include <vector>

class Db;

namespace data::registry {

// The member columns in the order of the member grid: 姓名, 关系, 性别, 出生日期, 出生地, 籍贯,
// 文化程度, 婚姻状况, 身份证, 固定电话, 移动电话, 服务处所, 宗教, 民族, 备注. Empty stands for NULL.
constexpr int kMemberColumns = 15;
using MemberRecord = std::array<QString, kMemberColumns>;

struct StoredMember {
    qint64 ZL_ID = 0;
    MemberRecord member;
};

// How a member written with no 性别 chosen stores it: the household screen stores NULL like every
// other empty box, the household dialog stores the pick list's empty text.
enum class EmptySex { Null, EmptyText };

std::vector<StoredMember> MembersOfHousehold(Db& db, qint64 householdId);
// Returns the new member's ZL_ID.
qint64 AddMember(Db& db, qint64 householdId, const MemberRecord& member, EmptySex emptySex = EmptySex::Null);
// False when the member no longer exists.
bool ChangeMember(Db& db, qint64 memberId, const MemberRecord& member, EmptySex emptySex = EmptySex::Null);
void DeleteMember(Db& db, qint64 memberId);

} // namespace data::registry
