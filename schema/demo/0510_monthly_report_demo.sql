-- The monthly report's demo: two years (2025 and 2026) of 卫生费, an item with a three-character
-- code, for the households of 阳光花园's first building: paid in their month, prepaid, unpaid
-- then paid late, refunded, settled and adjusted, back-dated; a household without 说明; and an
-- opening balance received in two parts.
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('010', '卫生费', '日常收费', '5109');
INSERT INTO 业主表 (S_ID, 姓名) SELECT S_ID, '钱未定' FROM 室表 WHERE 室 = '201' AND 房型 = '两室一厅'
    AND L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');

-- 陈建国: paid on the 10th of each month; November and December 2026 prepaid in October.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式)
    WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 23)
    SELECT 业主表.ZH_ID, '010', CAST(202501 + 100 * (k / 12) + k % 12 AS VARCHAR(6)), 30, 30, 室表.房屋性质,
           CASE WHEN k >= 22 THEN '2026-10-10'
                ELSE CAST(2025 + k / 12 AS VARCHAR(4)) || '-' || CASE WHEN k % 12 < 9 THEN '0' ELSE '' END ||
                     CAST(k % 12 + 1 AS VARCHAR(2)) || '-10' END,
           '张敏', '现金'
    FROM m, 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID WHERE 业主表.姓名 = '陈建国';

-- 吴海燕: the first half of 2025 unpaid until 2026-02-15, the rest paid in its month; October 2026
-- paid in September and refunded in October.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, ZJ_TKRQ, 收款人, 收款方式)
    WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 23)
    SELECT 业主表.ZH_ID, '010', CAST(202501 + 100 * (k / 12) + k % 12 AS VARCHAR(6)), 45, 45, 室表.房屋性质,
           CASE WHEN k < 6 THEN '2026-02-15' WHEN k = 21 THEN '2026-09-05'
                ELSE CAST(2025 + k / 12 AS VARCHAR(4)) || '-' || CASE WHEN k % 12 < 9 THEN '0' ELSE '' END ||
                     CAST(k % 12 + 1 AS VARCHAR(2)) || '-20' END,
           CASE WHEN k = 21 THEN '2026-10-08' END, '张敏', '现金'
    FROM m, 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID WHERE 业主表.姓名 = '吴海燕';

-- 周老住户, moved out: January to April 2025 paid, May to August settled at the end of May and
-- adjusted in July.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ)
    WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 7)
    SELECT 业主表.ZH_ID, '010', CAST(202501 + k AS VARCHAR(6)), 45, 45, 室表.房屋性质,
           CASE WHEN k < 4 THEN '2025-0' || CAST(k + 1 AS VARCHAR(1)) || '-25' END,
           CASE WHEN k >= 4 THEN '2025-05-31' END, CASE WHEN k >= 4 THEN '2025-07-02' END
    FROM m, 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID WHERE 业主表.姓名 = '周老住户';

-- 钱未定, without 说明: unpaid; January and February 2025 generated late, in March.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_BDRQ)
    WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 23)
    SELECT 业主表.ZH_ID, '010', CAST(202501 + 100 * (k / 12) + k % 12 AS VARCHAR(6)), 30, 30, 室表.房屋性质,
           CASE WHEN k < 2 THEN '2025-03-15' END
    FROM m, 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID WHERE 业主表.姓名 = '钱未定';

-- 吴海燕's opening balance of 卫生费, received in March and in August 2025.
INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH)
    SELECT 业主表.ZH_ID, '010', 200, 室表.房屋性质 FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    WHERE 业主表.姓名 = '吴海燕';
INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate)
    SELECT WYZQ.QC_ID, '202503', '2025-03-10', 50, '1002', 0, '2025-03-10' FROM WYZQ WHERE WYZQ.QC_LX = '010';
INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate)
    SELECT WYZQ.QC_ID, '202508', '2025-08-10', 80, '1002', 0, '2025-08-10' FROM WYZQ WHERE WYZQ.QC_LX = '010';
