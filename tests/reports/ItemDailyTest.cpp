// The daily report by charge item: month buckets, cells rounded at each addition in the records'
// order, the households of a room, the filters, the grid's totals, and the screen's tree, checks
// and sort.
#include "DailyReportFixture.h"
#include "platform/FlexGrid.h"
#include "platform/Money.h"

#include "reports/daily/ItemDaily.h"
#include "reports/daily/frm日常收费项目收款日报表.h"

using namespace reports;

// Adds a second household to room 101 and one to room 102, so grouping by household can be told
// apart from grouping by room.
class ItemDailyTest : public DailyReportFixture {
protected:
    void SetUp() override
    {
        DailyReportFixture::SetUp();
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('1', '住宅'), ('2', '商铺')");
        earlier = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '前业主')", {room101}, "ZH_ID");
        neighbour = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '李雷')", {room102}, "ZH_ID");
    }
    // Inserts one receivable. Month and amount are passed as text, the receipt number is Null
    // unless given, and the defaults suit tests that do not look at nature, collector or method.
    void paid(qint64 who, const QString& item, const QString& month, const QString& amount, const QString& at,
              const QVariant& invoice = {}, const QString& nature = "1", const QString& collector = "张敏",
              const QString& method = "现金")
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 发票号码, FWXZ_DH, 收款人, 收款方式) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {who, item, month, amount, at, invoice, nature, collector, method});
    }
    // Both rooms, the whole of 2024 and items 01 and 02. Method, collector and nature are left
    // unset, which means no restriction.
    ItemDailySelection year2024()
    {
        ItemDailySelection s;
        s.roomIds = {room101, room102};
        s.from = QDate(2024, 1, 1);
        s.to = QDate(2024, 12, 31);
        s.itemCodes = {"01", "02"};
        return s;
    }
    qint64 earlier = 0, neighbour = 0;
};

