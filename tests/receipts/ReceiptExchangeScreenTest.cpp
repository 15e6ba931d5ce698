// The receipt exchange screen through its controls: the load, the department switch and its
// undoing, the check boxes, the calendar, types and books, the store of new receipts, the search
// and the load of the old receipt.
#include "PlantedClaims.h"
#include "ReceiptExchangeScreenFixture.h"
#include "platform/FlexGrid.h"
#include "platform/GbkTextFiles.h"
#include "shell/SchemaScripts.h"

#include <QApplication>
#include <QStyle>

namespace receipt_exchange {
namespace {

// Operates the exchange form by setting its controls and calling its event handlers directly, then
// checks the controls, the draft and the tables. The receipt being composed lives in NewLines and
// the boxes; Command3_Click(0) stores it in MSFlexGrid3 and moves on, Command3_Click(1) goes back,
// and Command4_Click writes the exchange. Command3Tag is the position shown, counted from 1.
// Answers to questions are given to messages_ before the act that asks. Data the form reads on
// opening must be in place before open(), and the department it switches is kept in the shared
// currentUser().
TEST_F(ReceiptExchangeScreenTest, LoadFillsListsInOrder)
{
    vat_files::WriteBesideProgramLine(vat_files::kVatReceiptTypeFile, "ZP 增值税普通发票");
    frm票据调换处理& w = open();
    EXPECT_EQ(w.windowTitle(), "票据调换处理");
    EXPECT_EQ(w.StatusBar1->panelText(2), "李四");
    EXPECT_EQ(w.StatusBar1->panelText(4), "收费部");
    EXPECT_EQ(w.StatusBar1->panelText(6), "收费员");
    // The department once per granted office, after the current one; nothing chosen.
    EXPECT_EQ(entries(*w.Combo5), (QStringList{"0101 收费部", "0202 二部", "0202 二部"}));
    EXPECT_EQ(w.Combo5->ListIndex(), -1);
    EXPECT_EQ(w.Text3[5]->text(), "2024-05-06");
    EXPECT_EQ(w.DTPicker1[0]->date(), QDate(2024, 5, 6));
    EXPECT_EQ(w.Text3[4]->text(), " 李四 ");
    EXPECT_EQ(w.Combo4->Text(), "ZP 增值税普通发票");
    EXPECT_EQ(entries(*w.Combo1), QStringList{"ZP1"});
    EXPECT_EQ(entries(*w.Combo6), QStringList{"A1 阳光花园"});
    EXPECT_FALSE(w.Combo6->isEnabled());
    EXPECT_EQ(w.taxTable().items().size(), 3u);
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w.MSFlexGrid1->cols(), 16);
    for (int c = 11; c < 16; ++c) EXPECT_EQ(w.MSFlexGrid2->colWidth(c), 0);
    EXPECT_TRUE(w.Command4->isEnabled());
}

TEST_F(ReceiptExchangeScreenTest, DepartmentSwitchAndItsUndoing)
{
    frm票据调换处理& w = open();
    // No: nothing changes.
    messages_.answer(vb::vbNo);
    // Choosing an entry asks at once, so the answer has to be waiting before the index is set.
    w.Combo5->setListIndex(1);
    EXPECT_EQ(currentUser().gDeptCode, "0101");
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "您确定要切换到部门【0202 二部】吗？");
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    messages_.answer(vb::vbYes);
    w.Combo5->setListIndex(2);
    EXPECT_EQ(currentUser().gDeptCode, "0202");
    EXPECT_EQ(currentUser().gDeptName, "二部");
    EXPECT_EQ(w.StatusBar1->panelText(4), "二部");
    EXPECT_FALSE(w.Combo5->isVisible());
    // Two offices now, Combo6 stays disabled since the load; the staff is the first department's.
    EXPECT_EQ(entries(*w.Combo6), (QStringList{"B1 东园", "B2 西园"}));
    EXPECT_FALSE(w.Combo6->isEnabled());
    // 李四 and 王五 both belong to 0101, so the two entries show that the staff list did not follow
    // the switch.
    EXPECT_EQ(w.List2->ListCount(), 2);
    // The same department again still reloads the types.
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0202', '二部格式', 'EB', 0)");
    // The format was added after the screen had opened. Going back to 0101 and again to 0202 must
    // read the types anew for it to appear.
    messages_.answer(vb::vbYes);
    w.Combo5->setListIndex(0);
    messages_.answer(vb::vbYes);
    w.Combo5->setListIndex(1);
    EXPECT_TRUE(entries(*w.Combo2).contains("EB 二部格式"));
    // Leaving through the button brings back the department the screen was opened with, although
    // several switches lie in between.
    w.Command6_Click();
    EXPECT_EQ(currentUser().gDeptCode, "0101");
    EXPECT_EQ(currentUser().gDeptName, "收费部");
}

TEST_F(ReceiptExchangeScreenTest, ClosingAnyOtherWayRestoresTheDepartment)
{
    {
        frm票据调换处理& w = open();
        messages_.answer(vb::vbYes);
        w.Combo5->setListIndex(1);
        ASSERT_EQ(currentUser().gDeptCode, "0202");
        // currentUser() outlives the form, so a switch that is not undone on closing would stay in
        // force for whatever runs next.
        w.close();
        EXPECT_EQ(currentUser().gDeptCode, "0101");
    }
    frm票据调换处理& w = open();
    messages_.answer(vb::vbYes);
    w.Combo5->setListIndex(1);
    // From here w refers to a destroyed form, so the remaining checks read the shared user alone.
    screen_.reset();   // the main window ending destroys it
    EXPECT_EQ(currentUser().gDeptCode, "0101");
    EXPECT_EQ(currentUser().gDeptName, "收费部");
}

