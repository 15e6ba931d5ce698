-- VAT invoices through the simulated tax-control device: the invoicing server and the seller,
-- the cashier department's tax key on the demo workstation (its disk serial DEMO0001 reads as the
-- key EDOM0010), and a book of paper invoices of each type whose numbers the device issues: its
-- special invoices (004) from 00001001 in a book of 33 增值税专用发票, its ordinary ones (007) from
-- 00002001 in a book of 04 增值税普通发票, so each issued invoice is found under its own type.

INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, 纳税人银行账号)
VALUES ('fpfw.example.cn', '8001', '91440101MA5DEMO01X', '示范物业管理有限公司', '广州市天河区示范路1号 020-88886666',
        '中国工商银行广州示范支行 3602000000000000001');

INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 开票机器硬盘ID, 开票机器地点, 税控钥匙标识, 税控钥匙密码, 打印上边距, 打印左边距)
VALUES ('0101', '阳光花园管理处', 'EDOM0010', '阳光花园前台一号机', '661234567890', '88888888', 0, 0);

INSERT INTO 系统设置表 (名称, 值) VALUES ('服务器版打印增票', '1');

INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2025ZP01', '33');
INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2025PP01', '04');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2025VAT', '0101');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2025VAT', 'RK2025ZP01');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2025VAT', 'RK2025PP01');
INSERT INTO 票据 (票据编号, 入库单编号) VALUES
    ('00001001', 'RK2025ZP01'), ('00001002', 'RK2025ZP01'), ('00001003', 'RK2025ZP01'), ('00001004', 'RK2025ZP01'),
    ('00001005', 'RK2025ZP01'), ('00001006', 'RK2025ZP01'), ('00001007', 'RK2025ZP01'), ('00001008', 'RK2025ZP01'),
    ('00001009', 'RK2025ZP01'), ('00001010', 'RK2025ZP01');
INSERT INTO 票据 (票据编号, 入库单编号) VALUES
    ('00002001', 'RK2025PP01'), ('00002002', 'RK2025PP01'), ('00002003', 'RK2025PP01'), ('00002004', 'RK2025PP01'),
    ('00002005', 'RK2025PP01'), ('00002006', 'RK2025PP01'), ('00002007', 'RK2025PP01'), ('00002008', 'RK2025PP01'),
    ('00002009', 'RK2025PP01'), ('00002010', 'RK2025PP01');
