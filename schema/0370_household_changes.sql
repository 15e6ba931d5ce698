-- The dated household history of the rooms, the leases' own columns, and the reductions that the
-- neighbouring approval system records. Dates are "YYYY-MM-DD" text, as in 业主表.
CREATE TABLE 业主信息变更 (
    ID KEY_ID,
    S_ID INTEGER,
    ZH_ID INTEGER,
    姓名 VARCHAR(100),
    说明 VARCHAR(50),
    变更日期 VARCHAR(10),
    签报文号 VARCHAR(100),
    购房日期 VARCHAR(10),
    进户日期 VARCHAR(10),
    开始收费日期 VARCHAR(10),
    联系方式 VARCHAR(100),
    工作单位 VARCHAR(200),
    身份证 VARCHAR(50),
    备注 VARCHAR(500),
    车牌号 VARCHAR(50),
    电话 VARCHAR(50),
    CZY_ID VARCHAR(20),
    updatedate VARCHAR(19),
    BG_xzh VARCHAR(200)
);
CREATE INDEX ix_业主信息变更_room ON 业主信息变更 (S_ID, 变更日期);
CREATE INDEX ix_业主信息变更_household ON 业主信息变更 (ZH_ID);

ALTER TABLE 租赁户表 ADD COLUMN 租赁人 VARCHAR(100);
ALTER TABLE 租赁户表 ADD COLUMN 身份证 VARCHAR(50);
ALTER TABLE 租赁户表 ADD COLUMN 合同编号 VARCHAR(50);
ALTER TABLE 租赁户表 ADD COLUMN 起租日期 VARCHAR(10);
ALTER TABLE 租赁户表 ADD COLUMN 联系电话 VARCHAR(50);
CREATE INDEX ix_租赁户表_household ON 租赁户表 (ZH_ID);

-- Maintained by the approval system; this program only reads it.
CREATE TABLE 签报减免信息 (
    ID KEY_ID,
    文号 VARCHAR(50),
    ZH_ID INTEGER,
    项目名称 VARCHAR(100),
    减免开始日期 VARCHAR(10),
    减免结束日期 VARCHAR(10),
    OLD应收金额 NUMERIC(18,4),
    应收金额 NUMERIC(18,4),
    减免金额 NUMERIC(18,4),
    减免日期 VARCHAR(10)
);
CREATE INDEX ix_签报减免信息_date ON 签报减免信息 (减免日期);
CREATE INDEX ix_签报减免信息_household ON 签报减免信息 (ZH_ID);
