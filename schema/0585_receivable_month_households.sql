-- The receivables of a month and item in household order: a run checks the keys it is about to
-- write with one range read per month and item over its households, instead of one index descent
-- per key. It serves whatever the month and item index served before.
CREATE INDEX IF NOT EXISTS ix_WYZJ_ZJ_CNY_ZJ_LX_ZH_ID ON WYZJ (ZJ_CNY, ZJ_LX, ZH_ID);
DROP INDEX IF EXISTS ix_WYZJ_ZJ_CNY_ZJ_LX;
