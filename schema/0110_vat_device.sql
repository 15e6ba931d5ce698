-- VAT invoices through the tax-control device: the invoicing server and the seller, each
-- department's tax key per invoicing workstation (with its printer and margins), the issue
-- requests, and the named settings the collection screens read.

CREATE TABLE IF NOT EXISTS 开票服务器及纳税人设置 (
    开票服务器域名 VARCHAR(200),
    服务器端口号 VARCHAR(20),
    纳税人识别号 VARCHAR(50),
    纳税人名称 VARCHAR(200),
    纳税人地址电话 VARCHAR(200),
    纳税人银行账号 VARCHAR(200)
);

CREATE TABLE IF NOT EXISTS 开票部门对应税控钥匙设置 (
    ID KEY_ID,
    部门代号 VARCHAR(20) NOT NULL,
    部门名称 VARCHAR(100),
    开票机器硬盘ID VARCHAR(100),
    开票机器地点 VARCHAR(200),
    税控钥匙标识 VARCHAR(100),
    税控钥匙密码 VARCHAR(100),
    打印机名称 VARCHAR(200),
    打印上边距 NUMERIC(18,4),
    打印左边距 NUMERIC(18,4),
    删除日期 VARCHAR(19)
);

CREATE INDEX IF NOT EXISTS 开票部门对应税控钥匙设置_工作站 ON 开票部门对应税控钥匙设置 (部门代号, 开票机器硬盘ID);

CREATE TABLE IF NOT EXISTS 发票请求流水号 (
    ID KEY_ID,
    发票请求流水号 VARCHAR(60) NOT NULL,
    部门代号 VARCHAR(20) NOT NULL,
    百旺发票类型代码 VARCHAR(10),
    流水号 INTEGER NOT NULL,
    发票请求年度 INTEGER NOT NULL,
    发票请求日期 VARCHAR(19),
    入库单编号 VARCHAR(30),
    发票代码 VARCHAR(30),
    发票号码 VARCHAR(30),
    开票类型 VARCHAR(20),
    原发票代码 VARCHAR(30),
    原发票号码 VARCHAR(30),
    合计金额 NUMERIC(18,4),
    合计税额 NUMERIC(18,4),
    发票作废日期 VARCHAR(19),
    作废人 VARCHAR(50),
    作废原因 VARCHAR(100)
);

CREATE UNIQUE INDEX IF NOT EXISTS 发票请求流水号_流水号 ON 发票请求流水号 (发票请求流水号);
CREATE INDEX IF NOT EXISTS 发票请求流水号_部门 ON 发票请求流水号 (部门代号, 流水号);

CREATE TABLE IF NOT EXISTS 系统设置表 (
    名称 VARCHAR(100) NOT NULL,
    值 VARCHAR(500)
);

-- The receipt columns the front desk writes and the invoice screens read.
ALTER TABLE 票据 ADD COLUMN 开票部门编号 VARCHAR(20);
ALTER TABLE 票据 ADD COLUMN 付款人 VARCHAR(200);
ALTER TABLE 票据 ADD COLUMN 金额 NUMERIC(18,4);
ALTER TABLE 票据 ADD COLUMN 预开 INTEGER;
ALTER TABLE 票据 ADD COLUMN 收款日期 VARCHAR(19);
ALTER TABLE 票据 ADD COLUMN 开票人 VARCHAR(50);
ALTER TABLE 票据 ADD COLUMN 收款人 VARCHAR(50);
ALTER TABLE 票据 ADD COLUMN 税额 NUMERIC(18,4);
ALTER TABLE 票据 ADD COLUMN 收款方式 VARCHAR(50);
ALTER TABLE 票据 ADD COLUMN 流水号 INTEGER;
ALTER TABLE 票据 ADD COLUMN ZH_ID INTEGER;
ALTER TABLE 票据 ADD COLUMN DJ_ID INTEGER;
ALTER TABLE 票据 ADD COLUMN CW_ID INTEGER;
ALTER TABLE 票据 ADD COLUMN 地址 VARCHAR(200);
ALTER TABLE 票据 ADD COLUMN 备注 VARCHAR(500);
ALTER TABLE 票据 ADD COLUMN 核销日期 VARCHAR(19);

CREATE INDEX IF NOT EXISTS 票据_票据编号 ON 票据 (票据编号);
