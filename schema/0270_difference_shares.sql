-- The difference between a master meter and its sub-meters, one row per sub-meter share of a
-- master, office, kind and month, and per household: a meter whose household changed in the month
-- has a share for each. 单据生成 1 once the share was added to the receivables.
CREATE TABLE IF NOT EXISTS 差额分摊 (
    ID KEY_ID,
    管理处 VARCHAR(20) NOT NULL,
    年月 VARCHAR(6) NOT NULL,
    种类 VARCHAR(50) NOT NULL,
    总表编号 VARCHAR(50) NOT NULL,
    表具编号 VARCHAR(50) NOT NULL,
    耗量 NUMERIC(18,4),
    ZH_ID INTEGER,
    分摊数 NUMERIC(18,4),
    单价 NUMERIC(18,4),
    金额 NUMERIC(18,4),
    单据生成 INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_差额分摊 ON 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, ZH_ID);
