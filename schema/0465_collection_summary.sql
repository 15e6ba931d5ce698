-- The collection summary reads refunds by their day and opening-balance receipts by theirs.
CREATE INDEX IF NOT EXISTS ix_WYZJ_ZJ_TKRQ ON WYZJ (ZJ_TKRQ);
CREATE INDEX IF NOT EXISTS ix_WYSZ_SZ_szrq ON WYSZ (SZ_szrq);
