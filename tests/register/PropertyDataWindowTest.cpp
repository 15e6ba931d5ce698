// The older register editor's main window: offices, buildings, rooms, the detail window, the
// button states and the default households of new rooms.
#include "PropertyDataFixture.h"

#include "platform/FlexGrid.h"
#include "platform/StatusBar.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/PropertyDataControls.h"
#include "register/propertydata/TakeoverDefaultsData.h"

#include <QFontMetricsF>

namespace {

// lastCol is included, so 11 gives twelve texts, beginning with the running number in column 0.
QStringList gridRowTexts(const FlexGrid& grid, int row, int lastCol)
{
    QStringList out;
    for (int c = 0; c <= lastCol; ++c) out << grid.textMatrix(row, c);
    return out;
}

QStringList officeEntries(const ComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
    return out;
}

} // namespace

// Office 01 gets two buildings, and both rooms belong to b9. b10 is inserted first, so the order
// of the ids is the reverse of the address order the window must show. SetUp creates no window: a
// test can still add rows or change the user's rights before open() reads them.
class PropertyDataWindowTest : public PropertyDataFixture {
protected:
    void SetUp() override
    {
        PropertyDataFixture::SetUp();
        // 甲路 10 sorts after 甲路 9: length before text.
        b10 = addBuilding("01", "甲路", "10", "号");
        b9 = addBuilding("01", "甲路", "9", QVariant());
        // The address cell joins the parts that are not null, here 甲路, 9, 东 and 楼 into 甲路9东楼. The
        // null parking area must give an empty cell.
        exec("UPDATE 楼表 SET 楼编号 = '2幢', 字1 = NULL, 地址3 = '东', 字3 = '楼', 开始日期 = '2020-05-01', 验收 = '合格', "
             "层数 = 6, 建筑面积 = 1200.5, L_Symj = 1000, L_车位面积 = NULL, 备注 = '备' WHERE L_ID = ?",
             {b9});
        r2 = addRoom(b9, "2", 56.5, "A");
        r10 = addRoom(b9, "10", QVariant());
        // A parking area of 0 is not the same as none: this room shows "0.00", while r10, whose
        // areas are null, shows empty cells.
        exec("UPDATE 室表 SET S_CYBH = 'CY-2', 层次 = 1, 房型 = '一室', S_symj = 40, 车位面积 = 0 WHERE S_ID = ?", {r2});
    }

    // The default chooses the first entry, 01, which fills the grids. A negative value makes no
    // choice and leaves the window as constructed.
    std::unique_ptr<Frm产业信息管理> open(int office = 0)
    {
        auto w = std::make_unique<Frm产业信息管理>();
        if (office >= 0) w->Combo1->setListIndex(office);
        return w;
    }

    qint64 b10 = 0, b9 = 0, r2 = 0, r10 = 0;
};

// Without the right, 02 stays out although 授权小区 grants it to the clerk; with it, 02 appears
// although it belongs to D2. The mixed office 05 and the commercial 06 are missing either way.
// Entries sort as text, so 02 comes before 103.
TEST_F(PropertyDataWindowTest, ListsTheDepartmentsResidentialOfficesWithoutGrants)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        currentUser().gProjectAuditRight = right;
        auto w = open(-1);
        EXPECT_EQ(officeEntries(*w->Combo1), right ? QStringList({"01 一区", "02 二区", "103 百三区"})
                                             : QStringList({"01 一区", "103 百三区"}));
        EXPECT_EQ(w->Grid1->rows(), 1);
        EXPECT_EQ(w->Grid2->rows(), 1);
        for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command4, w->Command5, w->Command6, w->Command7,
                               w->Command8, w->Command9, w->Command10, w->Command13})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(w->windowTitle(), "房产数据管理");
        EXPECT_EQ(w->StatusBar1->panelText(2), " 一处");
        EXPECT_EQ(w->StatusBar1->panelText(4), " 收费员");
    }
}

