// Yearly collections by charge year: the year columns with empty years, prepayments under their
// year, whole collection days, natures, the per-room detail adding up to its cell, and the screen's
// refusals, grid, "…" placement, detail panel and exports.
#include "SummariesFixture.h"

#include "platform/Clock.h"
#include "reports/arrears/YearlyCollections.h"
#include "reports/arrears/frm项目实收年度汇总统计.h"
#include "shell/ExcelExportHandOff.h"


using reports::arrears::CollectionSelection;
using reports::arrears::YearlyCollectionDetail;
using reports::arrears::YearlyCollections;


class YearlyCollectionsTest : public SummariesFixture {
protected:
    void SetUp() override
    {
        SummariesFixture::SetUp();
        other = addOfficeTwoHousehold();
        collected(household, "01", "201203", "10", "2014-01-01 08:00:00", "B1", "0001");   // the first day, counted
        collected(household, "01", "201506", "20", "2014-12-31 15:00:00", "B1", "0009");   // prepaid, on the last day
        collected(household, "02", "201506", "5", "2014-12-31 15:00:00", "B1", "0009");    // the same receipt
        collected(household, "01", "201207", "7", "2014-03-01 09:00:00", "B1", "0002");
        collected(household, "01", "201207", "3", "2014-04-01 09:00:00", "B1", "0003");    // a second payment
        collected(household, "01", "201208", "1", "2013-12-31 23:59:59", "B1", "0000");    // before the range
        collected(household, "01", "201208", "1", "2015-01-01 00:00:00", "B1", "0010");    // after it
        collected(household, "03", "201209", "2", "2014-02-01 00:00:00", "B1", "0004");    // item not chosen
        collected(neighbour, "01", "201301", "100", "2014-06-01 10:00:00", "B2", "0005", "2");
        collected(other, "01", "201412", "50", "2014-07-01 10:00:00", "B3", "0006");
    }
    // A receivable paid on the receipt book/number: the receipt is issued when first named and
    // grows by a line of each receivable it pays.
    void collected(qint64 h, const QString& item, const QString& month, const QString& amount, const QString& paid,
                   const QString& book, const QString& number, const QString& nature = "1")
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式, 票据入库单编号, 发票号码, FWXZ_DH) "
             "VALUES (?, ?, ?, ?, ?, '现金', ?, ?, ?)",
             {h, item, month, amount, paid, book, number, nature});
        if (db().query("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number}).empty())
            exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 收款日期, 收款方式) VALUES (?, ?, ?, ?, '现金')",
                 {book, number, paid, paid});
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 收费项目代号, 金额, 非日常) "
             "SELECT ID, 入库单编号, 票据编号, ?, ?, 0 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?",
             {item, amount, book, number});
        exec("UPDATE 票据 SET 金额 = (SELECT SUM(l.金额) FROM 票据开票数据 l WHERE l.票据ID = 票据.ID) "
             "WHERE 入库单编号 = ? AND 票据编号 = ?",
             {book, number});
    }
    CollectionSelection selection(const QStringList& natures = {})
    {
        return {{"01", "02"}, {"01", "02"}, natures, QDate(2014, 1, 1), QDate(2014, 12, 31)};
    }
    static QStringList described(const reports::arrears::YearlyCollectionsResult& r)
    {
        QStringList out;
        for (const auto& row : r.rows) {
            QStringList years;
            for (const Money& m : row.years) years << m.format(2);
            out << row.office + " " + row.name + ": " + years.join(' ');
        }
        return out;
    }
    qint64 other = 0;
};

