// The element menu of the designer: which of its commands a kind offers, and which entry the
// format and charge-item panels preselect for an element's tag.
#pragma once
#include "receivables/layout/NoticeFieldLists.h"
#include "receivables/layout/NoticeLayoutFile.h"

#include <QPointF>
#include <optional>
#include <vector>

namespace notice_layout {

// The states the menu takes for a kind before it opens; an empty state keeps what the previous
// opening left. "删除" and "设置字体" are always offered.
struct ElementMenuStates {
    std::optional<bool> editTextEnabled;  // 编辑文字
    std::optional<bool> setFormatEnabled; // 设置类型
    std::optional<bool> mapItemEnabled;   // 设置对应项目
    std::optional<bool> mapItemVisible;
};
ElementMenuStates MenuStatesFor(ElementKind kind);

// The index of the first print-format entry whose code is the tag, or -1.
int FormatEntryForTag(const QStringList& entries, const QString& tag);
// The index of the first charge item whose ID is the tag's leading number (0 when it has none),
// or -1.
int ChargeItemForTag(const std::vector<ChargeItemEntry>& items, const QString& tag);

// Top-left corner, in viewport millimetres, of a panel opened beside an element: at the element's
// top-right corner.
QPointF BesideElement(QPointF pageTopLeft, const LayoutElement& element);

} // namespace notice_layout
