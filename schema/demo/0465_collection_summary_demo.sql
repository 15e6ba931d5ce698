-- Collections of December 2026 in two offices for the collection summary: receivables of this
-- and the earlier year paid by two collectors, a refund, one paid and refunded in the month, and
-- a receipt against an opening balance.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_SKRQ, 收款方式, 收款人, Updatedate)
    SELECT 业主表.ZH_ID, WYDJ.DH, '202612', WYDJ.JE, 室表.房屋性质, 楼表.管理处, '2026-12-03 10:15:00', '现金', '张敏',
           '2026-12-03 10:15:00'
    FROM 业主表 INNER JOIN WYDJ ON 业主表.ZH_ID = WYDJ.ZH_ID INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.管理处 IN ('01', '02')
      AND WYDJ.ID = (SELECT MIN(d.ID) FROM WYDJ d WHERE d.ZH_ID = WYDJ.ZH_ID AND d.DH = WYDJ.DH)
      AND NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.ZH_ID = 业主表.ZH_ID AND w.ZJ_LX = WYDJ.DH AND w.ZJ_CNY = '202612');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_SKRQ, 收款方式, 收款人, Updatedate)
    SELECT 业主表.ZH_ID, WYDJ.DH, '202511', WYDJ.JE, 室表.房屋性质, 楼表.管理处, '2026-12-08 15:40:00', '转账', '李强',
           '2026-12-08 15:40:00'
    FROM 业主表 INNER JOIN WYDJ ON 业主表.ZH_ID = WYDJ.ZH_ID INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.管理处 = '01'
      AND WYDJ.ID = (SELECT MIN(d.ID) FROM WYDJ d WHERE d.ZH_ID = WYDJ.ZH_ID AND d.DH = WYDJ.DH)
      AND NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.ZH_ID = 业主表.ZH_ID AND w.ZJ_LX = WYDJ.DH AND w.ZJ_CNY = '202511');
-- A receivable of October refunded in December, and one paid and refunded in December.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_SKRQ, ZJ_TKRQ, 收款方式, 收款人, Updatedate)
    SELECT 业主表.ZH_ID, WYDJ.DH, '202610', WYDJ.JE, 室表.房屋性质, 楼表.管理处, '2026-10-09 09:00:00', '2026-12-10',
           '现金', '张敏', '2026-12-10 11:00:00'
    FROM 业主表 INNER JOIN WYDJ ON 业主表.ZH_ID = WYDJ.ZH_ID INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.管理处 = '02'
      AND WYDJ.ID = (SELECT MIN(d.ID) FROM WYDJ d WHERE d.ZH_ID = WYDJ.ZH_ID AND d.DH = WYDJ.DH)
      AND NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.ZH_ID = 业主表.ZH_ID AND w.ZJ_LX = WYDJ.DH AND w.ZJ_CNY = '202610');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_SKRQ, ZJ_TKRQ, 收款方式, 收款人, Updatedate)
    SELECT 业主表.ZH_ID, WYDJ.DH, '202701', WYDJ.JE, 室表.房屋性质, 楼表.管理处, '2026-12-04 09:30:00', '2026-12-11',
           '转账', '李强', '2026-12-11 16:00:00'
    FROM 业主表 INNER JOIN WYDJ ON 业主表.ZH_ID = WYDJ.ZH_ID INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.管理处 = '01'
      AND WYDJ.ID = (SELECT MIN(d.ID) FROM WYDJ d WHERE d.ZH_ID = WYDJ.ZH_ID AND d.DH = WYDJ.DH)
      AND NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.ZH_ID = 业主表.ZH_ID AND w.ZJ_LX = WYDJ.DH AND w.ZJ_CNY = '202701');
INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate)
    SELECT QC_ID, '202612', '2026-12-05', 60, '', 0, '2026-12-05' FROM WYZQ WHERE QC_LX = '001';
