// Rows and faults for the adjustment tests: a WYZJ row from base columns and values, every row as
// text, the next ZJ_ID the table gives, and a trigger that makes a statement fail.
#pragma once
#include "platform/Money.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"

#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

inline qint64 InsertTestReceivable(QStringList columns, QVariantList values,
                                   const std::vector<std::pair<QString, QVariant>>& more)
{
    for (const auto& [column, value] : more) {
        if (const int at = int(columns.indexOf(column)); at >= 0) {
            values[at] = value;
            continue;
        }
        columns << column;
        values << value;
    }
    const QString marks = QStringLiteral("?,").repeated(int(values.size())).chopped(1);
    return db().insert(QStringLiteral("INSERT INTO WYZJ (%1) VALUES (%2)").arg(columns.join(','), marks), values, "ZJ_ID");
}

// The receipt book/number as a posting leaves it for the receivables that point to it: issued on
// `issuedAt` (else their payment date), paid under their method (pre-issued while they are
// unpaid), for their sum, one line of each.
inline void IssueReceiptOfReceivables(Db& db, const QString& book, const QString& number, const QString& issuedAt = {})
{
    const Rows paid = db.query("SELECT ZJ_LX, ZJ_JE, ZJ_SKRQ, 收款方式 FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ? ORDER BY ZJ_ID",
                               {book, number});
    Money total;
    QVariant paidAt, method;
    for (const Row& r : paid) {
        total += Money::fromVariant(r.value("ZJ_JE")).value_or(Money());
        if (!r.isNull("ZJ_SKRQ")) paidAt = r.value("ZJ_SKRQ"), method = r.value("收款方式");
    }
    const QVariant issued = !issuedAt.isEmpty() ? QVariant(issuedAt) : !paidAt.isNull() ? paidAt : QVariant("2026-01-01");
    const qint64 id = db.insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 收款日期, 收款方式, 预开, 金额) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                {book, number, issued, paidAt, method, paidAt.isNull() ? 1 : 0, total.toVariant()}, "ID");
    for (const Row& r : paid)
        db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 收费项目代号, 金额, 非日常) VALUES (?, ?, ?, ?, ?, 0)",
                {id, book, number, r.value("ZJ_LX"), r.value("ZJ_JE")});
}

// Every row of WYZJ, every column, to show that nothing was written.
inline QStringList EveryReceivableRow()
{
    QStringList rows;
    for (const Row& r : db().query("SELECT * FROM WYZJ ORDER BY ZJ_ID")) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i) cells << r.text(i);
        rows << cells.join('|');
    }
    return rows;
}

// The next ZJ_ID the table gives.
inline void NextReceivableIdIs(bool onPostgres, qint64 id)
{
    if (onPostgres) db().exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('wyzj', 'zj_id'), %1)").arg(id - 1));
    else db().exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY) VALUES (?, 0, 'x', '200001')", {id - 1});
}

// A statement (`when`) on `table` that fails for the rows `condition` (on NEW) names.
inline void FailWritesWhere(bool onPostgres, const QString& table, const QString& condition,
                            const QString& when = QStringLiteral("UPDATE"))
{
    if (onPostgres) {
        db().exec(QStringLiteral("CREATE FUNCTION adj_refuse() RETURNS trigger AS $$ BEGIN IF %1 THEN "
                                 "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                      .arg(condition));
        db().exec(QStringLiteral("CREATE TRIGGER adj_refuse BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION adj_refuse()")
                      .arg(when, table));
    } else {
        db().exec(QStringLiteral("CREATE TRIGGER adj_refuse BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                      .arg(when, table, condition));
    }
}
