-- A scan claim keeps what its request asked for: the amount sent (申请金额, the receipt's total as
-- the desk sent it), each receivable at the amount it was claimed at (外部操作对象.金额), and the
-- receipt's other lines (外部操作项目, one row each), so that an answer is applied against what was
-- sent and a payment applied later gives back the receipt it paid. A line's figures are kept as the
-- line had them, in decimal text: a NUMERIC column on SQLite would keep neither their places nor
-- more than fifteen digits.
ALTER TABLE 外部操作认领 ADD COLUMN 申请金额 NUMERIC(18,4);
ALTER TABLE 外部操作对象 ADD COLUMN 金额 NUMERIC(18,4);
CREATE TABLE IF NOT EXISTS 外部操作项目 (
    认领ID INTEGER NOT NULL,
    序号 INTEGER NOT NULL,
    项目 TEXT,
    摘要 TEXT,
    单位 TEXT,
    数量 TEXT,
    单价 TEXT,
    金额 TEXT,
    税率 TEXT,
    税额 NUMERIC(18,4),
    不含税单价 TEXT,
    不含税金额 NUMERIC(18,4),
    科目代号 TEXT,
    收费项目代号 TEXT,
    应税科目 TEXT,
    税控代号 TEXT,
    税控项目 TEXT,
    PRIMARY KEY (认领ID, 序号)
);
-- A scan request made before sent what its receivables came to, and an applied one took exactly
-- that; their amounts at the time were not kept, so a receivable of such a claim is taken at its
-- amount now.
UPDATE 外部操作认领 SET 申请金额 = CASE WHEN 状态 = '已完成' THEN 应答金额 ELSE
    (SELECT SUM(w.ZJ_JE) FROM 外部操作对象 o INNER JOIN WYZJ w ON w.ZJ_ID = o.对象ID
     WHERE o.认领ID = 外部操作认领.认领ID AND o.对象类别 = '应收款') END
WHERE 类别 = '扫码支付';
