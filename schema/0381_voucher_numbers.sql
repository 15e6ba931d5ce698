-- A voucher number (凭证编号) is handed out once; vouchers without one (the settlement's) stay
-- Null. Its own step, so that a database already holding duplicates is refused with them listed.
CREATE UNIQUE INDEX IF NOT EXISTS ux_报销单表_凭证编号 ON 报销单表 (凭证编号);
-- The next voucher serial is the largest one plus 1.
CREATE INDEX IF NOT EXISTS ix_报销单表_凭证流水号 ON 报销单表 (凭证流水号);
