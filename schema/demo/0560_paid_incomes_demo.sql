-- Paid receivables carry 收入 as their postings write it: a payment recorded without a receipt
-- writes 0; a receipt posting writes the row's share of its receipt line's net, which is the whole
-- amount where the receipt's lines carry no tax. Bank debits write none.
UPDATE WYZJ SET 收入 = 0
WHERE ZJ_SKRQ IS NOT NULL AND 收入 IS NULL AND COALESCE(发票号码, '') = '' AND COALESCE(收款方式, '') <> '银行扣缴';
UPDATE WYZJ SET 收入 = ZJ_JE
WHERE ZJ_SKRQ IS NOT NULL AND 收入 IS NULL AND COALESCE(发票号码, '') <> ''
    AND NOT EXISTS (SELECT 1 FROM 票据 p INNER JOIN 票据开票数据 l ON l.票据ID = p.ID
                    WHERE p.票据编号 = WYZJ.发票号码 AND COALESCE(p.入库单编号, '') = COALESCE(WYZJ.票据入库单编号, '')
                        AND COALESCE(l.税额, 0) <> 0);
