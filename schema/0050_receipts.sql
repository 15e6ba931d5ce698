-- Receipt books: books taken into stock, issued to departments (and shared with others), and
-- their receipts. A receipt is free while 开票日期 and 作废日期 are both empty.

CREATE TABLE IF NOT EXISTS 票据入库单 (
    入库单编号 VARCHAR(30) NOT NULL PRIMARY KEY,
    票据类型编号 VARCHAR(20)
);

CREATE TABLE IF NOT EXISTS 票据 (
    ID KEY_ID,
    票据编号 VARCHAR(30) NOT NULL,
    入库单编号 VARCHAR(30) NOT NULL,
    开票日期 VARCHAR(19),
    作废日期 VARCHAR(19),
    作废原因 VARCHAR(100),
    作废人 VARCHAR(20),
    实际票据编号 VARCHAR(30)
);

CREATE INDEX IF NOT EXISTS 票据_入库单 ON 票据 (入库单编号, 票据编号);

CREATE TABLE IF NOT EXISTS 票据领用记录 (
    票据领用记录编号 VARCHAR(30) NOT NULL PRIMARY KEY,
    领用部门代号 VARCHAR(20)
);

CREATE TABLE IF NOT EXISTS 票据领用清单 (
    ID KEY_ID,
    领用记录编号 VARCHAR(30) NOT NULL,
    入库单编号 VARCHAR(30) NOT NULL,
    核销日期 VARCHAR(19),
    归还日期 VARCHAR(19)
);

CREATE TABLE IF NOT EXISTS 票据共用设置 (
    ID KEY_ID,
    共用部门编号 VARCHAR(20) NOT NULL,
    领用部门编号 VARCHAR(20) NOT NULL
);
