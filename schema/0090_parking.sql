-- Parking: garages, their spaces, the registrations of rented spaces and the owned spaces. The
-- rows are maintained outside the program; the front desk reads them to find parking payers.

CREATE TABLE 车库名 (
    ID KEY_ID,
    车库编号 VARCHAR(20) NOT NULL,
    车库名 VARCHAR(100),
    管理处 VARCHAR(20)
);
CREATE INDEX ix_车库名_管理处 ON 车库名 (管理处, 车库编号);

CREATE TABLE 车位说明表 (
    ID KEY_ID,
    管理处 VARCHAR(20),
    车库编号 VARCHAR(20),
    车位编号 VARCHAR(20),
    车位名称 VARCHAR(100)
);
CREATE INDEX ix_车位说明表_车位 ON 车位说明表 (管理处, 车库编号, 车位编号);

CREATE TABLE 车位申请登记表 (
    登记ID KEY_ID,
    管理处 VARCHAR(20),
    车库编号 VARCHAR(20),
    车位编号 VARCHAR(20),
    ZH_ID INTEGER,
    牌照号 VARCHAR(50),
    车主姓名 VARCHAR(100),
    联系电话 VARCHAR(50),
    车位名称 VARCHAR(100),
    结账日期 VARCHAR(19)
);
CREATE INDEX ix_车位申请登记表_车库 ON 车位申请登记表 (管理处, 车库编号);

CREATE TABLE 车位产权 (
    ID KEY_ID,
    车位ID INTEGER,
    ZH_ID INTEGER,
    费用 NUMERIC(18,4),
    产权人 VARCHAR(100),
    车牌号 VARCHAR(50),
    联系电话 VARCHAR(50),
    自用 INTEGER DEFAULT 0,
    结账日期 VARCHAR(19)
);
CREATE INDEX ix_车位产权_车位ID ON 车位产权 (车位ID);

-- The parking lookups of the front desk's receivable lists.
CREATE INDEX IF NOT EXISTS ix_WYZJ_DJ_ID ON WYZJ (DJ_ID);
CREATE INDEX IF NOT EXISTS ix_WYZJ_CW_ID ON WYZJ (CW_ID);
