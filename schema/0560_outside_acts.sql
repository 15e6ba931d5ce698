-- Every act asked of an outside party that cannot be undone here (a scan charge, an invoice from
-- the tax device, the tax program's files or the e-invoice service) is claimed first: one row
-- naming who holds it (the workstation and this run of the program), until when its request may
-- still be in flight (by the database's clock), and how it ended; one row for each receivable,
-- receipt or order it is for; and, while it is open, one hold of each, so that no second act and
-- no other write takes them. The answer is recorded on the claim before it is used.
CREATE TABLE IF NOT EXISTS 外部操作认领 (
    认领ID KEY_ID,
    类别 VARCHAR(10) NOT NULL,
    工作站 VARCHAR(100) NOT NULL,
    运行ID VARCHAR(40) NOT NULL,
    经办人 VARCHAR(50),
    申请时间 VARCHAR(19) NOT NULL,
    截止时间 VARCHAR(19) NOT NULL,
    心跳时间 VARCHAR(19),
    状态 VARCHAR(10) NOT NULL,
    应答单号 VARCHAR(200),
    应答金额 NUMERIC(18,4),
    应答时间 VARCHAR(19),
    应答记录ID INTEGER,
    处理人 VARCHAR(50),
    处理时间 VARCHAR(19),
    处理说明 VARCHAR(400)
);
CREATE INDEX IF NOT EXISTS 外部操作认领_状态 ON 外部操作认领 (状态);
-- A receivable or receipt by its id (对象键 empty), an order by its number (对象ID 0).
CREATE TABLE IF NOT EXISTS 外部操作对象 (
    认领ID INTEGER NOT NULL,
    对象类别 VARCHAR(10) NOT NULL,
    对象ID BIGINT NOT NULL,
    对象键 VARCHAR(100) NOT NULL,
    PRIMARY KEY (认领ID, 对象类别, 对象ID, 对象键)
);
CREATE INDEX IF NOT EXISTS 外部操作对象_对象 ON 外部操作对象 (对象类别, 对象ID, 对象键);
CREATE TABLE IF NOT EXISTS 外部操作占用 (
    对象类别 VARCHAR(10) NOT NULL,
    对象ID BIGINT NOT NULL,
    对象键 VARCHAR(100) NOT NULL,
    认领ID INTEGER NOT NULL,
    PRIMARY KEY (对象类别, 对象ID, 对象键)
);
CREATE INDEX IF NOT EXISTS 外部操作占用_认领ID ON 外部操作占用 (认领ID);
