-- The final settlement: 孙立 of room 201 (阳光路100弄1号) is moving out. Her 物业管理费 is 100.00 a
-- month from January to June 2026; February and March are paid. Settled on a March date with May
-- as the adjustment month, January is collected, March refunded, April and May adjusted and June
-- deleted. The cashier 张敏 and the manager 李强 hold the office's posts, each with a bank card; the
-- office's department has an invoice book for the receipt of what is collected.

UPDATE 岗位信息new SET 工号 = '1001' WHERE 岗位代号 = 'P011' AND 工号 IS NULL;
UPDATE 岗位信息new SET 工号 = '1002' WHERE 岗位代号 = 'P012' AND 工号 IS NULL;
INSERT INTO 银行卡设置 (员工编号, 卡号, 卡名, 银行) VALUES ('1001', '6222020200112233445', '工资卡', '中国工商银行'),
    ('1002', '6217000010002233446', '工资卡', '中国建设银行');

INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期)
    SELECT S_ID, '新进户', '孙立', '2021-04-01' FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_SKRQ, 收款方式, 收款人, 收入)
    SELECT ZH_ID, '001', '202601', 100, '01', '01', NULL, NULL, NULL, NULL FROM 业主表 WHERE 姓名 = '孙立'
    UNION ALL SELECT ZH_ID, '001', '202602', 100, '01', '01', '2026-01-20', '现金', '张敏', 100 FROM 业主表 WHERE 姓名 = '孙立'
    UNION ALL SELECT ZH_ID, '001', '202603', 100, '01', '01', '2026-01-20', '现金', '张敏', 100 FROM 业主表 WHERE 姓名 = '孙立'
    UNION ALL SELECT ZH_ID, '001', '202604', 100, '01', '01', NULL, NULL, NULL, NULL FROM 业主表 WHERE 姓名 = '孙立'
    UNION ALL SELECT ZH_ID, '001', '202605', 100, '01', '01', NULL, NULL, NULL, NULL FROM 业主表 WHERE 姓名 = '孙立'
    UNION ALL SELECT ZH_ID, '001', '202606', 100, '01', '01', NULL, NULL, NULL, NULL FROM 业主表 WHERE 姓名 = '孙立';

INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 税控, 定额, 无票据编号, 摘要, 项目, 单价, 数量, 行数, 份数)
VALUES ('21', '物业服务发票', '发票', 0, 0, 0, 1, 1, 1, 1, 4, 20);
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间, 税控, 起始编号, 终止编号, 状态)
VALUES ('RK2026JZ01', '21', '2026-01-05', 0, '00002101', '00002105', '领用');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2026260', '0101');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2026260', 'RK2026JZ01');
INSERT INTO 票据 (票据编号, 入库单编号) VALUES
    ('00002101', 'RK2026JZ01'),
    ('00002102', 'RK2026JZ01'),
    ('00002103', 'RK2026JZ01'),
    ('00002104', 'RK2026JZ01'),
    ('00002105', 'RK2026JZ01');
