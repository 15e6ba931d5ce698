-- The comprehensive monthly report's demo: two owners' committees sharing the first building of
-- estate 01, an ended charge item with lines, and lines of 陈建国's room that were back-dated,
-- settled, refunded and prepaid, with an opening balance received in 2026.
INSERT INTO YWH (GYD_DH, YWH_MC, CZY_ID, interacted, Updatedate) VALUES ('01', '阳光第一业委会', '1002', 0, '2026-01-05');
INSERT INTO YWH (GYD_DH, YWH_MC, CZY_ID, interacted, Updatedate) VALUES ('01', '阳光第二业委会', '1002', 0, '2026-01-05');
INSERT INTO YWH_FW (YWH_ID, L_ID, CZY_ID, interacted, Updatedate)
    SELECT YWH.YWH_ID, 楼表.L_ID, '1002', 0, '2026-01-05' FROM YWH, 楼表
    WHERE YWH.YWH_MC = '阳光第一业委会' AND 楼表.管理处 = '01';
INSERT INTO YWH_FW (YWH_ID, L_ID, CZY_ID, interacted, Updatedate)
    SELECT YWH.YWH_ID, 楼表.L_ID, '1002', 0, '2026-01-05' FROM YWH, 楼表
    WHERE YWH.YWH_MC = '阳光第二业委会' AND 楼表.管理处 = '01' AND 楼表.地址3 = '1';

INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目, 终止日期) VALUES ('009', '有线电视费', '日常收费', '5109', '2026-03-31');

-- Back-dated in June for May; settled in May, adjusted in June; paid in March and refunded in
-- June; prepaid in May for August; the ended item's March line, paid in March.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_BDRQ)
    SELECT 业主表.ZH_ID, '003', '202605', 31.8, 31.8, 室表.房屋性质, '2026-06-02'
    FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID WHERE 业主表.姓名 = '陈建国';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_JZRQ, ZJ_TZRQ)
    SELECT 业主表.ZH_ID, '003', '202604', 35.2, 35.2, 室表.房屋性质, '2026-05-31', '2026-06-03'
    FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID WHERE 业主表.姓名 = '陈建国';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, ZJ_TKRQ, 收款人, 收款方式)
    SELECT 业主表.ZH_ID, '003', '202603', 28.4, 28.4, 室表.房屋性质, '2026-03-10', '2026-06-12', '张敏', '现金'
    FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID WHERE 业主表.姓名 = '陈建国';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式)
    SELECT 业主表.ZH_ID, '001', '202608', 110.6, 110.6, 室表.房屋性质, '2026-05-20', '张敏', '现金'
    FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID WHERE 业主表.姓名 = '陈建国';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式)
    SELECT 业主表.ZH_ID, '009', '202603', 25, 25, 室表.房屋性质, '2026-03-15', '张敏', '现金'
    FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID WHERE 业主表.姓名 = '陈建国';

-- An opening balance of 陈建国 with receipts before and in 2026.
INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH)
    SELECT 业主表.ZH_ID, '003', 240, 室表.房屋性质 FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    WHERE 业主表.姓名 = '陈建国';
INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate)
    SELECT WYZQ.QC_ID, '202512', '2025-12-18', 60, '1002', 0, '2025-12-18' FROM WYZQ INNER JOIN 业主表 ON 业主表.ZH_ID = WYZQ.ZH_ID
    WHERE 业主表.姓名 = '陈建国' AND WYZQ.QC_LX = '003';
INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate)
    SELECT WYZQ.QC_ID, '202606', '2026-06-08', 40, '1002', 0, '2026-06-08' FROM WYZQ INNER JOIN 业主表 ON 业主表.ZH_ID = WYZQ.ZH_ID
    WHERE 业主表.姓名 = '陈建国' AND WYZQ.QC_LX = '003';

-- June parking fees of the rented and owned spaces, paid on the 5th.
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式)
    SELECT 登记ID, '002', '202606', 300, 300, '2026-06-05', '张敏', '现金' FROM 车位申请登记表 WHERE 结账日期 IS NULL;
INSERT INTO WYZJ (CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式)
    SELECT ID, '002', '202606', 80, 80, '2026-06-05', '张敏', '现金' FROM 车位产权 WHERE 结账日期 IS NULL;
