// The stand-alone rename screen: its entry row renames the household, a listed row is saved again
// without becoming a rename when it records a move-in or move-out.
#include "HouseholdChangeFixture.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "register/changes/Frm更名处理.h"
#include "register/households/frm业主及使用人信息管理.h"

#include <QScrollBar>
#include <QTableView>

class StandaloneRenameTest : public HouseholdChangeFixture {
protected:
    QString cell(int row, int col) const { return screen->MSFlexGrid1->textMatrix(row, col); }
    void typeAndEnter(const QString& text)
    {
        // Text1 edits whichever cell is current, and Text1_Enter takes its text for that cell and
        // moves on to the next, so consecutive calls fill a row from left to right. A refused text
        // leaves the cell current.
        screen->Text1->setText(text);
        screen->Text1_Enter();
    }
    // As a caller does: the household handed over, then the screen shown.
    void open()
    {
        screen->prepare(household, room101);
        screen->show();
    }
    std::unique_ptr<Frm更名处理> screen = std::make_unique<Frm更名处理>();
};

TEST_F(StandaloneRenameTest, TheEntryRowRenamesTheHousehold)
{
    screen->Form_Activate();
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1) << "no household handed over";

    // The changes go in as 2020, 2022, 2021, so the rows can match the dates checked below only if
    // the list is sorted by date instead of by ID.
    const qint64 moveIn = addChange(room101, "2020-05-01", "新进户", "王芳");
    addChange(room101, "2022-01-01", "更名", "王芳芳");
    addChange(room101, "2021-01-01", "迁出", "王芳");
    // With no WHERE, this ties each change just added to the household that open() hands over.
    exec("UPDATE 业主信息变更 SET ZH_ID = ?", {household});
    // The household screen is opened on the same household first, so the last check can tell
    // whether the rename reaches a window that is already open.
    frm业主及使用人信息管理 householdScreen;
    householdScreen.Combo1->setListIndex(0);
    householdScreen.TreeView1_NodeClick(householdScreen.TreeView1->findNode("ID" + QString::number(buildingId)));
    householdScreen.TreeView1_NodeClick(householdScreen.TreeView1->findNode(QString::number(room101) + 'S'));
    ASSERT_EQ(householdScreen.householdId(), household);

    open();
    // One heading row, three changes and the entry row make 5; the entry row is the last, row 4,
    // and is current on opening.
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 5);
    EXPECT_EQ(cell(1, 1), "2020-05-01");
    EXPECT_EQ(cell(3, 1), "2022-01-01");
    EXPECT_EQ(cell(1, 7), QString::number(moveIn));
    EXPECT_EQ(cell(4, 0), "4");
    EXPECT_EQ(screen->MSFlexGrid1->row(), 4);
    EXPECT_EQ(screen->Text1->text(), Now().date().toString("yyyy-MM-dd")) << "the entry row's date cell";

    // February has no 30th, so the date is refused and cell (4, 1) stays empty. The entry does not
    // move on: the next text is again taken as the date.
    typeAndEnter("2023-02-30");
    EXPECT_EQ(messages_.texts(), QStringList({"变更日期非法"}));
    EXPECT_EQ(cell(4, 1), "");
    typeAndEnter("2024/3/5");
    // Five texts fill columns 2 to 6: name, contact, workplace, identity number and remark. Enter
    // on the last one saves the rename and closes the screen, with no separate click on a save
    // button.
    for (const QString text : {"王芳芳", "", "乙厂", "310", "更正"}) typeAndEnter(text);

    EXPECT_TRUE(screen->closed());
    const Row h = *db().queryOne("SELECT * FROM 业主表 WHERE ZH_ID = ?", {household});
    EXPECT_EQ(h.text("姓名"), "王芳芳");
    // The contact was entered as an empty text and is stored as NULL, not as an empty string.
    EXPECT_TRUE(h.isNull("联系方式"));
    EXPECT_EQ(h.text("工作单位"), "乙厂");
    EXPECT_EQ(h.text("备注"), "更正");
    EXPECT_EQ(h.text("进户日期"), "2020-05-01");
    const Row c = *db().queryOne("SELECT * FROM 业主信息变更 ORDER BY ID DESC");
    EXPECT_EQ(c.text("说明"), "更名");
    EXPECT_EQ(c.text("变更日期"), "2024-03-05");
    EXPECT_EQ(c.toLongLong("S_ID"), room101);
    EXPECT_EQ(c.toLongLong("ZH_ID"), household);
    EXPECT_EQ(householdScreen.Text2[0]->text(), "王芳芳") << "the household screen shows the new name";
}

