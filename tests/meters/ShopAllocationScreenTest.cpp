// The shop allocation screen: its three kinds over the shop rooms by area, the checks in order,
// the water page's captions, billing and deletion through its buttons.
#include "AllocationFixture.h"

#include "meters/allocation/frm商铺能耗分摊处理.h"
#include "platform/Clock.h"

#include <QTest>
#include <memory>

namespace {

using namespace allocation;
using ShopScreen = frm商铺能耗分摊处理;

// Indexed by kind, in the same order as Option1 and pages: 0 elevator, 1 water, 2 lighting. A
// different order here would make number() read another kind's table.
const char* const kTables[3] = {"商铺电梯电费分摊记录", "商铺水费分摊记录", "商铺照明电费分摊记录"};

// Drives the real screen against the test database. Messages are collected in messages_ instead of
// waiting for a person, and the fixed clock makes 2026 the current year, on which the month checks
// and the proposed month depend.
class ShopAllocationScreenTest : public AllocationFixture {
protected:
    void SetUp() override
    {
        AllocationFixture::SetUp();
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺')");
        // The screen takes its items and the room nature from the office's settings, so they must
        // be stored before a screen is opened.
        exec("UPDATE 设置管理处 SET 商铺电梯电费项目 = '071', 商铺水费项目 = '072', 商铺照明电费项目 = '073', "
             "商铺能耗房屋性质 = '02' WHERE GYD_DH = '01'");
        // Areas 10.127 and 20.004: shown 30.13, stored 30.131. An apartment room takes no part.
        a_ = addRoom("101", "10.127", QVariant(), 1, "甲", "02");
        b_ = addRoom("102", "20.004", QVariant(), 1, QString(), "02");
        addRoom("103", 50, QVariant(), 1, "乙", "04");
    }
    // Choosing the office fills the building lists and the tree, so a screen without it has
    // nothing to pick from.
    std::unique_ptr<ShopScreen> open()
    {
        auto s = std::make_unique<ShopScreen>();
        choose(s->Combo1, "01");
        return s;
    }
    // One digit per button, 1 for enabled, in the order new allocation, bill, delete, Command3.
    // "1001" therefore means that billing and deleting are both blocked.
    static QString buttons(const ShopScreen& s)
    {
        QString out;
        for (QPushButton* b : {s.Command1, s.Command8, s.Command2, s.Command3}) out += b->isEnabled() ? '1' : '0';
        return out;
    }
    // The kind, 新分摊, every building chosen, then the boxes.
    static void prepare(ShopScreen& s, int k, const QString& total, const QString& price, const QString& month = "202605")
    {
        // The order matters: the kind decides which page 新分摊 opens, and 新分摊 proposes a month of
        // its own, so the boxes are filled last or the typed month would be replaced.
        s.Option1[size_t(k)]->click();
        s.Command1_Click();
        AllocationPage& p = s.pages[size_t(k)];
        for (int i = 0; i < p.pick->count(); ++i) p.pick->item(i)->setSelected(true);
        s.chooseClick(k);
        p.month->setText(month);
        p.consumption->setText(total);
        p.price->setText(price);
    }
    // Skips the header in row 0. A width of -1 makes left() return the whole text.
    static QStringList column(const FlexGrid& g, int col, int width = -1)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) out << g.textMatrix(r, col).left(width);
        return out;
    }
    // The greatest number as text, which is the wanted record as long as a test stores a single
    // one of that kind.
    QString number(int k) { return db().scalar(QString("SELECT MAX(编号) FROM ") + kTables[k]).toString(); }
    int records()
    {
        int n = 0;
        for (const char* t : kTables) n += count(t);
        return n;
    }

    FixedClock clock_{QDateTime(QDate(2026, 5, 20), QTime(9, 0))};
    qint64 a_ = 0, b_ = 0;
};

