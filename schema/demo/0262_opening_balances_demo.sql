-- Opening balances of the former household 周老住户 carried into the program: management fees it
-- owed, partly received, and parking fees it overpaid; the older settlement screen settles them.
INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH)
    SELECT 业主表.ZH_ID, '001', 360, 室表.房屋性质 FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    WHERE 业主表.姓名 = '周老住户';
INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH)
    SELECT 业主表.ZH_ID, '002', 150, 室表.房屋性质 FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    WHERE 业主表.姓名 = '周老住户';
INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate)
    SELECT QC_ID, '202412', '2024-12-20', 120, '', 0, '2024-12-20' FROM WYZQ WHERE QC_LX = '001';
INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate)
    SELECT QC_ID, '202412', '2024-12-20', 180, '', 0, '2024-12-20' FROM WYZQ WHERE QC_LX = '002';
