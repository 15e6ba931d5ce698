-- Renovation violations: the violations found on site with their handling, their pictures and
-- documents, and the user-editable pick lists (the violation natures are the list "装修违章性质").

-- A violation is open while 处理结束日期 is Null. 处理法律依据, updatedate and CZYDH are kept for
-- other programs reading the table; nothing here writes them.
CREATE TABLE IF NOT EXISTS 装修违章记录 (
    ID KEY_ID,
    登记ID INTEGER,
    ZH_ID INTEGER,
    发现日期 VARCHAR(10),
    报告人 VARCHAR(100),
    违章性质 VARCHAR(200),
    违章情况 TEXT,
    法规依据 TEXT,
    现场处置 TEXT,
    处理意见 TEXT,
    处理人 VARCHAR(100),
    处理情况 VARCHAR(50),
    处理结束日期 VARCHAR(10),
    提交日期 VARCHAR(10),
    处理法律依据 TEXT,
    updatedate VARCHAR(19),
    CZYDH VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_装修违章记录_登记ID_发现日期 ON 装修违章记录 (登记ID, 发现日期);
CREATE INDEX IF NOT EXISTS ix_装修违章记录_ZH_ID_发现日期 ON 装修违章记录 (ZH_ID, 发现日期);

CREATE TABLE IF NOT EXISTS 装修违章记录附件 (
    ID KEY_ID,
    违章ID INTEGER,
    名称 VARCHAR(260),
    附件 BLOB,
    类别 VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_装修违章记录附件_违章ID ON 装修违章记录附件 (违章ID);

CREATE TABLE IF NOT EXISTS 编辑列表信息 (
    ID KEY_ID,
    Index_Text VARCHAR(100),
    NewAdd_Text VARCHAR(500)
);
CREATE INDEX IF NOT EXISTS ix_编辑列表信息_Index_Text ON 编辑列表信息 (Index_Text);
