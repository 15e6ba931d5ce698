/*
 * Checks the receipt usage statistics at two levels against one seeded month: the query functions
 * called directly, and the screen driven through its own handlers. SetUp builds the rows every
 * test starts from, and the expected totals are sums of those rows, so a changed amount there
 * shifts figures in several tests. The screen tests set days, offices and types first, then run
 * the count, and only then open the detail or export, since both work from the filled count grid.
 * Messages and file dialogs are captured by test doubles, so the tests can compare the texts shown
 * and the file name proposed.
 */
#include "DbFixture.h"
#include "ReportRunChecks.h"
#include "platform/FlexGrid.h"

#include "platform/FileDialog.h"
#include "platform/workbook/Workbook.h"
#include "receipts/receipt_register/ReceiptUsageData.h"
#include "receipts/receipt_register/frm票据使用数量统计.h"
#include "shell/OfficeScope.h"

using namespace receipts::usage;

// Department D1 stands for two offices; D2 for a commercial one. Receipt types "A普通" (PT) and
// "B专用" (ZY), a custom format ZD counted through its own type row, and May 2024's receipts.
class ReceiptUsageTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        // With this right the office list needs no posts. OfficeListsWithAndWithoutTheRight
        // switches it off and adds posts of its own.
        currentUser().gProjectAuditRight = true;
        // The third value is what the office filter looks at: 0 and 2 are listed with the right, 1
        // is not. Offices 01 and 02 share D1, so a receipt of D1 is counted once under each.
        for (const QVariantList& o : {QVariantList{"01", "一区", 0, "D1"}, QVariantList{"02", "二区", 2, "D1"},
                                      QVariantList{"03", "商区", 1, "D2"}, QVariantList{"10", "十区", 0, "D9"}})
            exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, ?, ?)", o);
        // Inserted out of code order, so the tree test's PT, ZD, ZY cannot simply be the order of
        // insertion.
        for (const QVariantList& t : {QVariantList{"ZY", "B专用"}, QVariantList{"PT", "A普通"}, QVariantList{"ZD", "C自定"}})
            exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES (?, ?)", t);
        // Four cases for the type tree: 票据管理 1 without a department is kept, 0 with a department
        // is kept, a second format with the number ZD is dropped, and 0 without a department is
        // dropped.
        for (const QVariantList& f : {QVariantList{"ZD", "自定义甲", 1, ""}, QVariantList{"ZS", "自编号", 0, "D1"},
                                      QVariantList{"ZD", "同编号字", 1, "D1"}, QVariantList{"ZX", "无部门", 0, ""}})
            exec("INSERT INTO 票据自定义格式 (编号字, 格式名称, 票据管理, 部门编号) VALUES (?, ?, ?, ?)", f);
        // QQ has no row in 票据类型, so book BX stays out of the counts even when QQ is asked for.
        for (const QVariantList& b : {QVariantList{"B1", "PT"}, QVariantList{"B2", "PT"}, QVariantList{"B3", "ZY"},
                                      QVariantList{"BZ", "ZD"}, QVariantList{"BX", "QQ"}})
            exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", b);
        exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('01', '物业费')");
        exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('02', '停车费')");

        // The three lines add up to the receipt: 70 + 30 + 1 = 101, and tax 4.2 + 1.8 + 0 = 6.
        const qint64 first = receipt("B1", "0001", "2024-05-01 08:00:00", "101", "6");
        line(first, "01", "五月物业费", "70", "4.2");
        line(first, "02", "五月停车费", "30", "1.8");
        line(first, "99", "无此项目", "1", "0");   // no charge item row: not in the detail
        const qint64 voided = receipt("B1", "0002", "2024-05-31 23:59:00", "50", "3");
        // Voided in June but issued in May: the receipt belongs to May's count because the day of
        // issue decides, not the day of voiding.
        exec("UPDATE 票据 SET 作废日期 = '2024-06-01 09:00:00' WHERE ID = ?", {voided});
        line(voided, "01", "作废也算", "50", "3");
        line(receipt("B1", "0003", "2024-06-01 00:00:00", "9", "0"), "99", "", "9", "0");   // the day after
        receipt("B1", "0004", QVariant(), "0", "0");                                          // not issued
        line(receipt("B2", "0001", "2024-05-10 10:00:00", "20", "1"), "02", "B2的行", "20", "1");
        line(receipt("B3", "0001", "2024-05-10 10:00:00", "7", "0"), "99", "", "7", "0");
        // The tax is NULL here, and the count must still show 0.00 for this book.
        line(receipt("BZ", "0001", "2024-05-11 10:00:00", "5", QVariant()), "99", "", "5", "0");
        line(receipt("BX", "0001", "2024-05-11 10:00:00", "8", "0"), "99", "", "8", "0");    // its type has no row
        // Same book B1 but issued by D2, so its 3.00 appears under office 03 and must not leak
        // into the B1 figures of D1's offices.
        line(receipt("B1", "0005", "2024-05-02 10:00:00", "3", "0", "D2"), "99", "", "3", "0");
    }
    // The issue time is bound twice, to 开票日期 and 收款日期, so a receipt is paid the moment it is
    // issued, and a null leaves both empty. Returns the new row's ID, which line() needs.
    qint64 receipt(const QString& book, const QString& number, const QVariant& issued, const QVariant& amount,
                   const QVariant& tax, const QString& department = "D1")
    {
        return db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 金额, 税额, 开票部门编号, 付款人, 开票人, "
                           "收款日期, 收款方式) VALUES (?, ?, ?, ?, ?, ?, '王五', '李四', ?, '现金')",
                           {book, number, issued, amount, tax, department, issued});
    }
    // A line not from receivables.
    void line(qint64 receiptId, const QString& item, const QString& summary, const QString& amount, const QString& tax)
    {
        // Book and number are read back from the receipt, so the line's copies of them always
        // agree with its 票据ID. The receipt must exist, as the result is dereferenced unchecked.
        const Row r = *db().queryOne("SELECT 入库单编号, 票据编号 FROM 票据 WHERE ID = ?", {receiptId});
        db().insert("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 收费项目代号, 摘要, 金额, 税额, 非日常) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                    {receiptId, r.text("入库单编号"), r.text("票据编号"), item, summary, amount, tax});
    }
    // A negative cols takes the whole row; otherwise only the first cols cells are compared, for
    // rows where the rest is of no interest.
    static QStringList texts(const FlexGrid& g, int row, int cols = -1)
    {
        QStringList out;
        for (int c = 0; c < (cols < 0 ? g.cols() : cols); ++c) out << g.textMatrix(row, c);
        return out;
    }
    // Ticks both boxes and runs their handlers directly, which spares a test from picking offices
    // and types one by one.
    static void selectAll(frm票据使用数量统计& s)
    {
        s.Check1->setChecked(true);
        s.Check1_Click();
        s.Check2->setChecked(true);
        s.Check2_Click();
    }
    static void setDays(frm票据使用数量统计& s, const QDate& start, const QDate& end)
    {
        s.DTPicker1->setDate(start);
        s.DTPicker2->setDate(end);
    }
    // Flattens a count to one string so that a whole result, order included, is compared in a
    // single expectation. Two fixed decimals make 151 read as 151.00.
    static QString summary(const UsageCount& c)
    {
        return QStringList{c.officeCode, c.typeName, c.book, QString::number(c.receipts), c.amount.format(2),
                           c.tax.format(2)}
            .join(' ');
    }

    // Both days are included in full: 2024-05-31 23:59 is inside, 2024-06-01 00:00 is outside.
    const DayRange may{QDate(2024, 5, 1), QDate(2024, 5, 31)};
};

