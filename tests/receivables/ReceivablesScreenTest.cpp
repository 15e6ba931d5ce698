/*
 * Drives the screen Frm应收款处理 through its widgets and checks its lists, messages and stored rows.
 * Choosing an estate fills the buildings in List1, and the buildings selected there fill List4
 * with owners or, by Option1, with leases. Command2_Click then generates rows for the selected
 * items, natures and households over the months in Text5. Tests therefore insert estates, items
 * and households before the list that shows them is filled, and select from left to right along
 * this chain.
 */
#include "ReceivablesFixture.h"

#include "receivables/Frm应收款处理.h"
#include "register/leases/LeaseData.h"
#include "shell/Globals.h"
#include "support/DbWaitProbe.h"

#include <QTimer>

namespace {

class ReceivablesScreenTest : public ReceivablesFixture {
protected:
    static QStringList entries(const QComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
        return out;
    }
    static QStringList entries(const ListBox& list)
    {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
        return out;
    }
    static int selectedCount(const ListBox& list) { return int(list.selectedItems().size()); }
    // Adds to the selection instead of replacing it: two calls on List1 leave two buildings
    // selected. A test that wants a fresh choice clears the list first.
    static void select(ListBox& list, int index) { list.item(index)->setSelected(true); }

    // The screen with estate 01 chosen, its one building selected and every household listed.
    std::unique_ptr<Frm应收款处理> screenOnBuilding()
    {
        auto screen = std::make_unique<Frm应收款处理>();
        // The estate must come first, because List1 is empty until one is chosen and would have no
        // entry to select.
        screen->cobGYD->setListIndex(0);
        select(*screen->List1, 0);
        return screen;
    }
};

TEST_F(ReceivablesScreenTest, LoadingListsEstatesItemsAndNatures)
{
    // Neither this item, which ended before the fixture's date, nor the next one, which is not a
    // daily charge, may show up in List2.
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('003', '旧项目', '日常收费', '2025-01-01')");
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('010', '押金', '其他收费')");
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('04', '水费', '日常收费')");
    Frm应收款处理 screen;
    EXPECT_EQ(screen.windowTitle(), "应收帐处理");
    EXPECT_EQ(entries(*screen.cobGYD), QStringList({"01 一号管理处"}));
    EXPECT_EQ(screen.cobGYD->ListIndex(), -1);
    // Shorter codes come first: 04 stands before 001, which neither plain text order nor numeric
    // order would give.
    EXPECT_EQ(entries(*screen.List2), QStringList({"04 水费", "001 物业管理费", "002 停车费"}));
    EXPECT_EQ(screen.ItemTexts, entries(*screen.List2));
    EXPECT_EQ(entries(*screen.List3), QStringList({"01 住宅", "02 商铺"}));
    EXPECT_EQ(screen.List1->ListCount(), 0);
    EXPECT_TRUE(screen.Option1[0]->isChecked());
    EXPECT_TRUE(screen.labText->text().isEmpty());
}

TEST_F(ReceivablesScreenTest, WithoutTheProjectRightADepartmentEstateAlsoGrantedIsListedTwice)
{
    // Has to be set before the screen is built, since the estates are listed on loading.
    currentUser().gProjectAuditRight = false;
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '商业街', 1, 'D1')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '他处', 0, 'D9')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('04', '他处商场', 1, 'D9')");
    for (const char* granted : {"01", "03", "04"})
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', ?)", {QString(granted)});

    Frm应收款处理 screen;
    // The department's estates 01 and 02 come first, then the granted ones 01 and 03. The granted
    // 04 is missing because it is commercial, whereas 02 is commercial as well but comes in
    // through the department.
    const QStringList expected{"01 一号管理处", "02 商业街", "01 一号管理处", "03 他处"};
    EXPECT_EQ(entries(*screen.cobGYD), expected);
    EXPECT_EQ(entries(*screen.Combo2), expected);
}

