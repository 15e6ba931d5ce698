-- The monthly readings as the reading screen keeps them, and the time-of-use master-meter bills
-- whose estimated unit price prices the sub-meters.

ALTER TABLE 单元抄表信息 ADD COLUMN 上月抄见数 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 本月抄见数 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 抄表日期 VARCHAR(10);
ALTER TABLE 单元抄表信息 ADD COLUMN 耗量 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 单价 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 应收 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 抄表人 VARCHAR(50);
ALTER TABLE 单元抄表信息 ADD COLUMN 固定补贴金额 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 上月谷时抄见数 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 本月谷时抄见数 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 谷时单价 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 谷时耗量 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 附加费率 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 附加金额 NUMERIC(18,4);
ALTER TABLE 单元抄表信息 ADD COLUMN 收费项目 VARCHAR(20);
ALTER TABLE 单元抄表信息 ADD COLUMN 附加收费项目 VARCHAR(20);
ALTER TABLE 单元抄表信息 ADD COLUMN 倍率 NUMERIC(18,4);

CREATE INDEX IF NOT EXISTS ix_单元抄表信息_管理处 ON 单元抄表信息 (管理处, 表具种类, 年月);

-- One reading per link and month, and one per office, kind, meter and month for a meter that
-- bills no household. The upgrade refuses this step while readings repeat either (listed in the
-- connecting box).
CREATE UNIQUE INDEX IF NOT EXISTS ux_单元抄表信息_设置ID_年月 ON 单元抄表信息 (设置ID, 年月);
CREATE UNIQUE INDEX IF NOT EXISTS ux_单元抄表信息_表具_年月 ON 单元抄表信息 (管理处, 表具种类, 表具编号, 年月)
    WHERE 设置ID IS NULL;

-- One bill per master meter and month; 时间 is the insert's time, written by the bills' writer.
CREATE TABLE IF NOT EXISTS 分时电表信息 (
    ID KEY_ID,
    总表编号 VARCHAR(50) NOT NULL,
    年月 VARCHAR(6) NOT NULL,
    基本电费千瓦时 NUMERIC(18,4),
    基本电费单价 NUMERIC(18,4),
    基本电费金额 NUMERIC(18,4),
    峰时电费千瓦时 NUMERIC(18,4),
    峰时电费单价 NUMERIC(18,4),
    峰时电费金额 NUMERIC(18,4),
    平时电费千瓦时 NUMERIC(18,4),
    平时电费单价 NUMERIC(18,4),
    平时电费金额 NUMERIC(18,4),
    谷时电费千瓦时 NUMERIC(18,4),
    谷时电费单价 NUMERIC(18,4),
    谷时电费金额 NUMERIC(18,4),
    测算单价 NUMERIC(18,6),
    操作员 VARCHAR(50),
    时间 VARCHAR(19),
    契约电费分摊系数 NUMERIC(18,6),
    力率调整金额 NUMERIC(18,4)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_分时电表信息_总表_年月 ON 分时电表信息 (总表编号, 年月);
