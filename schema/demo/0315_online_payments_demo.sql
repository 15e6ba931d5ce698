-- Online payments: a household of 翠湖苑 with open receivables of the last two months, which the
-- demo start then records as paid online (the stand-in of the online-payment platform).
INSERT INTO 业主表 (S_ID, 说明, 姓名, 移动电话)
    SELECT S_ID, '新进户', '孙丽', '13900001111' FROM 室表
    WHERE 室 = '101' AND L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = '02');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, GYD, Updatedate)
    SELECT ZH_ID, '001', '202512', 96, '02', '2025-12-01 08:00:00' FROM 业主表 WHERE 姓名 = '孙丽';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, GYD, Updatedate)
    SELECT ZH_ID, '001', '202601', 96, '02', '2026-01-01 08:00:00' FROM 业主表 WHERE 姓名 = '孙丽';
