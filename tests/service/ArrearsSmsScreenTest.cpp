// The arrears SMS reminder screen, driven through its controls and handlers.
#include "ArrearsFixture.h"

#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/Paths.h"
#include "platform/StatusBar.h"
#include "service/sms/SmsTexts.h"
#include "service/sms/frm欠费短信提醒.h"
#include "shell/ExcelExportHandOff.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringEncoder>

namespace {

// Each test runs on six list rows that differ in what sending depends on: a usable mobile, a
// malformed one, none at all, and two households sharing one address. The tests call the handlers
// directly after setting the controls, as a user's click would.
class ArrearsSmsScreenTest : public ArrearsFixture {
protected:
    void SetUp() override
    {
        ArrearsFixture::SetUp();
        // Must come before a screen is opened, because the screen loads its front and back texts
        // from the program folder when it is created.
        setProgramFolders(temp_.path(), temp_.path());
        // The base fixture leaves 王二 without a mobile. With one, both households of room 101 can
        // be ticked, and their different numbers show which of them a shared message goes to.
        exec("UPDATE 业主表 SET 移动电话 = '13900000002' WHERE ZH_ID = ?", {movedOut});
        // 孙五 has no mobile, so that row cannot be ticked. 周八's malformed number can be ticked and
        // is refused only when sending.
        const qint64 sun = addHousehold(room102, "孙五", QString(), QString());
        const qint64 zhou = addHousehold(addRoom(building10, "301", QString()), "周八", QString(), "1390000");
        addReceivable(household101, "001", "202603", "100");
        addReceivable(household101, "002", "202603", "30");
        addReceivable(movedOut, "001", "202602", "80");
        addReceivable(li, "001", "202603", "50");
        addReceivable(sun, "001", "202603", "60");
        addReceivable(zhou, "001", "202603", "70");
    }
    void TearDown() override
    {
        // The folders are set outside the fixture object, so they are cleared here to keep a later
        // test from using this test's temporary folder.
        setProgramFolders({}, {});
        ArrearsFixture::TearDown();
    }

