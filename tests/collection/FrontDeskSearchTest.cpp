#include "FrontDeskFixture.h"

#include "collection/frontdesk/ControlTag.h"
#include "collection/frontdesk/PayerSearch.h"

#include <QApplication>
#include <QTest>

class FrontDeskSearchTest : public FrontDeskFixture {
protected:
    // The one message shown since the last call, as "text|title" with the information icon.
    QString takeMessage()
    {
        if (messages_.shown().size() != 1) return "messages: " + messages_.texts().join('|');
        const ShownMessage m = messages_.shown().front();
        messages_.clear();
        if (m.icon() != vb::vbInformation) return "not information: " + m.text;
        return m.text + '|' + m.title;
    }
    static QString selectedText(KeyedTree* tree) { return tree->selectedNode() ? tree->selectedNode()->text() : "(none)"; }
};

TEST_F(FrontDeskSearchTest, NextContainingComparesExactlyAndSkipsEmptyTexts)
{
    const QStringList texts{"甲路1号", "", "101 王一", "Abc"};
    struct Case {
        const char* keyword;
        int from;
        int hit;
    } cases[] = {
        {"王", 1, 3}, {"王", 4, 0}, {"", 1, 1}, {"", 2, 3},   // an empty keyword passes over the empty text
        {"abc", 1, 0}, {"Abc", 0, 4}, {"号", 5, 0}, {"号", 99, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(NextContaining(texts, c.keyword, c.from), c.hit) << c.keyword << " " << c.from;
}

TEST_F(FrontDeskSearchTest, OfficeSearchStepsThroughTheEntries)
{
    office("02", "二号管理处", 0, "D2");
    office("03", "Abc", 0, "D1");
    grant("02");
    const qint64 b = building("甲路1");
    household(room(b, "101"), "王一");
    auto w = open();
    w->show();
    QApplication::setActiveWindow(w.get());

    w->Command27_Click();
    EXPECT_EQ(takeMessage(), "请输入项目关键字！|系统提示");
    EXPECT_EQ(QApplication::focusWidget(), w->Text13);
    EXPECT_EQ(w->Command27->text(), "定位");

    w->Text13->setText("号管理处");
    struct Step {
        int index;           // the chosen entry after the click
        QString caption;
        QString message;
    } steps[] = {{1, "下一个", ""}, {3, "下一个", ""}, {3, "定位", "定位结束！|系统提示"}, {1, "下一个", ""}};
    for (const Step& s : steps) {
        w->Command27_Click();
        EXPECT_EQ(w->Combo3->ListIndex(), s.index);
        EXPECT_EQ(w->Command27->text(), s.caption);
        EXPECT_EQ(s.message.isEmpty() ? QString() : takeMessage(), s.message);
        EXPECT_TRUE(messages_.shown().empty());
    }
    EXPECT_EQ(TagOf(w->Command27), "3");   // the position after the hit's
    EXPECT_EQ(w->mSession.department(), "D1");

    // The office choice runs again for an entry already chosen: the payer goes.
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
    w->TreeView1->clickNode(w->TreeView1->nodes().back());
    ASSERT_EQ(w->Text2[0]->text(), "甲路1号101");
    w->Text13_Click();
    EXPECT_TRUE(w->Text13->text().isEmpty());
    EXPECT_EQ(w->Command27->text(), "定位");
    w->Text13->setText("一号");
    w->Command27_Click();
    EXPECT_EQ(w->Combo3->ListIndex(), 1);
    EXPECT_TRUE(w->Text2[0]->text().isEmpty());
    EXPECT_EQ(w->TreeView1->nodeCount(), 2);   // the same entry: the tree is not rebuilt

    // The first entry is tested too; letters are compared exactly.
    w->Text13_Click();
    w->Text13->setText("--");
    w->Command27_Click();
    EXPECT_EQ(w->Combo3->ListIndex(), 0);
    EXPECT_EQ(w->TreeView1->nodeCount(), 0);
    EXPECT_TRUE(w->mSession.department().isEmpty());
    w->Text13_Click();
    w->Text13->setText("abc");
    w->Command27_Click();
    EXPECT_EQ(takeMessage(), "定位结束！|系统提示");
    EXPECT_EQ(w->Combo3->ListIndex(), 0);
}

TEST_F(FrontDeskSearchTest, PayerSearchOpensBuildingsAndGoesOnAfterItsLastHit)
{
    const qint64 b1 = building("甲路1");
    const qint64 b2 = building("甲路2");
    const qint64 h1 = household(room(b1, "101"), "王一");
    const qint64 h2 = household(room(b2, "201"), "王二");
    auto w = open();

    w->Command28_Click();
    EXPECT_EQ(takeMessage(), "请选择管理处！|系统提示");
    choose(*w, "01 一号管理处");

    // Households of unopened buildings are not found by their names.
    w->Text14->setText("王");
    w->Command28_Click();
    EXPECT_EQ(takeMessage(), "未能定位到您所查询的收款人信息！|系统提示");
    EXPECT_EQ(w->Command28->text(), "查询");

    // A blank keyword steps through every node; a building hit opens it and its households
    // follow at the end of the tree.
    w->Text14->setText("  ");
    struct Step {
        QString selected;
        int hit;
        qint64 household;
    } steps[] = {{"甲路1号", 1, 0}, {"甲路2号", 2, 0}, {"101 王一", 3, h1}, {"201 王二", 4, h2}};
    for (const Step& s : steps) {
        w->Command28_Click();
        EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
        EXPECT_EQ(selectedText(w->TreeView1), s.selected);
        EXPECT_EQ(w->mPayerSearchHit, s.hit);
        EXPECT_EQ(w->mSession.chosen().householdId.value_or(0), s.household);
        EXPECT_EQ(w->Command28->text(), "下一个");
    }
    EXPECT_EQ(w->Text2[1]->text(), "王二");
    w->Command28_Click();
    EXPECT_EQ(takeMessage(), "查询结束！|系统提示");
    EXPECT_EQ(w->Command28->text(), "查询");
    EXPECT_EQ(w->mPayerSearchHit, 0);
    EXPECT_EQ(w->TreeView1->selectedNode(), nullptr);

    // A node chosen by hand does not move the search; a click in the box starts it afresh.
    w->Text14->setText("王");
    w->Command28_Click();
    EXPECT_EQ(selectedText(w->TreeView1), "101 王一");
    w->TreeView1->clickNode(w->TreeView1->nodes()[1]);
    w->Command28_Click();
    EXPECT_EQ(selectedText(w->TreeView1), "201 王二");
    EXPECT_EQ(w->mSession.chosen().householdId, h2);
    w->Text14_Click();
    EXPECT_TRUE(w->Text14->text().isEmpty());
    EXPECT_EQ(w->mPayerSearchHit, 0);
    EXPECT_EQ(w->Command28->text(), "查询");
    w->Text14->setText("王");
    w->Command28_Click();
    EXPECT_EQ(selectedText(w->TreeView1), "101 王一");
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(FrontDeskSearchTest, PayerSearchAfterAnotherOfficeOrOnTheParkingTree)
{
    office("02", "二号管理处", 0, "D1");
    const qint64 b1 = building("甲路1");
    household(room(b1, "101"), "王一");
    household(room(b1, "102"), "王三");
    building("丙路3", "02");
    garage("G1", "一号库");
    space("G1", "A01", "甲一");
    const qint64 reg = registration("G1", "A01", "沪A123", "赵车主");
    auto w = open();
    choose(*w, "01 一号管理处");
    w->TreeView1->clickNode(w->TreeView1->nodes()[0]);
    w->Text14->setText("王");
    w->Command28_Click();
    w->Command28_Click();
    ASSERT_EQ(w->mPayerSearchHit, 3);

    // Three nodes remembered, one there now: the search starts again from the first node.
    choose(*w, "02 二号管理处");
    w->Text14->setText("丙路");
    w->Command28_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(selectedText(w->TreeView1), "丙路3号");
    EXPECT_EQ(w->mPayerSearchHit, 1);

    // With the parking kind chosen the parking tree is searched; the hit loads its payer.
    choose(*w, "01 一号管理处");
    w->Option3[1]->setChecked(true);
    w->Option3_Click(1);
    w->Text14_Click();
    w->Text14->setText("沪A123");
    w->Command28_Click();
    EXPECT_EQ(selectedText(w->TreeView2), "车位名：甲一 车牌：沪A123 赵车主");
    ASSERT_TRUE(w->mSession.chosen().parking);
    EXPECT_EQ(w->mSession.chosen().parking->id, reg);
    EXPECT_EQ(w->Text2[5]->text(), "赵车主");
    EXPECT_EQ(w->mPayerSearchHit, 3);   // garage, its rented group, the space
}

TEST_F(FrontDeskSearchTest, EnterInAKeywordBoxSearchesAsItsButtonDoes)
{
    const qint64 b = building("甲路1");
    household(room(b, "101"), "王一");
    auto w = open();
    w->show();
    choose(*w, "01 一号管理处");

    w->Text14->setText("甲路");
    QTest::keyClick(w->Text14, Qt::Key_Return);
    EXPECT_EQ(selectedText(w->TreeView1), "甲路1号");
    EXPECT_EQ(w->Command28->text(), "下一个");
    EXPECT_TRUE(messages_.shown().empty());

    w->Text13->setText("一号");
    QTest::keyClick(w->Text13, Qt::Key_Enter);
    EXPECT_EQ(w->Command27->text(), "下一个");
    EXPECT_EQ(w->Combo3->ListIndex(), 1);
}
