// One row of COPY's text form, written value by value: for a writer that formats its rows straight
// from its own records into Db::copyRows, with no row of QVariants in between.
#pragma once
#include <QByteArray>
#include <QString>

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
