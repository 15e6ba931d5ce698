-- Income vouchers of 阳光花园管理处 (0101): the accounts of 物业管理费 and 停车费 by the nature of a
-- receivable's month, two fee-bearing payment methods (刷卡 at 0.6 %, 微信 with the fee typed),
-- this month's receipts still to book (paid, pre-issued, refunded, exchanged after an earlier
-- voucher, and a group of fixed-value parking tickets), and earlier vouchers in each state with
-- the receipts they booked.
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('510110', '以前年度物业管理费收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('220301', '预收物业管理费');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('220302', '预收明年物业管理费');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('220303', '预收停车费');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('222101', '应交增值税（销项税额）');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('660301', '财务费用-手续费');

INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES
    ('001', '物业管理费', '收当年', '5101'),
    ('001', '物业管理费', '收历年', '510110'),
    ('001', '物业管理费', '预收当年', '220301'),
    ('001', '物业管理费', '预收明年', '220302'),
    ('002', '停车费', '收当年', '5102'),
    ('002', '停车费', '收历年', '5102'),
    ('002', '停车费', '预收当年', '220303'),
    ('002', '停车费', '预收明年', '220303');

INSERT INTO 收款方式列表 (收款方式, 对应科目, 手续费, 费率) VALUES ('刷卡', '660301', 1, 0.006);
INSERT INTO 收款方式列表 (收款方式, 对应科目, 手续费, 费率) VALUES ('微信支付', '660301', 1, NULL);

INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间, 税控, 起始编号, 终止编号, 状态) VALUES
    ('RK2026PZ01', '01', '2026-01-02', 0, '00000901', '00000920', '领用'),
    ('RK2026DE32', '07', '2026-01-02', 0, '00000751', '00000760', '领用');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2026320', '0101');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2026320', 'RK2026PZ01'), ('LY2026320', 'RK2026DE32');

-- This month's receipts, issued on its first day; 00000905 was booked by the approved voucher below
-- and exchanged this month.
INSERT INTO 票据 (票据编号, 入库单编号, 开票部门编号, 开票日期, 开票人, 付款人, 地址, 金额, 税额, 收款日期, 收款人, 收款方式, 预开,
                  退票日期, 内换日期, 收款凭证编号, 税额凭证编号, ZH_ID)
SELECT n, 'RK2026PZ01', '0101', substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 09:30:00', '张敏', p, '阳光花园1栋', a, t,
       CASE WHEN k = 'pre' THEN NULL ELSE substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 09:30:00' END, '张敏', m,
       CASE WHEN k = 'pre' THEN 1 ELSE 0 END,
       CASE WHEN k = 'refund' THEN substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 16:00:00' END,
       CASE WHEN k = 'exchange' THEN substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 17:00:00' END,
       CASE WHEN k = 'exchange' THEN 'I202601000003' END, CASE WHEN k = 'exchange' THEN 'I202601000003' END,
       (SELECT MIN(ZH_ID) FROM 业主表)
FROM (SELECT '00000901' AS n, '李明' AS p, 318 AS a, 18 AS t, '现金' AS m, 'paid' AS k
      UNION ALL SELECT '00000902', '王芳', 530, 30, '刷卡', 'paid'
      UNION ALL SELECT '00000903', '赵强', 212, 12, '现金', 'pre'
      UNION ALL SELECT '00000904', '陈静', 106, 6, '现金', 'refund'
      UNION ALL SELECT '00000905', '刘洋', 159, 9, '现金', 'exchange') r;

INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, 应税科目, 收费项目代号, 非日常)
SELECT ID, 入库单编号, 票据编号, '物业管理费', '物业服务费', '月', 1, 金额, 金额, 0.06, 税额, '5101', '222101', '001', 0
FROM 票据 WHERE 入库单编号 = 'RK2026PZ01' AND 票据编号 IN ('00000901', '00000902', '00000903', '00000905');
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, 应税科目, 收费项目代号, 非日常)
SELECT ID, 入库单编号, 票据编号, '停车费', '临时停车', '次', 1, 金额, 金额, 0.06, 税额, '5102', '222101', '002', 1
FROM 票据 WHERE 入库单编号 = 'RK2026PZ01' AND 票据编号 = '00000904';

-- The receivables the daily lines paid: this month, last year and next year, of a household that
-- has no 物业管理费 of its own yet (a household has one receivable per item and month), under
-- their receipts' methods; the pre-issued receipt's stay unpaid.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式, 票据入库单编号, 发票号码)
SELECT (SELECT MIN(h.ZH_ID) FROM 业主表 h WHERE NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.ZH_ID = h.ZH_ID AND w.ZJ_LX = '001')),
       '001', r.mo, r.je, r.sr, p.收款日期, CASE WHEN p.收款日期 IS NULL THEN NULL ELSE p.收款人 END,
       CASE WHEN p.收款日期 IS NULL THEN NULL ELSE p.收款方式 END, 'RK2026PZ01', r.n
FROM (SELECT '00000901' AS n, substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 4) || substr(CAST(CURRENT_DATE AS VARCHAR(10)), 6, 2) AS mo, 212 AS je, 200 AS sr
      UNION ALL SELECT '00000901', CAST(CAST(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 4) AS INTEGER) - 1 AS VARCHAR(4)) || '12', 106, 100
      UNION ALL SELECT '00000902', CAST(CAST(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 4) AS INTEGER) + 1 AS VARCHAR(4)) || '01', 530, 500
      UNION ALL SELECT '00000903', CAST(CAST(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 4) AS INTEGER) - 1 AS VARCHAR(4)) || '03', 212, 200
      UNION ALL SELECT '00000905', CAST(CAST(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 4) AS INTEGER) - 1 AS VARCHAR(4)) || '06', 159, 150) r
