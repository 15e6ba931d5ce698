-- Opening balances: what a household owed per charge item when its account was carried into the
-- program (WYZQ, kept by an outside tool and only read here), and the receipts against them (WYSZ,
-- written by the older settlement alone). The monthly, collection-summary and comprehensive
-- reports read both.
CREATE TABLE IF NOT EXISTS WYZQ (
    QC_ID KEY_ID,
    ZH_ID INTEGER,
    QC_LX VARCHAR(20),
    QC_yszj NUMERIC(18,4),
    FWXZ_DH VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_WYZQ_ZH_ID ON WYZQ (ZH_ID);

CREATE TABLE IF NOT EXISTS WYSZ (
    SZ_ID KEY_ID,
    QC_ID INTEGER,
    sz_cny VARCHAR(6),
    SZ_szrq VARCHAR(10),
    SZ_Je NUMERIC(18,4),
    CZY_ID VARCHAR(20),
    interacted INTEGER DEFAULT 0,
    Updatedate VARCHAR(19)
);
-- The reports sum receipts per opening balance and date.
CREATE INDEX IF NOT EXISTS ix_WYSZ_QC_ID_SZ_szrq ON WYSZ (QC_ID, SZ_szrq);
