-- Staff, organisation, menu rights, special rights, grants and edit locks. Maintained by the
-- company's staff and rights administration; this program reads them.

CREATE TABLE 员工档案 (
    工号 VARCHAR(20) NOT NULL PRIMARY KEY,
    姓名 VARCHAR(50),
    帐号密码 VARCHAR(50),
    离职日期 VARCHAR(19),
    岗位编号 VARCHAR(20)
);

CREATE TABLE 职能部门类别 (
    部门类别代号 VARCHAR(20) NOT NULL PRIMARY KEY,
    部门类别名称 VARCHAR(50)
);

CREATE TABLE 职能部门new (
    职能部门编号 VARCHAR(20) NOT NULL PRIMARY KEY,
    职能部门名称 VARCHAR(100),
    职能部门类别代号 VARCHAR(20),
    对应部门代号 VARCHAR(20),
    终止日期 VARCHAR(19)
);

CREATE TABLE 岗位类别 (
    岗位类别编号 VARCHAR(20) NOT NULL PRIMARY KEY,
    岗位类别名称 VARCHAR(50)
);

CREATE TABLE 岗位信息new (
    岗位代号 VARCHAR(20) NOT NULL PRIMARY KEY,
    岗位名称 VARCHAR(100),
    职能部门代号 VARCHAR(20),
    岗位类别代号 VARCHAR(20),
    工号 VARCHAR(20),
    终止日期 VARCHAR(19)
);

CREATE TABLE 岗位员工new (
    ID KEY_ID,
    员工代号 VARCHAR(20) NOT NULL,
    岗位代号 VARCHAR(20) NOT NULL,
    离岗日期 VARCHAR(19),
    主要岗位 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_岗位员工new_员工 ON 岗位员工new (员工代号);

CREATE TABLE 岗位权限设置 (
    ID KEY_ID,
    组代号 VARCHAR(20) NOT NULL,
    岗位代号 VARCHAR(20) NOT NULL,
    授权 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_岗位权限设置_岗位 ON 岗位权限设置 (岗位代号);

CREATE TABLE GroupPrivilege (
    ID KEY_ID,
    GroupID VARCHAR(20) NOT NULL,
    FormName VARCHAR(100) NOT NULL,
    Popedom INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_GroupPrivilege_GroupID ON GroupPrivilege (GroupID);

CREATE TABLE 专项审核权限表 (
    ID KEY_ID,
    类型 VARCHAR(50) NOT NULL,
    部门代号 VARCHAR(20),
    岗位代号 VARCHAR(20)
);

CREATE TABLE 设置管理处 (
    GYD_ID KEY_ID,
    GYD_DH VARCHAR(20) NOT NULL UNIQUE,
    GYD_Name VARCHAR(100),
    商用物业 SMALLINT DEFAULT 0,
    对应部门代号 VARCHAR(20),
    终止日期 VARCHAR(19)
);

CREATE TABLE 授权小区 (
    ID KEY_ID,
    工号 VARCHAR(20),
    管理处代号 VARCHAR(20),
    CzyDH VARCHAR(20),
    Updatedate VARCHAR(19)
);
CREATE INDEX ix_授权小区_工号 ON 授权小区 (工号);

CREATE TABLE 授权部门 (
    ID KEY_ID,
    工号 VARCHAR(20),
    部门代号 VARCHAR(20),
    部门名称 VARCHAR(100),
    CzyDH VARCHAR(20),
    Updatedate VARCHAR(19)
);
CREATE INDEX ix_授权部门_工号 ON 授权部门 (工号);

CREATE TABLE 房产信息编辑设定 (
    ID KEY_ID,
    管理处 VARCHAR(20) NOT NULL,
    锁定 INTEGER,
    日期 VARCHAR(19)
);
CREATE INDEX ix_房产信息编辑设定_管理处 ON 房产信息编辑设定 (管理处);