// All three kinds run on one screen, one after the other, so each pass also shows that the page
// before it does not disturb the next.
TEST_F(ShopAllocationScreenTest, EachKindSharesOverTheShopsByArea)
{
    auto s = open();
    EXPECT_EQ(s->windowTitle(), "商铺能耗分摊处理");
    EXPECT_EQ(s->Option1[1]->text(), "公共水费");
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(0, 4).trimmed(), "分摊水量");
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(0, 5).trimmed(), "水价");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(0, 5).trimmed(), "电价");
    struct Case {
        int kind;
        const char* quantity;   // the first line's share, eight characters
        const char* item;
        const char* prefix;
    };
    // The water kind divides by the stored areas; lighting keeps its share unrounded.
    const std::vector<Case> cases = {{0, "33.62097", "071 电梯电费", "DT01-202605-"},
                                     {1, "33.61986", "072 水泵电费", "SF01-202605-"},
                                     {2, "33.62097", "073 照明电费", "ZM01-202605-"}};
    // Position in Label1 of the label with the total area, by kind.
    const int basisLabel[3] = {16, 37, 58};
    for (const Case& c : cases) {
        prepare(*s, c.kind, "100", "1");
        s->pages[size_t(c.kind)].ok->click();
        ASSERT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
        const FlexGrid& g = *s->pages[size_t(c.kind)].grid;
        EXPECT_EQ(column(g, 1), QStringList({"1号楼 101", "1号楼 102"})) << c.kind;
        EXPECT_EQ(column(g, 2), QStringList({"甲", ""}));
        // Listed from the stored lines: plain numbers.
        EXPECT_EQ(column(g, 3), QStringList({"10.13", "20"}));
        // Eight characters are enough to tell the water share from the other two, and they hide
        // the further decimals of lighting, which are checked on the stored rows below.
        EXPECT_EQ(column(g, 4, 8).first(), c.quantity) << c.kind;
        EXPECT_EQ(column(g, 6), QStringList({"33.62", "66.38"}));
        EXPECT_EQ(column(g, 7), QStringList({c.item, c.item}));
        EXPECT_EQ(column(g, 8).first(), "5101 电费收入");
        // Shown as 30.13 for water as well, although its shares were divided by 30.131.
        EXPECT_EQ(s->Label1[size_t(basisLabel[c.kind])]->text(), "30.13");
        EXPECT_TRUE(number(c.kind).startsWith(c.prefix)) << number(c.kind).toStdString();
        EXPECT_EQ(s->Label1[25]->text(), number(c.kind));
        EXPECT_EQ(buttons(*s), "1111");
        EXPECT_TRUE(s->pages[size_t(c.kind)].input->isHidden());
    }
    EXPECT_EQ(db().scalar("SELECT 分摊电量 FROM 商铺照明电费分摊记录明细 WHERE 室 = '1号楼 101'").toString().left(16),
              "33.6209757716562");
    // Compared as a number: the elevator share is stored at six decimals, while the lighting share
    // above keeps its long tail.
    EXPECT_EQ(db().scalar("SELECT 分摊电量 FROM 商铺电梯电费分摊记录明细 WHERE 室 = '1号楼 101'").toString().toDouble(), 33.620976);
    // The water page keeps its own labels: the elevator page's stay as they were.
    EXPECT_EQ(s->Label1[33]->text(), "202605");
    EXPECT_EQ(s->Label1[35]->text(), "100.00");
}

// Each case spoils one box. The year box tells how far the checks got: it stays at 2025 while the
// month is refused and moves to the month's year, 2026, before total and price are looked at.
TEST_F(ShopAllocationScreenTest, ChecksComeInOrderOnEveryPanel)
{
    // 202505 is refused although the year box says 2025, so the current year comes from the clock.
    // The wording about electricity is the same on all three panels.
    const std::vector<RunCheckCase> cases = {
        {"", "100", "1", "请输入分摊年月", "2025"},
        {"202613", "100", "1", "非法月份数", "2025"},
        {"2026051", "100", "1", "非法月份数", "2025"},
        {"202505", "100", "1", "只能分摊当年的电梯电费", "2025"},
        {"202605", "", "1", "请输入总耗电量", "2026"},
        {"202605", "100", "x", "电价“x”不是数字，请重新输入！", "2026"},
        {"202605", "100", "", "请输入电价", "2026"},
    };
    for (int k = 0; k < 3; ++k)
        for (const RunCheckCase& c : cases) {
            // A new screen per case keeps the year and boxes of the previous case from leaking in.
            auto s = open();
            s->Text1->setText("2025");
            prepare(*s, k, c.total, c.price, c.month);
            // Cleared after prepare, so what is left comes from the confirm button alone.
            messages_.clear();
            s->pages[size_t(k)].ok->click();
            EXPECT_EQ(messages_.texts(), QStringList{c.message}) << k << " " << c.month;
            EXPECT_EQ(s->Text1->text(), c.year) << k << " " << c.message;
            // A refused run leaves the input panel open for correction.
            EXPECT_FALSE(s->pages[size_t(k)].input->isHidden());
        }
    // No shop of the office's nature; no item for the kind still stores.
    exec("UPDATE 设置管理处 SET 商铺能耗房屋性质 = '01', 商铺水费项目 = NULL");
    auto s = open();
    prepare(*s, 1, "100", "1");
    messages_.clear();
    s->Command10_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"符合条件的分摊面积为0，请核对！"}));
    EXPECT_EQ(records(), 0);
    // The nature matches again while the water item stays Null: the run is stored with an empty
    // item on both lines.
    exec("UPDATE 设置管理处 SET 商铺能耗房屋性质 = '02'");
    auto t = open();
    prepare(*t, 1, "100", "1");
    messages_.clear();
    t->Command10_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(column(*t->MSFlexGrid2, 7), QStringList({"", ""}));

    // Key filter: the elevator boxes only.
    t->Text5->clear();
    t->Text6->clear();
    // Real key events are needed here, because setText, used by prepare, does not pass through a
    // key filter.
    QTest::keyClicks(t->Text5, "1x");
    EXPECT_EQ(t->Text5->text(), "1");
    QTest::keyClicks(t->Text6, "1x");
    EXPECT_EQ(t->Text6->text(), "1x");
}

