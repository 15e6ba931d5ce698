-- Prepayments and yearly arrears: 欧阳明 and 马骏 paid 物业管理费 of 2027 and 2028 ahead, one of
-- 马骏's prepaid months adjusted since; the owned spaces of 钱多多 and 李产权 owe 车位管理费 over
-- 2024 to 2026, one month settled.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式)
    SELECT o.ZH_ID, '001', m.ZJ_CNY, 442.5, '01', '2026-12-01 10:00:00', '张敏', '现金' FROM 业主表 o,
        (SELECT '202703' AS ZJ_CNY UNION ALL SELECT '202704' UNION ALL SELECT '202801' UNION ALL SELECT '202802') m
    WHERE o.姓名 = '欧阳明';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式)
    SELECT o.ZH_ID, '001', m.ZJ_CNY, 260, '01', '2026-11-10 09:30:00', '张敏', '微信' FROM 业主表 o,
        (SELECT '202701' AS ZJ_CNY UNION ALL SELECT '202702' UNION ALL SELECT '202805') m
    WHERE o.姓名 = '马骏';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, ZJ_TZRQ, 收款人, 收款方式)
    SELECT ZH_ID, '001', '202806', 260, '01', '2026-11-10 09:30:00', '2026-11-20', '张敏', '微信' FROM 业主表 WHERE 姓名 = '马骏';

INSERT INTO WYZJ (CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH)
    SELECT c.ID, '302', m.ZJ_CNY, 80, '03' FROM 车位产权 c,
        (SELECT '202403' AS ZJ_CNY UNION ALL SELECT '202507' UNION ALL SELECT '202611') m
    WHERE c.产权人 IN ('钱多多', '李产权');
INSERT INTO WYZJ (CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_JZRQ)
    SELECT ID, '302', '202509', 80, '03', '2025-10-01' FROM 车位产权 WHERE 产权人 = '李产权';