TEST_F(ReceiptExchangeScreenTest, CheckBoxStates)
{
    frm票据调换处理& w = open();
    pick(*w.Combo2, "ZP 增值税普通发票");
    // One digit per control in the order of the list, 1 for enabled. "100000" means that of the
    // six just Command10, which opens the calendar, can be used.
    const auto state = [&] {
        QString s;
        for (QWidget* c : std::initializer_list<QWidget*>{w.Command10, w.Combo1, w.Command2, w.Combo3, w.Command9, w.Label1[19]})
            s += c->isEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(state(), "100000");
    // Before a load 开具负票 changes nothing.
    w.Check5->setChecked(true);
    w.Check5_Click();
    EXPECT_EQ(state(), "100000");
    w.Check4->setChecked(true);
    w.Check4_Click();
    EXPECT_EQ(state(), "111111");
    w.Check4->setChecked(false);
    w.Check4_Click();
    // Unticking does not lead back to the state after opening: Command10 goes off, while the book
    // controls stay on.
    EXPECT_EQ(state(), "011001");
    // With a receipt loaded: the negative controls follow both ticks.
    const qint64 id = addReceipt("ZP1", "00000901", "2024-05-02", "张三", {{"01", "物业费", "", "1", "106", "106"}});
    w.Check2->setChecked(true);
    w.Text2->setText("00000901");
    w.Command1_Click();
    w.TreeView1_NodeClick(w.TreeView1->findNode("P" + QString::number(id)));
    w.Check5_Click();
    // Check5 is still ticked but Check4 is not, and that is not enough: the last three digits, the
    // negative's controls, are off.
    EXPECT_EQ(state(), "011000");
    w.Check4->setChecked(true);
    w.Check4_Click();
    w.Check5_Click();
    EXPECT_EQ(state(), "111111");
    w.Check5->setChecked(false);
    w.Check5_Click();
    // Without the negative its three controls go off, and those that follow Check4 stay as they
    // were.
    EXPECT_EQ(state(), "111000");
}

TEST_F(ReceiptExchangeScreenTest, CalendarOpensOnTheBoxDateOrToday)
{
    frm票据调换处理& w = open();
    // The box holds a date other than today, so the calendar must have read it from there.
    w.Text3[5]->setText("2024-03-09");
    w.Command10_Click();
    EXPECT_EQ(w.MonthView1->selectedDate(), QDate(2024, 3, 9));
    EXPECT_FALSE(w.MonthView1->isHidden());
    w.MonthView1_DblClick(QDate(2024, 3, 1));
    EXPECT_EQ(w.Text3[5]->text(), "2024-03-01");
    EXPECT_TRUE(w.MonthView1->isHidden());
    w.Text3[5]->setText("不是日期");
    w.Command10_Click();
    // Text that is no date falls back to the fixture's today, 2024-05-06, the same day the box
    // shows after the load.
    EXPECT_EQ(w.MonthView1->selectedDate(), QDate(2024, 5, 6));
}

TEST_F(ReceiptExchangeScreenTest, TypesBooksAndFreeNumbers)
{
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0101', '自定收据', 'ZD', 0)");
    // Number 1 is used up, so the first free number of ZP1 is 00000002.
    issueBlank("ZP1", "00000001", "2024-05-01");
    addBook("ZP3", "ZP", "0101", 1, 0);
    frm票据调换处理& w = open();
    pick(*w.Combo4, "ZP 增值税普通发票");
    EXPECT_EQ(entries(*w.Combo1), (QStringList{"ZP1", "ZP3"}));
    EXPECT_EQ(w.Combo1->ListIndex(), -1);
    pick(*w.Combo1, "ZP1");
    EXPECT_EQ(w.Text4->text(), "00000002");
    // Text4Tag holds the row ID of the number shown in Text4, and the two have to change together.
    EXPECT_EQ(w.Text4Tag.toLongLong(), db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000002'").toLongLong());
    // A book without free numbers leaves the box empty.
    pick(*w.Combo1, "ZP3");
    EXPECT_EQ(w.Text4->text(), "");
    // An ID left over from ZP1 would otherwise stand beside an empty number.
    EXPECT_EQ(w.Text4Tag, "");
    pick(*w.Combo4, "ZD 自定收据");
    EXPECT_EQ(entries(*w.Combo1), QStringList{"<自动生成>"});
    EXPECT_EQ(w.Text4->text(), "<自动生成>");
    // Combo1Tag is the greatest number of lines a receipt of the chosen type may have, here 12;
    // taking over a line tests against it.
    EXPECT_EQ(w.Combo1Tag, 12);
    // The old type: only an invoice type allows a negative invoice; kind 4 lists its code.
    w.Check5->setChecked(true);
    pick(*w.Combo2, "SJ 内部收据");
    EXPECT_FALSE(w.Check5->isEnabled());
    // The tick has to go as well as the control being disabled, or a negative would still be asked
    // for with no way to untick it.
    EXPECT_FALSE(w.Check5->isChecked());
    pick(*w.Combo2, "ZD 自定收据");
    EXPECT_EQ(entries(*w.Combo3), QStringList{"ZD"});
    EXPECT_EQ(w.Text6->text(), "自动生成");
    EXPECT_TRUE(w.Command9->isHidden());
    pick(*w.Combo2, "ZP 增值税普通发票");
    EXPECT_TRUE(w.Check5->isEnabled());
    EXPECT_FALSE(w.Command9->isHidden());
    EXPECT_EQ(entries(*w.Combo3), (QStringList{"ZP1", "ZP3"}));
}

// The number of a receipt the system numbers, new or negative, is shown whole on a small and on a
// large desktop.
TEST_F(ReceiptExchangeScreenTest, TheNumberBoxesShowTheirTextsWhole)
{
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0101', '自定收据', 'ZD', 0)");
    frm票据调换处理& w = open();
    pick(*w.Combo4, "ZD 自定收据");
    pick(*w.Combo2, "ZD 自定收据");
    ASSERT_EQ(w.Text4->text(), frm票据调换处理::kAutoNumber);
    ASSERT_EQ(w.Text6->text(), "自动生成");
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        w.resize(size);
        w.show();
        // The new size reaches the boxes through pending layout events, so these must run before
        // widths are measured.
        QApplication::processEvents();
        for (QLineEdit* box : {w.Text4, w.Text6}) {
            // The room for text is the width less the frame on both sides, 4 pixels and the text
            // margins. A box 100 wide with a frame of 2 and no margins has 100 - 4 - 4 = 92.
            const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) - 4
                             - box->textMargins().left() - box->textMargins().right();
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), room)
                << box->objectName().toStdString() << " at " << size.width() << "x" << size.height();
        }
    }
}

