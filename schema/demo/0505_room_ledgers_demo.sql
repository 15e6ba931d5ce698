-- The room ledgers: room 101 of 阳光路100弄1号 became a shop for a while, 刘晓 took room 201 but
-- has no move-in date yet (the vacant-room list names him), and the rooms of building 1 carry
-- contract units for the household ledger. Room 1502 of building 2 stays vacant.
INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH, GG_SM, CZY_DH, UpdateDate)
    SELECT S_ID, '2023-06-01', '02', '临时改为商铺', '1002', '2023-06-01 09:00:00' FROM 室表
    WHERE 室 = '101' AND L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH, GG_SM, CZY_DH, UpdateDate)
    SELECT S_ID, '2024-06-01', '01', '恢复住宅', '1002', '2024-06-01 09:00:00' FROM 室表
    WHERE 室 = '101' AND L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
INSERT INTO 业主表 (S_ID, 说明, 姓名, 联系方式)
    SELECT S_ID, '新进户', '刘晓', '13900000203' FROM 室表
    WHERE 室 = '201' AND L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
INSERT INTO 业主信息变更 (S_ID, ZH_ID, 姓名, 说明, 变更日期, BG_xzh, 备注)
    SELECT S_ID, ZH_ID, 姓名, '新进户', '2025-11-20', 姓名, '钥匙已交，未办进户' FROM 业主表 WHERE 姓名 = '刘晓';
UPDATE 室表 SET 合同单位 = '阳光物业服务公司'
    WHERE 室 IN ('101', '102') AND L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
UPDATE 室表 SET 合同单位 = '阳光物业服务公司二部'
    WHERE 室 = '201' AND L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
