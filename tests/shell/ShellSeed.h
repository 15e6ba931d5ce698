// A small organisation for the shell's tests: two departments, a cashier with one post, a manager
// with two posts, an employee who has left and one whose only post has ended.
#pragma once
#include "shell/Globals.h"

inline void SeedOrganisation()
{
    Db& d = db();
    d.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', '管理处')");
    d.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('D1', '一处', '01')");
    d.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('D2', '二处', '01')");
    d.exec("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('C1', '收费类')");
    d.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES ('P1', '收费员', 'D1', 'C1')");
    d.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES ('P2', '经理', 'D2', 'C1')");
    d.exec("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('1001', '张敏', 'pw')");
    d.exec("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('1002', '李强', 'pw')");
    d.exec("INSERT INTO 员工档案 (工号, 姓名, 帐号密码, 离职日期) VALUES ('1003', '王芳', 'pw', '2026-06-30')");
    d.exec("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('1004', '赵六', 'pw')");
    d.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('1001', 'P1', 1)");
    d.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('1002', 'P1', 1)");
    d.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('1002', 'P2', 0)");
    d.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('1003', 'P1', 1)");
    d.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES ('1004', 'P1', 1, '2026-01-01')");
}
