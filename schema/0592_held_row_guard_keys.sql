-- The guard of held rows is made by the program from its one list of guarded columns, at every
-- opening (data/claims/HeldRowTriggers.h): the triggers of 0580 go, and the program's made take
-- their place in this script's transaction. On SQLite the triggers decide with plain SQL, so any
-- tool writes the rows no act holds; a pass names its claim and lets through only the rows that
-- claim holds. On PostgreSQL the pass is a setting of the writer's transaction and needs no table.
SQLITE: DROP TRIGGER IF EXISTS held_row_update_WYZJ;
SQLITE: DROP TRIGGER IF EXISTS held_row_delete_WYZJ;
SQLITE: DROP TRIGGER IF EXISTS held_row_update_票据;
SQLITE: DROP TRIGGER IF EXISTS held_row_delete_票据;
SQLITE: DROP TABLE IF EXISTS 外部操作放行;
SQLITE: CREATE TABLE 外部操作放行 (
    放行ID KEY_ID,
    认领ID INTEGER NOT NULL,
    说明 VARCHAR(100) NOT NULL
);
SQLITE: CREATE INDEX 外部操作放行_认领ID ON 外部操作放行 (认领ID);
POSTGRESQL: DROP TRIGGER IF EXISTS held_row_update ON WYZJ;
POSTGRESQL: DROP TRIGGER IF EXISTS held_row_delete ON WYZJ;
POSTGRESQL: DROP TRIGGER IF EXISTS held_row_update ON 票据;
POSTGRESQL: DROP TRIGGER IF EXISTS held_row_delete ON 票据;
POSTGRESQL: DROP FUNCTION IF EXISTS held_row_guard();
POSTGRESQL: DROP TABLE IF EXISTS 外部操作放行;
