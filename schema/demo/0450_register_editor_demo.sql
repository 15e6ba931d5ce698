-- The older register editor: takeover defaults for 阳光花园 (翠湖苑 has none), a third residential
-- office whose property data are locked, and the parts and facilities of two rooms.

INSERT INTO 产业接管默认数据 (GYD_DH, 姓名, FWXZDH) VALUES ('01', '待售', '01');

INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '锦绣苑', 0, '0102');
INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES ('03', 1, '2026-01-10 08:00:00');
INSERT INTO 楼表 (管理处, 楼编号, 楼宇属性, 地址1, 地址2, 字2, 开始日期, 层数, 建筑面积, L_Symj, L_车位面积, CZY_ID, Updatedate)
    VALUES ('03', '1', '多层', '锦绣路', '18', '号', '2018-03-01', 6, 540, 540, 0, '1002', '2026-01-05 09:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 房型, 建筑面积, S_symj, 车位面积, 房屋性质, 开始日期)
    SELECT L_ID, '101', 1, '两室一厅', 90, 90, 0, '01', '2018-03-01 00:00:00' FROM 楼表 WHERE 管理处 = '03';

INSERT INTO 室详细 (S_ID, 名称, 大小, 备注)
    SELECT S_ID, '客厅', '24平方米', '朝南' FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
INSERT INTO 室详细 (S_ID, 名称, 大小)
    SELECT S_ID, '卧室', '15平方米' FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
INSERT INTO 室详细 (S_ID, 名称, 大小, 备注)
    SELECT S_ID, '阳台', '6平方米', '封闭' FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
