-- An electronic invoice for 吴海燕 (阳光花园, room 102) with both download links, so the household
-- receipt query shows its "二维码" cell: October's management fee, invoiced and paid by transfer.
-- An invoice code is a book of its own, taken into stock with its first invoice.
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('044002600111', '04', '2026-01-18');
INSERT INTO 票据 (票据编号, 入库单编号, 开票部门编号, 管理处, 开票日期, 开票人, 付款人, 地址, 金额, 税额, 收款日期,
                  收款人, 收款方式, 预开, ZH_ID, PDFURL, SPURL)
    SELECT '20260118', '044002600111', '0101', '01', '2026-01-18 10:30:00', '张敏', '吴海燕', '阳光花园1号楼102室',
           98.6, 5.58, '2026-01-18 10:30:00', '张敏', '转账', 0, ZH_ID,
           'https://fp.example.cn/pdf/044002600111-20260118.pdf', 'https://fp.example.cn/m/044002600111-20260118'
    FROM 业主表 WHERE 姓名 = '吴海燕' AND 说明 = '新进户';
INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 收费项目代号)
    SELECT ID, 票据编号, 入库单编号, '物业管理费', '2025年10月物业管理费', '月', 1, 98.6, 98.6, 0.06, 5.58, '001'
    FROM 票据 WHERE 入库单编号 = '044002600111' AND 票据编号 = '20260118';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, 收款人, 收款方式, 票据入库单编号, 发票号码)
    SELECT ZH_ID, '001', '202510', 98.6, 93.02, '01', '2026-01-18 10:30:00', '张敏', '转账', 入库单编号, 票据编号
    FROM 票据 WHERE 入库单编号 = '044002600111' AND 票据编号 = '20260118';
