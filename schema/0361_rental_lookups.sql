-- Public rental housing: per office, the equipment categories and forms, and the owner and
-- maintenance units that configuration items name. Rows are ended (终止 1), never deleted.
CREATE TABLE IF NOT EXISTS 公租房配套设备类别及形式 (
    ID KEY_ID,
    管理处 VARCHAR(20),
    内容 VARCHAR(100),
    类别 SMALLINT,
    终止 SMALLINT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_公租房配套设备类别及形式_管理处 ON 公租房配套设备类别及形式 (管理处, 类别);

CREATE TABLE IF NOT EXISTS 公租房配套设备产权及维修单位设置 (
    ID KEY_ID,
    管理处 VARCHAR(20),
    产权 SMALLINT,
    名称 VARCHAR(100),
    联系电话 VARCHAR(50),
    联系人 VARCHAR(50),
    合同编号 VARCHAR(50),
    银行 VARCHAR(100),
    账号 VARCHAR(50),
    终止 SMALLINT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_公租房配套设备产权及维修单位设置_管理处 ON 公租房配套设备产权及维修单位设置 (管理处, 产权);
