-- A scan payment request is claimed before it leaves the desk: the receivables it pays are held
-- for it (one row each, so no second request can claim them) until the service's answer settles
-- the claim. The request row stays as the record of who sent it and how it ended.
CREATE TABLE IF NOT EXISTS 扫码支付申请 (
    申请ID KEY_ID,
    工作站 VARCHAR(100),
    收款人 VARCHAR(50),
    申请时间 VARCHAR(19),
    金额 NUMERIC(18,4),
    渠道 VARCHAR(20),
    状态 VARCHAR(10) NOT NULL,
    交易单号 VARCHAR(100),
    处理人 VARCHAR(50),
    处理时间 VARCHAR(19)
);
CREATE TABLE IF NOT EXISTS 扫码支付占用 (
    ZJ_ID INTEGER NOT NULL PRIMARY KEY,
    申请ID INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS 扫码支付占用_申请ID ON 扫码支付占用 (申请ID);
