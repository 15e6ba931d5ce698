-- The graded report's demo: grade A1 of item 001 changes its rates in July 2026 (the earlier
-- parts end where the next begin); 钱立新 and 吴海燕 (two current rows) join 陈建国 on A1; 孙立
-- holds grade A2 from 2027, after the month; 14 months of item 001 for the three households, paid,
-- prepaid, refunded, settled and back-dated, where a month has no line yet.
UPDATE 分等收费标准明细 SET 取消年月 = 202601 WHERE 分等代号 = 'A1' AND 执行年月 = 202501;
UPDATE 分等收费标准明细 SET 取消年月 = 202607 WHERE 分等代号 = 'A1' AND 执行年月 = 202601;
INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月)
    VALUES ('A1', '101', '保洁费', '保洁服务收入', '510101', 0.8, 65, 202607);
INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月)
    VALUES ('A1', '102', '秩序维护费', '秩序维护收入', '510102', 0.45, 35, 202607);
INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月)
    VALUES ('A2', '101', '保洁费', '保洁服务收入', '510101', 1.05, 70, 202601);
INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月)
    VALUES ('A2', '103', '绿化养护费', '保洁服务收入', '510101', 0.45, 30, 202601);

UPDATE WYDJ SET 分等标准 = 'A1'
    WHERE DH = '001' AND Histroy = 0 AND ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE 姓名 IN ('钱立新', '吴海燕'));
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy, 分等标准)
    SELECT ZH_ID, '2027-01-01', '001', 90, 90, 0, 'A2' FROM 业主表 WHERE 姓名 = '孙立';

INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, ZJ_TKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_BDRQ, 收款人, 收款方式)
    WITH m(cny, sk, tk, jz, tz, bd) AS (VALUES
        ('202511', '2025-11-10', NULL, NULL, NULL, NULL), ('202512', '2025-12-10', NULL, NULL, NULL, NULL),
        ('202601', '2026-01-12', NULL, NULL, NULL, NULL), ('202602', '2026-02-10', NULL, NULL, NULL, NULL),
        ('202603', '2026-03-10', NULL, NULL, NULL, NULL), ('202604', '2026-04-10', NULL, NULL, NULL, NULL),
        ('202605', '2026-05-11', NULL, NULL, NULL, NULL), ('202606', '2026-05-20', NULL, NULL, NULL, NULL),
        ('202607', '2026-07-08', '2026-12-03', NULL, NULL, NULL), ('202608', NULL, NULL, '2026-08-31', '2026-12-05', NULL),
        ('202609', NULL, NULL, NULL, NULL, '2026-12-02'), ('202610', NULL, NULL, NULL, NULL, NULL),
        ('202611', NULL, NULL, NULL, NULL, NULL), ('202612', '2026-12-06', NULL, NULL, NULL, NULL)),
    h(name, amount) AS (VALUES ('陈建国', 110.6), ('钱立新', 96.5), ('吴海燕', 160))
    SELECT 业主表.ZH_ID, '001', m.cny, h.amount, h.amount, 室表.房屋性质, m.sk, m.tk, m.jz, m.tz, m.bd,
           CASE WHEN m.sk IS NULL THEN NULL ELSE '张敏' END, CASE WHEN m.sk IS NULL THEN NULL ELSE '现金' END
    FROM h INNER JOIN 业主表 ON 业主表.姓名 = h.name INNER JOIN 室表 ON 室表.S_ID = 业主表.S_ID
    CROSS JOIN m
    WHERE NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.ZH_ID = 业主表.ZH_ID AND w.ZJ_LX = '001' AND w.ZJ_CNY = m.cny);
