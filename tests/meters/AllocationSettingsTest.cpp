// The apartment allocation settings screen: the offices in scope, segments listed and added,
// the checks in order, Enter's walk through a new row, and the pump and lighting sections.
#include "AllocationFixture.h"
#include "platform/FlexGrid.h"

#include "meters/allocation/frm公寓电梯电费分摊段号设置.h"

#include <QKeyEvent>
#include <QTest>
#include <memory>

namespace {

using SettingsScreen = frm公寓电梯电费分摊段号设置;

// The tests edit segments through the grid, its overlaid editor Text1 and the save and delete
// handlers, then read the result back from the grid, the recorded messages and the database. The
// last grid row is the empty row for a new segment, and the rows above it are saved ones. One save
// covers both the office's charge item and room nature and the current grid row, so several tests
// check which part was written when the other was refused.
class AllocationSettingsTest : public AllocationFixture {
protected:
    // An empty office leaves Combo1 unchosen, so the list of offices can be checked by itself.
    std::unique_ptr<SettingsScreen> open(const QString& office = "01")
    {
        auto s = std::make_unique<SettingsScreen>();
        if (!office.isEmpty()) choose(s->Combo1, office);
        return s;
    }
    // Gives each row as its running number and code, such as "3:10". The new row has no code yet
    // and ends in a bare colon, as in "4:".
    static QStringList codes(const SettingsScreen& s)
    {
        QStringList out;
        for (int r = 1; r < s.MSFlexGrid1->rows(); ++r)
            out << s.MSFlexGrid1->textMatrix(r, 0) + ":" + s.MSFlexGrid1->textMatrix(r, SettingsScreen::kCode);
        return out;
    }
    // Types into the editor over the current cell, then Enter.
    static void typeAndEnter(SettingsScreen& s, const QString& text)
    {
        s.Text1->setText(text);
        s.Text1_Change();
        int enter = 13;
        s.Text1_KeyPress(enter);
    }
    // The column name is put into the statement because a name cannot be bound as a parameter,
    // while the office is bound. A NULL setting comes back as an empty string.
    QString stored(const char* column, const QString& office = "01")
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM 设置管理处 WHERE GYD_DH = ?").arg(column), {office}).toString();
    }
};

TEST_F(AllocationSettingsTest, ListsOfficesByRightAndSegmentsByLength)
{
    // Without this right the list is limited to the user's own department. The right is set back
    // further down, before the screen is opened again.
    currentUser().gProjectAuditRight = false;
    auto s = open(QString());
    QStringList offices;
    for (int i = 0; i < s->Combo1->count(); ++i)
        offices << s->Combo1->List(i);
    // Department D1's residential and mixed offices: not the commercial 02 nor D2's 04.
    EXPECT_EQ(offices, QStringList({"01 阳光", "03 混合"}));
    currentUser().gProjectAuditRight = true;

    exec("INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数) VALUES ('01', '10', 2)");
    s = open();
    // Codes are text, so plain sorting would put 10 before 2. Ordering by length first gives 1, 2,
    // 10.
    EXPECT_EQ(codes(*s), QStringList({"1:1", "2:2", "3:10", "4:"}));
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(2, SettingsScreen::kCoefficient), "1.5");
    // The editor stands on the new row's code; the stored settings are selected.
    EXPECT_EQ(s->MSFlexGrid1->row(), 4);
    EXPECT_EQ(s->MSFlexGrid1->col(), SettingsScreen::kCode);
    EXPECT_FALSE(s->Text1->isHidden());
    EXPECT_EQ(s->Combo2->currentText(), "071 电梯电费");
    EXPECT_EQ(s->Combo3->currentText(), "04 公寓");
    EXPECT_EQ(s->Text2->text(), "3");
    EXPECT_EQ(s->Combo5->currentText(), "073 照明电费");
    EXPECT_TRUE(s->Command1->isEnabled());
    // The current row is the new one, which is not stored, so there is nothing to delete yet.
    EXPECT_FALSE(s->Command2->isEnabled());

    // A saved segment's code shows no editor.
    s->MSFlexGrid1->setRow(1);
    s->MSFlexGrid1->setCol(SettingsScreen::kCode);
    s->MSFlexGrid1_Click();
    EXPECT_TRUE(s->Text1->isHidden());
    s->MSFlexGrid1->setCol(SettingsScreen::kRemark);
    s->MSFlexGrid1_Click();
    EXPECT_FALSE(s->Text1->isHidden());
    // Deletion becomes available once a saved row is current.
    EXPECT_TRUE(s->Command2->isEnabled());
}

