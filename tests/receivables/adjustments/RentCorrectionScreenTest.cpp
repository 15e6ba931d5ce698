/*
 * Drives the rent correction screen through its widgets and event handlers and compares tree
 * texts, messages and stored amounts. Choosing an office in Combo6 fills the tree, a clicked
 * household node plus Command1 lists its receivables in Grid1, and SSCommand3 or SSCommand4 writes
 * the amount typed in Text1. SetUp stores the ids of the buildings, rooms and households it
 * inserts, and the tests build tree keys and expected rows from them. WYZJ rows are added by the
 * correction test itself, before it lists them.
 */
#include "HouseholdScreenFixture.h"

#include "data/receivables/ReceivablePayment.h"
#include "receivables/adjustments/frm临时租金单据修正.h"

class RentCorrectionScreenTest : public HouseholdScreenFixture {
protected:
    void SetUp() override
    {
        HouseholdScreenFixture::SetUp();
        // Building 12/3/5 with room 601 (two households, the later move-in first) and room 601 of
        // a second building without lane and sub-lane; a room of nature 99 stays out of the tree.
        lane = db().insert("INSERT INTO 楼表 (管理处, 地址1, 弄, 支弄, 号) VALUES ('01', '乙路', '12', '3', '5')", {}, "L_ID");
        room = db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, '601', '01')", {lane}, "S_ID");
        // The household that moved out gets the lower id, so a tree in id order would show 赵六
        // before 王五 and fail the tree test.
        old = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, '迁出', '赵六', '2019-01-01')",
                          {room}, "ZH_ID");
        current = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, '新进户', '王五', '2022-01-01')",
                              {room}, "ZH_ID");
        // 弄 and 支弄 stay Null here; a search key writes them as empty parts, as in "//5/601".
        plain = db().insert("INSERT INTO 楼表 (管理处, 地址1, 号) VALUES ('01', '丙路', '5')", {}, "L_ID");
        plainRoom = db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, '601', '02')", {plain}, "S_ID");
        db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, '602', '99')", {plain}, "S_ID");
    }
    // Gives the current household a receivable of 100 for item 001. `takenColumn` marks the row as
    // no longer open; the same date text serves for 发票号码 too, since the test needs the column
    // filled and not a realistic invoice number.
    qint64 receivable(const QString& month, const QString& takenColumn = {})
    {
        const qint64 id = db().insert(
            "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX, FWXZ_DH) VALUES (?, '001', ?, 100, '壹佰元整', '01')",
            {current, month}, "ZJ_ID");
        if (!takenColumn.isEmpty()) exec("UPDATE WYZJ SET " + takenColumn + " = '2024-06-01' WHERE ZJ_ID = ?", {id});
        return id;
    }
    // Household nodes are keyed by id plus "Z", room nodes by id plus "S". A failing ASSERT_TRUE
    // returns from this helper alone; the calling test runs on.
    void chooseHousehold(frm临时租金单据修正& s)
    {
        s.Combo6->setListIndex(s.Combo6->findText("01 一号管理处"));
        TreeNode* node = s.TreeView1->findNode(QString::number(current) + "Z");
        ASSERT_TRUE(node);
        s.TreeView1->setSelectedNode(node);
        s.TreeView1_NodeClick(node);
    }
    // The row must exist and hold an amount, because the optional is dereferenced without a check.
    Money amountOf(qint64 id) { return *Money::fromVariant(db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {id})); }

    qint64 lane = 0, room = 0, old = 0, current = 0, plain = 0, plainRoom = 0;
};

TEST_F(RentCorrectionScreenTest, TheTreeKeepsEachRoomTogetherWithItsNewestHouseholdFirst)
{
    // A second room 601 in the same building, added later: rooms of one 室 must not interleave.
    const qint64 twin = db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, '601', '01')", {lane}, "S_ID");
    // By 室 and move-in date alone, 钱七 (2023) would come ahead of 王五 (2022) and split the first 601
    // from its households.
    db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, '新进户', '钱七', '2023-01-01')", {twin}, "ZH_ID");
    // Rooms follow 室 as text, whatever its length.
    for (const char* number : {"95", "1001"})
        db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, ?, '02')", {plain, QString::fromUtf8(number)}, "S_ID");
    frm临时租金单据修正 s;
    s.Combo6->setListIndex(s.Combo6->findText("01 一号管理处"));
    // As text "1001" < "601" < "95", and 丙路 precedes 乙路 although its building was inserted later.
    // Room 602 is absent because of its nature 99, while rooms without a household still show.
    EXPECT_EQ(treeTexts(*s.TreeView1), QStringList({"丙路", "  1001", "  601", "  95", "乙路", "  601", "    王五",
                                                    "    赵六已迁出", "  601", "    钱七"}));
}

