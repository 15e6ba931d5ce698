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
    QList<int> scales;   // each column's decimals
};

QString guardQuoted(const QString& name)
{
    QString doubled = name;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

// The decimals of a money column (NUMERIC(18,4) or NUMERIC(18,2)), or 0 for another column.
int guardMoneyScale(QString declared)
{
    static const QRegularExpression money(QStringLiteral("^NUMERIC\\(18,(4|2)\\)$"));
    const auto m = money.match(declared.remove(u' ').toUpper());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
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
        if (const int scale = guardMoneyScale(c.text(2)); scale > 0) {
            tables[c.text(0)].columns << c.text(1);
            tables[c.text(0)].scales << scale;
        }
    }
    for (auto& [name, table] : tables) {
        const QStringList& key = keys[name];
        table.key = key.size() == 1 ? key.front() : QStringLiteral("rowid");
    }
    return tables;
}

// The bound of a four-decimal column as SQL text: "100000000000".
QString guardFourDecimalBound() { return QString::number(kStoredFourDecimalLimitRaw / Money::Scale); }

// A value SQLite keeps in a money column of `scale` decimals that Amounts.h would not read as the
// same amount: text (blank text too, which PostgreSQL refuses as well), a blob, a number beyond
// the column's range (an infinity among them) or with more decimals than the column keeps. A
// number is held to the column's range: below 10^11 at four decimals, as on PostgreSQL; at
// two, within Money's range, whose first double past it is 922337203685477.625. Its decimals are
// those of its text as SQLite keeps it, to 15 significant digits, which always has a point for a
// real; an amount bound from Money's text never has more there than it had.
QString guardNotAmount(const QString& value, int scale)
{
    const QString bound = scale == 4 ? guardFourDecimalBound() : QStringLiteral("922337203685477.625");
    // Below 10^11 a four-decimal amount has at most fifteen digits, so its text gives back the same
    // double; a real that does not come back from its text had more decimals than the text shows.
    const QString roundTrip = scale == 4 ? QStringLiteral(" AND (typeof(%1) <> 'real' OR CAST(CAST(%1 AS TEXT) AS REAL) = %1)").arg(value)
                                         : QString();
    return QStringLiteral("NOT (%1 IS NULL OR (%1 > -%2 AND %1 < %2 AND (typeof(%1) = 'integer'"
                          " OR instr(substr(CAST(%1 AS TEXT), -%3), '.') > 0)%4))")
        .arg(value, bound)
        .arg(scale + 1)
        .arg(roundTrip);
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
QString guardTrigger(const QString& table, const GuardedTable& t, const char* event)
{
    QStringList when, cases, names;
    for (int i = 0; i < t.columns.size(); ++i) {
        const QString& c = t.columns[i];
        const QString notAmount = guardNotAmount(QStringLiteral("NEW.") + guardQuoted(c), t.scales[i]);
        when << notAmount;
        cases << QStringLiteral("WHEN %1 THEN RAISE(ABORT, %2)").arg(notAmount, guardRefusal(table, c));
        names << guardQuoted(c);
    }
    const QString on = qstrcmp(event, "insert") == 0 ? QStringLiteral("BEFORE INSERT ON ")
                                                     : QStringLiteral("BEFORE UPDATE OF ") + names.join(QStringLiteral(", ")) + QStringLiteral(" ON ");
    return QStringLiteral("CREATE TRIGGER %1 %2%3 WHEN %4 BEGIN SELECT CASE %5 END; END")
        .arg(guardQuoted(guardTriggerName(table, event)), on, guardQuoted(table), when.join(QStringLiteral(" OR ")), cases.join(u' '));
}

// Money's range at two decimals, which a NUMERIC(18,2) column of PostgreSQL exceeds.
constexpr auto kGuardTwoDecimalsBound = "922337203685477.58";

// PostgreSQL's NUMERIC takes 'NaN', which no amount is; every sum over it is NaN. A two-decimal
// column holds numbers beyond Money's range too, a four-decimal one beyond its bound.
QString guardNotANumber(const QString& value, int scale)
{
    if (scale == 4)
        return QStringLiteral("(%1 = 'NaN' OR %1 <= -%2 OR %1 >= %2)").arg(value, guardFourDecimalBound());
    return QStringLiteral("(%1 = 'NaN' OR %1 < -%2 OR %1 > %2)").arg(value, QLatin1String(kGuardTwoDecimalsBound));
}

QString guardStoredNonAmount(Db& db, const QString& value, int scale)
{
    return db.engine() == Db::Engine::SQLite ? guardNotAmount(value, scale) : guardNotANumber(value, scale);
}

// Up to `room` lines naming each stored value of the table that is not an amount.
QStringList guardMalformedValues(Db& db, const QString& table, const GuardedTable& t, int room)
{
    QStringList selected, any;
    for (int i = 0; i < t.columns.size(); ++i) {
        const QString notAmount = guardStoredNonAmount(db, guardQuoted(t.columns[i]), t.scales.value(i));
        selected << guardQuoted(t.columns[i]) << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(notAmount);
        any << notAmount;
    }
    const bool rowKey = t.key == QStringLiteral("rowid") || t.key == QStringLiteral("ctid");
    const QString key = rowKey ? t.key : guardQuoted(t.key);
    QStringList lines;
    const Rows rows = db.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %1 LIMIT %5")
                                   .arg(key, selected.join(QStringLiteral(", ")), guardQuoted(table), any.join(QStringLiteral(" OR ")))
                                   .arg(room));
    // A blob shows as X'…', not as the text its bytes spell ("12" for X'3132').
    const auto shown = [](const QVariant& v) {
        return v.typeId() == QMetaType::QByteArray ? QStringLiteral("X'%1'").arg(QString::fromLatin1(v.toByteArray().toHex().toUpper()))
                                                   : v.toString();
    };
    for (const Row& r : rows)
        for (int i = 0; i < t.columns.size() && lines.size() < room; ++i)
            if (r.value(2 + 2 * i).toInt() != 0)
                lines << QStringLiteral("%1.%2 的值“%3”不是金额（%4 %5）").arg(table, t.columns[i], shown(r.value(1 + 2 * i)), t.key, r.text(0));
    return lines;
}