TEST_F(YearlyCollectionsTest, YearColumnsEqualAHandWrittenGroupBy)
{
    const auto r = YearlyCollections(db(), selection());
    EXPECT_EQ(r.firstYear, 2012);
    EXPECT_EQ(r.lastYear, 2015);
    EXPECT_EQ(described(r), QStringList({"01 阳光花园: 20.00 100.00 0.00 25.00", "02 二号管理处: 0.00 0.00 50.00 0.00"}));
    QStringList hand;
    for (const Row& row : db().query("SELECT b.管理处, substr(w.ZJ_CNY, 1, 4), SUM(w.ZJ_JE) FROM WYZJ w, 业主表 o, 室表 s, 楼表 b "
                                     "WHERE o.ZH_ID = w.ZH_ID AND s.S_ID = o.S_ID AND b.L_ID = s.L_ID AND w.ZJ_LX IN ('01', '02') "
                                     "AND w.ZJ_SKRQ >= '2014-01-01' AND w.ZJ_SKRQ < '2015-01-01' "
                                     "GROUP BY b.管理处, substr(w.ZJ_CNY, 1, 4) ORDER BY 1, 2"))
        hand << row.value(0).toString() + " " + row.value(1).toString() + " " + Money::fromVariant(row.value(2))->format(2);
    QStringList mine;
    for (const auto& row : r.rows)
        for (int y = r.firstYear; y <= r.lastYear; ++y)
            if (row.years[size_t(y - r.firstYear)] != Money())
                mine << row.office + " " + QString::number(y) + " " + row.years[size_t(y - r.firstYear)].format(2);
    EXPECT_EQ(mine, hand);

    // A nature chosen leaves 2013 empty but keeps its column.
    EXPECT_EQ(described(YearlyCollections(db(), selection({"1"}))),
              QStringList({"01 阳光花园: 20.00 0.00 0.00 25.00", "02 二号管理处: 0.00 0.00 50.00 0.00"}));
    // Nothing collected: no years, no rows.
    CollectionSelection none = selection();
    none.from = none.to = QDate(2016, 1, 1);
    const auto empty = YearlyCollections(db(), none);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.firstYear, 0);
}

TEST_F(YearlyCollectionsTest, UnnamedEstatesWidenTheYearsAndMonthlessCollectionsKeepTheirLine)
{
    // Estate 03 has no 设置管理处 row: no line, but its 2010 opens the years. Office 02's only
    // collection of the days has no charge month: its line stays, empty.
    const qint64 b = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('03', '星光路')", {}, "L_ID");
    const qint64 r = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')", {b}, "S_ID");
    const qint64 unnamed = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '钱七')", {r}, "ZH_ID");
    collected(unnamed, "01", "201001", "9", "2014-05-01 10:00:00", "B4", "0020");
    exec("UPDATE WYZJ SET ZJ_CNY = NULL WHERE ZH_ID = ?", {other});
    CollectionSelection s = selection();
    s.officeCodes << "03";
    const auto result = YearlyCollections(db(), s);
    EXPECT_EQ(result.firstYear, 2010);
    EXPECT_EQ(result.lastYear, 2015);
    EXPECT_EQ(described(result), QStringList({"01 阳光花园: 0.00 0.00 20.00 100.00 0.00 25.00",
                                              "02 二号管理处: 0.00 0.00 0.00 0.00 0.00 0.00"}));
}

TEST_F(YearlyCollectionsTest, DetailLinesAddUpToTheirCell)
{
    const auto year2012 = YearlyCollectionDetail(db(), selection(), "01", 2012);
    QStringList got;
    Money sum;
    for (const auto& l : year2012) {
        got << QStringList{l.address, l.name, l.month, l.stamp, l.book, l.number, l.amount.format(2)}.join(' ');
        sum += l.amount;
    }
    EXPECT_EQ(got, QStringList({"阳光路1号101室 王芳 201203 2014-01-01 B1 0001 10.00", "阳光路1号101室 王芳 201207 2014-03-01 B1 0002 7.00",
                                "阳光路1号101室 王芳 201207 2014-04-01 B1 0003 3.00"}));
    EXPECT_EQ(sum, Money::fromRaw(200000));
    const auto all = YearlyCollectionDetail(db(), selection(), "01", std::nullopt);
    Money total;
    for (const auto& l : all) total += l.amount;
    EXPECT_EQ(total, Money::fromRaw(1450000));
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3].amount.format(2), "25.00") << "two items on one receipt make one line";
    EXPECT_EQ(all[4].address, "阳光路1号102室");
    EXPECT_EQ(all[4].area, "");
    EXPECT_EQ(all[0].area, "88.5");
}

