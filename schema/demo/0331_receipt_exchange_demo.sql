-- The receipt exchange of 阳光花园 (0101, cashier 张敏): last month's VAT ordinary invoices of book
-- ZP2026332 (00332001 issued through the simulated device, with its request row; 00332003 already
-- exchanged), a VAT special invoice, a plain receipt and two receipts of the self-numbered format
-- ZD01, with blank numbers left in each book for the new receipts and negative invoices. 张敏 may
-- switch to 翠湖苑管理处 (0102) through her grant of 翠湖苑. The dates follow the day the demo is made.

INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 税控, 定额, 无票据编号, 摘要, 项目, 单价, 数量, 行数, 份数)
VALUES ('33', '增值税专用发票', '发票', 1, 0, 0, 1, 1, 1, 1, 5, 1);

INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('ZP2026332', '04'), ('ZY2026332', '33'), ('RK2026332', '01');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2026332', '0101');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2026332', 'ZP2026332'), ('LY2026332', 'ZY2026332'), ('LY2026332', 'RK2026332');

INSERT INTO 票据 (票据编号, 入库单编号, 开票日期, 收款日期, 付款人, 地址, 税号, 开票部门编号, 管理处, 开票人, 收款人, 收款方式, 金额, 税额, 无需打印票据)
SELECT n.票据编号, n.入库单编号, p.last_month || n.日时, p.last_month || n.日时, n.付款人, n.地址, n.税号, '0101', '01', '张敏', '张敏',
       '现金', n.金额, n.税额, 0
FROM (
    SELECT '00332001' AS 票据编号, 'ZP2026332' AS 入库单编号, '-08 09:10:00' AS 日时, '周建国' AS 付款人, '阳光花园2栋302' AS 地址,
           NULL AS 税号, 215 AS 金额, 15 AS 税额
    UNION ALL SELECT '00332002', 'ZP2026332', '-12 14:20:00', '周建国', '阳光花园2栋302', NULL, 106, 6
    UNION ALL SELECT '00332003', 'ZP2026332', '-15 10:00:00', '吴丽', '阳光花园3栋101', NULL, 106, 6
    UNION ALL SELECT '00332101', 'ZY2026332', '-18 11:30:00', '阳光便利店', '阳光花园商铺5号', '91440300MA5DEMO332', 1130, 130
    UNION ALL SELECT '00332201', 'RK2026332', '-20 16:45:00', '郑海', '阳光花园1栋202', NULL, 300, 0
    UNION ALL SELECT '00000001', 'ZD01', '-21 09:00:00', '郑海', '阳光花园1栋202', NULL, 120, 0
    UNION ALL SELECT '00000002', 'ZD01', '-28 23:30:00', '冯晓', '阳光花园4栋601', NULL, 80, 0
) n CROSS JOIN (
    SELECT CASE WHEN CAST(substr(d, 6, 2) AS INTEGER) = 1 THEN CAST(CAST(substr(d, 1, 4) AS INTEGER) - 1 AS VARCHAR(4)) || '-12'
                WHEN CAST(substr(d, 6, 2) AS INTEGER) <= 10
                    THEN substr(d, 1, 4) || '-0' || CAST(CAST(substr(d, 6, 2) AS INTEGER) - 1 AS VARCHAR(2))
                ELSE substr(d, 1, 4) || '-' || CAST(CAST(substr(d, 6, 2) AS INTEGER) - 1 AS VARCHAR(2)) END AS last_month
    FROM (SELECT CAST(CURRENT_DATE AS VARCHAR(10)) AS d) today
) p;

UPDATE 票据 SET 对应调换票据入库单 = 'ZP2026332', 对应调换票据编号 = '00332002'
WHERE 入库单编号 = 'ZP2026332' AND 票据编号 = '00332003';

INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 收费项目代号, 科目代号, 应税科目, 不含税单价, 不含税金额, 非日常)
SELECT p.入库单编号, p.票据编号, p.ID, l.项目, l.摘要, '月', l.数量, l.单价, l.金额, l.税率, l.税额, l.代号, l.科目, l.科目, l.净价, l.净额, 1
FROM 票据 p JOIN (
    SELECT '00332001' AS 票据编号, '物业费' AS 项目, '物业服务费' AS 摘要, 1 AS 数量, 106 AS 单价, 106 AS 金额, 0.06 AS 税率, 6 AS 税额,
           '001' AS 代号, '5101' AS 科目, 100 AS 净价, 100 AS 净额
    UNION ALL SELECT '00332001', '停车费', '地面车位', 1, 109, 109, 0.09, 9, '002', '5102', 100, 100
    UNION ALL SELECT '00332002', '物业费', '物业服务费', 1, 106, 106, 0.06, 6, '001', '5101', 100, 100
    UNION ALL SELECT '00332003', '物业费', '物业服务费', 1, 106, 106, 0.06, 6, '001', '5101', 100, 100
    UNION ALL SELECT '00332101', '物业费', '商铺物业服务', 2.5, 452, 1130, 0.13, 130, '001', '5101', 400, 1000
    UNION ALL SELECT '00332201', '物业费', '三个月物业费', 3, 100, 300, 0, 0, '001', '5101', 100, 300
    UNION ALL SELECT '00000001', '物业费', '一个月物业费', 1, 120, 120, 0, 0, '001', '5101', 120, 120
    UNION ALL SELECT '00000002', '停车费', '临时停车', 4, 20, 80, 0, 0, '002', '5102', 20, 80
) l ON l.票据编号 = p.票据编号
WHERE p.入库单编号 IN ('ZP2026332', 'ZY2026332', 'RK2026332', 'ZD01');

-- The device's request of 00332001, completed under its own invoice code.
INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 百旺发票类型代码, 流水号, 发票请求年度, 发票请求日期, 入库单编号, 发票代码, 发票号码, 开票类型, 合计金额, 合计税额)
SELECT '0101' || substr(开票日期, 1, 4) || '00332001', '0101', '026', 332001, CAST(substr(开票日期, 1, 4) AS INTEGER), 开票日期,
       'ZP2026332', '044031900332', '00332001', '正数票开具', 200, 15
FROM 票据 WHERE 入库单编号 = 'ZP2026332' AND 票据编号 = '00332001';

INSERT INTO 票据 (票据编号, 入库单编号) VALUES
    ('00332004', 'ZP2026332'), ('00332005', 'ZP2026332'), ('00332006', 'ZP2026332'), ('00332007', 'ZP2026332'),
    ('00332008', 'ZP2026332'), ('00332102', 'ZY2026332'), ('00332103', 'ZY2026332'), ('00332202', 'RK2026332'),
    ('00332203', 'RK2026332'), ('00332204', 'RK2026332');

INSERT INTO GroupPrivilege (GroupID, FormName, Popedom) VALUES ('G01', '票据调换处理', 1);