TEST_F(ReceiptUsageTest, CountsPerOfficeTypeAndBook)
{
    // B1 under office 01 is 101 + 50 = 151.00 with tax 6 + 3 = 9.00, from two receipts.
    std::vector<QString> got;
    for (const UsageCount& c : CountReceiptUsage(db(), {"01", "02", "03"}, {"PT", "ZY", "ZD", "QQ"}, may))
        got.push_back(summary(c));
    // The department's receipts count under both its offices; the voided one issued at 23:59 on
    // the last day counts; midnight after it, an unissued number and a book without a type do not.
    EXPECT_EQ(got, std::vector<QString>({"01 A普通 B1 2 151.00 9.00", "01 A普通 B2 1 20.00 1.00",
                                         "01 B专用 B3 1 7.00 0.00", "01 C自定 BZ 1 5.00 0.00",
                                         "02 A普通 B1 2 151.00 9.00", "02 A普通 B2 1 20.00 1.00",
                                         "02 B专用 B3 1 7.00 0.00", "02 C自定 BZ 1 5.00 0.00",
                                         "03 A普通 B1 1 3.00 0.00"}));

    got.clear();
    // Equal start and end cover that entire day, so only the receipt of 23:59 is found: 50.00 and
    // 3.00.
    for (const UsageCount& c : CountReceiptUsage(db(), {"02"}, {"PT"}, {QDate(2024, 5, 31), QDate(2024, 5, 31)}))
        got.push_back(summary(c));
    EXPECT_EQ(got, std::vector<QString>({"02 A普通 B1 1 50.00 3.00"}));
    // Starts on June 2 because the receipt of June 1, 00:00 would otherwise be counted.
    EXPECT_TRUE(CountReceiptUsage(db(), {"01"}, {"PT"}, {QDate(2024, 6, 2), QDate(2024, 6, 30)}).empty());
}

