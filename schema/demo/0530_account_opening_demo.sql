-- The older register editor: two rooms on the 16th floor of 阳光路100弄2号 with natures and their
-- history, parts and facilities, and no household, so they can be copied and deleted.

INSERT INTO 室表 (L_ID, 室, 层次, 房型, 建筑面积, S_symj, 车位面积, 房屋性质, 开始日期)
    SELECT L_ID, '1601', 16, '两室一厅', 95, 80, 0, '01', '2021-01-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '2';
INSERT INTO 室表 (L_ID, 室, 字, 层次, 房型, 建筑面积, S_symj, 车位面积, 房屋性质, 开始日期)
    SELECT L_ID, '1602', 'A', 16, '三室两厅', 120.25, 100.25, 0, '04', '2021-01-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '2';
INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH, GG_SM, CZY_DH, UpdateDate)
    SELECT S_ID, '2021-01-01', 房屋性质, '第一次输入', '1002', '2026-01-05 09:00:00' FROM 室表 WHERE 室 IN ('1601', '1602');
INSERT INTO 室详细 (S_ID, 名称, 大小, 备注) SELECT S_ID, '客厅', '22平方米', '朝南' FROM 室表 WHERE 室 = '1601';
INSERT INTO 室详细 (S_ID, 名称, 大小) SELECT S_ID, '卧室', '14平方米' FROM 室表 WHERE 室 = '1601';
INSERT INTO 室详细 (S_ID, 名称, 大小, 备注) SELECT S_ID, '厨房', '8平方米', '明厨' FROM 室表 WHERE 室 = '1602';
