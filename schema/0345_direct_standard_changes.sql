-- Direct standard changes: a household standard is found by the room record behind it (the
-- correction of a record, the test whether another household still names it).
CREATE INDEX ix_WYDJ_TZ_ID ON WYDJ (TZ_ID);
