-- Apartment electricity allocation on 阳光花园: three daily items set as its elevator, pump and
-- lighting items, an apartment building whose rooms have segments and floors (one room without a
-- household), and per kind a billed and an unbilled record.
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5104', '代收电费');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('071', '公寓电梯电费', '日常收费', '5104');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('072', '公寓水泵电费', '日常收费', '5104');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('073', '公寓照明电费', '日常收费', '5104');
UPDATE 设置管理处 SET 公寓电梯电费项目 = '071', 公寓电梯电费房屋性质 = '04', 公寓水泵电费项目 = '072', 公寓水泵楼层 = 3,
    公寓楼内照明电费项目 = '073' WHERE GYD_DH = '01';

INSERT INTO 楼表 (管理处, 楼编号, 楼宇属性, 地址1, 地址3, 字3, 开始日期, 层数, CZY_ID, Updatedate)
    VALUES ('01', '9', '高层', '阳光公寓', '9', '号', '2021-03-01', 12, '1002', '2026-01-05 09:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 房屋性质, 段, 开始日期)
    SELECT L_ID, '0101', 1, 50, '04', '1', '2021-03-01 00:00:00' FROM 楼表 WHERE 地址1 = '阳光公寓';
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 房屋性质, 段, 开始日期)
    SELECT L_ID, '0201', 2, 70, '04', '1', '2021-03-01 00:00:00' FROM 楼表 WHERE 地址1 = '阳光公寓';
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 房屋性质, 段, 开始日期)
    SELECT L_ID, '0801', 8, 80, '04', '2', '2021-03-01 00:00:00' FROM 楼表 WHERE 地址1 = '阳光公寓';
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 房屋性质, 段, 开始日期)
    SELECT L_ID, '1201', 12, 80, '04', '2', '2021-03-01 00:00:00' FROM 楼表 WHERE 地址1 = '阳光公寓';
INSERT INTO 业主表 (S_ID, 说明, 姓名) SELECT S.S_ID, '新进户', '林晓' FROM 室表 S JOIN 楼表 L ON L.L_ID = S.L_ID
    WHERE L.地址1 = '阳光公寓' AND S.室 = '0101';
INSERT INTO 业主表 (S_ID, 说明, 姓名) SELECT S.S_ID, '新进户', '郑伟' FROM 室表 S JOIN 楼表 L ON L.L_ID = S.L_ID
    WHERE L.地址1 = '阳光公寓' AND S.室 = '0801';
INSERT INTO 业主表 (S_ID, 说明, 姓名) SELECT S.S_ID, '新进户', '钱梅' FROM 室表 S JOIN 楼表 L ON L.L_ID = S.L_ID
    WHERE L.地址1 = '阳光公寓' AND S.室 = '1201';

-- Records of January (billed) and February (not billed) 2026, one line each for 0801.
INSERT INTO 公寓电梯电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积, 应收生成)
    SELECT 'DT01-202601-00000001', '01', 1, '阳光公寓9号', CAST(L_ID AS VARCHAR(20)), '202601', 60, 100, 0.6, '2026-01-31', '1002', '分', 240, 1
    FROM 楼表 WHERE 地址1 = '阳光公寓';
INSERT INTO 公寓电梯电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积)
    SELECT 'DT01-202602-00000002', '01', 2, '阳光公寓9号', CAST(L_ID AS VARCHAR(20)), '202602', 72, 120, 0.6, '2026-02-28', '1002', '分', 240
    FROM 楼表 WHERE 地址1 = '阳光公寓';
INSERT INTO 公寓水泵电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊户数, 应收生成)
    SELECT 'SB01-202601-00000001', '01', 1, '阳光公寓9号', CAST(L_ID AS VARCHAR(20)), '202601', 30, 50, 0.6, '2026-01-31', '1002', '分', 2, 1
    FROM 楼表 WHERE 地址1 = '阳光公寓';
INSERT INTO 公寓水泵电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊户数)
    SELECT 'SB01-202602-00000002', '01', 2, '阳光公寓9号', CAST(L_ID AS VARCHAR(20)), '202602', 36, 60, 0.6, '2026-02-28', '1002', '分', 2
    FROM 楼表 WHERE 地址1 = '阳光公寓';
INSERT INTO 公寓照明电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积, 应收生成)
    SELECT 'ZM01-202601-00000001', '01', 1, '阳光公寓9号', CAST(L_ID AS VARCHAR(20)), '202601', 28, 40, 0.7, '2026-01-31', '1002', '分', 280, 1
    FROM 楼表 WHERE 地址1 = '阳光公寓';
