-- Bank direct debit: debit orders of an estate and month with one line per household account,
-- the estates assigned to a department, and the estate's merchant number and business type.
-- Dates are "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" text, money NUMERIC(18,4).
CREATE TABLE IF NOT EXISTS 业主银行扣缴单 (
    扣缴ID KEY_ID,
    扣缴单编号 VARCHAR(100) NOT NULL,
    管理处 VARCHAR(20),
    扣缴年月 VARCHAR(6),
    年月范围 VARCHAR(20),
    总金额 NUMERIC(18,4),
    扣缴成功金额 NUMERIC(18,4),
    收费项目 VARCHAR(1000),
    流水号 INTEGER,
    生成人 VARCHAR(20),
    czydh VARCHAR(20),
    Updatedate VARCHAR(19),
    导出文件名 VARCHAR(500),
    文件导出日期 VARCHAR(19),
    导出人 VARCHAR(20),
    扣缴确认日期 VARCHAR(19),
    确认人 VARCHAR(20),
    发票打印日期 VARCHAR(19)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_业主银行扣缴单_编号 ON 业主银行扣缴单 (扣缴单编号);
CREATE UNIQUE INDEX IF NOT EXISTS ux_业主银行扣缴单_文件 ON 业主银行扣缴单 (导出文件名);
CREATE INDEX IF NOT EXISTS ix_业主银行扣缴单_管理处 ON 业主银行扣缴单 (管理处, 扣缴年月);

CREATE TABLE IF NOT EXISTS 业主银行扣缴单清单 (
    扣缴清单ID KEY_ID,
    扣缴单编号 VARCHAR(100) NOT NULL,
    序 INTEGER,
    银行代码 VARCHAR(10),
    开户行名称 VARCHAR(100),
    账号 VARCHAR(50),
    账户名 VARCHAR(100),
    开户行所在省 VARCHAR(50),
    开户行所在市 VARCHAR(50),
    收费项目 VARCHAR(1000),
    金额 NUMERIC(18,4),
    扣缴成功 INTEGER DEFAULT 0,
    对应地址 VARCHAR(1000),
    业主 VARCHAR(200),
    备注 VARCHAR(500),
    ZJID TEXT,
    项目 VARCHAR(1000),
    项目金额 VARCHAR(1000),
    对应科目 VARCHAR(1000),
    证件类别 VARCHAR(50),
    证件编号 VARCHAR(50),
    手机 VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS ix_业主银行扣缴单清单_编号 ON 业主银行扣缴单清单 (扣缴单编号, 序);

-- Maintained outside: the estates assigned to a department.
CREATE TABLE IF NOT EXISTS 职能部门对应管理项目设置 (
    ID KEY_ID,
    职能部门编号 VARCHAR(20) NOT NULL,
    管理处代号 VARCHAR(20) NOT NULL,
    终止日期 VARCHAR(19)
);
CREATE INDEX IF NOT EXISTS ix_职能部门对应管理项目设置 ON 职能部门对应管理项目设置 (职能部门编号);

ALTER TABLE 设置管理处 ADD COLUMN 银联账号 VARCHAR(50);
ALTER TABLE 设置管理处 ADD COLUMN 代收业务类型 VARCHAR(10);

-- A confirmation and the invoicing find an order line's receivables by their link.
CREATE INDEX IF NOT EXISTS ix_WYZJ_扣缴清单ID ON WYZJ (扣缴清单ID);
