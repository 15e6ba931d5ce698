-- 陈建国's history at the front desk: December's management fee paid in cash, and a receipt for
-- other charge items (a renovation deposit) that was later exchanged for a tax invoice.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_SKRQ, 收款方式, 收款人, 发票号码, 票据入库单编号, Updatedate)
    SELECT 业主表.ZH_ID, '001', '202512', 110.6, 室表.房屋性质, 楼表.管理处, '2025-12-20', '现金', '张敏', '00000003',
           'RK2024001', '2025-12-05 09:00:00'
    FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID
    WHERE 业主表.姓名 = '陈建国';
-- December's receipt holds its one line.
UPDATE 票据 SET 金额 = 110.6, 收款日期 = '2025-12-20', 收款方式 = '现金', 收款人 = '张敏', 付款人 = '陈建国',
    ZH_ID = (SELECT min(ZH_ID) FROM 业主表 WHERE 姓名 = '陈建国')
    WHERE 票据编号 = '00000003' AND 入库单编号 = 'RK2024001';
INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 收费项目代号, 非日常)
    SELECT ID, 票据编号, 入库单编号, '物业管理费', '202512', '月', 1, 110.6, 110.6, '001', 0
    FROM 票据 WHERE 票据编号 = '00000003' AND 入库单编号 = 'RK2024001';
UPDATE 票据 SET 金额 = 2000, 收款日期 = '2026-01-10', 收款方式 = '现金', 收款人 = '张敏', 内换日期 = '2026-01-15',
    内换票据编号 = 'FP00012345', ZH_ID = (SELECT min(ZH_ID) FROM 业主表 WHERE 姓名 = '陈建国')
    WHERE 票据编号 = '00000002' AND 入库单编号 = 'RK2024001';
INSERT INTO 票据开票数据 (票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 收费项目代号, 非日常)
    VALUES ('00000002', 'RK2024001', '装修押金', '装修押金', '次', 1, 2000, 2000, '009', 1);