TEST_F(ReceiptExchangeScreenTest, StorePagingAndTotals)
{
    frm票据调换处理& w = open();
    pick(*w.Combo4, "SJ 内部收据");
    // Next on a receipt without lines does nothing.
    w.Command3_Click(0);
    EXPECT_TRUE(w.MSFlexGrid3.empty());
    EXPECT_TRUE(messages_.shown().empty());
    addLine(w, "五月┓┃", "100", "13");
    w.Text3[6]->setText("甲");
    w.Command3_Click(0);
    ASSERT_EQ(w.MSFlexGrid3.size(), 1u);
    // One receipt is stored and position 2 is shown. A position one past the stored count means a
    // new receipt that is not stored yet.
    EXPECT_EQ(w.Command3Tag, 2);
    EXPECT_EQ(w.MSFlexGrid3[0].amount.format(2), "100.00");
    // Boxes 9, 20 and 25 add up amount, tax and net over the stored receipts: 100.00 less 13.00
    // gives 87.00.
    EXPECT_EQ(QStringList({w.Text3[9]->text(), w.Text3[20]->text(), w.Text3[25]->text()}), QStringList({"100.00", "13.00", "87.00"}));
    EXPECT_EQ(w.Label1[13]->text(), "第 2 份共 1 份");
    EXPECT_EQ(w.MSFlexGrid2->rows(), 1);
    // The payer is carried over to the next receipt, while the lines start empty.
    EXPECT_EQ(w.Text3[6]->text(), "甲");
    EXPECT_EQ(w.Text4->text(), "");
    // A second receipt, then back: the separators in a summary come back unchanged.
    addLine(w, "", "50", "0");
    addLine(w, "", "0.10", "0");
    w.Text3[6]->setText("乙");
    w.Command3_Click(0);
    EXPECT_EQ(w.MSFlexGrid3.size(), 2u);
    // 100 from the first receipt and 50 + 0.10 from the second make 150.10. Box 7 below shows the
    // 50.10 of the displayed receipt alone.
    EXPECT_EQ(w.Text3[9]->text(), "150.10");
    w.Command3_Click(1);
    EXPECT_EQ(w.Command3Tag, 2);
    // The heading counts as a row, so two lines make three rows.
    EXPECT_EQ(w.MSFlexGrid2->rows(), 3);
    EXPECT_EQ(w.Text3[6]->text(), "乙");
    EXPECT_EQ(w.Text3[7]->text(), "50.10");
    w.Command3_Click(1);
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 1), "五月┓┃");
    EXPECT_EQ(w.Text3[6]->text(), "甲");
    EXPECT_EQ(w.Label1[13]->text(), "第 1 份共 2 份");
    w.Command3_Click(1);
    // The first receipt was already shown, so going back once more leaves the position at 1.
    EXPECT_EQ(w.Command3Tag, 1);
    // Next from a stored receipt rewrites it and shows the following one.
    w.Text3[6]->setText("甲改");
    w.Command3_Click(0);
    // The changed payer lands in the stored entry, and no further entry is added for it.
    EXPECT_EQ(w.MSFlexGrid3[0].payer, "甲改");
    EXPECT_EQ(w.Command3Tag, 2);
    // Next from the last stored one gives a blank new receipt.
    w.Command3_Click(0);
    EXPECT_EQ(w.Command3Tag, 3);
    // The blank third receipt is shown but does not count as stored.
    EXPECT_EQ(w.MSFlexGrid3.size(), 2u);
    // A new receipt with lines that is not stored is lost by "上一张".
    addLine(w, "", "1", "0");
    w.Command3_Click(1);
    EXPECT_EQ(w.MSFlexGrid3.size(), 2u);
}

TEST_F(ReceiptExchangeScreenTest, NoPrintTestsAndTheNumbersOwnId)
{
    // With 3 as the last argument the book has numbers to choose from; the types test passes 0 and
    // gets a book without free ones.
    addBook("ZP3", "ZP", "0101", 1, 3);
    frm票据调换处理& w = open();
    w.Check4->setChecked(true);
    w.Check4_Click();
    pick(*w.Combo4, "ZP 增值税普通发票");
    addLine(w, "", "10", "0");
    w.Command3_Click(0);
    EXPECT_EQ(shownTexts(), QStringList{"请选择票据簿及票据编号"});
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    pick(*w.Combo1, "ZP3");
    w.List1->setListIndex(1);   // 00000002
    // The row ID is kept so that it can be compared after the receipt is stored, and again after
    // it is shown and stored a second time.
    const QString chosen = w.Text4Tag;
    w.Command3_Click(0);
    ASSERT_EQ(w.MSFlexGrid3.size(), 1u);
    EXPECT_EQ(QString::number(w.MSFlexGrid3[0].receiptId), chosen);
    // The same number for a second receipt is refused with the free numbers open.
    messages_.clear();
    w.List1->setListIndex(0);
    w.List1->setListIndex(1);
    addLine(w, "", "5", "0");
    w.Command3_Click(0);
    EXPECT_EQ(shownTexts(), QStringList{"票据编号【00000002】已经被使用，请选择其他票据编号"});
    // The list is opened for the user to choose another number; index 2 below then lets the
    // receipt through.
    EXPECT_FALSE(w.List1->isHidden());
    w.List1->setListIndex(2);
    w.Command3_Click(0);
    ASSERT_EQ(w.MSFlexGrid3.size(), 2u);
    // Shown again the first receipt keeps its own number and id, not the book's first free one.
    w.Command3_Click(1);
    w.Command3_Click(1);
    // Showing a receipt also sets its book again, which could put that book's first free number in
    // the box. The stored number and ID have to win over it.
    EXPECT_EQ(w.Text4->text(), "00000002");
    EXPECT_EQ(w.Text4Tag, chosen);
    messages_.clear();
    w.Command3_Click(0);
    // When a stored receipt is rewritten, its own number must not count as already used.
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(QString::number(w.MSFlexGrid3[0].receiptId), chosen);
    // An empty number is refused.
    w.Command3_Click(0);
    // The call before leaves the second stored receipt for a blank third. This one finds no lines,
    // so it does nothing and shows no message.
    w.Command3_Click(0);
    pick(*w.Combo1, "ZP1");
    // The book is chosen and the number alone is missing, which has a message of its own,
    // different from the one for no book at all.
    w.Text4->clear();
    addLine(w, "", "5", "0");
    w.Command3_Click(0);
    EXPECT_EQ(shownTexts(), QStringList{"请选择票据簿编号及票据编号"});
}

