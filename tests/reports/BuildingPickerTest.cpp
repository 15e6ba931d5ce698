// The house-number picker: its list, its toggle, what it hands back and its text form.
#include "reports/comprehensive/ComprehensiveSelectionPanel.h"
#include "reports/comprehensive/frm选择门牌.h"

#include "platform/Messages.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace reports::comprehensive;

namespace {

// No list in these tests uses 99, so a form without a result cannot be mistaken for one that
// handed back an empty pick.
std::vector<qint64> Ids(const frm选择门牌& f) { return f.result() ? f.result()->ids : std::vector<qint64>{99}; }

} // namespace

TEST(BuildingPicker, EmptyListRefusesAndOnlyTogglesTheCaption)
{
    MessageScript messages;
    frm选择门牌 f;
    f.prepare({});
    f.Command1_Click();
    ASSERT_EQ(messages.texts(), QStringList{"请选择门牌"});
    EXPECT_EQ(messages.shown()[0].style, vb::vbInformation);
    EXPECT_EQ(messages.shown()[0].title, AppTitle());
    // A refusal leaves the result unset, unlike "取消", which sets an empty pick.
    EXPECT_FALSE(f.result());
    f.Command3_Click();
    EXPECT_EQ(f.Command3->text(), "取消选择");
}

TEST(BuildingPicker, OneItemAndListOrder)
{
    MessageScript messages;
    frm选择门牌 f;
    // The ids are out of order on purpose: index 1 must give id 7, so neither the position nor a
    // sorted order can pass for the id.
    f.prepare({{40, "阳光路3号"}, {7, "阳光路1号"}, {15, "阳光路2号"}});
    ASSERT_EQ(f.List1->ListCount(), 3);
    EXPECT_EQ(f.List1->List(1), "阳光路1号");
    f.List1->setSelected(1, true);
    f.Command1_Click();
    EXPECT_EQ(Ids(f), std::vector<qint64>{7});
    EXPECT_EQ(BuildingPickText(Ids(f)), "L_ID=7");

    frm选择门牌 g;
    g.prepare({{40, "阳光路3号"}, {7, "阳光路1号"}, {15, "阳光路2号"}});
    g.List1->setSelected(2, true);
    g.List1->setSelected(0, true);
    g.Command1_Click();
    EXPECT_EQ(Ids(g), (std::vector<qint64>{40, 15}));   // list order, not the order of clicks
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The caption, not the selection, decides what the button does. After two items are cleared by
// hand the third is still selected; the next click clears it and turns the caption back, and the
// one after selects all three.
TEST(BuildingPicker, SelectAllTwiceAndHandSelectionInBetween)
{
    frm选择门牌 f;
    f.prepare({{1, "a"}, {2, "b"}, {3, "c"}});
    f.Command3_Click();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.List1->Selected(i)) << i;
    EXPECT_EQ(f.Command3->text(), "取消选择");
    // Clearing by hand leaves the caption: the next click still clears everything.
    f.List1->setSelected(0, false);
    f.List1->setSelected(1, false);
    EXPECT_EQ(f.Command3->text(), "取消选择");
    f.Command3_Click();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.List1->Selected(i)) << i;
    EXPECT_EQ(f.Command3->text(), "选择全部");
    f.Command3_Click();
    f.Command1_Click();
    EXPECT_EQ(Ids(f), (std::vector<qint64>{1, 2, 3}));
}

TEST(BuildingPicker, CancelHandsBackAnEmptyPickEvenWithoutAPreviousOne)
{
    frm选择门牌 f;
    f.prepare({{1, "a"}});
    // An item is selected first, so the empty pick shows that cancelling discards the selection.
    f.List1->setSelected(0, true);
    f.Command2_Click();
    ASSERT_TRUE(f.result());
    EXPECT_TRUE(f.result()->ids.empty());
    // No ids give an empty text; otherwise the terms are joined by OR, with none before the first
    // or after the last.
    EXPECT_EQ(BuildingPickText({}), "");
    EXPECT_EQ(BuildingPickText({12, 15, 40}), "L_ID=12 OR L_ID=15 OR L_ID=40");
}

// The report screen's panel keeps the pick as ids; the grouping click drops it and "取消" clears
// Check4 as well.
TEST(BuildingPicker, PickReachesThePanelAsIds)
{
    ComprehensiveSelectionPanel panel;
    ComprehensiveSelectionPanel::setOption(panel.Option1[2], true);
    panel.Check4->setEnabled(true);
    panel.Check4->setChecked(true);
    panel.Check4_Click();
    frm选择门牌 f;
    f.prepare({{12, "a"}, {15, "b"}});
    f.Command3_Click();
    f.Command1_Click();
    panel.setBuildingPick(*f.result());
    EXPECT_EQ(panel.buildingPick().ids, (std::vector<qint64>{12, 15}));
    EXPECT_TRUE(panel.Check4->isChecked());
    // Moving from option 2 to option 3 is what drops the ids 12 and 15.
    ComprehensiveSelectionPanel::setOption(panel.Option1[3], true);
    EXPECT_TRUE(panel.buildingPick().ids.empty());

    ComprehensiveSelectionPanel::setOption(panel.Option1[2], true);
    panel.Check4->setChecked(true);
    panel.Check4_Click();
    // The panel gets a pick again, so that the empty one below has something to clear.
    panel.setBuildingPick({{12}});
    // The form still holds 12 and 15 from the accepted pick; cancelling must replace them, or the
    // panel would receive the old ids.
    f.Command2_Click();
    panel.setBuildingPick(*f.result());
    EXPECT_TRUE(panel.buildingPick().ids.empty());
    EXPECT_FALSE(panel.Check4->isChecked());
    // An empty pick has three effects in the panel: the ids go, Check4 is cleared and Command5 is
    // disabled.
    EXPECT_FALSE(panel.Command5->isEnabled());
}
