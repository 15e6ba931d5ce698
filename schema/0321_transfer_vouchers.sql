-- Transfer vouchers: a parking registration's customer, and the receivables of a month by item.
ALTER TABLE 车位申请登记表 ADD COLUMN 客户编号 VARCHAR(30);
CREATE INDEX IF NOT EXISTS ix_WYZJ_ZJ_CNY_ZJ_LX ON WYZJ (ZJ_CNY, ZJ_LX);
