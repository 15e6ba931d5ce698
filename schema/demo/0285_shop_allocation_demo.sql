-- Shop and estate energy allocation: daily items for the four uses, the shop settings on 翠湖苑
-- (its shop 101 gets a household), the estate item on 阳光花园 and 翠湖苑, and per kind a billed
-- and an unbilled record.
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('081', '商铺电梯电费', '日常收费', '5104');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('082', '商铺公共水费', '日常收费', '5103');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('083', '商铺照明电费', '日常收费', '5104');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('084', '小区公共能耗', '日常收费', '5104');
UPDATE 设置管理处 SET 商铺电梯电费项目 = '081', 商铺水费项目 = '082', 商铺照明电费项目 = '083', 商铺能耗房屋性质 = '02',
    小区能耗项目 = '084' WHERE GYD_DH = '02';
UPDATE 设置管理处 SET 小区能耗项目 = '084' WHERE GYD_DH = '01';

INSERT INTO 业主表 (S_ID, 说明, 姓名) SELECT S.S_ID, '新进户', '冯记茶行' FROM 室表 S JOIN 楼表 L ON L.L_ID = S.L_ID
    WHERE L.管理处 = '02' AND S.室 = '101';

-- Records of January (billed) and February (not billed) 2026, one line each for the shop 101.
INSERT INTO 商铺电梯电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积, 应收生成)
    SELECT 'DT02-202601-00000001', '02', 1, '翠湖路8号', CAST(L_ID AS VARCHAR(20)), '202601', 48, 80, 0.6, '2026-01-31', '1002', '分', 60, 1
    FROM 楼表 WHERE 管理处 = '02';
INSERT INTO 商铺电梯电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积)
    SELECT 'DT02-202602-00000002', '02', 2, '翠湖路8号', CAST(L_ID AS VARCHAR(20)), '202602', 54, 90, 0.6, '2026-02-28', '1002', '分', 60
    FROM 楼表 WHERE 管理处 = '02';
INSERT INTO 商铺水费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积, 应收生成)
    SELECT 'SF02-202601-00000001', '02', 1, '翠湖路8号', CAST(L_ID AS VARCHAR(20)), '202601', 35, 10, 3.5, '2026-01-31', '1002', '分', 60, 1
    FROM 楼表 WHERE 管理处 = '02';
INSERT INTO 商铺水费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积)
    SELECT 'SF02-202602-00000002', '02', 2, '翠湖路8号', CAST(L_ID AS VARCHAR(20)), '202602', 42, 12, 3.5, '2026-02-28', '1002', '分', 60
    FROM 楼表 WHERE 管理处 = '02';
INSERT INTO 商铺照明电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积, 应收生成)
    SELECT 'ZM02-202601-00000001', '02', 1, '翠湖路8号', CAST(L_ID AS VARCHAR(20)), '202601', 21, 30, 0.7, '2026-01-31', '1002', '分', 60, 1
    FROM 楼表 WHERE 管理处 = '02';
INSERT INTO 商铺照明电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积)
    SELECT 'ZM02-202602-00000002', '02', 2, '翠湖路8号', CAST(L_ID AS VARCHAR(20)), '202602', 28, 40, 0.7, '2026-02-28', '1002', '分', 60
    FROM 楼表 WHERE 管理处 = '02';
INSERT INTO 小区能耗分摊记录 (编号, 管理处, 流水号, 年月, 类别, 总耗量, 单价, 总金额, 分摊面积, 精度, 分摊日期, 分摊人, 应收生成)
    VALUES ('XQFT02-202601-00000001', '02', 1, '202601', '外景观用电', 50, 0.6, 30, 60, '分', '2026-01-31', '1002', 1);
INSERT INTO 小区能耗分摊记录 (编号, 管理处, 流水号, 年月, 类别, 总耗量, 单价, 总金额, 分摊面积, 精度, 分摊日期, 分摊人)
    VALUES ('XQFT02-202602-00000002', '02', 2, '202602', '清洁、绿化、景观池用水', 20, 3.5, 70, 60, '分', '2026-02-28', '1002');

