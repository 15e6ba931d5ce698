-- The meter register: kinds with their pictures, attributes of each kind, the meters of each
-- office as trees of master meters and sub-meters, and the links that bill a household through a
-- meter. Other tables name a kind by its text. Dates are "YYYY-MM-DD" text, months "yyyymm".
CREATE TABLE 表具类型列表 (
    ID KEY_ID,
    表具类型 VARCHAR(50),
    图片 BLOB
);

CREATE TABLE 表具属性设置 (
    ID KEY_ID,
    编号 VARCHAR(10) NOT NULL UNIQUE,
    属性 VARCHAR(50),
    业户表 SMALLINT DEFAULT 0,
    流水号 INTEGER,
    表具种类 VARCHAR(50)
);
CREATE INDEX ix_表具属性设置_种类 ON 表具属性设置 (表具种类, 编号);

CREATE TABLE 电表设置 (
    DB_ID KEY_ID,
    电表编号 VARCHAR(50) NOT NULL UNIQUE,
    管理处 VARCHAR(20),
    种类 VARCHAR(50),
    类型 INTEGER,
    对应总表 VARCHAR(50),
    器具名称 VARCHAR(100),
    规格 VARCHAR(100),
    属性 VARCHAR(10),
    安装日期 VARCHAR(10),
    启用日期 VARCHAR(10),
    停用日期 VARCHAR(10),
    停用原因 VARCHAR(200),
    状态 SMALLINT,
    初始数 NUMERIC(18,4),
    谷时初始数 NUMERIC(18,4),
    分时电表 SMALLINT,
    单价测算 SMALLINT,
    固定补贴数 NUMERIC(18,4),
    按耗量 SMALLINT,
    倍率 NUMERIC(18,4)
);
CREATE INDEX ix_电表设置_树 ON 电表设置 (管理处, 种类, 类型, 电表编号);
CREATE INDEX ix_电表设置_对应总表 ON 电表设置 (对应总表);

CREATE TABLE 单元表具设置 (
    设置ID KEY_ID,
    ZH_ID INTEGER,
    表具编号 VARCHAR(50),
    表具种类 VARCHAR(50),
    表具属性编号 VARCHAR(10),
    项目ID VARCHAR(20),
    处理流程 SMALLINT,
    固定单价 NUMERIC(18,4),
    固定补贴 SMALLINT,
    固定补贴金额 NUMERIC(18,4),
    收附加费 SMALLINT,
    附加费费率 NUMERIC(18,4),
    附加费项目ID VARCHAR(20),
    倍率 NUMERIC(18,4),
    起始年月 VARCHAR(10),
    起始抄见数 NUMERIC(18,4),
    谷时起始抄见数 NUMERIC(18,4),
    终止日期 VARCHAR(10),
    备注 VARCHAR(200),
    按使用数量 NUMERIC(18,4)
);
CREATE INDEX ix_单元表具设置_表具 ON 单元表具设置 (表具编号, ZH_ID);
CREATE INDEX ix_单元表具设置_ZH_ID ON 单元表具设置 (ZH_ID);

-- The monthly readings; the register only looks whether a meter or link has any.
CREATE TABLE 单元抄表信息 (
    ID KEY_ID,
    ZH_ID INTEGER,
    设置ID INTEGER,
    管理处 VARCHAR(20),
    年月 VARCHAR(6),
    表具种类 VARCHAR(50),
    表具编号 VARCHAR(50)
);
CREATE INDEX ix_单元抄表信息_设置ID ON 单元抄表信息 (设置ID, 年月);
CREATE INDEX ix_单元抄表信息_表具 ON 单元抄表信息 (表具编号, 年月);
