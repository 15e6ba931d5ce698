-- The parking receivable adjustment's demo: the parking charge items; spaces of households (one
-- rented, one owned, one rented by a moved-out household, one whose registration is cancelled
-- today) beside the spaces of no household; and rows paid with and without receipt, one booked on
-- a voucher, a deposit with its remark and open ones.
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('301', '车位租金', '停车收费', '5102');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('302', '车位管理费', '停车收费', '5102');

UPDATE 车库名 SET 车位编号字 = '号' WHERE 管理处 = '01';

INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'A', '005', 'A区5号');
INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'A', '006', 'A区6号');
INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'B', '03', '东侧3号');
INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'B', '04', '东侧4号');

INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, ZH_ID, 牌照号, 车主姓名, 停车证编号)
    SELECT '01', 'A', '005', ZH_ID, '沪A66666', '陈建国', 'TC0005' FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, ZH_ID, 牌照号, 车主姓名, 停车证编号)
    SELECT '01', 'B', '03', ZH_ID, '沪B11111', '周老住户', 'TC0103' FROM 业主表 WHERE 姓名 = '周老住户';
INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, ZH_ID, 牌照号, 车主姓名, 停车证编号, 注销日期)
    SELECT '01', 'B', '04', ZH_ID, '沪B22222', '吴海燕', 'TC0104', CURRENT_DATE FROM 业主表 WHERE 姓名 = '吴海燕';

INSERT INTO 车位产权 (车位ID, ZH_ID, 费用, 产权人, 车牌号, 收费项目, 自用)
    SELECT s.ID, y.ZH_ID, 120, '吴海燕', '沪B33333', '302', 1
    FROM 车位说明表 s, 业主表 y WHERE s.车库编号 = 'A' AND s.车位编号 = '006' AND y.姓名 = '吴海燕';

-- 陈建国's rented space: January paid on a receipt, February paid without one, March booked on
-- a voucher, April open, and the deposit.
INSERT INTO WYZJ (ZH_ID, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, ZJ_SKRQ, 收款方式, 收款人, 发票号码, 票据入库单编号)
    SELECT ZH_ID, 登记ID, '301', '202601', 300, '叁佰圆整', '01', '2026-01-05', '现金', '张敏', '00000001', 'RK2024001'
    FROM 车位申请登记表 WHERE 停车证编号 = 'TC0005';
UPDATE 票据 SET 金额 = 300, 收款日期 = '2026-01-05', 收款方式 = '现金', 收款人 = '张敏', 付款人 = '陈建国'
    WHERE 票据编号 = '00000001' AND 入库单编号 = 'RK2024001';
INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 收费项目代号, 非日常)
    SELECT ID, 票据编号, 入库单编号, '车位租金', '202601', '月', 1, 300, 300, '301', 0
    FROM 票据 WHERE 票据编号 = '00000001' AND 入库单编号 = 'RK2024001';
INSERT INTO WYZJ (ZH_ID, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, ZJ_SKRQ, 收款方式, 收款人)
    SELECT ZH_ID, 登记ID, '301', '202602', 300, '叁佰圆整', '01', '2026-02-03', '转账', '张敏'
    FROM 车位申请登记表 WHERE 停车证编号 = 'TC0005';
INSERT INTO WYZJ (ZH_ID, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, ZJ_SKRQ, 收款方式, 收款人, 凭证号码)
    SELECT ZH_ID, 登记ID, '301', '202603', 300, '叁佰圆整', '01', '2026-03-02', '转账', '张敏', 'PZ202603-07'
    FROM 车位申请登记表 WHERE 停车证编号 = 'TC0005';
INSERT INTO WYZJ (ZH_ID, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH)
    SELECT ZH_ID, 登记ID, '301', '202604', 300, '叁佰圆整', '01' FROM 车位申请登记表 WHERE 停车证编号 = 'TC0005';
INSERT INTO WYZJ (ZH_ID, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, ZJ_BZ, 备注)
    SELECT ZH_ID, 登记ID, '301', '202512', 500, '伍佰圆整', '01', '押金', '车位押金，退租时退还'
    FROM 车位申请登记表 WHERE 停车证编号 = 'TC0005';

-- 吴海燕's owned space: the management fee of the first quarter, open.
INSERT INTO WYZJ (ZH_ID, CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH)
    SELECT ZH_ID, ID, '302', '202601', 120, '壹佰贰拾圆整', '01' FROM 车位产权 WHERE 车牌号 = '沪B33333';
INSERT INTO WYZJ (ZH_ID, CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH)
    SELECT ZH_ID, ID, '302', '202602', 120, '壹佰贰拾圆整', '01' FROM 车位产权 WHERE 车牌号 = '沪B33333';
INSERT INTO WYZJ (ZH_ID, CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH)
    SELECT ZH_ID, ID, '302', '202603', 120, '壹佰贰拾圆整', '01' FROM 车位产权 WHERE 车牌号 = '沪B33333';

-- The rented space of no household (孙立): its rent of the first two months, one paid.
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, ZJ_SKRQ, 收款方式, 收款人)
    SELECT 登记ID, '301', '202601', 280, '贰佰捌拾圆整', '2026-01-08', '现金', '张敏' FROM 车位申请登记表 WHERE 车主姓名 = '孙立';
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX)
    SELECT 登记ID, '301', '202602', 280, '贰佰捌拾圆整' FROM 车位申请登记表 WHERE 车主姓名 = '孙立';
