-- Receivables: the ledger row WYZJ, one per debtor, charge item and month, kept so by its writers
-- (difference and split rows share a key, so there is no unique constraint). Months are "yyyymm"
-- text, dates "YYYY-MM-DD" and date-times "YYYY-MM-DD HH:MM:SS" text, money NUMERIC(18,4).
CREATE TABLE WYZJ (
    ZJ_ID KEY_ID,
    ZH_ID INTEGER,
    ZL_ID INTEGER,
    DJ_ID INTEGER,
    CW_ID INTEGER,
    ZJ_LX VARCHAR(20),
    ZJ_CNY VARCHAR(6),
    ZJ_JE NUMERIC(18,4),
    ZJ_DX VARCHAR(200),
    FWXZ_DH VARCHAR(20),
    GYD VARCHAR(20),
    ZJ_HM VARCHAR(20),
    ZJ_BZ VARCHAR(200),
    备注 VARCHAR(500),
    费用说明 VARCHAR(500),
    ZJ_BDRQ VARCHAR(10),
    ZJ_SKRQ VARCHAR(19),
    收款人 VARCHAR(100),
    收款人ID VARCHAR(20),
    收款方式 VARCHAR(50),
    收款方式ID INTEGER,
    发票号码 VARCHAR(50),
    票据入库单编号 VARCHAR(100),
    票据类型 VARCHAR(20),
    收入 NUMERIC(18,4),
    交易订单号 VARCHAR(100),
    扣缴清单ID INTEGER,
    HBDJHM INTEGER,
    ZJ_JZRQ VARCHAR(10),
    ZJ_TZRQ VARCHAR(10),
    ZJ_TKRQ VARCHAR(10),
    退款凭证编号 VARCHAR(50),
    凭证号码 VARCHAR(50),
    上次抄见数 NUMERIC(18,4),
    本次抄见数 NUMERIC(18,4),
    抄表日期 VARCHAR(10),
    表具种类 VARCHAR(50),
    实耗数 NUMERIC(18,4),
    单价 NUMERIC(18,4),
    Updatedate VARCHAR(19),
    CZY_ID VARCHAR(20),
    CzyDh VARCHAR(20),
    interacted INTEGER
);
-- The writers' duplicate test looks rows up by household, item and month.
CREATE INDEX ix_WYZJ_ZH_ID_ZJ_LX_ZJ_CNY ON WYZJ (ZH_ID, ZJ_LX, ZJ_CNY);
CREATE INDEX ix_WYZJ_ZL_ID ON WYZJ (ZL_ID);
-- Notices read and release their rows by notice number.
CREATE INDEX ix_WYZJ_HBDJHM ON WYZJ (HBDJHM);

-- Leases of a household's room, as billing reads them; the lease screen owns the table.
CREATE TABLE IF NOT EXISTS 租赁户表 (
    ZL_ID KEY_ID,
    租赁ID INTEGER,
    ZH_ID INTEGER,
    户主名称 VARCHAR(100),
    退租日期 VARCHAR(10)
);

-- Closed periods, maintained outside this program; an estate's month is closed from 封帐年月 on.
CREATE TABLE IF NOT EXISTS 封帐 (
    管理处 VARCHAR(20),
    封帐年月 VARCHAR(6)
);
