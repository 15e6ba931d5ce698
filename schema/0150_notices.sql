-- Payment notices: one row per notice, its receivables point at it through WYZJ.HBDJHM (indexed
-- with the receivables). The meter readings remember the receivable made from them so that
-- deleting the receivable makes the reading billable again.
CREATE TABLE HBDD (
    HB_ID KEY_ID,
    ZH_ID INTEGER,
    DZ VARCHAR(500),
    S_sh VARCHAR(30),
    S_CYBH VARCHAR(50),
    ZH_Name VARCHAR(100),
    ZJ_CNY VARCHAR(6),
    ZJ_CNY1 VARCHAR(6),
    JinE NUMERIC(18,4),
    DaXie VARCHAR(200),
    LXTJ VARCHAR(1000),
    FWXZ_DH VARCHAR(20)
);
CREATE INDEX ix_HBDD_ZH_ID_ZJ_CNY ON HBDD (ZH_ID, ZJ_CNY);

ALTER TABLE 单元抄表信息 ADD COLUMN 单据ID INTEGER;
ALTER TABLE 单元抄表信息 ADD COLUMN 单据生成 INTEGER DEFAULT 0;
CREATE INDEX ix_单元抄表信息_单据ID ON 单元抄表信息 (单据ID);

-- The office's address printed on its notices.
ALTER TABLE 设置管理处 ADD COLUMN 办公地址 VARCHAR(200);

-- Payment methods offered when a notice's rows are paid by date.
CREATE TABLE IF NOT EXISTS 收款方式列表 (
    ID KEY_ID,
    收款方式 VARCHAR(50)
);
