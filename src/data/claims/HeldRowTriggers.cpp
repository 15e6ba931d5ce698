#include "data/claims/HeldRowTriggers.h"

#include "data/claims/HeldRowGuard.h"
#include "platform/db/Db.h"
#include "platform/db/HeldRowRefused.h"
#include "platform/db/Schema.h"

#include <map>
#include <set>

namespace data::claims {

namespace {

// A statement making a trigger or function, and what the engine shows of it once made.
struct GuardPiece {
    QString name;   // SQLite: the trigger's; PostgreSQL: "table/trigger" or the function's
    QString kept;   // as the engine keeps it
    QString create;
};

QString hrtKind(const GuardedTable& t) { return SqlTextLiteral(ObjectKindText(t.kind)); }

// The other unique key of `t` as NEW has it, compared with the row r: "r.a = NEW.a AND r.b = NEW.b".
QString hrtSameOtherKey(const GuardedTable& t)
{
    QStringList same;
    for (const QString& c : t.otherUniqueKey) same << QStringLiteral("r.%1 = NEW.%1").arg(c);
    return same.join(QStringLiteral(" AND "));
}

// NEW's other unique key differs from OLD's.
QString hrtOtherKeyChanged(const GuardedTable& t, const QString& notEqual)
{
    QStringList changed;
    for (const QString& c : t.otherUniqueKey) changed << QStringLiteral("NEW.%1 %2 OLD.%1").arg(c, notEqual);
    return changed.join(QStringLiteral(" OR "));
}

// ---- SQLite

// The hold o of no claim a pass names.
const QString kSqliteNotPassed = QStringLiteral("NOT EXISTS (SELECT 1 FROM 外部操作放行 p WHERE p.认领ID = o.认领ID)");

QString hrtSqliteHeld(const GuardedTable& t, const QString& id)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM 外部操作占用 o WHERE o.对象类别 = %1 AND o.对象ID = %2 AND o.对象键 = '' AND %3)")
        .arg(hrtKind(t), id, kSqliteNotPassed);
}

// Another row holding NEW's other unique key is held.
QString hrtSqliteOtherKeyHeld(const GuardedTable& t)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 r JOIN 外部操作占用 o ON o.对象类别 = %2 AND o.对象ID = r.%3 AND o.对象键 = ''"
                          " WHERE %4 AND %5)")
        .arg(t.table, hrtKind(t), t.key, hrtSameOtherKey(t), kSqliteNotPassed);
}

std::vector<GuardPiece> hrtSqlitePieces()
{
    std::vector<GuardPiece> pieces;
    for (const GuardedTable& t : GuardedTables()) {
        const QString refuse = QStringLiteral(" BEGIN SELECT RAISE(ABORT, %1); END").arg(SqlTextLiteral(HeldRowRefusalText(ObjectKindText(t.kind))));
        const QString oldHeld = hrtSqliteHeld(t, QStringLiteral("OLD.") + t.key);
        const QString newHeld = hrtSqliteHeld(t, QStringLiteral("NEW.") + t.key);
        QString onInsert = newHeld;
        QString onUpdate = QStringLiteral("%1 OR (NEW.%2 IS NOT OLD.%2 AND %3)").arg(oldHeld, t.key, newHeld);
        if (!t.otherUniqueKey.isEmpty()) {
            onInsert += QStringLiteral(" OR ") + hrtSqliteOtherKeyHeld(t);
            onUpdate += QStringLiteral(" OR ((%1) AND %2)").arg(hrtOtherKeyChanged(t, QStringLiteral("IS NOT")), hrtSqliteOtherKeyHeld(t));
        }
        const struct {
            const char* event;
            QString on;
            QString when;
        } triggers[] = {
            {"insert", QStringLiteral("INSERT"), onInsert},
            {"update", QStringLiteral("UPDATE OF ") + GuardedColumns(t).join(QStringLiteral(", ")), onUpdate},
            {"delete", QStringLiteral("DELETE"), oldHeld},
        };
        for (const auto& trigger : triggers) {
            const QString name = QStringLiteral("held_row_%1_%2").arg(QLatin1String(trigger.event), t.table);
            const QString create = QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4").arg(name, trigger.on, t.table, trigger.when) + refuse;
            pieces.push_back({name, create, create});
        }
    }
    return pieces;
}

