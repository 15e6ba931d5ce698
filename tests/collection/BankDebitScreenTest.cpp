// The bank debit screen driven through its controls on both engines: the tree and its buttons,
// a new order, the collection file read back, the reply and the confirmation, the invoice panel.
#include "BankDebitFixture.h"
#include "platform/FlexGrid.h"

#include "collection/bankdebit/frm银行扣缴处理.h"
#include "output/bill_file/frm打印文件导出.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/Settings.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

#include <QApplication>
#include <QDir>

using namespace bankdebit;

namespace {

// Runs the screen against a test database by calling its handlers directly, so a handler runs even
// when its button is disabled; tests that care about that check buttons() themselves.
class BankDebitScreenTest : public BankDebitFixture {
protected:
    // The folder setting is saved before a test opens the screen, so exported files land in the
    // temporary folder where the tests look for them.
    void SetUp() override
    {
        BankDebitFixture::SetUp();
        SaveSetting("Folders", "银行代收文件", tempPath("bank"));
    }
    // Choosing the estate loads the tree, so the year has to be set before it. Without a year the
    // screen keeps the current one.
    std::unique_ptr<frm银行扣缴处理> open(const QString& year = QString())
    {
        auto w = std::make_unique<frm银行扣缴处理>();
        if (!year.isEmpty()) w->Text1->setText(year);
        w->Combo1->setListIndex(w->Combo1->findText("01 阳光花园"));
        return w;
    }
    // An entry begins with its item code, up to the first blank. The selection of each entry is
    // set either way, so items left from an earlier choice are cleared.
    static void chooseItems(frm银行扣缴处理& w, const QStringList& codes)
    {
        for (int i = 0; i < w.List1->ListCount(); ++i)
            w.List1->item(i)->setSelected(codes.contains(w.List1->List(i).section(' ', 0, 0)));
    }
    // The digits stand for export, import, confirm, print invoices and delete, in that order. The
    // string in the rules test has delete in second place, so the two cannot be compared directly.
    static QString buttons(const frm银行扣缴处理& w)
    {
        QString s;
        for (auto* b : {w.Command2, w.Command3, w.Command4, w.Command5, w.Command6}) s += b->isEnabled() ? '1' : '0';
        return s;
    }
    // A missing key is a fatal failure, but the assertion returns from this helper alone and the
    // calling test carries on.
    static void click(frm银行扣缴处理& w, const QString& key)
    {
        TreeNode* node = w.TreeView1->findNode(key);
        ASSERT_TRUE(node) << key.toStdString();
        w.TreeView1->clickNode(node);
    }
    // A new order of 202405 of item 101 through the panel.
    static void newOrderOf101(frm银行扣缴处理& w)
    {
        // The order of calls matters: Command1 opens the panel, the item and months must be set
        // before Command9 lists the receivables, and Command10 makes an order from that list.
        w.Command1_Click();
        chooseItems(w, {"101"});
        w.Text2[0]->setText("202401");
        w.Text3->setText("202405");
        w.Command9_Click();
        w.Command10_Click();
    }
    // Every cell of the order's lines overwritten, as a grid edited behind the screen's back.
    static void scribble(FlexGrid& grid)
    {
        // Row 0 is the heading and is left alone. Hidden columns are overwritten as well, since
        // they hold ids and amounts; colours and the tree are not touched.
        for (int r = 1; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c) grid.setTextMatrix(r, c, "9|9|9");
    }
    // Both ends of the charge period are filled in, which is why invoices made from this order
    // show 202401-202405.
    static void makeOrder(frm银行扣缴处理& w)
    {
        w.Command1_Click();
        chooseItems(w, {"101", "105"});
        w.Text2[0]->setText("202401");
        w.Text2[1]->setText("202405");
        w.Text3->setText("202405");
        w.Command9_Click();
        w.Command10_Click();
    }
    // The bank's reply to the shown order, return code i for line i, imported through 导入扣缴成功文件.
    void importReply(frm银行扣缴处理& w, const QStringList& codes)
    {
        xl::Workbook reply = xl::Workbook::create();
        reply.addSheet("Sheet1");
        // Index 0 goes to row 2, below the heading. Just the return code column is filled; with
        // the sequence, account and amount blank there is nothing to compare with the line.
        for (int i = 0; i < codes.size(); ++i) reply.sheet(0).setText(i + 2, 20, codes[i]);
        // The selected node's tag holds the path of the exported file, and the reply's name is
        // derived from it. The order must therefore be exported and selected before this helper is
        // called.
        const QString path = tempPath(ReplyFileName(w.TreeView1->selectedNode()->tag()));
        reply.saveAs(path);
        FileDialogScript files;
        files.answer(path);
        w.Command3_Click();
    }
    // A new order of 202405 through the panel, exported with merchant 898 and type 10703.
    QString makeExportedOrder(frm银行扣缴处理& w, bool scribbled = false)
    {
        // With scribbled set, the cells are overwritten between making the order and exporting it,
        // so a file built from the grid would be full of nines. Messages are cleared just before
        // the export, leaving the caller with those of the export alone.
        makeOrder(w);
        if (scribbled) scribble(*w.MSFlexGrid1);
        w.Text4->setText("898");
        w.Combo2->setListIndex(w.Combo2->findText("10703 物业管理费"));
        messages_.clear();
        w.Command2_Click();
        return w.Label1[11]->text();
    }
};

TEST_F(BankDebitScreenTest, TreeListsTheYearsOrdersUnderTheirMonthsWithTheirButtons)
{
    const QString year = Today().toString("yyyy");
    // The five orders differ in the first date they lack. The January one has a confirmation and
    // an invoice date but no export date, and must still count as not exported.
    for (const auto& [number, month, exported, confirmed, invoiced] :
         std::vector<std::tuple<QString, QString, QVariant, QVariant, QVariant>>{
             {" 阳光花园" + year + "01-01", year + "01", {}, "2024-01-02", "2024-01-03"},
             {" 阳光花园" + year + "02-01", year + "02", "2024-02-01", {}, {}},
             {" 阳光花园" + year + "02-02", year + "02", "2024-02-01", "2024-02-05", {}},
             {" 阳光花园" + year + "03-01", year + "03", "2024-03-01", "2024-03-05", "2024-03-06"},
             {" 阳光花园202105-01", "202105", {}, {}, {}}})
        exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月, 文件导出日期, 扣缴确认日期, 发票打印日期) VALUES (?, '01', ?, ?, ?, ?)",
             {number, month, exported, confirmed, invoiced});
    auto w = open();
    // Opening on the current year selects the node of the current month.
    EXPECT_EQ(w->TreeView1->selectedNode()->key(), "Y" + Today().toString("yyyyMM"));
    const TreeNode* feb = w->TreeView1->findNode("Y" + year + "02");
    ASSERT_EQ(feb->children(), 2);
    EXPECT_EQ(feb->childNode(0)->text(), " 阳光花园" + year + "02-01 [扣缴尚未确认]");
    EXPECT_EQ(feb->childNode(0)->image(), 4);

    // January offers export and delete, the first February order import and confirm, the second
    // invoice printing, and the March order, finished, offers nothing.
    const std::pair<QString, const char*> cases[] = {{"01-01", "10001"}, {"02-01", "01100"}, {"02-02", "00010"}, {"03-01", "00000"}};
    for (const auto& [suffix, expected] : cases) {
        click(*w, "D 阳光花园" + year + suffix);
        EXPECT_EQ(buttons(*w), expected) << suffix.toStdString();
    }
    // A month node stands for no order: the buttons go off and the grid keeps just its heading.
    click(*w, "Y" + year + "02");
    EXPECT_EQ(buttons(*w), "00000");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);

    // Another year selects no month; an order whose month has no node hangs at the root.
    w->Text1->setText("202");
    w->Command8_Click();
    EXPECT_FALSE(w->TreeView1->selectedNode());
    const TreeNode* odd = w->TreeView1->findNode("D 阳光花园202105-01");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->parentNode());
    EXPECT_EQ(w->TreeView1->nodeCount(), 13);
}