// Lines without a charge item row drop out, so B1 lists 70 + 30 + 50 = 150 although its count is
// 151.
TEST_F(ReceiptUsageTest, DetailListsTheLinesOfEveryBookOfTheOfficeAndType)
{
    QStringList got;
    for (const UsageDetailLine& l : ReceiptUsageDetail(db(), "02", "PT", may))
        got << QStringList{l.officeName, l.book, l.number, l.chargeItem, l.summary, l.amount.format(2), l.tax.format(2),
                           l.issued.left(10)}
                   .join(' ');
    EXPECT_EQ(got, QStringList({"二区 B1 0001 物业费 五月物业费 70.00 4.20 2024-05-01",
                                "二区 B1 0001 停车费 五月停车费 30.00 1.80 2024-05-01",
                                "二区 B1 0002 物业费 作废也算 50.00 3.00 2024-05-31",
                                "二区 B2 0001 停车费 B2的行 20.00 1.00 2024-05-10"}));
}

TEST_F(ReceiptUsageTest, OfficeListsWithAndWithoutTheRight)
{
    const OfficeFilter filter = OfficeFilter::postsHeldOrResidentialOrMixed();
    EXPECT_EQ(BuildOfficeList(filter), QStringList({"01 一区", "02 二区", "10 十区"}));

    currentUser().gProjectAuditRight = false;
    EXPECT_TRUE(BuildOfficeList(filter).isEmpty()) << "no post held";
    // Only P4 has an end date of its own. P5 is open and fails through its department instead, so
    // the two conditions are tested apart.
    for (const QVariantList& p : {QVariantList{"P1", "D1", QVariant()}, QVariantList{"P2", "D1", QVariant()},
                                  QVariantList{"P3", "D2", QVariant()}, QVariantList{"P4", "D9", "2023-01-01"},
                                  QVariantList{"P5", "D8", QVariant()}})
        exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 终止日期) VALUES (?, ?, ?)", p);
    // An end date that is NULL (D1) and one that is an empty string (D2) both mean the department
    // still exists.
    for (const QVariantList& d : {QVariantList{"D1", QVariant()}, QVariantList{"D2", ""}, QVariantList{"D9", QVariant()},
                                  QVariantList{"D8", "2023-01-01"}})
        exec("INSERT INTO 职能部门new (职能部门编号, 终止日期) VALUES (?, ?)", d);
    // Gives the ended department D8 an office. Without it, P5 would add nothing to the list
    // whatever the end date said.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('11', '八区', 0, 'D8')");
    // P3 (D2) is listed first but ordered after D1; P1 has been left; P4's post and P5's
    // department have ended; another user's post counts for nobody else.
    for (const QVariantList& e : {QVariantList{"1001", "P3", QVariant()}, QVariantList{"1001", "P1", ""},
                                  QVariantList{"1001", "P2", QVariant()}, QVariantList{"1001", "P1", "2024-01-01"},
                                  QVariantList{"1001", "P4", QVariant()}, QVariantList{"1001", "P5", QVariant()},
                                  QVariantList{"2002", "P2", QVariant()}})
        exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES (?, ?, ?)", e);
    // Two posts in D1 list its offices twice; the commercial office of D2 is listed too.
    EXPECT_EQ(BuildOfficeList(filter), QStringList({"01 一区", "02 二区", "01 一区", "02 二区", "03 商区"}));
}

