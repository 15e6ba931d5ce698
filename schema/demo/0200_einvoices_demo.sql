-- Electronic invoices through the simulated invoicing service the demo installation starts, and
-- their receipt type. Each start points the address at the service's port; until then it reaches
-- no service.

INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', 'http://127.0.0.1:0/einvoice');
INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 税控, 定额, 无票据编号, 摘要, 项目, 单价, 数量, 行数, 份数)
VALUES ('08', '电子发票', '发票', 0, 0, 0, 1, 1, 1, 1, 100, 1);
