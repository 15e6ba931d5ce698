-- Collection summaries in 阳光花园: 钱立新 owes July to September and December 2026 of 物业管理费 and
-- 水费, a back-generated month and a rented space's 停车费; 陈建国 has paid 2027 ahead; 吴海燕 settled
-- in September 2026 with an adjusted and a refunded month and a refund after the cut-off; the
-- lease of 陈建国's room has paid receivables of its own.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH)
    SELECT o.ZH_ID, i.DH, m.ZJ_CNY, CASE WHEN i.DH = '001' THEN 442.5 ELSE 36.8 END, '01'
    FROM 业主表 o, SETUPSFXM i,
         (SELECT '202607' AS ZJ_CNY UNION ALL SELECT '202608' UNION ALL SELECT '202609' UNION ALL SELECT '202612') m
    WHERE o.姓名 = '钱立新' AND i.DH IN ('001', '003');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_BDRQ)
    SELECT ZH_ID, '001', '202611', 442.5, '01', '2026-12-10' FROM 业主表 WHERE 姓名 = '钱立新';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, DJ_ID)
    SELECT o.ZH_ID, '002', '202604', 300, '03', p.登记ID FROM 业主表 o, 车位申请登记表 p
    WHERE o.姓名 = '钱立新' AND p.车库编号 = 'A' AND p.车位编号 = '001';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式, 发票号码)
    SELECT ZH_ID, '001', m.ZJ_CNY, 442.5, '01', '2026-12-01 10:20:00', '张敏', '现金', 'F2026120101'
    FROM 业主表, (SELECT '202701' AS ZJ_CNY UNION ALL SELECT '202702') m WHERE 姓名 = '陈建国';

INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, ZJ_JZRQ, 收款人, 收款方式, 发票号码)
    SELECT ZH_ID, '001', '202608', 600, '01', '2026-08-05 09:00:00', '2026-09-15', '张敏', '现金', 'F2026080501'
    FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, 收款人, 收款方式, 发票号码)
    SELECT ZH_ID, '001', '202609', 600, '01', '2026-08-05 09:00:00', '2026-09-15', '2026-09-16', '张敏', '现金', 'F2026080502'
    FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, ZJ_JZRQ, ZJ_TKRQ, 收款人, 收款方式, 发票号码)
    SELECT ZH_ID, '001', '202610', 600, '01', '2026-08-05 09:00:00', '2026-09-15', '2026-10-20', '张敏', '现金', 'F2026080503'
    FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, ZJ_TKRQ, 收款人, 收款方式, 发票号码)
    SELECT ZH_ID, '003', '202605', 52.4, '01', '2026-05-10 15:30:00', '2026-12-31', '张敏', '微信', 'F2026051001'
    FROM 业主表 WHERE 姓名 = '吴海燕';

INSERT INTO WYZJ (ZH_ID, ZL_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式, 发票号码)
    SELECT z.ZH_ID, z.租赁ID, '001', m.ZJ_CNY, 500, '02', '2026-03-02 11:00:00', '张敏', '现金', 'F2026030201'
    FROM 租赁户表 z, (SELECT '202511' AS ZJ_CNY UNION ALL SELECT '202609' UNION ALL SELECT '202703') m
    WHERE z.合同编号 = 'ZL-2025-03'
      AND NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.ZH_ID = z.ZH_ID AND w.ZJ_LX = '001' AND w.ZJ_CNY = m.ZJ_CNY);
