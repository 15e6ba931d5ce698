-- Charge standards of the demo: graded items and the rate history and breakdown of grade A1,
-- household grades, and a household whose standard was changed once.

INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('510101', '保洁服务收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('510102', '秩序维护收入');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('101', '保洁费', '分等收费', '510101');
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('102', '秩序维护费', '分等收费', '510102');

INSERT INTO 分等收费标准记录 (代号, 开始年月, 金额, 精度) VALUES ('A1', 202501, 1.2, '角');
INSERT INTO 分等收费标准记录 (代号, 开始年月, 金额, 精度) VALUES ('A1', 202601, 1.25, '角');
INSERT INTO 分等收费标准记录 (代号, 开始年月, 金额, 精度) VALUES ('A2', 202601, 1.5, '分');

INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月)
    VALUES ('A1', '101', '保洁费', '保洁服务收入', '510101', 0.7, 58.33333333, 202501);
INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月)
    VALUES ('A1', '102', '秩序维护费', '秩序维护收入', '510102', 0.5, 41.66666667, 202501);
INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月)
    VALUES ('A1', '101', '保洁费', '保洁服务收入', '510101', 0.75, 60, 202601);
INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月)
    VALUES ('A1', '102', '秩序维护费', '秩序维护收入', '510102', 0.5, 40, 202601);

-- Room 101 and its household are on grade A1.
UPDATE WYZJ_TZ SET 分等标准 = 'A1'
    WHERE TZ_LX = '001' AND S_ID IN (SELECT S_ID FROM 室表 WHERE 分等收费标准 = 'A1');
UPDATE WYDJ SET 分等标准 = 'A1', TZ_ID = (SELECT min(TZ_ID) FROM WYZJ_TZ WHERE 分等标准 = 'A1')
    WHERE ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE 姓名 = '陈建国');

-- Room 102: the standard set in 2025 and raised in September; its household has both rows.
INSERT INTO WYZJ_TZ (S_ID, TZ_TZRQ, TZ_JE, TZ_LX, TZ_SM, TZ_BZJETZS, Histroy)
    SELECT S_ID, '2025-03-01', 150, '001', '新增', 150, 1 FROM 室表 WHERE 室 = '102' AND 房型 = '三室两厅';
INSERT INTO WYZJ_TZ (S_ID, WENHAO, TZ_TZRQ, TZ_JE, TZ_sszj, TZ_LX, TZ_BZJETZS, Histroy)
    SELECT S_ID, 'TZ2025-009', '2025-09-01', 160, 160, '001', 10, 0 FROM 室表 WHERE 室 = '102' AND 房型 = '三室两厅';
INSERT INTO WYZJ_TZ (S_ID, TZ_TZRQ, TZ_JE, TZ_LX, TZ_SM, TZ_BZJETZS, Histroy)
    SELECT S_ID, '2025-03-01', 20, '003', '新增', 20, 0 FROM 室表 WHERE 室 = '102' AND 房型 = '三室两厅';
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy, TZ_ID)
    SELECT ZH_ID, '2025-03-01', '001', 150, 150, 1, (SELECT min(TZ_ID) FROM WYZJ_TZ WHERE TZ_LX = '001' AND TZ_JE = 150 AND Histroy = 1)
    FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy, WenHao)
    SELECT ZH_ID, '2025-09-01', '001', 160, 160, 0, 'TZ2025-009' FROM 业主表 WHERE 姓名 = '吴海燕';
INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy, TZ_ID, 银行划转)
    SELECT ZH_ID, '2025-03-01', '003', 20, 20, 0, (SELECT min(TZ_ID) FROM WYZJ_TZ WHERE TZ_LX = '003'), 1
    FROM 业主表 WHERE 姓名 = '吴海燕';