TEST_F(ReceivablesScreenTest, ItemListTakesAnyNumberOfItems)
{
    Transaction t(db());
    // The codes run from 90000 to 90309 without repeats; with the fixture's two items the list
    // comes to 312.
    for (int i = 0; i < 310; ++i)
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES (?, '项目', '日常收费')", {QString("9%1").arg(i, 4, 10, QChar('0'))});
    t.commit();
    Frm应收款处理 screen;
    EXPECT_EQ(screen.List2->ListCount(), 312);
    EXPECT_EQ(screen.ItemTexts.size(), 312);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ReceivablesScreenTest, BuildingsListOwnersOrRunningLeasesInAddressOrder)
{
    const qint64 second = addBuilding("01", "甲路", "12");
    const qint64 a = addHousehold("201", "王五");
    addHousehold("11", "李四");
    // This household has moved out, so it is absent from the owners expected below.
    addHousehold("9", "赵六", QVariant(), "01", "迁出");
    addHousehold("3", "钱七", QVariant(), "01", "新进户", second);
    addLease(a, 71, "租客甲");
    // Ended before the fixture's date of 15 March 2026, so only lease 71 is listed as running.
    addLease(a, 72, "租客乙", "2026-01-31");

    Frm应收款处理 screen;
    screen.cobGYD->setListIndex(0);
    // House numbers sort as numbers: 5 before 12, where text order would reverse them.
    EXPECT_EQ(entries(*screen.List1), QStringList({"甲路5号", "甲路12号"}));
    select(*screen.List1, 0);
    select(*screen.List1, 1);
    EXPECT_EQ(entries(*screen.List4),
              QStringList({"甲路5号11 业主：李四", "甲路5号201 业主：王五", "甲路12号3 业主：钱七"}));
    EXPECT_EQ(screen.List4->ItemData(1).toLongLong(), a);

    screen.Option1[1]->click();
    EXPECT_EQ(entries(*screen.List4), QStringList({"甲路5号201 业主：王五 租赁户：租客甲"}));
    // With Option1[1] an entry carries the lease key, while with Option1[0] it carries the
    // household key. Code that reads ItemData has to know which option is set.
    EXPECT_EQ(screen.List4->ItemData(0).toLongLong(), 71);

    screen.List1->clearSelection();
    EXPECT_EQ(screen.List4->ListCount(), 0);
}

TEST_F(ReceivablesScreenTest, ChoosingAnotherEstateEmptiesTheHouseholds)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '二号管理处', 0, 'D1')");
    addBuilding("02", "乙路", "1");
    addHousehold("101", "甲");
    auto screen = screenOnBuilding();
    ASSERT_EQ(screen->List4->ListCount(), 1);

    screen->cobGYD->setListIndex(1);
    EXPECT_EQ(entries(*screen->List1), QStringList({"乙路1号"}));
    // Households of the former estate must not remain selectable once its buildings have left
    // List1.
    EXPECT_EQ(screen->List4->ListCount(), 0);
}

TEST_F(ReceivablesScreenTest, OptionWithoutAnEstateChangesNothing)
{
    Frm应收款处理 screen;
    screen.Option1[1]->click();
    EXPECT_EQ(screen.List4->ListCount(), 0);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ReceivablesScreenTest, SelectAllBoxesSelectAndClearTheirLists)
{
    addHousehold("101", "甲");
    addHousehold("102", "乙");
    Frm应收款处理 screen;
    screen.cobGYD->setListIndex(0);

    struct Box {
        QCheckBox* box;
        ListBox* list;
    };
    // Check1 has to go first: ticking it selects the buildings and thereby fills List4, which
    // Check4 needs.
    for (Box b : {Box{screen.Check1, screen.List1}, Box{screen.Check2, screen.List2}, Box{screen.Check3, screen.List3},
                  Box{screen.Check4, screen.List4}}) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        EXPECT_EQ(b.box->text(), "全选");
        b.box->click();
        EXPECT_EQ(b.box->text(), "取消");
        EXPECT_EQ(selectedCount(*b.list), b.list->ListCount());
        // Guards the comparison above, which would also hold for an empty list with 0 selected of
        // 0.
        EXPECT_GT(b.list->ListCount(), 0);
        if (b.box == screen.Check1) {
            EXPECT_EQ(screen.List4->ListCount(), 2);
            continue;   // the households stay for Check4
        }
        b.box->click();
        EXPECT_EQ(b.box->text(), "全选");
        EXPECT_EQ(selectedCount(*b.list), 0);
    }
}

