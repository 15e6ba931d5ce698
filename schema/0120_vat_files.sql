-- VAT invoices through the tax-control program's files: each estate's invoicing item per charge
-- item, the numbering of the import files, and the receipt columns the invoice screen reads.

CREATE TABLE IF NOT EXISTS 税控盘收费项目设置 (
    ID KEY_ID,
    管理处 VARCHAR(20) NOT NULL,
    DH VARCHAR(20) NOT NULL,
    应税科目 VARCHAR(30),
    SKDH VARCHAR(30),
    SKXM VARCHAR(100),
    税率 NUMERIC(9,4),
    UNIQUE (管理处, DH)
);

ALTER TABLE SETUPSFXM ADD COLUMN 应税科目 VARCHAR(30);

ALTER TABLE 设置管理处 ADD COLUMN 编号字 INTEGER;
ALTER TABLE 设置管理处 ADD COLUMN 起始编号 BIGINT;

CREATE TABLE IF NOT EXISTS 票据类型 (
    ID KEY_ID,
    票据类型代号 VARCHAR(20) NOT NULL,
    票据类型 VARCHAR(50),
    定额 SMALLINT NOT NULL DEFAULT 0,
    无票据编号 SMALLINT NOT NULL DEFAULT 0,
    摘要 SMALLINT NOT NULL DEFAULT 0,
    项目 SMALLINT NOT NULL DEFAULT 0,
    单价 SMALLINT NOT NULL DEFAULT 0,
    数量 SMALLINT NOT NULL DEFAULT 0
);

-- Two estates never share a prefix, even when both are set at the same moment.
CREATE UNIQUE INDEX IF NOT EXISTS 设置管理处_编号字 ON 设置管理处 (编号字);
