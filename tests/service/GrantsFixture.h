// The organisation of the grant screens: departments A (总部) with A1 (一处) and A2 (二处), A2
// with A21 (二处一组); B hangs under A by an ended link, B1 under B; C has two current parents,
// A1 and A2. Offices 01 (A1), 02 and 10 (A2), 03 (ended, mixed, A1), 9 (commercial, A2).
// Employees: 1001 张敏 (post PA1 in A1), 1002 李强 the user (post PA2 in A2), 1003 王芳 (left),
// 1004 张敏 (post PA21 in A21, a second post PA1b in A1), 1005 赵六 (no 岗位编号).
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "platform/Clock.h"
#include "shell/CurrentUser.h"

class GrantsFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1002", "李强", "A2", "二处", "PA2", "主任"});
        exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', '管理处')");
        exec("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('01', '管理')");
        for (const auto& [code, name] : std::vector<std::pair<QString, QString>>{
                 {"A", "总部"}, {"A1", "一处"}, {"A2", "二处"}, {"A21", "二处一组"}, {"B", "旧部"}, {"B1", "旧部一组"}, {"C", "联合组"}})
            exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES (?, ?, '01')", {code, name});
        link("A1", "A");
        link("A2", "A");
        link("A21", "A2");
        link("B", "A", "2025-01-01");
        link("B1", "B");
        link("C", "A1");
        link("C", "A2");
        office("01", "一号苑", 0, "A1");
        office("02", "二号苑", 0, "A2");
        office("10", "十号苑", 0, "A2");
        office("03", "旧苑", 2, "A1", "2025-06-30");
        office("9", "商场", 1, "A2");
        employee("1001", "张敏", "PA1");
        employee("1002", "李强", "PA2");
        employee("1003", "王芳", "PA1", "2026-01-31");
        employee("1004", "张敏", "PA21");
        employee("1005", "赵六", QString());
        post("PA1", "收费员", "A1", "1001");
        post("PA2", "主任", "A2", "1002");
        post("PA21", "组长", "A21", "1004");
        post("PA1b", "出纳", "A1", "1004");
        exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('1001', 'PA1', 1)");
        exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('1002', 'PA2', 1)");
        exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('1004', 'PA21', 1)");
        exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('1004', 'PA1b', 0)");
    }

    void link(const QString& code, const QString& parent, const QVariant& ended = {})
    {
        exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 终止日期) VALUES (?, ?, ?)", {code, parent, ended});
    }
    void office(const QString& code, const QString& name, int kind, const QString& dept, const QVariant& ended = {})
    {
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES (?, ?, ?, ?, ?)",
             {code, name, kind, dept, ended});
    }
    void employee(const QString& staff, const QString& name, const QString& post, const QVariant& left = {})
    {
        exec("INSERT INTO 员工档案 (工号, 姓名, 岗位编号, 离职日期) VALUES (?, ?, ?, ?)",
             {staff, name, post.isEmpty() ? QVariant() : QVariant(post), left});
    }
    void post(const QString& code, const QString& name, const QString& dept, const QString& staff)
    {
        exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号, 工号) VALUES (?, ?, ?, '01', ?)",
             {code, name, dept, staff});
    }
    int count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table).toInt(); }

    FixedClock clock_{QDateTime(QDate(2026, 3, 15), QTime(10, 30))};
};