// On a small desktop an order's number and state are read whole: the column holds the longest
// order (the tree scrolls sideways) and each order's tip is its text.
TEST_F(BankDebitScreenTest, EachOrderIsShownWhole)
{
    const QString year = Today().toString("yyyy");
    exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月) VALUES (?, '01', ?)", {" 阳光花园" + year + "01-01", year + "01"});
    exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月, 文件导出日期) VALUES (?, '01', ?, '2024-02-01')",
         {" 阳光花园" + year + "02-01", year + "02"});
    auto w = open();
    // The window is shown at a fixed size and pending events are run, so that the column width has
    // settled before it is measured.
    w->resize(1024, 768);
    w->show();
    click(*w, "D 阳光花园" + year + "02-01");
    QApplication::processEvents();
    const KeyedTree& tree = *w->TreeView1;
    int orders = 0;
    for (const TreeNode* node : tree.nodes()) {
        // Keys starting with D are orders; month nodes start with Y and are skipped.
        if (!node->key().startsWith('D')) continue;
        ++orders;
        EXPECT_TRUE(node->text().endsWith(']')) << node->text().toStdString();
        EXPECT_EQ(node->toolTip(0), node->text());
        // Under its month: two indentations, the picture, then the text.
        const int needed = 2 * tree.indentation() + tree.iconSize().width() + tree.fontMetrics().horizontalAdvance(node->text());
        EXPECT_GE(tree.columnWidth(0), needed) << node->text().toStdString();
    }
    // The count guards the loop above, which would pass without checking anything if the tree had
    // no orders.
    EXPECT_EQ(orders, 2);
}

