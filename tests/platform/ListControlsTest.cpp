/*
 * Drives ListBox and ComboBox from code and through simulated mouse clicks, counting how often the
 * Click callback runs. The first test changes the index only from code, while the last shows the
 * window and goes through ClickTickBox. The tab test compares layout widths and needs no visible
 * window.
 */
#include "platform/ListControls.h"
#include "TickBoxClick.h"

#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

TEST(ListControls, ClickRunsOnceForEachChangeFromCodeAndNotOnFillOrClear)
{
    ListBox list;
    ComboBox combo;
    int listClicks = 0, comboClicks = 0;
    list.Click = [&] { ++listClicks; };
    combo.Click = [&] { ++comboClicks; };
    for (int i = 0; i < 3; ++i) {
        list.AddItem(QString("项%1").arg(i), i * 10);
        combo.AddItem(QString("项%1").arg(i), i * 10);
    }
    // Filling must leave nothing selected, which reads as -1; an index of 0 here would mean
    // AddItem had picked the first entry.
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(listClicks + comboClicks, 0);

    list.setListIndex(1);
    combo.setListIndex(2);
    EXPECT_EQ(listClicks, 1);
    EXPECT_EQ(comboClicks, 1);
    EXPECT_EQ(list.ItemData(1).toInt(), 10);
    EXPECT_EQ(combo.ItemData(combo.ListIndex()).toInt(), 20);
    EXPECT_EQ(list.Text(), "项1");

    list.Clear();
    combo.Clear();
    EXPECT_EQ(listClicks, 1);
    EXPECT_EQ(comboClicks, 1);
    EXPECT_EQ(list.ListCount(), 0);
    // Even index 0 is out of range once the list is empty.
    EXPECT_THROW(list.setListIndex(0), std::out_of_range);
}

TEST(ListControls, AnEntrysTabIsDrawnAsAShortGapAndKeptInItsText)
{
    ListBox list;
    list.setCheckBoxStyle(true);
    list.AddItem("01\t物业费【2024-12-31】");
    list.AddItem("01  物业费【2024-12-31】");
    QStyleOptionViewItem option;
    option.initFrom(&list);
    const auto width = [&](int row) { return list.itemDelegate()->sizeHint(option, list.model()->index(row, 0)).width(); };
    // The entries differ only in a tab against two spaces, so equal widths mean the tab takes the
    // room of two spaces.
    EXPECT_EQ(width(0), width(1));
    EXPECT_EQ(list.List(0), "01\t物业费【2024-12-31】");
}

TEST(ListControls, ATickByTheBoxMakesTheEntryCurrentAsAClickOnItsText)
{
    ListBox list;
    list.setCheckBoxStyle(true);
    for (const char* e : {"01 水费", "02 停车费", "03 电费"}) list.AddItem(e);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // If row 1 were already current, the checks after the click would prove nothing.
    ASSERT_NE(list.ListIndex(), 1);
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    ClickTickBox(list, 1);
    EXPECT_TRUE(list.Selected(1)) << "the click hit the box";
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // Unticking the current entry leaves it current and runs no second Click.
    ClickTickBox(list, 1);
    EXPECT_FALSE(list.Selected(1));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
}
