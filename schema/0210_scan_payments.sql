-- Scan payments taken at the front desk, one row per payment the service reported, and the
-- receivables found by the payment's order number (WYZJ.交易订单号 comes with the receivables).
CREATE TABLE IF NOT EXISTS 微信交易记录 (
    ID KEY_ID,
    交易单号 VARCHAR(100),
    管理处代号 VARCHAR(20),
    应收金额 NUMERIC(18,4),
    实收金额 NUMERIC(18,4),
    微信号 VARCHAR(100),
    类型 VARCHAR(50),
    日期 VARCHAR(50),
    ZH_ID INTEGER,
    商户订单号 VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS 微信交易记录_交易单号 ON 微信交易记录 (交易单号);
CREATE INDEX IF NOT EXISTS WYZJ_交易订单号 ON WYZJ (交易订单号);
