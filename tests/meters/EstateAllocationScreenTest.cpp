// The estate public energy screen: every room of the office by area at the typed price, its checks
// in order, the summary and tree texts, billing with each line's nature, and deletion.
#include "AllocationFixture.h"

#include "meters/allocation/frm小区公共能耗分摊处理.h"
#include "platform/Clock.h"
#include "shell/ExcelExportHandOff.h"

#include <QRegularExpression>
#include <memory>

namespace {

using namespace allocation;
using EstateScreen = frm小区公共能耗分摊处理;

// The fixture gives office 01 a charge item and two rooms of 50.00 each, so a consumption splits
// in halves until a test adds a room. Room a_ has a household and b_ has none, so one record holds
// both a line that can be billed and one that cannot.
class EstateAllocationScreenTest : public AllocationFixture {
protected:
    void SetUp() override
    {
        AllocationFixture::SetUp();
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('084', '小区公共能耗', '日常收费', '5101')");
        // The lines of a record take their charge item from this setting. Without it a record can
        // still be saved, but billing refuses it.
        exec("UPDATE 设置管理处 SET 小区能耗项目 = '084' WHERE GYD_DH = '01'");
        // Areas 50.004 and 49.996 count 50.00 each; the second room has no household.
        a_ = addRoom("101", "50.004", QVariant(), 1, "甲", "01");
        b_ = addRoom("102", "49.996", QVariant(), 1, QString(), "04");
    }
    std::unique_ptr<EstateScreen> open(const QString& office = "01")
    {
        auto s = std::make_unique<EstateScreen>();
        choose(s->Combo1, office);
        return s;
    }
    // Gives one digit per button in the order new, billing, deletion, export, Command4. "11111" is
    // an unbilled record on show, "10011" a state that offers neither billing nor deletion.
    static QString buttons(const EstateScreen& s)
    {
        QString out;
        for (QPushButton* b : {s.Command1, s.Command5, s.Command2, s.Command3, s.Command4}) out += b->isEnabled() ? '1' : '0';
        return out;
    }
    // 新分摊, then the boxes; an empty category leaves Combo2 unchosen.
    static void prepare(EstateScreen& s, const QString& category, const QString& total, const QString& price,
                        const QString& month = "202605", int precision = 2)
    {
        s.Command1_Click();
        if (!category.isEmpty()) s.Combo2->setListIndex(s.Combo2->findText(category));
        s.Text3->setText(month);
        s.Text4->setText(total);
        s.Text5->setText(price);
        // Index 0 rounds amounts to whole yuan and index 2 to fen, so the default keeps two
        // decimals.
        s.pages[0].precision[size_t(precision)]->setChecked(true);
    }
    // Columns of zero width are read too, so positions 11 to 15 give the codes and ids behind a
    // line.
    static QStringList row(const FlexGrid& g, int r)
    {
        QStringList out;
        for (int c = 0; c < g.cols(); ++c) out << g.textMatrix(r, c);
        return out;
    }
    // The summary panel top to bottom, then the category label.
    static QStringList summary(const EstateScreen& s)
    {
        const AllocationPage& p = s.pages[0];
        QStringList out;
        // Keep this order, because tests compare the whole list and also pick by position: entry 3
        // is the amount total.
        for (const QLabel* l : {p.consumptionValue, p.priceValue, p.consumptionSum, p.amountSum, p.basisValue, p.costValue,
                                p.monthValue, p.buildingValue})
            out << l->text();
        return out;
    }
    // The greatest text is the newest record here, because numbers of one office and month differ
    // only in a zero-padded counter.
    QString lastNumber() { return db().scalar("SELECT MAX(编号) FROM 小区能耗分摊记录").toString(); }

    // With the year at 2026, month 202605 is accepted and 202505 is refused as belonging to
    // another year.
    FixedClock clock_{QDateTime(QDate(2026, 5, 20), QTime(9, 0))};
    // These are room ids; householdOf() turns one into the id of its household.
    qint64 a_ = 0, b_ = 0;
};

// Each room gets 1000 × 50 / 100 = 500 units, which at 0.8 comes to 400.00, or 800.00 for both.
// The same record is then read in three states: just saved, under its month node, and reloaded
// after the tree was rebuilt.
TEST_F(EstateAllocationScreenTest, SharesEveryRoomByAreaAndShowsTheRecord)
{
    currentUser().gProjectAuditRight = false;
    // Built without open(), so that the state before an office is chosen can be checked: only
    // Command4 is enabled.
    auto s = std::make_unique<EstateScreen>();
    EXPECT_EQ(s->windowTitle(), "小区公共能耗分摊处理");
    EXPECT_EQ(buttons(*s), "00001");
    // The department's residential and mixed offices only.
    EXPECT_EQ(s->Combo1->ListCount(), 2);
    EXPECT_EQ(s->Combo1->List(1), "03 混合");
    EXPECT_EQ(s->Combo2->ListCount(), 2);
    EXPECT_EQ(s->Combo2->List(1), "清洁、绿化、景观池用水");
    const FlexGrid& g = *s->MSFlexGrid1;
    ASSERT_EQ(g.cols(), 16);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.textMatrix(0, 2).trimmed(), "性质");
    EXPECT_EQ(g.textMatrix(0, 10).trimmed(), "应收生成");
    // The hidden columns hold, in order, the nature code, the room id, the household id, the id of
    // the charge row and the id of the line.
    for (int c = 11; c < 16; ++c) EXPECT_EQ(g.colWidth(c), 0) << c;
    choose(s->Combo1, "01");
    EXPECT_EQ(buttons(*s), "10001");
    EXPECT_EQ(s->TreeView1->nodes().size(), 12u);

