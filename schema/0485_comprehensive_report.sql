-- Opening balances of the chosen items, read by the comprehensive monthly report.
CREATE INDEX IF NOT EXISTS ix_WYZQ_QC_lx ON WYZQ (QC_lx, ZH_ID);
