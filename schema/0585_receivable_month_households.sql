-- On PostgreSQL the receivables of a month and item in household order: a run checks the keys it
-- is about to write with one range read per month and item over its households, instead of one
-- index descent per key; the wider index serves whatever the month and item index served, as the
-- server's statistics tell its planner. SQLite, which seeks the keys by household, keeps the
-- narrower index: with the wider one its planner, which has no statistics, read a month's
-- receivables by item through another index at several times the cost.
POSTGRESQL: CREATE INDEX IF NOT EXISTS ix_WYZJ_ZJ_CNY_ZJ_LX_ZH_ID ON WYZJ (ZJ_CNY, ZJ_LX, ZH_ID);
POSTGRESQL: DROP INDEX IF EXISTS ix_WYZJ_ZJ_CNY_ZJ_LX;
