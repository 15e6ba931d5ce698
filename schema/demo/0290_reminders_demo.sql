-- English names and bank details for the demo's reminder sheets, and one late-fee rate.
UPDATE SETUPSFXM SET XM_ENG = 'Property management fee' WHERE DH = '001';
UPDATE SETUPSFXM SET XM_ENG = 'Parking fee' WHERE DH = '002';
UPDATE SETUPSFXM SET XM_ENG = 'Water fee' WHERE DH = '003';
UPDATE 设置管理处 SET GYD_Name_eng = 'Sunshine Garden Management Office',
    办公地址_ENG = 'Ground floor, No. 1, Lane 100, Sunshine Road', 单位名称 = '阳光物业管理有限公司',
    开户银行 = '示范银行阳光路支行', 银行账号 = '6222000011112222333'
    WHERE GYD_DH = '01';
INSERT INTO 滞纳金费率 (代号, 日期, 计算方法, 费率) VALUES ('001', '2026-01-01', '按日', 0.0003);
