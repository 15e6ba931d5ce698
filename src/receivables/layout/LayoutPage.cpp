/*
 * Keeps the page's elements in one register per kind and finds them by searching for their index,
 * since positions shift when an earlier element is removed. The selection and the current element
 * are held as keys and looked up again on use. Loading takes each record through placing and width
 * measurement into a register; saving walks the registers in kind order.
 */
#include "receivables/layout/LayoutPage.h"

#include "receivables/layout/NoticeLayoutGeometry.h"

#include <algorithm>

namespace notice_layout {

std::optional<int> RegisterSlot(ElementKind kind)
{
    switch (kind) {
    case ElementKind::DataField: return 0;
    case ElementKind::OfficeItem: return 1;
    case ElementKind::LineElement: return std::nullopt;
    case ElementKind::FreeText: return 2;
    case ElementKind::ItemColumn: return 3;
    case ElementKind::PrintDate: return 4;
    case ElementKind::Total: return 5;
    case ElementKind::TotalInCapitals: return 6;
    case ElementKind::Barcode: return 7;
    case ElementKind::DetailColumn: return 8;
    }
    return std::nullopt;
}

ElementKey LayoutPage::add(const LayoutElement& element)
{
    // A freed index can be given out again, but the entry goes to the end, so register order need
    // not follow index order.
    const int index = SmallestFreeIndex(indices(element.kind));
    registers_[int(element.kind)].push_back({index, element});
    return {element.kind, index};
}

void LayoutPage::remove(const ElementKey& key)
{
    auto& entries = registers_[int(key.kind)];
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const Registered& r) { return r.index == key.index; });
    if (found != entries.end()) entries.erase(found);
    // add() may reuse the index, so a key left here could come to name a different element.
    std::erase(selection_, key);
    if (current == key) current.reset();
}

void LayoutPage::clear()
{
    registers_.clear();
    selection_.clear();
    current.reset();
}

void LayoutPage::load(const std::vector<LayoutRecord>& records, const QString& today,
                      const std::function<float(const LayoutElement&)>& width)
{
    clear();
    for (const LayoutRecord& record : records) {
        PlacedElement placed = ElementFromRecord(record, today);
        LayoutElement& e = placed.element;
        if (e.kind != ElementKind::LineElement) e.width = width(e);
        // The width has to be measured first: a right edge at 70 and a width of 20 give a left of
        // 50.
        if (placed.leftIsRightEdge) e.left -= e.width;
        auto& entries = registers_[int(e.kind)];
        entries.push_back({int(entries.size()) + 1, e});
    }
}

// The pointer leads into a vector, so adding or removing an element of the same kind, clearing or
// loading can invalidate it.
LayoutElement* LayoutPage::element(const ElementKey& key)
{
    for (Registered& r : registers_[int(key.kind)])
        if (r.index == key.index) return &r.element;
    return nullptr;
}

QList<int> LayoutPage::indices(ElementKind kind) const
{
    QList<int> held;
    const auto found = registers_.find(int(kind));
    if (found != registers_.end())
        for (const Registered& r : found->second) held << r.index;
    return held;
}

std::vector<LayoutElement> LayoutPage::elementsInFileOrder() const
{
    std::vector<LayoutElement> elements;
    // The map iterates by ascending kind number, which gives the file its order.
    for (const auto& [kind, entries] : registers_)
        for (const Registered& r : entries) elements.push_back(r.element);
    return elements;
}

void LayoutPage::align(Edge edge)
{
    const LayoutElement* reference = current ? element(*current) : nullptr;
    if (!reference) return;
    const LayoutElement ref = *reference;
    for (const ElementKey& key : selection_) {
        LayoutElement* e = element(key);
        if (!e) continue;
        switch (edge) {
        case Edge::Left: e->left = ref.left; break;
        // With the reference at 10 and 30 wide the shared edge is 40, so an element 12 wide moves
        // to 28.
        case Edge::Right: e->left = ref.left + ref.width - e->width; break;
        case Edge::Top: e->top = ref.top; break;
        case Edge::Bottom: e->top = ref.top + ref.height - e->height; break;
        }
    }
}

void LayoutPage::select(const ElementKey& key)
{
    if (std::find(selection_.begin(), selection_.end(), key) == selection_.end()) selection_.push_back(key);
}

} // namespace notice_layout
