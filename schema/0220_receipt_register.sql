-- The receipt register: the collections table a neighbouring system keeps per receipt (a void
-- deletes the receipt's rows), and the indexes its lists, counts and receivable releases use.

CREATE TABLE IF NOT EXISTS 实际收款表 (
    ID KEY_ID,
    票据编号 VARCHAR(30),
    入库单编号 VARCHAR(30)
);

CREATE INDEX IF NOT EXISTS 实际收款表_入库单 ON 实际收款表 (入库单编号, 票据编号);
CREATE INDEX IF NOT EXISTS 票据_开票部门_收款日期 ON 票据 (开票部门编号, 收款日期);
CREATE INDEX IF NOT EXISTS 票据_开票日期 ON 票据 (开票日期);
CREATE INDEX IF NOT EXISTS ix_WYZJ_票据入库单编号_发票号码 ON WYZJ (票据入库单编号, 发票号码);