TEST_F(AllocationSettingsTest, EnterWalksTheNewRowAndSaves)
{
    auto s = open();
    // Enter moves from code to coefficient to remark, and on the remark it saves the row. No save
    // button is pressed in this test.
    typeAndEnter(*s, "3");
    EXPECT_EQ(s->MSFlexGrid1->col(), SettingsScreen::kCoefficient);
    typeAndEnter(*s, "2.5");
    EXPECT_EQ(s->MSFlexGrid1->col(), SettingsScreen::kRemark);
    typeAndEnter(*s, "顶层");
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    const auto row = db().queryOne("SELECT 分摊系数, 说明 FROM 公寓电梯分摊段号设置 WHERE 管理处 = '01' AND 段号 = '3'");
    ASSERT_TRUE(row);
    EXPECT_EQ(Decimal::fromVariant(row->value("分摊系数"))->toPlainString(), "2.5");
    EXPECT_EQ(row->text("说明"), "顶层");
    EXPECT_EQ(codes(*s).last(), "4:");
    EXPECT_EQ(s->MSFlexGrid1->row(), 4);
    // The id cell is filled after saving, so the row now counts as a stored segment and the empty
    // row has moved to 4.
    EXPECT_FALSE(s->MSFlexGrid1->textMatrix(3, SettingsScreen::kId).isEmpty());

    // Letters in the coefficient column are refused by the key filter; the code column takes them.
    s->MSFlexGrid1->setCol(SettingsScreen::kCoefficient);
    s->MSFlexGrid1_Click();
    // The filter works key by key: 1 is taken, a is refused, the first point and 5 are taken, and
    // the second point is refused. That leaves 1.5 and two messages, in this order.
    QTest::keyClicks(s->Text1, "1a.5.");
    EXPECT_EQ(s->Text1->text(), "1.5");
    EXPECT_EQ(messages_.texts(), QStringList({"只能输入数字和小数点", "小数点已经存在"}));
}

TEST_F(AllocationSettingsTest, ChecksInOrderAndRefusesDuplicates)
{
    struct Case {
        const char* name;
        int item;            // Combo2 index, -1 none
        int nature;          // Combo3 index, -1 none
        const char* code;
        const char* coefficient;
        QStringList messages;
        bool inserted;
    };
    // Combo2: 071, 072, 073; Combo3: 01 住宅, 04 公寓.
    const std::vector<Case> cases = {
        {"no item", -1, 1, "5", "1", {"请选择对应项目"}, false},
        {"no nature", 0, -1, "5", "1", {"请选择对应房屋性质"}, false},
        {"duplicate", 1, 0, "1", "", {"段号重复，请核对！"}, false},
        {"01 differs from 1", 0, 1, "01", "1", {}, true},
        {"no code", 0, 1, "", "1", {"数据不完整，请核对！"}, false},
        {"no coefficient", 0, 1, "7", "", {"数据不完整，请核对！"}, false},
        {"coefficient not a number", 0, 1, "7", "-", {"数据不完整，请核对！"}, false},
        {"A and a", 0, 1, "a", "1", {}, true},
    };
    // The capital A has to exist beforehand, or the case with the small a would prove nothing.
    exec("INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数) VALUES ('01', 'A', 1)");
    for (const Case& c : cases) {
        auto s = open();
        messages_.clear();
        s->Combo2->setListIndex(c.item);
        s->Combo3->setListIndex(c.nature);
        // The last row is the new one. Writing its cells directly goes past the key filter, so
        // that a coefficient of "-" can reach the check on saving.
        const int last = s->MSFlexGrid1->rows() - 1;
        s->MSFlexGrid1->setTextMatrix(last, SettingsScreen::kCode, c.code);
        s->MSFlexGrid1->setTextMatrix(last, SettingsScreen::kCoefficient, c.coefficient);
        // Counted anew for each case, because accepted cases leave their segment in the table for
        // the next ones.
        const int before = count("公寓电梯分摊段号设置");
        s->Command1_Click();
        EXPECT_EQ(messages_.texts(), c.messages) << c.name;
        EXPECT_EQ(count("公寓电梯分摊段号设置"), before + (c.inserted ? 1 : 0)) << c.name;
    }
    // The duplicate case still wrote the changed item and nature.
    EXPECT_EQ(stored("公寓电梯电费项目"), "071");
    EXPECT_EQ(stored("公寓电梯电费房屋性质"), "04");
}

