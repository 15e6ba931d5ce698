-- Public rental housing: the equipment and furniture inside a tenant's flat, one row per item and
-- household (an item that leaves the flat keeps its row with 终止日期), and the offices' equipment
-- configurations with their items. Dates are "YYYY-MM-DD" text.
CREATE TABLE IF NOT EXISTS 业主套内设备清单 (
    ID KEY_ID,
    ZH_ID INTEGER,
    类别 VARCHAR(50),
    编号 VARCHAR(50),
    名称 VARCHAR(100),
    规格型号 VARCHAR(100),
    单位 VARCHAR(20),
    数量 NUMERIC(18,4),
    形式 VARCHAR(20),
    开始日期 VARCHAR(10),
    终止日期 VARCHAR(10),
    验收人 VARCHAR(50),
    使用人 VARCHAR(50),
    产权人 VARCHAR(100),
    维修单位 VARCHAR(100),
    维修次数 INTEGER,
    备注 VARCHAR(500)
);
CREATE INDEX IF NOT EXISTS ix_业主套内设备清单_ZH_ID ON 业主套内设备清单 (ZH_ID);

CREATE TABLE IF NOT EXISTS 公租房套内配套设备表 (
    配套编号 VARCHAR(20) PRIMARY KEY,
    配套名称 VARCHAR(100),
    对应房型 VARCHAR(50),
    形式 VARCHAR(20),
    管理处 VARCHAR(20),
    流水号 INTEGER,
    开始日期 VARCHAR(10),
    终止日期 VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS ix_公租房套内配套设备表_管理处 ON 公租房套内配套设备表 (管理处);

CREATE TABLE IF NOT EXISTS 公租房套内配套设备详细表 (
    ID KEY_ID,
    配套编号 VARCHAR(20),
    类别 VARCHAR(50),
    名称 VARCHAR(100),
    规格型号 VARCHAR(100),
    单位 VARCHAR(20),
    数量 NUMERIC(18,4),
    形式 VARCHAR(20),
    产权人 VARCHAR(100),
    维修单位 VARCHAR(100),
    备注 VARCHAR(500)
);
CREATE INDEX IF NOT EXISTS ix_公租房套内配套设备详细表_配套编号 ON 公租房套内配套设备详细表 (配套编号);
