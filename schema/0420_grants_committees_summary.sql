-- The department hierarchy the grant screens' trees read (maintained by the personnel system),
-- the owners' committees of the offices with the buildings each covers, and the index the
-- collection summary's receipt-less payments are found by.

CREATE TABLE IF NOT EXISTS 上级部门new (
    ID KEY_ID,
    职能部门编号 VARCHAR(20) NOT NULL,
    上级部门编号 VARCHAR(20),
    终止日期 VARCHAR(19)
);
CREATE INDEX IF NOT EXISTS ix_上级部门new_部门 ON 上级部门new (职能部门编号);

CREATE TABLE IF NOT EXISTS YWH (
    YWH_ID KEY_ID,
    GYD_DH VARCHAR(20),
    YWH_MC VARCHAR(100),
    ywh_bh VARCHAR(20),
    ywh_dz VARCHAR(200),
    ywh_dh VARCHAR(50),
    ywh_zr VARCHAR(50),
    ywh_zh VARCHAR(50),
    ywh_khyh VARCHAR(100),
    ywh_bz VARCHAR(500),
    CZY_ID VARCHAR(20),
    interacted SMALLINT DEFAULT 0,
    Updatedate VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS ix_YWH_GYD_DH ON YWH (GYD_DH);

CREATE TABLE IF NOT EXISTS YWH_FW (
    ID KEY_ID,
    YWH_ID INTEGER NOT NULL,
    L_ID INTEGER NOT NULL,
    CZY_ID VARCHAR(20),
    interacted SMALLINT DEFAULT 0,
    Updatedate VARCHAR(10)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_YWH_FW_YWH_L ON YWH_FW (YWH_ID, L_ID);
CREATE INDEX IF NOT EXISTS ix_YWH_FW_L_ID ON YWH_FW (L_ID);

CREATE INDEX IF NOT EXISTS ix_WYZJ_ZJ_LX_ZJ_SKRQ ON WYZJ (ZJ_LX, ZJ_SKRQ);

-- The owner of a parking space, named in the collection detail of its receipt-less payments.
ALTER TABLE 车位说明表 ADD COLUMN 产权人 VARCHAR(100);