std::map<QString, QString> hrtSqlitePresent(Db& db)
{
    std::map<QString, QString> present;
    for (const Row& r : db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'held_row_%'")))
        present[r.text(0)] = r.text(1);
    return present;
}

// ---- PostgreSQL

// The hold o of no claim this transaction's pass names.
const QString kPgNotPassed =
    QStringLiteral("NOT (o.认领ID::text = ANY (string_to_array(coalesce(current_setting('tesmaro.pass', true), ''), ',')))");

QString hrtPgFunction(const GuardedTable& t) { return QStringLiteral("held_row_guard_") + t.table.toLower(); }
QString hrtPgChangesFunction(const GuardedTable& t) { return QStringLiteral("held_row_changes_") + t.table.toLower(); }

// "ROW(p.a, p.b, …)" of the guarded columns of `t` other than its keys, as row `p` has them.
QString hrtPgColumnsOf(const GuardedTable& t, const QString& p)
{
    QStringList of;
    for (const QString& c : t.columns) of << p + u'.' + c;
    return QStringLiteral("ROW(%1)").arg(of.join(QStringLiteral(", ")));
}

// The first hold of the row whose key is `id` into object_id and holder.
QString hrtPgHeld(const GuardedTable& t, const QString& id)
{
    return QStringLiteral("SELECT o.对象ID, o.认领ID INTO object_id, holder FROM 外部操作占用 o"
                          " WHERE o.对象类别 = %1 AND o.对象ID = %2 AND o.对象键 = '' AND %3;")
        .arg(hrtKind(t), id, kPgNotPassed);
}

QString hrtPgBody(const GuardedTable& t)
{
    QString body = QStringLiteral(
                       "\nDECLARE\n    object_id BIGINT;\n    holder INTEGER;\nBEGIN\n"
                       "    IF TG_OP = 'TRUNCATE' THEN\n"
                       "        SELECT o.对象ID, o.认领ID INTO object_id, holder FROM 外部操作占用 o WHERE o.对象类别 = %1 AND o.对象键 = '' LIMIT 1;\n"
                       "    ELSE\n        %2\n"
                       "        IF NOT FOUND AND TG_OP = 'UPDATE' AND NEW.%3 IS DISTINCT FROM OLD.%3 THEN\n            %4\n        END IF;\n")
                       .arg(hrtKind(t), hrtPgHeld(t, QStringLiteral("OLD.") + t.key), t.key, hrtPgHeld(t, QStringLiteral("NEW.") + t.key));
    if (!t.otherUniqueKey.isEmpty())
        body += QStringLiteral("        IF NOT FOUND AND TG_OP = 'UPDATE' AND (%1) THEN\n"
                               "            SELECT o.对象ID, o.认领ID INTO object_id, holder FROM %2 r JOIN 外部操作占用 o"
                               " ON o.对象类别 = %3 AND o.对象ID = r.%4 AND o.对象键 = '' WHERE %5 AND %6;\n        END IF;\n")
                    .arg(hrtOtherKeyChanged(t, QStringLiteral("IS DISTINCT FROM")), t.table, hrtKind(t), t.key, hrtSameOtherKey(t), kPgNotPassed);
    body += QStringLiteral("    END IF;\n    IF FOUND THEN\n        RAISE EXCEPTION '%1 % 被外部操作认领 % 占用，不能修改或删除', object_id, holder;\n    END IF;\n"
                           "    IF TG_OP = 'DELETE' THEN\n        RETURN OLD;\n    END IF;\n    RETURN NEW;\nEND\n")
                .arg(ObjectKindText(t.kind));
    return body;
}

// After an UPDATE statement, the first held row among those whose guarded columns it changed (its
// key kept: a row whose key changed went to the row trigger); most statements meet no held row at
// all, so the holds are probed for the statement's rows first, without comparing them.
QString hrtPgChangesBody(const GuardedTable& t)
{
    return QStringLiteral(
               "\nDECLARE\n    object_id BIGINT;\n    holder INTEGER;\nBEGIN\n"
               "    IF NOT EXISTS (SELECT 1 FROM 外部操作占用 o WHERE o.对象类别 = %1 AND o.对象键 = ''"
               " AND o.对象ID IN (SELECT b.%2 FROM held_old b)) THEN\n        RETURN NULL;\n    END IF;\n"
               "    SELECT o.对象ID, o.认领ID INTO object_id, holder FROM held_old b JOIN held_new a ON a.%2 = b.%2"
               " JOIN 外部操作占用 o ON o.对象类别 = %1 AND o.对象ID = b.%2 AND o.对象键 = ''"
               " WHERE %3 IS DISTINCT FROM %4 AND %5 ORDER BY o.对象ID LIMIT 1;\n"
               "    IF FOUND THEN\n        RAISE EXCEPTION '%6 % 被外部操作认领 % 占用，不能修改或删除', object_id, holder;\n    END IF;\n"
               "    RETURN NULL;\nEND\n")
        .arg(hrtKind(t), t.key, hrtPgColumnsOf(t, QStringLiteral("a")), hrtPgColumnsOf(t, QStringLiteral("b")), kPgNotPassed,
             ObjectKindText(t.kind));
}

// When the row trigger calls its function on an update: the write changes none of the guarded
// columns (the statement's check compares values, so a write of a held row's own values would pass
// it) or moves the row to another key. The trigger runs after the row's write: a BEFORE row
// trigger makes the server lock and fetch every row an update meets, which cost a collection more
// than the check; a row moved onto a held row's key meets that key's unique index first.
QString hrtPgRowWhen(const GuardedTable& t)
{
    QString when = QStringLiteral("%1 IS NOT DISTINCT FROM %2 OR NEW.%3 IS DISTINCT FROM OLD.%3")
                       .arg(hrtPgColumnsOf(t, QStringLiteral("NEW")), hrtPgColumnsOf(t, QStringLiteral("OLD")), t.key);
    if (!t.otherUniqueKey.isEmpty()) when += QStringLiteral(" OR ") + hrtOtherKeyChanged(t, QStringLiteral("IS DISTINCT FROM"));
    return when;
}

// PostgreSQL's tgtype bits.
constexpr int kPgRow = 1, kPgBefore = 2, kPgDelete = 8, kPgUpdate = 16, kPgTruncate = 32;

// A trigger as pg_trigger shows it: its function, type, enabled state, columns (lower case,
// sorted), whether it has a WHEN condition and its transition tables' names.
QString hrtPgKept(const QString& function, int type, const QString& enabled, QStringList columns, bool when = false,
                  const QString& transitions = QString())
{
    for (QString& c : columns) c = c.toLower();
    columns.sort();
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(function)
        .arg(type)
        .arg(enabled, columns.join(u','), when ? QStringLiteral("when") : QString(), transitions);
}

std::vector<GuardPiece> hrtPgPieces()
{
    std::vector<GuardPiece> pieces;
    // The functions first: the triggers name them.
    for (const GuardedTable& t : GuardedTables())
        for (const auto& [function, body] : {std::pair{hrtPgFunction(t), hrtPgBody(t)}, std::pair{hrtPgChangesFunction(t), hrtPgChangesBody(t)}})
            pieces.push_back({function, body,
                              QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$%2$$").arg(function, body)});
    // An update's guarded columns are checked once a statement, over its changed rows; a row trigger
    // takes the writes that change no value or move a row, and every delete.
    const QString transitions = QStringLiteral("held_old held_new");
    for (const GuardedTable& t : GuardedTables()) {
        const QString table = t.table.toLower();
        pieces.push_back({table + QStringLiteral("/held_row_guard"),
                          hrtPgKept(hrtPgFunction(t), kPgRow | kPgUpdate, QStringLiteral("O"), GuardedColumns(t), true),
                          QStringLiteral("CREATE TRIGGER held_row_guard AFTER UPDATE OF %1 ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION %4()")
                              .arg(GuardedColumns(t).join(QStringLiteral(", ")), t.table, hrtPgRowWhen(t), hrtPgFunction(t))});
        pieces.push_back({table + QStringLiteral("/held_row_delete"), hrtPgKept(hrtPgFunction(t), kPgRow | kPgBefore | kPgDelete, QStringLiteral("O"), {}),
                          QStringLiteral("CREATE TRIGGER held_row_delete BEFORE DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION %2()")
                              .arg(t.table, hrtPgFunction(t))});
        pieces.push_back({table + QStringLiteral("/held_row_changes"),
                          hrtPgKept(hrtPgChangesFunction(t), kPgUpdate, QStringLiteral("O"), {}, false, transitions),
                          QStringLiteral("CREATE TRIGGER held_row_changes AFTER UPDATE ON %1 REFERENCING OLD TABLE AS held_old NEW TABLE AS held_new"
                                         " FOR EACH STATEMENT EXECUTE FUNCTION %2()")
                              .arg(t.table, hrtPgChangesFunction(t))});
        pieces.push_back({table + QStringLiteral("/held_row_truncate"), hrtPgKept(hrtPgFunction(t), kPgBefore | kPgTruncate, QStringLiteral("O"), {}),
                          QStringLiteral("CREATE TRIGGER held_row_truncate BEFORE TRUNCATE ON %1 FOR EACH STATEMENT EXECUTE FUNCTION %2()")
                              .arg(t.table, hrtPgFunction(t))});
    }
    return pieces;
}

std::map<QString, QString> hrtPgPresent(Db& db)
{
    std::map<QString, QString> present;
    for (const Row& r : db.query(QStringLiteral("SELECT p.proname, p.prosrc FROM pg_proc p"
                                                " WHERE p.pronamespace = current_schema()::regnamespace AND p.proname LIKE 'held_row_%'")))
        present[r.text(0)] = r.text(1);
    for (const Row& r : db.query(QStringLiteral(
             "SELECT c.relname, t.tgname, p.proname, t.tgtype, t.tgenabled,"
             " (SELECT string_agg(a.attname, ',') FROM pg_attribute a WHERE a.attrelid = t.tgrelid AND a.attnum = ANY (t.tgattr)),"
             " CASE WHEN t.tgqual IS NULL THEN 0 ELSE 1 END, concat_ws(' ', t.tgoldtable, t.tgnewtable)"
             " FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_proc p ON p.oid = t.tgfoid"
             " WHERE NOT t.tgisinternal AND t.tgname LIKE 'held_row_%' AND c.relnamespace = current_schema()::regnamespace")))
        present[r.text(0) + u'/' + r.text(1)] = hrtPgKept(r.text(2), r.value(3).toInt(), r.text(4),
                                                          r.text(5).isEmpty() ? QStringList() : r.text(5).split(u','),
                                                          r.value(6).toInt() == 1, r.text(7));
    return present;
}

// A trigger "table/name" the guard does not make: dropped.
QString hrtPgDrop(const QString& name)
{
    const qsizetype slash = name.indexOf(u'/');
    return QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name.mid(slash + 1), name.left(slash));
}

std::vector<GuardPiece> hrtPieces(Db& db) { return db.engine() == Db::Engine::SQLite ? hrtSqlitePieces() : hrtPgPieces(); }

std::map<QString, QString> hrtPresent(Db& db) { return db.engine() == Db::Engine::SQLite ? hrtSqlitePresent(db) : hrtPgPresent(db); }

// The statements that bring `present` to `wanted`; none when it is there.
std::vector<QString> hrtChanges(Db& db, const std::vector<GuardPiece>& wanted, const std::map<QString, QString>& present)
{
    const bool sqlite = db.engine() == Db::Engine::SQLite;
    std::vector<QString> changes;
    std::set<QString> names;
    for (const GuardPiece& p : wanted) {
        names.insert(p.name);
        const auto it = present.find(p.name);
        if (it != present.end() && it->second == p.kept) continue;
        const bool trigger = sqlite || p.name.contains(u'/');
        if (it != present.end() && trigger) changes.push_back(sqlite ? QStringLiteral("DROP TRIGGER ") + p.name : hrtPgDrop(p.name));
        changes.push_back(p.create);
    }
    for (const auto& [name, kept] : present)
        if (!names.count(name) && (sqlite || name.contains(u'/')))
            changes.push_back(sqlite ? QStringLiteral("DROP TRIGGER ") + name : hrtPgDrop(name));
    return changes;
}

} // namespace

void MakeHeldRowTriggers(Db& db)
{
    const std::vector<GuardPiece> wanted = hrtPieces(db);
    if (hrtChanges(db, wanted, hrtPresent(db)).empty()) return;
    Transaction t(db);
    // Two workstations opening at once make it once.
    LockSchemaForChange(db);
    for (const QString& change : hrtChanges(db, wanted, hrtPresent(db))) db.exec(change);
    t.commit();
}

} // namespace data::claims
