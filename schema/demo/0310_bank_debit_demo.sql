-- Bank direct debit of 阳光花园: the estate is assigned to its office's department, has a merchant
-- number and the business type 10703; 钱立新 and 郑秋 pay 物业管理费 by debit from accounts at
-- banks of the code table, 吴海燕's account names its bank "工商银行", which the table does not
-- know (her open receivables of 2026 show it when listed). The demo start makes an order in each
-- state from these receivables, with its files.
INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('0101', '01');
UPDATE 设置管理处 SET 银联账号 = '898320155000101', 代收业务类型 = '10703' WHERE GYD_DH = '01';

INSERT INTO 室表 (L_ID, 室, 层次, 房型, 建筑面积, S_symj, 车位面积, 房屋性质, 开始日期)
    SELECT L_ID, '203', 2, '两室一厅', 88.5, 72.3, 0, '01', '2020-05-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1';
INSERT INTO 室表 (L_ID, 室, 层次, 房型, 建筑面积, S_symj, 车位面积, 房屋性质, 开始日期)
    SELECT L_ID, '204', 2, '三室两厅', 120, 98.6, 0, '01', '2020-05-01 00:00:00' FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1';
INSERT INTO 业主表 (S_ID, 说明, 姓名, 移动电话, 身份证, 银行, 账号, 账户名, 所在省, 所在市)
    SELECT S_ID, '新进户', '钱立新', '13900000203', '310101198003030033', '中国建设银行', '6217000000000203', '钱立新', '上海', '上海'
    FROM 室表 WHERE 室 = '203' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
INSERT INTO 业主表 (S_ID, 说明, 姓名, 移动电话, 身份证, 银行, 账号, 账户名, 所在省, 所在市)
    SELECT S_ID, '新进户', '郑秋', '13900000204', '310101198504040044', '中国农业银行', '6228000000000204', '郑秋', '上海', '上海'
    FROM 室表 WHERE 室 = '204' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 地址3 = '1');
UPDATE 业主表 SET 银行 = '工商银行', 账号 = '6222000000000102', 账户名 = '吴海燕', 所在省 = '上海', 所在市 = '上海'
    WHERE 姓名 = '吴海燕';

INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy, 银行划转)
    SELECT ZH_ID, '2025-10-01', '001', 110.6, 110.6, 0, 1 FROM 业主表 WHERE 姓名 IN ('钱立新', '郑秋', '吴海燕');

INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, Updatedate)
    SELECT h.ZH_ID, '001', m.月, 110.6, '01', '01', '2025-10-05 09:00:00'
    FROM 业主表 h CROSS JOIN (SELECT '202510' AS 月 UNION ALL SELECT '202511' UNION ALL SELECT '202512'
                              UNION ALL SELECT '202601' UNION ALL SELECT '202602') m
    WHERE h.姓名 IN ('钱立新', '郑秋');

-- The office's cashiers and managers may run the bank debit.
INSERT INTO GroupPrivilege (GroupID, FormName, Popedom) VALUES ('G01', '银行扣缴', 1);
INSERT INTO GroupPrivilege (GroupID, FormName, Popedom) VALUES ('G02', '银行扣缴', 1);
