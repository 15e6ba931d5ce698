-- The property summary at a date: room 201 of 阳光路100弄1号 became an apartment one evening, and
-- 陈建国 moved into room 101.
INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH, GG_SM, CZY_DH, UpdateDate)
    SELECT S_ID, '2025-03-10 18:00:00', '04', '改为公寓', '1002', '2025-03-10 18:05:00' FROM 室表
    WHERE 室 = '201' AND L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
INSERT INTO 业主信息变更 (S_ID, ZH_ID, 姓名, 说明, 变更日期, 进户日期)
    SELECT S_ID, ZH_ID, 姓名, '新进户', '2021-03-01', '2021-03-01' FROM 业主表 WHERE 姓名 = '陈建国';
