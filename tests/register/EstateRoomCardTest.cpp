/*
 * Checks the room card: where it is placed, what its first page says, how its panes fill, and the
 * charges list it shares with a separate window. Most tests insert rows by SQL, mark a cell on the
 * dashboard, open the card through Picture3_Click and switch panes with TabStrip1_Click. Where
 * only the figures matter, ReadRoomCard is called without a form. The month that counts as current
 * comes from the fixture's clock, set to March 2026, or is passed in as "202603".
 */
#include "EstateFixture.h"

#include "register/estate/ChargesList.h"
#include "register/estate/RoomCardData.h"
#include "register/estate/frm业户缴费信息.h"

class EstateRoomCardTest : public EstateFixture {
protected:
    // Marks the room cell and opens its card.
    std::unique_ptr<frm产业信息> openCard(int row, int col)
    {
        auto form = openDashboard();
        click(*form, row, col);
        form->Picture3_Click();
        return form;
    }
    // Inserts one charge row. Without paidOn the charge is unpaid, and without parking it belongs
    // to no parking space. The amount is passed as text, so a value such as "120.5" does not go
    // through a double on its way in.
    void receivable(qint64 household, const QString& item, const QString& month, const QString& amount,
                    const QVariant& paidOn = {}, const QVariant& parking = {})
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, DJ_ID) VALUES (?, ?, ?, ?, ?, ?)",
             {household, item, month, amount, paidOn, parking});
    }
    static QStringList column(const FlexGrid& g, int c)
    {
        QStringList out;
        // Starts after the fixed rows, so the headings stay out of the comparison.
        for (int r = g.fixedRows(); r < g.rows(); ++r) out << g.textMatrix(r, c);
        return out;
    }
};

TEST(RoomCardPlacement, BesideTheMarkerInsideTheWindow)
{
    const QSize card(200, 150), inner(400, 300);
    // The card starts at the marker's right edge, 100 + 50 = 150, level with its top.
    EXPECT_EQ(PlaceRoomCard({100, 100, 50, 40}, card, inner, 42), QRect(150, 100, 200, 150));
    // On the right it would reach 350 + 200 = 550 in a window 400 wide, so it goes to the left of
    // the marker: 300 - 200 = 100.
    EXPECT_EQ(PlaceRoomCard({300, 100, 50, 40}, card, inner, 42), QRect(100, 100, 200, 150));   // right edge
    // The card's bottom edge lands at 150 + 150 = 300, the window's full height, and it is not
    // moved.
    EXPECT_EQ(PlaceRoomCard({100, 150, 50, 40}, card, inner, 42), QRect(150, 150, 200, 150));   // within the allowance
    // Its bottom edge would be at 400, beyond 300 + 42, so the card is lined up with the marker's
    // bottom edge instead: 250 + 40 - 150 = 140.
    EXPECT_EQ(PlaceRoomCard({100, 250, 50, 40}, card, inner, 42), QRect(150, 140, 200, 150));   // bottom edge
}

TEST_F(EstateRoomCardTest, StandardsAreComparedPerSquareMetre)
{
    exec("INSERT INTO 分等收费标准 (管理处, 代号, 金额) VALUES ('01', 'A', 2.5)");
    // JE is the amount for the whole room and the standard is per square metre, so JE is divided
    // by the area of 100 before comparing: 250 gives 2.50 and matches, 251 gives 2.51 and is
    // flagged.
    exec("INSERT INTO WYDJ (ZH_ID, 分等标准, JE) VALUES (?, 'A', 250)", {household101});
    for (const auto& [amount, actual, flagged] :
         std::vector<std::tuple<QString, QString, bool>>{{"250", "2.50元", false}, {"251", "2.51元", true}}) {
        // Needs no WHERE, since the test has inserted just this one row.
        exec("UPDATE WYDJ SET JE = ?", {amount});
        // A new form for each amount, so the card is read again.
        auto form = openCard(1, 0);
        EXPECT_EQ(form->Label4[0]->text(), "100.00");
        EXPECT_EQ(form->Label4[1]->text(), "住宅");
        EXPECT_EQ(form->Label4[6]->text(), "2.50元");
        EXPECT_EQ(form->Label4[7]->text(), actual);
        EXPECT_EQ(form->Label1_28->isVisibleTo(form->Picture4), flagged);
        EXPECT_EQ(form->Label4[5]->text(), "1号楼101");
    }
}