TEST_F(StandaloneRenameTest, ListedRowsAndDeleting)
{
    const qint64 moveIn = addChange(room101, "2020-05-01", "新进户", "王芳");
    const qint64 rename = addChange(room101, "2022-01-01", "更名", "王芳芳");
    exec("UPDATE 业主信息变更 SET ZH_ID = ?, 签报文号 = 'QB-1'", {household});
    for (const qint64 id : {moveIn, rename}) {
        SCOPED_TRACE(id);
        screen = std::make_unique<Frm更名处理>();
        open();
        const int row = id == moveIn ? 1 : 2;
        screen->MSFlexGrid1->setRow(row);
        screen->MSFlexGrid1->setCol(4);
        screen->MSFlexGrid1_Click();
        typeAndEnter("丙厂");
        // Column 7 holds the change's ID. Clicking it hides the box, and the workplace typed
        // before must still be there for the save.
        screen->MSFlexGrid1->setCol(7);
        screen->MSFlexGrid1_Click();
        EXPECT_FALSE(screen->Text1->isVisibleTo(screen.get())) << "the key is not edited";
        screen->Command2_Click();
        const Row c = *db().queryOne("SELECT * FROM 业主信息变更 WHERE ID = ?", {id});
        EXPECT_EQ(c.text("工作单位"), "丙厂");
        EXPECT_EQ(c.text("说明"), id == moveIn ? "新进户" : "更名") << "a move-in stays a move-in";
        EXPECT_EQ(c.text("签报文号"), "QB-1");
    }
    EXPECT_EQ(db().scalar("SELECT 姓名 FROM 业主表 WHERE ZH_ID = ?", {household}).toString(), "王芳") << "a listed row leaves the household";
    EXPECT_EQ(count("业主信息变更"), 2);

    // 删除 on the entry row sends nothing; on a listed row it asks first.
    screen = std::make_unique<Frm更名处理>();
    open();
    messages_.clear();
    screen->Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    screen->MSFlexGrid1->setRow(2);
    for (const int answer : {vb::vbNo, vb::vbYes}) {
        // The answer is queued before the click, because the question is asked inside it. No
        // leaves both changes; Yes takes the count from 2 to 1 and closes the screen.
        messages_.answer(answer);
        screen->Command3_Click();
    }
    EXPECT_EQ(messages_.texts(), QStringList({"是否要删除[王芳芳]?", "是否要删除[王芳芳]?"}));
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbExclamation);
    EXPECT_EQ(count("业主信息变更"), 1);
    EXPECT_TRUE(screen->closed());
}