TEST_F(BankDebitScreenTest, ANewOrderIsListedGeneratedAndShown)
{
    // The second household's bank is entered by a short name that has no bank code. It can be
    // listed, but it must stop the order from being made.
    const qint64 a = household("张三", "101");
    const qint64 b = household("李四", "102", "工商银行");
    receivable(a, "101", "202401", "60");
    receivable(a, "101", "202402", "60");
    receivable(b, "101", "202401", "60");
    // The screen opens on 2023 so that the switch to the debit month's year can be seen further
    // down.
    auto w = open("2023");
    w->Command1_Click();
    EXPECT_FALSE(w->Picture2->isHidden());
    // No item is chosen yet, so listing has to stop with a message.
    w->Command9_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请选择收费项目"});
    chooseItems(*w, {"101"});
    w->Text2[0]->setText("202401");
    w->Command9_Click();
    // A heading and two households. The first line adds its two months, 60 + 60 = 120.00, and the
    // total with the other household is 180.00.
    ASSERT_EQ(w->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 3), "120.00");
    EXPECT_EQ(w->Label4->text(), "180.00");
    EXPECT_TRUE(w->Command10->isEnabled());

    // The receivables behind a line, over its cell.
    w->MSFlexGrid2->setRow(1);
    // The click works on the current row and brings up Command12, which then opens the receivables
    // of that line.
    w->MSFlexGrid2_Click();
    EXPECT_FALSE(w->Command12->isHidden());
    w->Command12_Click();
    // A heading and the two receivables that were added up into the 120.00.
    EXPECT_EQ(w->MSFlexGrid3->rows(), 3);
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(2, 1), "101 物业费");
    EXPECT_EQ(w->MSFlexGrid3->textMatrix(2, 2), "202402");

    messages_.clear();
    // "2024-5" also has six characters, so a check of the length alone would let it through.
    w->Text3->setText("2024-5");
    w->Command10_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"年月输入格式错误,请重新输入! 格式为YYYYMM"});
    w->Text3->setText(Today().toString("yyyyMM"));
    messages_.clear();
    // One line without a bank code refuses the whole order, including the household whose bank is
    // known: the table stays empty.
    w->Command10_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("第2行 李四 业主的开户行 工商银行 未找到银行编号"));
    EXPECT_EQ(value("SELECT count(*) FROM 业主银行扣缴单").toInt(), 0);
    // The year switched to the debit month's.
    EXPECT_EQ(w->Text1->text(), Today().toString("yyyy"));

    // The bank is corrected in the database, so the receivables are listed again before the order
    // is made; the lines listed earlier were read with the old name.
    exec("UPDATE 业主表 SET 银行 = '中国工商银行' WHERE ZH_ID = ?", {b});
    w->Command9_Click();
    messages_.clear();
    w->Command10_Click();
    // Success is silent. The panel closes and the new order is selected in the tree.
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    EXPECT_TRUE(w->Picture2->isHidden());
    const QString number = " 阳光花园" + Today().toString("yyyyMM") + "-01";
    EXPECT_EQ(w->Label1[11]->text(), number);
    EXPECT_EQ(w->TreeView1->selectedNode()->text(), number + " [文件未导出]");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(w->Label1[15]->text(), "180.00");
    // Straight after being made the order offers export alone. Delete is added when its node is
    // clicked, as the January order in the tree test shows.
    EXPECT_EQ(buttons(*w), "10000");
}

TEST_F(BankDebitScreenTest, TheCollectionFileReadsBackAsTheBankExpectsIt)
{
    const qint64 a = household("张三", "101");
    // The two items add up to 1234.50 and go out as one line of 123450; with the other household's
    // 29 the heading's total is 123479. The 0.29 amounts would expose rounding through floating
    // point.
    receivable(a, "101", "202401", "1234.21");
    receivable(a, "105", "202401", "0.29");
    const qint64 b = household("李四", "102");
    receivable(b, "101", "202401", "0.29");
    auto w = open("2024");
    const QString number = makeExportedOrder(*w);
    ASSERT_EQ(messages_.texts().size(), 1);
    // The date in the name is the day of the export, not the debit month, and 00001 is the serial
    // of the order number.
    const QString path = QDir(tempPath("bank")).filePath("898_S02" + Today().toString("yyyyMMdd") + "_00001.xlsx");
    EXPECT_EQ(messages_.texts()[0], "文件导出成功，文件保存为" + path);
    // After the export the screen offers the import alone; confirmation follows once a reply has
    // been read. An exported order clicked in the tree offers both.
    EXPECT_EQ(buttons(*w), "01000");
    EXPECT_EQ(w->TreeView1->selectedNode()->tag(), path);

    xl::Workbook book = xl::Workbook::open(path);
    xl::Worksheet& s = book.sheet(0);
    EXPECT_EQ(s.name(), "数据");
    EXPECT_EQ(s.text(1, 1), "S");
    EXPECT_EQ(s.text(1, 2), "898");
    // The heading holds the number of lines, then the total in hundredths.
    EXPECT_EQ(s.text(1, 4), "2");
    EXPECT_EQ(s.text(1, 5), "123479");
    EXPECT_EQ(s.text(1, 6), "10703");
    EXPECT_TRUE(s.value(1, 5).isText());
    EXPECT_EQ(s.numberFormat(1, 6), "@");
    EXPECT_EQ(s.numberFormat(2, 21), "@");
    EXPECT_EQ(s.text(2, 1), "000001");
    EXPECT_EQ(s.text(2, 3), "102");
    EXPECT_EQ(s.text(2, 4), "00");
    EXPECT_EQ(s.text(2, 5), "6222101");
    EXPECT_EQ(s.text(2, 9), "中国工商银行");
    EXPECT_EQ(s.text(2, 11), "123450");
    EXPECT_EQ(s.text(3, 11), "29");
    EXPECT_EQ(s.text(3, 12), "CNY");
    // Nothing may follow the last line; its row number is the line count plus the heading, plus
    // one.
    EXPECT_TRUE(s.value(4, 1).isEmpty());
    // The path is stored with the order too, because the expected reply name must still be known
    // after the tree is reloaded.
    EXPECT_EQ(ReadDebitOrder(db(), w->CurrentOrderId)->exportPath, path);
    (void)number;
}

