-- Renovation: a household's registrations, their charge lines with receipts and refunds, their
-- documents; the refund vouchers' extra columns and attachment records; the tax-control machines
-- the charge grid reads (maintained outside the program).

-- A registration is open while 完工日期 is Null; a household has at most one open, which the
-- registration checks under the household's write lock.
CREATE TABLE IF NOT EXISTS 装修登记 (
    ID KEY_ID,
    ZH_ID INTEGER,
    登记日期 VARCHAR(10),
    地址 VARCHAR(200),
    业主姓名 VARCHAR(100),
    业主联系方法 VARCHAR(100),
    开工日期 VARCHAR(10),
    装修单位 VARCHAR(200),
    装修负责人 VARCHAR(100),
    装修负责人联系方法 VARCHAR(100),
    设计图 INTEGER DEFAULT 0,
    领取须知 INTEGER DEFAULT 0,
    认可 INTEGER DEFAULT 0,
    完工日期 VARCHAR(10),
    备注 VARCHAR(500),
    办理人 VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ix_装修登记_ZH_ID_完工日期 ON 装修登记 (ZH_ID, 完工日期);

CREATE TABLE IF NOT EXISTS 装修收款 (
    ID KEY_ID,
    装修ID INTEGER,
    收款日期 VARCHAR(10),
    票据入库单编号 VARCHAR(50),
    票据编号 VARCHAR(50),
    收费项目 VARCHAR(100),
    科目编号 VARCHAR(50),
    数量 NUMERIC(18,4),
    单价 NUMERIC(18,4),
    金额 NUMERIC(18,4),
    票据类型 VARCHAR(100),
    收款人 VARCHAR(100),
    退款日期 VARCHAR(10),
    退款金额 NUMERIC(18,4),
    退款人 VARCHAR(100),
    备注 VARCHAR(500),
    处理结束 INTEGER DEFAULT 0,
    票据打印 INTEGER DEFAULT 0,
    收费项目代号 VARCHAR(20),
    退款支付凭证编号 VARCHAR(50),
    退款说明 VARCHAR(500)
);
CREATE INDEX IF NOT EXISTS ix_装修收款_装修ID ON 装修收款 (装修ID);

CREATE TABLE IF NOT EXISTS 装修附件情况 (
    ID KEY_ID,
    装修ID INTEGER,
    附件类型 VARCHAR(100),
    附件名称 VARCHAR(200),
    文件名 VARCHAR(260),
    内容 BLOB
);
CREATE INDEX IF NOT EXISTS ix_装修附件情况_装修ID ON 装修附件情况 (装修ID);

CREATE TABLE IF NOT EXISTS 报销附件 (
    ID KEY_ID,
    报销单明细ID INTEGER,
    附件类型 VARCHAR(200),
    项目 VARCHAR(100),
    金额 NUMERIC(18,4),
    附件数量 INTEGER,
    CzyDH VARCHAR(20),
    Updatedate VARCHAR(19)
);
CREATE INDEX IF NOT EXISTS ix_报销附件_报销单明细ID ON 报销附件 (报销单明细ID);

ALTER TABLE 报销单表 ADD COLUMN 凭证编号 VARCHAR(50);
ALTER TABLE 报销单表 ADD COLUMN 凭证流水号 INTEGER;
ALTER TABLE 报销单表 ADD COLUMN 报批日期 VARCHAR(10);
ALTER TABLE 报销单表 ADD COLUMN 财务支付确认日期 VARCHAR(10);
ALTER TABLE 报销单表 ADD COLUMN 审批日期 VARCHAR(10);
ALTER TABLE 报销单表 ADD COLUMN 审批通过 INTEGER DEFAULT 0;

CREATE TABLE IF NOT EXISTS 票据税控机 (
    ID KEY_ID,
    税控机编号 VARCHAR(50),
    启用日期 VARCHAR(10),
    终止日期 VARCHAR(10),
    使用单位 VARCHAR(20),
    税控码 VARCHAR(100),
    税务登记号 VARCHAR(100),
    开户银行 VARCHAR(100),
    银行帐号 VARCHAR(100),
    软件名称 VARCHAR(200),
    启动后名称 VARCHAR(200),
    对应票据类型 VARCHAR(20),
    行数 INTEGER,
    编号获取 VARCHAR(50),
    设备名称 VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS ix_票据税控机_使用单位_对应票据类型 ON 票据税控机 (使用单位, 对应票据类型);
