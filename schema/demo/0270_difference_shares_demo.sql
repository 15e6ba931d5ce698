-- January's difference of master meter E100 (250) over its one sub-meter E101 (100): the share of
-- 150 at 0.62, saved, added to 陈建国's electricity receivable of the month and marked billed on the
-- share and on the master's reading. February's readings wait for a split.
INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 耗量, ZH_ID, 分摊数, 单价, 金额, 单据生成)
    SELECT '01', '202601', '电表', 'E100', 'E101', 100, ZH_ID, 150, 0.62, 93, 1 FROM 业主表 WHERE 姓名 = '陈建国';
UPDATE WYZJ SET ZJ_JE = 154.70, ZJ_DX = '壹佰伍拾肆圆柒角', 备注 = '固定补贴金额：0 应收加上差额分摊数93.00'
    WHERE ZJ_LX = '061' AND ZJ_CNY = '202601' AND ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE 姓名 = '陈建国');
UPDATE 单元抄表信息 SET 分摊 = 1, 单据生成 = 1 WHERE 管理处 = '01' AND 年月 = '202601' AND 表具编号 = 'E100';
