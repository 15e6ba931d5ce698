-- Income and transfer vouchers of a department: one numbering for both kinds, their lines and the
-- attachment list of an income voucher. An outside approval system sets 审批日期 and 审批同意.
CREATE TABLE IF NOT EXISTS 收入凭证 (
    ID KEY_ID,
    凭证编号 VARCHAR(30) NOT NULL,
    收款部门编号 VARCHAR(20),
    凭证日期 VARCHAR(19),
    收款方式 VARCHAR(50),
    摘要 VARCHAR(200),
    金额 NUMERIC(18,4),
    借方金额 NUMERIC(18,4),
    制单人 VARCHAR(50),
    流水号 INTEGER,
    转帐 INTEGER,
    交审日期 VARCHAR(19),
    审批日期 VARCHAR(19),
    审批同意 INTEGER,
    作废日期 VARCHAR(19),
    打印 INTEGER
);
-- Writers take the named lock of this table before they read the largest serial; the index
-- refuses a second voucher with a number already given.
CREATE UNIQUE INDEX IF NOT EXISTS ux_收入凭证_凭证编号 ON 收入凭证 (凭证编号);
CREATE INDEX IF NOT EXISTS ix_收入凭证_部门_日期 ON 收入凭证 (收款部门编号, 凭证日期);
CREATE INDEX IF NOT EXISTS ix_收入凭证_流水号 ON 收入凭证 (流水号);

-- Lines in sheet order: readers order by ID.
CREATE TABLE IF NOT EXISTS 收入凭证明细 (
    ID KEY_ID,
    凭证ID INTEGER NOT NULL,
    摘要 VARCHAR(200),
    科目代号 VARCHAR(50),
    科目名称 VARCHAR(100),
    借方金额 NUMERIC(18,4),
    贷方金额 NUMERIC(18,4)
);
CREATE INDEX IF NOT EXISTS ix_收入凭证明细_凭证ID ON 收入凭证明细 (凭证ID);

CREATE TABLE IF NOT EXISTS 收入凭证附件清单 (
    ID KEY_ID,
    凭证ID INTEGER NOT NULL,
    票据本编号 VARCHAR(30),
    票据编号 VARCHAR(100),
    付款人 VARCHAR(300),
    开票日期 VARCHAR(10),
    金额 NUMERIC(18,4),
    税额 NUMERIC(18,4),
    开票人 VARCHAR(50),
    收款人 VARCHAR(50),
    收款日期 VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS ix_收入凭证附件清单_凭证ID ON 收入凭证附件清单 (凭证ID);

-- The ledger account of a charge item by the nature of a receivable's month, kept by accounting.
CREATE TABLE IF NOT EXISTS 收款年月性质对应科目设置 (
    ID KEY_ID,
    收费项目代号 VARCHAR(30),
    收费项目名称 VARCHAR(100),
    性质 VARCHAR(20),
    对应科目代号 VARCHAR(30)
);
CREATE INDEX IF NOT EXISTS ix_收款年月性质对应科目设置 ON 收款年月性质对应科目设置 (收费项目代号, 性质);

ALTER TABLE 收款方式列表 ADD COLUMN 对应科目 VARCHAR(30);
ALTER TABLE 收款方式列表 ADD COLUMN 手续费 INTEGER;
ALTER TABLE 收款方式列表 ADD COLUMN 费率 NUMERIC(18,6);

-- A link column leads each index: a void finds the rows holding its number, a gathering the
-- department's unbooked rows by date.
CREATE INDEX IF NOT EXISTS 票据_收款凭证 ON 票据 (收款凭证编号, 开票部门编号, 收款日期);
CREATE INDEX IF NOT EXISTS 票据_税额凭证 ON 票据 (税额凭证编号, 开票部门编号, 开票日期);
CREATE INDEX IF NOT EXISTS 票据_退票凭证 ON 票据 (退票凭证编号, 开票部门编号, 退票日期);
CREATE INDEX IF NOT EXISTS 票据_内换凭证 ON 票据 (内换凭证编号, 开票部门编号, 内换日期);
CREATE INDEX IF NOT EXISTS ix_WYZJ_凭证号码 ON WYZJ (凭证号码);
