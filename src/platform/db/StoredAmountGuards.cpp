#include "platform/db/StoredAmountGuards.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QRegularExpression>
#include <map>
#include <vector>

namespace {

constexpr int kGuardListedValues = 20;

struct GuardedTable {
    QString key;   // the primary key column, or rowid
    QStringList columns;
};

QString guardQuoted(const QString& name)
{
    QString doubled = name;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

bool guardIsMoneyType(QString declared)
{
    static const QRegularExpression money(QStringLiteral("^NUMERIC\\(18,(4|2)\\)$"));
    return money.match(declared.remove(u' ').toUpper()).hasMatch();
}

std::map<QString, GuardedTable> guardMoneyTables(Db& db)
{
    std::map<QString, GuardedTable> tables;
    std::map<QString, QStringList> keys;
    const Rows columns = db.query(QStringLiteral(
        "SELECT m.name, p.name, p.type, p.pk FROM sqlite_master m JOIN pragma_table_info(m.name) p"
        " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' ORDER BY m.name, p.cid"));
    for (const Row& c : columns) {
        if (c.value(3).toInt() > 0) keys[c.text(0)] << c.text(1);
        if (guardIsMoneyType(c.text(2))) tables[c.text(0)].columns << c.text(1);
    }
    for (auto& [name, table] : tables) {
        const QStringList& key = keys[name];
        table.key = key.size() == 1 ? key.front() : QStringLiteral("rowid");
    }
    return tables;
}

// Text a number cannot be read from; blank text reads as no amount, as Amounts.h reads it.
QString guardNotAmount(const QString& value)
{
    return QStringLiteral("(typeof(%1) = 'text' AND trim(%1, char(32, 9, 10, 11, 12, 13)) <> '')").arg(value);
}

QString guardRefusal(const QString& table, const QString& column)
{
    return SqlTextLiteral(table + u'.' + column + QStringLiteral(" 的值不是金额"));
}

QString guardTriggerName(const QString& table, const char* event)
{
    return QStringLiteral("amount_guard_%1_%2").arg(QString::fromLatin1(event), table);
}

// The trigger for `event` ("insert" or "update") as SQLite keeps it in sqlite_master.
QString guardTrigger(const QString& table, const QStringList& columns, const char* event)
{
    QStringList when, cases, names;
    for (const QString& c : columns) {
        const QString value = QStringLiteral("NEW.") + guardQuoted(c);
        when << guardNotAmount(value);
        cases << QStringLiteral("WHEN %1 THEN RAISE(ABORT, %2)").arg(guardNotAmount(value), guardRefusal(table, c));
        names << guardQuoted(c);
    }
    const QString on = qstrcmp(event, "insert") == 0 ? QStringLiteral("BEFORE INSERT ON ")
                                                     : QStringLiteral("BEFORE UPDATE OF ") + names.join(QStringLiteral(", ")) + QStringLiteral(" ON ");
    return QStringLiteral("CREATE TRIGGER %1 %2%3 WHEN %4 BEGIN SELECT CASE %5 END; END")
        .arg(guardQuoted(guardTriggerName(table, event)), on, guardQuoted(table), when.join(QStringLiteral(" OR ")), cases.join(u' '));
}

// PostgreSQL's NUMERIC takes 'NaN', which no amount is; every sum over it is NaN.
QString guardNotANumber(const QString& value) { return QStringLiteral("(%1 = 'NaN')").arg(value); }

QString guardStoredNonAmount(Db& db, const QString& value)
{
    return db.engine() == Db::Engine::SQLite ? guardNotAmount(value) : guardNotANumber(value);
}

// Up to `room` lines naming each stored value of the table that is not an amount.
QStringList guardMalformedValues(Db& db, const QString& table, const GuardedTable& t, int room)
{
    QStringList selected, any;
    for (const QString& c : t.columns) {
        selected << guardQuoted(c) << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(guardStoredNonAmount(db, guardQuoted(c)));
        any << guardStoredNonAmount(db, guardQuoted(c));
    }
    const bool rowKey = t.key == QStringLiteral("rowid") || t.key == QStringLiteral("ctid");
    const QString key = rowKey ? t.key : guardQuoted(t.key);
    QStringList lines;
    const Rows rows = db.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %1 LIMIT %5")
                                   .arg(key, selected.join(QStringLiteral(", ")), guardQuoted(table), any.join(QStringLiteral(" OR ")))
                                   .arg(room));
    for (const Row& r : rows)
        for (int i = 0; i < t.columns.size() && lines.size() < room; ++i)
            if (r.value(2 + 2 * i).toInt() != 0)
                lines << QStringLiteral("%1.%2 的值“%3”不是金额（%4 %5）").arg(table, t.columns[i], r.text(1 + 2 * i), t.key, r.text(0));
    return lines;
}

std::map<QString, GuardedTable> guardPgMoneyTables(Db& db)
{
    std::map<QString, GuardedTable> tables;
    for (const Row& c : db.query(QStringLiteral(
             "SELECT c.relname, a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
             " JOIN pg_namespace n ON n.oid = c.relnamespace"
             " WHERE n.nspname = current_schema() AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped"
             " AND format_type(a.atttypid, a.atttypmod) IN ('numeric(18,4)', 'numeric(18,2)')"
             " ORDER BY c.relname, a.attnum")))
        tables[c.text(0)].columns << c.text(1);
    std::map<QString, QStringList> keys;
    for (const Row& k : db.query(QStringLiteral(
             "SELECT c.relname, a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid"
             " JOIN pg_namespace n ON n.oid = c.relnamespace"
             " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (i.indkey)"
             " WHERE n.nspname = current_schema() AND i.indisprimary")))
        keys[k.text(0)] << k.text(1);
    for (auto& [name, table] : tables) {
        const QStringList& key = keys[name];
        table.key = key.size() == 1 ? key.front() : QStringLiteral("ctid");
    }
    return tables;
}

// The columns each table's amount_guard check names now.
std::map<QString, QStringList> guardPgPresentChecks(Db& db)
{
    std::map<QString, QStringList> present;
    for (const Row& r : db.query(QStringLiteral(
             "SELECT c.relname, a.attname FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid"
             " JOIN pg_namespace n ON n.oid = c.relnamespace"
             " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (k.conkey)"
             " WHERE n.nspname = current_schema() AND k.contype = 'c' AND k.conname = 'amount_guard'"
             " ORDER BY c.relname, a.attnum")))
        present[r.text(0)] << r.text(1);
    return present;
}

// On PostgreSQL one check a table, named amount_guard (check names are the table's own), refuses
// NaN in each of its money columns; a table whose money columns changed gets it anew.
void guardPgAmounts(Db& db)
{
    const std::map<QString, QStringList> present = guardPgPresentChecks(db);
    QStringList refused;
    std::vector<QString> statements;
    for (const auto& [table, t] : guardPgMoneyTables(db)) {
        const auto it = present.find(table);
        if (it != present.end() && it->second == t.columns) continue;
        if (it != present.end())
            statements.push_back(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT amount_guard").arg(guardQuoted(table)));
        QStringList numbers;
        for (const QString& c : t.columns) numbers << QStringLiteral("%1 <> 'NaN'").arg(guardQuoted(c));
        statements.push_back(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT amount_guard CHECK (%2)")
                                 .arg(guardQuoted(table), numbers.join(QStringLiteral(" AND "))));
        if (refused.size() < kGuardListedValues) refused += guardMalformedValues(db, table, t, kGuardListedValues - int(refused.size()));
    }
    if (!refused.isEmpty())
        throw SchemaStepRefused(DbError::kStatementFailure,
                                QStringLiteral("下列金额不是数字，数据库未升级：\n") + refused.join(u'\n'));
    for (const QString& s : statements) db.exec(s);
}

} // namespace

void GuardStoredAmounts(Db& db)
{
    if (db.engine() == Db::Engine::PostgreSQL) return guardPgAmounts(db);
    std::map<QString, QString> present;
    for (const Row& r : db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'amount_guard_%'")))
        present[r.text(0)] = r.text(1);
    QStringList refused;
    std::vector<QString> statements;
    for (const auto& [table, t] : guardMoneyTables(db)) {
        bool changed = false;
        for (const char* event : {"insert", "update"}) {
            const QString wanted = guardTrigger(table, t.columns, event);
            const auto it = present.find(guardTriggerName(table, event));
            if (it != present.end() && it->second == wanted) continue;
            changed = true;
            if (it != present.end()) statements.push_back(QStringLiteral("DROP TRIGGER ") + guardQuoted(guardTriggerName(table, event)));
            statements.push_back(wanted);
        }
        if (changed && refused.size() < kGuardListedValues) refused += guardMalformedValues(db, table, t, kGuardListedValues - int(refused.size()));
    }
    if (!refused.isEmpty())
        throw SchemaStepRefused(DbError::kStatementFailure,
                                QStringLiteral("下列金额不是数字，数据库未升级：\n") + refused.join(u'\n'));
    for (const QString& s : statements) db.exec(s);
}
