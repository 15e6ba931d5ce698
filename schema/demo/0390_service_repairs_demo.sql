-- The service desk: 李强's 管理处经理 post receives repairs for every department; repair orders of
-- 0101 and 0201 (this month's, an earlier one not yet dispatched, a dispatched one, a closed one
-- and a voided one), in-flat equipment of two households, complaint categories and channels, and
-- the 阳光花园 task sheet reading an order by its number.
INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('报修接待', '0101', 'P012');

INSERT INTO PG派工单 (编号, 流水号, 部门编号, 部门名称, 管理处, 室ID, ZH_ID, 报修人, 地址, 联系电话, 报修来源, 报修部位,
                     报修时间, 报修内容, 预约时间, 接待人, 派工日期, 是否销单, 销单日期, 维修完成, 撤消时间, 撤消人, 保修)
SELECT o.编号, o.流水号, o.部门编号, o.部门名称, o.管理处, h.S_ID, h.ZH_ID, h.姓名,
       b.路 || b.弄 || '弄' || b.号 || '号' || s.室 || '室', h.移动电话, '业户报修', '自用部位',
       o.报修时间, o.内容, o.报修时间, '李强', o.派工日期, o.是否销单, o.销单日期, o.完成, o.撤消时间, o.撤消人, 0
FROM (
    SELECT '00000001' AS 编号, 1 AS 流水号, '0101' AS 部门编号, '阳光花园管理处' AS 部门名称, '01' AS 管理处,
           '陈建国' AS 业主, substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 09:30:00' AS 报修时间,
           '卫生间地漏返水' AS 内容, CAST(NULL AS VARCHAR(19)) AS 派工日期, 0 AS 是否销单,
           CAST(NULL AS VARCHAR(19)) AS 销单日期, 0 AS 完成, CAST(NULL AS VARCHAR(19)) AS 撤消时间,
           CAST(NULL AS VARCHAR(50)) AS 撤消人
    UNION ALL
    SELECT '00000002', 2, '0101', '阳光花园管理处', '01', '吴海燕',
           substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 14:10:00', '客厅插座无电',
           substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 15:00:00', 0, NULL, 0, NULL, NULL
    UNION ALL
    SELECT '00000003', 3, '0101', '阳光花园管理处', '01', '陈建国', '2026-01-12 10:00:00', '阳台推拉门卡滞',
           NULL, 0, NULL, 0, NULL, NULL
    UNION ALL
    SELECT '00000004', 4, '0101', '阳光花园管理处', '01', '吴海燕', '2026-01-20 08:45:00', '热水器不点火',
           '2026-01-20 09:30:00', 1, '2026-01-21 16:00:00', 1, NULL, NULL
    UNION ALL
    SELECT '00000005', 5, '0101', '阳光花园管理处', '01', '吴海燕',
           substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 11:20:00', '重复报修', NULL, 0, NULL, 0,
           substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 11:40:00', '李强'
) o
JOIN 业主表 h ON h.姓名 = o.业主 AND h.说明 = '新进户'
JOIN 室表 s ON s.S_ID = h.S_ID
JOIN 楼表 b ON b.L_ID = s.L_ID;

INSERT INTO PG派工单 (编号, 流水号, 部门编号, 部门名称, 报修人, 地址, 报修来源, 报修部位, 报修时间, 报修内容, 预约时间,
                     接待人, 是否销单, 维修完成, 保修)
    VALUES ('00000006', 6, '0201', '物业经营部', '经营部', '金街商铺公共走道', '内部报修', '公共部位',
            substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '01 16:00:00', '走道顶灯闪烁',
            substr(CAST(CURRENT_DATE AS VARCHAR(10)), 1, 8) || '02 09:00:00', '李强', 0, 0, 1);

INSERT INTO 业主套内设备清单 (ZH_ID, 类别, 编号, 名称, 规格型号, 单位, 数量, 形式, 开始日期, 验收人, 使用人, 产权人, 维修单位, 维修次数)
    SELECT ZH_ID, '电器', 'SB001', '空调', 'KFR-35GW', '台', 2, '配套', '2025-03-01', '赵明', '陈建国', '公司', '冷暖设备维修部', 1
    FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO 业主套内设备清单 (ZH_ID, 类别, 编号, 名称, 规格型号, 单位, 数量, 形式, 开始日期, 验收人, 使用人, 产权人, 维修单位, 维修次数)
    SELECT ZH_ID, '厨卫', 'SB002', '燃气热水器', 'JSQ24', '台', 1, '配套', '2025-03-01', '赵明', '陈建国', '公司', '燃气具服务站', 0
    FROM 业主表 WHERE 姓名 = '陈建国';
INSERT INTO 业主套内设备清单 (ZH_ID, 类别, 编号, 名称, 规格型号, 单位, 数量, 形式, 开始日期, 验收人, 使用人, 产权人, 维修单位, 维修次数)
    SELECT ZH_ID, '家具', 'SB003', '衣柜', '两门', '个', 1, '租赁', '2025-02-15', '赵明', '吴海燕', '公司', '木工班', 0
    FROM 业主表 WHERE 姓名 = '吴海燕';

INSERT INTO 投诉类别 (编号, 类别) VALUES ('01', '服务态度');
INSERT INTO 投诉类别 (编号, 类别) VALUES ('02', '维修质量');
INSERT INTO 投诉类别 (编号, 类别) VALUES ('03', '环境卫生');
INSERT INTO 投诉方式 (编号, 方式) VALUES ('01', '来电');
INSERT INTO 投诉方式 (编号, 方式) VALUES ('02', '来访');
INSERT INTO 投诉方式 (编号, 方式) VALUES ('03', '信函');

-- The estate demo's order was closed.
UPDATE PG派工单 SET 是否销单 = 1 WHERE 编号 = 'PG0001';

UPDATE 自定义打印格式
    SET Sql = 'SELECT * FROM (SELECT 编号, 地址, 报修人 AS 业主, 报修内容 FROM PG派工单) 任务'
    WHERE ID = 1;