TEST(ItemDailyColumnsTest, MonthsGoToTheirBuckets)
{
    // With 2024 as the year, column 4 takes all earlier months, 5 to 16 the year itself, 17 to 28
    // the next year and 29 everything later. So 202503 gives 17 + 2 = 19. Month 13 and a text
    // without a month give -1.
    const struct { const char* month; int column; } cases[] = {
        {"202312", 4}, {"201901", 4}, {"202401", 5}, {"202412", 16}, {"202501", 17}, {"202503", 19},
        {"202512", 28}, {"202601", 29}, {"203012", 29}, {"202413", -1}, {"2024", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(MonthColumn(c.month, 2024), c.column) << c.month;
}

TEST_F(ItemDailyTest, CellsRoundEachAdditionAndHouseholdsOfARoomStandApart)
{
    // Three equal amounts with a third decimal place, under receipts F0 to F2, all falling into
    // the cell for March.
    for (int i = 0; i < 3; ++i) paid(household, "01", "202403", "33.3333", "2024-03-10 09:00:00", QString("F%1").arg(i));
    paid(household, "02", "202312", "10", "2024-03-10", QVariant());
    // Collected in the last second of the year, so the end day must count in full. The next line
    // but two is one moment later and must be left out.
    paid(household, "01", "202503", "20", "2024-12-31 23:59:59", "F0");
    paid(earlier, "01", "202601", "7", "2024-02-01", "E1");
    paid(neighbour, "01", "202401", "5", "2024-06-01", "N1", "2");
    paid(neighbour, "01", "202402", "5", "2025-01-01", "N2");             // outside the year
    paid(neighbour, "03", "202402", "5", "2024-06-01", "N3");             // item not chosen
    const auto rows = ItemDailyRows(db(), year2024());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].householdId, household);
    EXPECT_EQ(rows[1].householdId, earlier);
    EXPECT_EQ(rows[1].roomId, room101) << "two households of one room, two rows";
    // F2 is the highest receipt number, although F0 was the last one inserted with a number: the
    // order of the numbers decides.
    EXPECT_EQ(rows[0].lastReceipt, "F2");
    // The month cells start at grid column 4, so the index is the column less 4. A month without
    // receivables stays empty instead of becoming zero.
    EXPECT_EQ(rows[0].months[5 - 4], std::nullopt);
    // 33.33, then 66.6633 written 66.66, then 99.9933 written 99.99.
    EXPECT_EQ(rows[0].months[7 - 4]->format(4), "99.9900") << "three receivables of 33.3333 in one cell";
    EXPECT_EQ(rows[0].months[0]->format(2), "10.00");
    EXPECT_EQ(rows[0].months[19 - 4]->format(2), "20.00");
    // The item's sum is rounded at each addition as well: three times 33.33 and the 20 of next
    // March make 119.99.
    EXPECT_EQ(rows[0].items[0]->format(4), "119.9900");
    EXPECT_EQ(rows[1].months[29 - 4]->format(2), "7.00");

    FlexGrid grid;
    grid.setFixedRows(1);
    // The base heading fills columns 0 to 30, so the two items land in 31 and 32.
    grid.setFormatString(kItemDailyBaseHeader + "|>01 物业费|>02 水费");
    // Address lookup and text width are passed in as functions, so the grid can be filled here
    // without the screen.
    FillItemDailyGrid(grid, rows, [](qint64 room) { return QString("室%1").arg(room); }, [](const QString& t) { return 10.0 * t.size(); });
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.textMatrix(1, 2), "王芳");
    // 99.99 + 10.00 + 20.00, taken from the rounded cells.
    EXPECT_EQ(grid.textMatrix(1, 30), "129.99") << "合计 adds the shown cells";
    EXPECT_EQ(grid.textMatrix(1, 31), "119.99");
    EXPECT_EQ(grid.textMatrix(1, 32), "10.00");
    // Two households of one room show the same address on separate rows.
    EXPECT_EQ(grid.textMatrix(2, 1), grid.textMatrix(1, 1));
    EXPECT_EQ(grid.textMatrix(4, 1), "总计：");
    // 129.99 + 7.00 + 5.00 over the three households.
    EXPECT_EQ(grid.textMatrix(4, 30), "141.99");
    EXPECT_EQ(grid.textMatrix(4, 5), "5.00");
    // No receivable counts for February, since the neighbour's one was collected in 2025. The
    // total row writes 0.00 where the detail cells are empty.
    EXPECT_EQ(grid.textMatrix(4, 6), "0.00");
    EXPECT_EQ(grid.cellBackColor(4, 4), kItemDailyTotalColor);
    EXPECT_NE(grid.cellBackColor(4, 1), kItemDailyTotalColor);
    EXPECT_EQ(grid.fixedCols(), 3);

    // Against a hand-written GROUP BY of the same receivables: amounts of one sign, each rounded
    // to cents as it is added, add as though each were rounded by itself.
    for (const Row& r : db().query("SELECT ZH_ID, SUM(ROUND(ZJ_JE, 2)) AS s FROM WYZJ WHERE ZJ_SKRQ >= '2024-01-01' AND ZJ_SKRQ < '2025-01-01' "
                                   "AND ZJ_LX IN ('01', '02') GROUP BY ZH_ID")) {
        // Rows are matched by household. One that the plain SQL finds and the report lacks stops
        // the test here, before the iterator is used.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ItemDailyRow& x) { return x.householdId == r.toLongLong("ZH_ID"); });
        ASSERT_NE(row, rows.end());
        Money sum;
        // Empty months count as zero, so the sum over all buckets must equal the household's
        // total.
        for (const auto& m : row->months) sum += m.value_or(Money());
        EXPECT_EQ(sum, *Money::fromVariant(r.value("s")));
    }
}

// The records are added in the order room, household, receipt number, name: with a half cent the
// order decides the cents (0.13 + 0.125 = 0.255 is written 0.26; -10 + 0.005 is written -10.00,
// while 0.01 - 10 is -9.99). A Null receipt number comes first on both engines.
TEST_F(ItemDailyTest, EachAdditionRoundsInTheRecordsOrder)
{
    // The third and fourth cases insert their receipts against the order of the numbers. A report
    // that added them as stored would reach -10.00 instead of -9.99.
    const struct {
        const char* what;
        std::vector<std::pair<QVariant, const char*>> receipts;   // receipt number, amount
        const char* cell;
    } cases[] = {
        {"two eighths of a cent", {{"R1", "0.125"}, {"R2", "0.125"}}, "0.26"},
        {"a half after a debt", {{"R1", "-10"}, {"R2", "0.005"}}, "-10.00"},
        {"a half before a debt", {{"R2", "-10"}, {"R1", "0.005"}}, "-9.99"},
        {"no receipt number first", {{"R1", "-10"}, {QVariant(), "0.005"}}, "-9.99"},
    };
    for (const auto& c : cases) {
        // The cases share one household and one cell, so the receivables of the previous case must
        // go first.
        exec("DELETE FROM WYZJ");
        for (const auto& [receipt, amount] : c.receipts) paid(household, "01", "202403", amount, "2024-03-10", receipt);
        const auto rows = ItemDailyRows(db(), year2024());
        ASSERT_EQ(rows.size(), 1u) << c.what;
        EXPECT_EQ(rows[0].months[7 - 4]->format(4), Money::parse(QString(c.cell))->format(4)) << c.what;
        // Only one item is paid, so its sum goes through the same additions as the month cell and
        // must end on the same cents.
        EXPECT_EQ(rows[0].items[0]->format(4), Money::parse(QString(c.cell))->format(4)) << c.what;
    }
}

