-- Custom receipt formats: a page in millimetres with its lines, fixed texts and data fields.
-- Receipt columns that printing in such a format records, the lines of a receipt, and the
-- numbering lock of self-numbered formats.

CREATE TABLE IF NOT EXISTS 票据自定义格式 (
    ID KEY_ID,
    部门编号 VARCHAR(20),
    格式名称 VARCHAR(50),
    高 REAL,
    宽 REAL,
    编号字 VARCHAR(20),
    票据管理 INTEGER,
    份数 INTEGER,
    停用日期 VARCHAR(19)
);

CREATE TABLE IF NOT EXISTS 票据自定义格式线 (
    ID KEY_ID,
    格式ID INTEGER,
    X1 REAL,
    Y1 REAL,
    X2 REAL,
    Y2 REAL,
    W INTEGER
);
CREATE INDEX IF NOT EXISTS 票据自定义格式线_格式 ON 票据自定义格式线 (格式ID);

CREATE TABLE IF NOT EXISTS 票据自定义格式文字 (
    ID KEY_ID,
    格式ID INTEGER,
    内容 VARCHAR(200),
    L REAL,
    T REAL,
    字体 VARCHAR(50),
    字号 REAL,
    粗体 INTEGER
);
CREATE INDEX IF NOT EXISTS 票据自定义格式文字_格式 ON 票据自定义格式文字 (格式ID);

CREATE TABLE IF NOT EXISTS 票据自定义格式内容 (
    ID KEY_ID,
    格式ID INTEGER,
    内容 VARCHAR(50),
    L REAL,
    T REAL,
    W REAL,
    行 INTEGER,
    字体 VARCHAR(50),
    字号 REAL,
    粗体 INTEGER
);
CREATE INDEX IF NOT EXISTS 票据自定义格式内容_格式 ON 票据自定义格式内容 (格式ID);

CREATE INDEX IF NOT EXISTS 票据_流水号 ON 票据 (入库单编号, 流水号);

CREATE TABLE IF NOT EXISTS 票据开票数据 (
    ID KEY_ID,
    票据编号 VARCHAR(30),
    入库单编号 VARCHAR(30),
    票据ID INTEGER,
    项目 VARCHAR(100),
    摘要 VARCHAR(500),
    单位 VARCHAR(20),
    数量 NUMERIC(18,4),
    单价 NUMERIC(18,4),
    金额 NUMERIC(18,4),
    税率 NUMERIC(18,4),
    税额 NUMERIC(18,4),
    科目代号 VARCHAR(30),
    应税科目 VARCHAR(30),
    收费项目代号 VARCHAR(30),
    非日常 INTEGER,
    品名 VARCHAR(100),
    规格 VARCHAR(100)
);
CREATE INDEX IF NOT EXISTS 票据开票数据_票据 ON 票据开票数据 (票据ID);

-- One row per self-numbered book code, locked by numbering once; numbering now takes the named
-- lock "票据:" + code (named_counter). The table stays because existing databases have it.
CREATE TABLE IF NOT EXISTS 票据编号锁 (
    入库单编号 VARCHAR(30) NOT NULL PRIMARY KEY
);