TEST_F(RentCorrectionScreenTest, TheAddressSearchFindsTheRoomOfItsKey)
{
    frm临时租金单据修正 s;
    // A `roomId` of 0 means no room is expected, and an empty message means the search must stay
    // silent.
    struct Case {
        const char* key;
        qint64 roomId;
        const char* message;
    };
    // The parts are 弄/支弄/号/室. Both buildings have a 601, so the leading parts must decide; 602
    // exists under 丙路 alone, so asking for it in 12/3/5 finds nothing.
    const Case cases[] = {{"12/3/5/601", room, ""}, {"//5/601", plainRoom, ""}, {"12/3/5/602", 0, "未查到匹配数据"}};
    for (const Case& c : cases) {
        messages_.clear();
        s.Text3->setText(QString::fromUtf8(c.key));
        // 13 is the code of the Enter key, which starts the search.
        s.Text3_KeyPress(13);
        EXPECT_EQ(messages_.texts(), c.message[0] ? QStringList({QString::fromUtf8(c.message)}) : QStringList()) << c.key;
        if (c.roomId) {
            ASSERT_TRUE(s.TreeView1->selectedNode());
            EXPECT_EQ(s.TreeView1->selectedNode()->key(), QString::number(c.roomId) + "S");
        }
    }
    // A room of an office the user may not see: nothing happens and nothing is said.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '二号', 1, 'D1')");
    const qint64 other = db().insert("INSERT INTO 楼表 (管理处, 号) VALUES ('02', '9')", {}, "L_ID");
    db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, '1', '01')", {other}, "S_ID");
    messages_.clear();
    s.Text3->setText("//9/1");
    s.Text3_KeyPress(13);
    EXPECT_TRUE(messages_.shown().empty());
    // The selection still stands on the room found by "//5/601": neither the key without a match
    // nor the one of the other office moved it.
    EXPECT_EQ(s.TreeView1->selectedNode()->key(), QString::number(plainRoom) + "S");
}

TEST_F(RentCorrectionScreenTest, CorrectsOpenRowsAndNamesTheRowsLeft)
{
    // Ascending months fix the grid order, so this row is grid row 1 and the paid one is row 2.
    // `paidLater` is still open when the screen lists it.
    const qint64 open = receivable("202401");
    const qint64 paid = receivable("202402", "ZJ_SKRQ");
    const qint64 invoiced = receivable("202403", "发票号码");
    const qint64 settled = receivable("202404", "ZJ_JZRQ");
    const qint64 paidLater = receivable("202405");
    frm临时租金单据修正 s;
    chooseHousehold(s);
    s.Command1_Click();
    ASSERT_EQ(s.Label5->text(), "记录数:5");

    // A second workstation collects a row after it was listed.
    auto other = Db::open(connectionString());
    data::receivables::ReceivablePayment p;
    p.id = paidLater;
    p.amount = Money::fromInteger(100);
    p.paidAt = QStringLiteral("2024-06-02 10:00:00");
    {
        Transaction t(*other);
        // An empty result means no payment was refused. The commit below has to come before the
        // corrections, so that the screen meets a row that changed after it was listed.
        ASSERT_TRUE(data::receivables::PayReceivables(*other, {p}).empty());
        t.commit();
    }

    // Cells altered behind the screen's back: the corrections and their messages take the rows as listed.
    for (int r = 1; r < s.Grid1->rows(); ++r) {
        s.Grid1->setTextMatrix(r, frm临时租金单据修正::CMonth, "209901");
        s.Grid1->setTextMatrix(r, frm临时租金单据修正::CAmount, "abc");
    }

    // Single: a text that is not an amount is refused, also with a unit after the number.
    s.Grid1->setRow(2);
    // Row 2 is already paid, yet each click reports the amount: the text is checked before the
    // state of the row. "12.34567" is a plain number, but its five decimals are refused as well.
    for (const char* typed : {"元12", "12.5元", "1 2", "12.34567"}) {
        messages_.clear();
        s.Text1->setText(QString::fromUtf8(typed));
        s.SSCommand3_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"请输入正确的修正后金额"})) << typed;
    }
    EXPECT_EQ(amountOf(open), Money::fromInteger(100));
    messages_.clear();
    // Blanks around the number are accepted, unlike the one inside "1 2". The message shows 202402
    // and 100.00, not the 209901 and "abc" put into the cells.
    s.Text1->setText(" 12.5 ");
    s.SSCommand3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"下列应收款已收款、开票或结账，未修正：\n001 物业管理费 202402 100.00"}));
    EXPECT_EQ(amountOf(paid), Money::fromInteger(100));

    messages_.clear();
    // Corrects the whole list, and not all-or-nothing: the open row takes 12.5 while the other
    // four are named and keep 100. The row of 202405 is among them although it was listed as open,
    // so the stored state decides.
    s.SSCommand4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"下列应收款已收款、开票或结账，未修正：\n001 物业管理费 202402 100.00\n"
                                              "001 物业管理费 202403 100.00\n001 物业管理费 202404 100.00\n"
                                              "001 物业管理费 202405 100.00"}));
    EXPECT_EQ(amountOf(open), *Money::parse(u"12.5"));
    for (qint64 id : {paid, invoiced, settled, paidLater}) EXPECT_EQ(amountOf(id), Money::fromInteger(100));
    // Listed again by 查询.
    EXPECT_EQ(s.Grid1->textMatrix(1, frm临时租金单据修正::CAmount), "12.50");
    // The capitals are compared with the stored ZJ_DX, so the grid must show what the table holds
    // after the correction.
    EXPECT_EQ(s.Grid1->textMatrix(1, frm临时租金单据修正::CCapitals), db().scalar("SELECT ZJ_DX FROM WYZJ WHERE ZJ_ID = ?", {open}).toString());
}

TEST_F(RentCorrectionScreenTest, QueryAsksForTheItemAndTheHousehold)
{
    frm临时租金单据修正 s;
    s.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择住户"}));
    messages_.clear();
    // Clears the item, so that once a household is chosen the item is what the query still lacks.
    s.Combo3->setListIndex(-1);
    chooseHousehold(s);
    s.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择收费项目"}));
}
