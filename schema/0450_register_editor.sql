-- The older register editor: the parts and facilities of a room and the takeover defaults of an
-- office (one row per office).

CREATE TABLE 室详细 (
    ID KEY_ID,
    S_ID INTEGER,
    名称 VARCHAR(100),
    大小 VARCHAR(100),
    备注 VARCHAR(200)
);
CREATE INDEX ix_室详细_S_ID ON 室详细 (S_ID);

CREATE TABLE 产业接管默认数据 (
    ID KEY_ID,
    GYD_DH VARCHAR(20) NOT NULL,
    姓名 VARCHAR(100),
    FWXZDH VARCHAR(20)
);
CREATE UNIQUE INDEX ux_产业接管默认数据_GYD_DH ON 产业接管默认数据 (GYD_DH);