TEST_F(BankDebitScreenTest, ExportRefusesABadMerchantNumberAnotherOrdersFileAndAStaleOrder)
{
    const qint64 a = household("张三", "101");
    receivable(a, "101", "202401", "60");
    auto w = open("2024");
    newOrderOf101(*w);
    w->Combo2->setListIndex(w->Combo2->findText("00600 保险理赔"));
    messages_.clear();
    w->Text4->setText("../x");
    // The merchant number would lead out of the export folder, so it is refused before any path is
    // built from it.
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"商户编号含有不能用于文件名的字符"});
    const QString path = QDir(tempPath("bank")).filePath("898_S02" + Today().toString("yyyyMMdd") + "_00001.xlsx");
    // Another estate's order already holds the very path this export would use. File names must be
    // unique over all estates, as the reply is matched by name.
    exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月, 导出文件名, 文件导出日期) VALUES ('X-01', '02', '202405', ?, '2024-01-01')",
         {path});
    messages_.clear();
    w->Text4->setText("898");
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"文件名已被扣缴单X-01使用，不能导出"});
    // The refusal has to come before anything is written.
    EXPECT_FALSE(QFile::exists(path));
    // The competing order is removed so that the next refusal can come only from the stale state.
    exec("DELETE FROM 业主银行扣缴单 WHERE 扣缴单编号 = 'X-01'");
    // Another workstation exported it first.
    exec("UPDATE 业主银行扣缴单 SET 文件导出日期 = '2024-05-01' WHERE 扣缴ID = ?", {w->CurrentOrderId});
    messages_.clear();
    // The screen still takes the order as not exported. The export checks the database again,
    // refuses, and turns the buttons off until the tree is refreshed.
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"扣缴单已被其他用户处理，请刷新后核对！"});
    EXPECT_EQ(buttons(*w), "00000");
}

