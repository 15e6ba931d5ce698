-- The organisation above the departments, the posts the employee search finds, a department grant, and the
-- owners' committees of 阳光花园 with the buildings they cover.
INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('00', '公司', '02');
INSERT INTO 上级部门new (职能部门编号, 上级部门编号) VALUES ('0101', '00');
INSERT INTO 上级部门new (职能部门编号, 上级部门编号) VALUES ('0102', '00');
INSERT INTO 上级部门new (职能部门编号, 上级部门编号) VALUES ('0201', '00');
UPDATE 岗位信息new SET 工号 = '1002' WHERE 岗位代号 = 'P021';
UPDATE 员工档案 SET 岗位编号 = 'P011' WHERE 工号 = '1001';
UPDATE 员工档案 SET 岗位编号 = 'P012' WHERE 工号 = '1002';
INSERT INTO 授权部门 (工号, 部门代号, 部门名称, CzyDH, Updatedate) VALUES ('1001', '0102', '翠湖苑管理处', '1002', '2026-01-05 09:00:00');

INSERT INTO YWH (GYD_DH, YWH_MC, ywh_bh, ywh_dz, ywh_dh, ywh_zr, ywh_zh, ywh_khyh, ywh_bz, CZY_ID, interacted, Updatedate)
VALUES ('01', '阳光花园第一业主委员会', '0100001', '阳光路100弄1号', '021-5550101', '周建国', '6222000011112222', '建行', NULL, '1002', 0, '2026-01-05');
INSERT INTO YWH (GYD_DH, YWH_MC, ywh_bh, ywh_dz, ywh_dh, ywh_zr, ywh_zh, ywh_khyh, ywh_bz, CZY_ID, interacted, Updatedate)
VALUES ('01', '阳光公寓业主委员会', '0100000002', '阳光公寓会所', '021-5550102', '吴丽', NULL, '工行', '换届筹备中', '1002', 0, '2026-01-05');
INSERT INTO YWH_FW (YWH_ID, L_ID, CZY_ID, interacted, Updatedate)
SELECT y.YWH_ID, b.L_ID, '1002', 0, '2026-01-05' FROM YWH y, 楼表 b
WHERE y.ywh_bh = '0100001' AND b.管理处 = '01' AND b.地址1 = '阳光路';
INSERT INTO YWH_FW (YWH_ID, L_ID, CZY_ID, interacted, Updatedate)
SELECT y.YWH_ID, b.L_ID, '1002', 0, '2026-01-05' FROM YWH y, 楼表 b
WHERE y.ywh_bh = '0100000002' AND b.管理处 = '01' AND b.地址1 = '阳光公寓';
