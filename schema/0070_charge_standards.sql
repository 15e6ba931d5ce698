-- Charge standards: the rate history and breakdown of the graded standards, and the indexes the
-- standard lookups go through. WYDJ, WYZJ_TZ and 分等收费标准 already carry their columns.

-- Months are stored as integers yyyymm, so they sort and compare as months.
CREATE TABLE 分等收费标准记录 (
    ID KEY_ID,
    代号 VARCHAR(20),
    开始年月 INTEGER,
    金额 NUMERIC(18,4),
    精度 VARCHAR(10)
);
CREATE INDEX ix_分等收费标准记录_代号 ON 分等收费标准记录 (代号);

CREATE TABLE 分等收费标准明细 (
    ID KEY_ID,
    分等代号 VARCHAR(20),
    项目编号 VARCHAR(20),
    项目名称 VARCHAR(100),
    对应科目 VARCHAR(100),
    对应科目编号 VARCHAR(30),
    金额 NUMERIC(18,4),
    比例 NUMERIC(18,8),
    执行年月 INTEGER,
    取消年月 INTEGER
);
CREATE INDEX ix_分等收费标准明细_分等代号 ON 分等收费标准明细 (分等代号, 执行年月);

CREATE INDEX ix_WYDJ_ZH_ID_DH ON WYDJ (ZH_ID, DH);
CREATE INDEX ix_WYZJ_TZ_S_ID_TZ_LX ON WYZJ_TZ (S_ID, TZ_LX);
