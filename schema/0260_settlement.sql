-- The final settlement of a household: the refund payment vouchers it makes (the renovation refunds
-- write the same tables) and the claimants' bank cards it reads.

-- A voucher number is handed out once: writers take it under the named lock of this table, and
-- the unique index refuses a second voucher with a number already taken.
CREATE TABLE IF NOT EXISTS 报销单表 (
    报销单ID KEY_ID,
    报销单编号 VARCHAR(50),
    部门类别编号 VARCHAR(20),
    部门代号 VARCHAR(20),
    流水号 INTEGER,
    报销费用类别 VARCHAR(50),
    报销类型 VARCHAR(50),
    报销日期 VARCHAR(10),
    付款方式 VARCHAR(50),
    发卡银行 VARCHAR(100),
    银行卡种类 VARCHAR(100),
    银行卡号 VARCHAR(100),
    报销单类型 VARCHAR(50),
    制单人 VARCHAR(100),
    报销人 VARCHAR(100),
    备注 VARCHAR(500),
    CzyDH VARCHAR(20),
    Updatedate VARCHAR(19)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_报销单表_报销单编号 ON 报销单表 (报销单编号);
-- The next serial is the largest one plus 1.
CREATE INDEX IF NOT EXISTS ix_报销单表_流水号 ON 报销单表 (流水号);

CREATE TABLE IF NOT EXISTS 报销单明细 (
    ID KEY_ID,
    报销单ID INTEGER,
    摘要 VARCHAR(500),
    科目代号 VARCHAR(50),
    金额 NUMERIC(18,4),
    CzyDH VARCHAR(20),
    Updatedate VARCHAR(19)
);
CREATE INDEX IF NOT EXISTS ix_报销单明细_报销单ID ON 报销单明细 (报销单ID);

-- Employees' bank cards, maintained outside this program.
CREATE TABLE IF NOT EXISTS 银行卡设置 (
    员工编号 VARCHAR(20) NOT NULL PRIMARY KEY,
    卡号 VARCHAR(50),
    卡名 VARCHAR(100),
    银行 VARCHAR(100)
);