TEST_F(ReceiptUsageTest, TheScreenLoadsAFlatTypeTree)
{
    frm票据使用数量统计 s;
    QStringList nodes;
    for (TreeNode* n : s.TreeView2->nodes()) {
        // The key is the code plus a letter, P for a row of 票据类型 and Z for a custom format, so ZDP
        // and ZDZ can stand side by side with the same code.
        nodes << n->key() + "=" + n->text();
        EXPECT_EQ(n->parentNode(), nullptr);
        EXPECT_EQ(n->image(), 1);
        EXPECT_FALSE(n->checked());
    }
    // The second format numbered "ZD" is left out; the self-numbered one without department too.
    EXPECT_EQ(nodes, QStringList({"PTP=PT A普通", "ZDP=ZD C自定", "ZYP=ZY B专用", "ZDZ=ZD 自定义甲", "ZSZ=ZS 自编号"}));
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(s.StatusBar1->panelText(2), "张敏");
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
    // The code columns stay in the grid at width 0: hidden from the user but still readable as
    // cells.
    EXPECT_EQ(s.MSFlexGrid1->colWidth(frm票据使用数量统计::kTypeCodeCol), 0);
    EXPECT_EQ(s.MSFlexGrid1->colWidth(frm票据使用数量统计::kOfficeCodeCol), 0);
    EXPECT_FALSE(s.Picture6->isVisible());
}

TEST_F(ReceiptUsageTest, ChecksComeInOrderAndLeaveTheGrid)
{
    frm票据使用数量统计 s;
    // All three conditions fail at this point, yet only the date message appears. Each later call
    // mends one condition and so reveals the next check.
    setDays(s, QDate(2024, 5, 2), QDate(2024, 5, 1));
    s.Command4_Click();
    setDays(s, QDate(2024, 5, 1), QDate(2024, 5, 1));
    s.Command4_Click();
    // Row 1 is the second office, 02; the list starts at 0.
    s.List1->item(1)->setSelected(true);
    s.Command4_Click();
    EXPECT_EQ(messages_.texts(),
              QStringList({"结束日期不能小于开始日期！", "请至少勾选一个管理处！", "请至少勾选一种票据类型！"}));
    for (const ShownMessage& m : messages_.shown()) {
        EXPECT_EQ(m.title, "系统提示");
        EXPECT_EQ(m.icon(), vb::vbInformation);
    }
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(s.officeCodes(), QStringList({"02"}));

    // A failing read is reported in the screen's box; the grid keeps its rows and redraws.
    messages_.clear();
    s.TreeView2->findNode("PTP")->setChecked(true);
    // A type is now checked, so the run passes the three checks and fails in the query itself.
    exec("DROP TABLE 票据类型");
    s.Command4_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].startsWith("错误码: ")) << messages_.texts()[0].toStdString();
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(s.MSFlexGrid1->redraw());
}