TEST_F(YearlyCollectionsTest, DetailReadsTheOfficesHouseholdsAndTheYearsMonthsOnly)
{
    // Collected on the same days: office 02's household and months of other years, a month that
    // only begins with the year, and a month of the next year that sorts right after it.
    collected(other, "01", "201203", "40", "2014-05-01 10:00:00", "B3", "0011");
    collected(household, "01", "2012", "4", "2014-05-02 10:00:00", "B1", "0012");
    collected(household, "01", "201301", "6", "2014-05-03 10:00:00", "B1", "0013");
    collected(household, "01", "201112", "8", "2014-05-04 10:00:00", "B1", "0014");
    QStringList got;
    for (const auto& l : YearlyCollectionDetail(db(), selection(), "01", 2012)) got << l.month + " " + l.number + " " + l.amount.format(2);
    EXPECT_EQ(got, QStringList({"2012 0012 4.00", "201203 0001 10.00", "201207 0002 7.00", "201207 0003 3.00"}));
    EXPECT_TRUE(YearlyCollectionDetail(db(), selection(), "01", 2010).empty());   // a year without rows
    EXPECT_TRUE(YearlyCollectionDetail(db(), selection(), "03", 2012).empty());   // an office without households
    EXPECT_EQ(YearlyCollectionDetail(db(), selection(), "02", 2012).size(), 1u);
}

TEST_F(YearlyCollectionsTest, DetailFollowsTheBuildingAndRoomOrderByLengthThenValue)
{
    // Office 02's buildings and rooms, added out of order: address parts and rooms sort by length
    // (Null first, then empty), then by value; the 字 come only after the receipt, so a building
    // that differs from another only there interleaves with it; one name, month, day and receipt
    // of two households of one room make one line.
    struct Building {
        QString address1;
        QVariant mark1, address2;
    };
    const Building buildings[] = {{"月光路", {}, "10"}, {"月光路", {}, "1A"}, {"月光路", {}, "2"}, {"月光路", "东", "2"},
                                  {"月光路", {}, ""}, {"月光路", {}, {}}, {"月", {}, "9"}};
    std::vector<qint64> ids;
    for (const Building& b : buildings)
        ids.push_back(db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1, 地址2, 字2) VALUES ('02', ?, ?, ?, ?)",
                                  {b.address1, b.mark1, b.address2, b.address2.isNull() ? QVariant() : QVariant("号")}, "L_ID"));
    const struct {
        int building;
        QVariant room;
        QString number, amount;
    } paid[] = {{0, "1", "0001", "1"},  {1, "1", "0002", "2"},  {2, "1A", "0003", "3"}, {2, "10", "0004", "4"}, {2, "9", "0005", "5"},
                {2, "9", "0005", "6"},  {2, "2", "0006", "7"},  {3, "2", "0006", "8"},  {2, "", "0007", "9"},   {2, {}, "0008", "10"},
                {4, "1", "0009", "11"}, {5, "1", "0010", "12"}, {6, "1", "0011", "13"}};
    for (const auto& p : paid) {
        const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {ids[size_t(p.building)], p.room}, "S_ID");
        const qint64 h = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '住户1')", {room}, "ZH_ID");
        collected(h, "01", "201301", p.amount, "2014-02-01 10:00:00", "B9", p.number);
    }
    QStringList got;
    for (const auto& l : YearlyCollectionDetail(db(), selection(), "02", 2013)) got << l.address + " " + l.number + " " + l.amount.format(2);
    EXPECT_EQ(got, QStringList({"月9号1室 0011 13.00", "月光路1室 0010 12.00", "月光路号1室 0009 11.00", " 0008 10.00",
                                "月光路2号室 0007 9.00", "月光路2号2室 0006 7.00", "月光路东2号2室 0006 8.00", "月光路2号9室 0005 11.00",
                                "月光路2号10室 0004 4.00", "月光路2号1A室 0003 3.00", "月光路10号1室 0001 1.00", "月光路1A号1室 0002 2.00"}));
}