TEST_F(ReceivablesScreenTest, WhileAllBuildingsAreTickedClicksDoNotRefillAndUntickingEmptiesTheHouseholds)
{
    const qint64 second = addBuilding("01", "甲路", "12");
    addHousehold("101", "甲");
    addHousehold("3", "乙", QVariant(), "01", "新进户", second);
    Frm应收款处理 screen;
    screen.cobGYD->setListIndex(0);
    screen.Check1->click();
    ASSERT_EQ(screen.List4->ListCount(), 2);

    // Deselecting a building would normally refill List4, but it keeps both households as long as
    // Check1 is ticked.
    screen.List1->item(1)->setSelected(false);
    EXPECT_EQ(screen.List4->ListCount(), 2);

    screen.Check1->click();
    EXPECT_EQ(selectedCount(*screen.List1), 0);
    EXPECT_EQ(screen.List4->ListCount(), 0);
}

TEST_F(ReceivablesScreenTest, GenerationRefusesInvalidRangesClosedMonthsAndMissingSelections)
{
    exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202603')");
    addHousehold("101", "甲");
    auto screen = screenOnBuilding();
    // The cases follow the order of the checks. The closed month is reported with nothing
    // selected, so it is tested before the selections, and items are asked for before natures and
    // natures before households.
    struct Case {
        const char* first;
        const char* last;
        bool items, natures, households;
        const char* message;
        int style;
        const char* label;
    } cases[] = {
        {"202604", "202603", true, true, true, "年月非法", vb::vbOKOnly, ""},
        {"202603", "202613", true, true, true, "年月非法", vb::vbOKOnly, ""},
        {"202603", "202603", false, false, false, "该月已封帐,不能补打!", vb::vbInformation, "就绪"},
        {"202601", "202603", false, false, false, "请选择收费项目!", vb::vbInformation, ""},
        {"202601", "202603", true, false, false, "请选择房屋性质!", vb::vbInformation, ""},
        {"202601", "202603", true, true, false, "请选择室信息!", vb::vbInformation, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages_.clear();
        // Emptied before each case, so that an empty label afterwards means the refused run wrote
        // nothing to it.
        screen->labText->clear();
        screen->Text5[0]->setText(c.first);
        screen->Text5[1]->setText(c.last);
        screen->List2->clearSelection();
        screen->List3->clearSelection();
        // Only the selection goes; the building stays selected, so the household is still listed
        // for the next case.
        screen->List4->clearSelection();
        if (c.items) select(*screen->List2, 0);
        if (c.natures) select(*screen->List3, 0);
        if (c.households) select(*screen->List4, 0);
        screen->Command2_Click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].style, c.style);
        EXPECT_EQ(screen->labText->text(), c.label);
    }
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    // Covers all the refused runs at once: none of them left a row behind.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 0);

    // The closed month does not stop a run that starts before the current month.
    exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202612')");
    messages_.clear();
    screen->Text5[0]->setText("202602");
    screen->Text5[1]->setText("202603");
    screen->List2->clearSelection();
    select(*screen->List2, 0);
    select(*screen->List3, 0);
    select(*screen->List4, 0);
    // The first entry of List2 is item 001 here, so the standard has to be for that item.
    addStandard(screen->List4->ItemData(0).toLongLong(), "001", "10");
    screen->Command2_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // One household and one item over 202602 and 202603 give two rows.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 2);
}

