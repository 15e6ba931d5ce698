-- A major owner at 阳光花园: 恒通实业有限公司 owns the twelve rooms of 阳光路 200 号 and two spaces of
-- the underground garage, with three open months of 物业管理费 each; and a receipt book of type 01
-- issued to the office's department for its receipts.

INSERT INTO 楼表 (管理处, 楼编号, 楼宇属性, 地址1, 地址3, 字3, 路, 号, 开始日期, 层数, CZY_ID, Updatedate)
    VALUES ('01', '200', '写字楼', '阳光路', '200', '号', '阳光路', '200', '2021-03-01', 3, '1002', '2026-01-05 09:00:00');

INSERT INTO 室表 (L_ID, 室, 层次, 房型, 建筑面积, 房屋性质, 开始日期)
    SELECT L_ID, r.室, r.层次, '办公', 60, '01', '2021-03-01 00:00:00' FROM 楼表,
        (SELECT '101' AS 室, 1 AS 层次 UNION ALL SELECT '102', 1 UNION ALL SELECT '103', 1 UNION ALL SELECT '104', 1
         UNION ALL SELECT '201', 2 UNION ALL SELECT '202', 2 UNION ALL SELECT '203', 2 UNION ALL SELECT '204', 2
         UNION ALL SELECT '301', 3 UNION ALL SELECT '302', 3 UNION ALL SELECT '303', 3 UNION ALL SELECT '304', 3) r
    WHERE 楼表.管理处 = '01' AND 楼表.楼编号 = '200';

INSERT INTO 业主表 (S_ID, 说明, 姓名)
    SELECT 室表.S_ID, '新进户', '恒通实业有限公司' FROM 室表 JOIN 楼表 ON 楼表.L_ID = 室表.L_ID
    WHERE 楼表.管理处 = '01' AND 楼表.楼编号 = '200';

INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'A', '201', 'A区201号');
INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'A', '202', 'A区202号');
INSERT INTO 车位产权 (车位ID, ZH_ID, 产权人, 费用, 自用)
    SELECT 车位说明表.ID, (SELECT MIN(业主表.ZH_ID) FROM 业主表 JOIN 室表 ON 室表.S_ID = 业主表.S_ID
                          JOIN 楼表 ON 楼表.L_ID = 室表.L_ID WHERE 楼表.管理处 = '01' AND 楼表.楼编号 = '200'),
           '恒通实业有限公司', 300, 1
    FROM 车位说明表 WHERE 管理处 = '01' AND 车库编号 = 'A' AND 车位编号 IN ('201', '202');

-- 物业管理费 of the rooms, then of the two spaces (on the owner's first room), January to March 2026.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_BDRQ, 备注)
    SELECT 业主表.ZH_ID, '001', m.月, 75, '01', '01', '2026-01-01', '物业管理费'
    FROM 业主表 JOIN 室表 ON 室表.S_ID = 业主表.S_ID JOIN 楼表 ON 楼表.L_ID = 室表.L_ID,
        (SELECT '202601' AS 月 UNION ALL SELECT '202602' UNION ALL SELECT '202603') m
    WHERE 楼表.管理处 = '01' AND 楼表.楼编号 = '200';
INSERT INTO WYZJ (ZH_ID, CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_BDRQ, 备注)
    SELECT 车位产权.ZH_ID, 车位产权.ID, '001', m.月, 30, '01', '01', '2026-01-01', '车位物业管理费'
    FROM 车位产权 JOIN 车位说明表 ON 车位说明表.ID = 车位产权.车位ID,
        (SELECT '202601' AS 月 UNION ALL SELECT '202602' UNION ALL SELECT '202603') m
    WHERE 车位说明表.管理处 = '01' AND 车位说明表.车库编号 = 'A' AND 车位说明表.车位编号 IN ('201', '202');

-- The book for the owner's receipts.
INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2026300', '01');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2024001', 'RK2026300');
INSERT INTO 票据 (票据编号, 入库单编号) VALUES
    ('30000001', 'RK2026300'), ('30000002', 'RK2026300'), ('30000003', 'RK2026300'), ('30000004', 'RK2026300'),
    ('30000005', 'RK2026300');
