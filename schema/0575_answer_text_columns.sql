-- What an outside party's answer carries (a scan's order number, payer account and time, an online
-- order's number) is kept as it came, of any length: a longer one refused here would leave a
-- payment taken and recorded nowhere. SQLite keeps any length in these columns already.
POSTGRESQL: ALTER TABLE 微信交易记录 ALTER COLUMN 交易单号 TYPE TEXT;
POSTGRESQL: ALTER TABLE 微信交易记录 ALTER COLUMN 微信号 TYPE TEXT;
POSTGRESQL: ALTER TABLE 微信交易记录 ALTER COLUMN 日期 TYPE TEXT;
POSTGRESQL: ALTER TABLE WYZJ ALTER COLUMN 交易订单号 TYPE TEXT;
POSTGRESQL: ALTER TABLE 外部操作对象 ALTER COLUMN 对象键 TYPE TEXT;
POSTGRESQL: ALTER TABLE 外部操作占用 ALTER COLUMN 对象键 TYPE TEXT;