TEST_F(BankDebitScreenTest, TheReplyMarksTheLinesAndTheConfirmationWritesThem)
{
    const qint64 a = household("张三", "101");
    const qint64 paid = receivable(a, "101", "202401", "60");
    const qint64 b = household("李四", "102");
    const qint64 failed = receivable(b, "101", "202401", "60");
    auto w = open("2024");
    makeExportedOrder(*w);
    const QString exported = w->TreeView1->selectedNode()->tag();
    const QString expected = ReplyFileName(exported);

    xl::Workbook reply = xl::Workbook::create();
    reply.addSheet("Sheet1");
    reply.sheet(0).setText(2, 20, "0000");
    reply.sheet(0).setText(3, 20, "3008");
    // The reply lies in another folder than the exported file: its name has to match, its place
    // does not.
    QDir().mkpath(tempPath("elsewhere"));
    const QString replyPath = QDir(tempPath("elsewhere")).filePath(expected);
    reply.saveAs(replyPath);
    // replace() changes the string it is called on, so it works on a copy and the expected name
    // stays as it was.
    const QString upper = QDir(tempPath("elsewhere")).filePath(QString(expected).replace("_rnt", "_RNT"));
    reply.saveAs(upper);

    FileDialogScript files;
    // The answers are used up one per import. The first has no reply ending, the second differs in
    // case alone, and the third is exact. The first file was never saved, so its refusal rests on
    // the name and not on reading it.
    files.answer(tempPath("elsewhere/other.xlsx"));
    files.answer(upper);
    files.answer(replyPath);
    messages_.clear();
    w->Command3_Click();
    w->Command3_Click();
    EXPECT_EQ(files.requests()[0].fileName, expected);
    w->Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"导入文件非银行回复文件，请核对", "文件名不符，文件名应该是" + expected,
                                              "银行反馈信息导入完成\r\n\r\n总数：2\r\n扣缴失败：1"}));
    // Column 10 holds the mark of a successful debit and column 11 the remark; a failed line is
    // coloured red.
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 10), "√");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, 11), "3008 余额不足");
    EXPECT_EQ(w->MSFlexGrid1->cellForeColor(2, 1), vbRgb(255, 0, 0));
    // With the reply read, confirming is the one step left.
    EXPECT_EQ(buttons(*w), "00100");

    messages_.clear();
    // The debited receivable gets its payment method, and the failed one loses its link to the
    // order's line, while the line itself stays with its remark.
    w->Command4_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(buttons(*w), "00010");
    EXPECT_TRUE(w->TreeView1->selectedNode()->text().endsWith(" [发票尚未打印]"));
    EXPECT_EQ(value("SELECT 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {paid}).toString(), "银行扣缴");
    EXPECT_TRUE(value("SELECT 扣缴清单ID FROM WYZJ WHERE ZJ_ID = ?", {failed}).isNull());
    EXPECT_EQ(value("SELECT 备注 FROM 业主银行扣缴单清单 WHERE 序 = 2").toString(), "3008 余额不足");
}

TEST_F(BankDebitScreenTest, CellsAlteredBehindTheScreensBackChangeNeitherTheFileNorTheConfirmation)
{
    const qint64 a = household("张三", "101");
    const qint64 paid = receivable(a, "101", "202401", "120.5");
    const qint64 b = household("李四", "102");
    const qint64 failed = receivable(b, "101", "202401", "60");
    auto w = open("2024");
    makeExportedOrder(*w, true);
    const QString exported = w->TreeView1->selectedNode()->tag();
    {
        // The block closes the workbook before the reply is imported. The total is 120.50 + 60 =
        // 180.50, written as 18050, so the file was built from stored lines and not from the
        // overwritten cells.
        xl::Workbook book = xl::Workbook::open(exported);
        const xl::Worksheet& s = book.sheet(0);
        EXPECT_EQ(s.text(1, 5), "18050");
        EXPECT_EQ(s.text(2, 11), "12050");
        EXPECT_EQ(s.text(2, 5), "6222101");
        EXPECT_EQ(s.text(3, 3), "102");
        EXPECT_EQ(s.text(3, 11), "6000");
    }
    importReply(*w, {"0000", "3008"});
    // Every line marked debited and its remark and id overwritten: the reply still decides.
    scribble(*w->MSFlexGrid1);
    messages_.clear();
    w->Command4_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    // The grid now shows the same text for both lines, yet the first receivable is booked and the
    // second released, as the reply had said.
    EXPECT_EQ(value("SELECT 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {paid}).toString(), "银行扣缴");
    EXPECT_TRUE(value("SELECT 扣缴清单ID FROM WYZJ WHERE ZJ_ID = ?", {failed}).isNull());
    EXPECT_EQ(value("SELECT 扣缴成功 FROM 业主银行扣缴单清单 WHERE 序 = 2").toInt(), 0);
    EXPECT_EQ(value("SELECT 备注 FROM 业主银行扣缴单清单 WHERE 序 = 2").toString(), "3008 余额不足");
    // A successful line has no remark; COALESCE lets null and empty text both pass.
    EXPECT_EQ(value("SELECT COALESCE(备注, '') FROM 业主银行扣缴单清单 WHERE 序 = 1").toString(), "");
}

TEST_F(BankDebitScreenTest, AReplyRowNamingAnotherLineMarksNothing)
{
    const qint64 a = household("张三", "101");
    receivable(a, "101", "202401", "60");
    auto w = open("2024");
    makeExportedOrder(*w);
    const QString expected = ReplyFileName(w->TreeView1->selectedNode()->tag());
    xl::Workbook reply = xl::Workbook::create();
    reply.addSheet("Sheet1");
    // The line's amount is 6000, so 6001 names a different one. The success code beside it must
    // then count for nothing.
    reply.sheet(0).setText(2, 11, "6001");
    reply.sheet(0).setText(2, 20, "0000");
    reply.saveAs(tempPath(expected));
    FileDialogScript files;
    files.answer(tempPath(expected));
    messages_.clear();
    w->Command3_Click();
    // The first message tells which row is wrong, the second that the import failed.
    EXPECT_EQ(messages_.texts(), QStringList({"银行回复文件第2行与扣缴明细第1行不符，导入失败", "导入失败"}));
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 10), "");
    // No workbook at all.
    files.answer(tempPath("missing_rnt.xlsx"));
    messages_.clear();
    // The stored export name is changed so that missing_rnt.xlsx becomes the expected reply.
    // Refreshing and clicking the node again loads that name; the name check then passes and it is
    // opening the absent file that fails.
    exec("UPDATE 业主银行扣缴单 SET 导出文件名 = ? WHERE 扣缴ID = ?", {tempPath("missing.xlsx"), w->CurrentOrderId});
    w->Command8_Click();
    click(*w, "D" + w->Label1[11]->text());
    w->Command3_Click();
    ASSERT_EQ(messages_.texts().size(), 2);
    // The first message depends on how the file fails to open, so only its presence is required
    // and the second one is compared.
    EXPECT_EQ(messages_.texts()[1], "导入失败");
}

TEST_F(BankDebitScreenTest, DeletionAndSettings)
{
    const qint64 a = household("张三", "101");
    const qint64 r = receivable(a, "101", "202401", "60");
    estate("02", "二号");
    auto w = open("2024");
    newOrderOf101(*w);
    const QString key = "D" + w->Label1[11]->text();
    // The first receivable already belongs to the first order, so the second order picks up just
    // this one.
    const qint64 second = receivable(a, "101", "202402", "70");
    newOrderOf101(*w);
    const QString secondKey = "D" + w->Label1[11]->text();
    click(*w, key);
    // The answer is queued before the click because the deletion asks for confirmation.
    messages_.answer(vb::vbYes);
    w->Command6_Click();
    EXPECT_EQ(messages_.shown()[0].text, "确认要删除 " + key.mid(1) + " 银行扣缴单?");
    EXPECT_FALSE(w->TreeView1->findNode(key));
    // Deleting the order releases its receivable.
    EXPECT_TRUE(value("SELECT 扣缴清单ID FROM WYZJ WHERE ZJ_ID = ?", {r}).isNull());
    // The other order's node keeps its own order.
    click(*w, secondKey);
    EXPECT_EQ(w->Label1[11]->text(), secondKey.mid(1));
    // After the first order's node is gone, the second node must still lead to its own lines. The
    // last column but one holds a line's receivable ids, which tells the two orders apart.
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, w->MSFlexGrid1->cols() - 2), QString::number(second));

    // Merchant number and business type are stored per estate. Estate 02 has neither, so switching
    // to it must blank both fields and not leave those of 01; switching back restores them.
    w->Text4->setText("898320155");
    w->Command14_Click();
    w->Combo2->setListIndex(w->Combo2->findText("04900 其他代付"));
    w->Command15_Click();
    w->Combo1->setListIndex(w->Combo1->findText("02 二号"));
    EXPECT_EQ(w->Text4->text(), "");
    EXPECT_EQ(w->Combo2->ListIndex(), -1);
    w->Combo1->setListIndex(w->Combo1->findText("01 阳光花园"));
    EXPECT_EQ(w->Text4->text(), "898320155");
    EXPECT_EQ(w->Combo2->Text(), "04900 其他代付");
    // Nothing is stored without an estate.
    w->Combo1->setListIndex(-1);
    // With no estate selected the save has nowhere to go, and the value of estate 01 must survive
    // it.
    w->Text4->setText("1");
    w->Command14_Click();
    EXPECT_EQ(LoadBankCollectionSettings(db(), "01")->merchantNo, "898320155");
}

