-- Every column an outside party's answer reaches keeps it as it came, of any length: a scan's
-- merchant order number, an e-invoice's links, the tax program's invoice number. A longer one
-- refused here would fail the answer's record at every try and leave money taken or an invoice
-- issued outside the books. The receipt's own keys (入库单编号, 票据编号) stay bounded: an answer
-- that does not fit them is kept whole on its claim and listed, never cut. SQLite keeps any length
-- in these columns already.
POSTGRESQL: ALTER TABLE 微信交易记录 ALTER COLUMN 商户订单号 TYPE TEXT;
POSTGRESQL: ALTER TABLE 票据 ALTER COLUMN PDFURL TYPE TEXT;
POSTGRESQL: ALTER TABLE 票据 ALTER COLUMN SPURL TYPE TEXT;
POSTGRESQL: ALTER TABLE 发票导出认领 ALTER COLUMN 发票号码 TYPE TEXT;
-- A claim whose answer's record failed carries the answer (应答内容, no 应答时间) until it is
-- recorded or set aside: every workstation's replay looks for them among all claims.
CREATE INDEX IF NOT EXISTS 外部操作认领_未记应答 ON 外部操作认领 (认领ID) WHERE 应答时间 IS NULL AND 应答内容 IS NOT NULL;
