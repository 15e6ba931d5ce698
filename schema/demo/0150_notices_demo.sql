-- The demo offices' addresses printed on their notices, and the payment methods of the notice
-- payment dialog.
UPDATE 设置管理处 SET 办公地址 = '阳光路100弄1号底层' WHERE GYD_DH = '01';
UPDATE 设置管理处 SET 办公地址 = '翠湖路8号' WHERE GYD_DH = '02';
INSERT INTO 收款方式列表 (收款方式) VALUES ('现金');
INSERT INTO 收款方式列表 (收款方式) VALUES ('转账');
INSERT INTO 收款方式列表 (收款方式) VALUES ('银行卡');