TEST_F(ReceiptUsageTest, CountGridTotalsAndTheDetailPanel)
{
    frm票据使用数量统计 s;
    s.resize(1000, 700);
    // Qt reports a child widget as visible only when its window is shown, so the Picture6 checks
    // below would fail without this.
    s.show();
    setDays(s, may.start, may.end);
    s.List1->item(1)->setSelected(true);
    s.TreeView2->findNode("PTP")->setChecked(true);
    s.Command4_Click();
    ASSERT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    // A reference to the live grid, so the same name sees the new rows after the second count
    // further down.
    const FlexGrid& g = *s.MSFlexGrid1;
    // Header, B1, B2 and totals. The totals are 2 + 1 = 3 receipts, 151 + 20 = 171.00 and tax 9 +
    // 1 = 10.00.
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(texts(g, 1), QStringList({"1", "二区", "A普通", "B1", "2", "151.00", "9.00", "明细", "PT", "02"}));
    EXPECT_EQ(texts(g, 2, 4), QStringList({"2", "二区", "A普通", "B2"}));
    EXPECT_EQ(texts(g, 3), QStringList({"", "合计", "", "", "3", "171.00", "10.00", "", "", ""}));
    EXPECT_EQ(g.cellForeColor(1, frm票据使用数量统计::kDetailCol), vbcolor::vbBlue);
    EXPECT_EQ(g.colWidth(frm票据使用数量统计::kTypeCodeCol), 0);
    EXPECT_EQ(g.colWidth(frm票据使用数量统计::kOfficeCodeCol), 0);

    // A click on "明细" of B2 lists the lines of both books of the office and type.
    s.MSFlexGrid1->setRow(2);
    // The click handler takes its target from the grid's current row and column, so both are set
    // before it is called.
    s.MSFlexGrid1->setCol(frm票据使用数量统计::kDetailCol);
    s.MSFlexGrid1_Click();
    EXPECT_TRUE(s.Picture6->isVisible());
    EXPECT_EQ(s.Label3->text(), "【二区】开票数据明细");
    const FlexGrid& d = *s.MSFlexGrid2;
    // Header, four lines and totals: 70 + 30 + 50 + 20 = 170.00, which is 1 less than the count
    // because of the line without a charge item.
    ASSERT_EQ(d.rows(), 6);
    EXPECT_EQ(texts(d, 1), QStringList({"1", "二区", "B1", "0001", "王五", "物业费", "五月物业费", "70.00", "4.20",
                                        "2024-05-01", "李四", "2024-05-01", "现金"}));
    EXPECT_EQ(texts(d, 4, 4), QStringList({"4", "二区", "B2", "0001"}));
    EXPECT_EQ(texts(d, 5), QStringList({"", "合计", "", "", "", "", "", "170.00", "10.00", "", "", "", ""}));
    EXPECT_EQ(d.row(), 1);

    // Another cell, then the totals row, hide it again.
    s.MSFlexGrid1->setCol(2);
    s.MSFlexGrid1_Click();
    EXPECT_FALSE(s.Picture6->isVisible());
    // The current cell is still in column 2: a single click there hides the panel, while a double
    // click opens the detail from that column too.
    s.MSFlexGrid1_DblClick();
    EXPECT_TRUE(s.Picture6->isVisible());
    s.Image1_Click();
    EXPECT_FALSE(s.Picture6->isVisible());
    // Row 3 holds the totals and has no office or type code, so even a double click on the detail
    // column opens nothing.
    s.MSFlexGrid1->setRow(3);
    s.MSFlexGrid1->setCol(frm票据使用数量统计::kDetailCol);
    s.MSFlexGrid1_DblClick();
    EXPECT_FALSE(s.Picture6->isVisible());

    // A range with nothing issued leaves the totals row alone.
    setDays(s, QDate(2024, 7, 1), QDate(2024, 7, 1));
    s.Command4_Click();
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(texts(g, 1, 7), QStringList({"", "合计", "", "", "0", "0.00", "0.00"}));
    // With no counts the totals row moves up to row 1, the row that held a book before.
    s.MSFlexGrid1->setRow(1);
    s.MSFlexGrid1->setCol(frm票据使用数量统计::kDetailCol);
    s.MSFlexGrid1_Click();
    EXPECT_FALSE(s.Picture6->isVisible());
    EXPECT_TRUE(messages_.shown().empty());
}

