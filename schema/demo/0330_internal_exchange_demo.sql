-- The internal-receipt exchange of 阳光花园: a payer (陈志明) holding an internal receipt of this
-- month and two VAT invoices, one of last month and one of this month, all issued by department
-- 0101; a blank VAT book of 0102, whose books 0101 may use, beside 0101's own book ZP2026001; the
-- self-numbered format ZD01 is the custom receipts' own. The dates follow the day the demo is made.

UPDATE 票据类型 SET 类别 = '发票' WHERE 票据类型代号 = '04' AND COALESCE(类别, '') = '';

INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2026330', '01'), ('ZP2026330', '04'), ('ZP2026331', '04');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2026330', '0101'), ('LY2026331', '0102');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES
    ('LY2026330', 'RK2026330'), ('LY2026330', 'ZP2026330'), ('LY2026331', 'ZP2026331');

INSERT INTO 票据 (票据编号, 入库单编号, 开票日期, 收款日期, 付款人, 地址, 开票部门编号, 管理处, 开票人, 收款人, 收款方式, 金额, 税额, 无需打印票据)
SELECT n.票据编号, n.入库单编号, n.开票日期, n.开票日期, '陈志明', '阳光花园1栋101', '0101', '01', '张敏', '张敏', '现金', n.金额, n.税额, 0
FROM (
    SELECT '00330001' AS 票据编号, 'RK2026330' AS 入库单编号, m.this_month || '-01 09:30:00' AS 开票日期, 318 AS 金额, 18 AS 税额 FROM (
        SELECT substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 7) AS this_month) m
    UNION ALL
    SELECT '00330101', 'ZP2026330', p.last_month || '-05 10:00:00', 215, 15 FROM (
        SELECT CASE WHEN CAST(substr(d, 6, 2) AS INTEGER) = 1 THEN CAST(CAST(substr(d, 1, 4) AS INTEGER) - 1 AS VARCHAR(4)) || '-12'
                    WHEN CAST(substr(d, 6, 2) AS INTEGER) <= 10
                        THEN substr(d, 1, 4) || '-0' || CAST(CAST(substr(d, 6, 2) AS INTEGER) - 1 AS VARCHAR(2))
                    ELSE substr(d, 1, 4) || '-' || CAST(CAST(substr(d, 6, 2) AS INTEGER) - 1 AS VARCHAR(2)) END AS last_month
        FROM (SELECT CAST(CURRENT_DATE AS VARCHAR(10)) AS d) today) p
    UNION ALL
    SELECT '00330102', 'ZP2026330', m.this_month || '-01 11:00:00', 106, 6 FROM (
        SELECT substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 7) AS this_month) m
) n;

INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 收费项目代号, 科目代号, 应税科目, 非日常)
SELECT p.入库单编号, p.票据编号, p.ID, l.项目, l.摘要, '月', l.数量, l.单价, l.金额, l.税率, l.税额, l.代号, l.科目, l.科目, 1
FROM 票据 p JOIN (
    SELECT '00330001' AS 票据编号, '物业费' AS 项目, '202601,202602,202603' AS 摘要, 3 AS 数量, 106 AS 单价, 318 AS 金额,
           0.06 AS 税率, 18 AS 税额, '001' AS 代号, '5101' AS 科目
    UNION ALL SELECT '00330101', '物业费', '202601', 1, 106, 106, 0.06, 6, '001', '5101'
    UNION ALL SELECT '00330101', '停车费', '202601', 1, 109, 109, 0.09, 9, '002', '5102'
    UNION ALL SELECT '00330102', '物业费', '202602', 1, 106, 106, 0.06, 6, '001', '5101'
) l ON l.票据编号 = p.票据编号
WHERE p.入库单编号 IN ('RK2026330', 'ZP2026330');

INSERT INTO 票据 (票据编号, 入库单编号) VALUES
    ('00331001', 'ZP2026331'), ('00331002', 'ZP2026331'), ('00331003', 'ZP2026331'), ('00331004', 'ZP2026331'),
    ('00331005', 'ZP2026331');

-- The cashier exchanges the receipts of her department.
INSERT INTO GroupPrivilege (GroupID, FormName, Popedom) VALUES ('G01', '内部凭证更换税控发票', 1);
