#include "platform/ListControls.h"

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
    EXPECT_THROW(list.setListIndex(0), std::out_of_range);
}
