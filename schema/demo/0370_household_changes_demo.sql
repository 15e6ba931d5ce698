-- Room 102 of 阳光路100弄1号 changed hands: 周老住户 moved in and out, 吴海燕 moved in and was
-- renamed. 陈建国 (room 101) lets his room: one current and one ended lease. Reductions under a
-- carried-out and a pending approval document, of two kinds.

INSERT INTO 业主信息变更 (S_ID, ZH_ID, 姓名, 说明, 变更日期, 签报文号, 进户日期, 联系方式)
    SELECT S_ID, ZH_ID, 姓名, '新进户', '2020-06-01', 'QB2020-011', '2020-06-01', '13900000001' FROM 业主表
    WHERE 姓名 = '周老住户';
INSERT INTO 业主信息变更 (S_ID, ZH_ID, 姓名, 说明, 变更日期, 签报文号, 备注)
    SELECT S_ID, ZH_ID, 姓名, '迁出', '2023-03-31', 'QB2023-004', '房屋出售' FROM 业主表 WHERE 姓名 = '周老住户';
INSERT INTO 业主信息变更 (S_ID, ZH_ID, 姓名, 说明, 变更日期, 签报文号, 进户日期, 联系方式)
    SELECT S_ID, ZH_ID, '吴海', '新进户', '2023-04-02', 'QB2023-005', '2023-04-02', '13900000002' FROM 业主表
    WHERE 姓名 = '吴海燕';
INSERT INTO 业主信息变更 (S_ID, ZH_ID, 姓名, 说明, 变更日期, 签报文号, 进户日期, 联系方式, 备注)
    SELECT S_ID, ZH_ID, 姓名, '更名', '2024-08-15', 'QB2024-019', '2023-04-02', '13900000002', '身份证姓名更正'
    FROM 业主表 WHERE 姓名 = '吴海燕';

UPDATE 业主表 SET 出租 = 1, 出租日期 = '2024-01-01' WHERE 姓名 = '陈建国';
INSERT INTO 租赁户表 (ZH_ID, 租赁人, 户主名称, 身份证, 合同编号, 起租日期, 退租日期)
    SELECT ZH_ID, '海风贸易有限公司', '海风贸易有限公司', '91310000MA1K', 'ZL-2024-01', '2024-01-01', '2024-12-31'
    FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO 租赁户表 (ZH_ID, 租赁人, 户主名称, 身份证, 合同编号, 起租日期)
    SELECT ZH_ID, '刘洋', '刘洋', '310101199001011234', 'ZL-2025-03', '2025-03-01' FROM 业主表 WHERE 姓名 = '陈建国';
UPDATE 租赁户表 SET 租赁ID = ZL_ID WHERE 租赁ID IS NULL;

INSERT INTO 系统设置表 (名称, 值) VALUES ('减免性质', '困难减免');
INSERT INTO 系统设置表 (名称, 值) VALUES ('减免性质', '空置减免');
UPDATE 签报情况表 SET 签报性质 = '困难减免' WHERE 文号字 = 'TZ2025-009';
UPDATE 签报情况表 SET 签报性质 = '空置减免' WHERE 文号字 = '2026-0101-000003';

INSERT INTO 签报减免信息 (文号, ZH_ID, 项目名称, 减免开始日期, 减免结束日期, OLD应收金额, 应收金额, 减免金额, 减免日期)
    SELECT 'TZ2025-009', ZH_ID, '物业管理费', '2025-09-01', '2025-12-31', 442.5, 300, 142.5, '2025-08-28' FROM 业主表
    WHERE 姓名 = '陈建国';
INSERT INTO 签报减免信息 (文号, ZH_ID, 项目名称, 减免开始日期, 减免结束日期, OLD应收金额, 应收金额, 减免金额, 减免日期)
    SELECT 'TZ2025-009', ZH_ID, '物业管理费', '2025-09-01', '2025-12-31', 600, 450, 150, '2025-08-28' FROM 业主表
    WHERE 姓名 = '吴海燕';
INSERT INTO 签报减免信息 (文号, ZH_ID, 项目名称, 减免开始日期, 减免结束日期, OLD应收金额, 应收金额, 减免金额, 减免日期)
    SELECT '2026-0101-000003', ZH_ID, '物业管理费', '2027-01-01', '2027-06-30', 900, 720, 180, '2026-12-02' FROM 业主表
    WHERE 姓名 = '吴海燕';
