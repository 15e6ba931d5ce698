// The element menu's states per kind and the entries its panels preselect.
#include "receivables/layout/ElementMenu.h"

#include <gtest/gtest.h>

using namespace notice_layout;

TEST(ElementMenu, StatesPerKind)
{
    const std::optional<bool> unset;
    struct Case {
        ElementKind kind;
        ElementMenuStates states;
    };
    const Case cases[] = {
        {ElementKind::DataField, {false, true, unset, false}},
        {ElementKind::OfficeItem, {false, false, false, unset}},
        {ElementKind::FreeText, {true, false, false, unset}},
        {ElementKind::ItemColumn, {false, false, true, true}},
        {ElementKind::PrintDate, {false, false, false, unset}},
        {ElementKind::Total, {false, false, false, unset}},
        {ElementKind::TotalInCapitals, {false, false, false, unset}},
        {ElementKind::Barcode, {false, false, false, unset}},
        {ElementKind::DetailColumn, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        const ElementMenuStates s = MenuStatesFor(c.kind);
        EXPECT_EQ(s.editTextEnabled, c.states.editTextEnabled) << int(c.kind);
        EXPECT_EQ(s.setFormatEnabled, c.states.setFormatEnabled) << int(c.kind);
        EXPECT_EQ(s.mapItemEnabled, c.states.mapItemEnabled) << int(c.kind);
        EXPECT_EQ(s.mapItemVisible, c.states.mapItemVisible) << int(c.kind);
    }
}

TEST(ElementMenu, PanelsPreselectTheEntryOfTheTag)
{
    const QStringList formats = PrintFormatEntries();
    const std::vector<std::pair<QString, int>> formatCases = {
        {"T", 0}, {"YYYY", 1}, {"XZ", 8}, {"", -1}, {"Q", -1}, {"YYYY ", -1}};
    for (const auto& [tag, index] : formatCases) EXPECT_EQ(FormatEntryForTag(formats, tag), index) << tag.toStdString();

    const std::vector<ChargeItemEntry> items = {{"001\t电费", 7}, {"002\t水费", 12}, {"000\t无", 0}};
    const std::vector<std::pair<QString, int>> itemCases = {
        {"12", 1}, {"7", 0}, {" 7x", 0}, {"", 2}, {"abc", 2}, {"99", -1}, {"1e999", -1}};
    for (const auto& [tag, index] : itemCases) EXPECT_EQ(ChargeItemForTag(items, tag), index) << tag.toStdString();
    EXPECT_EQ(ChargeItemForTag({{"001\t电费", 7}}, ""), -1);

    LayoutElement e;
    e.left = 10;
    e.top = 20;
    e.width = 30;
    EXPECT_EQ(BesideElement({5, 2}, e), QPointF(45, 22));
}
