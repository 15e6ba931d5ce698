-- An outside party's answer is kept as the service gave it: its own fields whole (应答内容, as
-- JSON) and its own time (服务时间), unbounded on both engines. 应答时间 is from now on only when
-- the answer was recorded, by the database's clock.
ALTER TABLE 外部操作认领 ADD COLUMN 应答内容 TEXT;
ALTER TABLE 外部操作认领 ADD COLUMN 服务时间 TEXT;
POSTGRESQL: ALTER TABLE 外部操作认领 ALTER COLUMN 应答单号 TYPE TEXT;
POSTGRESQL: ALTER TABLE 外部操作认领 ALTER COLUMN 处理说明 TYPE TEXT;
UPDATE 外部操作认领 SET 服务时间 = 应答时间 WHERE 应答时间 IS NOT NULL;
-- The database's own identity, one row made here (a random number and the time of the upgrade,
-- in words both engines read alike): an answer noted on a workstation is recorded only in the
-- database whose claim it answers.
CREATE TABLE IF NOT EXISTS 数据库标识 (
    序号 INTEGER NOT NULL PRIMARY KEY,
    标识 VARCHAR(100) NOT NULL
);
INSERT INTO 数据库标识 (序号, 标识)
SELECT 1, CAST(random() AS VARCHAR(40)) || '-' || CAST(random() AS VARCHAR(40)) || '@' || CAST(CURRENT_TIMESTAMP AS VARCHAR(40))
WHERE NOT EXISTS (SELECT 1 FROM 数据库标识);
