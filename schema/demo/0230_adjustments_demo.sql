-- Receivables of 吴海燕 (阳光花园, room 102) to adjust: office 01 closed through December 2025 with
-- its department's closing date, a month paid on a receipt and one paid without, a month on a
-- receipt issued before payment, a settled month, March billed below the standard of 160, and a
-- water row whose February reading was allocated.

INSERT INTO 封帐 (管理处, 封帐年月, 职能部门代号, 封帐日期) VALUES ('01', '202512', '0101', '2025-12-31');

INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2025TZ01', '01');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2025TZ01', '0101');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2025TZ01', 'RK2025TZ01');
INSERT INTO 票据 (票据编号, 入库单编号, 开票日期, 开票部门编号, 管理处, 付款人, 金额, 预开, 收款日期, 开票人, 收款人, 收款方式, ZH_ID)
    SELECT '00000001', 'RK2025TZ01', '2025-11-20 10:00:00', '0101', '01', '吴海燕', 160, 0, '2025-11-20 10:00:00', '张敏',
           '张敏', '现金', ZH_ID FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO 票据 (票据编号, 入库单编号, 开票日期, 开票部门编号, 管理处, 付款人, 金额, 预开, 开票人, ZH_ID)
    SELECT '00000002', 'RK2025TZ01', '2026-01-10 09:30:00', '0101', '01', '吴海燕', 160, 1, '张敏', ZH_ID
    FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 数量, 单价, 金额, 收费项目代号)
    SELECT 票据编号, 入库单编号, ID, '物业管理费',
           CASE 票据编号 WHEN '00000001' THEN '2025年11月' ELSE '2026年01月' END, 1, 160, 160, '001'
    FROM 票据 WHERE 入库单编号 = 'RK2025TZ01';

INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, GYD, ZJ_SKRQ, 收款人, 收款人ID, 收款方式, 发票号码, 票据入库单编号, Updatedate)
    SELECT ZH_ID, '001', '202511', 160, '壹佰陆拾圆整', '01', '01', '2025-11-20 10:00:00', '张敏', '1001', '现金', '00000001',
           'RK2025TZ01', '2025-11-20' FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, GYD, ZJ_SKRQ, 收款人, 收款人ID, 收款方式, Updatedate)
    SELECT ZH_ID, '001', '202512', 160, '壹佰陆拾圆整', '01', '01', '2025-12-15 14:20:00', '张敏', '1001', '转账', '2025-12-15'
    FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, GYD, 发票号码, 票据入库单编号, Updatedate)
    SELECT ZH_ID, '001', '202601', 160, '壹佰陆拾圆整', '01', '01', '00000002', 'RK2025TZ01', '2026-01-10'
    FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, GYD, ZJ_JZRQ, Updatedate)
    SELECT ZH_ID, '001', '202602', 160, '壹佰陆拾圆整', '01', '01', '2026-02-25', '2026-02-25'
    FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, GYD, Updatedate)
    SELECT ZH_ID, '001', '202603', 150, '壹佰伍拾圆整', '01', '01', '2026-03-01' FROM 业主表 WHERE 姓名 = '吴海燕';

INSERT INTO 单元表具设置 (ZH_ID, 表具编号, 表具种类, 项目ID, 起始年月)
    SELECT ZH_ID, 'W102', '水表', '003', '202601' FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH, GYD, 表具种类, Updatedate)
    SELECT ZH_ID, '003', '202602', 20, '贰拾圆整', '01', '01', '水表', '2026-02-28' FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO 单元抄表信息 (ZH_ID, 设置ID, 管理处, 年月, 表具种类, 表具编号, 单据生成, 单据ID, 分摊)
    SELECT s.ZH_ID, s.设置ID, '01', '202602', '水表', 'W102', 1, z.ZJ_ID, 1
    FROM 单元表具设置 s JOIN WYZJ z ON z.ZH_ID = s.ZH_ID AND z.ZJ_LX = '003' AND z.ZJ_CNY = '202602'
    WHERE s.表具编号 = 'W102';

-- Their document numbers: the id in eight digits, as the adjustment screen numbers a new row.
UPDATE WYZJ SET ZJ_HM = CASE WHEN ZJ_ID >= 10000000 THEN CAST(ZJ_ID AS VARCHAR(20))
                             ELSE substr('0000000' || CAST(ZJ_ID AS VARCHAR(20)), length(CAST(ZJ_ID AS VARCHAR(20)))) END
    WHERE ZJ_HM IS NULL AND ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE 姓名 = '吴海燕');
