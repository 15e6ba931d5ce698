-- Prepaid receivables of this month in 阳光花园 (0101), ready for a transfer voucher: 物业管理费 of
-- two households paid last year and on the first of this year, and 停车费 of a rented space
-- without household paid last year; their "预收当年" accounts come with the income vouchers' demo.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, GYD, 收款人ID, 收款方式)
SELECT h.ZH_ID, '001', replace(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 7), '-', ''), h.a, h.paid, '01', '1001', '现金'
FROM (SELECT (SELECT MIN(Z.ZH_ID) FROM 业主表 Z JOIN 室表 S ON S.S_ID = Z.S_ID JOIN 楼表 L ON L.L_ID = S.L_ID WHERE L.管理处 = '01') AS ZH_ID, 120 AS a, '2025-11-20 10:00:00' AS paid
      UNION ALL SELECT (SELECT MAX(Z.ZH_ID) FROM 业主表 Z JOIN 室表 S ON S.S_ID = Z.S_ID JOIN 楼表 L ON L.L_ID = S.L_ID WHERE L.管理处 = '01'), 95,
             substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 4) || '-01-01 09:00:00') h;
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, GYD, 收款人ID, 收款方式)
SELECT 登记ID, '002', replace(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 7), '-', ''), 300, '2025-12-15 15:00:00', '01', '1001', '现金'
FROM 车位申请登记表 WHERE 管理处 = '01' AND 车库编号 = 'B' AND 车位编号 = '01';
