-- Shop energy allocation: per kind (elevator, public water, public lighting) a header table of
-- numbered records and a detail table, one line per shop room and household that took a share; the
-- water kind keeps the electricity column names. Estate public energy allocation: one header and one
-- detail table. 编号 is unique per header table; 分摊电量 holds the lighting's unrounded shares.

CREATE TABLE 商铺电梯电费分摊记录 (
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
CREATE UNIQUE INDEX IF NOT EXISTS ux_商铺电梯电费分摊记录_编号 ON 商铺电梯电费分摊记录 (编号);
CREATE INDEX IF NOT EXISTS ix_商铺电梯电费分摊记录_管理处 ON 商铺电梯电费分摊记录 (管理处, 年月);

CREATE TABLE 商铺电梯电费分摊记录明细 (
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
CREATE INDEX IF NOT EXISTS ix_商铺电梯电费分摊记录明细_记录编号 ON 商铺电梯电费分摊记录明细 (记录编号);

CREATE TABLE 商铺水费分摊记录 (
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
CREATE UNIQUE INDEX IF NOT EXISTS ux_商铺水费分摊记录_编号 ON 商铺水费分摊记录 (编号);
CREATE INDEX IF NOT EXISTS ix_商铺水费分摊记录_管理处 ON 商铺水费分摊记录 (管理处, 年月);

CREATE TABLE 商铺水费分摊记录明细 (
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
CREATE INDEX IF NOT EXISTS ix_商铺水费分摊记录明细_记录编号 ON 商铺水费分摊记录明细 (记录编号);

CREATE TABLE 商铺照明电费分摊记录 (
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
CREATE UNIQUE INDEX IF NOT EXISTS ux_商铺照明电费分摊记录_编号 ON 商铺照明电费分摊记录 (编号);
CREATE INDEX IF NOT EXISTS ix_商铺照明电费分摊记录_管理处 ON 商铺照明电费分摊记录 (管理处, 年月);

CREATE TABLE 商铺照明电费分摊记录明细 (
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
CREATE INDEX IF NOT EXISTS ix_商铺照明电费分摊记录明细_记录编号 ON 商铺照明电费分摊记录明细 (记录编号);

CREATE TABLE 小区能耗分摊记录 (
    ID KEY_ID,
    编号 VARCHAR(60) NOT NULL,
    管理处 VARCHAR(20) NOT NULL,
    流水号 BIGINT NOT NULL,
    年月 VARCHAR(6) NOT NULL,
    类别 VARCHAR(100),
    总耗量 NUMERIC(24,8),
    单价 NUMERIC(18,4),
    总金额 NUMERIC(18,4),
    分摊面积 NUMERIC(24,8),
    精度 VARCHAR(2),
    分摊日期 VARCHAR(10),
    分摊人 VARCHAR(20),
    应收生成 INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_小区能耗分摊记录_编号 ON 小区能耗分摊记录 (编号);
CREATE INDEX IF NOT EXISTS ix_小区能耗分摊记录_管理处 ON 小区能耗分摊记录 (管理处, 年月);

CREATE TABLE 小区能耗分摊记录明细 (
    ID KEY_ID,
    记录编号 VARCHAR(60) NOT NULL,
    室 VARCHAR(400),
    性质 VARCHAR(20),
    住户姓名 VARCHAR(100),
    面积 NUMERIC(18,4),
    分摊量 NUMERIC(24,8),
    单价 NUMERIC(18,4),
    分摊金额 NUMERIC(18,4),
    项目 VARCHAR(200),
    科目 VARCHAR(200),
    S_ID INTEGER,
    ZH_ID INTEGER,
    ZJ_ID INTEGER
);
CREATE INDEX IF NOT EXISTS ix_小区能耗分摊记录明细_记录编号 ON 小区能耗分摊记录明细 (记录编号);

-- The shop settings of an office and its estate energy item (NULL: not set).
ALTER TABLE 设置管理处 ADD COLUMN 商铺电梯电费项目 VARCHAR(20);
ALTER TABLE 设置管理处 ADD COLUMN 商铺水费项目 VARCHAR(20);
ALTER TABLE 设置管理处 ADD COLUMN 商铺照明电费项目 VARCHAR(20);
ALTER TABLE 设置管理处 ADD COLUMN 商铺能耗房屋性质 VARCHAR(20);
ALTER TABLE 设置管理处 ADD COLUMN 小区能耗项目 VARCHAR(20);
