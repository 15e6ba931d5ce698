/*
 * Drives the report's selection panel as a user would, by selecting estates, ticking boxes and
 * switching options, then checks which controls are enabled, what the lists hold and what
 * selection is read back. Each test starts from a new panel whose estate list is filled by hand,
 * over the database rows the fixture set up. Selecting an entry makes the panel react at once, so
 * the order in which options and entries are set is part of what is tested.
 */
#include "ComprehensiveFixture.h"

#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "reports/comprehensive/ComprehensiveSelectionPanel.h"
#include "reports/frame/ReportFrame.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace reports::comprehensive;

class ComprehensivePanel : public ComprehensiveFixture {
protected:
    void SetUp() override
    {
        ComprehensiveFixture::SetUp();
        // C03 has no buildings, so choosing it alone must leave List2 empty while the report can
        // still be run. The base SetUp comes first because this insert needs its database.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('C03', '空小区', 0)");
        fresh();
    }
    // Replaces the panel, so no option, tick or loaded building carries over from one table case
    // to the next.
    void fresh()
    {
        p = std::make_unique<ComprehensiveSelectionPanel>();
        for (const char* e : {"A01 阳光花园", "B'02 二号", "C03 空小区"}) p->Combo1->AddItem(QString::fromUtf8(e));
    }
    void choose(std::initializer_list<int> entries)
    {
        for (int i : entries) p->Combo1->setSelected(i, true);
    }
    std::unique_ptr<ComprehensiveSelectionPanel> p;
};

TEST_F(ComprehensivePanel, EstateClicksDecideTheGroupings)
{
    struct Case {
        const char* what;
        std::vector<int> entries;
        int option1;          // selected before the click (-1 none)
        bool check4Ticked;
        bool thenClear;       // the entries are cleared again afterwards
        int buildings;        // List2 entries after
        // The first five are expected enabled states, garages standing for Option4[1]; the two
        // ending in _0 are expected checked states.
        bool run, command5, check4, option1Others, garages, option1_0, option4_0;
    };
    const std::vector<Case> cases{
        {"one estate, building grouping", {0}, 2, true, false, 2, true, true, true, true, true, false, true},
        {"one estate, building grouping, all buildings", {0}, 2, false, false, 2, true, false, true, true, true, false, true},
        {"one estate, room grouping", {0}, 3, false, false, 2, true, true, false, true, true, false, true},
        {"one estate, estate grouping", {0}, 0, false, false, 2, true, false, false, true, true, true, true},
        {"one estate without buildings", {2}, 3, false, false, 0, true, true, false, true, true, false, true},
        {"several estates", {0, 1}, 2, false, false, 0, true, false, false, false, false, true, true},
        {"no estate", {0}, 0, false, true, 0, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        fresh();
        // Options and Check4 are set before any estate is selected, because the cases check what
        // the selection makes of the state it finds.
        if (c.option1 >= 0) ComprehensiveSelectionPanel::setOption(p->Option1[size_t(c.option1)], true);
        p->Check4->setChecked(c.check4Ticked);
        for (int i : c.entries) p->Combo1->setSelected(i, true);
        if (c.thenClear)
            for (int i : c.entries) p->Combo1->setSelected(i, false);
        EXPECT_EQ(p->List2->ListCount(), c.buildings) << c.what;
        EXPECT_EQ(p->Command1->isEnabled(), c.run) << c.what;
        EXPECT_EQ(p->Command5->isEnabled(), c.command5) << c.what;
        EXPECT_EQ(p->Check4->isEnabled(), c.check4) << c.what;
        EXPECT_EQ(p->Option1[3]->isEnabled(), c.option1Others) << c.what;
        // Clearing the last estate leaves Option4[2] enabled although Option4[1] is disabled; with
        // several estates both are disabled.
        EXPECT_EQ(p->Option4[2]->isEnabled(), c.garages || c.thenClear) << c.what;
        EXPECT_EQ(p->Option4[1]->isEnabled(), c.garages) << c.what;
        EXPECT_EQ(p->Option1[0]->isChecked(), c.option1_0) << c.what;
        EXPECT_EQ(p->Option4[0]->isChecked(), c.option4_0) << c.what;
    }
}

TEST_F(ComprehensivePanel, AllEstatesBox)
{
    // A single estate: its buildings load, then the box keeps only the estate groupings.
    p->Combo1->RemoveItem(2);
    // Removal runs from the highest index down, so index 1 still means B'02 and only A01 remains.
    p->Combo1->RemoveItem(1);
    p->Check3->click();
    EXPECT_EQ(p->List2->ListCount(), 2);
    EXPECT_TRUE(p->Option1[0]->isChecked());
    EXPECT_FALSE(p->Option1[2]->isEnabled());
    EXPECT_FALSE(p->Check4->isEnabled());
    EXPECT_TRUE(p->Option4[2]->isEnabled());
    EXPECT_TRUE(p->Command1->isEnabled());

    fresh();
    p->Check3->click();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p->Combo1->Selected(i));
    EXPECT_EQ(p->List2->ListCount(), 0);
    // With three estates chosen this option is disabled, unlike the single-estate case above.
    EXPECT_FALSE(p->Option4[2]->isEnabled());
    p->Check3->click();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p->Combo1->Selected(i));
    EXPECT_FALSE(p->Command1->isEnabled());
    EXPECT_FALSE(p->Command5->isEnabled());
    EXPECT_FALSE(p->Option1[0]->isChecked());
    EXPECT_EQ(p->List2->ListCount(), 0);
}