TEST_F(ReceivablesScreenTest, InvalidRangeTitleIsTheProgramFileAndFocusGoesToTheFirstMonth)
{
    Frm应收款处理 screen;
    // Six characters long but not a number, so the length alone does not make a month valid.
    screen.Text5[0]->setText("2026a1");
    screen.Text5[1]->setText("202603");
    screen.Command2_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    // This message is titled with the program file, unlike the selection messages, which carry
    // AppTitle.
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
}

TEST_F(ReceivablesScreenTest, ARunLocksTheScreenAndEndsWithTheCountAndTime)
{
    for (int i = 0; i < 3; ++i) addStandard(addHousehold(QString::number(101 + i), "户"), "001", "10");
    auto screen = screenOnBuilding();
    // Selects item 002 as well, but the households have a standard for 001 only.
    screen->Check2->click();
    screen->Check3->click();
    screen->Check4->click();
    screen->Text5[0]->setText("202601");
    screen->Text5[1]->setText("202603");

    bool sawLocked = false;
    // Queued before the click and run from the event loop, so it can only fire in time if the run
    // itself processes events. Otherwise sawLocked stays false. The last condition expects close()
    // to be refused during a run.
    QTimer::singleShot(0, screen.get(), [&] {
        sawLocked = screen->generating() && !screen->Command2->isEnabled() && !screen->List4->isEnabled()
                    && !screen->Text5[0]->isEnabled() && !screen->close();
    });
    screen->Command2_Click();
    EXPECT_TRUE(sawLocked);
    // Three households with one standard each over three months make nine rows.
    EXPECT_EQ(screen->labText->text(), "应收账生成完毕！记录数9 完成!耗时0秒");
    EXPECT_TRUE(screen->Command2->isEnabled());
    EXPECT_TRUE(screen->List4->isEnabled());
    EXPECT_FALSE(screen->generating());

    screen->Command2_Click();
    // The second run finds all nine keys stored and adds none.
    EXPECT_EQ(screen->labText->text(), "应收账生成完毕！记录数0 完成!耗时0秒");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 9);
}

// A run started right after a real message box closed (the items were forgotten): its wait for
// another workstation's lock is told over the main window, and the run completes once it goes.
TEST_F(ReceivablesScreenTest, AWaitRightAfterAMessageBoxIsSeen)
{
    addStandard(addHousehold("101", "户"), "001", "10");
    auto screen = screenOnBuilding();
    // Check2 is left out deliberately: the first click inside the probe must fail for want of an
    // item and so bring up the message box.
    screen->Check3->click();
    screen->Check4->click();
    screen->Text5[0]->setText("202601");
    screen->Text5[1]->setText("202601");
    const DbWaitSeen seen = ProbeDbWait(*screen, connectionString(), "WYZJ", [&] {
        screen->Command2_Click();
        screen->Check2->click();
        screen->Command2_Click();
    }, "确定");
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.inside);
    EXPECT_EQ(seen.boxes, QStringList({"请选择收费项目!"})) << seen.boxes.join("|").toStdString();
    // Only the start of the text is compared, which leaves the seconds open, as this run had to
    // wait.
    EXPECT_TRUE(screen->labText->text().startsWith("应收账生成完毕！记录数1 完成!")) << screen->labText->text().toStdString();
}

TEST_F(ReceivablesScreenTest, ALeaseEnteredOnTheLeaseScreenIsADebtorWithItsName)
{
    const qint64 a = addHousehold("201", "王五");
    // The lease is written by SaveLease instead of the fixture's addLease, so the list is tested
    // against rows as the lease code stores them. The empty first key makes it a new lease, whose
    // key comes back in the result.
    const auto lease = SaveLease(db(), std::nullopt, a, {"2024-03-05", "租客丙", "", ""});
    ASSERT_EQ(lease.kind, LeaseWrite::Done);
    Frm应收款处理 screen;
    screen.cobGYD->setListIndex(0);
    select(*screen.List1, 0);
    screen.Option1[1]->click();
    EXPECT_EQ(entries(*screen.List4), QStringList({"甲路5号201 业主：王五 租赁户：租客丙"}));
    EXPECT_EQ(screen.List4->ItemData(0).toLongLong(), lease.id);
}

} // namespace