TEST_F(ReceiptExchangeScreenTest, SearchAndLoad)
{
    const qint64 id = addReceipt("ZP1", "00000901", "2024-05-02 10:00:00", "张三",
                                 {{"01", "物业费", "五月", "2", "53", "106"}, {"02", "停车费", "", "", "109", "109"}});
    exec("UPDATE 票据 SET 金额 = 215, 税额 = 6, 地址 = '北路', 备注 = '备', 合同编号 = 'HT' WHERE ID = ?", {id});
    exec("UPDATE 票据开票数据 SET 税额 = 6 WHERE 票据ID = ? AND 收费项目代号 = '01'", {id});
    // This receipt has no payer, so its node must show empty brackets after the number.
    addReceipt("ZP1", "00000902", "2024-05-03", QString(), {{"01", "物业费", "", "1", "1", "1"}});
    frm票据调换处理& w = open();
    w.Text3[4]->setText("开票员");
    w.Text3[6]->setText("留下的");
    w.Command1_Click();
    EXPECT_EQ(shownTexts(), QStringList{"请选择票据类型"});
    // The search clears the new payer even though it is then refused for want of a type. The
    // issuer in box 4 is kept.
    EXPECT_EQ(w.Text3[6]->text(), "");
    EXPECT_EQ(w.Text3[4]->text(), "开票员");
    messages_.clear();
    pick(*w.Combo2, "ZP 增值税普通发票");
    w.Command1_Click();
    EXPECT_EQ(shownTexts(), QStringList{"请选择查询条件"});
    w.Check3->setChecked(true);
    // The range opens on today, 2024-05-06; moving its start to 1 May brings both receipts in.
    w.DTPicker1[0]->setDate(QDate(2024, 5, 1));
    w.Command1_Click();
    // Node keys are R and the book, or P and the receipt's ID. The loading handler tells the two
    // apart, as the last step of this test shows.
    ASSERT_NE(w.TreeView1->findNode("RZP1"), nullptr);
    EXPECT_EQ(w.TreeView1->findNode("RZP1")->children(), 2);
    EXPECT_EQ(w.TreeView1->findNode("RZP1")->tag(), "发票");
    EXPECT_EQ(w.TreeView1->findNode("RZP1")->childNode(1)->text(), "00000902<>");
    // Searching an old type also proposes it as the type of the new receipt.
    EXPECT_EQ(w.Combo4->Text(), "ZP 增值税普通发票");

    // A new receipt entered, then the load drops it.
    addLine(w, "", "1", "0");
    w.Command3_Click(0);
    w.TreeView1_NodeClick(w.TreeView1->findNode("P" + QString::number(id)));
    EXPECT_TRUE(w.MSFlexGrid3.empty());
    const QStringList header{w.Text3[10]->text(), w.Text3[11]->text(), w.Text3[0]->text(), w.Text3[1]->text(), w.Text3[2]->text(),
                             w.Text3[3]->text(),  w.Text3[8]->text(),  w.Text3[18]->text(), w.Text3[23]->text(),
                             w.Text3[6]->text(),  w.Text3[15]->text(), w.Text3[22]->text(), w.Text3[5]->text()};
    // The issue date loses its time of day, and the net is 215.00 - 6.00 = 209.00. From the second
    // 张三 on, the values are the new receipt's boxes, filled in advance from the old one, with
    // today as the date.
    EXPECT_EQ(header, QStringList({"ZP1", "00000901", "张三", "2024-05-02", "张三", "215.00", "现金", "6.00", "209.00", "张三", "北路",
                                   "备", "2024-05-06"}));
    // The tags carry what the header does not show, among them the household 7, the office A1 and
    // the contract HT.
    EXPECT_EQ(QStringList(w.Text3Tag.begin(), w.Text3Tag.end()), QStringList({"7", "", "", "A1", "HT"}));
    EXPECT_EQ(w.Text3[4]->text(), "开票员");
    ASSERT_EQ(w.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 6), "0.06");
    // The line was stored with an empty quantity, which is shown as 0.
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(2, 3), "0");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 14), "3040502");
    EXPECT_EQ(w.MSFlexGrid1->cellBackColor(1, 9), vbRgb(230, 210, 240));
    EXPECT_TRUE(w.Combo3->isEnabled());
    EXPECT_EQ(entries(*w.Combo3), QStringList{"ZP1"});
    EXPECT_FALSE(w.LoadedReversal);

    // A book node only resets.
    w.TreeView1_NodeClick(w.TreeView1->findNode("RZP1"));
    EXPECT_EQ(w.Text3[0]->text(), "");
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w.Text3[5]->text(), "2024-05-06");
}

TEST_F(ReceiptExchangeScreenTest, SelfNumberedOldReceiptDisablesTheNegative)
{
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0101', '自定收据', 'ZD', 0)");
    // The receipt is made without lines on purpose, and that goes against rules of the ledger.
    // Each waiver names this one receipt or book, so other rows stay under the rules.
    for (LedgerRule rule : {LedgerRule::ReceiptHasAmount, LedgerRule::ReceiptPaysSomething})
        waiveLedgerRule(rule, {LedgerReceipt("ZD", "ZD000001")}, "an issued receipt without lines, which the load must survive");
    waiveLedgerRule(LedgerRule::BookWithoutGaps, {LedgerBook("ZD")}, "a number of the book's older form");
    const qint64 id = addReceipt("ZD", "ZD000001", "2024-05-02", "王五", {});
    frm票据调换处理& w = open();
    pick(*w.Combo2, "ZD 自定收据");
    w.Check1->setChecked(true);
    w.Text1->setText("王");
    // The handler takes the key by reference, since it may change it, so a variable is needed. 13
    // is Enter, which starts the search.
    int enter = 13;
    w.Text1_KeyPress(enter);
    TreeNode* node = w.TreeView1->findNode("P" + QString::number(id));
    // The node is used at once, so the test must stop if the search did not find the receipt.
    ASSERT_NE(node, nullptr);
    w.TreeView1_NodeClick(node);
    EXPECT_EQ(w.Combo3->ListCount(), 0);
    EXPECT_FALSE(w.Combo3->isEnabled());
    EXPECT_FALSE(w.Command9->isEnabled());
    EXPECT_FALSE(w.Label1[19]->isEnabled());
    // A receipt without lines shows its header and one empty line.
    EXPECT_EQ(w.Text3[0]->text(), "王五");
    EXPECT_EQ(w.MSFlexGrid1->rows(), 2);
}

