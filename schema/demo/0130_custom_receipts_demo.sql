-- Two custom receipt formats of 阳光花园管理处, every field name on each: 自定义收据 numbers its
-- receipts itself, 物业收据 takes them from receipt books of type ZD02 (one book issued, 20 blanks).

INSERT INTO 票据自定义格式 (部门编号, 格式名称, 高, 宽, 编号字, 票据管理, 份数) VALUES ('0101', '自定义收据', 140, 210, 'ZD01', 0, 0);
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 30, 200, 30, 1 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 38, 200, 38, 1 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 72, 200, 72, 1 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 30, 10, 72, 1 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 200, 30, 200, 72, 1 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 80, 200, 80, 1 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '物业服务收款收据', 75, 8, '黑体', 18, 1 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '项目', 12, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '摘要', 45, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '单位', 88, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '数量', 100, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '单价', 118, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '金额', 140, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '税率', 162, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '税额', 180, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '付款人：', 10, 20, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '地址：', 100, 20, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '合计：', 12, 74, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '收款人：', 10, 84, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '开票日期：', 140, 14, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, 'No.', 150, 8, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '项目', 12, 41, 30, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '摘要', 45, 41, 40, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '计量单位', 88, 41, 10, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '数量', 100, 41, 15, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '单价', 118, 41, 18, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '金额', 140, 41, 20, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税率', 162, 41, 15, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税额', 180, 41, 18, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '项目', 12, 50, 30, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '摘要', 45, 50, 40, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '计量单位', 88, 50, 10, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '数量', 100, 50, 15, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '单价', 118, 50, 18, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '金额', 140, 50, 20, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税率', 162, 50, 15, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税额', 180, 50, 18, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '项目', 12, 59, 30, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '摘要', 45, 59, 40, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '计量单位', 88, 59, 10, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '数量', 100, 59, 15, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '单价', 118, 59, 18, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '金额', 140, 59, 20, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税率', 162, 59, 15, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税额', 180, 59, 18, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '付款人', 25, 19, 70, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '地址', 112, 19, 85, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '户名', 25, 25, 70, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '合计金额', 140, 73, 38, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '大写', 35, 73, 90, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '备注', 12, 90, 180, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '开票日期', 160, 13, 40, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '票据编号', 158, 7, 40, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '开票人', 28, 83, 30, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '自定义收据';

INSERT INTO 票据自定义格式 (部门编号, 格式名称, 高, 宽, 编号字, 票据管理, 份数) VALUES ('0101', '物业收据', 140, 210, 'ZD02', 1, 20);
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 30, 200, 30, 1 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 38, 200, 38, 1 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 72, 200, 72, 1 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 30, 10, 72, 1 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 200, 30, 200, 72, 1 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) SELECT ID, 10, 80, 200, 80, 1 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '物业服务收款收据', 75, 8, '黑体', 18, 1 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '项目', 12, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '摘要', 45, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '单位', 88, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '数量', 100, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '单价', 118, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '金额', 140, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '税率', 162, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '税额', 180, 32, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '付款人：', 10, 20, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '地址：', 100, 20, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '合计：', 12, 74, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '收款人：', 10, 84, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, '开票日期：', 140, 14, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) SELECT ID, 'No.', 150, 8, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '项目', 12, 41, 30, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '摘要', 45, 41, 40, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '计量单位', 88, 41, 10, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '数量', 100, 41, 15, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '单价', 118, 41, 18, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '金额', 140, 41, 20, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税率', 162, 41, 15, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税额', 180, 41, 18, 1, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '项目', 12, 50, 30, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '摘要', 45, 50, 40, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '计量单位', 88, 50, 10, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '数量', 100, 50, 15, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '单价', 118, 50, 18, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '金额', 140, 50, 20, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税率', 162, 50, 15, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税额', 180, 50, 18, 2, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '项目', 12, 59, 30, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '摘要', 45, 59, 40, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '计量单位', 88, 59, 10, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '数量', 100, 59, 15, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '单价', 118, 59, 18, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '金额', 140, 59, 20, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税率', 162, 59, 15, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '税额', 180, 59, 18, 3, '宋体', 9, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '付款人', 25, 19, 70, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '地址', 112, 19, 85, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '户名', 25, 25, 70, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '合计金额', 140, 73, 38, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '大写', 35, 73, 90, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '备注', 12, 90, 180, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '开票日期', 160, 13, 40, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '票据编号', 158, 7, 40, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';
INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) SELECT ID, '开票人', 28, 83, 30, 0, '宋体', 10, 0 FROM 票据自定义格式 WHERE 格式名称 = '物业收据';

INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2024101', 'ZD02');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2024101', '0101');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2024101', 'RK2024101');
INSERT INTO 票据 (票据编号, 入库单编号) VALUES
    ('00000001', 'RK2024101'),
    ('00000002', 'RK2024101'),
    ('00000003', 'RK2024101'),
    ('00000004', 'RK2024101'),
    ('00000005', 'RK2024101'),
    ('00000006', 'RK2024101'),
    ('00000007', 'RK2024101'),
    ('00000008', 'RK2024101'),
    ('00000009', 'RK2024101'),
    ('00000010', 'RK2024101'),
    ('00000011', 'RK2024101'),
    ('00000012', 'RK2024101'),
    ('00000013', 'RK2024101'),
    ('00000014', 'RK2024101'),
    ('00000015', 'RK2024101'),
    ('00000016', 'RK2024101'),
    ('00000017', 'RK2024101'),
    ('00000018', 'RK2024101'),
    ('00000019', 'RK2024101'),
    ('00000020', 'RK2024101');
