-- Saved queries run by the query window, and the recorded amounts listed by the search dialog.
-- Both are maintained outside this program; it only reads them.

CREATE TABLE 自定义查询 (
    ID KEY_ID,
    查询名称 VARCHAR(100),
    查询字符串 VARCHAR(4000)
);

-- One amount per building or room, charge item (SETUPSFXM.ID) and date; S_ID is empty for a row
-- of the building as a whole. YH_CLBZ: 1 allocated, 0 not.
CREATE TABLE WYYH (
    YH_ID KEY_ID,
    L_ID INTEGER,
    S_ID INTEGER,
    MX_ID INTEGER,
    YH_zfrq VARCHAR(19),
    YH_je NUMERIC(18,4),
    YH_CLBZ SMALLINT DEFAULT 0
);
CREATE INDEX ix_WYYH_L_ID ON WYYH (L_ID);
