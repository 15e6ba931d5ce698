// Amounts gathered into the cells of a report: by row key and column, summed in Money, rows in
// the order first seen (or an order given beforehand).
#pragma once
#include "platform/Money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace reports {

class ReportAccumulator {
public:
    explicit ReportAccumulator(int columns) : columns_(columns) {}
    // Rows listed here come first, in this order, whether or not they receive amounts.
    void setRowOrder(const QStringList& keys);
    void add(const QString& rowKey, int column, Money amount);
    // A cell that received no amount has none.
    std::optional<Money> cell(const QString& rowKey, int column) const;
    const QStringList& rowKeys() const { return keys_; }
    int columns() const { return columns_; }

private:
    int rowIndex(const QString& key);
    int columns_;
    QStringList keys_;
    QHash<QString, int> index_;
    std::vector<std::vector<std::optional<Money>>> cells_;
};

} // namespace reports
