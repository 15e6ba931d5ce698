-- Prepaid receivables of this month in 阳光花园 (0101), ready for a transfer voucher: 物业管理费 and
-- 停车费 of households paid last year and on the first of this year, and 停车费 of a rented space
-- without household paid last year; their "预收当年" accounts come with the income vouchers' demo.
-- Each goes to a household or registration that has no receivable of that item this month.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, GYD, 收款人ID, 收款方式)
SELECT h.ZH_ID, h.item, h.month, h.a, h.paid, '01', '1001', '现金'
FROM (SELECT p.*, (SELECT MIN(Z.ZH_ID) FROM 业主表 Z JOIN 室表 S ON S.S_ID = Z.S_ID JOIN 楼表 L ON L.L_ID = S.L_ID
                   WHERE L.管理处 = '01' AND NOT EXISTS (SELECT 1 FROM WYZJ W WHERE W.ZH_ID = Z.ZH_ID AND W.ZJ_LX = p.item
                                                         AND W.ZJ_CNY = p.month)) AS ZH_ID
      FROM (SELECT '001' AS item, replace(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 7), '-', '') AS month, 120 AS a,
                   '2025-11-20 10:00:00' AS paid
            UNION ALL SELECT '002', replace(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 7), '-', ''), 95,
                   substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 4) || '-01-01 09:00:00') p) h
WHERE h.ZH_ID IS NOT NULL;
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, GYD, 收款人ID, 收款方式)
SELECT MIN(R.登记ID), '002', replace(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 7), '-', ''), 300, '2025-12-15 15:00:00', '01', '1001', '现金'
FROM 车位申请登记表 R
WHERE R.管理处 = '01' AND R.ZH_ID IS NULL
  AND NOT EXISTS (SELECT 1 FROM WYZJ W WHERE W.DJ_ID = R.登记ID AND W.ZH_ID IS NULL AND W.ZJ_LX = '002'
                  AND W.ZJ_CNY = replace(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 7), '-', ''))
HAVING MIN(R.登记ID) IS NOT NULL;
