-- Owners' committees and the buildings they cover, read by the comprehensive monthly report; the
-- committees' own screens maintain them (the same definition as theirs, whichever lands first).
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

-- Opening balances of the chosen items.
CREATE INDEX IF NOT EXISTS ix_WYZQ_QC_lx ON WYZQ (QC_lx, ZH_ID);
