-- The front desk's collection history: a payer's receipts for other charge items are found by
-- the household on the receipt, and a receipt exchanged for a tax invoice carries the date and
-- the invoice's number; a refunded receipt is left out.
ALTER TABLE 票据 ADD COLUMN 退票日期 VARCHAR(19);
ALTER TABLE 票据 ADD COLUMN 内换日期 VARCHAR(19);
ALTER TABLE 票据 ADD COLUMN 内换票据编号 VARCHAR(30);

CREATE INDEX IF NOT EXISTS 票据_ZH_ID ON 票据 (ZH_ID);
