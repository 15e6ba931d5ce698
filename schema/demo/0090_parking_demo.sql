-- The demo estate's garages: rented spaces with their registrations and owned spaces, one of
-- them settled (shown only with the history option) and one used by its owner.
INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('A', '地下车库', '01');
INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('B', '地面停车场', '01');

INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'A', '001', 'A区1号');
INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'A', '002', 'A区2号');
INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'A', '003', 'A区3号');
INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'A', '004', 'A区4号');
INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'B', '01', NULL);
INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'B', '02', '东侧2号');

INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 联系电话, 车位名称)
    VALUES ('01', 'A', '001', '沪A12345', '孙立', '13900000001', 'A区1号');
INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 联系电话)
    VALUES ('01', 'B', '01', '沪B54321', '郑远', '13900000002');
INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 联系电话, 结账日期)
    VALUES ('01', 'A', '002', '沪C00001', '冯旧', '13900000003', '2025-06-30');

INSERT INTO 车位产权 (车位ID, 费用, 产权人, 车牌号, 联系电话, 自用)
    SELECT ID, 80, '钱多多', '沪D88888', '13700000001', 1 FROM 车位说明表 WHERE 车库编号 = 'A' AND 车位编号 = '003';
INSERT INTO 车位产权 (车位ID, 费用, 产权人, 联系电话, 自用)
    SELECT ID, 80, '李产权', '13700000002', 0 FROM 车位说明表 WHERE 车库编号 = 'B' AND 车位编号 = '02';
INSERT INTO 车位产权 (车位ID, 费用, 产权人, 联系电话, 自用, 结账日期)
    SELECT ID, 80, '何已转让', '13700000003', 0, '2025-12-31' FROM 车位说明表 WHERE 车库编号 = 'A' AND 车位编号 = '004';

-- Their open receivables: monthly rent of the rented spaces and the fee of the owned ones.
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE)
    SELECT 登记ID, '002', '202611', 300 FROM 车位申请登记表 WHERE 结账日期 IS NULL;
INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE)
    SELECT 登记ID, '002', '202612', 300 FROM 车位申请登记表 WHERE 结账日期 IS NULL;
INSERT INTO WYZJ (CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE)
    SELECT ID, '002', '202612', 80 FROM 车位产权 WHERE 结账日期 IS NULL;