class YearlyScreenTest : public YearlyCollectionsTest {
protected:
    void SetUp() override
    {
        YearlyCollectionsTest::SetUp();
        day = std::make_unique<ScreenTestDay>(QDate(2014, 12, 31));
    }
    void TearDown() override
    {
        day.reset();
        YearlyCollectionsTest::TearDown();
    }
    std::unique_ptr<ScreenTestDay> day;
    std::vector<ExcelExportRequest>& exports() { return day->exports; }
};

TEST_F(YearlyScreenTest, RefusalsSummaryDetailAndExports)
{
    frm项目实收年度汇总统计 s;
    FlexGrid& g = *s.MSFlexGrid1;
    EXPECT_EQ(GridRowTexts(g, 0), QStringList({"序", "管理处         "}));
    ASSERT_NE(s.TreeView1->findNode("X03"), nullptr);
    EXPECT_EQ(s.TreeView1->findNode("X03")->text(), "电费【2023-12-31】");
    s.Command1_Click();
    s.List1->setSelected(0, true);
    s.List1->setSelected(1, true);
    s.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[0].text, "您没有选择管理项目，无法进行统计！");
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(messages_.shown()[1].text, "您没有选择收费项目，无法进行统计！");
    EXPECT_EQ(messages_.shown()[1].buttons(), int(vb::vbOKOnly));

    // Ticking the category ticks its items.
    TreeNode* category = s.TreeView1->findNode("L物业");
    ASSERT_NE(category, nullptr);
    category->setChecked(true);
    s.TreeView1_NodeCheck(category);
    s.DTPicker1->setDate(QDate(2014, 1, 1));
    s.Command1_Click();
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(GridRowTexts(g, 0), QStringList({"序", "管理处         ", "2012年度", "2013年度", "2014年度", "2015年度", "实收合计"}));
    EXPECT_EQ(GridRowTexts(g, 1), QStringList({"1", "01 阳光花园", "20.00", "100.00", "0.00", "25.00", "145.00"}));
    EXPECT_EQ(GridRowTexts(g, 3), QStringList({"", "实收小计", "20.00", "100.00", "50.00", "25.00", "195.00"}));
    EXPECT_EQ(g.cellBackColor(1, 6), VbColor(15395562));
    EXPECT_EQ(g.cellBackColor(3, 1), VbColor(15261144));
    EXPECT_TRUE(g.cellFontBold(3, 1));
    EXPECT_TRUE(g.cellFontBold(0, 6));

    // "…" never on the subtotal row or columns 0 and 1; a year cell's and a total cell's detail add up to it.
    const struct { int row, col; bool shown; } clicks[] = {{3, 2, false}, {1, 0, false}, {1, 1, false}, {1, 2, true}, {2, 6, true}};
    for (const auto& c : clicks) {
        g.setRow(c.row);
        g.setCol(c.col);
        s.MSFlexGrid1_Click();
        EXPECT_EQ(s.Command4->isVisibleTo(&s), c.shown) << c.row << "," << c.col;
        if (!c.shown) continue;
        s.Command4_Click();
        EXPECT_TRUE(s.Picture2->isVisibleTo(&s));
        const FlexGrid& d = *s.MSFlexGrid2;
        ASSERT_GE(d.rows(), 3);
        EXPECT_EQ(d.textMatrix(d.rows() - 1, 1), "合计");
        EXPECT_EQ(d.textMatrix(d.rows() - 1, 5), g.textMatrix(c.row, c.col));
        s.Command5_Click();
        EXPECT_FALSE(s.Picture2->isVisibleTo(&s));
    }
    s.Command2_Click();
    s.Command6_Click();
    ASSERT_EQ(exports().size(), 2u);
    EXPECT_EQ(exports()[0].sheetName, "项目实收年度汇总表");
    EXPECT_EQ(exports()[0].secondTitle, "收款日期范围：2014年01月01日至2014年12月31日");
    EXPECT_EQ(exports()[1].mainTitle, "项目实收年度汇总明细表");

    // Nothing found: the bare header.
    s.DTPicker1->setDate(QDate(2016, 1, 1));
    s.DTPicker2->setDate(QDate(2016, 1, 2));
    s.Command1_Click();
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(messages_.shown().size(), 2u);
}

