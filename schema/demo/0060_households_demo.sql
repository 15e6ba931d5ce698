-- The demo households' particulars, a charge standard and members.
UPDATE 业主表 SET 移动电话 = '13800000101', 身份证 = '310101197001010011', 购房日期 = '2019-06-01',
    交房日期 = '2020-04-20', 进户日期 = '2020-05-01', 开始收费日期 = '2020-05-01', 工作单位 = '市第一医院',
    户籍所在地 = '上海', 银行 = '中国工商银行', 账号 = '6222000000000101', 账户名 = '陈建国', 所在省 = '上海',
    所在市 = '上海', 短信 = 1, 结账 = 1
    WHERE 姓名 = '陈建国';
UPDATE 业主表 SET 进户日期 = '2015-03-01', 退户日期 = '2024-12-31', 迁出注记日期 = '2025-01-02', 结账 = 1
    WHERE 姓名 = '周老住户';
UPDATE 业主表 SET 固定电话 = '021-55550102', 交房日期 = '2025-02-15' WHERE 姓名 = '吴海燕';

INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy)
    SELECT ZH_ID, '2026-01-01', '001', 110.6, 110.6, 0 FROM 业主表 WHERE 姓名 = '陈建国';

INSERT INTO ZHZL (ZH_ID, ZL_xm, ZL_gx, ZL_xb, ZL_csrq, ZL_hy, ZL_yddh)
    SELECT ZH_ID, '陈建国', '业主', '男', '1970-01-01', '已婚', '13800000101' FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO ZHZL (ZH_ID, ZL_xm, ZL_gx, ZL_xb, ZL_csrq, ZL_hy)
    SELECT ZH_ID, '林秀英', '配偶', '女', '1972-03-15', '已婚' FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO ZHZL (ZH_ID, ZL_xm, ZL_gx, ZL_xb, ZL_csrq, ZL_hy)
    SELECT ZH_ID, '周小明', '子', '男', '1998-07-20', '未婚' FROM 业主表 WHERE 姓名 = '周老住户';
INSERT INTO ZHZL (ZH_ID, ZL_xm, ZL_gx, ZL_xb)
    SELECT ZH_ID, '吴海燕', '业主', '女' FROM 业主表 WHERE 姓名 = '吴海燕';
