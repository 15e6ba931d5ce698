-- Direct standard changes at 阳光花园 room 102 (三室两厅): the water standard copied from the
-- room's own record to the former and the current household, then reduced for 吴海燕 (JE below
-- BZ); her parking item cancelled; and her water receivables open, paid, invoiced and settled,
-- for the correction screen.

INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_TZRQ, TZ_JE, TZ_sszj, TZ_BZJETZS, TZ_ssjetzs, TZ_SM, Histroy)
    SELECT S_ID, '003', '2024-01-01', 20, 20, 20, 20, '新增', 0 FROM 室表 WHERE 室 = '102' AND 房型 = '三室两厅';
INSERT INTO WYDJ (ZH_ID, DH, StDate, BZ, JE, Histroy, TZ_ID, 类型)
    SELECT h.ZH_ID, '003', '2024-01-01', 20, 20, CASE WHEN h.说明 = '迁出' THEN 0 ELSE 1 END, t.TZ_ID, 0
    FROM 业主表 h JOIN 室表 r ON r.S_ID = h.S_ID JOIN WYZJ_TZ t ON t.S_ID = r.S_ID AND t.TZ_LX = '003' AND t.TZ_SM = '新增'
    WHERE r.室 = '102' AND r.房型 = '三室两厅';
INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_TZRQ, TZ_JE, TZ_sszj, TZ_BZJETZS, TZ_ssjetzs, TZ_SM, WENHAO, Histroy, 类型)
    SELECT S_ID, '003', '2025-03-01', 20, 15, 0, 5, '减免(增加)', '减字2025-03', 0, '0' FROM 室表 WHERE 室 = '102' AND 房型 = '三室两厅';
INSERT INTO WYDJ (ZH_ID, DH, StDate, BZ, JE, Histroy, WenHao, TZ_ID, 类型)
    SELECT h.ZH_ID, '003', '2025-03-01', 20, 15, 0, '减字2025-03', t.TZ_ID, 0
    FROM 业主表 h JOIN 室表 r ON r.S_ID = h.S_ID JOIN WYZJ_TZ t ON t.S_ID = r.S_ID AND t.TZ_SM = '减免(增加)'
    WHERE r.室 = '102' AND r.房型 = '三室两厅' AND h.说明 = '新进户';

INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_TZRQ, TZ_JE, TZ_sszj, TZ_BZJETZS, TZ_ssjetzs, TZ_SM, Histroy)
    SELECT S_ID, '002', '2024-01-01', 150, 150, 150, 150, '新增', 0 FROM 室表 WHERE 室 = '102' AND 房型 = '三室两厅';
INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_TZRQ, TZ_JE, TZ_sszj, TZ_BZJETZS, TZ_ssjetzs, TZ_SM, WENHAO, Histroy)
    SELECT S_ID, '002', '2025-06-01', 0, 0, 150, 150, '取消', '停字2025-06', 0 FROM 室表 WHERE 室 = '102' AND 房型 = '三室两厅';
INSERT INTO WYDJ (ZH_ID, DH, StDate, BZ, JE, Histroy, WenHao, TZ_ID, 类型)
    SELECT h.ZH_ID, '002', t.TZ_TZRQ, t.TZ_JE, t.TZ_sszj, 1, t.WENHAO, t.TZ_ID, 0
    FROM 业主表 h JOIN 室表 r ON r.S_ID = h.S_ID JOIN WYZJ_TZ t ON t.S_ID = r.S_ID AND t.TZ_LX = '002'
    WHERE r.室 = '102' AND r.房型 = '三室两厅' AND h.说明 = '新进户';

INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, ZJ_SKRQ, 收款方式, 发票号码, ZJ_JZRQ)
    SELECT h.ZH_ID, '003', m.month, 15, '壹拾伍元整', r.房屋性质, m.paid, m.method, m.invoice, m.settled
    FROM 业主表 h JOIN 室表 r ON r.S_ID = h.S_ID
    CROSS JOIN (SELECT '202503' AS month, NULL AS paid, NULL AS method, NULL AS invoice, NULL AS settled
                UNION ALL SELECT '202504', '2025-04-10 09:30:00', '现金', NULL, NULL
                UNION ALL SELECT '202505', NULL, NULL, '00012345', NULL
                UNION ALL SELECT '202506', NULL, NULL, NULL, '2025-06-30'
                UNION ALL SELECT '202507', NULL, NULL, NULL, NULL) m
    WHERE r.室 = '102' AND r.房型 = '三室两厅' AND h.说明 = '新进户';