INSERT INTO 公寓照明电费分摊记录 (编号, 管理处, 流水号, 地址, L_ID, 年月, 总金额, 总电量, 电价, 分摊日期, 分摊人, 精度, 分摊面积)
    SELECT 'ZM01-202602-00000002', '01', 2, '阳光公寓9号', CAST(L_ID AS VARCHAR(20)), '202602', 35, 50, 0.7, '2026-02-28', '1002', '分', 280
    FROM 楼表 WHERE 地址1 = '阳光公寓';

-- The billed records' receivables: one row of 0801's household per kind.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, 费用说明)
    SELECT ZH_ID, '071', '202601', 20, '04', '贰拾圆整', '[电梯电费分摊：金额20.00]' FROM 业主表 WHERE 姓名 = '郑伟';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, 费用说明)
    SELECT ZH_ID, '072', '202601', 15, '04', '壹拾伍圆整', '[水泵电费分摊：金额15.00]' FROM 业主表 WHERE 姓名 = '郑伟';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, 费用说明)
    SELECT ZH_ID, '073', '202601', 8, '04', '捌圆整', '[楼内照明电费分摊：金额8.00]' FROM 业主表 WHERE 姓名 = '郑伟';

INSERT INTO 公寓电梯电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 段号, 分摊系数, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID, ZJ_ID)
    SELECT 'DT01-202601-00000001', '阳光公寓9号 0801', Y.姓名, 80, '2', 1.5, 33.333333, 0.6, 20, '071 公寓电梯电费', '5104 代收电费', Y.S_ID, Y.ZH_ID, Z.ZJ_ID
    FROM 业主表 Y JOIN WYZJ Z ON Z.ZH_ID = Y.ZH_ID AND Z.ZJ_LX = '071' AND Z.ZJ_CNY = '202601' WHERE Y.姓名 = '郑伟';
INSERT INTO 公寓电梯电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 段号, 分摊系数, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID)
    SELECT 'DT01-202602-00000002', '阳光公寓9号 0801', 姓名, 80, '2', 1.5, 40, 0.6, 24, '071 公寓电梯电费', '5104 代收电费', S_ID, ZH_ID
    FROM 业主表 WHERE 姓名 = '郑伟';
INSERT INTO 公寓水泵电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID, ZJ_ID)
    SELECT 'SB01-202601-00000001', '阳光公寓9号 0801', Y.姓名, 80, 25, 0.6, 15, '072 公寓水泵电费', '5104 代收电费', Y.S_ID, Y.ZH_ID, Z.ZJ_ID
    FROM 业主表 Y JOIN WYZJ Z ON Z.ZH_ID = Y.ZH_ID AND Z.ZJ_LX = '072' AND Z.ZJ_CNY = '202601' WHERE Y.姓名 = '郑伟';
INSERT INTO 公寓水泵电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID)
    SELECT 'SB01-202602-00000002', '阳光公寓9号 0801', 姓名, 80, 30, 0.6, 18, '072 公寓水泵电费', '5104 代收电费', S_ID, ZH_ID
    FROM 业主表 WHERE 姓名 = '郑伟';
INSERT INTO 公寓照明电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID, ZJ_ID)
    SELECT 'ZM01-202601-00000001', '阳光公寓9号 0801', Y.姓名, 80, 11.4285714285714, 0.7, 8, '073 公寓照明电费', '5104 代收电费', Y.S_ID, Y.ZH_ID, Z.ZJ_ID
    FROM 业主表 Y JOIN WYZJ Z ON Z.ZH_ID = Y.ZH_ID AND Z.ZJ_LX = '073' AND Z.ZJ_CNY = '202601' WHERE Y.姓名 = '郑伟';
INSERT INTO 公寓照明电费分摊记录明细 (记录编号, 室, 住户姓名, 面积, 分摊电量, 电价, 分摊金额, 项目, 科目, S_ID, ZH_ID)
    SELECT 'ZM01-202602-00000002', '阳光公寓9号 0201', '', 70, 12.5, 0.7, 8.75, '073 公寓照明电费', '5104 代收电费', S.S_ID, NULL
    FROM 室表 S JOIN 楼表 L ON L.L_ID = S.L_ID WHERE L.地址1 = '阳光公寓' AND S.室 = '0201';
