-- November 2026 in 阳光花园 (department 0101) for the daily collection reports: book RK2026430
-- holds a plain receipt, a pre-issued one, a pre-issued one collected in the month, a returned and
-- a voided one, an internal exchange (P06 for P07) and a receipt exchange (P09 issued in place of
-- P08); 陈建国 paid three months and a water bill on P01 and his space's parking on P08, and 孙立
-- and A区1号's owner paid parking without a receipt. The payers of no household took receipts for
-- other items, as did the exchange's P09.
INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2026430', '01');

INSERT INTO 票据 (票据编号, 入库单编号, 开票日期, 收款日期, 付款人, 地址, 开票部门编号, 管理处, 开票人, 收款人, 收款方式,
                  退票日期, 作废日期, 内换日期, 内换票据编号, 对应调换票据入库单, 被换票入库单编号, 被换票票据编号, 备注)
VALUES
    ('P01', 'RK2026430', '2026-11-03 09:15:00', '2026-11-03 09:15:00', '陈建国', '阳光路100弄1号101室', '0101', '01', '张敏', '张敏', '现金', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('P02', 'RK2026430', '2026-11-05 10:00:00', NULL, '阳光便利店', '阳光花园商铺5号', '0101', '01', '张敏', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '预开'),
    ('P03', 'RK2026430', '2026-10-28 15:30:00', '2026-11-06 11:20:00', '周建国', '阳光花园2栋302', '0101', '01', '张敏', '张敏', '转账', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('P04', 'RK2026430', '2026-11-07 14:00:00', '2026-11-07 14:00:00', '吴丽', '阳光花园3栋101', '0101', '01', '张敏', '张敏', '现金', '2026-11-08', NULL, NULL, NULL, NULL, NULL, NULL, '退票'),
    ('P05', 'RK2026430', '2026-11-09 09:00:00', '2026-11-09 09:00:00', '郑海', '阳光花园1栋202', '0101', '01', '张敏', '张敏', '现金', NULL, '2026-11-09', NULL, NULL, NULL, NULL, NULL, '作废'),
    ('P06', 'RK2026430', '2026-11-12 16:00:00', '2026-11-12 16:00:00', '冯晓', '阳光花园4栋601', '0101', '01', '张敏', '张敏', '现金', NULL, NULL, '2026-11-13', 'P07', 'RK2026430', NULL, NULL, '内换'),
    ('P07', 'RK2026430', '2026-11-13 10:30:00', '2026-11-13 10:30:00', '冯晓', '阳光花园4栋601', '0101', '01', '张敏', '张敏', '现金', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('P08', 'RK2026430', '2026-11-16 09:40:00', '2026-11-16 09:40:00', '陈建国', '阳光路100弄1号101室', '0101', '01', '张敏', '张敏', '银行卡', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('P09', 'RK2026430', '2026-11-18 15:10:00', '2026-11-18 15:10:00', '陈建国', '阳光路100弄1号101室', '0101', '01', '张敏', '张敏', '银行卡', NULL, NULL, NULL, NULL, NULL, 'RK2026430', 'P08', '换票'),
    ('P10', 'RK2026430', '2026-11-20 11:00:00', '2026-11-20 11:00:00', '物业公司', NULL, '0101', NULL, '张敏', '张敏', '现金', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '部门收费');

INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 金额, 税额, 收费项目代号)
SELECT p.ID, p.票据编号, p.入库单编号, f.XM, l.摘要, l.金额, l.税额, f.DH
FROM (
    SELECT 'P01' AS 票据编号, '001' AS 项目代号, '202609,202610,202611,' AS 摘要, 331.80 AS 金额, 18.78 AS 税额
    UNION ALL SELECT 'P01', '003', '202611', 45.00, NULL
    UNION ALL SELECT 'P02', '001', '202612,202701,', 500.00, 28.30
    UNION ALL SELECT 'P03', '001', '202611', 212.00, 12.00
    UNION ALL SELECT 'P04', '001', '202611', 110.60, 6.26
    UNION ALL SELECT 'P05', '001', '202611', 110.60, 6.26
    UNION ALL SELECT 'P06', '001', '202610,202611', 221.20, 12.52
    UNION ALL SELECT 'P07', '001', '202610,202611', 221.20, 12.52
    UNION ALL SELECT 'P08', '002', '202611', 150.00, 8.49
    UNION ALL SELECT 'P09', '002', '202611', 150.00, 8.49
    UNION ALL SELECT 'P10', '003', NULL, 60.00, 0
) l
JOIN 票据 p ON p.入库单编号 = 'RK2026430' AND p.票据编号 = l.票据编号
JOIN SETUPSFXM f ON f.DH = l.项目代号;
UPDATE 票据开票数据 SET 非日常 = CASE WHEN 票据编号 IN ('P01', 'P08') THEN 0 ELSE 1 END WHERE 入库单编号 = 'RK2026430';
UPDATE 票据 SET 金额 = (SELECT SUM(l.金额) FROM 票据开票数据 l WHERE l.票据ID = 票据.ID) WHERE 入库单编号 = 'RK2026430';

UPDATE 车位申请登记表 SET 地址 = '阳光花园地下车库A区1号' WHERE 管理处 = '01' AND 车库编号 = 'A' AND 车位编号 = '001';
UPDATE 车位说明表 SET 产权人 = '何芳' WHERE 管理处 = '01' AND 车库编号 = 'A' AND 车位编号 = '002';

INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式, FWXZ_DH, 票据入库单编号, 发票号码)
SELECT o.ZH_ID, m.项目, m.月份, m.金额, m.收入, '2026-11-03 09:15:00', '张敏', '现金', '01', 'RK2026430', 'P01'
FROM 业主表 o CROSS JOIN (SELECT '001' AS 项目, '202609' AS 月份, 110.60 AS 金额, 104.34 AS 收入
                          UNION ALL SELECT '001', '202610', 110.60, 104.34 UNION ALL SELECT '001', '202611', 110.60, 104.34
                          UNION ALL SELECT '003', '202611', 45.00, 45.00) m
WHERE o.姓名 = '陈建国';
INSERT INTO WYZJ (ZH_ID, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式, FWXZ_DH, 票据入库单编号, 发票号码)
SELECT ZH_ID, 登记ID, '002', '202611', 150.00, 141.51, '2026-11-16 09:40:00', '张敏', '银行卡', '01', 'RK2026430', 'P08'
FROM 车位申请登记表 WHERE 停车证编号 = 'TC0005';

INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式)
SELECT 登记ID, '002', '202610', 150.00, 141.51, '2026-11-11 08:30:00', '张敏', '转账'
FROM 车位申请登记表 WHERE 管理处 = '01' AND 车库编号 = 'A' AND 车位编号 = '001';

INSERT INTO WYZJ (CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式)
SELECT ID, '002', '202611', 120.00, 113.21, '2026-11-21 17:45:00', '张敏', '现金'
FROM 车位说明表 WHERE 管理处 = '01' AND 车库编号 = 'A' AND 车位编号 = '002';
