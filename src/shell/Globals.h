// The program-wide values every screen reads: the shared connection and the current user.
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>
#include <memory>

// The shared connection. Replaced whole by each (re-)open; a holder of the old one keeps it alive.
extern std::shared_ptr<Db> gConn;
extern QString gConnectionString;
extern QString gDbEdition;

// The ten current-user values, always set together.
extern QString gUserId;
extern QString gUserName;
extern QString gDeptCode;
extern QString gDeptName;
extern QString gPostCode;
extern QString gPostName;
extern QString gDeptCategoryCode;
extern QString gDeptCategoryName;
extern QString gPostCategoryCode;
extern QString gPostCategoryName;

extern QString gCompanyName;
extern QString gCompanyNameEn;

// The super-user's user id; it has no department and no post.
inline const QString kSuperUserId = QStringLiteral("超级用户");

// Sets the ten values in their fixed order (工号, 姓名, 职能部门编号, 职能部门名称, 岗位代号, 岗位名称,
// 部门类别代号, 部门类别名称, 岗位类别编号, 岗位类别名称); missing ones become empty.
void SetCurrentUserValues(const QStringList& ten);
void ClearCurrentUserValues();
QStringList CurrentUserValues();

// Opens a new shared connection from gConnectionString and brings its schema up to date; shows
// "错误信息：" and the reason on failure.
bool OpenConnection();
// Opens the shared connection anew after a lost connection; shows the reason on failure.
void ReopenConnection();

// The shared connection, for code that runs SQL.
Db& db();