TEST_F(BankDebitScreenTest, TheInvoicePanelBuildsGroupsOfTheOrdersItems)
{
    const qint64 a = household("张三", "101");
    receivable(a, "101", "202401", "60");
    receivable(a, "105", "202401", "30");
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 无票据编号) VALUES ('01', '收据', 0, 0), ('02', '批打发票', 0, 1)");
    auto w = open("2024");
    makeExportedOrder(*w);
    // Confirmed without a reply: the handler is called directly, and the panel needs a confirmed
    // order but no successful debit.
    w->Command4_Click();
    w->Command5_Click();
    EXPECT_FALSE(w->Picture4->isHidden());
    // The left list starts with the order's two charge items, those not yet in a group.
    EXPECT_EQ(w->List4->ListCount(), 2);
    EXPECT_EQ(w->Command18->text(), "撤销");
    // Only kind 4 enables the invoicing.
    w->Combo3->setListIndex(w->Combo3->findText("01 收据"));
    // The other type disables the run and shows a label in its place.
    EXPECT_FALSE(w->Command16->isEnabled());
    EXPECT_FALSE(w->Label1[17]->isHidden());
    w->Combo3->setListIndex(w->Combo3->findText("02 批打发票"));
    EXPECT_TRUE(w->Command16->isEnabled());

    // Double-clicking with nothing in Text5 does nothing.
    w->List4->setListIndex(0);
    w->List4_DblClick();
    EXPECT_EQ(w->List4->ListCount(), 2);
    // The list widget has no lookup by text that gives a row, so the item is found first and then
    // asked for its row.
    w->List5->setListIndex(w->List5->findItems("0799 其他服务业", Qt::MatchExactly)[0]->listWidget()->row(
        w->List5->findItems("0799 其他服务业", Qt::MatchExactly)[0]));
    w->List5_Click();
    // Picking an invoicing item starts a group with empty braces; double-clicking a charge item
    // then moves it from the list into them.
    EXPECT_EQ(w->Text5->text(), "0799 其他服务业 {}");
    w->List4->setListIndex(0);
    w->List4_DblClick();
    EXPECT_EQ(w->Text5->text(), "0799 其他服务业 {101 物业费}");
    w->Command19_Click();
    // The added group is selected at once, which is why pressing the button again rewrites it
    // instead of adding a second one.
    EXPECT_EQ(w->List6->ListCount(), 1);
    EXPECT_EQ(w->List6->ListIndex(), 0);
    EXPECT_EQ(w->Command18->text(), "新类别");
    // A further press rewrites the group just added, never another.
    w->Command19_Click();
    EXPECT_EQ(w->List6->ListCount(), 1);

    messages_.clear();
    // A charge item still in the left list would be left without an invoice, so the check names it
    // and fails.
    EXPECT_FALSE(w->票据项目核对());
    EXPECT_EQ(messages_.texts(), QStringList{"105 停车费项目没有包含，请核对！"});
    w->Command18_Click();   // a new group
    w->List5->setListIndex(0);
    w->List5_Click();
    w->List4->setListIndex(0);
    w->List4_DblClick();
    // Command18 starts a new group when one is selected and cancels when one is being put
    // together. Cancelling returns 105 to the left list and leaves the stored group alone.
    w->Command18_Click();   // cancelled: the item goes back
    EXPECT_EQ(w->List4->ListCount(), 1);
    EXPECT_EQ(w->List6->ListCount(), 1);

    // Five items pass.
    w->List6->setListIndex(0);
    w->List6_Click();
    // The text is typed in directly to reach the limit: five items pass and six do not, whatever
    // their codes.
    w->Text5->setText("0799 其他服务业 {101 物业费,105 停车费,1 a,2 b,3 c}");
    w->Command19_Click();
    // The left list is emptied so that the check for leftover items does not stop the run before
    // the limit is tested.
    w->List4->Clear();
    messages_.clear();
    EXPECT_TRUE(w->票据项目核对());
    EXPECT_TRUE(messages_.texts().isEmpty());
    w->Text5->setText("0799 其他服务业 {101 物业费,105 停车费,1 a,2 b,3 c,4 d}");
    w->Command19_Click();
    w->List4->Clear();
    EXPECT_FALSE(w->票据项目核对());
    EXPECT_EQ(messages_.texts(), QStringList{"0799 其他服务业 {101 物业费,105 停车费,1 a,2 b,3 c,4 d}票据明细项目超过5项，请核对！"});
}

