// SQL pieces every report statement shares, written once so both engines read them alike: display
// addresses and the building order, day ranges an index can serve, month arithmetic, exact money
// sums, code order and Nulls first.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class Money;
class Db;

namespace reports {

// A condition with the values it binds, in placeholder order.
struct SqlCondition {
    QString sql;
    QVariantList params;
};

// 地址1 字1 … 地址4 字4 of the building alias joined, a Null part counting as empty.
QString BuildingAddressSql(const QString& building);
// The building's address followed by 室 and "室".
QString RoomAddressSql(const QString& building, const QString& room);
// "ORDER BY" items of the building order: each address part by length, then by value.
QString BuildingOrderSql(const QString& building);
// The same expressions bare, for a GROUP BY that sorts as the ORDER BY does.
QStringList BuildingOrderTerms(const QString& building);
// Rooms by the length of 室, then 室.
QString RoomOrderSql(const QString& room);
QStringList RoomOrderTerms(const QString& room);
// Codes by length, then by value.
QString CodeOrderSql(const QString& column);
// The items joined for ORDER BY, each sorting Nulls first on both engines.
QString NullsFirst(const QStringList& items);

// The column holds a household (ZH_ID) of the offices that `offices`, a test on the building
// alias hb, lets through. Named as a list, it lets SQLite read a few offices' receivables by
// household rather than scan them all.
SqlCondition HouseholdOfOffices(const QString& column, const SqlCondition& offices);

// The column's date lies from `from` to `to`, both whole days: the stored text (date or date with
// a time) is compared as ISO text, so an index on the column serves the test.
SqlCondition DayInRange(const QString& column, const QDate& from, const QDate& to);
// The negation for a non-Null column (a Null column is in neither).
SqlCondition DayNotInRange(const QString& column, const QDate& from, const QDate& to);

// A month "yyyymm" as year × 12 + month, in SQL and in C++ (-1 when the text is no month).
QString MonthIndexSql(const QString& column);
int MonthIndex(const QString& yyyymm);

// An exact money sum: the amounts as whole ten-thousandths, summed as integers (Null when no row).
// A stored value that is no amount (only where a column's guard was dropped by hand) fails the
// statement naming the expression's column, as Amounts.h refuses it (platform/db/AmountRawFunction.h).
QString MoneySumSql(const QString& expression);
// The value such a sum returns, as Money (Null is zero).
Money MoneyFromSum(const QVariant& value);

} // namespace reports

namespace reports {
// An amount as whole ten-thousandths (Null stays Null), so that rows of several statements and
// their sums read back into Money exactly on both engines; what is no amount is refused as above.
QString MoneyRawSql(const QString& expression);
// Such a value as Money; Null gives none.
std::optional<Money> MoneyFromRaw(const QVariant& value);
} // namespace reports

namespace reports {
// The texts of a group joined by commas, in no particular order (both engines' own aggregate).
QString TextListSql(const Db& db, const QString& expression);
// The column as a filter whose index SQLite's planner should not walk (a unary +): where another
// index, or none, reads the rows in fewer pages. PostgreSQL weighs its indexes on real statistics
// and gets the column bare.
QString FilterOnlySql(const Db& db, const QString& column);

// A statement assembled in parts, each part bringing the values it binds, in placeholder order.
struct ReportStatement {
    QString sql;
    QVariantList params;
    ReportStatement& add(const QString& text, const QVariantList& values = {})
    {
        sql += text;
        params += values;
        return *this;
    }
    ReportStatement& add(const SqlCondition& c) { return add(c.sql, c.params); }
    ReportStatement& add(const ReportStatement& s) { return add(s.sql, s.params); }
};
} // namespace reports
