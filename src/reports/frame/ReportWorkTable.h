// Work tables of a report run: TEMP tables of the run's own connection, so two workstations
// running one report never see each other's rows and nothing outlives the connection. Named from
// the program's own values only; dropped when the object ends.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

class Db;

namespace reports {

// The column DDL of an empty work table ("K VARCHAR(50)").
struct WorkTableColumns {
    QString ddl;
};

class ReportWorkTable {
public:
    // CREATE TEMPORARY TABLE name AS the select, its values bound.
    ReportWorkTable(Db& db, const QString& name, const QString& select, const QVariantList& params = {});
    ReportWorkTable(Db& db, const QString& name, const WorkTableColumns& columns);
    ~ReportWorkTable();
    ReportWorkTable(const ReportWorkTable&) = delete;
    ReportWorkTable& operator=(const ReportWorkTable&) = delete;

    const QString& name() const { return name_; }

private:
    void create(const QString& ddl, const QVariantList& params);
    Db& db_;
    QString name_;
};

// A membership test against a list of keys: up to kBoundKeys keys bind one parameter each; a
// longer list goes into a work table of its own. An empty list matches nothing.
class KeyTable {
public:
    static constexpr int kBoundKeys = 500;
    KeyTable(Db& db, const QString& name, const QStringList& keys);
    // Whole-number keys (ids).
    KeyTable(Db& db, const QString& name, const std::vector<qint64>& ids);
    KeyTable(const KeyTable&) = delete;
    KeyTable& operator=(const KeyTable&) = delete;

    // "column IN (...)" and the values it binds.
    QString in(const QString& column) const;
    const QVariantList& params() const { return params_; }
    bool usesTable() const { return table_ != nullptr; }

private:
    QString name_;
    int count_ = 0;
    QVariantList params_;
    std::unique_ptr<ReportWorkTable> table_;
};

} // namespace reports