TEST_F(EstateRoomCardTest, OfTwoRowsOfOneStartTheLaterEntryIsCompared)
{
    exec("INSERT INTO 分等收费标准 (管理处, 代号, 金额) VALUES ('01', 'A', 2.5)");
    // The latest start date wins, and between equal dates the row entered later, so the 250 row
    // counts. The 2025 row is entered last on purpose: going by entry order alone would pick 260.
    // Either wrong row would give 2.40 or 2.60 and set the mismatch.
    exec("INSERT INTO WYDJ (ZH_ID, StDate, 分等标准, JE) VALUES (?, '2026-01-01', 'A', 240)", {household101});
    exec("INSERT INTO WYDJ (ZH_ID, StDate, 分等标准, JE) VALUES (?, '2026-01-01', 'A', 250)", {household101});
    exec("INSERT INTO WYDJ (ZH_ID, StDate, 分等标准, JE) VALUES (?, '2025-01-01', 'A', 260)", {household101});
    const RoomCardDetails card = ReadRoomCard(db(), room101, household101, "202603");
    EXPECT_EQ(card.actualRate, "2.50元");
    EXPECT_FALSE(card.mismatch);
}

TEST_F(EstateRoomCardTest, ArrearsCountUnpaidRowsUpToThisMonth)
{
    exec("UPDATE 业主表 SET 移动电话 = '13800000001' WHERE ZH_ID = ?", {household101});
    auto form = openCard(1, 0);
    EXPECT_EQ(form->Label4[2]->text(), "陈一");
    // The separator stays when the second number is missing.
    EXPECT_EQ(form->Label4[3]->text(), "13800000001 / ");
    EXPECT_EQ(form->Label4[4]->text(), "无");

    receivable(household101, "001", "202603", "100.5");
    receivable(household101, "001", "202602", "-0.5");
    receivable(household101, "001", "202604", "50");            // a later month
    receivable(household101, "001", "202601", "30", "2026-01-20");
    // Two rows count: 100.5 - 0.5 = 100.00. The April row is too late and the January row is paid.
    EXPECT_EQ(ReadRoomCard(db(), room101, household101, "202603").arrears, "有 (欠 100.00 元)");
    exec("UPDATE WYZJ SET ZJ_JE = 0.5 WHERE ZJ_CNY = '202602'");
    // The two amounts now cancel out, 0.5 - 0.5 = 0, and a sum of zero reads as no arrears
    // although unpaid rows remain.
    exec("UPDATE WYZJ SET ZJ_JE = -0.5 WHERE ZJ_CNY = '202603'");
    EXPECT_EQ(ReadRoomCard(db(), room101, household101, "202603").arrears, "无");
}

TEST_F(EstateRoomCardTest, AVacantRoomStillShowsItsAreaAndNature)
{
    const qint64 room = addRoom("105", "01", "42.5");
    auto form = openDashboard();
    // The marks are set by hand in place of a click, with 0 for no household.
    form->markedRoomId = room;
    form->markedHouseholdId = 0;
    form->Picture3_Click();
    EXPECT_EQ(form->Label4[0]->text(), "42.50");
    EXPECT_EQ(form->Label4[1]->text(), "住宅");
    // Everything that comes from a household is blank, while the arrears still read "无" and not an
    // empty text.
    EXPECT_EQ(form->Label4[2]->text(), "");
    EXPECT_EQ(form->Label4[3]->text(), "");
    EXPECT_EQ(form->Label4[6]->text(), "");
    EXPECT_EQ(form->Label4[4]->text(), "无");
    EXPECT_FALSE(form->Label1_28->isVisibleTo(form->Picture4));
}

TEST_F(EstateRoomCardTest, PanesFillOnceAndAgainForAnotherRoom)
{
    exec("INSERT INTO ZHZL (ZH_ID, ZL_xm, ZL_csrq, ZL_bz) VALUES (?, '陈小一', '2001-02-03', '学生')", {household101});
    auto form = openCard(1, 0);
    form->TabStrip1_Click(2);
    EXPECT_EQ(form->Text2[0]->text(), "陈一");
    EXPECT_EQ(form->Text2[5]->text(), "2020-01-01");
    // The heading and one family member.
    ASSERT_EQ(form->Grid2->rows(), 2);
    EXPECT_EQ(form->Grid2->textMatrix(1, 0), "1");
    EXPECT_EQ(form->Grid2->textMatrix(0, 4), "出生日期");
    EXPECT_EQ(form->Grid2->textMatrix(1, 4), "2001-02-03");
    EXPECT_EQ(form->Grid2->textMatrix(1, 15), "学生");
    // Only has to be filled; the value itself is not fixed by the test.
    EXPECT_FALSE(form->Grid2->textMatrix(1, 16).isEmpty());

    // Changed behind the open card, so a pane that read the database on every switch would show
    // the new name.
    exec("UPDATE 业主表 SET 姓名 = '改名' WHERE ZH_ID = ?", {household101});
    form->TabStrip1_Click(1);
    form->TabStrip1_Click(2);
    EXPECT_EQ(form->Text2[0]->text(), "陈一");   // filled once per opening

    click(*form, 1, 1);
    // Opening the card again is what makes the panes fill afresh. 102 has no family members, so
    // the old row must be gone and only the heading left.
    form->Picture3_Click();
    form->TabStrip1_Click(2);
    EXPECT_EQ(form->Text2[0]->text(), "王二");
    EXPECT_EQ(form->Grid2->rows(), 1);
}

