// One row of COPY's text form, written value by value: for a writer that formats its rows straight
// from its own records into Db::copyRows, with no row of QVariants in between. BoundRow is its
// SQLite counterpart for Db::bindRows, with the same calls, so one writer serves both engines.
#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class CopyRow {
public:
    explicit CopyRow(QByteArray& out) : out_(out) {}

    CopyRow& null();
    CopyRow& number(qint64 value);
    // UTF-8 text, escaped as COPY reads it.
    CopyRow& text(const QString& value);
    CopyRow& utf8(const QByteArray& value);
    // The text, or Null when it is empty (as textOrNull stores it).
    CopyRow& textOrNull(const QString& value) { return value.isEmpty() ? null() : text(value); }

    // Values written in this row so far.
    int values() const { return values_; }

private:
    void next();

    QByteArray& out_;
    int values_ = 0;
};

// One row of a multi-row INSERT on SQLite, bound value by value. UTF-8 text is bound where it lies
// and held (a reference, not a copy) until its statement has run.
class BoundRow {
public:
    BoundRow& null();
    BoundRow& number(qint64 value);
    BoundRow& text(const QString& value) { return utf8(value.toUtf8()); }
    BoundRow& utf8(const QByteArray& value);
    BoundRow& textOrNull(const QString& value) { return value.isEmpty() ? null() : text(value); }

    int values() const { return values_; }

private:
    friend class Db;
    BoundRow(sqlite3* handle, sqlite3_stmt* statement, int first, int columns, std::vector<QByteArray>& held)
        : handle_(handle), statement_(statement), first_(first), columns_(columns), held_(held)
    {
    }
    int next();

    sqlite3* handle_;
    sqlite3_stmt* statement_;
    int first_;   // the index of the row's first parameter, from 1
    int columns_;
    std::vector<QByteArray>& held_;
    int values_ = 0;
};