-- The billed records' receivables: one row of the shop's household per kind.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, 费用说明)
    SELECT ZH_ID, '081', '202601', 48, '02', '肆拾捌圆整', '[电梯电费分摊：金额48.00]' FROM 业主表 WHERE 姓名 = '冯记茶行';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, 费用说明)
    SELECT ZH_ID, '082', '202601', 35, '02', '叁拾伍圆整', '[水费分摊：金额35.00]' FROM 业主表 WHERE 姓名 = '冯记茶行';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, 费用说明)
    SELECT ZH_ID, '083', '202601', 21, '02', '贰拾壹圆整', '[照明电费分摊：金额21.00]' FROM 业主表 WHERE 姓名 = '冯记茶行';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, 费用说明)
    SELECT ZH_ID, '084', '202601', 30, '02', '叁拾圆整', '[外景观用电分摊：金额30.00]' FROM 业主表 WHERE 姓名 = '冯记茶行';

INSERT INTO 商铺电梯电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID, ZJ_ID)
    SELECT 'DT02-202601-00000001', '翠湖路8号 101', Y.姓名, 60, 80, 0.6, 48, '081 商铺电梯电费', '5104 代收电费', Y.S_ID, Y.ZH_ID, Z.ZJ_ID
    FROM 业主表 Y JOIN WYZJ Z ON Z.ZH_ID = Y.ZH_ID AND Z.ZJ_LX = '081' AND Z.ZJ_CNY = '202601' WHERE Y.姓名 = '冯记茶行';
INSERT INTO 商铺电梯电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID)
    SELECT 'DT02-202602-00000002', '翠湖路8号 101', 姓名, 60, 90, 0.6, 54, '081 商铺电梯电费', '5104 代收电费', S_ID, ZH_ID
    FROM 业主表 WHERE 姓名 = '冯记茶行';
INSERT INTO 商铺水费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID, ZJ_ID)
    SELECT 'SF02-202601-00000001', '翠湖路8号 101', Y.姓名, 60, 10, 3.5, 35, '082 商铺公共水费', '5103 代收水费', Y.S_ID, Y.ZH_ID, Z.ZJ_ID
    FROM 业主表 Y JOIN WYZJ Z ON Z.ZH_ID = Y.ZH_ID AND Z.ZJ_LX = '082' AND Z.ZJ_CNY = '202601' WHERE Y.姓名 = '冯记茶行';
INSERT INTO 商铺水费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID)
    SELECT 'SF02-202602-00000002', '翠湖路8号 101', 姓名, 60, 12, 3.5, 42, '082 商铺公共水费', '5103 代收水费', S_ID, ZH_ID
    FROM 业主表 WHERE 姓名 = '冯记茶行';
INSERT INTO 商铺照明电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID, ZJ_ID)
    SELECT 'ZM02-202601-00000001', '翠湖路8号 101', Y.姓名, 60, 30, 0.7, 21, '083 商铺照明电费', '5104 代收电费', Y.S_ID, Y.ZH_ID, Z.ZJ_ID
    FROM 业主表 Y JOIN WYZJ Z ON Z.ZH_ID = Y.ZH_ID AND Z.ZJ_LX = '083' AND Z.ZJ_CNY = '202601' WHERE Y.姓名 = '冯记茶行';
INSERT INTO 商铺照明电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID)
    SELECT 'ZM02-202602-00000002', '翠湖路8号 101', 姓名, 60, 40, 0.7, 28, '083 商铺照明电费', '5104 代收电费', S_ID, ZH_ID
    FROM 业主表 WHERE 姓名 = '冯记茶行';
INSERT INTO 小区能耗分摊记录明细 (记录编号, 室, 性质, 住户姓名, 面积, 分摊量, 单价, 分摊金额, 项目, 科目, S_ID, ZH_ID, ZJ_ID)
    SELECT 'XQFT02-202601-00000001', '翠湖路8号 101', '02', Y.姓名, 60, 50, 0.6, 30, '084 小区公共能耗', '5104 代收电费', Y.S_ID, Y.ZH_ID, Z.ZJ_ID
    FROM 业主表 Y JOIN WYZJ Z ON Z.ZH_ID = Y.ZH_ID AND Z.ZJ_LX = '084' AND Z.ZJ_CNY = '202601' WHERE Y.姓名 = '冯记茶行';
INSERT INTO 小区能耗分摊记录明细 (记录编号, 室, 性质, 住户姓名, 面积, 分摊量, 单价, 分摊金额, 项目, 科目, S_ID, ZH_ID)
    SELECT 'XQFT02-202602-00000002', '翠湖路8号 101', '02', 姓名, 60, 20, 3.5, 70, '084 小区公共能耗', '5104 代收电费', S_ID, ZH_ID
    FROM 业主表 WHERE 姓名 = '冯记茶行';