// The count and the detail each read in a run of the screen's, which ends cleanly when it fails or
// is cancelled: the count's grid, or the detail's, keeps its header alone.
TEST_F(ReceiptUsageTest, AFailedOrCancelledRunLeavesItsGridWithTheHeaderAlone)
{
    frm票据使用数量统计 s;
    setDays(s, may.start, may.end);
    s.List1->item(1)->setSelected(true);
    s.TreeView2->findNode("PTP")->setChecked(true);
    const auto count = [&] { s.Command4->click(); };
    // Opens the detail of the first counted book, so it needs a filled count grid.
    const auto detail = [&] {
        s.MSFlexGrid1->setRow(1);
        s.MSFlexGrid1->setCol(frm票据使用数量统计::kDetailCol);
        s.MSFlexGrid1_DblClick();
    };
    const auto panel = [&] { return s.StatusBar1->panelText(7); };
    {
        SCOPED_TRACE("count");
        ExpectUnfinishedRunsLeaveTheHeaderAlone({messages_, *s.Command4, count,
                                                 [&] { return s.MSFlexGrid1->rows(); }, panel});
    }
    // The block above leaves the count grid with its header alone. This complete run refills it,
    // or detail would have no row 1 to open.
    count();
    {
        SCOPED_TRACE("detail");
        ExpectUnfinishedRunsLeaveTheHeaderAlone({messages_, *s.Command4, detail,
                                                 [&] { return s.MSFlexGrid2->rows(); }, panel});
    }
}

TEST_F(ReceiptUsageTest, TheExportProposesTheRangeAndWritesTheCounts)
{
    frm票据使用数量统计 s;
    setDays(s, may.start, may.end);
    selectAll(s);
    s.Command4_Click();
    FileDialogScript files;
    // The answer ends in .xls but the workbook is opened below as .xlsx, so the export replaces
    // the extension.
    files.answer(tempPath("统计.xls"));
    s.Command2_Click();
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].fileName, "票据使用数量表_20240501-20240531");
    EXPECT_EQ(messages_.texts(), QStringList({"票据使用数量统计表导出成功!"}));
    xl::Workbook book = xl::Workbook::open(tempPath("统计.xlsx"));
    EXPECT_EQ(book.sheet(0).text(1, 1), "票据使用数量统计");
    EXPECT_EQ(book.sheet(0).text(5, 2), "一区");
    EXPECT_EQ(book.sheet(0).value(5, 5), xl::CellValue::number(2));
    // Sheet rows lie 4 below grid rows: grid row 1 is sheet row 5, and the last grid row, rows() -
    // 1, is rows() + 3. Columns shift by one, as the sheet counts from 1.
    const int last = s.MSFlexGrid1->rows() + 3;
    EXPECT_EQ(book.sheet(0).text(last, 2), "合计");
    // Per office 2 + 1 + 1 + 1 = 5. ZD stands in the tree twice, as ZDP and ZDZ, but BZ's receipt
    // is counted once per office.
    EXPECT_EQ(book.sheet(0).value(last, 5), xl::CellValue::number(10));   // five receipts under each of the two offices
}
