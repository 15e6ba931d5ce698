// A stored date's month as a number, read in C++ from the date's text as the statements' month
// number CAST(SqlMonthOf(date) AS INTEGER) reads it, so that a reader of many lines need not have
// the engine build it for each.
#pragma once
#include <QByteArray>
#include <QHash>

class Db;
class ResultReader;

namespace reports::comprehensive {

class StoredMonths {
public:
    explicit StoredMonths(Db& db) : db_(&db) {}

    // The month of the reader's date column: 0 for Null or a date shorter than "yyyy-mm".
    int of(const ResultReader& r, int column);

private:
    Db* db_;
    // Dates of another form, as the engine made them: few, and each asked once.
    QHash<QByteArray, int> odd_;
};

} // namespace reports::comprehensive