    prepare(*s, "外景观用电", "1000", "0.8");
    EXPECT_EQ(s->Combo2->ListIndex(), 0);
    s->Command7->click();
    ASSERT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    const QString number = lastNumber();
    // The number joins a prefix with the office, the allocation month and an eight-digit counter.
    EXPECT_EQ(number, "XQFT01-202605-00000001");
    ASSERT_EQ(g.rows(), 3);
    QStringList first = row(g, 1);
    // The database assigns the line id, so it is taken off the row and compared with the stored
    // value instead of a literal.
    const QString lineId = first.takeLast();
    EXPECT_EQ(first, QStringList({"1", "1号楼 101", "住宅", "甲", "50.00", "500.000000", "0.8000", "400.00",
                                  "084 小区公共能耗", "5101 电费收入", "", "01", QString::number(a_),
                                  QString::number(householdOf(a_)), ""}));
    EXPECT_EQ(lineId, db().scalar("SELECT ID FROM 小区能耗分摊记录明细 WHERE S_ID = ?", {a_}).toString());
    EXPECT_EQ(row(g, 2).mid(1, 4), QStringList({"1号楼 102", "公寓", "", "50.00"}));
    EXPECT_EQ(g.textMatrix(2, 13), "");
    // Straight after saving, the price stands as typed and the area has two decimals; reloaded,
    // they read 0.8000 and 100. The area adds the rounded rooms, 50.00 + 50.00.
    EXPECT_EQ(summary(*s), QStringList({"1000", "0.8", "1000", "800.00", "100.00", "800.00", "202605", "外景观用电"}));
    EXPECT_EQ(s->Label1[25]->text(), number);
    EXPECT_EQ(buttons(*s), "11111");
    EXPECT_TRUE(s->Picture4->isHidden());
    EXPECT_EQ(s->TreeView1->findNode("F" + number)->text(), number + " [外景观用电]");
    const auto h = db().queryOne("SELECT 类别, 总耗量, 单价, 总金额, 分摊面积, 精度 FROM 小区能耗分摊记录");
    EXPECT_EQ(h->text("类别"), "外景观用电");
    EXPECT_EQ(Money::fromVariant(h->value("总金额"))->toString(), "800.00");
    EXPECT_EQ(h->text("精度"), "分");

    // A month node keeps grid and panel but offers no deletion or billing.
    s->TreeView1_NodeClick(s->TreeView1->findNode("N202605"));
    // An empty label means that no record is current, so billing and deletion have nothing to act
    // on although the lines stay listed.
    EXPECT_EQ(s->Label1[25]->text(), "");
    EXPECT_EQ(buttons(*s), "10011");
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(summary(*s)[3], "800.00");

    // Rebuilt, the record reads with two blanks; shown again from what was stored.
    s->Combo1_Click();
    EXPECT_EQ(summary(*s), QStringList({"0", "0", "0", "0", "0", "0", "", ""}));
    EXPECT_EQ(g.rows(), 1);
    // The node has to be looked up again, because choosing the office rebuilt the tree.
    TreeNode* node = s->TreeView1->findNode("F" + number);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(), number + "  外景观用电 ");
    s->TreeView1_NodeClick(node);
    EXPECT_EQ(summary(*s), QStringList({"1000", "0.8000", "1000", "800.00", "100", "800.00", "202605", "外景观用电"}));
    EXPECT_EQ(buttons(*s), "11111");
}

