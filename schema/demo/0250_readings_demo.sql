-- Two months of readings of the first office's electricity meters: January billed into a
-- receivable, February saved and not yet billed; the master meter's readings; and the master
-- meter's time-of-use bill of February, estimated with the contract fee spread over floor area.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, 上次抄见数, 本次抄见数, 抄表日期, 实耗数, 单价, 表具种类, 备注, ZJ_BZ)
    SELECT ZH_ID, '061', '202601', 61.70, '陆拾壹元柒角整', 10, 110, '2026-01-28', 100, 0.617, '电表',
           '固定补贴金额：0', '固定补贴金额：0' FROM 业主表 WHERE 姓名 = '陈建国';

INSERT INTO 单元抄表信息 (ZH_ID, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 耗量, 单价, 应收,
                          抄表人, 单据生成, 单据ID, 分摊, 上月谷时抄见数, 本月谷时抄见数, 谷时单价, 谷时耗量, 收费项目, 倍率)
    SELECT l.ZH_ID, l.设置ID, '01', '202601', '电表', 'E101', 10, 110, '2026-01-28', 100, 0.617, 61.70,
           '张敏', 1, z.ZJ_ID, 0, 5, NULL, 0, NULL, '061', 1
    FROM 单元表具设置 l JOIN WYZJ z ON z.ZH_ID = l.ZH_ID AND z.ZJ_LX = '061' AND z.ZJ_CNY = '202601' AND z.表具种类 = '电表'
    WHERE l.表具编号 = 'E101';
INSERT INTO 单元抄表信息 (ZH_ID, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 耗量, 单价, 应收,
                          抄表人, 上月谷时抄见数, 谷时单价, 收费项目, 倍率)
    SELECT ZH_ID, 设置ID, '01', '202602', '电表', 'E101', 110, 185.5, '2026-02-27', 75.5, 0.617, 46.6,
           '张敏', 5, 0, '061', 1
    FROM 单元表具设置 WHERE 表具编号 = 'E101';

INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 耗量, 抄表人, 倍率)
    VALUES ('01', '202601', '电表', 'E100', 1000, 1250, '2026-01-28', 250, '张敏', 40);
INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 耗量, 抄表人, 倍率)
    VALUES ('01', '202602', '电表', 'E100', 1250, 1400, '2026-02-27', 150, '张敏', 40);

INSERT INTO 分时电表信息 (总表编号, 年月, 基本电费千瓦时, 基本电费单价, 基本电费金额, 峰时电费千瓦时, 峰时电费单价, 峰时电费金额,
                          平时电费千瓦时, 平时电费单价, 平时电费金额, 谷时电费千瓦时, 谷时电费单价, 谷时电费金额, 测算单价, 操作员,
                          时间, 契约电费分摊系数, 力率调整金额)
    VALUES ('E100', '202602', 40, 25, 1000, 2000, 0.9, 1800, 2500, 0.6, 1500, 1500, 0.3, 450, 0.625, '1001',
            '2026-02-28 10:00:00', 2.5, 0);
