// Who the program works for: the ten values fixed at login, always set together, and the office
// scope loaded for them. One value, read and replaced through currentUser().
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

struct AuthorisedEstate {
    QString 管理处代号;
    QString Gyd_name;
    qint16 商用物业 = 0;   // 0 residential, 1 commercial, 2 mixed
};

struct AuthorisedDepartment {
    QString 部门代号;
    QString 部门名称;
};

// The super-user's user id; it has no department and no post.
inline const QString kSuperUserId = QStringLiteral("超级用户");

struct CurrentUser {
    // The ten current-user values, in their fixed order.
    QString gUserId;            // 工号; kSuperUserId for the super-user
    QString gUserName;          // 姓名
    QString gDeptCode;          // 职能部门编号 of the chosen post
    QString gDeptName;          // 职能部门名称
    QString gPostCode;          // 岗位代号
    QString gPostName;          // 岗位名称
    QString gDeptCategoryCode;  // 部门类别代号
    QString gDeptCategoryName;  // 部门类别名称
    QString gPostCategoryCode;  // 岗位类别编号
    QString gPostCategoryName;  // 岗位类别名称

    // The post's special right "项目管理", and the offices and departments granted to the user.
    bool gProjectAuditRight = false;
    std::vector<AuthorisedEstate> gAuthorisedEstates;
    std::vector<AuthorisedDepartment> gAuthorisedDepartments;

    // From the ten values in their fixed order; missing ones are empty.
    static CurrentUser fromValues(const QStringList& ten);
    static CurrentUser superUser() { return fromValues({kSuperUserId}); }
    QStringList values() const;
    bool isSuperUser() const { return gUserId == kSuperUserId; }
};

// The one current user; empty before a login and after a refused one.
CurrentUser& currentUser();
