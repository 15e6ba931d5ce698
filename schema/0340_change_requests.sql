-- Change requests (签报) shared with the outside approval system: the requests, their approval
-- steps, the flows (maintained outside) and the detail lines of standard-change requests.
-- Dates are text "YYYY-MM-DD".

CREATE TABLE 签报情况表 (
    ID KEY_ID,
    文号字 VARCHAR(50),
    流水号 INTEGER,
    签报标题 VARCHAR(200),
    签报类型 VARCHAR(50),
    类型详细 VARCHAR(100),
    部门编号 VARCHAR(20),
    管理处 VARCHAR(20),
    签报事由 VARCHAR(1000),
    用户代号 VARCHAR(20),
    拟稿人 VARCHAR(50),
    拟稿日期 VARCHAR(10),
    提交日期 VARCHAR(10),
    发送 INTEGER,
    结果 VARCHAR(50),
    作废 INTEGER,
    结束 INTEGER,
    作废日期 VARCHAR(10),
    数据修改日期 VARCHAR(10),
    审批日期 VARCHAR(10),
    Sc INTEGER,
    自动修改 INTEGER,
    备注 VARCHAR(200),
    报空管理费 INTEGER,
    ZH_ID INTEGER,
    房屋性质 VARCHAR(20),
    调整金额 NUMERIC(18,2),
    同意修改 INTEGER,
    调整日期 VARCHAR(10),
    计算方式 VARCHAR(50),
    收费项目 VARCHAR(20),
    精度 VARCHAR(50),
    处理人 VARCHAR(50),
    签报性质 VARCHAR(50)
);
CREATE UNIQUE INDEX ux_签报情况表_文号字 ON 签报情况表 (文号字);
CREATE INDEX ix_签报情况表_管理处 ON 签报情况表 (管理处, 签报类型);

CREATE TABLE 签报流转情况表 (
    ID KEY_ID,
    签报文号 VARCHAR(50),
    部门编号 VARCHAR(20),
    岗位编号 VARCHAR(20),
    审批人 VARCHAR(50),
    顺序 INTEGER,
    意见 VARCHAR(500),
    日期 VARCHAR(10),
    同意 INTEGER,
    流程序 INTEGER,
    附加流程 INTEGER
);
CREATE INDEX ix_签报流转情况表_签报文号 ON 签报流转情况表 (签报文号);

CREATE TABLE 签报流程 (
    ID KEY_ID,
    流程代号 VARCHAR(20),
    流程名称 VARCHAR(100),
    签报类别 VARCHAR(50),
    部门类别 VARCHAR(20),
    设置日期 VARCHAR(10),
    终止日期 VARCHAR(10)
);
CREATE INDEX ix_签报流程_流程代号 ON 签报流程 (流程代号);

CREATE TABLE 签报流程设置 (
    ID KEY_ID,
    流程代号 VARCHAR(20),
    部门编号 VARCHAR(20),
    岗位编号 VARCHAR(20),
    顺序 INTEGER
);
CREATE INDEX ix_签报流程设置_流程代号 ON 签报流程设置 (流程代号);

CREATE TABLE 日常收费标准调整签报明细 (
    ID KEY_ID,
    签报编号 VARCHAR(50),
    S_ID INTEGER,
    分等标准 VARCHAR(20),
    单价 NUMERIC(18,6),
    原金额 NUMERIC(18,2),
    新金额 NUMERIC(18,2),
    差额 NUMERIC(18,2)
);
CREATE INDEX ix_日常收费标准调整签报明细_签报编号 ON 日常收费标准调整签报明细 (签报编号);
