-- The daily collection reports: the payer column of parking spaces collected without a receipt (the
-- owner's column comes with the collection summary), and the indexes of their day ranges and exchange lookups.
ALTER TABLE 车位申请登记表 ADD COLUMN 地址 VARCHAR(200);
CREATE INDEX IF NOT EXISTS ix_WYZJ_ZJ_SKRQ ON WYZJ (ZJ_SKRQ);
CREATE INDEX IF NOT EXISTS 票据_开票部门_开票日期 ON 票据 (开票部门编号, 开票日期);
CREATE INDEX IF NOT EXISTS 票据_内换 ON 票据 (对应调换票据入库单, 内换票据编号);
