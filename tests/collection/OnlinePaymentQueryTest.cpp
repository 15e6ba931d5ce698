// The online payment query screen: its estate tree, the date and estate checks, the listed days
// (both ends included), the total row, and the workbook read back by an independent reader.
#include "OnlineScreenFixture.h"
#include "Openpyxl.h"
#include "ReportRunChecks.h"

#include "collection/online/frm线上收费查询.h"
#include "platform/FileDialog.h"

#include <QJsonArray>

namespace {

// Drives the query window through its own controls: estates are ticked in the tree, dates set in
// the two pickers, and Command3 fills the grid that Command2 then exports. Payments are made
// through the simulated platform, so the rows listed carry an order number as real notifications
// leave them. Grid and workbook are checked on the same layout: a header, one row for each
// receivable and a total row at the end. The window shows its messages through the recorder of the
// fixture, which is cleared before a click whose messages are to be compared.
class OnlinePaymentQueryTest : public OnlineScreenFixture {
protected:
    // Receivables of item 101, month and amount each, paid online in one order at that time.
    void pay(const QString& order, qint64 household, const std::vector<std::pair<QString, QString>>& monthsAmounts,
             const QString& at)
    {
        // One order takes the receivables together, so a call with two months gives two rows with
        // the same order number and time.
        std::vector<qint64> ids;
        for (const auto& [month, amount] : monthsAmounts) ids.push_back(receivable(household, "101", month, amount));
        online::SimulatedPaymentPlatform platform(db());
        EXPECT_EQ(platform.notify({order, household, ids, at, "微信"}), data::receivables::OnlinePaymentOutcome::Recorded);
    }
    static void range(frm线上收费查询& w, const QDate& first, const QDate& last)
    {
        w.DTPicker1->setDate(first);
        w.DTPicker2->setDate(last);
    }
    static void tick(frm线上收费查询& w, const QString& key)
    {
        TreeNode* node = w.TreeView1->findNode(key);
        // ASSERT_TRUE leaves only this helper on failure, but that is enough to keep the null node
        // from being used in the next line.
        ASSERT_TRUE(node);
        node->setChecked(true);
    }
};

TEST_F(OnlinePaymentQueryTest, TreeChecksDaysAndTotal)
{
    // The grants must exist before the window is built, as the tree is checked without any further
    // action. They are inserted out of order and include 10, for which no node appears.
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '03'), ('1001', '01'), ('1001', '10')");
    frm线上收费查询 w;
    // The department's estates, then the granted ones; 01 is both and one node.
    QStringList keys;
    // The keys are compared as a sequence, so this fixes the order of the nodes as well as their
    // number.
    for (const TreeNode* n : w.TreeView1->nodes()) keys << n->key();
    EXPECT_EQ(keys, QStringList({"L01", "L2", "L03"}));
    EXPECT_EQ(w.TreeView1->findNode("L01")->text(), "01 阳光花园");
    EXPECT_EQ(w.DTPicker1->date(), QDate::currentDate().addMonths(-1));
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);

    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    // The times sit on the edges of the range 05-02 to 05-03 used below: B2 is paid in the last
    // second of the last day and C3 at the first moment after it.
    pay("A1", wang, {{"202404", "100"}, {"202405", "20.5"}}, "2024-05-02 09:00:00");
    pay("B2", li, {{"202405", "30"}}, "2024-05-03 23:59:59");
    pay("C3", li, {{"202406", "40"}}, "2024-05-04 00:00:00");
    receivable(li, "101", "202403", "99", "ZJ_SKRQ = '2024-05-03 10:00:00'");   // paid, but not online

    // The checks: dates first, then the estates.
    range(w, {2024, 5, 4}, {2024, 5, 2});
    // No estate is ticked yet either, so both checks would fail here. Only the date message
    // appears, which proves that the dates are checked first and that the first failure ends the
    // query.
    messages_.clear();
    w.Command3->click();
    EXPECT_EQ(messages_.texts(), QStringList({"开始日期不能大于终止日期，请重新选择！"}));
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    range(w, {2024, 5, 2}, {2024, 5, 3});
    messages_.clear();
    w.Command3->click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择小区！"}));

    // Two days, both included; the Null order number never listed.
    w.Check1->click();
    EXPECT_TRUE(w.TreeView1->findNode("L03")->checked());
    messages_.clear();
    w.Option1[0]->click();   // a sort option queries at once
    EXPECT_TRUE(messages_.texts().isEmpty());
    // The reference stays on the window's grid, so the later queries are read through it without
    // fetching it again.
    const FlexGrid& g = *w.MSFlexGrid1;
    // Header, two rows of A1, one of B2 and the total: 1 + 2 + 1 + 1 = 5. The total is 100 + 20.5
    // + 30 = 150.50, so C3 and the payment of 99 without an order number are not in it.
    ASSERT_EQ(g.rows(), 5);
    QStringList orders, amounts;
    for (int r = 1; r < g.rows(); ++r) {
        orders << g.textMatrix(r, 7);
        amounts << g.textMatrix(r, 6);
    }
    EXPECT_EQ(orders, QStringList({"A1", "A1", "B2", ""}));
    EXPECT_EQ(amounts, QStringList({"100.00", "20.50", "30.00", "150.50"}));
    EXPECT_EQ(g.textMatrix(1, 3), "2024-05-02");
    EXPECT_EQ(g.textMatrix(1, 0), "1");
    EXPECT_EQ(g.textMatrix(4, 1), "合计");
    EXPECT_TRUE(g.textMatrix(4, 0).isEmpty());
    // Column 7 holds the order number, and merging lets the equal numbers of one order show as one
    // cell. Column 8 is kept in the grid at width 0 and must not reach the workbook.
    EXPECT_TRUE(g.mergeCol(7));
    EXPECT_EQ(g.colWidth(8), 0);

    // Descending; then one day alone.
    w.Option1[1]->click();
    EXPECT_EQ(g.textMatrix(1, 7), "B2");
    range(w, {2024, 5, 4}, {2024, 5, 4});
    w.Command3->click();
    // With the first and last day equal, the whole of that day is still searched: header, C3 and
    // total.
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 7), "C3");
    // Nothing found: the header alone, no total row.
    range(w, {2024, 6, 1}, {2024, 6, 2});
    w.Command3->click();
    EXPECT_EQ(g.rows(), 1);
    // The script has to be in place before the click, so that a dialog opened by mistake would be
    // recorded. An export of an empty list must not even ask for a file name.
    FileDialogScript files;
    w.Command2->click();
    EXPECT_TRUE(files.requests().empty());
}