TEST_F(ComprehensivePanel, PopUpBoxLoadsRoomsOfUnopenedBuildings)
{
    choose({0});
    ASSERT_EQ(p->TreeView1->nodeCount(), 2);
    reports::LoadRooms(*p->TreeView1, db(), p->TreeView1->nodes()[1], {});   // one building opened before
    p->Frame2Tag = "3";
    p->Check8->click();
    // Two buildings plus three rooms: the building opened beforehand must not get its rooms a
    // second time.
    EXPECT_EQ(p->TreeView1->nodeCount(), 5);
    for (const TreeNode* n : p->TreeView1->nodes()) EXPECT_TRUE(n->checked()) << n->key().toStdString();
    p->Check8->click();
    for (const TreeNode* n : p->TreeView1->nodes()) EXPECT_FALSE(n->checked());

    // Frame2Tag decides what Check8 acts on: "3" ticks the tree's nodes, "2" selects the List2
    // entries.
    p->Frame2Tag = "2";
    p->Check8->click();
    EXPECT_TRUE(p->List2->Selected(0) && p->List2->Selected(1));
}

TEST_F(ComprehensivePanel, ReadSelection)
{
    ComprehensiveSelectionPanel::setOption(p->Option3[0], true);
    ComprehensiveSelectionPanel::setOption(p->Option1[2], true);
    choose({0});
    p->TreeView2->addNode(nullptr, "L物业", "物业");
    p->TreeView2->addChild("L物业", "X01", "物业费")->setChecked(true);
    p->TreeView2->addChild("L物业", "X02", "水费")->setChecked(true);
    // The ticked heading must add no item code; only its children do, with X01 read as 01.
    p->TreeView2->findNode("L物业")->setChecked(true);
    p->List1->AddItem("1 住");
    p->List1->setSelected(0, true);
    p->List2->setSelected(1, true);
    ComprehensiveSelection s = p->readSelection();
    EXPECT_EQ(s.kind, ChargeKind::Daily);
    EXPECT_EQ(s.daily, DailyGrouping::Buildings);
    EXPECT_EQ(s.estateCodes, QStringList{"A01"});
    EXPECT_EQ(s.itemCodes(), QStringList({"01", "02"}));
    EXPECT_EQ(s.itemNames(), "物业费、水费");
    EXPECT_EQ(s.natureCodes, QStringList{"1"});
    EXPECT_EQ(s.buildingRoomIds, std::vector<qint64>({b1, b2}));   // Check4 cleared: every building
    // The same List2 selection now counts: with Check4 ticked only the second building, b2, is
    // returned.
    p->Check4->setChecked(true);
    EXPECT_EQ(p->readSelection().buildingRoomIds, std::vector<qint64>({b2}));
    // Blanks around the code are ignored in the lookup.
    EXPECT_EQ(p->itemText(" 02 "), "水费");
}
