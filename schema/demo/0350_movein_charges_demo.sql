-- Move-in charges of 阳光花园: two items, a list priced by area, by quantity and as a fixed
-- amount; 陈建国's stored move-in receivables (the decoration fee paid at the front desk), and the
-- older move-in fees of the two current households, 陈建国's collected.
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5201', '进户收费收入');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('401', '装修管理费', '进户收费', '5201');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('402', '门禁卡费', '进户收费', '5201');

INSERT INTO 进户收费清单 (管理处, 代号, 名称) VALUES ('01', 'A1', '住宅进户收费');
INSERT INTO 进户收费清单 (管理处, 代号, 名称) VALUES ('01', 'A2', '商铺进户收费');
INSERT INTO 进户收费清单明细 (代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 按面积, 按数量, 默认数量, 票据类型)
    VALUES ('A1', '401', '装修管理费', '进户收费收入', '5201', 12.5, 1, 0, NULL, '收据');
INSERT INTO 进户收费清单明细 (代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 按面积, 按数量, 默认数量, 票据类型)
    VALUES ('A1', '402', '门禁卡费', '进户收费收入', '5201', 20, 0, 1, 2, '发票');
INSERT INTO 进户收费清单明细 (代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 按面积, 按数量, 默认数量, 票据类型)
    VALUES ('A2', '401', '装修管理费', '进户收费收入', '5201', 500, 0, 0, NULL, '发票');

INSERT INTO WYZJ (ZH_ID, ZJ_CNY, ZJ_LX, 实耗数, 单价, ZJ_JE, 票据类型, ZJ_DX, ZJ_SKRQ, 发票号码)
    SELECT ZH_ID, '202601', '401', 88.5, 12.5, 1106.25, '收据', '壹仟壹佰零陆圆贰角伍分', '2026-01-10', '0000123'
    FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO WYZJ (ZH_ID, ZJ_CNY, ZJ_LX, 实耗数, 单价, ZJ_JE, 票据类型, ZJ_DX)
    SELECT ZH_ID, '202601', '402', 2, 20, 40, '发票', '肆拾圆' FROM 业主表 WHERE 姓名 = '陈建国';

UPDATE 业主表 SET ZH_yszf = 300, zh_skrq = '2026-01-10', 进户日期 = '2026-01-05', 开始收费日期 = '2026-02-01'
    WHERE 姓名 = '陈建国';
UPDATE 业主表 SET ZH_yszf = 300, 进户日期 = '2026-02-01' WHERE 姓名 = '吴海燕';
INSERT INTO WYZF (ZH_ID, ZF_xm, ZF_je) SELECT ZH_ID, '装修押金', 200 FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO WYZF (ZH_ID, ZF_xm, ZF_je) SELECT ZH_ID, '垃圾清运费', 100 FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO WYZF (ZH_ID, ZF_xm, ZF_je) SELECT ZH_ID, '装修押金', 200 FROM 业主表 WHERE 姓名 = '吴海燕';