// Each case breaks one check. The year box shows how far the checks got: it keeps 2025 while the
// month is refused, and takes 2026 from the month once that passes, before consumption and price
// are looked at.
TEST_F(EstateAllocationScreenTest, ChecksComeInOrder)
{
    const std::vector<RunCheckCase> cases = {
        {"", "100", "1", "请输入分摊年月", "2025"},
        {"202600", "100", "1", "非法月份数", "2025"},
        {"202505", "100", "1", "只能分摊当年的电梯电费", "2025"},
        {"202605", "", "1", "请输入总耗量", "2026"},
        {"202605", "100", "0", "请输入单价", "2026"},
    };
    for (const RunCheckCase& c : cases) {
        auto s = open();
        s->Text1->setText("2025");
        prepare(*s, "外景观用电", c.total, c.price, c.month);
        messages_.clear();
        s->Command7_Click();
        EXPECT_EQ(messages_.texts(), QStringList{c.message}) << c.month << c.total << c.price;
        EXPECT_EQ(s->Text1->text(), c.year) << c.message;
        // The panel stays open after a refusal, so the entries can be corrected.
        EXPECT_FALSE(s->Picture4->isHidden());
    }
    // No rooms at all, and rooms of zero area only.
    for (const char* office : {"03", "01"}) {
        // Areas are emptied for the second pass only. In both passes the total area, by which
        // every share is divided, is 0 and the save must stop.
        if (QString(office) == "01") exec("UPDATE 室表 SET 建筑面积 = NULL");
        auto s = open(office);
        prepare(*s, "外景观用电", "100", "1");
        messages_.clear();
        s->Command7_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"符合条件的分摊面积为0，请核对！"})) << office;
        EXPECT_FALSE(s->Picture4->isHidden());
    }
    EXPECT_EQ(count("小区能耗分摊记录"), 0);

    // No category and no item still store: an empty 类别 and empty 项目; "取消" closes the panel.
    exec("UPDATE 室表 SET 建筑面积 = 10");
    exec("UPDATE 设置管理处 SET 小区能耗项目 = NULL");
    auto s = open();
    prepare(*s, QString(), "100", "1");
    EXPECT_EQ(s->Combo2->ListIndex(), -1);
    messages_.clear();
    s->Command7_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(db().scalar("SELECT 类别 FROM 小区能耗分摊记录").toString(), "");
    // Both rooms still get a line; the missing item may be stored as empty text or as NULL.
    EXPECT_EQ(count("小区能耗分摊记录明细", "项目 = '' OR 项目 IS NULL"), 2);
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 8), "");
    messages_.clear();
    // Billing stops at the missing item before any row reaches WYZJ.
    s->Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"该分摊记录没有收费项目，不能生成应收！"}));
    EXPECT_EQ(count("WYZJ"), 0);
    s->Command1_Click();
    s->Command8_Click();
    EXPECT_TRUE(s->Picture4->isHidden());
}

