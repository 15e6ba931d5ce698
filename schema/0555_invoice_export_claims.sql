-- What an invoice exported to the tax program's files is for, recorded before the import file is
-- written: after a crash the issued invoice found in the result folder is stored for it, or what it
-- names (the receipts it reverses or replaces, the receivables, the order) is refused until it is
-- settled, so that nothing gets a second invoice.
CREATE TABLE IF NOT EXISTS 发票导出认领 (
    认领ID KEY_ID,
    单据号 VARCHAR(20) NOT NULL,
    工作站 VARCHAR(100) NOT NULL,
    管理处 VARCHAR(100),
    用途 VARCHAR(20) NOT NULL,
    原票据ID VARCHAR(2000),
    应收款ID VARCHAR(4000),
    订单号 VARCHAR(100),
    导出人 VARCHAR(50),
    导出时间 VARCHAR(19),
    状态 VARCHAR(10) NOT NULL,
    发票入库单编号 VARCHAR(50),
    发票号码 VARCHAR(50),
    处理人 VARCHAR(50),
    处理时间 VARCHAR(19)
);
CREATE UNIQUE INDEX IF NOT EXISTS 发票导出认领_单据号 ON 发票导出认领 (单据号, 工作站);
CREATE INDEX IF NOT EXISTS 发票导出认领_状态 ON 发票导出认领 (状态);