TEST_F(ReceiptExchangeScreenTest, TaxLookupMissEmptiesTheCurrentValues)
{
    frm票据调换处理& w = open();
    // The lookup returns the rate and, as a side effect, sets the Current... fields to the codes
    // of the item found.
    EXPECT_EQ(w.查找当前税率("01").toPlainString(), "0.06");
    EXPECT_EQ(w.CurrentTaxItemCode, "3040502");
    EXPECT_EQ(w.CurrentAccountSubject, "600101");
    // The leading blank makes this a different item, as codes are compared untrimmed. A miss gives
    // rate 0 and must clear the fields, or the codes of 01 would pass to the next line.
    EXPECT_TRUE(w.查找当前税率(" 01").isZero());
    EXPECT_EQ(w.CurrentTaxItemCode, "");
    EXPECT_EQ(w.CurrentTaxableSubject, "");
    EXPECT_EQ(w.CurrentAccountSubject, "");
}

} // namespace
} // namespace receipt_exchange

// The demo company: the cashier finds last month's invoices of her department, the exchanged one
// left out, and loads the one issued through the device.
class ReceiptExchangeDemoTest : public DbFixture {};

TEST_F(ReceiptExchangeDemoTest, CashierFindsAndLoadsLastMonthsInvoices)
{
    runScript(db(), demoDataScript());
    // The user is set before the form is built, because the form reads the department while it
    // loads.
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "0101", "阳光花园管理处", "P011", "收费员"});
    frm票据调换处理 w;
    EXPECT_TRUE(QStringList({"0101 阳光花园管理处", "0102 翠湖苑管理处"}) == QStringList({w.Combo5->List(0), w.Combo5->List(1)}));
    const int type = w.Combo2->findText("04 增值税普通发票");
    ASSERT_GE(type, 0);
    w.Combo2->setListIndex(type);
    w.Check3->setChecked(true);
    const QDate today = Today();
    // The range is the whole previous month, from the first day of this month less one month to
    // that day less one day. On 15 January 2026 that is 1 to 31 December 2025.
    w.DTPicker1[0]->setDate(QDate(today.year(), today.month(), 1).addMonths(-1));
    w.DTPicker1[1]->setDate(QDate(today.year(), today.month(), 1).addDays(-1));
    w.Command1_Click();
    TreeNode* book = w.TreeView1->findNode("RZP2026332");
    // The tree's nodes are dereferenced below, so a missing book or a wrong count has to end the
    // test here.
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->children(), 2);
    EXPECT_EQ(book->childNode(0)->text(), "00332001<周建国>");
    w.TreeView1_NodeClick(book->childNode(0));
    EXPECT_EQ(w.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(w.Text3[3]->text(), "215.00");
    EXPECT_EQ(w.List2->Text().trimmed(), "张敏");

    const int format = w.Combo2->findText("ZD01 自定义收据");
    ASSERT_GE(format, 0);
    w.Combo2->setListIndex(format);
    w.Check3->setChecked(true);
    w.Command1_Click();
    ASSERT_NE(w.TreeView1->findNode("RZD01"), nullptr);
    EXPECT_EQ(w.TreeView1->findNode("RZD01")->children(), 2);
}

namespace receipt_exchange {
namespace {

TEST_F(ReceiptExchangeLinesTest, TakeOverPricesTheLineExactly)
{
    frm票据调换处理& w = loaded();
    takeOver(w, 1);
    ASSERT_EQ(w.MSFlexGrid2->rows(), 2);
    // The net price uses the 13 % now set: 100 / 1.13 = 88.495575 to six places, so the net is
    // 88.50 and the tax 100.00 - 88.50 = 11.50. Column 6 shows the old line's rate of 0.06.
    EXPECT_EQ(cells(w, 1, {0, 1, 4, 5, 6, 10, 12, 13, 14, 15, 7}),
              QStringList({"物业费", "五月", "100.00", "100.00", "0.06", "222101", "3040502", "物业服务费", "88.495575", "88.50", "11.50"}));
    EXPECT_EQ(w.MSFlexGrid2->cellBackColor(1, 10), vbRgb(230, 210, 240));
    EXPECT_FALSE(w.Text5->isHidden());
    // After a line is taken over, the editor opens on its summary, column 1.
    EXPECT_EQ(w.MSFlexGrid2->col(), 1);
    EXPECT_EQ(w.Text3[7]->text(), "100.00");
    // Quantity 2: the amount and the figures from the six-place net price; the totals follow.
    commit(w, 1, 3, "2");
    // 2 x 88.495575 = 176.99115, so the net is 176.99 and the tax 23.01. Doubling the rounded
    // 88.50 would give 177.00, which is why the six-place price is kept.
    EXPECT_EQ(cells(w, 1, {5, 15, 7}), QStringList({"200.00", "176.99", "23.01"}));
    EXPECT_EQ(QStringList({w.Text3[7]->text(), w.Text3[19]->text(), w.Text3[24]->text()}), QStringList({"200.00", "23.01", "176.99"}));
    EXPECT_TRUE(w.Text5->isHidden());
    // An empty quantity, and an item without settings (rate 0, codes emptied).
    commit(w, 1, 3, "");
    EXPECT_EQ(cells(w, 1, {5, 15, 7}), QStringList({"0.00", "0.00", "0.00"}));
    takeOver(w, 3);
    // At rate 0 the net equals the amount and the tax is nothing. The codes must be empty and not
    // those of the line taken before.
    EXPECT_EQ(cells(w, 2, {14, 15, 7, 10, 12}), QStringList({"30.000000", "30.00", "0.00", "", ""}));
}

TEST_F(ReceiptExchangeLinesTest, TakeOverCases)
{
    frm票据调换处理& w = loaded();
    // The same line twice selects it; after its summary changed it is taken over again.
    takeOver(w, 1);
    takeOver(w, 1);
    EXPECT_EQ(w.MSFlexGrid2->rows(), 2);
    commit(w, 1, 1, "六月");
    // Enter on the summary stores it and moves on to column 2 with the editor still open, whereas
    // Enter on the quantity closes it.
    EXPECT_EQ(w.MSFlexGrid2->col(), 2);
    EXPECT_FALSE(w.Text5->isHidden());
    takeOver(w, 1);
    // The old line still says 五月 and the new one now says 六月, so they no longer count as the same
    // line.
    EXPECT_EQ(w.MSFlexGrid2->rows(), 3);
    // The limit of the type.
    w.Combo1Tag = 2;
    takeOver(w, 2);
    EXPECT_EQ(shownTexts(), QStringList{"【SJ 内部收据】类票据最多可输入2行，请新建一张票据"});
    // Two lines and the heading are three rows: the limit of 2 is reached and the third line is
    // not added.
    EXPECT_EQ(w.MSFlexGrid2->rows(), 3);
    // No new type.
    messages_.clear();
    w.Combo4->setListIndex(-1);
    takeOver(w, 3);
    EXPECT_EQ(shownTexts(), QStringList{"请先确定新票据的票据类型"});
}

TEST_F(ReceiptExchangeLinesTest, EditorKeysAndWhenItStaysShut)
{
    frm票据调换处理& w = loaded();
    takeOver(w, 1);
    w.MSFlexGrid2->setCol(3);
    w.MSFlexGrid2_Click();
    w.Text5->setText("1.5");
    // Each pair is a key and what the handler leaves of it; 0 swallows the key. The point is
    // refused because 1.5 already has one. A minus passes here, and whether the whole text is a
    // number is tested when it is committed.
    const std::pair<char, int> keys[] = {{'-', '-'}, {'7', '7'}, {'.', 0}, {'a', 0}};
    for (const auto& [key, kept] : keys) {
        int code = key;
        w.Text5_KeyPress(code);
        EXPECT_EQ(code, kept) << key;
    }
    EXPECT_EQ(shownTexts(), QStringList({"小数点已经存在", "只能输入数字和小数点"}));
    // A quantity with decimals keeps them.
    commit(w, 1, 3, "2.5");
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 3), "2.5");
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 5), "250.00");
    // An ordinary invoice with a negative invoice: lines are not edited.
    w.Check5->setChecked(true);
    w.MSFlexGrid2->setCol(1);
    w.MSFlexGrid2_Click();
    // Both the old and the new type matter little here by themselves; it is the tick of Check5
    // that keeps the editor shut on a column it opened on before.
    EXPECT_TRUE(w.Text5->isHidden());
}