TEST_F(PropertyDataWindowTest, BuildingsInAddressOrderAsStoredAndRoomsOfTheFirst)
{
    auto w = open();
    ASSERT_EQ(w->Grid1->rows(), 3);
    EXPECT_EQ(w->BuildingCount(), 2);
    // Building areas appear as stored, "1200.5", unlike the room areas below with their two
    // decimals. The last column holds the id that buildingIdAt() and later commands depend on,
    // kept at width 0.
    EXPECT_EQ(gridRowTexts(*w->Grid1, 1, 11), QStringList({"1", "2幢", "甲路9东楼", "住宅", "2020-05-01", "合格", "6", "1200.5",
                                                        "1000", "", "备", QString::number(b9)}));
    EXPECT_EQ(gridRowTexts(*w->Grid1, 2, 2), QStringList({"2", "", "甲路10号"}));
    EXPECT_EQ(w->Grid1->colWidth(11), 0);
    EXPECT_EQ(w->StatusBar1->panelText(1), "正在刷新 记录数2");
    EXPECT_TRUE(w->StatusBar1->panelText(5).startsWith("统计完成!耗时"));
    EXPECT_TRUE(w->StatusBar1->panelText(5).endsWith("秒"));

    // The first building is chosen: its rooms, areas formatted, a null area empty.
    EXPECT_EQ(w->Text2_0->text(), "甲路9东楼");
    EXPECT_EQ(w->currentBuildingId(), b9);
    ASSERT_EQ(w->Grid2->rows(), 3);
    EXPECT_EQ(gridRowTexts(*w->Grid2, 1, 9),
              QStringList({"1", "2A", "CY-2", "1", "一室", "56.50", "40.00", "0.00", "…", QString::number(r2)}));
    EXPECT_EQ(gridRowTexts(*w->Grid2, 2, 9), QStringList({"2", "10", "", "", "", "", "", "", "…", QString::number(r10)}));
    EXPECT_EQ(w->Grid2->colWidth(9), 0);
    for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command4, w->Command9, w->Command6, w->Command8})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton* b : {w->Command5, w->Command7, w->Command10, w->Command13})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // Choosing a room enables its commands.
    w->Grid2->setRow(2);
    // Column 1 only chooses the room; it takes a click in column 8 to open the detail window.
    w->Grid2->setCol(1);
    w->Grid2_Click();
    for (QPushButton* b : {w->Command5, w->Command6, w->Command7, w->Command8, w->Command10, w->Command13})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->detailWindow());

    // A building without rooms.
    w->Grid1->setRow(2);
    w->Grid1_Click();
    EXPECT_EQ(w->Grid2->rows(), 1);
    EXPECT_EQ(w->Text2_0->text(), "甲路10号");
    // Command8 needs a building with rooms but no chosen room: it was on when the window opened
    // and goes off here. The other three need a chosen room.
    for (QPushButton* b : {w->Command5, w->Command7, w->Command8, w->Command10})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->Command6->isEnabled());
}

TEST_F(PropertyDataWindowTest, AnOfficeWithoutBuildingsAndALockedOffice)
{
    // The lock is on 103 and the defaults are on 01, so changing the office shows that both are
    // read again and not carried over.
    exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES ('103', 1, '2024-01-01')");
    exec("INSERT INTO 产业接管默认数据 (GYD_DH, 姓名, FWXZDH) VALUES ('01', '待售', '03')");
    auto w = open();
    EXPECT_TRUE(w->EditAllowed());
    EXPECT_EQ(w->DefaultHouseholdName(), "待售");
    EXPECT_EQ(w->DefaultHouseNature(), "03");
    w->Combo1->setListIndex(1);   // 103: no buildings, locked, no defaults
    EXPECT_FALSE(w->EditAllowed());
    EXPECT_EQ(w->DefaultHouseholdName(), "");
    EXPECT_EQ(w->DefaultHouseNature(), "");
    EXPECT_EQ(w->Grid1->rows(), 1);
    EXPECT_EQ(w->Grid2->rows(), 1);
    for (QPushButton* b : {w->Command1, w->Command3, w->Command4, w->Command9}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w->Command2->isEnabled());
    // isHidden() reports an explicit hide even though the window itself is not shown; isVisible()
    // would be false for every button here. Command2 is enabled and hidden at the same time.
    for (QPushButton* b : {w->Command2, w->Command3, w->Command9, w->Command6, w->Command10, w->Command5})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    for (QPushButton* b : {w->Command1, w->Command7, w->Command8, w->Command4, w->Command13})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    // The room tab keeps what the previous office left.
    EXPECT_EQ(w->Text2_0->text(), "甲路9东楼");
    EXPECT_TRUE(w->StatusBar1->panelText(5).startsWith("统计完成!耗时"));
}