TEST_F(YearlyScreenTest, ADetailDropsTheLastDetailsLinesBeforeItsRead)
{
    // Each "…" click cuts the detail to its header before reading: a read that fails or is
    // cancelled shows no lines of the last detail, and repeated clicks keep one detail's lines.
    frm项目实收年度汇总统计 s;
    FlexGrid& g = *s.MSFlexGrid1;
    FlexGrid& d = *s.MSFlexGrid2;
    s.List1->setSelected(0, true);
    s.Check2->setChecked(true);
    s.Check2_Click();
    s.DTPicker1->setDate(QDate(2014, 1, 1));
    s.Command1_Click();
    ASSERT_EQ(g.rows(), 3);
    g.setRow(1);
    g.setCol(g.cols() - 1);
    s.Command4_Click();
    const int lines = d.rows();
    ASSERT_GE(lines, 3);
    for (int click = 0; click < 3; ++click) s.Command4_Click();
    EXPECT_EQ(d.rows(), lines);
    struct Case { const char* what; std::function<void(Db&)> beforeRead; QStringList messages; };
    const Case cases[] = {{"cancelled", [&](Db&) { s.run().cancel(); }, {}},
                          {"failed", [](Db&) { throw std::runtime_error("连接中断"); }, {"连接中断"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        s.BeforeRead = {};
        s.Command4_Click();
        ASSERT_EQ(d.rows(), lines);
        s.BeforeRead = c.beforeRead;
        s.Command4_Click();
        EXPECT_EQ(d.rows(), 1);
        EXPECT_EQ(GridRowTexts(d, 0).value(1).trimmed(), "地址");
        EXPECT_EQ(messages_.texts(), c.messages);
    }
}

TEST_F(YearlyScreenTest, ExportedWorkbookReadsBackWithItsTitles)
{
    frm项目实收年度汇总统计 s;
    s.Check1->setChecked(true);
    s.Check1_Click();
    s.Check2->setChecked(true);
    s.Check2_Click();
    s.DTPicker1->setDate(QDate(2014, 1, 1));
    s.Command1_Click();
    ASSERT_EQ(s.MSFlexGrid1->rows(), 4);

    // The real export screen, driven as the user would: a file name, then "输出".
    const QJsonArray rows = exportedRows([&] { s.Command2_Click(); }, "年度.xlsx", "项目实收年度汇总表", 7, 7);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].toArray()[0].toString(), "项目实收年度汇总表");
    EXPECT_EQ(rows[1].toArray()[0].toString(), "收款日期范围：2014年01月01日至2014年12月31日");
    EXPECT_EQ(rows[3].toArray()[2].toString(), "2012年度");
    EXPECT_EQ(rows[3].toArray()[6].toString(), "实收合计");
    EXPECT_EQ(rows[4].toArray()[1].toString(), "01 阳光花园");
    EXPECT_DOUBLE_EQ(rows[4].toArray()[6].toDouble(), 147.0);   // every item ticked, the ended 03 too
    EXPECT_EQ(rows[6].toArray()[1].toString(), "实收小计");
    EXPECT_DOUBLE_EQ(rows[6].toArray()[6].toDouble(), 197.0);
}