TEST_F(ReceiptExchangeLinesTest, SpecialInvoicesAreNotTakenOver)
{
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别) VALUES ('ZY', '增值税专用发票', '发票')");
    addBook("ZY1", "ZY", "0101", 1, 0);
    // The receipt loads like any other; the refusal comes when one of its lines is taken over.
    const qint64 id = addReceipt("ZY1", "00000001", "2024-05-02", "张三", {{"01", "物业费", "", "1", "100", "100"}});
    frm票据调换处理& w = open();
    loadByNumber(w, "ZY 增值税专用发票", "00000001", id);
    takeOver(w, 1);
    EXPECT_EQ(shownTexts(), QStringList{"软件目前暂不支持【增值税专用发票】换票处理！"});
    EXPECT_EQ(w.MSFlexGrid2->rows(), 1);
}

TEST_F(ReceiptExchangeLinesTest, DeletingLinesAndReceipts)
{
    frm票据调换处理& w = loaded();
    w.Command7_Click();
    w.Command8_Click();
    EXPECT_EQ(shownTexts(), QStringList({"无票据项目行可删除!", "没有票据可删除!"}));
    messages_.clear();
    takeOver(w, 1);
    w.Command7_Click();
    // The single line is refused before any question is asked, so no answer is needed.
    EXPECT_EQ(shownTexts(), QStringList{"每张票据至少有一个项目，不能删除这一行"});
    takeOver(w, 2);
    messages_.clear();
    messages_.answer(vb::vbNo);
    w.Command7_Click();
    EXPECT_EQ(w.MSFlexGrid2->rows(), 3);
    // The line taken over last is the selected one, so the question names 停车费.
    EXPECT_EQ(messages_.shown()[0].text, "确认要删除【停车费】这一行吗?");
    messages_.answer(vb::vbYes);
    w.Command7_Click();
    EXPECT_EQ(w.MSFlexGrid2->rows(), 2);
    EXPECT_EQ(w.Text3[7]->text(), "100.00");
    // Three stored receipts (payers 1, 2, 3); deleting the second shows the third as the second.
    for (const QString payer : {"1", "2", "3"}) {
        w.Text3[6]->setText(payer);
        // The first pass still has the line left from above. Storing empties the grid, so the
        // later passes take the line over again.
        if (w.MSFlexGrid2->rows() == 1) takeOver(w, 1);
        w.Command3_Click(0);
    }
    ASSERT_EQ(w.MSFlexGrid3.size(), 3u);
    w.Command3_Click(1);
    w.Command3_Click(1);
    // From the blank fourth position two steps back lead to the third and then the second receipt.
    ASSERT_EQ(w.Command3Tag, 2);
    messages_.answer(vb::vbYes);
    w.Command8_Click();
    EXPECT_EQ(w.MSFlexGrid3.size(), 2u);
    EXPECT_EQ(w.Command3Tag, 2);
    EXPECT_EQ(w.Text3[6]->text(), "3");
    // Two receipts of 100.00 remain, so the total over the stored ones has to drop from 300.00.
    EXPECT_EQ(w.Text3[9]->text(), "200.00");
    messages_.answer(vb::vbYes);
    w.Command8_Click();
    // The last position was deleted and nothing moved up into it, so the screen falls back to the
    // receipt before.
    EXPECT_EQ(w.Command3Tag, 1);
    EXPECT_EQ(w.Text3[6]->text(), "1");
    messages_.answer(vb::vbYes);
    w.Command8_Click();
    EXPECT_TRUE(w.MSFlexGrid3.empty());
    EXPECT_EQ(w.MSFlexGrid2->rows(), 1);
    // With nothing left, the figures of the receipt and the totals are blank, not 0.00.
    for (int i : {7, 19, 24, 9, 20, 25}) EXPECT_EQ(w.Text3[size_t(i)]->text(), "") << i;
}

