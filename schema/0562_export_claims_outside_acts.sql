-- An invoice exported to the tax program's files is an outside act like the others: its claim,
-- holder and holds live in 外部操作认领 / 外部操作对象 / 外部操作占用; 发票导出认领 keeps only what
-- the export itself needs (its document number, estate, road, receipt type and the invoice found),
-- one row per claim. The claims of the last round are carried over whole: their id lists become
-- object rows, the open ones hold them again, and as their run is not known (运行ID empty) any run
-- of that workstation may recover them. A found number is kept whatever its length.
ALTER TABLE 发票导出认领 RENAME TO 发票导出认领_0555;
DROP INDEX IF EXISTS 发票导出认领_单据号;
DROP INDEX IF EXISTS 发票导出认领_状态;
CREATE TABLE 发票导出认领 (
    认领ID INTEGER NOT NULL PRIMARY KEY,
    单据号 VARCHAR(20) NOT NULL,
    管理处 VARCHAR(100),
    用途 VARCHAR(20) NOT NULL,
    票据类型编号 VARCHAR(20),
    发票入库单编号 VARCHAR(50),
    发票号码 VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS 发票导出认领_单据号 ON 发票导出认领 (单据号);
-- The old claim's id is kept in the note, which links the rows below to it.
INSERT INTO 外部操作认领 (类别, 工作站, 运行ID, 经办人, 申请时间, 截止时间, 状态, 应答单号, 应答时间, 处理人, 处理时间, 处理说明)
SELECT '税控导出', 工作站, '', 导出人, COALESCE(导出时间, '2000-01-01 00:00:00'), COALESCE(导出时间, '2000-01-01 00:00:00'),
       CASE 状态 WHEN '已导出' THEN '在途' WHEN '待核对' THEN '不明' WHEN '已保存' THEN '已完成' WHEN '未开具' THEN '已失败' ELSE '已释放' END,
       CASE 状态 WHEN '已保存' THEN 发票号码 END,
       CASE 状态 WHEN '已保存' THEN COALESCE(处理时间, 导出时间, '2000-01-01 00:00:00') END,
       处理人, 处理时间, '发票导出认领 ' || CAST(认领ID AS VARCHAR(20))
FROM 发票导出认领_0555 ORDER BY 认领ID;
INSERT INTO 发票导出认领 (认领ID, 单据号, 管理处, 用途, 发票入库单编号, 发票号码)
SELECT c.认领ID, o.单据号, o.管理处, o.用途, o.发票入库单编号, o.发票号码
FROM 发票导出认领_0555 o INNER JOIN 外部操作认领 c ON c.处理说明 = '发票导出认领 ' || CAST(o.认领ID AS VARCHAR(20)) AND c.类别 = '税控导出';
INSERT INTO 外部操作对象 (认领ID, 对象类别, 对象ID, 对象键)
SELECT c.认领ID, '应收款', w.ZJ_ID, ''
FROM 发票导出认领_0555 o INNER JOIN 外部操作认领 c ON c.处理说明 = '发票导出认领 ' || CAST(o.认领ID AS VARCHAR(20)) AND c.类别 = '税控导出'
INNER JOIN WYZJ w ON o.应收款ID LIKE '%,' || CAST(w.ZJ_ID AS VARCHAR(20)) || ',%'
WHERE o.应收款ID IS NOT NULL;
INSERT INTO 外部操作对象 (认领ID, 对象类别, 对象ID, 对象键)
SELECT c.认领ID, '票据', r.ID, ''
FROM 发票导出认领_0555 o INNER JOIN 外部操作认领 c ON c.处理说明 = '发票导出认领 ' || CAST(o.认领ID AS VARCHAR(20)) AND c.类别 = '税控导出'
INNER JOIN 票据 r ON o.原票据ID LIKE '%,' || CAST(r.ID AS VARCHAR(20)) || ',%'
WHERE o.原票据ID IS NOT NULL;
INSERT INTO 外部操作对象 (认领ID, 对象类别, 对象ID, 对象键)
SELECT c.认领ID, '订单', 0, o.订单号
FROM 发票导出认领_0555 o INNER JOIN 外部操作认领 c ON c.处理说明 = '发票导出认领 ' || CAST(o.认领ID AS VARCHAR(20)) AND c.类别 = '税控导出'
WHERE o.订单号 IS NOT NULL AND o.订单号 <> '';
-- An object two open claims named is held by the older one.
INSERT INTO 外部操作占用 (对象类别, 对象ID, 对象键, 认领ID)
SELECT b.对象类别, b.对象ID, b.对象键, MIN(b.认领ID)
FROM 外部操作对象 b INNER JOIN 外部操作认领 c ON c.认领ID = b.认领ID
WHERE c.类别 = '税控导出' AND c.状态 IN ('在途', '不明') AND c.运行ID = ''
  AND NOT EXISTS (SELECT 1 FROM 外部操作占用 h WHERE h.对象类别 = b.对象类别 AND h.对象ID = b.对象ID AND h.对象键 = b.对象键)
GROUP BY b.对象类别, b.对象ID, b.对象键;
UPDATE 外部操作认领 SET 处理说明 = '由上一版本的' || 处理说明 || '转入'
WHERE 类别 = '税控导出' AND 运行ID = '' AND 处理说明 LIKE '发票导出认领 %';
DROP TABLE 发票导出认领_0555;
