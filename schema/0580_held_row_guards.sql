-- A receivable or receipt that an open outside act holds (外部操作占用) is refused by the database
-- itself, whoever writes it: an update of what pays, invoices or changes its amount (a receipt's
-- issue, payment, void and exchange) and its delete. The owners free their hold in the same
-- transaction before they write; the message names the object and the claim, and the program
-- names the claim in its own words (platform/db/HeldRowRefused.h). One write cannot be refused:
-- what an outside party already did (the online platform took the money); it passes with a row of
-- 外部操作放行 that its own transaction inserts and removes again, so no other transaction sees it.
CREATE TABLE IF NOT EXISTS 外部操作放行 (
    放行ID KEY_ID,
    说明 VARCHAR(100) NOT NULL
);
-- On SQLite the refusal is held_row_refused(kind, id, claim), a function of each connection: RAISE
-- takes no text made of the row.
SQLITE: CREATE TRIGGER held_row_update_WYZJ BEFORE UPDATE OF ZJ_SKRQ, 收款方式, 收款方式ID, 收款人, 收款人ID, 发票号码,
    票据入库单编号, ZJ_JE, 收入, 交易订单号, 扣缴清单ID, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ ON WYZJ
WHEN EXISTS (SELECT 1 FROM 外部操作占用 o WHERE o.对象类别 = '应收款' AND o.对象ID = OLD.ZJ_ID)
 AND NOT EXISTS (SELECT 1 FROM 外部操作放行)
BEGIN
    SELECT held_row_refused('应收款', OLD.ZJ_ID,
        (SELECT min(o.认领ID) FROM 外部操作占用 o WHERE o.对象类别 = '应收款' AND o.对象ID = OLD.ZJ_ID));
END;
SQLITE: CREATE TRIGGER held_row_delete_WYZJ BEFORE DELETE ON WYZJ
WHEN EXISTS (SELECT 1 FROM 外部操作占用 o WHERE o.对象类别 = '应收款' AND o.对象ID = OLD.ZJ_ID)
 AND NOT EXISTS (SELECT 1 FROM 外部操作放行)
BEGIN
    SELECT held_row_refused('应收款', OLD.ZJ_ID,
        (SELECT min(o.认领ID) FROM 外部操作占用 o WHERE o.对象类别 = '应收款' AND o.对象ID = OLD.ZJ_ID));
END;
SQLITE: CREATE TRIGGER held_row_update_票据 BEFORE UPDATE OF 开票日期, 开票部门编号, 开票人, 付款人, 金额, 税额, 收款日期, 收款人,
    收款方式, 预开, 作废日期, 红冲票据ID, 内换日期, 内换票据编号, 对应调换票据入库单, 对应调换票据编号, 退票日期 ON 票据
WHEN EXISTS (SELECT 1 FROM 外部操作占用 o WHERE o.对象类别 = '票据' AND o.对象ID = OLD.ID)
 AND NOT EXISTS (SELECT 1 FROM 外部操作放行)
BEGIN
    SELECT held_row_refused('票据', OLD.ID,
        (SELECT min(o.认领ID) FROM 外部操作占用 o WHERE o.对象类别 = '票据' AND o.对象ID = OLD.ID));
END;
SQLITE: CREATE TRIGGER held_row_delete_票据 BEFORE DELETE ON 票据
WHEN EXISTS (SELECT 1 FROM 外部操作占用 o WHERE o.对象类别 = '票据' AND o.对象ID = OLD.ID)
 AND NOT EXISTS (SELECT 1 FROM 外部操作放行)
BEGIN
    SELECT held_row_refused('票据', OLD.ID,
        (SELECT min(o.认领ID) FROM 外部操作占用 o WHERE o.对象类别 = '票据' AND o.对象ID = OLD.ID));
END;
-- On PostgreSQL one function, given the object's kind; a trigger's condition cannot look into a table.
-- One index probe a row: no aggregate, which costs PostgreSQL as much again.
POSTGRESQL: CREATE OR REPLACE FUNCTION held_row_guard() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    object_id BIGINT;
    holder INTEGER;
BEGIN
    IF TG_ARGV[0] = '应收款' THEN
        object_id := OLD.ZJ_ID;
    ELSE
        object_id := OLD.ID;
    END IF;
    SELECT o.认领ID INTO holder FROM 外部操作占用 o WHERE o.对象类别 = TG_ARGV[0] AND o.对象ID = object_id LIMIT 1;
    IF FOUND AND NOT EXISTS (SELECT 1 FROM 外部操作放行) THEN
        RAISE EXCEPTION '% % 被外部操作认领 % 占用，不能修改或删除', TG_ARGV[0], object_id, holder;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END
$$;
POSTGRESQL: CREATE TRIGGER held_row_update BEFORE UPDATE OF ZJ_SKRQ, 收款方式, 收款方式ID, 收款人, 收款人ID, 发票号码,
    票据入库单编号, ZJ_JE, 收入, 交易订单号, 扣缴清单ID, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ ON WYZJ
    FOR EACH ROW EXECUTE FUNCTION held_row_guard('应收款');
POSTGRESQL: CREATE TRIGGER held_row_delete BEFORE DELETE ON WYZJ FOR EACH ROW EXECUTE FUNCTION held_row_guard('应收款');
POSTGRESQL: CREATE TRIGGER held_row_update BEFORE UPDATE OF 开票日期, 开票部门编号, 开票人, 付款人, 金额, 税额, 收款日期, 收款人,
    收款方式, 预开, 作废日期, 红冲票据ID, 内换日期, 内换票据编号, 对应调换票据入库单, 对应调换票据编号, 退票日期 ON 票据
    FOR EACH ROW EXECUTE FUNCTION held_row_guard('票据');
POSTGRESQL: CREATE TRIGGER held_row_delete BEFORE DELETE ON 票据 FOR EACH ROW EXECUTE FUNCTION held_row_guard('票据');
