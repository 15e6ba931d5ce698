-- The outgoing SMS queue that the installation's SMS gateway reads; this program only adds rows.
CREATE TABLE IF NOT EXISTS 发送短信表 (
    ID KEY_ID,
    部门代号 VARCHAR(20),
    电话号码 VARCHAR(50),
    发送内容 VARCHAR(2000),
    发送时间 VARCHAR(19)
);
