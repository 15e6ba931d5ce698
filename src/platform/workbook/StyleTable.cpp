/*
 * Gives each distinct cell format an index, using its key to find equal ones. New formats go to
 * the end, so indices already handed out stay valid until the next reset.
 */
#include "platform/workbook/StyleTable.h"

namespace xl::detail {

void StyleTable::reset(std::vector<CellFormat> formats, int baseCount)
{
    // at falls back on the first format, so there has to be one.
    if (formats.empty()) formats.emplace_back();
    formats_ = std::move(formats);
    baseCount_ = baseCount;
    index_.clear();
    for (int i = 0; i < int(formats_.size()); ++i) {
        const QByteArray k = formats_[size_t(i)].key();
        // Equal formats keep their own positions, but intern returns the lowest.
        if (!index_.contains(k)) index_.insert(k, i);
    }
}

const CellFormat& StyleTable::at(int index) const
{
    if (index < 0 || index >= int(formats_.size())) return formats_.front();
    return formats_[size_t(index)];
}

int StyleTable::intern(const CellFormat& f)
{
    const QByteArray k = f.key();
    const auto it = index_.constFind(k);
    if (it != index_.constEnd()) return it.value();
    formats_.push_back(f);
    const int i = int(formats_.size()) - 1;
    index_.insert(k, i);
    return i;
}

} // namespace xl::detail
