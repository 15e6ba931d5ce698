-- Arrears statistics: 阳光花园's 欠费路1号 with 欧阳明 (物业管理费 owed in 2023 to 2026, 水费 too,
-- a superseded and a current standard) and 简宁 (owes January 2024, paid 2025 over 2026, paid
-- 2027 ahead on one receipt with a 水费 month); 锦绣苑's 湖景路3号 with 马骏 owing in four years.
INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '欠费路1', '号');
INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('03', '湖景路3', '号');
INSERT INTO 室表 (L_ID, 室, 建筑面积, 房屋性质) SELECT L_ID, '201', 89.5, '01' FROM 楼表 WHERE 地址1 = '欠费路1';
INSERT INTO 室表 (L_ID, 室, 建筑面积, 房屋性质) SELECT L_ID, '202', 102.25, '01' FROM 楼表 WHERE 地址1 = '欠费路1';
INSERT INTO 室表 (L_ID, 室, 建筑面积, 房屋性质) SELECT L_ID, '301', 76, '01' FROM 楼表 WHERE 地址1 = '湖景路3';
INSERT INTO 业主表 (S_ID, 姓名, 开始收费日期) SELECT s.S_ID, '欧阳明', '2023-01-01' FROM 室表 s JOIN 楼表 b ON b.L_ID = s.L_ID
    WHERE b.地址1 = '欠费路1' AND s.室 = '201';
INSERT INTO 业主表 (S_ID, 姓名, 开始收费日期) SELECT s.S_ID, '简宁', '2023-06-01' FROM 室表 s JOIN 楼表 b ON b.L_ID = s.L_ID
    WHERE b.地址1 = '欠费路1' AND s.室 = '202';
INSERT INTO 业主表 (S_ID, 姓名, 开始收费日期) SELECT s.S_ID, '马骏', '2023-03-01' FROM 室表 s JOIN 楼表 b ON b.L_ID = s.L_ID
    WHERE b.地址1 = '湖景路3' AND s.室 = '301';

INSERT INTO WYDJ (ZH_ID, DH, JE, BZ, Histroy, StDate) SELECT ZH_ID, '001', 400, 400, 1, '2023-01-01' FROM 业主表 WHERE 姓名 = '欧阳明';
INSERT INTO WYDJ (ZH_ID, DH, JE, BZ, Histroy, StDate) SELECT ZH_ID, '001', 442.5, 442.5, 0, '2024-01-01' FROM 业主表 WHERE 姓名 = '欧阳明';
INSERT INTO WYDJ (ZH_ID, DH, JE, BZ, Histroy, StDate) SELECT ZH_ID, '003', 36.8, 36.8, 0, '2023-01-01' FROM 业主表 WHERE 姓名 = '欧阳明';
INSERT INTO WYDJ (ZH_ID, DH, JE, BZ, Histroy, StDate) SELECT ZH_ID, '001', 300, 300, 0, '2023-06-01' FROM 业主表 WHERE 姓名 = '简宁';
INSERT INTO WYDJ (ZH_ID, DH, JE, BZ, Histroy, StDate) SELECT ZH_ID, '001', 260, 260, 0, '2023-03-01' FROM 业主表 WHERE 姓名 = '马骏';

INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH)
    SELECT o.ZH_ID, '001', m.ZJ_CNY, CASE WHEN m.ZJ_CNY < '202401' THEN 400 ELSE 442.5 END, '01' FROM 业主表 o,
        (SELECT '202312' AS ZJ_CNY UNION ALL SELECT '202406' UNION ALL SELECT '202503' UNION ALL SELECT '202610') m
    WHERE o.姓名 = '欧阳明';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) SELECT ZH_ID, '003', '202511', 36.8, '01' FROM 业主表 WHERE 姓名 = '欧阳明';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH)
    SELECT o.ZH_ID, '001', m.ZJ_CNY, 260, '01' FROM 业主表 o,
        (SELECT '202311' AS ZJ_CNY UNION ALL SELECT '202412' UNION ALL SELECT '202501' UNION ALL SELECT '202609') m
    WHERE o.姓名 = '马骏';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) SELECT ZH_ID, '001', '202401', 300, '01' FROM 业主表 WHERE 姓名 = '简宁';
-- 简宁 paid each month of 2025 on the fifteenth of the same month of 2026, one receipt each.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式, 票据入库单编号, 发票号码)
    SELECT o.ZH_ID, '001', '2025' || m.mm, 300, '01', '2026-' || m.mm || '-15 10:00:00', '张敏', '现金', 'RK2026', 'F2026' || m.mm || '15'
    FROM 业主表 o, (SELECT '01' AS mm UNION ALL SELECT '02' UNION ALL SELECT '03' UNION ALL SELECT '04' UNION ALL SELECT '05'
        UNION ALL SELECT '06' UNION ALL SELECT '07' UNION ALL SELECT '08' UNION ALL SELECT '09' UNION ALL SELECT '10'
        UNION ALL SELECT '11' UNION ALL SELECT '12') m
    WHERE o.姓名 = '简宁';
-- 2027 paid ahead and a 水费 month on one receipt.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式, 票据入库单编号, 发票号码)
    SELECT o.ZH_ID, m.item, m.ZJ_CNY, m.amount, '01', '2026-11-20 14:30:00', '张敏', '微信', 'RK2026', 'F20261120'
    FROM 业主表 o, (SELECT '001' AS item, '202701' AS ZJ_CNY, 300 AS amount UNION ALL SELECT '001', '202702', 300
        UNION ALL SELECT '003', '202701', 28.6) m
    WHERE o.姓名 = '简宁';
-- 简宁's receipts of book RK2026, each holding the receivables it paid, one line each.
INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2026', '01');
INSERT INTO 票据 (票据编号, 入库单编号, 开票部门编号, 管理处, 开票日期, 开票人, 付款人, 地址, 金额, 收款日期, 收款人, 收款方式, 预开, ZH_ID)
    SELECT w.发票号码, w.票据入库单编号, '0101', '01', MIN(w.ZJ_SKRQ), '张敏', '简宁', '欠费路1号202室', SUM(w.ZJ_JE), MIN(w.ZJ_SKRQ),
           '张敏', MIN(w.收款方式), 0, MIN(w.ZH_ID)
    FROM WYZJ w WHERE w.票据入库单编号 = 'RK2026' GROUP BY w.票据入库单编号, w.发票号码;
INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 收费项目代号, 非日常)
    SELECT p.ID, p.票据编号, p.入库单编号, f.XM, w.ZJ_CNY, '月', 1, w.ZJ_JE, w.ZJ_JE, w.ZJ_LX, 0
    FROM WYZJ w JOIN 票据 p ON p.入库单编号 = w.票据入库单编号 AND p.票据编号 = w.发票号码 JOIN SETUPSFXM f ON f.DH = w.ZJ_LX
    WHERE w.票据入库单编号 = 'RK2026';
