/*
 * Builds the SQL fragments that report statements are put together from, and reads their encoded
 * months and amounts back in C++. Names and expressions are pasted into the text, while dates
 * travel as bound values in placeholder order. Amounts pass through amount_raw as whole numbers,
 * are summed as such and become Money again through Money::fromRaw.
 */
#include "reports/frame/ReportSql.h"

#include "platform/Money.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QRegularExpression>

namespace reports {

namespace {
// Joining with || gives Null as soon as one part is Null, so each part is made empty text first.
QString part(const QString& alias, const QString& column) { return "COALESCE(" + alias + "." + column + ",'')"; }
QString isoDay(const QDate& d) { return d.toString("yyyy-MM-dd"); }
} // namespace

QString BuildingAddressSql(const QString& b)
{
    QStringList parts;
    for (int i = 1; i <= 4; ++i) parts << part(b, QString("地址%1").arg(i)) << part(b, QString("字%1").arg(i));
    return "(" + parts.join("||") + ")";
}

QString RoomAddressSql(const QString& building, const QString& room)
{
    return "(" + BuildingAddressSql(building) + "||" + part(room, "室") + "||'室')";
}

QStringList BuildingOrderTerms(const QString& b)
{
    QStringList items;
    for (int i = 1; i <= 4; ++i) {
        const QString c = QString("%1.地址%2").arg(b).arg(i);
        // Length comes first so that numbers held as text sort by size: "9" before "10", which
        // plain text order would reverse.
        items << "length(" + c + ")" << c;
    }
    return items;
}

QString BuildingOrderSql(const QString& b) { return NullsFirst(BuildingOrderTerms(b)); }

QStringList RoomOrderTerms(const QString& room) { return {"length(" + room + ".室)", room + ".室"}; }

QString RoomOrderSql(const QString& room) { return NullsFirst(RoomOrderTerms(room)); }

QString CodeOrderSql(const QString& column) { return NullsFirst({"length(" + column + ")", column}); }

QString NullsFirst(const QStringList& items)
{
    QStringList out;
    // PostgreSQL puts Nulls last in ascending order and SQLite puts them first, so the order is
    // spelled out for each term.
    for (const QString& item : items) out << item + " NULLS FIRST";
    return out.join(", ");
}

SqlCondition HouseholdOfOffices(const QString& column, const SqlCondition& offices)
{
    // The offices test must use the alias hb. The subquery binds nothing else, so its values pass
    // through in their order.
    return {column + " IN (SELECT ho.ZH_ID FROM 业主表 ho JOIN 室表 hs ON hs.S_ID = ho.S_ID JOIN 楼表 hb ON hb.L_ID = hs.L_ID WHERE " +
                offices.sql + ")",
            offices.params};
}

SqlCondition DayInRange(const QString& column, const QDate& from, const QDate& to)
{
    // The end is the day after `to`, exclusive: for 2024-03-01 to 2024-03-31 the test is <
    // '2024-04-01', which still takes in "2024-03-31 18:00:00".
    return {"(" + column + " >= ? AND " + column + " < ?)", {isoDay(from), isoDay(to.addDays(1))}};
}

SqlCondition DayNotInRange(const QString& column, const QDate& from, const QDate& to)
{
    // The parentheses keep the OR together when the condition is joined to others with AND.
    return {"(" + column + " < ? OR " + column + " >= ?)", {isoDay(from), isoDay(to.addDays(1))}};
}

QString MonthIndexSql(const QString& column)
{
    return "(CAST(substr(" + column + ",1,4) AS INTEGER)*12+CAST(substr(" + column + ",5,2) AS INTEGER))";
}

int MonthIndex(const QString& yyyymm)
{
    static const QRegularExpression month("^\\d{4}(0[1-9]|1[0-2])$");
    // "202403" gives 2024 × 12 + 3 = 24291, while "202413" gives -1. The SQL form makes no such
    // check.
    if (!month.match(yyyymm).hasMatch()) return -1;
    return yyyymm.left(4).toInt() * 12 + yyyymm.mid(4, 2).toInt();
}

QString MoneySumSql(const QString& expression)
{
    return "SUM(" + MoneyRawSql(expression) + ")";
}

Money MoneyFromSum(const QVariant& value)
{
    return value.isNull() ? Money() : Money::fromRaw(value.toLongLong());
}

} // namespace reports

namespace reports {

namespace {
// The amount's column as the refusal names it: the last column reference of the expression, which
// is the amount in the reports' CASE and COALESCE forms.
QString MoneyRawNamed(const QString& expression)
{
    static const QRegularExpression column(QStringLiteral("[^\\d\\s.,()=<>!+*/|'?-][^\\s.,()=<>!+*/|'?-]*\\.[^\\s.,()=<>!+*/|'?-]+"));
    QString named = QStringLiteral("报表金额");
    // The last match wins: "CASE WHEN t.k = 1 THEN t.amt ELSE 0 END" gives "t.amt". A number such
    // as 0.5 doesn't match, and an expression without a dotted name keeps the general text above.
    for (auto it = column.globalMatch(expression); it.hasNext();) named = it.next().captured(0);
    return named;
}
} // namespace

QString MoneyRawSql(const QString& expression)
{
    return "amount_raw(" + expression + ", " + SqlTextLiteral(MoneyRawNamed(expression)) + ")";
}

std::optional<Money> MoneyFromRaw(const QVariant& value)
{
    if (value.isNull()) return std::nullopt;
    return Money::fromRaw(value.toLongLong());
}

} // namespace reports

namespace reports {

QString TextListSql(const Db& db, const QString& expression)
{
    // PostgreSQL's string_agg takes no integers, hence the cast. Both aggregates skip Null values.
    const QString text = "CAST(" + expression + " AS TEXT)";
    return db.engine() == Db::Engine::PostgreSQL ? "string_agg(" + text + ", ',')" : "group_concat(" + text + ", ',')";
}

// The unary + keeps the value but also removes the column's type affinity in SQLite, so bind
// values of the type the column stores.
QString FilterOnlySql(const Db& db, const QString& column) { return db.engine() == Db::Engine::SQLite ? "+" + column : column; }

} // namespace reports
