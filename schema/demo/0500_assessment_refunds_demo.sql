-- For the collection status, the assessment and the refund listing: a year of 阳光花园 parking fees
-- (002) for the households of 阳光路100弄1号, paid in part (钱立新 pays nothing, October to December
-- stay open), some late on a day, 郑秋's last two months ahead in June, 孙立's first quarter
-- settled; a household without 说明 (何小东 in room 301) with a refunded month, and a refund of 郑秋.
-- Method and collector only on the months collected.
INSERT INTO 室表 (L_ID, 室, 房屋性质)
    SELECT r.L_ID, '301', '01' FROM 室表 r INNER JOIN 业主表 h ON h.S_ID = r.S_ID WHERE h.姓名 = '陈建国';
INSERT INTO 业主表 (S_ID, 姓名)
    SELECT r.S_ID, '何小东' FROM 室表 r
    WHERE r.室 = '301' AND r.L_ID = (SELECT r2.L_ID FROM 室表 r2 INNER JOIN 业主表 h ON h.S_ID = r2.S_ID WHERE h.姓名 = '陈建国');

INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_SKRQ, ZJ_JZRQ, 收款方式, 收款人, Updatedate)
    SELECT h.ZH_ID, '002', m.cny, 95, r.房屋性质, b.管理处,
           CASE WHEN h.姓名 = '钱立新' THEN NULL
                WHEN h.姓名 = '郑秋' AND m.cny >= '202611' THEN '2026-06-05 10:00:00'
                ELSE m.paid END,
           CASE WHEN h.姓名 = '孙立' AND m.cny <= '202603' THEN '2026-03-31' END,
           CASE WHEN h.姓名 = '钱立新' OR (m.paid IS NULL AND NOT (h.姓名 = '郑秋' AND m.cny >= '202611')) THEN NULL ELSE '现金' END,
           CASE WHEN h.姓名 = '钱立新' OR (m.paid IS NULL AND NOT (h.姓名 = '郑秋' AND m.cny >= '202611')) THEN NULL ELSE '张敏' END,
           '2026-12-15 09:00:00'
    FROM 业主表 h INNER JOIN 室表 r ON r.S_ID = h.S_ID INNER JOIN 楼表 b ON b.L_ID = r.L_ID,
         (SELECT '202601' AS cny, '2026-01-08 09:20:00' AS paid UNION ALL SELECT '202602', '2026-02-10 21:45:00'
          UNION ALL SELECT '202603', '2026-03-09 10:00:00' UNION ALL SELECT '202604', '2026-04-30 23:10:00'
          UNION ALL SELECT '202605', '2026-05-11 14:00:00' UNION ALL SELECT '202606', '2026-06-05 10:00:00'
          UNION ALL SELECT '202607', '2026-07-31 22:30:00' UNION ALL SELECT '202608', '2026-08-10 09:00:00'
          UNION ALL SELECT '202609', '2026-09-30 23:50:00' UNION ALL SELECT '202610', NULL
          UNION ALL SELECT '202611', NULL UNION ALL SELECT '202612', NULL) m
    WHERE b.管理处 = '01' AND b.路 = '阳光路' AND b.弄 = '100' AND b.号 = '1' AND COALESCE(h.说明, '') <> '迁出'
      AND NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.ZH_ID = h.ZH_ID AND w.ZJ_LX = '002' AND w.ZJ_CNY = m.cny
                      AND w.DJ_ID IS NULL AND w.CW_ID IS NULL);

UPDATE WYZJ SET ZJ_TKRQ = '2026-12-16'
    WHERE ZJ_LX = '002' AND ZJ_CNY = '202605' AND ZH_ID = (SELECT ZH_ID FROM 业主表 WHERE 姓名 = '郑秋');
UPDATE WYZJ SET ZJ_TKRQ = '2026-12-17'
    WHERE ZJ_LX = '002' AND ZJ_CNY = '202608' AND ZH_ID = (SELECT ZH_ID FROM 业主表 WHERE 姓名 = '何小东');
