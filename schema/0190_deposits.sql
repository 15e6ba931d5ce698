-- Deposit items: a receipt line of such an item also books a paid receivable for the payer.
-- Closed periods per department up to a closing day, which the front desk's receipt save checks.
ALTER TABLE SETUPSFXM ADD COLUMN 押金 INTEGER DEFAULT 0;
ALTER TABLE 封帐 ADD COLUMN 职能部门代号 VARCHAR(20);
ALTER TABLE 封帐 ADD COLUMN 封帐日期 VARCHAR(10);
CREATE INDEX IF NOT EXISTS 封帐_部门日期 ON 封帐 (职能部门代号, 封帐日期);
