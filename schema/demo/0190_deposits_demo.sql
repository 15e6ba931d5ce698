-- A deposit item for the front desk's other-items receipts, and 阳光花园管理处 closed up to the end
-- of 2024.
INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目, 押金) VALUES ('201', '装修押金', '押金', '2241', 1);
INSERT INTO 封帐 (管理处, 封帐年月, 职能部门代号, 封帐日期) VALUES ('01', '202412', '0101', '2024-12-31');