TEST_F(EstateAllocationScreenTest, BillsWithEachLinesNatureAndDeletes)
{
    // The third room brings the area to 150, so each line gets 37.5 × 50 / 150 = 12.5. It has a
    // household and nature 04, so it can be billed after that code is gone.
    const qint64 c = addRoom("103", "50", QVariant(), 1, "丙", "04");
    // This charge has the same household, item and month as the first line. Billing must add to it
    // instead of inserting a second row, and must leave its nature 09 alone.
    const qint64 open_ = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES (?, '084', '202605', 5, '09')",
                                     {householdOf(a_)}, "ZJ_ID");
    auto s = open();
    // 12.5 at "元" becomes 13, listed and billed as 13.00.
    prepare(*s, "外景观用电", "37.5", "1", "202605", 0);
    s->Command7_Click();
    const QString number = lastNumber();
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 7), "13.00");
    // 04 leaves FWXZK: its lines stay listed without a name and are billed with their code.
    exec("DELETE FROM FWXZK WHERE FWXZ_DH = '04'");
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + number));
    ASSERT_EQ(s->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(3, 2), "");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(3, 11), "04");
    messages_.clear();
    s->Command5_Click();
    // The line without a household is reported and skipped; it does not stop the others.
    EXPECT_EQ(messages_.texts(), QStringList({"下列分摊明细没有住户，未生成应收：\n1号楼 102", "应收生成完成"}));
    EXPECT_EQ(s->StatusBar1->panelText(2), "应收生成完成");
    EXPECT_EQ(buttons(*s), "10011");
    EXPECT_EQ(row(*s->MSFlexGrid1, 1)[10], "是");
    // Column 14 now links the line to its charge row, here the one that existed before, which
    // grows to 5 + 13 = 18.00.
    EXPECT_EQ(row(*s->MSFlexGrid1, 1)[14], QString::number(open_));
    EXPECT_EQ(row(*s->MSFlexGrid1, 2)[10], "");
    const auto merged = db().queryOne("SELECT ZJ_JE, FWXZ_DH, 费用说明 FROM WYZJ WHERE ZJ_ID = ?", {open_});
    EXPECT_EQ(Money::fromVariant(merged->value("ZJ_JE"))->toString(), "18.00");
    EXPECT_EQ(merged->text("FWXZ_DH"), "09");
    // The note is appended to the existing row after a blank, hence the leading one; a new row
    // starts without it.
    EXPECT_EQ(merged->text("费用说明"), " [外景观用电分摊：金额13.00]");
    const auto fresh = db().queryOne("SELECT ZJ_CNY, FWXZ_DH, 费用说明 FROM WYZJ WHERE ZH_ID = ?", {householdOf(c)});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->text("ZJ_CNY"), "202605");
    EXPECT_EQ(fresh->text("FWXZ_DH"), "04");
    EXPECT_EQ(fresh->text("费用说明"), "[外景观用电分摊：金额13.00]");
    // The record counts as billed as a whole, even though the line of room 102 was skipped.
    EXPECT_EQ(db().scalar("SELECT 应收生成 FROM 小区能耗分摊记录 WHERE 编号 = ?", {number}).toInt(), 1);
    // Billed: shown again without deletion or billing.
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + number));
    EXPECT_EQ(buttons(*s), "10011");

    // A second record, of the one room whose nature is still known: No keeps it; billed meanwhile,
    // neither billed nor deleted again; then Yes.
    prepare(*s, "清洁、绿化、景观池用水", "10", "1");
    s->Command7_Click();
    const QString second = lastNumber();
    EXPECT_EQ(second, "XQFT01-202605-00000002");
    messages_.clear();
    // The answer is queued before the click, because the question is asked and answered inside the
    // call.
    messages_.answer(vb::vbNo);
    s->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要删除 " + second + " 分摊记录？"}));
    EXPECT_EQ(count("小区能耗分摊记录明细", "记录编号 = ?", {second}), 1);
    // The flag is set directly in the table, as another workstation would do it. The screen still
    // shows the record as unbilled, so billing and deletion have to read the flag again before
    // they act.
    exec("UPDATE 小区能耗分摊记录 SET 应收生成 = 1 WHERE 编号 = ?", {second});
    messages_.clear();
    s->Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"该分摊记录已生成应收或已被删除，请重新选择！"}));
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command2_Click();
    // The confirmation question is asked first, so the refusal is the last text.
    EXPECT_EQ(messages_.texts().last(), "该分摊记录已生成应收，不能删除！");
    EXPECT_EQ(count("小区能耗分摊记录明细", "记录编号 = ?", {second}), 1);
    exec("UPDATE 小区能耗分摊记录 SET 应收生成 = NULL WHERE 编号 = ?", {second});
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + second));
    messages_.answer(vb::vbYes);
    s->Command2_Click();
    EXPECT_EQ(count("小区能耗分摊记录", "编号 = ?", {second}), 0);
    // Header and lines go together; lines left behind would belong to no record.
    EXPECT_EQ(count("小区能耗分摊记录明细", "记录编号 = ?", {second}), 0);
    EXPECT_FALSE(s->TreeView1->findNode("F" + second));
    EXPECT_EQ(buttons(*s), "10001");
}

// The export hook is global, and the lambda put into it refers to the local list. It is restored
// before the first ASSERT, because a failing ASSERT leaves the test at once and the hook would
// keep a dangling reference.
TEST_F(EstateAllocationScreenTest, ExportsTheShownGrid)
{
    std::vector<ExcelExportRequest> seen;
    const auto previous = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { seen.push_back(r); };
    auto s = open();
    prepare(*s, "外景观用电", "1000", "0.8");
    s->Command7_Click();
    s->Command3->click();
    ShowExcelExport = previous;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].sourceGrid, s->MSFlexGrid1);
    EXPECT_EQ(seen[0].sheetName, "外景观用电");
    EXPECT_EQ(seen[0].secondTitle, "分摊年月:202605");
    ASSERT_EQ(seen[0].columns.size(), 16u);
    // A hidden column is still handed over, but not ticked for export.
    EXPECT_FALSE(seen[0].columns[11].chosen);
}

// A failed step names its error number before the description (the save alone shows the description).
TEST_F(EstateAllocationScreenTest, AFailedStepShowsItsErrorNumber)
{
    // The screen is opened before the table is renamed, so the failure falls into the click on the
    // office below.
    auto s = open();
    exec("ALTER TABLE 小区能耗分摊记录 RENAME TO 小区能耗分摊记录_gone");
    messages_.clear();
    s->Combo1->Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    // Only the form is checked, an optional minus, digits, one blank and then text, because the
    // number itself comes from the database layer.
    EXPECT_TRUE(QRegularExpression("^-?\\d+ \\S").match(messages_.texts()[0]).hasMatch()) << messages_.texts()[0].toStdString();
}

} // namespace