JOIN 票据 p ON p.入库单编号 = 'RK2026PZ01' AND p.票据编号 = r.n;

-- Four fixed-value parking tickets sold together.
INSERT INTO 票据 (票据编号, 入库单编号, 开票部门编号, 开票日期, 开票人, 付款人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开)
SELECT n, 'RK2026DE32', '0101', substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 10:00:00', '张敏', '临时车辆', 5, 0,
       substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 10:00:00', '张敏', '现金', 0
FROM (SELECT '00000751' AS n UNION ALL SELECT '00000752' UNION ALL SELECT '00000753' UNION ALL SELECT '00000754') r;
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, 应税科目, 收费项目代号, 非日常)
SELECT ID, 入库单编号, 票据编号, '停车费', '临时停车', '次', 1, 5, 5, 0, 0, '5102', '222101', '002', 1
FROM 票据 WHERE 入库单编号 = 'RK2026DE32';

-- Earlier vouchers, one in each state, and a transfer voucher.
INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 借方金额, 制单人, 流水号, 转帐, 交审日期, 审批日期, 审批同意, 作废日期) VALUES
    ('I202601000001', '0101', '2026-01-10', '现金', '收当年物业管理费', 300, NULL, '张敏', 1, NULL, NULL, NULL, NULL, NULL),
    ('I202601000002', '0101', '2026-01-12', '现金', '收当年物业管理费', 120, NULL, '张敏', 2, NULL, NULL, NULL, NULL, '2026-01-13'),
    ('I202601000003', '0101', '2026-01-15', '现金', '收当年物业管理费', 150, NULL, '张敏', 3, NULL, '2026-01-16', '2026-01-18', 1, NULL),
    ('I202601000004', '0101', '2026-01-20', '转账', '收当年物业管理费', 60, NULL, '张敏', 4, NULL, '2026-01-21', NULL, NULL, NULL),
    ('I202601000005', '0101', '2026-01-22', '转账', '收当年物业管理费', 45, NULL, '张敏', 5, NULL, '2026-01-23', '2026-01-25', 0, NULL),
    ('C202601000006', '0101', '2026-01-31', '', '预收物业管理费转收入', 100, 100, '张敏', 6, 1, NULL, NULL, NULL, NULL);
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额)
SELECT ID, 摘要, '5101', '物业管理费收入', 金额 FROM 收入凭证 WHERE 收款部门编号 = '0101' AND 转帐 IS NULL;
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 借方金额)
SELECT ID, 摘要, '220301', '预收物业管理费', 借方金额 FROM 收入凭证 WHERE 凭证编号 = 'C202601000006';
INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额)
SELECT ID, 摘要, '5101', '物业管理费收入', 金额 FROM 收入凭证 WHERE 凭证编号 = 'C202601000006';

-- The receipts the unsubmitted voucher booked, ready to be freed by a void.
INSERT INTO 票据 (票据编号, 入库单编号, 开票部门编号, 开票日期, 开票人, 付款人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开,
                  收款凭证编号, 税额凭证编号)
VALUES ('00000910', 'RK2026PZ01', '0101', '2026-01-08 09:00:00', '张敏', '周杰', 300, 0, '2026-01-08 09:00:00', '张敏', '现金', 0,
        'I202601000001', 'I202601000001');
INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号, 付款人, 开票日期, 金额, 税额, 开票人, 收款人, 收款日期)
SELECT (SELECT ID FROM 收入凭证 WHERE 凭证编号 = 'I202601000001'), 入库单编号, 票据编号, 付款人, '2026-01-08', 金额, 税额, 开票人, 收款人, '2026-01-08'
FROM 票据 WHERE 入库单编号 = 'RK2026PZ01' AND 票据编号 = '00000910';
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, 应税科目, 收费项目代号, 非日常)
SELECT ID, 入库单编号, 票据编号, '物业管理费', '物业服务费', '月', 1, 金额, 金额, 0, 0, '5101', '222101', '001', 0
FROM 票据 WHERE 入库单编号 = 'RK2026PZ01' AND 票据编号 = '00000910';
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式, 票据入库单编号, 发票号码)
SELECT (SELECT MIN(ZH_ID) FROM WYZJ WHERE 票据入库单编号 = 'RK2026PZ01' AND 发票号码 = '00000901'), '001',
       CAST(CAST(substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 4) AS INTEGER) - 1 AS VARCHAR(4)) || '01', 金额, 金额,
       收款日期, 收款人, 收款方式, 入库单编号, 票据编号
FROM 票据 WHERE 入库单编号 = 'RK2026PZ01' AND 票据编号 = '00000910';
UPDATE WYZJ SET 凭证号码 = 'C202601000006'
WHERE ZJ_ID = (SELECT MIN(ZJ_ID) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 凭证号码 IS NULL);

-- The manager who books the vouchers may switch to the departments of the offices granted to him.
INSERT INTO 授权小区 (工号, 管理处代号, CzyDH, Updatedate) VALUES ('1002', '02', '1002', '2026-01-05 09:00:00');
INSERT INTO 授权小区 (工号, 管理处代号, CzyDH, Updatedate) VALUES ('1002', '101', '1002', '2026-01-05 09:00:00');