TEST_F(BankDebitScreenTest, ACancelledPrintEndsTheRunAndTheOrderStaysToBeInvoiced)
{
    const qint64 a = household("张三", "101");
    receivable(a, "101", "202401", "60");
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 无票据编号) VALUES ('02', '批打发票', 0, 1)");
    auto w = open("2024");
    makeExportedOrder(*w);
    importReply(*w, {"0000"});
    w->Command4_Click();
    w->Command5_Click();
    w->Combo3->setListIndex(0);
    // The group is put straight into the list and the item list cleared, the state the panel would
    // have after the item was assigned by hand.
    w->List6->AddItem("0799 其他服务业 {101 物业费}", 0);
    w->List4->Clear();
    int opened = 0;
    QString lines;
    // Takes the place of the user in the modal print window. Returning 0 means it was closed
    // without finishing.
    ModalScript print([&](QWidget& window) {
        ++opened;
        // The cast to a reference throws if a different window opens, so the test cannot go on
        // with the wrong one.
        auto& p = dynamic_cast<frm打印文件导出&>(window);
        lines = p.invoices().at(0).ItemLines;
        return 0;
    });
    messages_.clear();
    w->Command16_Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(lines, "物业费,60,202401-202405|");
    // Cancelling leaves the order uninvoiced and the button enabled, so the run can be repeated.
    EXPECT_FALSE(ReadDebitOrder(db(), w->CurrentOrderId)->invoiced);
    EXPECT_TRUE(w->Command5->isEnabled());
}

// Adds a receipt book and an order whose lines are both debited. The first household owes two
// items and the second one, which makes two groups of different size.
class BankDebitInvoiceRunTest : public BankDebitScreenTest {
protected:
    void SetUp() override
    {
        BankDebitScreenTest::SetUp();
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 无票据编号) VALUES ('02', '批打发票', 0, 1)");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '02')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D1')");
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1')");
        // One book with the receipts 0001 to 0009, already issued for use, so the numbers each
        // invoice gets can be foretold.
        for (int i = 1; i <= 9; ++i) exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES (?, 'B1')", {QString("000%1").arg(i)});
        const qint64 a = household("张三", "101");
        const qint64 b = household("李四", "102");
        a101 = receivable(a, "101", "202401", "120");
        a105 = receivable(a, "105", "202401", "35.5");
        b101 = receivable(b, "101", "202401", "60");
        w = open("2024");
        makeExportedOrder(*w);
        confirmedAt = "2024-05-20 10:00:00";
        // Both lines are confirmed directly in the database with a fixed time, which later shows
        // up as the payment date. The screen does not know of it.
        ConfirmDebitOrder(db(), w->CurrentOrderId,
                          {{LinesOfOrder(db(), w->CurrentOrderId)[0].id, true, ""}, {LinesOfOrder(db(), w->CurrentOrderId)[1].id, true, ""}},
                          {"1001", "张敏", confirmedAt, "2024-05-20"});
        // Refreshing and clicking the node again makes the screen read the confirmed state,
        // without which the invoice step would not be offered.
        w->Command8_Click();
        click(*w, "D" + w->Label1[11]->text());
    }
    void openPanel()
    {
        w->Command5_Click();
        w->Combo3->setListIndex(w->Combo3->findText("02 批打发票"));
        w->List4->Clear();
        // Groups that the panel may already show are removed, so the run has just these two,
        // worked through in the order added.
        w->List6->Clear();
        w->List6->AddItem("0799 其他服务业 {101 物业费}", 0);
        w->List6->AddItem("0701 代理业 {105 停车费}", 0);
    }
    // Numbers the pass's invoices from the book and completes it; `cancelAt` closes that pass.
    ModalDriver printer(int cancelAt = 0)
    {
        return [this, cancelAt](QWidget& window) {
            auto& p = dynamic_cast<frm打印文件导出&>(window);
            passes.push_back(p.invoices());
            // The pass is recorded before it is cancelled, so a cancelled one counts too. The
            // default 0 never matches, since the count is at least 1 here.
            if (int(passes.size()) == cancelAt) return 0;
            p.Command1_Click();
            p.Combo1->setListIndex(0);
            p.Command10_Click();
            p.Command13_Click();
            return 1;
        };
    }
    // Gives an empty string while the receivable has no receipt, which the tests use to show that
    // nothing was stored.
    QString receiptOf(qint64 id) { return value("SELECT 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {id}).toString(); }

    std::unique_ptr<frm银行扣缴处理> w;
    qint64 a101 = 0, a105 = 0, b101 = 0;
    QString confirmedAt;
    std::vector<bill_file::BatchInvoices> passes;
};

TEST_F(BankDebitInvoiceRunTest, EachGroupIsAPassAndTheLastFinishesTheOrder)
{
    openPanel();
    ModalScript script(printer());
    messages_.clear();
    w->Command16_Click();
    ASSERT_EQ(passes.size(), 2u);
    // The first group holds an item both households owe, the second an item of the first household
    // alone.
    EXPECT_EQ(passes[0].size(), 2u);
    EXPECT_EQ(passes[1].size(), 1u);
    EXPECT_EQ(passes[1][0].ItemLines, "停车费,35.5,202401-202405|");   // the third piece of 项目金额
    // Numbers run on from one pass to the next: 0001 and 0002 for the first group, 0003 for the
    // second.
    EXPECT_EQ(receiptOf(a101), "0001");
    EXPECT_EQ(receiptOf(b101), "0002");
    EXPECT_EQ(receiptOf(a105), "0003");
    const auto r = db().queryOne("SELECT 付款人, 收款日期, 开票日期, 收款方式 FROM 票据 WHERE 票据编号 = '0003'");
    EXPECT_EQ(r->text("付款人"), "张三");
    // The payment date is that of the confirmation, while the invoice date is the day of the run.
    EXPECT_EQ(r->text("收款日期"), "2024-05-20");
    EXPECT_EQ(r->text("开票日期"), Today().toString("yyyy-MM-dd"));
    EXPECT_EQ(r->text("收款方式"), "银行扣缴");
    EXPECT_EQ(value("SELECT 摘要 FROM 票据开票数据 WHERE 票据编号 = '0003'").toString(), "202401-202405停车费");
    // The order is marked as invoiced once the last group is stored, and the panel closes.
    EXPECT_TRUE(ReadDebitOrder(db(), w->CurrentOrderId)->invoiced);
    EXPECT_TRUE(w->TreeView1->selectedNode()->text().endsWith(" [扣缴处理完成]"));
    EXPECT_FALSE(w->Command5->isEnabled());
    EXPECT_TRUE(w->Picture4->isHidden());
}

TEST_F(BankDebitInvoiceRunTest, CellsAlteredBehindTheScreensBackChangeNoInvoiceStored)
{
    // The hidden item amounts, the line ids and the debited marks overwritten before the run.
    scribble(*w->MSFlexGrid1);
    openPanel();
    ModalScript script(printer());
    messages_.clear();
    w->Command16_Click();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].size(), 2u);
    EXPECT_EQ(passes[0][0].PayerName, "张三");
    EXPECT_EQ(passes[0][0].ItemLines, "物业费,120,202401-202405|");
    EXPECT_EQ(receiptOf(a101), "0001");
    EXPECT_EQ(receiptOf(b101), "0002");
    EXPECT_EQ(receiptOf(a105), "0003");
    // Reads the same amount from the receipt and from its detail row, so that the two are known to
    // agree.
    const auto amountOf = [this](const QString& table, const QString& number) {
        return Money::fromVariant(value("SELECT 金额 FROM " + table + " WHERE 票据编号 = ?", {number}));
    };
    EXPECT_EQ(amountOf("票据", "0001"), Money::fromInteger(120));
    EXPECT_EQ(amountOf("票据开票数据", "0001"), Money::fromInteger(120));
    EXPECT_EQ(amountOf("票据", "0003"), Money::parse(u"35.5"));
    // The account also comes from the stored line and not from the overwritten cell.
    EXPECT_EQ(value("SELECT 科目代号 FROM 票据开票数据 WHERE 票据编号 = '0003'").toString(), "5105");
}

