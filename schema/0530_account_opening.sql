-- Account-opening data of a room: the owner's account and name, three funds and three dates; one
-- row per room.

CREATE TABLE ZHSZ (
    SZ_ID KEY_ID,
    S_ID INTEGER NOT NULL,
    SZ_ZH VARCHAR(18),
    SZ_YZ VARCHAR(100),
    SZ_WXJJ NUMERIC(18,4),
    SZ_JFJJ NUMERIC(18,4),
    SZ_DTJJ NUMERIC(18,4),
    SZ_GFRQ VARCHAR(10),
    SZ_FTRQ VARCHAR(10),
    SZ_KHRQ VARCHAR(10),
    FWXZ_DH VARCHAR(20)
);
CREATE UNIQUE INDEX ux_ZHSZ_S_ID ON ZHSZ (S_ID);