TEST_F(StandaloneRenameTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 moveIn = addChange(room101, "2020-05-01", "新进户", "王芳");
    const qint64 rename = addChange(room101, "2022-01-01", "更名", "王芳芳");
    exec("UPDATE 业主信息变更 SET ZH_ID = ?", {household});
    open();
    FlexGrid& g = *screen->MSFlexGrid1;
    // Row 1's key now names row 2's change, and its cells other texts: its save and delete still
    // take row 1 as listed and typed.
    g.setTextMatrix(1, 7, QString::number(rename));
    g.setTextMatrix(1, 2, "篡改");
    g.setTextMatrix(1, 5, "篡改");
    g.setRow(1);
    g.setCol(4);
    screen->MSFlexGrid1_Click();
    typeAndEnter("丙厂");
    screen->Command2_Click();
    const Row first = *db().queryOne("SELECT * FROM 业主信息变更 WHERE ID = ?", {moveIn});
    EXPECT_EQ(first.text("姓名"), "王芳");
    EXPECT_EQ(first.text("工作单位"), "丙厂");
    EXPECT_TRUE(first.isNull("身份证"));
    EXPECT_EQ(db().scalar("SELECT 姓名 FROM 业主信息变更 WHERE ID = ?", {rename}).toString(), "王芳芳");

    screen = std::make_unique<Frm更名处理>();
    open();
    // The same swap for the delete: the question names 王芳芳 and the row removed is the rename,
    // though the cells now point at the move-in.
    screen->MSFlexGrid1->setTextMatrix(2, 7, QString::number(moveIn));
    screen->MSFlexGrid1->setTextMatrix(2, 2, "篡改");
    screen->MSFlexGrid1->setRow(2);
    messages_.clear();
    messages_.answer(vb::vbYes);
    screen->Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否要删除[王芳芳]?"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主信息变更 WHERE ID = ?", {rename}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主信息变更 WHERE ID = ?", {moveIn}).toInt(), 1);

    // The entry row's cells typed behind the screen's back are not the rename's.
    screen = std::make_unique<Frm更名处理>();
    open();
    const int entry = screen->MSFlexGrid1->rows() - 1;
    screen->MSFlexGrid1->setTextMatrix(entry, 7, QString::number(moveIn));
    screen->MSFlexGrid1->setTextMatrix(entry, 2, "篡改");
    typeAndEnter("2024-03-05");
    // Together with the date these are the six entries of the row. The household takes the typed
    // 王五, not the altered cell, and the key put in column 7 does not turn the new rename into a
    // change of the move-in.
    for (const QString text : {"王五", "", "", "", ""}) typeAndEnter(text);
    EXPECT_EQ(db().scalar("SELECT 姓名 FROM 业主表 WHERE ZH_ID = ?", {household}).toString(), "王五");
    EXPECT_EQ(db().scalar("SELECT 姓名 FROM 业主信息变更 WHERE ID = ?", {moveIn}).toString(), "王芳");
}

TEST_F(StandaloneRenameTest, TheListLoadsWhenShownAndScrollingHidesTheBox)
{
    for (int day = 1; day <= 28; ++day) addChange(room101, QString("2021-02-%1").arg(day, 2, 10, QChar('0')), "更名", "王芳");
    exec("UPDATE 业主信息变更 SET ZH_ID = ?", {household});
    screen->prepare(household, room101);
    // A rename recorded after the hand-over and before the screen shows is listed.
    exec("UPDATE 业主信息变更 SET 姓名 = '王芳芳' WHERE 变更日期 = '2021-02-28'");
    screen->resize(420, 360);
    screen->show();
    FlexGrid& g = *screen->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 30);
    EXPECT_EQ(cell(28, 2), "王芳芳");
    EXPECT_TRUE(screen->Text1->isVisible()) << "open on the entry row";

    // The screen shown again (a restore, a message box) keeps what was typed.
    typeAndEnter("2024-03-05");
    // Showing the window a second time must not load the list again, or the date just typed would
    // be lost.
    screen->hide();
    screen->show();
    EXPECT_EQ(cell(29, 1), "2024-03-05");

    QScrollBar& bar = *g.view()->verticalScrollBar();
    // Setting a scroll bar to the value it already has signals nothing, so it must be away from 0
    // first for the next line to be a real scroll.
    ASSERT_GT(bar.value(), 0) << "the entry row is scrolled into view";
    bar.setValue(0);
    EXPECT_FALSE(screen->Text1->isVisible());
    g.setRow(1);
    g.setCol(2);
    screen->MSFlexGrid1_Click();
    EXPECT_TRUE(screen->Text1->isVisible());
    QScrollBar& across = *g.view()->horizontalScrollBar();
    ASSERT_GT(across.maximum(), 0);
    across.setValue(across.maximum());
    EXPECT_FALSE(screen->Text1->isVisible());
}