TEST_F(EstateRoomCardTest, RepairAndComplaintPanesShowTheirStates)
{
    const char* sql = "INSERT INTO PG派工单 (ZH_ID, 报修时间, 报修内容, 派工日期, 维修完成, 未完成原因, 销单日期) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)";
    // The five rows cover the repair states in turn: sent out but not closed, closed as done,
    // closed undone with a reason, closed undone without one, and not yet sent out, which shows no
    // state.
    exec(sql, {household101, "2026-01-05", "open", "2026-01-06", QVariant(), QVariant(), QVariant()});
    exec(sql, {household101, "2026-01-04", "done", "2026-01-05", 1, QVariant(), "2026-01-07"});
    exec(sql, {household101, "2026-01-03", "reason", "2026-01-04", 0, "缺料", "2026-01-08"});
    exec(sql, {household101, "2026-01-02", "no reason", "2026-01-03", QVariant(), QVariant(), "2026-01-08"});
    exec(sql, {household101, "2026-01-01", "waiting", QVariant(), QVariant(), QVariant(), QVariant()});
    const char* complaint = "INSERT INTO 投诉信息 (S_ID, 投诉时间, 投诉内容, 处理时间, 结果满意度) VALUES (?, ?, ?, ?, ?)";
    exec(complaint, {room101, "2026-02-03", "c", QVariant(), QVariant()});
    // A satisfaction of 1 reads as accepted. The next row is handled but has no value, which
    // counts as not accepted; one that is not handled at all shows nothing.
    exec(complaint, {room101, "2026-02-02", "b", "2026-02-04", 1});
    exec(complaint, {room101, "2026-02-01", "a", "2026-02-04", QVariant()});

    auto form = openCard(1, 0);
    form->TabStrip1_Click(3);
    EXPECT_EQ(column(*form->MSFlexGrid4, 2), (QStringList{"open", "done", "reason", "no reason", "waiting"}));
    EXPECT_EQ(column(*form->MSFlexGrid4, 4),
              (QStringList{"未完成", "完成", "由于缺料的原因未完成", "由于的原因未完成", ""}));
    form->TabStrip1_Click(5);
    EXPECT_EQ(column(*form->MSFlexGrid6, 2), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(column(*form->MSFlexGrid6, 4), (QStringList{"", "认可", "不认可"}));
    EXPECT_EQ(form->Label1_19->text(), "投诉总数： 3");
    // Handled complaints are those with a handling date, here b and a; only b is accepted.
    EXPECT_EQ(form->Label1_20->text(), "已经处理数： 2");
    EXPECT_EQ(form->Label1_21->text(), "投诉处理结果认可数： 1");

    // A room without household or complaints: headers only, counts 0.
    click(*form, 1, 2);
    // 103 does have a household, so the mark is cleared by hand to get the repair pane's empty
    // case. Complaints go by room, and 103 has none.
    form->markedHouseholdId = 0;
    form->Picture3_Click();
    form->TabStrip1_Click(3);
    form->TabStrip1_Click(5);
    EXPECT_EQ(form->MSFlexGrid4->rows(), 1);
    EXPECT_EQ(form->MSFlexGrid6->rows(), 1);
    EXPECT_EQ(form->Label1_19->text(), "投诉总数： 0");
}

TEST_F(EstateRoomCardTest, ChargesListSumsExactlyInPaneAndWindow)
{
    // The names start with A, B and C, which makes the expected order by item easy to see.
    exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('001', 'A物业费'), ('002', 'B车位费'), ('003', 'C水费')");
    exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G1', '一号车库')");
    exec("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号) VALUES ('01', 'G1', '12', '沪A1')");
    // The space was just inserted, so the highest id is its own.
    const qint64 space = db().scalar("SELECT MAX(登记ID) FROM 车位申请登记表").toLongLong();
    receivable(household101, "001", "202602", "120");
    receivable(household101, "001", "202603", "120.5");
    receivable(household101, "002", "202603", "0.1", QVariant(), space);
    receivable(household101, "002", "202604", "300", QVariant(), space + 100);   // a later month; orphan space
    receivable(household101, "003", "202601", "-20.3");
    receivable(household101, "003", "202602", "50", "2026-02-10");
    receivable(household101, "999", "202601", "1000");                            // item not in SETUPSFXM

    auto form = openCard(1, 0);
    form->TabStrip1_Click(4);
    FlexGrid& pane = *form->MSFlexGrid5;
    EXPECT_EQ(column(pane, 1), (QStringList{"A物业费", "A物业费", "B车位费", "B车位费", "C水费", "C水费"}));
    EXPECT_EQ(column(pane, 3), (QStringList{"120", "120.5", "0.1", "300", "-20.3", "50"}));
    // A charge whose parking space does not exist is still listed, with the fixed parts of the
    // text and nothing between them.
    EXPECT_EQ(column(pane, 5), (QStringList{"", "", "一号车库 第12(沪A1)", " 第()", "", ""}));
    EXPECT_EQ(pane.textMatrix(0, 2), "年月");
    // Unpaid rows up to March: 120 + 120.5 + 0.1 - 20.3 = 220.30. The April row and the paid 50
    // are listed but not added; the row with item 999 is in neither the list nor the sum.
    EXPECT_EQ(form->Label1_16->text(), "欠费合计220.30");
    for (int r = 1; r < pane.rows(); ++r) EXPECT_NE(pane.cellBackColor(r, 1), kChargesItemTint);

    frm业户缴费信息 window;
    // prepare sets the household that Form_Activate then loads, so it has to come first.
    window.prepare(household101);
    window.Form_Activate();
    FlexGrid& list = *window.MSFlexGrid1;
    EXPECT_EQ(list.textMatrix(0, 3), "应收金额");
    EXPECT_EQ(window.Text1->text(), "220.30");
    // The window tints every other item, not every other row: both A rows, neither B row, both C
    // rows. Column 0 keeps its own colour, and the pane on the card has no tint.
    const std::vector<bool> tinted = {true, true, false, false, true, true};
    for (int r = 1; r < list.rows(); ++r) {
        EXPECT_EQ(list.cellBackColor(r, 5) == kChargesItemTint, tinted[size_t(r - 1)]) << r;
        EXPECT_NE(list.cellBackColor(r, 0), kChargesItemTint);
    }
    window.Form_Activate();   // rebuilt, not appended
    // One heading and six charges, also after the second activation.
    EXPECT_EQ(list.rows(), 7);

    frm业户缴费信息 none;
    none.prepare(0);
    none.Form_Activate();
    EXPECT_EQ(none.MSFlexGrid1->rows(), 1);
    // Without a household the total is still a number, not an empty text.
    EXPECT_EQ(none.Text1->text(), "0.00");
}

TEST(ChargesListWidths, EveryColumnButTheRemarkGrowsToItsText)
{
    FlexGrid grid;
    const ChargesListLook look{{"序", "项目", "年月", "金额", "收费日期", "备注"}, false};
    PrepareChargesGrid(grid, look);
    // A made-up measure of 200 per character keeps the test independent of the installed fonts.
    const TextMeasure measure = [](const QString& text) { return 200.0 * text.size(); };
    std::vector<ChargeLine> lines(1);
    lines[0].item = "物业费";
    lines[0].month = "202401";
    lines[0].amount = 12.5;
    lines[0].paidOn = "2024-01-15";
    lines[0].parking = "一号库 第7(沪A1) and a long remark";
    FillChargesList(grid, lines, look, "202412", measure);
    // Each cell needs its text width plus 90: "2024-01-15" has 10 characters, so its column must
    // be at least 2090 wide.
    for (int c = 0; c < 5; ++c) EXPECT_GE(grid.colWidth(c), measure(grid.textMatrix(1, c)) + 90) << c;
    // The remark measures 29 * 200 = 5800 and its column must stay narrower, so one long remark
    // cannot stretch the list.
    EXPECT_LT(grid.colWidth(5), measure(grid.textMatrix(1, 5)));
}
