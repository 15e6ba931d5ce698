-- A request to the tax device is a claim of the one owner of outside acts: its row names the
-- claim (who holds it, what the invoice is for, how it ended), the road that asked (用途) and, for
-- a road whose store needs more than the request row (the receipt exchange's new invoice), what
-- that store records (开票内容), so that an invoice found after a crash is stored as its road would.
-- Rows made before keep an empty 认领ID and are still found by their workstation's disk id.
ALTER TABLE 发票请求流水号 ADD COLUMN 认领ID INTEGER;
ALTER TABLE 发票请求流水号 ADD COLUMN 用途 VARCHAR(20);
ALTER TABLE 发票请求流水号 ADD COLUMN 开票内容 TEXT;
CREATE INDEX IF NOT EXISTS 发票请求流水号_认领ID ON 发票请求流水号 (认领ID);
