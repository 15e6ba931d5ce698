-- Reminder sheets: English names of charge items and offices, the office's bank account, and the
-- late-fee rates the older reminder selection checks.
ALTER TABLE SETUPSFXM ADD COLUMN XM_ENG VARCHAR(100);
ALTER TABLE 设置管理处 ADD COLUMN GYD_Name_eng VARCHAR(200);
ALTER TABLE 设置管理处 ADD COLUMN 办公地址_ENG VARCHAR(200);
ALTER TABLE 设置管理处 ADD COLUMN 单位名称 VARCHAR(200);
ALTER TABLE 设置管理处 ADD COLUMN 开户银行 VARCHAR(200);
ALTER TABLE 设置管理处 ADD COLUMN 银行账号 VARCHAR(100);
CREATE TABLE 滞纳金费率 (
    代号 VARCHAR(20) NOT NULL,
    日期 VARCHAR(10) NOT NULL,
    计算方法 VARCHAR(50),
    费率 NUMERIC(18,6),
    PRIMARY KEY (代号, 日期)
);
