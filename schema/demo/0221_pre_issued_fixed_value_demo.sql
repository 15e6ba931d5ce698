-- For the receipt register: a receipt book of 阳光花园管理处 with a receipt issued to 陈建国 before
-- payment for two months not yet paid, and a second fixed-value parking book (type 07) with six
-- issued tickets to reopen or void in a batch.
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间, 税控, 起始编号, 终止编号, 状态) VALUES
    ('RK2026YK01', '01', '2026-03-01', 0, '00000801', '00000805', '领用'),
    ('RK2026DE02', '07', '2026-03-01', 0, '00000721', '00000730', '领用');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2026221', '0101');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2026221', 'RK2026YK01'), ('LY2026221', 'RK2026DE02');

INSERT INTO 票据 (票据编号, 入库单编号) VALUES
    ('00000801', 'RK2026YK01'),
    ('00000802', 'RK2026YK01'),
    ('00000803', 'RK2026YK01'),
    ('00000804', 'RK2026YK01'),
    ('00000805', 'RK2026YK01');
UPDATE 票据 SET 开票部门编号 = '0101', 管理处 = '01', 开票日期 = '2026-03-02 10:15:00', 开票人 = '张敏', 付款人 = '陈建国',
    金额 = 221.2, 税额 = 0, 预开 = 1,
    ZH_ID = (SELECT ZH_ID FROM 业主表 WHERE 姓名 = '陈建国')
    WHERE 入库单编号 = 'RK2026YK01' AND 票据编号 = '00000801';
INSERT INTO 票据开票数据 (票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 收费项目代号, 非日常)
    VALUES ('00000801', 'RK2026YK01', '物业服务费', '2026年03月至2026年04月物业服务费', '月', 2, 110.6, 221.2, '001', 0);
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, GYD, 发票号码, 票据入库单编号, 收款人ID, Updatedate)
    SELECT 业主表.ZH_ID, '001', m.month, 110.6, 室表.房屋性质, '壹佰壹拾圆陆角', 楼表.管理处, '00000801', 'RK2026YK01', '1002',
        '2026-03-02 10:15:00'
    FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID
    CROSS JOIN (SELECT '202603' AS month UNION ALL SELECT '202604') AS m
    WHERE 业主表.姓名 = '陈建国';

INSERT INTO 票据 (票据编号, 入库单编号, 金额) VALUES
    ('00000721', 'RK2026DE02', 5),
    ('00000722', 'RK2026DE02', 5),
    ('00000723', 'RK2026DE02', 5),
    ('00000724', 'RK2026DE02', 5),
    ('00000725', 'RK2026DE02', 5),
    ('00000726', 'RK2026DE02', 5),
    ('00000727', 'RK2026DE02', 5),
    ('00000728', 'RK2026DE02', 5),
    ('00000729', 'RK2026DE02', 5),
    ('00000730', 'RK2026DE02', 5);
UPDATE 票据 SET 开票部门编号 = '0101', 管理处 = '01', 开票日期 = '2026-03-05 08:30:00', 收款日期 = '2026-03-05 08:30:00',
    开票人 = '张敏', 收款人 = '张敏', 收款方式 = '现金', 付款人 = '临时停车', 税额 = 0, 预开 = 0
    WHERE 入库单编号 = 'RK2026DE02' AND 票据编号 <= '00000726';
INSERT INTO 票据开票数据 (票据编号, 入库单编号, 项目, 单位, 数量, 单价, 金额, 非日常)
    SELECT 票据编号, 入库单编号, '临时停车费', '次', 1, 5, 5, 1 FROM 票据
    WHERE 入库单编号 = 'RK2026DE02' AND 票据编号 <= '00000726';
