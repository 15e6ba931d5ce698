-- User print formats: a page layout (two queries, three band heights) and its items. Both
-- tables are maintained outside this program and only read by it.

CREATE TABLE 自定义打印格式 (
    ID INTEGER NOT NULL PRIMARY KEY,
    格式名称 VARCHAR(100) NOT NULL,
    使用部门 VARCHAR(200),
    窗体名称 VARCHAR(500),
    Sql TEXT,
    LSql TEXT,
    LOrder TEXT,
    预览条件 TEXT,
    说明 VARCHAR(500),
    PaperHeight REAL NOT NULL,
    PaperWidth REAL NOT NULL,
    头部 REAL NOT NULL,
    列表 REAL NOT NULL,
    底部 REAL NOT NULL
);

CREATE TABLE 自定义打印格式详细 (
    ID INTEGER NOT NULL PRIMARY KEY,
    格式ID INTEGER NOT NULL,
    类别 VARCHAR(20) NOT NULL,
    名称 VARCHAR(100) NOT NULL,
    T REAL NOT NULL,
    L REAL NOT NULL,
    W REAL NOT NULL,
    H REAL NOT NULL,
    字体 VARCHAR(50) NOT NULL,
    字号 VARCHAR(20) NOT NULL,
    粗体 SMALLINT NOT NULL,
    斜体 SMALLINT NOT NULL,
    下划线 SMALLINT NOT NULL,
    删除线 SMALLINT NOT NULL,
    换行 SMALLINT NOT NULL,
    行间距 REAL NOT NULL,
    FormatString VARCHAR(100),
    对齐 SMALLINT NOT NULL,
    内容 TEXT
);

CREATE INDEX 自定义打印格式详细_格式ID ON 自定义打印格式详细 (格式ID);