TEST_F(AllocationSettingsTest, ChangedSettingsAreWrittenEvenWhenTheRowIsRefused)
{
    auto s = open();
    s->Combo2->setListIndex(1);
    s->Combo3->setListIndex(0);
    // The new row is empty and gets refused, but the item and nature are written before the row is
    // checked and stay written.
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"数据不完整，请核对！"}));
    EXPECT_EQ(stored("公寓电梯电费项目"), "072");
    EXPECT_EQ(stored("公寓电梯电费房屋性质"), "01");
}

TEST_F(AllocationSettingsTest, UpdatesAndDeletesSavedSegments)
{
    auto s = open();
    s->MSFlexGrid1->setRow(2);
    s->MSFlexGrid1->setCol(SettingsScreen::kCoefficient);
    s->MSFlexGrid1_Click();
    s->Text1->setText("1.75");
    s->Text1_Change();
    // Saving works without Enter, since the change handler has already taken over the text from
    // the editor.
    s->Command1_Click();
    EXPECT_EQ(db().scalar("SELECT 段号 FROM 公寓电梯分摊段号设置 WHERE 分摊系数 = 1.75").toString(), "2");
    // After the save the editor row is the new one again, not the row just changed.
    EXPECT_EQ(s->MSFlexGrid1->row(), 3);

    s->MSFlexGrid1->setRow(1);
    s->MSFlexGrid1->setCol(SettingsScreen::kRemark);
    s->MSFlexGrid1_Click();
    // One answer is queued for each question: first No, which keeps both segments, then Yes.
    messages_.answer(vb::vbNo);
    s->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否要删除 1 这个段?"}));
    EXPECT_EQ(count("公寓电梯分摊段号设置"), 2);
    messages_.answer(vb::vbYes);
    s->Command2_Click();
    EXPECT_EQ(count("公寓电梯分摊段号设置"), 1);
    // The remaining segment 2 is numbered 1 in the grid after the deletion. Its code does not
    // change.
    EXPECT_EQ(codes(*s), QStringList({"1:2", "2:"}));
}

TEST_F(AllocationSettingsTest, PumpAndLightingSections)
{
    struct Case {
        const char* floor;
        int item;
        QStringList messages;
        const char* storedFloor;
    };
    // The cases share one database, so the accepted one comes last and the three refused ones
    // still find floor 3. With floor and item both missing the floor is reported, so it is checked
    // first.
    const std::vector<Case> cases = {
        {"", -1, {"请设置使用水泵开始楼层"}, "3"},
        {"5", -1, {"请选择收费项"}, "3"},
        {"7a", 1, {"请设置使用水泵开始楼层"}, "3"},
        {"7", 1, {}, "7"},
    };
    for (const Case& c : cases) {
        auto s = open();
        messages_.clear();
        s->Text2->setText(c.floor);
        s->Combo4->setListIndex(c.item);
        s->Command4_Click();
        EXPECT_EQ(messages_.texts(), c.messages) << c.floor;
        EXPECT_EQ(stored("公寓水泵楼层"), c.storedFloor) << c.floor;
    }
    EXPECT_EQ(stored("公寓水泵电费项目"), "072");
    auto s = open();
    messages_.clear();
    // Index -1 clears the choice that opening the office had filled in from the stored setting.
    s->Combo5->setListIndex(-1);
    s->Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择收费项"}));
    s->Combo5->setListIndex(0);
    s->Command5_Click();
    EXPECT_EQ(stored("公寓楼内照明电费项目"), "071");
}

} // namespace
