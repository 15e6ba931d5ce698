/*
 * Sums amounts in a growing table: index_ maps a row key to the position that keys_ and cells_
 * share, and an unknown key appends a row to all three.
 */
#include "reports/frame/ReportAccumulator.h"

#include <stdexcept>

namespace reports {

void ReportAccumulator::setRowOrder(const QStringList& keys)
{
    for (const QString& k : keys) rowIndex(k);
}

int ReportAccumulator::rowIndex(const QString& key)
{
    const auto found = index_.constFind(key);
    if (found != index_.constEnd()) return *found;
    const int i = int(keys_.size());
    keys_ << key;
    index_.insert(key, i);
    cells_.emplace_back(size_t(columns_));
    return i;
}

void ReportAccumulator::add(const QString& rowKey, int column, Money amount)
{
    // Checked before rowIndex runs, so a bad column throws without leaving a new empty row.
    if (column < 0 || column >= columns_) throw std::out_of_range("report column");
    std::optional<Money>& c = cells_[size_t(rowIndex(rowKey))][size_t(column)];
    // Even a zero amount fills the cell, which cell() then tells apart from an untouched one.
    c = c.value_or(Money()) + amount;
}

std::optional<Money> ReportAccumulator::cell(const QString& rowKey, int column) const
{
    const auto found = index_.constFind(rowKey);
    if (found == index_.constEnd() || column < 0 || column >= columns_) return std::nullopt;
    return cells_[size_t(*found)][size_t(column)];
}

} // namespace reports
