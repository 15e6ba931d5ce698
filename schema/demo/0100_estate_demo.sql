-- The demo offices' details, the stewards of their house numbers, a few receivables, a repair
-- order and complaints, so the dashboard's room card has something to show.
UPDATE 设置管理处 SET GYD_FzrName = '刘建华', GYD_DZ = '阳光路100弄1号底层', GYD_TEL = '021-55550001',
    GYD_WXTEL = '021-55550002', 传真 = '021-55550003', 联系电话1 = '13900000001', 联系电话2 = '021-55550004',
    总建筑面积 = 3.02, 绿化面积 = 1250, 管理处基本情况 = '多层与高层住宅，配套商铺与地下车位。'
    WHERE GYD_DH = '01';

UPDATE 楼表 SET 楼宇管家 = '赵明', 联系电话 = '13900000011' WHERE 管理处 = '01';

UPDATE 业主表 SET 进户日期 = '2025-03-01', 装修日期 = '2026-02-01' WHERE 姓名 = '吴海燕';

UPDATE WYDJ SET 分等标准 = 'A1' WHERE DH = '001' AND ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE 姓名 = '陈建国');

INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ)
    SELECT ZH_ID, '001', '202601', 110.6, '2026-01-15' FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE)
    SELECT ZH_ID, '001', '202602', 110.6 FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE)
    SELECT ZH_ID, '003', '202602', 45.3 FROM 业主表 WHERE 姓名 = '陈建国';

INSERT INTO PG派工单 (编号, ZH_ID, 报修时间, 报修内容, 派工日期, 维修完成, 销单日期)
    SELECT 'PG0001', ZH_ID, '2026-01-10 09:30:00', '厨房水管漏水', '2026-01-10 10:00:00', 1, '2026-01-11'
    FROM 业主表 WHERE 姓名 = '陈建国';

INSERT INTO 投诉信息 (投诉编号, 管理处代号, S_ID, 投诉人, 投诉时间, 投诉内容, 处理时间, 结果满意度)
    SELECT 'TS0001', '01', S_ID, '陈建国', '2026-01-20 14:00:00', '楼道照明损坏', '2026-01-21 09:00:00', 1
    FROM 业主表 WHERE 姓名 = '陈建国';
