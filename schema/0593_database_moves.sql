-- A database copied (a file copied, a PostgreSQL template or restore) keeps its identity
-- (数据库标识), so an answer noted on a workstation also names where its database was; a database
-- found at another place lists such an answer instead of recording it. A user who knows the
-- database itself was moved says so once: one row a former place, bound to the place it was
-- moved to (a copy of this database, at a third place, takes none of them over).
CREATE TABLE IF NOT EXISTS 数据库迁移 (
    ID KEY_ID,
    原所在 TEXT NOT NULL,
    现所在 TEXT NOT NULL,
    确认人 VARCHAR(50),
    确认时间 VARCHAR(19)
);
