/*
 * Answers what the element menu needs to know from an element's kind, tag and position, without
 * changing the page: the command states, the entry a panel preselects (-1 for none) and the point
 * where a panel opens.
 */
#include "receivables/layout/ElementMenu.h"

#include "platform/VbConvert.h"

#include <stdexcept>

namespace notice_layout {

ElementMenuStates MenuStatesFor(ElementKind kind)
{
    switch (kind) {
    case ElementKind::DataField: return {false, true, std::nullopt, false};
    case ElementKind::OfficeItem: return {false, false, false, std::nullopt};
    case ElementKind::FreeText: return {true, false, false, std::nullopt};
    case ElementKind::ItemColumn: return {false, false, true, true};
    case ElementKind::DetailColumn: return {false, false, false, false};
    // Dates, totals and barcodes map to no charge item.
    case ElementKind::PrintDate:
    case ElementKind::Total:
    case ElementKind::TotalInCapitals:
    case ElementKind::Barcode: return {false, false, false, std::nullopt};
    case ElementKind::LineElement: break;
    }
    // A line comes here with four empty states, so the menu stays as its previous opening left it.
    return {};
}

int FormatEntryForTag(const QStringList& entries, const QString& tag)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (PrintFormatCode(entries.at(i)) == tag) return int(i);
    return -1;
}

int ChargeItemForTag(const std::vector<ChargeItemEntry>& items, const QString& tag)
{
    double id = 0;
    try {
        id = vbVal(tag);
    } catch (const std::overflow_error&) {
        // A number too large to convert matches no item.
        return -1;
    }
    // IDs are compared as doubles, so a tag of 12.5 matches no whole ID.
    for (size_t i = 0; i < items.size(); ++i)
        if (double(items[i].id) == id) return int(i);
    return -1;
}

QPointF BesideElement(QPointF pageTopLeft, const LayoutElement& element)
{
    // With the page at (5, 8), an element at left 20, top 10 and 30 wide gives (55, 18).
    return {float(pageTopLeft.x()) + element.left + element.width, float(pageTopLeft.y()) + element.top};
}

} // namespace notice_layout
