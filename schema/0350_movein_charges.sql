-- Move-in charges: the lists of one-time charges an office applies to a household moving in, and
-- their items. An item belongs to the list of its 代号; the code is unique over all offices.
CREATE TABLE IF NOT EXISTS 进户收费清单 (
    ID KEY_ID,
    管理处 VARCHAR(20),
    代号 VARCHAR(50),
    名称 VARCHAR(100)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_进户收费清单_代号 ON 进户收费清单 (代号);
CREATE TABLE IF NOT EXISTS 进户收费清单明细 (
    ID KEY_ID,
    代号 VARCHAR(50),
    项目编号 VARCHAR(20),
    项目名称 VARCHAR(100),
    对应科目 VARCHAR(100),
    对应科目编号 VARCHAR(50),
    金额 NUMERIC(18,4),
    按面积 INTEGER DEFAULT 0,
    按数量 INTEGER DEFAULT 0,
    默认数量 NUMERIC(18,4),
    票据类型 VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_进户收费清单明细_代号 ON 进户收费清单明细 (代号);
-- Older move-in charge items of a household, kept by a neighbouring system.
CREATE TABLE IF NOT EXISTS WYZF (
    ZH_ID INTEGER,
    ZF_xm VARCHAR(100),
    ZF_je NUMERIC(18,4)
);
CREATE INDEX IF NOT EXISTS ix_WYZF_ZH_ID ON WYZF (ZH_ID);
CREATE INDEX IF NOT EXISTS ix_业主表_zh_skrq ON 业主表 (zh_skrq);
