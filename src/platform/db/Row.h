// Result rows as plain values, read by name. Declared apart from Db so that code which only
// passes rows along does not see the connection class.
#pragma once
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// The column names of one result, shared by all its rows and found once per name asked: a name
// matches without regard to case (PostgreSQL folds names), the first of equal names wins.
class ResultColumns {
public:
    explicit ResultColumns(const QSqlRecord& record);
    // -1 when the result has no such column.
    int indexOf(const QString& column) const;
    int count() const { return int(names_.size()); }
    QString name(int index) const { return names_.value(index); }

private:
    QSqlRecord record_;   // names with a table prefix ("b.名称") are matched as the driver does
    QStringList names_;
    QHash<QString, int> exact_;
};

// A stored flag as true or false on both engines: Null is false; "true", "t" and non-zero numbers are true.
bool VariantIsTrue(const QVariant& value);

// One result row; columns are found by name without regard to case (PostgreSQL folds names).
class Row {
public:
    Row() = default;
    // A row standing alone (tests build these).
    explicit Row(const QSqlRecord& record);
    Row(std::shared_ptr<const ResultColumns> columns, std::vector<QVariant> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}

    QVariant value(const QString& column) const;
    QVariant value(int index) const
    {
        return index >= 0 && index < count() ? values_[size_t(index)] : QVariant();
    }
    bool isNull(const QString& column) const { return value(column).isNull(); }
    // Text of a column; null reads as empty text.
    QString text(const QString& column) const { return text(indexOf(column)); }
    QString text(int index) const;
    int toInt(const QString& column) const { return value(column).toInt(); }
    qint64 toLongLong(const QString& column) const { return value(column).toLongLong(); }
    // Non-zero numbers and "true" read as true; null and zero as false.
    bool toBool(const QString& column) const;
    int count() const { return int(values_.size()); }
    QString columnName(int index) const { return columns_ ? columns_->name(index) : QString(); }

private:
    // Throws when the result has no such column.
    int indexOf(const QString& column) const;

    std::shared_ptr<const ResultColumns> columns_;
    std::vector<QVariant> values_;
};

using Rows = std::vector<Row>;
