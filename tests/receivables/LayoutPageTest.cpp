// The page's registers: numbering, removal, loading and the selection.
#include "receivables/layout/LayoutPage.h"

#include <gtest/gtest.h>

using namespace notice_layout;

namespace {
LayoutElement pageLabel(ElementKind kind, const QString& caption, float left = 0)
{
    LayoutElement e;
    e.kind = kind;
    e.caption = caption;
    e.left = left;
    e.fontName = "宋体";
    e.fontSize = 9;
    e.tag = "T";
    return e;
}
} // namespace

TEST(LayoutPage, DeletionFreesANumberAndNothingRemovedStaysInUse)
{
    LayoutPage page;
    const ElementKey a = page.add(pageLabel(ElementKind::FreeText, "一"));
    const ElementKey b = page.add(pageLabel(ElementKind::FreeText, "二"));
    const ElementKey c = page.add(pageLabel(ElementKind::FreeText, "三"));
    EXPECT_EQ(c.index, 3);
    page.select(a);
    page.select(b);
    page.select(a); // listed once: a group drag moves it once
    page.current = b;
    EXPECT_EQ(page.selection().size(), size_t(2));

    page.remove(b);
    EXPECT_EQ(page.indices(ElementKind::FreeText), QList<int>({1, 3}));
    EXPECT_EQ(page.selection(), std::vector<ElementKey>({a}));
    EXPECT_FALSE(page.current);
    EXPECT_EQ(page.element(b), nullptr);
    EXPECT_EQ(page.add(pageLabel(ElementKind::FreeText, "四")).index, 2);
    EXPECT_EQ(page.indices(ElementKind::FreeText), QList<int>({1, 3, 2})); // register order kept

    // The file takes the kinds in order and the register order within a kind.
    page.add(pageLabel(ElementKind::DataField, "客户名称"));
    QStringList captions;
    for (const LayoutElement& e : page.elementsInFileOrder()) captions << e.caption;
    EXPECT_EQ(captions, QStringList({"客户名称", "一", "三", "四"}));
}

TEST(LayoutPage, LoadingReplacesThePageAndRestoresRightEdges)
{
    LayoutPage page;
    const ElementKey old = page.add(pageLabel(ElementKind::DetailColumn, "明细项目名称"));
    page.select(old);
    page.current = old;

    const ReadResult read = ParseLayout(JoinLines({
        "明细本月应收,10,-1,30.0,60.0,0,0,宋体,9,",
        "合计金额,7,-1,95.5,80.0,0,0,宋体,9,C",
        "明细单价,10,-1,50.0,60.0,0,0,宋体,9,",
        "线0,3,-1,.0,30.0,100.0,30.0,,,",
    }));
    page.load(read.records, "2026-03-15", [](const LayoutElement& e) { return e.caption.size() * 4.f; });

    EXPECT_TRUE(page.selection().empty());
    EXPECT_FALSE(page.current);
    EXPECT_EQ(page.indices(ElementKind::DetailColumn), QList<int>({1, 2}));
    EXPECT_EQ(page.element({ElementKind::DetailColumn, 1})->caption, "明细本月应收");
    const LayoutElement* total = page.element({ElementKind::Total, 1});
    ASSERT_TRUE(total);
    EXPECT_FLOAT_EQ(total->left, 79.5f);
    EXPECT_EQ(LayoutLines(page.elementsInFileOrder()).at(1), "合计金额,7,-1,95.5,80.0,0,0,宋体,9,C");
    EXPECT_FLOAT_EQ(page.element({ElementKind::LineElement, 1})->x2, 100.f);

    page.clear();
    EXPECT_TRUE(page.elementsInFileOrder().empty());
}

TEST(LayoutPage, RegisterSlots)
{
    EXPECT_EQ(RegisterSlot(ElementKind::DataField), 0);
    EXPECT_EQ(RegisterSlot(ElementKind::FreeText), 2);
    EXPECT_EQ(RegisterSlot(ElementKind::DetailColumn), 8);
    EXPECT_FALSE(RegisterSlot(ElementKind::LineElement));
}

TEST(LayoutPage, AlignmentTakesTheCurrentElementsEdge)
{
    LayoutPage page;
    LayoutElement reference = pageLabel(ElementKind::DataField, "地址", 20);
    reference.top = 40;
    reference.width = 30;
    reference.height = 15;
    LayoutElement other = pageLabel(ElementKind::DataField, "客户名称", 5);
    other.top = 7;
    other.width = 10;
    other.height = 4;
    const ElementKey a = page.add(reference);
    const ElementKey b = page.add(other);

    page.current = a;
    page.align(LayoutPage::Edge::Right); // no selection: nothing moves
    EXPECT_FLOAT_EQ(page.element(b)->left, 5);

    page.select(a);
    page.select(b);
    const std::vector<std::tuple<LayoutPage::Edge, float, float>> cases = {
        {LayoutPage::Edge::Right, 40, 7}, {LayoutPage::Edge::Bottom, 40, 51},
        {LayoutPage::Edge::Left, 20, 51}, {LayoutPage::Edge::Top, 20, 40}};
    for (const auto& [edge, left, top] : cases) {
        page.align(edge);
        EXPECT_FLOAT_EQ(page.element(b)->left, left);
        EXPECT_FLOAT_EQ(page.element(b)->top, top);
        EXPECT_FLOAT_EQ(page.element(a)->left, 20); // the reference stays
        EXPECT_FLOAT_EQ(page.element(a)->top, 40);
    }
}
