-- The internal-receipt exchange: the receipt a negative invoice reverses, and the department's
-- receipts of a day range that the exchange screen searches.

ALTER TABLE 票据 ADD COLUMN 红冲票据ID INTEGER;
CREATE INDEX IF NOT EXISTS 票据_红冲票据ID ON 票据 (红冲票据ID);
CREATE INDEX IF NOT EXISTS 票据_开票部门_开票日期 ON 票据 (开票部门编号, 开票日期);