TEST(ReceiptExchangeChecks, ItemAmountsCompareExactly)
{
    const auto line = [](const QString& item, const QString& amount) {
        InvoiceLine l;
        l.项目 = item;
        l.金额 = Money::parse(amount);
        return l;
    };
    const auto oldLine = [](const QString& item, const QString& amount) {
        OldReceiptLine l;
        l.项目 = item;
        l.金额 = Money::parse(amount);
        return l;
    };
    const auto receipt = [](std::vector<InvoiceLine> lines) {
        NewReceiptEntry e;
        e.lines = std::move(lines);
        return e;
    };
    // The old amounts count to the cent as shown.
    const std::vector<OldReceiptLine> old{oldLine("物业费", "60.004"), oldLine("停车费", "10.00"), oldLine("物业费", "40.00"),
                                          oldLine("", "5")};
    // Amounts are added up per item over all new receipts, so 物业费 may be split as 70.00 and 30.00
    // against the old 60.00 + 40.00. The old line without an item is left out. Items are reported
    // in the old receipt's order: in the third case both differ and 物业费 is named, as it comes
    // first.
    struct Case {
        std::vector<NewReceiptEntry> store;
        AmountMismatch::Kind kind;
        QString item;
    } cases[] = {
        {{receipt({line("物业费", "70.00"), line("停车费", "10")}), receipt({line("物业费", "30.00")})}, AmountMismatch::None, ""},
        {{receipt({line("物业费", "100.00")})}, AmountMismatch::Missing, "停车费"},
        {{receipt({line("停车费", "9.99"), line("物业费", "99.00")})}, AmountMismatch::Differs, "物业费"},
        {{}, AmountMismatch::Missing, "物业费"},
    };
    for (const Case& c : cases) {
        const AmountMismatch m = CompareItemAmounts(old, c.store);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.item, c.item);
    }
    // Binary floating point would make 0.10 + 0.20 slightly more than 0.30 and report a
    // difference.
    EXPECT_EQ(CompareItemAmounts({oldLine("水费", "0.30")}, {receipt({line("水费", "0.10"), line("水费", "0.20")})}).kind, AmountMismatch::None);
}

TEST_F(ReceiptExchangeLinesTest, ChecksOnTheScreen)
{
    frm票据调换处理& w = loaded();
    // With no new receipt stored there is no number to clash with, so this check passes while the
    // amounts already fail.
    EXPECT_TRUE(w.票据核对());
    EXPECT_FALSE(w.金额核对());
    EXPECT_EQ(shownTexts(), QStringList{"新票据中没有找到 物业费 这个收费项目，请核对!"});
    for (int r : {1, 2, 3}) takeOver(w, r);
    w.Command3_Click(0);
    messages_.clear();
    EXPECT_TRUE(w.金额核对());
    // The type SJ was composed without choosing a number, so the entry is given one directly for
    // the comparison.
    w.MSFlexGrid3[0].book = "ZP1";
    w.MSFlexGrid3[0].number = "00000007";
    w.Combo3->setCurrentText("ZP9");
    w.Text6->setText("00000007");
    // The same number in another book is no duplicate: ZP9/00000007 and ZP1/00000007 differ.
    EXPECT_TRUE(w.票据核对());
    pick(*w.Combo3, "ZP1");
    w.Text6->setText("00000007");
    EXPECT_FALSE(w.票据核对());
    EXPECT_EQ(shownTexts(), QStringList{"负票票据与新票据重复，请核对"});
}

} // namespace
} // namespace receipt_exchange

namespace receipt_exchange {
namespace {

TEST_F(ReceiptExchangeConfirmTest, TestsBeforeAnythingIsWritten)
{
    frm票据调换处理& w = loaded();
    w.Command4_Click();
    takeOver(w, 1);
    takeOver(w, 2);
    w.Command3_Click(0);
    // One receipt is stored, but the screen shows the blank second one. The user has to go back to
    // a stored receipt before confirming.
    w.Command4_Click();
    w.Command3_Click(1);
    w.Command4_Click();
    // The third message comes from the totals: 100 + 109 = 209 is stored against 239 on the old
    // receipt. Taking over 水费 for 30 closes the gap.
    EXPECT_EQ(shownTexts(), QStringList({"换票票据信息尚未建立，请点击【下一张】按钮！", "请点击【上一张】按钮，显示信票据信息！",
                                         "所换票据价税金额合计不等于原票据价税金额合计，请核对！"}));
    // Totals equal, a plain receipt type, a placeholder number.
    takeOver(w, 3);
    w.Command3_Click(0);
    w.Command3_Click(1);
    w.Check4->setChecked(true);
    w.Check4_Click();
    EXPECT_TRUE(w.Command4->isEnabled());
    w.MSFlexGrid3[0].number = "<自动生成>";
    w.MSFlexGrid3[0].book = "SJ1";
    messages_.clear();
    // The question about a plain receipt type comes before the checks of the numbers, so each
    // further try below needs its own Yes. No ends the attempt without another message.
    messages_.answer(vb::vbNo);
    w.Command4_Click();
    EXPECT_EQ(shownTexts(), QStringList({"您确定新换票据的票据类型是【SJ 内部收据吗】？"}));
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    // Messages pile up from here on, with the question shown again each time, so the last one is
    // compared.
    EXPECT_EQ(shownTexts().last(), "第【1】份票据的编号不完整，请核对");
    w.MSFlexGrid3[0].number = "00000001";
    w.Check5->setChecked(true);
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "请选择负票编票据号！");
    w.Text6->setText("00000002");
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "请选择增值税票据类型！");
    // The negative needs an invoice type. The refusal also takes the tick off, so that the next
    // try goes without a negative.
    EXPECT_FALSE(w.Check5->isChecked());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL AND 入库单编号 = 'SJ1'"), 0);
}

TEST_F(ReceiptExchangeConfirmTest, TwoReceiptsWithoutPrintingAndTheScreenAfter)
{
    frm票据调换处理& w = composed();
    ASSERT_EQ(w.MSFlexGrid3.size(), 2u);
    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
    // Without a negative the old receipt is marked with the exchange date.
    EXPECT_EQ(cell("SELECT 内换日期 FROM 票据 WHERE ID = ?", {oldId()}), "2024-05-06");
    // 物业费 100 and 停车费 109 were composed on this number.
    EXPECT_EQ(cell("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'").toDouble(), 209.0);
    EXPECT_EQ(cell("SELECT 被换票票据编号 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000002'"), "00000901");
    // Two lines on the first receipt and one on the second, joined by the ID of the receipt row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID WHERE p.入库单编号 = 'ZP1' "
                    "AND p.票据编号 IN ('00000001', '00000002')"),
              3);
    // The exchanged receipt leaves the search result, so it cannot be picked again from there.
    EXPECT_EQ(w.TreeView1->findNode("P" + QString::number(oldId())), nullptr);
    EXPECT_EQ(w.Label1[13]->text(), "第 0 份共 0 份");
    EXPECT_EQ(w.Text3[4]->text(), " 李四 ");
    EXPECT_EQ(w.Text3[5]->text(), "2024-05-06");
    EXPECT_TRUE(w.MSFlexGrid3.empty());
}

