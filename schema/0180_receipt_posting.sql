-- Receipts as the front desk issues and posts them: the issue, payer, e-invoice, exchange and
-- voucher columns of a receipt, the net figures of a line, the stock columns of a book and the
-- line limit and kind of a receipt type.

ALTER TABLE 票据 ADD COLUMN 管理处 VARCHAR(20);
ALTER TABLE 票据 ADD COLUMN 税号 VARCHAR(50);
ALTER TABLE 票据 ADD COLUMN 账号 VARCHAR(200);
ALTER TABLE 票据 ADD COLUMN 无需打印票据 INTEGER;
ALTER TABLE 票据 ADD COLUMN 合同编号 VARCHAR(50);
ALTER TABLE 票据 ADD COLUMN 手机号码 VARCHAR(50);
ALTER TABLE 票据 ADD COLUMN 邮箱地址 VARCHAR(100);
ALTER TABLE 票据 ADD COLUMN PDFURL VARCHAR(500);
ALTER TABLE 票据 ADD COLUMN SPURL VARCHAR(500);
ALTER TABLE 票据 ADD COLUMN 核销人 VARCHAR(50);
ALTER TABLE 票据 ADD COLUMN 退款日期 VARCHAR(19);
ALTER TABLE 票据 ADD COLUMN 退款原因 VARCHAR(200);
ALTER TABLE 票据 ADD COLUMN 被换票入库单编号 VARCHAR(30);
ALTER TABLE 票据 ADD COLUMN 被换票票据编号 VARCHAR(30);
ALTER TABLE 票据 ADD COLUMN 对应调换票据入库单 VARCHAR(30);
ALTER TABLE 票据 ADD COLUMN 对应调换票据编号 VARCHAR(30);
ALTER TABLE 票据 ADD COLUMN 收款凭证编号 VARCHAR(30);
ALTER TABLE 票据 ADD COLUMN 税额凭证编号 VARCHAR(30);
ALTER TABLE 票据 ADD COLUMN 退票凭证编号 VARCHAR(30);
ALTER TABLE 票据 ADD COLUMN 内换凭证编号 VARCHAR(30);
ALTER TABLE 票据 ADD COLUMN 学号 VARCHAR(50);

ALTER TABLE 票据开票数据 ADD COLUMN 不含税单价 NUMERIC(18,6);
ALTER TABLE 票据开票数据 ADD COLUMN 不含税金额 NUMERIC(18,4);

ALTER TABLE 票据入库单 ADD COLUMN 入库时间 VARCHAR(19);
ALTER TABLE 票据入库单 ADD COLUMN 税控 INTEGER;
ALTER TABLE 票据入库单 ADD COLUMN 起始编号 VARCHAR(30);
ALTER TABLE 票据入库单 ADD COLUMN 终止编号 VARCHAR(30);
ALTER TABLE 票据入库单 ADD COLUMN 状态 VARCHAR(20);
ALTER TABLE 票据入库单 ADD COLUMN 类型 VARCHAR(20);

ALTER TABLE 票据类型 ADD COLUMN 类别 VARCHAR(20);
ALTER TABLE 票据类型 ADD COLUMN 税控 INTEGER;
ALTER TABLE 票据类型 ADD COLUMN 面值 NUMERIC(18,4);
ALTER TABLE 票据类型 ADD COLUMN 行数 INTEGER;
ALTER TABLE 票据类型 ADD COLUMN 份数 INTEGER;

CREATE INDEX IF NOT EXISTS 票据开票数据_入库单 ON 票据开票数据 (入库单编号, 票据编号);
CREATE INDEX IF NOT EXISTS 票据领用清单_记录 ON 票据领用清单 (领用记录编号);
CREATE INDEX IF NOT EXISTS 票据领用记录_部门 ON 票据领用记录 (领用部门代号);
CREATE INDEX IF NOT EXISTS 票据共用设置_共用部门 ON 票据共用设置 (共用部门编号);

-- One receipt per book and number: the front desk claims a receipt by the pair. The upgrade
-- refuses this step while pairs are held by several rows (listed in the connecting box).
DROP INDEX IF EXISTS 票据_入库单;
CREATE UNIQUE INDEX IF NOT EXISTS 票据_入库单_票据编号 ON 票据 (入库单编号, 票据编号);