TEST_F(PropertyDataWindowTest, ElapsedTextPutsAColonBeforeTheLastWholeDigit)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0.25, "0:0.2500"}, {12.3456, "1:2.3456"}, {123.4, "12:3.4000"}, {0, "0:0.0000"}};
    for (const auto& c : cases)
        EXPECT_EQ(ElapsedText(c.seconds), QStringLiteral("统计完成!耗时") + c.text + QStringLiteral("秒")) << c.seconds;
}

TEST_F(PropertyDataWindowTest, TheDetailColumnShowsTheRoomsPartsAndFacilities)
{
    exec("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, '客厅', '20平'), (?, '阳台', NULL), (?, NULL, '8平')", {r2, r2, r2});
    auto w = open();
    w->Grid2->setRow(1);
    w->Grid2->setCol(8);
    w->Grid2_Click();
    ASSERT_TRUE(w->detailWindow());
    EXPECT_EQ(w->detailWindow()->windowTitle(), "室详细信息");
    // The text starts with a line break, then each row gives name, tab, size and two line breaks.
    // A null part is left empty but its tab stays, so a room without rows yields just the first
    // line break.
    EXPECT_EQ(w->detailWindow()->Text1->toPlainText(), "\n客厅\t20平\n\n阳台\t\n\n\t8平\n\n");
    // The same window is refilled for a room without rows.
    Frm室详细信息* first = w->detailWindow();
    w->Grid2->setRow(2);
    w->Grid2->setCol(8);
    w->Grid2_Click();
    EXPECT_EQ(w->detailWindow(), first);
    EXPECT_EQ(first->Text1->toPlainText(), "\n");
    first->Command1_Click();
    EXPECT_FALSE(first->isVisible());
}

TEST_F(PropertyDataWindowTest, PrintButtonsDoNothingAndResizingShowsTheBuildingTab)
{
    auto w = open();
    const int rows = w->Grid1->rows();
    w->Command4->setEnabled(true);
    w->Command4->click();
    // Command13 is disabled until a room is chosen, and click() on a disabled button does nothing,
    // so without enabling it the test would prove nothing.
    w->Command13->setEnabled(true);
    w->Command13->click();
    EXPECT_EQ(w->Grid1->rows(), rows);
    EXPECT_TRUE(messages_.shown().empty());
    // The second tab is chosen first so that the return to tab 0 can be seen. Qt holds back the
    // resize event of a hidden widget until it is shown, hence show() and the event loop before
    // the check.
    w->SSTab1->setCurrentIndex(1);
    w->resize(w->width() + 40, w->height() + 30);
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
}

TEST_F(PropertyDataWindowTest, RowsWrittenByDialogsWidenColumnsOnlyAndKeepTheKeyHidden)
{
    auto w = open();
    const QFontMetricsF metrics(w->font());
    const int before = w->Grid1->colWidth(2);
    data::registry::BuildingGridRow wide;
    wide.L_ID = 77;
    wide.address = QString(60, u'长');
    // The grid holds the header and two buildings, so the new row is 3 and is numbered 3. Id 77
    // has no row in 楼表: the cells come from the values handed over.
    const int row = w->appendBuildingRow(wide);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(w->Grid1->textMatrix(3, 0), "3");
    EXPECT_EQ(w->buildingIdAt(3), 77);
    const int widened = w->Grid1->colWidth(2);
    EXPECT_GT(widened, before);
    // Widening must pass over the key column; any width above 0 would show the id to the clerk.
    EXPECT_EQ(w->Grid1->colWidth(11), 0);
    data::registry::BuildingGridRow narrow;
    narrow.L_ID = 77;
    narrow.address = "短";
    w->writeBuildingRow(3, narrow);
    EXPECT_EQ(w->Grid1->colWidth(2), widened);
    EXPECT_EQ(w->Grid1->textMatrix(3, 2), "短");

    // A dialog's room row shows the areas as stored, and no number when 室 is null.
    data::registry::RoomGridRow room;
    room.S_ID = 5;
    room.word = "B";
    room.buildingArea = "120";
    const int roomRow = w->appendRoomRow(room);
    // With 室 null the word B is not shown on its own either. The area stays "120", where a row
    // loaded from the database would read "120.00".
    EXPECT_EQ(gridRowTexts(*w->Grid2, roomRow, 9), QStringList({"3", "", "", "", "", "120", "", "", "…", "5"}));
    EXPECT_EQ(w->roomGridRow(5), roomRow);
    EXPECT_EQ(w->Grid2->colWidth(9), 0);
}

