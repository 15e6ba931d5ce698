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

// ---- SQLite

// The other unique key of `t` as NEW has it, compared with the row r: "r.a = NEW.a AND r.b = NEW.b".
QString hrtSameOtherKey(const GuardedTable& t)
{
    QStringList same;
    for (const QString& c : t.otherUniqueKey) same << QStringLiteral("r.%1 = NEW.%1").arg(c);
    return same.join(QStringLiteral(" AND "));
}

// NEW's other unique key differs from OLD's.
QString hrtOtherKeyChanged(const GuardedTable& t)
{
    QStringList changed;
    for (const QString& c : t.otherUniqueKey) changed << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(c);
    return changed.join(QStringLiteral(" OR "));
}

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
            onUpdate += QStringLiteral(" OR ((%1) AND %2)").arg(hrtOtherKeyChanged(t), hrtSqliteOtherKeyHeld(t));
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

// The first hold of the row whose key is `id` into object_id and holder.
QString hrtPgHeld(const GuardedTable& t, const QString& id)
{
    return QStringLiteral("SELECT o.对象ID, o.认领ID INTO object_id, holder FROM 外部操作占用 o"
                          " WHERE o.对象类别 = %1 AND o.对象ID = %2 AND o.对象键 = '' AND %3;")
        .arg(hrtKind(t), id, kPgNotPassed);
}

// A delete's row, or a TRUNCATE: refused when any row of the table is held.
QString hrtPgBody(const GuardedTable& t)
{
    return QStringLiteral(
               "\nDECLARE\n    object_id BIGINT;\n    holder INTEGER;\nBEGIN\n"
               "    IF TG_OP = 'TRUNCATE' THEN\n"
               "        SELECT o.对象ID, o.认领ID INTO object_id, holder FROM 外部操作占用 o WHERE o.对象类别 = %1 AND o.对象键 = '' LIMIT 1;\n"
               "    ELSE\n        %2\n    END IF;\n"
               "    IF FOUND THEN\n        RAISE EXCEPTION '%3 % 被外部操作认领 % 占用，不能修改或删除', object_id, holder;\n    END IF;\n"
               "    RETURN OLD;\nEND\n")
        .arg(hrtKind(t), hrtPgHeld(t, QStringLiteral("OLD.") + t.key), ObjectKindText(t.kind));
}

// Whether the UPDATE statement running at this trigger depth names a guarded column: a setting of
// the transaction, so that a savepoint rolled back takes it back too.
const QString kPgWrittenSetting = QStringLiteral("'tesmaro.held_written_' || TG_RELID || '_' || pg_trigger_depth()");

// An UPDATE's two statement triggers. Before it, the one that fires only when it names a guarded
// column notes that; after it, when it did, a held row among those it updated is refused. No row
// trigger runs: one with a WHEN condition over the guarded columns made the server prepare that
// condition again for every statement, which cost a collection more than its whole check. A row
// moved onto a held row's key meets that key's unique index, and a held row moved away is among the
// updated rows. The setting is written by assignment and the holds probed by a plain join, since a
// PERFORM or an ORDER BY each cost an executor run or a sort on every statement.
QString hrtPgChangesBody(const GuardedTable& t)
{
    return QStringLiteral(
               "\nDECLARE\n    object_id BIGINT;\n    holder INTEGER;\n    noted TEXT;\nBEGIN\n"
               "    IF TG_WHEN = 'BEFORE' THEN\n        noted := set_config(%1, 'on', true);\n        RETURN NULL;\n    END IF;\n"
               "    IF current_setting(%1, true) IS DISTINCT FROM 'on' THEN\n        RETURN NULL;\n    END IF;\n"
               "    noted := set_config(%1, '', true);\n"
               "    SELECT o.对象ID, o.认领ID INTO object_id, holder FROM held_old b JOIN 外部操作占用 o"
               " ON o.对象类别 = %2 AND o.对象ID = b.%3 AND o.对象键 = '' WHERE %4;\n"
               "    IF FOUND THEN\n        RAISE EXCEPTION '%5 % 被外部操作认领 % 占用，不能修改或删除', object_id, holder;\n    END IF;\n"
               "    RETURN NULL;\nEND\n")
        .arg(kPgWrittenSetting, hrtKind(t), t.key, kPgNotPassed, ObjectKindText(t.kind));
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
    // An update is checked once a statement; a delete row by row.
    for (const GuardedTable& t : GuardedTables()) {
        const QString table = t.table.toLower();
        pieces.push_back({table + QStringLiteral("/held_row_written"),
                          hrtPgKept(hrtPgChangesFunction(t), kPgBefore | kPgUpdate, QStringLiteral("O"), GuardedColumns(t)),
                          QStringLiteral("CREATE TRIGGER held_row_written BEFORE UPDATE OF %1 ON %2 FOR EACH STATEMENT EXECUTE FUNCTION %3()")
                              .arg(GuardedColumns(t).join(QStringLiteral(", ")), t.table, hrtPgChangesFunction(t))});
        pieces.push_back({table + QStringLiteral("/held_row_delete"), hrtPgKept(hrtPgFunction(t), kPgRow | kPgBefore | kPgDelete, QStringLiteral("O"), {}),
                          QStringLiteral("CREATE TRIGGER held_row_delete BEFORE DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION %2()")
                              .arg(t.table, hrtPgFunction(t))});
        pieces.push_back({table + QStringLiteral("/held_row_changes"),
                          hrtPgKept(hrtPgChangesFunction(t), kPgUpdate, QStringLiteral("O"), {}, false, QStringLiteral("held_old")),
                          QStringLiteral("CREATE TRIGGER held_row_changes AFTER UPDATE ON %1 REFERENCING OLD TABLE AS held_old"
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