TEST_F(BankDebitInvoiceRunTest, ACancelledPassEndsTheRunAndTheNextRunInvoicesTheRest)
{
    openPanel();
    {
        // The second pass is closed, so the first one is already stored when the run ends. The
        // block removes this script before the next one is set up.
        ModalScript script(printer(2));
        w->Command16_Click();
    }
    EXPECT_EQ(receiptOf(a101), "0001");
    EXPECT_EQ(receiptOf(a105), "");
    // One item is still without an invoice, so the order must not be marked as finished.
    EXPECT_FALSE(ReadDebitOrder(db(), w->CurrentOrderId)->invoiced);
    // The next run leaves the invoiced items out: the first group opens nothing.
    passes.clear();
    openPanel();
    ModalScript script(printer());
    w->Command16_Click();
    // Both items of the first group have receipts, so it makes no invoices and opens no window;
    // the single pass is the second group.
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0][0].ItemLines, "停车费,35.5,202401-202405|");
    // The cancelled pass used up no receipt, and 0003 is still free.
    EXPECT_EQ(receiptOf(a105), "0003");
    EXPECT_TRUE(ReadDebitOrder(db(), w->CurrentOrderId)->invoiced);
}

TEST_F(BankDebitInvoiceRunTest, AReceiptUsedMeanwhileNamesThePassesInvoices)
{
    openPanel();
    // The window first numbers and finishes the pass, and then the receipt is taken through a
    // second connection, before the screen stores anything.
    ModalScript script([this](QWidget& window) {
        auto& p = dynamic_cast<frm打印文件导出&>(window);
        p.Command1_Click();
        p.Combo1->setListIndex(0);
        p.Command10_Click();
        p.Command13_Click();
        // Another workstation issues 0002 for 60.00 of another item.
        auto other = Db::open(connectionString());
        // The amount equals that of the second invoice, 60, so comparing receipt number and amount
        // would not reveal the clash; payer and item differ.
        other->exec("UPDATE 票据 SET 开票日期 = '2024-05-21', 付款人 = '别人', 金额 = 60 WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'");
        other->exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常)"
                    " SELECT ID, 入库单编号, 票据编号, '其他', 60, 1 FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'");
        return 1;
    });
    messages_.clear();
    w->Command16_Click();
    ASSERT_FALSE(messages_.texts().isEmpty());
    // The pass is stored as a whole or not at all. Receipt 0001 was still free, yet it is listed
    // as well, because its printed invoice has no stored counterpart either.
    EXPECT_EQ(messages_.texts().last(), "下列发票未能保存，请作废已打印的票据：\r\n张三 B1 0001\r\n李四 B1 0002");
    // No receipt number is left on the first household's receivable, and the order stays open for
    // another run.
    EXPECT_EQ(receiptOf(a101), "");
    EXPECT_FALSE(ReadDebitOrder(db(), w->CurrentOrderId)->invoiced);
}

} // namespace