std::map<QString, GuardedTable> guardPgMoneyTables(Db& db)
{
    std::map<QString, GuardedTable> tables;
    for (const Row& c : db.query(QStringLiteral(
             "SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a"
             " JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
             " WHERE n.nspname = current_schema() AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped"
             " AND format_type(a.atttypid, a.atttypmod) IN ('numeric(18,4)', 'numeric(18,2)')"
             " ORDER BY c.relname, a.attnum"))) {
        tables[c.text(0)].columns << c.text(1);
        tables[c.text(0)].scales << guardMoneyScale(c.text(2));
    }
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

// The columns each table's check of that name names now.
std::map<QString, QStringList> guardPgPresentChecks(Db& db, const QString& name)
{
    std::map<QString, QStringList> present;
    for (const Row& r : db.query(QStringLiteral(
             "SELECT c.relname, a.attname FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid"
             " JOIN pg_namespace n ON n.oid = c.relnamespace"
             " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (k.conkey)"
             " WHERE n.nspname = current_schema() AND k.contype = 'c' AND k.conname = ?"
             " ORDER BY c.relname, a.attnum"), {name}))
        present[r.text(0)] << r.text(1);
    return present;
}

// On PostgreSQL one check a table, named amount_guard (check names are the table's own), refuses
// NaN in each of its money columns, one named amount_range holds its two-decimal columns to
// Money's range and one named amount_bound its four-decimal ones to their bound; a table whose
// money columns changed gets them anew.
void guardPgAmounts(Db& db)
{
    struct Check {
        QString name;
        int scale;   // the columns it names: 0 for every money column
        QString (*condition)(const QString& column);
    };
    const Check checks[] = {
        {QStringLiteral("amount_guard"), 0, [](const QString& c) { return QStringLiteral("%1 <> 'NaN'").arg(c); }},
        {QStringLiteral("amount_range"), 2, [](const QString& c) {
             return QStringLiteral("%1 BETWEEN -%2 AND %2").arg(c, QLatin1String(kGuardTwoDecimalsBound));
         }},
        // NaN is left to amount_guard, which PostgreSQL would check after this one.
        {QStringLiteral("amount_bound"), 4, [](const QString& c) {
             return QStringLiteral("(%1 = 'NaN' OR %1 > -%2 AND %1 < %2)").arg(c, guardFourDecimalBound());
         }},
    };
    std::map<QString, std::map<QString, QStringList>> present;
    for (const Check& check : checks) present[check.name] = guardPgPresentChecks(db, check.name);
    QStringList refused;
    std::vector<QString> statements;
    for (const auto& [table, t] : guardPgMoneyTables(db)) {
        bool changed = false;
        for (const Check& check : checks) {
            QStringList named, conditions;
            for (int i = 0; i < t.columns.size(); ++i)
                if (check.scale == 0 || t.scales[i] == check.scale) {
                    named << t.columns[i];
                    conditions << check.condition(guardQuoted(t.columns[i]));
                }
            const auto it = present[check.name].find(table);
            if (it != present[check.name].end() && it->second == named) continue;
            if (it == present[check.name].end() && named.isEmpty()) continue;
            changed = true;
            if (it != present[check.name].end())
                statements.push_back(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(guardQuoted(table), check.name));
            if (!named.isEmpty())
                statements.push_back(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (%3)")
                                         .arg(guardQuoted(table), check.name, conditions.join(QStringLiteral(" AND "))));
        }
        if (changed && refused.size() < kGuardListedValues) refused += guardMalformedValues(db, table, t, kGuardListedValues - int(refused.size()));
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
            const QString wanted = guardTrigger(table, t, event);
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
