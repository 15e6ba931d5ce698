-- The receipt register's book RK2024005 of 阳光花园管理处 shows each state a receipt may reach: a
-- paid receipt, a voided one, a written-off one, an exchanged one and an electronic invoice with
-- its PDF link and its phone download link.

INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间, 税控, 起始编号, 终止编号, 状态) VALUES
    ('RK2024005', '01', '2024-01-05', 0, '00000501', '00000505', '领用');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2024220', '0101');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2024220', 'RK2024005');

INSERT INTO 票据 (票据编号, 入库单编号, 开票部门编号, 开票日期, 开票人, 付款人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开, ZH_ID,
                  作废日期, 作废原因, 作废人, 核销日期, 内换日期, PDFURL, SPURL) VALUES
    ('00000501', 'RK2024005', '0101', '2024-03-06 09:30:00', '张敏', '李明', 120, 0, '2024-03-06 09:30:00', '张敏', '现金', 0,
     (SELECT MIN(ZH_ID) FROM 业主表), NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('00000502', 'RK2024005', '0101', '2024-03-06 10:00:00', '张敏', '王芳', 80, 0, '2024-03-06 10:00:00', '张敏', '现金', 0,
     (SELECT MIN(ZH_ID) FROM 业主表), '2024-03-07', '数据错误', '张敏', NULL, NULL, NULL, NULL),
    ('00000503', 'RK2024005', '0101', '2024-03-07 11:00:00', '张敏', '赵强', 60, 0, '2024-03-07 11:00:00', '张敏', '转账', 0,
     (SELECT MIN(ZH_ID) FROM 业主表), NULL, NULL, NULL, '2024-04-01', NULL, NULL, NULL),
    ('00000504', 'RK2024005', '0101', '2024-03-08 14:00:00', '张敏', '陈静', 45, 0, '2024-03-08 14:00:00', '张敏', '现金', 0,
     (SELECT MIN(ZH_ID) FROM 业主表), NULL, NULL, NULL, NULL, '2024-03-20', NULL, NULL),
    ('00000505', 'RK2024005', '0101', '2024-03-09 15:00:00', '张敏', '李明', 200, 11.32, '2024-03-09 15:00:00', '张敏', '微信', 0,
     (SELECT MIN(ZH_ID) FROM 业主表), NULL, NULL, NULL, NULL, NULL,
     'https://invoice.example.com/pdf/00000505.pdf', 'https://invoice.example.com/m/00000505');

-- Each receipt pays one month of 2024 of the household it names; the voided one paid nothing.
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 收费项目代号, 非日常)
SELECT ID, 入库单编号, 票据编号, '物业管理费', '2024年' || CAST(CAST(substr(票据编号, 7, 2) AS INTEGER) AS VARCHAR(2)) || '月物业服务费',
       '月', 1, 金额, 金额, CASE WHEN 税额 > 0 THEN 0.06 ELSE 0 END, 税额, '001', 0
FROM 票据 WHERE 入库单编号 = 'RK2024005';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式, 票据入库单编号, 发票号码)
SELECT ZH_ID, '001', '2024' || substr(票据编号, 7, 2), 金额, 金额, '01', 收款日期, 收款人, 收款方式, 入库单编号, 票据编号
FROM 票据 WHERE 入库单编号 = 'RK2024005' AND 作废日期 IS NULL;