TEST_F(ShopAllocationScreenTest, BillsWithTheShopNatureAndDeletes)
{
    auto s = open();
    prepare(*s, 2, "100", "1");
    s->Command13_Click();
    const QString zm = number(2);
    messages_.clear();
    s->Command8_Click();
    // A line without a household does not stop the billing: it is named in a first message, and
    // the remaining line is billed.
    EXPECT_EQ(messages_.texts(), QStringList({"下列分摊明细没有住户，未生成应收：\n1号楼 102", "应收生成完成"}));
    EXPECT_EQ(buttons(*s), "1001");
    // Column 9 marks the billed line; the one without a household stays empty.
    EXPECT_EQ(column(*s->MSFlexGrid3, 9), QStringList({"是", ""}));
    const auto r = db().queryOne("SELECT ZJ_LX, FWXZ_DH, ZJ_CNY, 费用说明 FROM WYZJ WHERE ZH_ID = ?", {householdOf(a_)});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text("ZJ_LX"), "073");
    EXPECT_EQ(r->text("FWXZ_DH"), "02");
    EXPECT_EQ(r->text("ZJ_CNY"), "202605");
    EXPECT_EQ(r->text("费用说明"), "[照明电费分摊：金额33.62]");
    // Billed: shown again, neither billed nor deleted.
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + zm));
    EXPECT_EQ(buttons(*s), "1001");

    // The elevator record: No keeps it, Yes removes it with its lines.
    prepare(*s, 0, "100", "1");
    s->Command6_Click();
    const QString dt = number(0);
    messages_.clear();
    // Sets the reply for the confirmation that Command2_Click asks for, so it has to come before
    // the click.
    messages_.answer(vb::vbNo);
    s->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要删除 " + dt + " 分摊记录？"}));
    EXPECT_EQ(count("商铺电梯电费分摊记录"), 1);
    messages_.answer(vb::vbYes);
    s->Command2_Click();
    EXPECT_EQ(count("商铺电梯电费分摊记录"), 0);
    EXPECT_EQ(count("商铺电梯电费分摊记录明细"), 0);
    // Both lighting lines remain, so the delete touched the elevator tables alone.
    EXPECT_EQ(count("商铺照明电费分摊记录明细"), 2);
    EXPECT_FALSE(s->TreeView1->findNode("F" + dt));
    EXPECT_EQ(buttons(*s), "1000");
}

TEST_F(ShopAllocationScreenTest, ARecordShownKeepsOverAKindChoice)
{
    const QString number = SaveAllocation(db(), ShopWaterAllocation(), header("202605"), {});
    // Written directly, as the saved header has no such values; they show the formats, price to
    // four decimals and total to two.
    exec("UPDATE 商铺水费分摊记录 SET 电价 = 0.56, 总金额 = 1234.5");
    auto s = open();
    s->Option1[1]->click();
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + number));
    EXPECT_EQ(s->Label1[43]->text(), "0.5600");
    EXPECT_EQ(s->Label1[35]->text(), "1234.50");
    EXPECT_EQ(buttons(*s), "1111");
    // A kind choice keeps the number and the buttons.
    s->Option1[2]->click();
    EXPECT_EQ(s->Label1[25]->text(), number);
    EXPECT_EQ(buttons(*s), "1111");
    // 新分摊 on the lighting page leaves the water page's labels.
    s->Command1_Click();
    EXPECT_EQ(s->Label1[35]->text(), "1234.50");
    EXPECT_EQ(s->Label1[60]->text(), "0");
    // The proposed month comes from the clock, 20 May 2026.
    EXPECT_EQ(s->Text10->text(), "202605");
    EXPECT_EQ(buttons(*s), "1000");
}

TEST_F(ShopAllocationScreenTest, ListsAndTreeFollowTheChoices)
{
    db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('03', '7', '号楼')", {}, "L_ID");
    auto s = open();
    // The same office twice keeps one entry per building; another office replaces them in every list.
    choose(s->Combo1, "01");
    for (ListBox* list : {s->List1, s->List2, s->List3}) {
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "1号楼");
    }
    choose(s->Combo1, "03");
    for (ListBox* list : {s->List1, s->List2, s->List3}) {
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "7号楼");
    }

    // A typed year waits for the next choice.
    choose(s->Combo1, "01");
    // Saved after the tree was loaded; its node is first found once the kind is clicked again with
    // the year back at 2026.
    const QString number = SaveAllocation(db(), ShopElevatorAllocation(), header("202605"), {});
    s->Text1->setText("2025");
    // Setting the year alone reloads nothing: the 2026 months are still there until the kind is
    // clicked.
    EXPECT_TRUE(s->TreeView1->findNode("N202601"));
    s->Option1[0]->click();
    EXPECT_TRUE(s->TreeView1->findNode("N202501"));
    s->Text1->setText("2026");
    s->Option1[0]->click();

    // A month node empties the number and leaves the buttons.
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + number));
    EXPECT_EQ(buttons(*s), "1111");
    s->TreeView1_NodeClick(s->TreeView1->findNode("N202605"));
    EXPECT_EQ(s->Label1[25]->text(), "");
    EXPECT_EQ(buttons(*s), "1111");
}

} // namespace
