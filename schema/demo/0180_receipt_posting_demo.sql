-- Receipt types for the front desk's posting: type 01 (the books RK2024001 to RK2024004) carries
-- at most 8 lines a receipt; a type printed through the print-file export, which numbers its
-- receipts itself; a fixed-value parking ticket of 5.00 a receipt. Each has a book issued to
-- 阳光花园管理处 with blank receipts. The book-managed custom format 物业收据 (ZD02) and its book
-- RK2024101 come with the custom receipt formats.

UPDATE 票据类型 SET 行数 = 8 WHERE 票据类型代号 = '01';
INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 税控, 定额, 无票据编号, 摘要, 项目, 单价, 数量, 行数, 份数)
SELECT '01', '物业服务收款收据', '收据', 0, 0, 0, 1, 1, 1, 1, 8, 20
WHERE NOT EXISTS (SELECT 1 FROM 票据类型 WHERE 票据类型代号 = '01');
INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 税控, 定额, 无票据编号, 摘要, 项目, 单价, 数量, 行数, 份数)
VALUES ('06', '套打收款收据', '收据', 0, 0, 1, 1, 1, 1, 1, 10, 20);
INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 税控, 定额, 面值, 无票据编号, 摘要, 项目, 单价, 数量, 行数, 份数)
VALUES ('07', '定额停车票', '发票', 0, 1, 5, 0, 0, 0, 0, 0, 1, 20);

INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间, 税控, 起始编号, 终止编号, 状态) VALUES
    ('RK2026DY01', '06', '2026-01-05', 0, '00000601', '00000620', '领用'),
    ('RK2026DE01', '07', '2026-01-05', 0, '00000701', '00000720', '领用');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2026180', '0101');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2026180', 'RK2026DY01'), ('LY2026180', 'RK2026DE01');

INSERT INTO 票据 (票据编号, 入库单编号) VALUES
    ('00000601', 'RK2026DY01'),
    ('00000602', 'RK2026DY01'),
    ('00000603', 'RK2026DY01'),
    ('00000604', 'RK2026DY01'),
    ('00000605', 'RK2026DY01'),
    ('00000606', 'RK2026DY01'),
    ('00000607', 'RK2026DY01'),
    ('00000608', 'RK2026DY01'),
    ('00000609', 'RK2026DY01'),
    ('00000610', 'RK2026DY01'),
    ('00000611', 'RK2026DY01'),
    ('00000612', 'RK2026DY01'),
    ('00000613', 'RK2026DY01'),
    ('00000614', 'RK2026DY01'),
    ('00000615', 'RK2026DY01'),
    ('00000616', 'RK2026DY01'),
    ('00000617', 'RK2026DY01'),
    ('00000618', 'RK2026DY01'),
    ('00000619', 'RK2026DY01'),
    ('00000620', 'RK2026DY01');
-- A fixed-value book's blanks carry their face value from stock-in.
INSERT INTO 票据 (票据编号, 入库单编号, 金额) VALUES
    ('00000701', 'RK2026DE01', 5),
    ('00000702', 'RK2026DE01', 5),
    ('00000703', 'RK2026DE01', 5),
    ('00000704', 'RK2026DE01', 5),
    ('00000705', 'RK2026DE01', 5),
    ('00000706', 'RK2026DE01', 5),
    ('00000707', 'RK2026DE01', 5),
    ('00000708', 'RK2026DE01', 5),
    ('00000709', 'RK2026DE01', 5),
    ('00000710', 'RK2026DE01', 5),
    ('00000711', 'RK2026DE01', 5),
    ('00000712', 'RK2026DE01', 5),
    ('00000713', 'RK2026DE01', 5),
    ('00000714', 'RK2026DE01', 5),
    ('00000715', 'RK2026DE01', 5),
    ('00000716', 'RK2026DE01', 5),
    ('00000717', 'RK2026DE01', 5),
    ('00000718', 'RK2026DE01', 5),
    ('00000719', 'RK2026DE01', 5),
    ('00000720', 'RK2026DE01', 5);
