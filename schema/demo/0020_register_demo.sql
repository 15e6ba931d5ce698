-- Buildings and rooms of the demo offices, with natures, charge standards and households.

INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅');
INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺');
INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('03', '车位');
INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('04', '公寓');

INSERT INTO 楼宇属性 (楼宇属性) VALUES ('高层');
INSERT INTO 楼宇属性 (楼宇属性) VALUES ('多层');
INSERT INTO 楼宇属性 (楼宇属性) VALUES ('商铺');

INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '物业管理费收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5102', '停车费收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5103', '代收水费');

INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('001', '物业管理费', '日常收费', '5101');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('002', '停车费', '日常收费', '5102');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('003', '水费', '日常收费', '5103');

INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目, 对应项目编号, 金额, 精度, 开始年月)
    VALUES ('01', 'A1', '一级物业服务', '物业管理费', '001', 1.25, '角', '202601');
INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目, 对应项目编号, 金额, 精度, 开始年月)
    VALUES ('01', 'A2', '二级物业服务', '物业管理费', '001', 1.5, '分', '202601');

INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数, 说明) VALUES ('01', '1', 1, '低区');
INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数, 说明) VALUES ('01', '2', 1.2, '高区');

INSERT INTO 楼表 (管理处, 楼编号, 楼宇属性, 地址1, 地址2, 字2, 地址3, 字3, 路, 弄, 号, 开始日期, 层数, 建筑面积, L_Symj, L_车位面积, CZY_ID, Updatedate)
    VALUES ('01', '1', '多层', '阳光路', '100', '弄', '1', '号', '阳光路', '100', '1', '2020-05-01', 6, 620, 600, 20, '1002', '2026-01-05 09:00:00');
INSERT INTO 楼表 (管理处, 楼编号, 楼宇属性, 地址1, 地址2, 字2, 地址3, 字3, 路, 弄, 号, 开始日期, 层数, 建筑面积, L_Symj, L_车位面积, CZY_ID, Updatedate)
    VALUES ('01', '2', '高层', '阳光路', '100', '弄', '2', '号', '阳光路', '100', '2', '2020-05-01', 18, 2400, 2400, 0, '1002', '2026-01-05 09:00:00');
INSERT INTO 楼表 (管理处, 楼编号, 楼宇属性, 地址1, 地址3, 字3, 路, 号, 开始日期, 层数, CZY_ID, Updatedate)
    VALUES ('02', '1', '多层', '翠湖路', '8', '号', '翠湖路', '8', '2019-09-01', 5, '1002', '2026-01-05 09:00:00');

INSERT INTO 室表 (L_ID, 室, 层次, 房型, 建筑面积, S_symj, 车位面积, 房屋性质, 分等收费标准, 开始日期)
    SELECT L_ID, '101', 1, '两室一厅', 88.5, 72.3, 0, '01', 'A1', '2020-05-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1';
INSERT INTO 室表 (L_ID, 室, 层次, 房型, 建筑面积, S_symj, 车位面积, 房屋性质, 开始日期)
    SELECT L_ID, '102', 1, '三室两厅', 120, 98.6, 0, '01', '2020-05-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1';
INSERT INTO 室表 (L_ID, 室, 层次, 房型, 建筑面积, S_symj, 车位面积, 房屋性质, 开始日期)
    SELECT L_ID, '201', 2, '两室一厅', 88.5, 72.3, 0, '01', '2020-05-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1';
INSERT INTO 室表 (L_ID, 室, 字, 层次, 建筑面积, S_symj, 车位面积, 房屋性质, 开始日期)
    SELECT L_ID, '1', '号车位', -1, 12, 0, 12, '03', '2020-05-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1';
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, S_symj, 车位面积, 段, 房屋性质, 开始日期)
    SELECT L_ID, '1501', 15, 95, 80, 0, '2', '04', '2021-01-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '2';
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, S_symj, 车位面积, 开始日期)
    SELECT L_ID, '1502', 15, 95, 80, 0, '2021-01-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '2';
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, S_symj, 车位面积, 房屋性质, 开始日期)
    SELECT L_ID, '101', 1, 60, 60, 0, '02', '2019-09-01 00:00:00' FROM 楼表 WHERE 管理处 = '02';

INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH, GG_SM, CZY_DH, UpdateDate)
    SELECT S_ID, '2020-05-01', 房屋性质, '第一次输入', '1002', '2026-01-05 09:00:00' FROM 室表 WHERE 房屋性质 IS NOT NULL;

INSERT INTO WYZJ_TZ (S_ID, TZ_TZRQ, TZ_JE, TZ_LX, TZ_SM, TZ_BZJETZS, Histroy)
    SELECT S_ID, '2026-01-01', 110.6, '001', '新增', 110.6, 0 FROM 室表 WHERE 室 = '101' AND 分等收费标准 = 'A1';
INSERT INTO WYZJ_TZ (S_ID, TZ_TZRQ, TZ_JE, TZ_LX, TZ_SM, TZ_BZJETZS, Histroy)
    SELECT S_ID, '2026-01-01', 150, '002', '新增', 150, 0 FROM 室表 WHERE 字 = '号车位';

INSERT INTO 业主表 (S_ID, 说明, 姓名) SELECT S_ID, '新进户', '陈建国' FROM 室表 WHERE 室 = '101' AND 分等收费标准 = 'A1';
INSERT INTO 业主表 (S_ID, 说明, 姓名) SELECT S_ID, '迁出', '周老住户' FROM 室表 WHERE 室 = '102' AND 房型 = '三室两厅';
INSERT INTO 业主表 (S_ID, 说明, 姓名) SELECT S_ID, '新进户', '吴海燕' FROM 室表 WHERE 室 = '102' AND 房型 = '三室两厅';
