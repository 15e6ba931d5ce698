-- Apartment electricity allocation: per kind (elevator, pump, lighting) a header table, one row
-- per numbered record, and a detail table, one line per room and household that took a share.
-- 编号 is unique per header table: two workstations never store one number twice. 分摊电量 holds
-- the elevator's six decimals and the unrounded shares of the pump and lighting.

CREATE TABLE 公寓电梯电费分摊记录 (
    ID KEY_ID,
    编号 VARCHAR(60) NOT NULL,
    管理处 VARCHAR(20) NOT NULL,
    流水号 BIGINT NOT NULL,
    地址 VARCHAR(4000),
    L_ID VARCHAR(4000),
    年月 VARCHAR(6) NOT NULL,
    总金额 NUMERIC(18,4),
    总电量 NUMERIC(24,8),
    电价 NUMERIC(18,4),
    分摊日期 VARCHAR(10),
    分摊人 VARCHAR(20),
    精度 VARCHAR(2),
    分摊面积 NUMERIC(24,8),
    应收生成 INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_公寓电梯电费分摊记录_编号 ON 公寓电梯电费分摊记录 (编号);
CREATE INDEX IF NOT EXISTS ix_公寓电梯电费分摊记录_管理处 ON 公寓电梯电费分摊记录 (管理处, 年月);

CREATE TABLE 公寓电梯电费分摊记录明细 (
    ID KEY_ID,
    记录编号 VARCHAR(60) NOT NULL,
    室 VARCHAR(400),
    住户姓名 VARCHAR(100),
    面积 NUMERIC(18,4),
    段号 VARCHAR(20),
    分摊系数 NUMERIC(18,4),
    分摊电量 NUMERIC(38,18),
    电价 NUMERIC(18,4),
    分摊金额 NUMERIC(18,4),
    项目 VARCHAR(200),
    科目 VARCHAR(200),
    S_ID INTEGER,
    ZH_ID INTEGER,
    ZJ_ID INTEGER
);
CREATE INDEX IF NOT EXISTS ix_公寓电梯电费分摊记录明细_记录编号 ON 公寓电梯电费分摊记录明细 (记录编号);

CREATE TABLE 公寓水泵电费分摊记录 (
    ID KEY_ID,
    编号 VARCHAR(60) NOT NULL,
    管理处 VARCHAR(20) NOT NULL,
    流水号 BIGINT NOT NULL,
    地址 VARCHAR(4000),
    L_ID VARCHAR(4000),
    年月 VARCHAR(6) NOT NULL,
    总金额 NUMERIC(18,4),
    总电量 NUMERIC(24,8),
    电价 NUMERIC(18,4),
    分摊日期 VARCHAR(10),
    分摊人 VARCHAR(20),
    精度 VARCHAR(2),
    分摊户数 INTEGER,
    应收生成 INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_公寓水泵电费分摊记录_编号 ON 公寓水泵电费分摊记录 (编号);
CREATE INDEX IF NOT EXISTS ix_公寓水泵电费分摊记录_管理处 ON 公寓水泵电费分摊记录 (管理处, 年月);

CREATE TABLE 公寓水泵电费分摊记录明细 (
    ID KEY_ID,
    记录编号 VARCHAR(60) NOT NULL,
    室 VARCHAR(400),
    住户姓名 VARCHAR(100),
    面积 NUMERIC(18,4),
    分摊电量 NUMERIC(38,18),
    电价 NUMERIC(18,4),
    分摊金额 NUMERIC(18,4),
    项目 VARCHAR(200),
    科目 VARCHAR(200),
    S_ID INTEGER,
    ZH_ID INTEGER,
    ZJ_ID INTEGER
);
CREATE INDEX IF NOT EXISTS ix_公寓水泵电费分摊记录明细_记录编号 ON 公寓水泵电费分摊记录明细 (记录编号);

CREATE TABLE 公寓照明电费分摊记录 (
    ID KEY_ID,
    编号 VARCHAR(60) NOT NULL,
    管理处 VARCHAR(20) NOT NULL,
    流水号 BIGINT NOT NULL,
    地址 VARCHAR(4000),
    L_ID VARCHAR(4000),
    年月 VARCHAR(6) NOT NULL,
    总金额 NUMERIC(18,4),
    总电量 NUMERIC(24,8),
    电价 NUMERIC(18,4),
    分摊日期 VARCHAR(10),
    分摊人 VARCHAR(20),
    精度 VARCHAR(2),
    分摊面积 NUMERIC(24,8),
    应收生成 INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_公寓照明电费分摊记录_编号 ON 公寓照明电费分摊记录 (编号);
CREATE INDEX IF NOT EXISTS ix_公寓照明电费分摊记录_管理处 ON 公寓照明电费分摊记录 (管理处, 年月);

CREATE TABLE 公寓照明电费分摊记录明细 (
    ID KEY_ID,
    记录编号 VARCHAR(60) NOT NULL,
    室 VARCHAR(400),
    住户姓名 VARCHAR(100),
    面积 NUMERIC(18,4),
    分摊电量 NUMERIC(38,18),
    电价 NUMERIC(18,4),
    分摊金额 NUMERIC(18,4),
    项目 VARCHAR(200),
    科目 VARCHAR(200),
    S_ID INTEGER,
    ZH_ID INTEGER,
    ZJ_ID INTEGER
);
CREATE INDEX IF NOT EXISTS ix_公寓照明电费分摊记录明细_记录编号 ON 公寓照明电费分摊记录明细 (记录编号);

-- The apartment settings of an office (NULL: not set).
ALTER TABLE 设置管理处 ADD COLUMN 公寓电梯电费项目 VARCHAR(20);
ALTER TABLE 设置管理处 ADD COLUMN 公寓电梯电费房屋性质 VARCHAR(20);
ALTER TABLE 设置管理处 ADD COLUMN 公寓水泵电费项目 VARCHAR(20);
ALTER TABLE 设置管理处 ADD COLUMN 公寓水泵楼层 INTEGER;
ALTER TABLE 设置管理处 ADD COLUMN 公寓楼内照明电费项目 VARCHAR(20);

-- One segment code per office. The upgrade refuses this step while codes are held by several
-- rows (listed in the connecting box).
CREATE UNIQUE INDEX IF NOT EXISTS ux_公寓电梯分摊段号设置 ON 公寓电梯分摊段号设置 (管理处, 段号);

-- Each allocation run appends a bracketed note to 费用说明 of the row it merges into.
POSTGRESQL: ALTER TABLE WYZJ ALTER COLUMN 费用说明 TYPE VARCHAR(4000);
