// The shop allocation settings screen: offices in scope, settings shown and cleared, the checks
// in order, and each save writing only its own columns.
#include "AllocationFixture.h"

#include "meters/allocation/frm商铺能耗分摊设置.h"

#include <memory>

namespace {

using ShopSettingsScreen = frm商铺能耗分摊设置;

// Each test works on office 01, which has all four settings, and on office 03, which starts
// without them, so a save to one can be checked against the other.
class ShopAllocationSettingsTest : public AllocationFixture {
protected:
    void SetUp() override
    {
        AllocationFixture::SetUp();
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺')");
        exec("UPDATE 设置管理处 SET 商铺电梯电费项目 = '071', 商铺水费项目 = '072', 商铺照明电费项目 = '073', "
             "商铺能耗房屋性质 = '02' WHERE GYD_DH = '01'");
    }
    static QStringList entries(const ComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i) out << box.List(i);
        return out;
    }
    // Same order as stored(): elevator item, nature, water item, lighting item. The expected lists
    // depend on these positions.
    static QStringList shown(const ShopSettingsScreen& s)
    {
        return {s.Combo2->currentText(), s.Combo3->currentText(), s.Combo4->currentText(), s.Combo5->currentText()};
    }
    // Null columns read as empty text. The office must exist, since the row is used without a
    // check.
    QStringList stored(const QString& office)
    {
        const auto r = db().queryOne("SELECT 商铺电梯电费项目, 商铺能耗房屋性质, 商铺水费项目, 商铺照明电费项目 FROM 设置管理处 "
                                     "WHERE GYD_DH = ?",
                                     {office});
        return {r->text("商铺电梯电费项目"), r->text("商铺能耗房屋性质"), r->text("商铺水费项目"), r->text("商铺照明电费项目")};
    }
};

TEST_F(ShopAllocationSettingsTest, ListsOfficesByRightAndShowsTheirSettings)
{
    // Ended in 2020 but still expected in the list.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES ('10', '十区', 0, 'D1', '2020-01-01')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('9', '九区', 2, 'D1')");
    // Set before a screen is built, because the constructor fills the office list. Without the
    // right, office 04 of another department is missing.
    currentUser().gProjectAuditRight = false;
    // The department's residential and mixed offices, ended ones kept, 9 before 10; never the commercial 02.
    EXPECT_EQ(entries(*ShopSettingsScreen().Combo1), QStringList({"9 九区", "01 阳光", "03 混合", "10 十区"}));
    currentUser().gProjectAuditRight = true;
    ShopSettingsScreen s;
    // Shorter codes come first, then by text: 9, 01, 03, 04, 10.
    EXPECT_EQ(entries(*s.Combo1), QStringList({"9 九区", "01 阳光", "03 混合", "04 别处", "10 十区"}));
    EXPECT_EQ(entries(*s.Combo2), QStringList({"071 电梯电费", "072 水泵电费", "073 照明电费"}));
    EXPECT_EQ(entries(*s.Combo3), QStringList({"01 住宅", "02 商铺", "04 公寓"}));
    // Nothing can be saved until an office is chosen.
    for (QPushButton* b : {s.Command1, s.Command4, s.Command5}) EXPECT_FALSE(b->isEnabled());

    choose(s.Combo1, "01");
    EXPECT_EQ(shown(s), QStringList({"071 电梯电费", "02 商铺", "072 水泵电费", "073 照明电费"}));
    for (QPushButton* b : {s.Command1, s.Command4, s.Command5}) EXPECT_TRUE(b->isEnabled());
    // An office without settings clears every choice.
    choose(s.Combo1, "03");
    EXPECT_EQ(shown(s), QStringList({"", "", "", ""}));
    EXPECT_EQ(s.Combo2->ListIndex(), -1);
}

TEST_F(ShopAllocationSettingsTest, AnEndedItemIsNotListedNorSelected)
{
    exec("UPDATE SETUPSFXM SET 终止日期 = '2026-01-01' WHERE DH = '072'");
    // Moves 073 out of the category the lists are drawn from, a second way for a stored item to
    // drop out.
    exec("UPDATE SETUPSFXM SET 收费类别 = '押金' WHERE DH = '073'");
    ShopSettingsScreen s;
    EXPECT_EQ(entries(*s.Combo4), QStringList({"071 电梯电费"}));
    choose(s.Combo1, "01");
    // Office 01 still stores 072 and 073, but an item missing from the list shows as no choice.
    EXPECT_EQ(shown(s), QStringList({"071 电梯电费", "02 商铺", "", ""}));
    s.Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择收费项"}));
    // The refused save leaves the stored 072 alone instead of overwriting it with an empty choice.
    EXPECT_EQ(stored("01")[2], "072");
}

// The elevator button needs both item and nature and writes both; the water and lighting buttons
// need and write their item alone.
TEST_F(ShopAllocationSettingsTest, ChecksInOrderAndSavesOnlyItsColumns)
{
    struct Case {
        const char* name;
        int item;          // index in the section's item list, -1 none
        int nature;        // Combo3 index, -1 none
        int button;        // 1, 4, 5
        QStringList messages;
        QStringList stored; // 电梯项目, 性质, 水费项目, 照明项目 of office 03 afterwards
    };
    // Item indexes 0, 1 and 2 stand for 071, 072 and 073; nature index 1 is 02.
    const std::vector<Case> cases = {
        {"elevator without item", -1, 1, 1, {"请选择对应项目"}, {"", "", "", ""}},
        {"elevator without nature", 0, -1, 1, {"请选择对应房屋性质"}, {"", "", "", ""}},
        {"elevator and nature", 2, 1, 1, {}, {"073", "02", "", ""}},
        {"water without item", -1, -1, 4, {"请选择收费项"}, {"", "", "", ""}},
        {"water", 1, -1, 4, {}, {"", "", "072", ""}},
        {"lighting without item", -1, 1, 5, {"请选择收费项"}, {"", "", "", ""}},
        {"lighting", 0, -1, 5, {}, {"", "", "", "071"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties office 03 before each case, so a value saved by an earlier one cannot pass for
        // this one's result.
        exec("UPDATE 设置管理处 SET 商铺电梯电费项目 = NULL, 商铺水费项目 = NULL, 商铺照明电费项目 = NULL, "
             "商铺能耗房屋性质 = NULL WHERE GYD_DH = '03'");
        messages_.clear();
        ShopSettingsScreen s;
        choose(s.Combo1, "03");
        ComboBox* item = c.button == 1 ? s.Combo2 : c.button == 4 ? s.Combo4 : s.Combo5;
        // Set after the office, because choosing an office resets all four boxes to its settings.
        item->setListIndex(c.item);
        s.Combo3->setListIndex(c.nature);
        (c.button == 1 ? s.Command1 : c.button == 4 ? s.Command4 : s.Command5)->click();
        EXPECT_EQ(messages_.texts(), c.messages);
        EXPECT_EQ(stored("03"), c.stored);
        EXPECT_EQ(stored("01"), QStringList({"071", "02", "072", "073"}));
        // A saved value shows again when the office is chosen again.
        choose(s.Combo1, "01");
        choose(s.Combo1, "03");
        if (c.messages.isEmpty()) { EXPECT_EQ(item->currentText(), item->List(c.item)); }
    }
}

} // namespace