TEST_F(ItemDailyTest, FiltersOfMethodCollectorAndNature)
{
    // The amounts 1, 2 and 4 give a different total for every combination, so each expected total
    // names the records that counted: 5 is the first and third, 6 the second and third.
    paid(household, "01", "202403", "1", "2024-03-10", {}, "1", "张敏", "现金");
    paid(household, "01", "202404", "2", "2024-03-10", {}, "2", "李娜", "微信");
    // The collector ends in a space, so a search for 李娜 must pass it by and return 2, not 6.
    paid(neighbour, "01", "202404", "4", "2024-03-10", {}, "2", "李娜 ", "现金");
    const auto total = [&](const ItemDailySelection& s) {
        Money sum;
        for (const auto& r : ItemDailyRows(db(), s))
            for (const auto& m : r.months) sum += m.value_or(Money());
        return sum.format(0);
    };
    ItemDailySelection s = year2024();
    EXPECT_EQ(total(s), "7");
    s.method = "现金";
    EXPECT_EQ(total(s), "5");
    s = year2024();
    s.collector = "李娜";
    EXPECT_EQ(total(s), "2") << "a typed collector compares as typed";
    s = year2024();
    s.natureCodes = {"2"};
    EXPECT_EQ(total(s), "6");
    // The nature stays set, so both filters apply together and only the neighbour's 4 remains.
    s.roomIds = {room102};
    EXPECT_EQ(total(s), "4");
}

TEST_F(ItemDailyTest, TheScreensTreeChecksAndSort)
{
    paid(household, "01", "202403", "1", "2024-03-10", "B9");
    paid(neighbour, "01", "202403", "2", "2024-03-10", "A1");
    frm日常收费项目收款日报表 screen;
    screen.Check1->setChecked(true);
    screen.Check1_Click();
    EXPECT_EQ(screen.TreeView1->nodeCount(), 0) << "全部楼 without an office changes nothing but the box";
    EXPECT_EQ(screen.Combo3->ListCount(), 0);
    // Choosing the office fills both the building list, headed by an entry for all, and the tree.
    screen.Combo1->setListIndex(0);
    EXPECT_EQ(screen.Combo3->List(0), "选择全部");
    TreeNode* b = screen.TreeView1->findNode(QString("L%1").arg(building));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), "阳光路1号");
    EXPECT_EQ(b->children(), 0) << "rooms on first need";
    b->setChecked(true);
    // The rooms are loaded by this handler when the building is first ticked, and they take over
    // its tick.
    screen.TreeView1_NodeCheck(b);
    ASSERT_EQ(b->children(), 2);
    EXPECT_TRUE(b->childNode(1)->checked());
    b->childNode(1)->setChecked(false);
    screen.TreeView1_NodeCheck(b->childNode(1));
    EXPECT_TRUE(b->checked()) << "a room never changes its building";
    // Ticking the building again passes the tick down to the room just cleared. Both rooms are
    // needed for the four grid rows further down.
    b->setChecked(true);
    screen.TreeView1_NodeCheck(b);
    EXPECT_EQ(screen.地址(room102), "阳光路1号102室");

    // The four runs below each mend only the fault last reported, so the messages come out in the
    // order of the checks: invalid date, reversed range, range over two years, no item chosen.
    screen.DTPicker1->setText("2024-03-01");
    screen.DTPicker2->setText("2024-13-01");
    screen.Command1_Click();
    screen.DTPicker2->setText("2024-02-01");
    screen.Command1_Click();
    // A valid date after the start, but in another year. The month columns are counted from a
    // single year, so such a range is refused.
    screen.DTPicker2->setText("2025-01-01");
    screen.Command1_Click();
    screen.DTPicker2->setText("2024-03-31");
    screen.Command1_Click();
    QStringList texts;
    for (const auto& m : messages_.shown()) texts << m.text;
    EXPECT_EQ(texts, QStringList({"输入正确的日期！", "截止日期不能小于起始日期", "不能进行跨年度统计", "要选择收款项目"}));
    EXPECT_EQ(screen.MSFlexGrid1->cols(), 31) << "the heading is back to its base columns";

    screen.Check2->setChecked(true);
    screen.Check2_Click();
    screen.Command1_Click();
    FlexGrid& g = *screen.MSFlexGrid1;
    // The 31 base columns and three items; select-all takes the ended item 03 as well.
    EXPECT_EQ(g.cols(), 34);
    EXPECT_EQ(g.textMatrix(0, 33), "03 电费【2023-12-31】");
    ASSERT_EQ(g.rows(), 4);
    // Room order puts the household of room 101 first, although its receipt number B9 is higher
    // than the neighbour's A1.
    EXPECT_EQ(g.textMatrix(1, 3), "B9");
    // The double click sorts by the current column, so the column has to be set first.
    g.setCol(3);
    screen.MSFlexGrid1_DblClick();
    EXPECT_EQ(g.textMatrix(1, 3), "") << "the total row has no receipt number and sorts first";
    EXPECT_EQ(g.textMatrix(2, 3), "A1");
    // The second double click on the same column undoes the sort by returning to the row numbers.
    screen.MSFlexGrid1_DblClick();
    EXPECT_EQ(g.textMatrix(2, 3), "B9") << "back in row-number order";
    EXPECT_EQ(g.textMatrix(3, 3), "A1");
    EXPECT_EQ(g.textMatrix(1, 1), "总计：") << "the total row, numbered nothing, moves with the sort";

    // The items stay ticked and the dates valid, so the missing rooms are the only thing left to
    // report.
    for (TreeNode* n : screen.TreeView1->nodes()) n->setChecked(false);
    messages_.clear();
    screen.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "要选择需统计的楼室");
    // The refused run also removes the previous result, leaving just the heading.
    EXPECT_EQ(g.rows(), 1);
}