TEST_F(PropertyDataWindowTest, DefaultHouseholdsOfANewRoom)
{
    const QString today = "2024-03-15";
    // Either default, name or nature, is enough to create a household. With a name alone the
    // room's nature becomes an empty text and not null; without any default it stays null and
    // nothing is written.
    const struct {
        const char* name;
        const char* nature;
        int households;
        QString roomNature;   // 室表.房屋性质 after the call; "-" for null
    } cases[] = {
        {"", "", 0, "-"},
        {"待售", "", 1, ""},
        {"", "03", 1, "03"},
        {"待售", "01", 1, "01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.nature);
        exec("DELETE FROM 产业接管默认数据");
        // The first case has no default row at all. The row must be in place before open(), since
        // choosing the office reads the defaults.
        if (*c.name || *c.nature)
            exec("INSERT INTO 产业接管默认数据 (GYD_DH, 姓名, FWXZDH) VALUES ('01', ?, ?)",
                 {QString::fromUtf8(c.name), QString::fromUtf8(c.nature)});
        auto w = open();
        // Each case adds its own room and the counts go by S_ID, so rows of earlier cases do not
        // disturb them.
        const qint64 room = addRoom(b10, "301");
        w->生成默认业主(room);
        EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
        EXPECT_EQ(count("业主表", "S_ID = ?", {room}), c.households);
        EXPECT_EQ(count("业主信息变更", "S_ID = ? AND ZH_ID IS NULL AND 说明 = '产业接管默认' AND 变更日期 = ?", {room, today}),
                  c.households);
        // GG_GGRQ may carry a time after the date, so only its beginning is compared.
        EXPECT_EQ(count("WYXZ_GG", "S_ID = ? AND GG_SM = '产业接管默认' AND GG_GGRQ LIKE ?", {room, today + "%"}),
                  c.households);
        const QVariant nature = db().scalar("SELECT 房屋性质 FROM 室表 WHERE S_ID = ?", {room});
        EXPECT_EQ(nature.isNull() ? QString("-") : nature.toString(), c.roomNature);
        if (c.households) {
            const auto household = db().queryOne("SELECT 姓名, 说明 FROM 业主表 WHERE S_ID = ?", {room});
            EXPECT_EQ(household->text("姓名"), QString::fromUtf8(c.name));
            EXPECT_TRUE(household->isNull("说明"));   // not "新进户"
            // COALESCE lets a missing nature be stored as null or as an empty text.
            EXPECT_EQ(db().scalar("SELECT COALESCE(FWXZ_DH, '') FROM WYXZ_GG WHERE S_ID = ?", {room}).toString(),
                      QString::fromUtf8(c.nature));
        }
    }
}

TEST_F(PropertyDataWindowTest, AFailingLastWriteLeavesNoneOfTheDefaultRows)
{
    // The trigger refuses the history row. In SQLite RAISE(ABORT) undoes only the failing
    // statement and leaves the transaction open, so the household and change rows disappear only
    // if the whole transaction is rolled back.
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_history() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_history BEFORE INSERT ON WYXZ_GG FOR EACH ROW EXECUTE FUNCTION refuse_history()");
    } else {
        exec("CREATE TRIGGER refuse_history BEFORE INSERT ON WYXZ_GG BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    exec("INSERT INTO 产业接管默认数据 (GYD_DH, 姓名, FWXZDH) VALUES ('01', '待售', '01')");
    auto w = open();
    w->生成默认业主(r10);
    // The failure ends as one message to the user; the exception does not leave the method.
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    EXPECT_EQ(count("业主表"), 0);
    EXPECT_EQ(count("业主信息变更"), 0);
    EXPECT_EQ(count("WYXZ_GG"), 0);
    EXPECT_TRUE(db().scalar("SELECT 房屋性质 FROM 室表 WHERE S_ID = ?", {r10}).isNull());
}
