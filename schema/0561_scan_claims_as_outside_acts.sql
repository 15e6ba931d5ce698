-- Scan payment requests become claims of the one owner of outside acts (类别 扫码支付). Every request
-- is carried over with how it ended; one still open keeps its holds. Its holder's run is unknown
-- (运行ID empty: any run of that workstation holds it) and its deadline is its request time, so a
-- cashier who checked with the payer may release it. The note names the request it came from.
INSERT INTO 外部操作认领 (类别, 工作站, 运行ID, 经办人, 申请时间, 截止时间, 状态, 应答单号, 应答金额, 应答时间, 应答记录ID, 处理人, 处理时间, 处理说明)
SELECT '扫码支付', COALESCE(a.工作站, ''), '', a.收款人, COALESCE(a.申请时间, ''), COALESCE(a.申请时间, ''),
       CASE a.状态 WHEN '等待' THEN '在途' WHEN '不明' THEN '不明' WHEN '已支付' THEN '已完成' WHEN '已释放' THEN '已释放' ELSE '已失败' END,
       a.交易单号,
       CASE WHEN a.状态 = '已支付' THEN (SELECT MIN(t.实收金额) FROM 微信交易记录 t WHERE t.交易单号 = a.交易单号) END,
       CASE WHEN a.状态 = '已支付' THEN COALESCE(a.申请时间, '') END,
       CASE WHEN a.状态 = '已支付' THEN (SELECT MIN(t.ID) FROM 微信交易记录 t WHERE t.交易单号 = a.交易单号) END,
       a.处理人, a.处理时间, '扫码支付申请 ' || CAST(a.申请ID AS VARCHAR(20))
FROM 扫码支付申请 a ORDER BY a.申请ID;
INSERT INTO 外部操作对象 (认领ID, 对象类别, 对象ID, 对象键)
SELECT c.认领ID, '应收款', h.ZJ_ID, ''
FROM 扫码支付占用 h INNER JOIN 外部操作认领 c ON c.类别 = '扫码支付' AND c.处理说明 = '扫码支付申请 ' || CAST(h.申请ID AS VARCHAR(20));
INSERT INTO 外部操作占用 (对象类别, 对象ID, 对象键, 认领ID)
SELECT '应收款', h.ZJ_ID, '', c.认领ID
FROM 扫码支付占用 h INNER JOIN 外部操作认领 c ON c.类别 = '扫码支付' AND c.处理说明 = '扫码支付申请 ' || CAST(h.申请ID AS VARCHAR(20))
WHERE c.状态 IN ('在途', '不明')
  AND NOT EXISTS (SELECT 1 FROM 外部操作占用 o WHERE o.对象类别 = '应收款' AND o.对象ID = h.ZJ_ID AND o.对象键 = '');
DROP TABLE IF EXISTS 扫码支付占用;
DROP TABLE IF EXISTS 扫码支付申请;