// A receivable's amount that is no amount (reachable only where its guard was dropped by hand) is
// refused by the report as the readers refuse it, naming the column, never summed as 0 or 12.
TEST_F(ItemDailyTest, AStoredNonAmountIsRefusedNamingItsColumn)
{
    // The guard against non-amounts is a constraint on PostgreSQL and a trigger on the other
    // engine. It has to go first, or the inserts below would be refused before the report could be
    // tried.
    if (onPostgres()) {
        exec("ALTER TABLE WYZJ DROP CONSTRAINT amount_guard");
    } else {
        exec("DROP TRIGGER amount_guard_insert_WYZJ");
    }
    // PostgreSQL is given only NaN. The other engine also stores plain text, a number too large
    // for a double and a blob, and each must be refused.
    const QVariantList planted = onPostgres() ? QVariantList{"NaN"} : QVariantList{"abc", "12,50", "1e400", QByteArray("12")};
    // How the message writes each planted value, index for index: 1e400 has become Inf, and the
    // blob of the bytes "12" appears as a hex literal.
    const QStringList shown = onPostgres() ? QStringList{"NaN"} : QStringList{"abc", "12,50", "Inf", "X'3132'"};
    for (qsizetype i = 0; i < planted.size(); ++i) {
        SCOPED_TRACE(shown[i].toStdString());
        // A valid amount in the same cell, so that the bad value has to be refused even beside one
        // that can be added.
        paid(household, "01", "202403", "10", "2024-03-10");
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, '01', '202403', ?, '2024-03-10')",
             {household, planted[i]});
        // Caught by hand because the text of the error is checked too; a run that returns normally
        // is recorded as a failure.
        try {
            ItemDailyRows(db(), year2024());
            ADD_FAILURE() << "summed";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains("w.ZJ_JE 的值“" + shown[i] + "”不是金额")) << e.what();
        }
        // Clears both rows so that the next value is refused on its own account.
        exec("DELETE FROM WYZJ");
    }
}

TEST_F(ItemDailyTest, OfficesAreListedInTheTextOrderOfTheirCodes)
{
    // As text "10" comes before "9", as numbers it would come after. The codes are inserted the
    // other way round, so insertion order cannot give the expected list.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('9', '九号', 0, 'D1'), ('10', '十号', 2, 'D1')");
    for (const bool right : {true, false}) {
        // Set before the screen is created, so that its office list is built under this right.
        // Both settings must give the same order.
        currentUser().gProjectAuditRight = right;
        frm日常收费项目收款日报表 screen;
        QStringList codes;
        // Takes the part of the entry before the first space, which is the code.
        for (int i = 0; i < screen.Combo1->ListCount(); ++i) codes << screen.Combo1->List(i).section(' ', 0, 0);
        EXPECT_EQ(codes, (QStringList{"01", "02", "10", "9"})) << "right " << right;
    }
}
