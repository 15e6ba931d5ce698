-- The estate dashboard and the management-office details: the office's descriptive columns and
-- attached files, the building's steward, and the tables of receivables, parking, repair orders
-- and complaints the dashboard reads (created here only when no earlier script made them; their
-- own areas define them in full).

ALTER TABLE 设置管理处 ADD COLUMN GYD_FzrName VARCHAR(50);
ALTER TABLE 设置管理处 ADD COLUMN GYD_DZ VARCHAR(200);
ALTER TABLE 设置管理处 ADD COLUMN GYD_TEL VARCHAR(50);
ALTER TABLE 设置管理处 ADD COLUMN GYD_WXTEL VARCHAR(50);
ALTER TABLE 设置管理处 ADD COLUMN 传真 VARCHAR(50);
ALTER TABLE 设置管理处 ADD COLUMN 联系电话1 VARCHAR(50);
ALTER TABLE 设置管理处 ADD COLUMN 联系电话2 VARCHAR(50);
ALTER TABLE 设置管理处 ADD COLUMN 总建筑面积 NUMERIC(18,4);
ALTER TABLE 设置管理处 ADD COLUMN 绿化面积 NUMERIC(18,4);
ALTER TABLE 设置管理处 ADD COLUMN 管理处基本情况 VARCHAR(4000);

-- One row per file attached to an office; 内容 is Null for an empty file.
CREATE TABLE 设置管理处资料 (
    ID KEY_ID,
    管理处 VARCHAR(20),
    文件名 VARCHAR(260),
    内容 BLOB
);
CREATE INDEX ix_设置管理处资料_管理处 ON 设置管理处资料 (管理处);

ALTER TABLE 楼表 ADD COLUMN 楼宇管家 VARCHAR(50);
ALTER TABLE 楼表 ADD COLUMN 联系电话 VARCHAR(50);

CREATE TABLE IF NOT EXISTS 车库名 (
    ID KEY_ID,
    管理处 VARCHAR(20),
    车库编号 VARCHAR(20),
    车库名 VARCHAR(100)
);

CREATE TABLE IF NOT EXISTS 车位申请登记表 (
    登记ID KEY_ID,
    管理处 VARCHAR(20),
    车库编号 VARCHAR(20),
    车位编号 VARCHAR(20),
    牌照号 VARCHAR(50)
);

CREATE TABLE IF NOT EXISTS PG派工单 (
    ID KEY_ID,
    编号 VARCHAR(30),
    ZH_ID INTEGER,
    报修时间 VARCHAR(19),
    报修内容 VARCHAR(1000),
    派工日期 VARCHAR(19),
    维修完成 INTEGER,
    未完成原因 VARCHAR(500),
    销单日期 VARCHAR(19)
);
CREATE INDEX IF NOT EXISTS ix_PG派工单_ZH_ID ON PG派工单 (ZH_ID);

CREATE TABLE IF NOT EXISTS 投诉信息 (
    ID KEY_ID,
    投诉编号 VARCHAR(30),
    流水号 VARCHAR(30),
    部门编号 VARCHAR(20),
    部门名称 VARCHAR(100),
    管理处代号 VARCHAR(20),
    S_ID INTEGER,
    投诉人 VARCHAR(100),
    地址 VARCHAR(200),
    联系电话 VARCHAR(50),
    投诉时间 VARCHAR(19),
    投诉类别 VARCHAR(50),
    投诉方式 VARCHAR(50),
    投诉内容 VARCHAR(2000),
    调查情况 VARCHAR(2000),
    接待人 VARCHAR(50),
    处理状态 VARCHAR(50),
    处理时间 VARCHAR(19),
    处理结果 VARCHAR(2000),
    结果满意度 INTEGER,
    回访记录 VARCHAR(2000),
    回访人 VARCHAR(50),
    撤销时间 VARCHAR(19),
    回访时间 VARCHAR(19)
);
CREATE INDEX IF NOT EXISTS ix_投诉信息_S_ID ON 投诉信息 (S_ID);
