// The SQL the reference lists share: their orders, their test of an ended row, placeholders.
#pragma once
#include <QString>

namespace data::reference {

enum class ListOrder {
    ById,          // the table's key, as the rows were entered
    ByCode,        // the code as text: "10" before "2"
    ByCodeLength,  // the code by length, then by value
};

// The ORDER BY list (without the keywords) for a table's key and code columns.
QString OrderByList(const QString& idColumn, const QString& codeColumn, ListOrder order);

// A row with a 终止日期 column is current while the date is Null or empty; any date ends it.
// Columns are qualified by `qualifier` when given ("x" tests x.终止日期).
QString NotEndedCondition(const QString& qualifier = QString());

// A LIKE pattern finding the text anywhere, its "%" and "_" taken as text; the statement says
// "LIKE ? ESCAPE '!'".
QString LikeContainsPattern(const QString& text);

// "?, ?, ?" for an IN list of `count` bound values.
QString Placeholders(qsizetype count);

} // namespace data::reference