    std::unique_ptr<frm欠费短信提醒> open() { return std::make_unique<frm欠费短信提醒>(); }
    // The office 01, every item ticked, the list for March 2026.
    std::unique_ptr<frm欠费短信提醒> listed()
    {
        // The office, the items and the month have to be set before the statistic runs, as it
        // reads them from the controls. The list comes back with no row ticked.
        auto s = open();
        s->Combo1->setListIndex(0);
        s->Check3->setChecked(true);
        s->DTPicker1->setDate(QDate(2026, 3, 1));
        s->Command1_Click();
        return s;
    }
    // Starts at 1 because row 0 is the header, so cell 0 of the result belongs to grid row 1.
    static QStringList column(const frm欠费短信提醒& s, int col)
    {
        QStringList cells;
        for (int r = 1; r < s.MSFlexGrid1->rows(); ++r) cells << s.MSFlexGrid1->textMatrix(r, col);
        return cells;
    }
    // Element 0 is grid row 1, as in column().
    static QList<bool> ticks(const frm欠费短信提醒& s)
    {
        QList<bool> t;
        for (int r = 1; r < s.MSFlexGrid1->rows(); ++r) t << s.isTicked(r);
        return t;
    }
    // The click handler works on the grid's current row, so the row is set first. A second click
    // on a ticked row unticks it.
    static void click(frm欠费短信提醒& s, int row)
    {
        s.MSFlexGrid1->setRow(row);
        s.MSFlexGrid1_Click();
    }
    // Sorted by ID, so the index of a row is its place in the order of queueing.
    Rows queued() { return db().query("SELECT 部门代号, 电话号码, 发送内容, 发送时间 FROM 发送短信表 ORDER BY ID"); }
    // The marker keeps a file that cannot be opened apart from one that is empty.
    QByteArray fileBytes(const QString& name)
    {
        QFile f(temp_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Returns nothing because ASSERT_TRUE leaves the function with a plain return.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(temp_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Rows: 1 10号楼201室 李三 物业费, 2 10号楼301室 周八 物业费 (malformed mobile), 3 9号楼东101室 王二
// 物业费, 4 and 5 9号楼东101室 陈一 水费 and 物业费, 6 9号楼东102室 孙五 物业费 (no mobile).
TEST_F(ArrearsSmsScreenTest, LoadsTheDepartmentsOfficesTheItemTreeAndAListOfHouseholdsAndItems)
{
    auto s = listed();
    QStringList offices;
    for (int i = 0; i < s->Combo1->ListCount(); ++i) offices << s->Combo1->List(i);
    EXPECT_EQ(offices, QStringList({"01 一号苑", "05 商铺", "10 十号苑"}));

    // Children are indented by two blanks. The ended 电费, the item without a display name and the
    // category with ended items only are absent, and codes 001 and 003 share one node.
    QStringList nodes;
    for (const TreeNode* n : s->TreeView1->nodes()) nodes << (n->parentNode() ? "  " : "") + n->text();
    EXPECT_EQ(nodes, QStringList({"公用事业", "  水费", "其他", "  物业费", "物业类", "  物业费"}));
    // Both 物业费 nodes ticked: the name counts once.
    EXPECT_EQ(column(*s, 2), QStringList({"10号楼201室", "10号楼301室", "9号楼东101室", "9号楼东101室", "9号楼东101室",
                                          "9号楼东102室"}));
    EXPECT_EQ(column(*s, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(*s, 4), QStringList({"物业费", "物业费", "物业费", "水费", "物业费", "物业费"}));
    // The period runs from the first to the last unpaid month of the row, so a single month
    // appears on both sides of the dash.
    EXPECT_EQ(column(*s, 5), QStringList({"202603-202603", "202603-202603", "202602-202602", "202603-202603",
                                          "202603-202603", "202603-202603"}));
    EXPECT_EQ(column(*s, 6), QStringList({"50.00", "70.00", "80.00", "30.00", "100.00", "60.00"}));
    EXPECT_EQ(ticks(*s), QList<bool>({false, false, false, false, false, false}));
    // Two truth values are compared, so even rows must have the grey background and odd rows must
    // not.
    for (int r = 1; r <= 6; ++r)
        for (int c : {2, 7}) EXPECT_EQ(s->MSFlexGrid1->cellBackColor(r, c) == vbRgb(224, 224, 224), r % 2 == 0) << r;
}

TEST_F(ArrearsSmsScreenTest, ColumnsGrowToTheirTextsAndNeverShrink)
{
    auto s = open();
    const int designed = s->MSFlexGrid1->colWidth(2);
    s->Combo1->setListIndex(0);
    s->Check3->setChecked(true);
    s->DTPicker1->setDate(QDate(2026, 3, 1));
    s->Command1_Click();
    const int grown = s->MSFlexGrid1->colWidth(2);
    EXPECT_GT(grown, designed);
    // The width is the measured text plus 95, with one unit left for rounding: a text of 60.4 may
    // give 155 or 156.
    const double text = windowTextMeasure(*s)("9号楼东101室");
    EXPECT_GE(grown, int(text + 95));
    EXPECT_LE(grown, int(text + 95) + 1);
    // No receivable is that old, so the list empties, and the column still keeps the width it had
    // grown to.
    s->DTPicker1->setDate(QDate(2020, 1, 1));
    s->Command1_Click();
    EXPECT_EQ(s->MSFlexGrid1->colWidth(2), grown);
}

TEST_F(ArrearsSmsScreenTest, TheStatisticNeedsAnOfficeAndATickedItemAndKeepsTheListOtherwise)
{
    auto s = listed();
    // Each refusal is reached alone: first no office with every item ticked, then an office with
    // no item ticked.
    s->Combo1->setListIndex(-1);
    s->Command1_Click();
    s->Combo1->setListIndex(0);
    s->Check3->setChecked(false);
    s->TreeView1->findNode("S物业类")->setChecked(true);   // a category alone counts for nothing
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择管理处！", "未选择收费项目，请选择收费项目！"}));
    // The header and the six rows of the earlier statistic, which neither refusal has cleared.
    EXPECT_EQ(s->MSFlexGrid1->rows(), 7);
}

TEST_F(ArrearsSmsScreenTest, TickingRules)
{
    auto s = listed();
    click(*s, 6);   // no mobile number
    click(*s, 4);
    EXPECT_EQ(ticks(*s), QList<bool>({false, false, false, true, false, false}));
    // Ticks every row that has a mobile, including row 2 with its malformed number. Row 6 stays
    // unticked, just as when it is clicked.
    s->Check1->setChecked(true);
    EXPECT_EQ(ticks(*s), QList<bool>({true, true, true, true, true, false}));
    click(*s, 1);
    s->Check1->setChecked(false);
    EXPECT_EQ(ticks(*s), QList<bool>({false, false, false, false, false, false}));

    // A category passes its state to its items; an item changes itself only.
    s->Check3->setChecked(false);
    // A category's key in the tree is "S" followed by its name.
    TreeNode* category = s->TreeView1->findNode("S公用事业");
    category->setChecked(true);
    // Setting the tick in code does not reach the items. The handler passes it on, so the test has
    // to call it as well.
    s->TreeView1_NodeCheck(category);
    TreeNode* water = category->childNode(0);
    EXPECT_TRUE(water->checked());
    water->setChecked(false);
    s->TreeView1_NodeCheck(water);
    EXPECT_TRUE(category->checked());
    EXPECT_FALSE(s->TreeView1->findNode("S物业类")->checked());
}

TEST_F(ArrearsSmsScreenTest, OneMessagePerTickedAddressQueuedOncePerStatistic)
{
    auto s = listed();
    s->setFrontText("您好：\r\n您尚欠");
    s->setBackText("，请尽快缴纳。");
    // A ticked, B not, C on one of its rows, D cannot be ticked: two messages.
    for (int row : {1, 4, 6}) click(*s, row);
    s->Command5_Click();
    Rows rows = queued();
    ASSERT_EQ(rows.size(), 2u);
    // Every item ends in "; ", the last one too, which is why the separator meets the comma that
    // opens the back text.
    EXPECT_EQ(rows[0].text("发送内容"), "10号楼201室您好：\r\n您尚欠物业费 50.00; ，请尽快缴纳。");
    EXPECT_EQ(rows[0].text("电话号码"), "13900000003");
    EXPECT_EQ(rows[1].text("发送内容"), "9号楼东101室您好：\r\n您尚欠水费 30.00; ，请尽快缴纳。");
    EXPECT_EQ(rows[1].text("电话号码"), "13900000001");
    EXPECT_EQ(rows[1].text("部门代号"), "D1");
    EXPECT_EQ(rows[1].text("发送时间"), "2026-03-15 10:30:00");
    EXPECT_EQ(s->StatusBar1->panelText(1), "发送结束！");
    // Sending leaves the ticks in place, so the next click plans the same two messages again and
    // the record of this run drops both.
    EXPECT_EQ(ticks(*s), QList<bool>({true, false, false, true, false, false}));

    s->Command5_Click();
    EXPECT_EQ(queued().size(), 2u);

    // Two households of one room: one message, to the number of the last ticked row.
    click(*s, 3);
    // Row 3 joins row 4 under one address, which makes a new text and so a third message. Row 1's
    // message is unchanged and is left out.
    s->Command5_Click();
    rows = queued();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].text("发送内容"), "9号楼东101室您好：\r\n您尚欠物业费 80.00; 水费 30.00; ，请尽快缴纳。");
    EXPECT_EQ(rows[2].text("电话号码"), "13900000001");
    // With row 4 unticked, row 3 is the last ticked row of the address, so the message goes to
    // 王二's number and lists his 80.00 alone.
    click(*s, 4);
    s->Command5_Click();
    ASSERT_EQ(queued().size(), 4u);
    EXPECT_EQ(queued()[3].text("电话号码"), "13900000002");
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ArrearsSmsScreenTest, MalformedNumbersAreNamedAndANewStatisticStartsAfresh)
{
    auto s = listed();
    s->Check1->setChecked(true);
    s->Command5_Click();
    // Rows 1 to 5 are ticked at three addresses. Rows 3 to 5 share one message and row 2 is
    // refused, which leaves two.
    EXPECT_EQ(queued().size(), 2u);
    ASSERT_EQ(messages_.texts(), QStringList({"下列地址的移动电话号码不正确，未发送短信：\r\n10号楼301室"}));
    s->Command1_Click();
    EXPECT_EQ(ticks(*s), QList<bool>({false, false, false, false, false, false}));
    // The statistic clears the row ticks but not this box. It has to go off and on again, since
    // setting a checked box to checked signals no change.
    s->Check1->setChecked(false);
    s->Check1->setChecked(true);
    s->Command5_Click();
    EXPECT_EQ(queued().size(), 4u);   // the same messages again after a new statistic
}

TEST_F(ArrearsSmsScreenTest, AFailingSendQueuesNothingAndCountsNothingAsSent)
{
    // Refuses the second of the two messages. The first has been inserted by then, so an empty
    // queue proves that the whole send is undone.
    refuseInserts("发送短信表", "NEW.电话号码 = '13900000001'");
    auto s = listed();
    for (int row : {1, 4}) click(*s, row);
    s->Command5_Click();
    EXPECT_EQ(queued().size(), 0u);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].contains("refused")) << messages_.texts()[0].toStdString();
    EXPECT_NE(s->StatusBar1->panelText(1), "发送结束！");
    // PostgreSQL requires the table's name when a trigger is dropped, while SQLite accepts only
    // the trigger's name.
    exec("DROP TRIGGER refuse_insert" + QString(onPostgres() ? " ON 发送短信表" : ""));
    s->Command5_Click();
    // The rows are still ticked and the failed send was not recorded, so the retry queues both
    // messages, including the one whose insert had succeeded.
    EXPECT_EQ(queued().size(), 2u);
}

TEST_F(ArrearsSmsScreenTest, SendingWithoutRows)
{
    auto s = open();
    s->Command5_Click();   // the one empty row before a statistic: nothing to queue
    EXPECT_EQ(s->StatusBar1->panelText(1), "发送结束！");
    s->Combo1->setListIndex(0);
    s->Check3->setChecked(true);
    s->DTPicker1->setDate(QDate(2020, 1, 1));
    // This list has the header only, unlike the new screen with its one empty row, and here
    // sending answers with a message box.
    s->Command1_Click();
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    s->Command5_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "您没有需要发送的欠费信息！");
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(queued().size(), 0u);
}

TEST_F(ArrearsSmsScreenTest, TheTextsAreKeptBesideTheProgram)
{
    QStringEncoder gbk("GBK");
    // The files are stored in GBK with CRLF line ends. The line end after the last line is not
    // part of the text.
    writeFile(service::kSmsTopFile, gbk.encode(QStringLiteral("\r\n\r\n您好\r\n\r\n第二行\r\n")));
    writeFile(service::kSmsBottomFile, gbk.encode(QStringLiteral("旧的末段\r\n")));
    auto s = open();
    EXPECT_EQ(s->frontText(), "您好\r\n\r\n第二行");   // leading empty lines skipped, inner ones kept
    EXPECT_EQ(s->backText(), "旧的末段");

    // Saving trims the outer blanks and closes the text with one CRLF. The empty back text is not
    // written at all, so its file keeps the old content.
    s->setFrontText("  第一行\r\n第二行  ");
    s->setBackText("");
    s->Command4_Click();
    EXPECT_EQ(fileBytes(service::kSmsTopFile), gbk.encode(QStringLiteral("第一行\r\n第二行\r\n")));
    EXPECT_EQ(fileBytes(service::kSmsBottomFile), gbk.encode(QStringLiteral("旧的末段\r\n")));   // untouched

    auto again = open();
    EXPECT_EQ(again->frontText(), "第一行\r\n第二行");
    // The box separates lines with \n, while frontText() returns the \r\n that the files and
    // messages use.
    EXPECT_EQ(again->Text1->toPlainText(), "第一行\n第二行");   // two lines in the box
    EXPECT_EQ(again->backText(), "旧的末段");
}

TEST_F(ArrearsSmsScreenTest, TheExportIsTitledWithTodaysMonth)
{
    std::vector<ExcelExportRequest> seen;
    const auto previous = ShowExcelExport;
    // The export is called through a replaceable function, so the request can be recorded without
    // opening a window. It must be put back afterwards, because the lambda refers to a local
    // vector of this test.
    ShowExcelExport = [&](const ExcelExportRequest& r) { seen.push_back(r); };
    auto s = listed();
    // Moved away from the current month after the statistic, so a title taken from the picker
    // would read 202501.
    s->DTPicker1->setDate(QDate(2025, 1, 1));
    s->Command2_Click();
    ShowExcelExport = previous;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mainTitle, "应收帐款到期提醒清单");
    EXPECT_EQ(seen[0].sheetName, "应收帐款到期提醒清单");
    EXPECT_EQ(seen[0].secondTitle, "统计截止年月：202603");
    EXPECT_EQ(seen[0].sourceGrid, s->MSFlexGrid1);
    EXPECT_TRUE(seen[0].modal);
    ASSERT_EQ(seen[0].columns.size(), 8u);
    for (const ExcelExportRequest::Column& c : seen[0].columns) EXPECT_TRUE(c.chosen) << c.heading.toStdString();
}

} // namespace
