// The elements on the designer's page, kept per kind in the order they were created or loaded
// (the registers the layout file is written from), with the selection and the current element.
// An element is named by its kind and its index within the kind; removed elements leave the
// selection and stop being current, so no command acts on them afterwards.
#pragma once
#include "receivables/layout/NoticeLayoutFile.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace notice_layout {

struct ElementKey {
    ElementKind kind = ElementKind::DataField;
    int index = 0;
    friend bool operator==(const ElementKey&, const ElementKey&) = default;
};

// The slot of the kind's hidden register (0-8); lines have their own list.
std::optional<int> RegisterSlot(ElementKind kind);

class LayoutPage {
public:
    // A new element of its kind under the smallest free index.
    ElementKey add(const LayoutElement& element);
    // Removes the element from its register, the selection and the current element.
    void remove(const ElementKey& key);
    // Removes every element and empties every register.
    void clear();
    // Replaces the page with the records in file order. `width` measures a label in its font, so
    // that a right-anchored element gets its left edge back.
    void load(const std::vector<LayoutRecord>& records, const QString& today,
              const std::function<float(const LayoutElement&)>& width);

    LayoutElement* element(const ElementKey& key);
    // The kind's indices in register order.
    QList<int> indices(ElementKind kind) const;
    // Every element, kinds 1 to 10 and register order within a kind: what the file holds.
    std::vector<LayoutElement> elementsInFileOrder() const;

    // The selection: an element is listed once, in the order it was added.
    void select(const ElementKey& key);
    void clearSelection() { selection_.clear(); }
    const std::vector<ElementKey>& selection() const { return selection_; }
    std::optional<ElementKey> current;

    // Gives every selected element the current element's left, right, top or bottom edge; nothing
    // without a selection or a current element.
    enum class Edge { Left, Right, Top, Bottom };
    void align(Edge edge);

private:
    struct Registered {
        int index;
        LayoutElement element;
    };
    std::map<int, std::vector<Registered>> registers_; // by kind number
    std::vector<ElementKey> selection_;
};

} // namespace notice_layout
