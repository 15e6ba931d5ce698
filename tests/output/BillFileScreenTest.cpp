// The bill print-file screen driven through its controls: settings file, export, receipt books,
// single confirmation, voiding, batch numbering over books, the number editor and the batch grid.
#include "IssuedElsewhere.h"
#include "output/bill_file/frm打印文件导出.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/Program.h"
#include "platform/workbook/Workbook.h"
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTableView>
#include <QStringDecoder>

using namespace bill_file;

namespace {

// Two books of five free receipts each, issued to the department of the logged-in user. The tests
// call the click handlers directly; messages are answered and read through the fixture, and files
// that would open on the desktop are recorded in opened.
class BillFileScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The screen takes the user from this global: "1002" ends up as the person who voided a
        // receipt, and "0101" is the department whose books are offered.
        currentUser() = CurrentUser::fromValues({"1002", "王经理", "0101", "阳光花园管理处"});
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '01'), ('B2', '01')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', '0101')");
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1'), ('L1', 'B2')");
        for (int i = 1; i <= 5; ++i) exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES (?, 'B1')", {QString("00%1").arg(i)});
        for (int i = 1; i <= 5; ++i) exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES (?, 'B2')", {QString("10%1").arg(i)});
        templatePath = tempPath("模板.xlsx");
        xl::Workbook wb = xl::Workbook::create();
        // The sheet name is the marker that the export looks for; without it the template would be
        // refused.
        wb.addSheet("GDDSFP").setText(1, 1, "序号");
        wb.saveAs(templatePath);
        // The handler is global and captures this, so TearDown has to remove it before the fixture
        // goes away.
        setOpenWithDesktopHandler([this](const QString& f) { opened << f; return true; });
    }
    void TearDown() override
    {
        setOpenWithDesktopHandler(nullptr);
        currentUser() = CurrentUser();
        DbFixture::TearDown();
    }

    void writeSettings(const QByteArray& bytes)
    {
        // The file is closed when f goes out of scope, so the bytes are on disk before a form
        // reads them.
        QFile f(tempPath("票据模板文件.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void writeUsableSettings()
    {
        // The settings file is GBK text with CRLF line ends, one value per line: template, output
        // folder, bill item, bill kind, three lines about payee and tax office, and the payer's
        // document type.
        QStringEncoder gbk("GBK");
        writeSettings(gbk.encode(templatePath + "\r\n" + tempPath("out") + "/\r\n0104 管道运输\r\n10000004 通用发票\r\n物业公司\r\n91440\r\n"
                       "税务局\r\n6 身份证\r\n"));
    }

    static BatchInvoice invoice(const QString& payer)
    {
        BatchInvoice inv;
        inv.InvoiceItem = "0799 其他服务业";
        inv.PayerKind = "0 个人";
        inv.PayerName = payer;
        inv.PayerIdType = "6 身份证";
        inv.TotalAmount = "10.00";
        inv.ItemLines = "物业费,10.00,|";
        return inv;
    }

    // The first click fills the list of books and the selection then loads the chosen book's
    // receipts. Index 0 is B1 and index 1 is B2.
    void chooseBook(frm打印文件导出& w, int index)
    {
        w.Command1_Click();
        w.Combo1->setListIndex(index);
    }

    QString templatePath;
    QStringList opened;
};

TEST_F(BillFileScreenTest, SettingsFile)
{
    {
        // Without a settings file the export button is disabled and the settings panel is shown.
        // The inner scope destroys this form before the file is written, as a form reads the file
        // when it is built.
        frm打印文件导出 w;
        EXPECT_FALSE(w.Command4->isEnabled());
        EXPECT_FALSE(w.Picture2->isHidden());
        EXPECT_TRUE(w.Text1[0]->text().isEmpty());
    }
    QStringEncoder gbk("GBK");
    // A file with three of the eight lines is accepted: the missing ones are read as empty, and
    // the export button is enabled.
    writeSettings(QByteArray(gbk.encode(QString("D:\\模板.xlsx\r\nD:\\输出\\\r\n0104 管道运输"))));
    frm打印文件导出 w;
    EXPECT_EQ(w.Text1[0]->text(), "D:\\模板.xlsx");
    EXPECT_EQ(w.Text3->text(), "0104 管道运输");
    EXPECT_TRUE(w.Text4->text().isEmpty());
    EXPECT_TRUE(w.Text7->text().isEmpty());
    EXPECT_TRUE(w.Command4->isEnabled());
    EXPECT_TRUE(w.Picture2->isHidden());

    FileDialogScript dialogs;
    // One answer is queued for two clicks, so the second dialog counts as cancelled. The folder
    // box takes the chosen file's folder, with a closing separator, and drops the file name.
    dialogs.answer(tempPath("甲/乙.xlsx"));
    w.Command3_Click();
    EXPECT_EQ(w.Text1[1]->text(), QDir::toNativeSeparators(tempPath("甲")) + QDir::separator());
    EXPECT_EQ(dialogs.requests()[0].filter, "Excel 文件|*.xls;*.xlsx|所有文件|*.*|");
    w.Command3_Click();   // cancelled: the box keeps its text
    EXPECT_EQ(w.Text1[1]->text(), QDir::toNativeSeparators(tempPath("甲")) + QDir::separator());

    w.Text7->setText("6 身份证");
    w.Command7_Click();
    QFile saved(tempPath("票据模板文件.ini"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Eight CRLF pairs and eight line feeds mean that no line ends in a bare line feed. Empty
    // values keep their lines, so the document type is still the eighth line after saving.
    EXPECT_EQ(bytes.count("\r\n"), 8);
    EXPECT_EQ(bytes.count('\n'), 8);
    EXPECT_TRUE(bytes.endsWith(QByteArray(gbk.encode(QString("\r\n\r\n\r\n\r\n6 身份证\r\n")))));
    EXPECT_TRUE(bytes.startsWith(QByteArray(gbk.encode(QString("D:\\模板.xlsx\r\n")))));
}

TEST_F(BillFileScreenTest, SingleInvoiceFromExportToConfirmation)
{
    writeUsableSettings();
    frm打印文件导出 w;
    BillFileSingleRequest request;
    request.payerName = "张 三";
    request.lines[0] = {"物业费", "120.00", "3月"};
    request.total = "120.00";
    request.receiptTypeCode = "01";
    request.receiptTypeName = "收据";
    // The request, with its receipt type, goes in before the first click, since the books offered
    // later depend on that type.
    w.prepare(request);
    EXPECT_TRUE(w.Command13->isHidden());

    w.Command4_Click();
    const QString path = tempPath("out") + "/张三.xlsx";
    ASSERT_EQ(messages_.texts(), QStringList{"打印文件已保存为：" + path + "\r\n\r\n您可以在票据打印软件中用该文件打印票据了"});
    EXPECT_TRUE(w.Command1->isEnabled());
    w.Command5_Click();
    EXPECT_EQ(opened, QStringList{path});

    messages_.clear();
    w.Command1_Click();
    ASSERT_EQ(w.Combo1->ListCount(), 2);
    EXPECT_EQ(w.Combo1->List(0), "B1 收据");
    // Confirming without a chosen book asks for one and goes no further.
    w.Command10_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请选择票据簿"});
    w.Combo1->setListIndex(0);
    EXPECT_EQ(w.Label1_7->text(), "票据剩余张数：5");
    EXPECT_EQ(w.Text16->text(), "001");

    // Void the first one.
    messages_.clear();
    // The answer must be queued before the click, because the question is asked inside the
    // handler.
    messages_.answer(vb::vbYes);
    w.Command12_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"确定要作废 001 这张票据？"});
    // The voided receipt leaves the list, so five become four. The number box is emptied and the
    // void button disabled, so a second click cannot void the next receipt by accident.
    EXPECT_EQ(w.Label1_7->text(), "票据剩余张数：4");
    EXPECT_TRUE(w.Text16->text().isEmpty());
    EXPECT_FALSE(w.Command12->isEnabled());
    const Row voided = *db().queryOne("SELECT * FROM 票据 WHERE 票据编号 = '001'");
    EXPECT_EQ(voided.text("作废原因"), "打印错误");
    EXPECT_EQ(voided.text("作废人"), "1002");
    EXPECT_FALSE(voided.text("作废日期").isEmpty());

    // Another workstation uses 002 meanwhile: nothing is confirmed or returned.
    IssueElsewhere(db(), "002", "2024-03-05");
    messages_.clear();
    // Typed once: the text outlasts the failed confirmation and is what the second attempt stores
    // for 003.
    w.Text2->setText("P-77");
    w.Command10_Click();
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(w.receipt().receiptNo.isEmpty());
    // Zero shows that the dialog was not accepted, so the caller gets neither a result code nor a
    // receipt number.
    EXPECT_EQ(w.result(), 0);
    EXPECT_TRUE(QFile::exists(path) == false);   // deleted before confirming

    // The list was read again: 003 comes first now.
    messages_.clear();
    w.Command10_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"打印处理完成！"});
    EXPECT_EQ(w.receipt().bookNo, "B1");
    EXPECT_EQ(w.receipt().receiptNo, "003");
    EXPECT_EQ(w.receipt().receiptId, db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '003'").toLongLong());
    EXPECT_EQ(db().scalar("SELECT 实际票据编号 FROM 票据 WHERE 票据编号 = '003'").toString(), "P-77");
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(BillFileScreenTest, VoidingAReceiptUsedMeanwhileChangesNothing)
{
    writeUsableSettings();
    frm打印文件导出 w;
    // Sets the receipt type directly instead of calling prepare; it must be in place before the
    // books are listed.
    w.ReceiptTypeCode = "01";
    chooseBook(w, 0);
    // Comes after the book was chosen, so the screen still shows 001 as free when the void button
    // is clicked.
    IssueElsewhere(db(), "001", "2024-03-05");
    messages_.answer(vb::vbYes);
    w.Command12_Click();
    // The question and then the report that the receipt is gone. The list is read again after
    // that, which puts 002 first and leaves four.
    EXPECT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(db().queryOne("SELECT * FROM 票据 WHERE 票据编号 = '001'")->isNull("作废日期"));
    EXPECT_EQ(w.List4->List(0), "002");
    EXPECT_EQ(w.Label1_7->text(), "票据剩余张数：4");
}

TEST_F(BillFileScreenTest, BatchGridEditorsNumbersAndConfirmation)
{
    writeUsableSettings();
    frm打印文件导出 w;
    BillFileBatchRequest request;
    for (int i = 1; i <= 7; ++i) request.invoices.push_back(invoice(QString("户%1").arg(i)));
    request.invoices[0].ItemLines = "物业费,10.00,|水费,2.00,3月|";
    request.receiptTypeCode = "01";
    w.prepare(request);

    // Five rows per invoice, blank runs as long as the first row's number.
    FlexGrid& g = *w.MSFlexGrid1;
    // One header row plus seven times five. Invoice n starts at row 1 + 5(n - 1), so the third
    // takes rows 11 to 15.
    ASSERT_EQ(g.rows(), 36);
    EXPECT_EQ(g.textMatrix(2, 2), "水费");
    EXPECT_EQ(g.textMatrix(2, 4), "3月");
    EXPECT_TRUE(g.textMatrix(3, 2).isEmpty());
    EXPECT_EQ(g.textMatrix(13, 0), "3");
    // Eleven blanks for the invoice starting at row 11, sixteen for the one at row 16. The
    // differing lengths give neighbouring invoices unequal texts, so a grid that merges equal
    // cells joins the five rows of one invoice and not those of the next.
    EXPECT_EQ(g.textMatrix(13, 1), QString(11, ' '));
    EXPECT_EQ(g.textMatrix(16, 5), QString(16, ' '));
    EXPECT_FALSE(g.cellPicture(11, 1).isNull());
    // No receipt number has been assigned yet, so the number column has no picture.
    EXPECT_TRUE(g.cellPicture(11, 5).isNull());

    // The payer editor opens on the invoice's first row; scrolling closes it without storing.
    w.show();
    // Row 14 lies inside the third invoice; the click moves the row back to 11, where that invoice
    // begins.
    g.setRow(14);
    g.setCol(1);
    w.MSFlexGrid1_Click();
    EXPECT_EQ(g.row(), 11);
    EXPECT_FALSE(w.Picture8->isHidden());
    EXPECT_EQ(w.Text15[2]->text(), "户3");
    w.Text15[2]->setText("改名");
    w.MSFlexGrid1_Scroll();
    EXPECT_TRUE(w.Picture8->isHidden());
    EXPECT_EQ(w.invoices()[2].PayerName, "户3");
    g.setRow(11);
    w.MSFlexGrid1_Click();
    w.Text15[2]->setText("改名");
    // This click stores the edited fields in the invoice. The same edit was lost above when
    // scrolling closed the editor.
    w.Picture9_Click(0);
    EXPECT_EQ(w.invoices()[2].PayerName, "改名");

    // Seven invoices over a book of five.
    w.Command4_Click();
    // Drops the export's own message, so that the next check sees just the one about the used-up
    // book.
    messages_.clear();
    chooseBook(w, 0);
    w.Command10_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"B1  的票据已经用完，请选择另外的票据簿"});
    // The screen moves on to the second book by itself, but leaves the last two invoices
    // unnumbered until the button is clicked again.
    EXPECT_EQ(w.Combo1->ListIndex(), 1);
    EXPECT_EQ(w.invoices()[4].ReceiptNo, "005");
    EXPECT_TRUE(w.invoices()[5].ReceiptNo.isEmpty());
    // Row 21 is the first row of invoice 5, which now has a number and so a picture.
    EXPECT_FALSE(g.cellPicture(21, 5).isNull());
    // Choosing the first book again repeats no number.
    messages_.clear();
    w.Combo1->setListIndex(0);
    // B1 still looks full in the database, yet its five numbers are held by this batch. The click
    // assigns nothing and ends in one message.
    w.Command10_Click();
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(w.invoices()[5].ReceiptNo.isEmpty());
    w.Combo1->setListIndex(1);
    messages_.clear();
    w.Command10_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(w.invoices()[5].ReceiptNo, "101");
    EXPECT_EQ(w.invoices()[6].ReceiptNo, "102");
    EXPECT_EQ(w.invoices()[6].BookNo, "B2");

    // The payer editor is closed now; the number editor refuses a number another invoice holds.
    g.setRow(1);
    g.setCol(1);
    // Once numbering has begun, a click on the payer column no longer opens that editor.
    w.MSFlexGrid1_Click();
    EXPECT_TRUE(w.Picture8->isHidden());
    g.setCol(5);
    // Row 26 belongs to invoice 6, from 1 + 5 * 5.
    g.setRow(26);
    w.MSFlexGrid1_Click();
    EXPECT_FALSE(w.Picture11->isHidden());
    EXPECT_EQ(w.Text17[0]->text(), "101");
    w.Picture9_Click(4);
    w.List6->setListIndex(1);   // 102, held by invoice 7
    EXPECT_EQ(messages_.texts(), QStringList{"102号票据已经被选择，请选择其他编号票据"});
    EXPECT_EQ(w.Text17[0]->text(), "101");
    // 103 is held by no invoice, so it is taken. The next click but one line further down stores
    // it together with the actual number.
    w.List6->setListIndex(2);
    w.Text17[1]->setText("P6");
    w.Picture9_Click(5);
    EXPECT_EQ(w.invoices()[5].ReceiptNo, "103");
    EXPECT_EQ(w.invoices()[5].ActualReceiptNo, "P6");

    // A receipt used meanwhile stops the confirmation with nothing written.
    messages_.clear();
    // A billing date marks the receipt of invoice 7 as used. Receipt 103 of invoice 6 comes
    // earlier in the batch, so its empty column below shows that nothing was kept from the failed
    // run.
    exec("UPDATE 票据 SET 开票日期 = '2024-03-05' WHERE 票据编号 = '102'");
    w.Command13_Click();
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("第7份"));
    EXPECT_TRUE(db().queryOne("SELECT * FROM 票据 WHERE 票据编号 = '103'")->isNull("实际票据编号"));
    EXPECT_TRUE(w.batchResult().isEmpty());
    // With the receipt free again the same click succeeds, so the failed attempt left the batch
    // ready for another try.
    exec("UPDATE 票据 SET 开票日期 = NULL WHERE 票据编号 = '102'");
    messages_.clear();
    w.Command13_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"打印处理完成！"});
    EXPECT_EQ(w.batchResult(), "批处理完成");
    EXPECT_EQ(db().scalar("SELECT 实际票据编号 FROM 票据 WHERE 票据编号 = '103'").toString(), "P6");
}

// Confirms before any book was chosen. The message names the first invoice without a number,
// counted from 1, and the batch result stays empty.
TEST_F(BillFileScreenTest, BatchConfirmationNamesAnInvoiceWithoutNumber)
{
    frm打印文件导出 w;
    BillFileBatchRequest request;
    request.invoices = {invoice("甲"), invoice("乙")};
    w.prepare(request);
    w.Command13_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"第1份票据没有确认票据编号"});
    EXPECT_TRUE(w.batchResult().isEmpty());
}

} // namespace
