-- Arrears reminders of 阳光花园: the items' display names (the three apartment energy items
-- shown as one), and mobile numbers of households in arrears, one of them malformed.
UPDATE SETUPSFXM SET 显示名称 = XM WHERE 显示名称 IS NULL;
UPDATE SETUPSFXM SET 显示名称 = '公寓公共能耗' WHERE DH IN ('071', '072', '073');
UPDATE 业主表 SET 移动电话 = '13900000102' WHERE 姓名 = '吴海燕';
UPDATE 业主表 SET 移动电话 = '13900000801' WHERE 姓名 = '郑伟';
UPDATE 业主表 SET 移动电话 = '1390000010'
    WHERE ZH_ID = (SELECT MIN(ZH_ID) FROM 业主表 WHERE 姓名 = '恒通实业有限公司');
UPDATE 业主表 SET 移动电话 = '13900000102'
    WHERE ZH_ID = (SELECT MAX(ZH_ID) FROM 业主表 WHERE 姓名 = '恒通实业有限公司');