TEST_F(ReceiptExchangeConfirmTest, WhatIsStoredIsTheDraftNotTheCells)
{
    frm票据调换处理& w = composed();
    // Cells and boxes altered behind the draft's back: an edit stores the draft, the old
    // receipt's figures stay the loaded ones.
    for (int c : {3, 4, 5, 7, 15}) w.MSFlexGrid2->setTextMatrix(1, c, "999.00");
    for (int i : {3, 18, 23}) w.Text3[size_t(i)]->setText("1.00");
    w.Text3[8]->setText("改过的");
    // Editing the summary makes the screen store the current receipt's line again, which is where
    // altered cells could slip in.
    commit(w, 1, 1, "六月");
    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
    const QString second = "SELECT %1 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000002'";
    // The amount is the 30 of 水费 from the draft, not the 999.00 in the cell.
    EXPECT_EQ(cell(second.arg("金额")).toDouble(), 30.0);
    // The payment method is compared with the old receipt's row, since the text in box 8 was
    // changed.
    EXPECT_EQ(cell(second.arg("收款方式")), cell("SELECT 收款方式 FROM 票据 WHERE ID = ?", {oldId()}));
    EXPECT_EQ(cell("SELECT l.金额 FROM 票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID WHERE p.入库单编号 = 'ZP1' "
                   "AND p.票据编号 = '00000002'")
                  .toDouble(),
              30.0);
}

TEST_F(ReceiptExchangeLinesTest, AQuantityThatIsNotANumberIsRefused)
{
    frm票据调换处理& w = loaded();
    takeOver(w, 1);
    commit(w, 1, 3, "2");
    // setText passes by the key filter, so 1e5 gets here although the letter could not be typed.
    // It has to be refused even though a floating point parser would read it as 100000.
    for (const QString junk : {"1-2", "-", ".", "1e5"}) {
        messages_.clear();
        commit(w, 1, 3, junk);
        EXPECT_EQ(shownTexts(), QStringList{"数量“" + junk + "”不是数字，请重新输入！"}) << junk.toStdString();
        // The editor stays open for a correction, and the last good quantity 2 remains in both the
        // draft and the grid.
        EXPECT_FALSE(w.Text5->isHidden());
        EXPECT_EQ(w.NewLines[0].数量->toPlainString(), "2");
        EXPECT_EQ(cells(w, 1, {3, 5}), QStringList({"2", "200.00"}));
    }
}

TEST_F(ReceiptExchangeConfirmTest, TakenMeanwhileWritesNothing)
{
    frm票据调换处理& w = composed();
    // The second number is taken behind the screen's back, while the first is still free. The
    // count of 0 below shows that the first was not kept either.
    exec("UPDATE 票据 SET 开票日期 = '2024-05-05' WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000002'");
    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "票据【ZP1 00000002】已被使用，换票处理失败，请核对！");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 被换票票据编号 = '00000901'"), 0);
    // The composed receipts survive the failure, so the user can change a number and confirm
    // again.
    EXPECT_EQ(w.MSFlexGrid3.size(), 2u);
    // The old receipt taken by another workstation.
    exec("UPDATE 票据 SET 开票日期 = NULL WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000002'");
    // The number is free again and the old receipt is void, so this try has to fail on the old
    // receipt.
    exec("UPDATE 票据 SET 作废日期 = '2024-05-05' WHERE ID = ?", {oldId()});
    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "下列票据已被换票、作废或退票，请重新选择：\nZP1 00000901");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 被换票票据编号 = '00000901'"), 0);
}

TEST_F(ReceiptExchangeConfirmTest, AReversedReceiptIsMarkedWithItsNegative)
{
    // The hook runs after the old receipt is added and before the screen opens, so it has to be
    // set before composed().
    beforeLoad = [&](qint64 id) {
        addNegative(id, "ZP1", "00000950", "2024-05-03");
    };
    frm票据调换处理& w = composed();
    EXPECT_FALSE(w.Check5->isEnabled());
    // The receipt already has a negative, so a second one cannot be asked for.
    EXPECT_FALSE(w.Check5->isChecked());
    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
    // The mark names the existing negative 00000950, and the count after it shows that no further
    // one was written.
    EXPECT_EQ(cell("SELECT 对应调换票据入库单 || ' ' || 对应调换票据编号 FROM 票据 WHERE ID = ?", {oldId()}), "ZP1 00000950");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 1);
}

// A receipt an outside act holds is listed greyed with the act named, as the collection lists mark a
// held receivable; a free one as it is.
TEST_F(ReceiptExchangeScreenTest, TheSearchMarksAReceiptAnOutsideActHolds)
{
    frm票据调换处理& w = open();
    pick(*w.Combo2, "ZP 增值税普通发票");
    const qint64 held = addReceipt("ZP1", "00000901", "2024-05-02", "张三", {{"01", "物业费", "", "1", "106", "106"}});
    // Both receipts have the same payer, date and line, so the claim is what makes their nodes
    // differ.
    const qint64 free = addReceipt("ZP1", "00000902", "2024-05-02", "张三", {{"01", "物业费", "", "1", "106", "106"}});
    ASSERT_GT(PlantClaim(db(), data::claims::ActObject::receipt(held)), 0);
    w.Check1->setChecked(true);
    w.Text1->setText("张三");
    w.Command1_Click();
    const TreeNode* heldNode = w.TreeView1->findNode("P" + QString::number(held));
    const TreeNode* freeNode = w.TreeView1->findNode("P" + QString::number(free));
    // Both nodes are dereferenced below, so a receipt missing from the list has to stop the test.
    ASSERT_TRUE(heldNode && freeNode);
    EXPECT_TRUE(heldNode->text().startsWith("【税控导出（工作站：ws2，经办人：李强")) << heldNode->text().toStdString();
    // Together with the check above this fixes the start and the end of the mark and leaves the
    // text between them open.
    EXPECT_TRUE(heldNode->text().contains("占用中】"));
    EXPECT_FALSE(freeNode->text().startsWith("【"));
}

} // namespace
} // namespace receipt_exchange
