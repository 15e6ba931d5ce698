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

// Up to `room` lines naming each stored value of the table that is not an amount.
QStringList guardMalformedValues(Db& db, const QString& table, const GuardedTable& t, int room)
{
    QStringList selected, any;
    for (const QString& c : t.columns) {
        selected << guardQuoted(c) << guardNotAmount(guardQuoted(c));
        any << guardNotAmount(guardQuoted(c));
    }
    const QString key = t.key == QStringLiteral("rowid") ? t.key : guardQuoted(t.key);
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

} // namespace

void GuardStoredAmounts(Db& db)
{
    if (db.engine() != Db::Engine::SQLite) return;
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