// The query reads in a run of its own, which ends cleanly when it fails or is cancelled.
TEST_F(OnlinePaymentQueryTest, AFailedOrCancelledRunLeavesTheHeaderAlone)
{
    pay("A1", household("王一", "101"), {{"202405", "20"}}, "2024-05-02 09:00:00");
    frm线上收费查询 w;
    range(w, {2024, 5, 1}, {2024, 5, 31});
    tick(w, "L01");
    // The helper gets functions instead of values for the row count and the status text, since it
    // must read them again after the runs it starts.
    ExpectUnfinishedRunsLeaveTheHeaderAlone({messages_, *w.Command3, [&] { w.Command3->click(); },
                                             [&] { return w.MSFlexGrid1->rows(); },
                                             [&] { return w.StatusBar1->panelText(7); }});
}

TEST_F(OnlinePaymentQueryTest, ExportReadBack)
{
    const qint64 wang = household("王一", "101");
    // The order number has 24 digits, more than a double can hold exactly. Written as a number it
    // would lose its last digits, so the workbook must keep it as text.
    pay("202405020900000000000123", wang, {{"202404", "100"}, {"202405", "20.5"}}, "2024-05-02 09:00:00");
    frm线上收费查询 w;
    range(w, {2024, 5, 1}, {2024, 5, 31});
    tick(w, "L01");
    w.Command3->click();
    ASSERT_EQ(w.MSFlexGrid1->rows(), 4);

    {
        // A script without an answer stands for a cancelled dialog. The braces end it before the
        // next script is set up for the real export.
        FileDialogScript cancelled;
        messages_.clear();
        w.Command2->click();
        ASSERT_EQ(cancelled.requests().size(), 1u);
        EXPECT_EQ(cancelled.requests()[0].fileName, "线上收费查询_" + QDate::currentDate().toString("yyyyMMdd"));
        EXPECT_TRUE(messages_.texts().isEmpty());   // a cancel does nothing
        EXPECT_TRUE(w.Command2->isVisibleTo(&w));
    }
    FileDialogScript files;
    // The answer has no extension, and the export adds .xlsx, which is the path checked below.
    files.answer(tempPath("线上"));
    messages_.clear();
    w.Command2->click();
    EXPECT_EQ(messages_.texts(), QStringList({"线上收费查询表导出成功!"}));
    const QString path = tempPath("线上.xlsx");
    ASSERT_TRUE(QFile::exists(path));
    // Sheet rows 1 to 3 hold the title block, row 4 the grid's header, rows 5 and 6 the payments
    // and row 7 the total. Grid column n becomes sheet column n + 1, so amounts (6) are in G and
    // order numbers (7) in H. Fills other than solid ones are returned as None, which arrives here
    // as a JSON null.
    static const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
def fill(c):
    return c.fill.fgColor.rgb if c.fill.fill_type == 'solid' else None
out = {'merges': sorted(str(r) for r in ws.merged_cells.ranges),
       'A1': ws['A1'].value, 'A3': ws['A3'].value, 'H4': ws['H4'].value,
       'I4': ws['I4'].value,
       'F5': [ws['F5'].value, ws['F5'].data_type], 'H5': [ws['H5'].value, ws['H5'].data_type],
       'G6': [ws['G6'].value, ws['G6'].number_format],
       'D5': [str(ws['D5'].value), ws['D5'].number_format],
       'B7': ws['B7'].value, 'G7': ws['G7'].value,
       'fills': [fill(ws['A4']), fill(ws['H7']), fill(ws['A5'])],
       'font': [ws['A1'].font.name, bool(ws['A1'].font.b), ws['A5'].font.name, ws['A5'].font.sz],
       'border': ws['H7'].border.left.style}
print(json.dumps(out, ensure_ascii=False))
)PY");
    const QJsonObject r = RunOpenpyxl(script, {path});
    QStringList merges;
    for (const auto& m : r["merges"].toArray()) merges << m.toString();
    EXPECT_EQ(merges, QStringList({"A1:H1", "A2:C2", "A3:C3"}));
    EXPECT_EQ(r["A1"].toString(), "线上收费查询");
    EXPECT_EQ(r["A3"].toString(), " 收费日期: 2024-05-01 至 2024-05-31");
    EXPECT_EQ(r["H4"].toString().trimmed(), "交易单号");
    EXPECT_TRUE(r["I4"].isNull());   // the hidden column is not written
    EXPECT_EQ(r["F5"].toArray(), QJsonArray({"202404", "s"}));
    EXPECT_EQ(r["H5"].toArray(), QJsonArray({"202405020900000000000123", "s"}));
    // The amount stays a number with a display format: the cell holds 20.5, while the grid shows
    // the text 20.50.
    EXPECT_EQ(r["G6"].toArray(), QJsonArray({20.5, "#0.00"}));
    // The payment was made at 09:00, but the cell holds midnight: the export writes the day only,
    // as a real date value.
    EXPECT_EQ(r["D5"].toArray(), QJsonArray({"2024-05-02 00:00:00", "yyyy-mm-dd"}));
    EXPECT_EQ(r["B7"].toString(), "合计");
    EXPECT_EQ(r["G7"].toDouble(), 120.5);
    // openpyxl gives the colour as eight hex digits with alpha in front, so only the last six are
    // compared.
    EXPECT_EQ(r["fills"].toArray()[0].toString().right(6), "C0C0FF");
    EXPECT_EQ(r["fills"].toArray()[1].toString().right(6), "C0C0FF");
    EXPECT_TRUE(r["fills"].toArray()[2].isNull());
    EXPECT_EQ(r["font"].toArray(), QJsonArray({"微软雅黑", true, "微软雅黑", 9}));
    EXPECT_EQ(r["border"].toString(), "thin");
}

} // namespace
