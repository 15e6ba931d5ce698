-- Property register: buildings, rooms, their house-nature history and charge standards, and
-- the reference tables the register editors read.

CREATE TABLE 楼宇属性 (
    ID KEY_ID,
    楼宇属性 VARCHAR(50)
);

CREATE TABLE FWXZK (
    FWXZ_ID KEY_ID,
    FWXZ_DH VARCHAR(20) NOT NULL UNIQUE,
    FWXZ_XZ VARCHAR(100)
);

CREATE TABLE 财务科目 (
    科目代号 VARCHAR(30) NOT NULL PRIMARY KEY,
    科目名称 VARCHAR(100),
    上级科目代号 VARCHAR(30)
);

CREATE TABLE SETUPSFXM (
    ID KEY_ID,
    DH VARCHAR(20) NOT NULL UNIQUE,
    XM VARCHAR(100),
    收费类别 VARCHAR(50),
    对应科目 VARCHAR(30),
    终止日期 VARCHAR(19),
    显示名称 VARCHAR(100)
);

CREATE TABLE 分等收费标准 (
    ID KEY_ID,
    管理处 VARCHAR(20),
    代号 VARCHAR(20) UNIQUE,
    名称 VARCHAR(100),
    对应项目 VARCHAR(100),
    对应项目编号 VARCHAR(20),
    金额 NUMERIC(18,4),
    精度 VARCHAR(10),
    开始年月 VARCHAR(6)
);

CREATE TABLE 公寓电梯分摊段号设置 (
    ID KEY_ID,
    管理处 VARCHAR(20),
    段号 VARCHAR(20),
    分摊系数 NUMERIC(18,4),
    说明 VARCHAR(200)
);

CREATE TABLE 楼表 (
    L_ID KEY_ID,
    管理处 VARCHAR(20),
    小区代号 VARCHAR(20),
    楼编号 VARCHAR(50),
    楼宇属性 VARCHAR(50),
    地址1 VARCHAR(100), 字1 VARCHAR(20),
    地址2 VARCHAR(100), 字2 VARCHAR(20),
    地址3 VARCHAR(100), 字3 VARCHAR(20),
    地址4 VARCHAR(100), 字4 VARCHAR(20),
    地址1_ENG VARCHAR(100), 字1_ENG VARCHAR(20),
    地址2_ENG VARCHAR(100), 字2_ENG VARCHAR(20),
    地址3_ENG VARCHAR(100), 字3_ENG VARCHAR(20),
    地址4_ENG VARCHAR(100), 字4_ENG VARCHAR(20),
    路 VARCHAR(100),
    弄 VARCHAR(20),
    支弄 VARCHAR(20),
    号 VARCHAR(20),
    开始日期 VARCHAR(19),
    验收 VARCHAR(50),
    层数 NUMERIC(18,4),
    L_Symj NUMERIC(18,4),
    L_车位面积 NUMERIC(18,4),
    建筑面积 NUMERIC(18,4),
    备注 VARCHAR(500),
    结构 VARCHAR(50),
    终止日期 VARCHAR(19),
    CZY_ID VARCHAR(20),
    Updatedate VARCHAR(19)
);
CREATE INDEX ix_楼表_管理处 ON 楼表 (管理处);

CREATE TABLE 室表 (
    S_ID KEY_ID,
    L_ID INTEGER,
    室 VARCHAR(30),
    字 VARCHAR(20),
    室_ENG VARCHAR(30),
    字_ENG VARCHAR(20),
    S_CYBH VARCHAR(50),
    层次 NUMERIC(18,4),
    房型 VARCHAR(50),
    建筑面积 NUMERIC(18,4),
    S_symj NUMERIC(18,4),
    车位面积 NUMERIC(18,4),
    段 VARCHAR(20),
    分等收费标准 VARCHAR(20),
    房屋性质 VARCHAR(20),
    开始日期 VARCHAR(19),
    结束日期 VARCHAR(19),
    合同单位 VARCHAR(100)
);
CREATE INDEX ix_室表_L_ID ON 室表 (L_ID);

CREATE TABLE WYXZ_GG (
    GG_ID KEY_ID,
    S_ID INTEGER,
    GG_GGRQ VARCHAR(19),
    WENHAO VARCHAR(100),
    FWXZ_DH VARCHAR(20),
    GG_SM VARCHAR(200),
    GG_ZZRQ VARCHAR(19),
    CZY_DH VARCHAR(20),
    GYD VARCHAR(20),
    UpdateDate VARCHAR(19)
);
CREATE INDEX ix_WYXZ_GG_S_ID ON WYXZ_GG (S_ID);

CREATE TABLE WYZJ_TZ (
    TZ_ID KEY_ID,
    S_ID INTEGER,
    WENHAO VARCHAR(100),
    TZ_TZRQ VARCHAR(19),
    TZ_JE NUMERIC(18,4),
    TZ_LX VARCHAR(20),
    TZ_SM VARCHAR(200),
    TZ_BZJETZS NUMERIC(18,4),
    Histroy INTEGER DEFAULT 0,
    TZ_sszj NUMERIC(18,4),
    TZ_ssjetzs NUMERIC(18,4),
    CZY_ID VARCHAR(20),
    updatedate VARCHAR(19),
    interacted INTEGER,
    SC INTEGER,
    GYD VARCHAR(20),
    类型 VARCHAR(20),
    计算方式 VARCHAR(20),
    分等标准 VARCHAR(20)
);
CREATE INDEX ix_WYZJ_TZ_S_ID ON WYZJ_TZ (S_ID);

-- The households of each room; the households area adds its columns.
CREATE TABLE 业主表 (
    ZH_ID KEY_ID,
    S_ID INTEGER,
    说明 VARCHAR(20),
    姓名 VARCHAR(100),
    结账 INTEGER DEFAULT 0
);
CREATE INDEX ix_业主表_S_ID ON 业主表 (S_ID);
