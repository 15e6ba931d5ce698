-- The report with VAT splits receipts into the amount without tax and the tax: 陈建国's property
-- fees of 2026 carry 6 % tax, and one receivable has no net amount recorded (all of it counts as tax).
UPDATE WYZJ SET 收入 = ROUND(ZJ_JE / 1.06, 2)
    WHERE ZJ_LX = '001' AND ZJ_CNY LIKE '2026%'
      AND ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE 姓名 = '陈建国');
UPDATE WYZJ SET 收入 = NULL
    WHERE ZJ_LX = '009' AND ZJ_CNY = '202603'
      AND ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE 姓名 = '陈建国');
