// The payment-request screen: formats and their files, listing, paging, preview placement,
// printing ranges, refusing incomplete layouts, and the raw element-file editor.
#include "ReceivablesFixture.h"

#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "receivables/layout/NoticeLayoutFile.h"
#include "receivables/notices/frm付款请求书打印.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

using namespace notice_layout;

namespace {

// The placeholder is the item id of the amount row; it is known once the database is filled, so
// SetUp puts it in. Lines end in CRLF as in the stored files.
const QString kLayout = "客户名称,1,-1,15.0,28.0,0,0,宋体,10.5,T\r\n"
                        "本月应收_物业,5,-1,120.0,40.0,0,0,宋体,9,%1\r\n"
                        "名称,2,-1,15.0,128.0,0,0,宋体,9,T\r\n";

class PaymentRequestScreenTest : public ReceivablesFixture {
protected:
    // The base fixture goes first, since the statements below need its database. Each format uses
    // two files: namePrint.INI for the elements and name.INI for the paper size. 电费单.INI is left
    // out so that the default paper size can be tested.
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        exec("INSERT INTO 通知单类型 (类型名称) VALUES ('水费单'), ('电费单')");
        item001 = db().scalar("SELECT ID FROM SETUPSFXM WHERE DH = '001'").toString();
        writeFile("水费单Print.INI", kLayout.arg(item001));
        writeFile("水费单.INI", "150,100\r\n");
        writeFile("电费单Print.INI", "客户名称,1,-1,5.0,5.0,0,0,宋体,9,T\r\n");
        printer.setScaleMode(ScaleUnit::Millimeters);
    }
    // Files are stored in GBK, so the text is encoded on writing and decoded in readFile. Returns
    // void because ASSERT_TRUE cannot be used in a function that returns a value.
    void writeFile(const QString& name, const QString& text)
    {
        QFile f(tempPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(EncodeGbk(text));
    }
    // The marker text keeps a file that cannot be opened apart from an empty one.
    QString readFile(const QString& name)
    {
        QFile f(tempPath(name));
        return f.open(QIODevice::ReadOnly) ? DecodeGbk(f.readAll()) : QString("<missing>");
    }
    // The screen with a format chosen and households 1..n of office 01, each owing on 001.
    std::unique_ptr<frm付款请求书打印> screenWith(int households, const QString& format = "水费单")
    {
        // The rows are inserted before the screen is built so that it finds them when it fills its
        // lists. Household i owes i.00, which lets a total identify the notice it belongs to.
        for (int i = 1; i <= households; ++i) {
            const qint64 h = addHousehold(QString::number(100 + i), QString("户%1").arg(i));
            exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '001', '202603', ?)", {h, QString("%1.00").arg(i)});
        }
        auto screen = std::make_unique<frm付款请求书打印>();
        screen->Combo1->setListIndex(screen->Combo1->findText(format));
        screen->Combo2->setListIndex(0);
        // Selects what List2 holds at this moment, so the office in Combo2 must be chosen first.
        for (int i = 0; i < screen->List2->count(); ++i) screen->List2->item(i)->setSelected(true);
        return screen;
    }
    // Lists the single month 202603, then forgets the messages so far, so a test sees just those
    // it causes itself.
    std::unique_ptr<frm付款请求书打印> listed(int households)
    {
        auto screen = screenWith(households);
        screen->Text5[0]->setText("202603");
        screen->Command3_Click();
        messages_.clear();
        return screen;
    }

    // Must stay declared before the override, which refers to it: members are built in this order
    // and destroyed in reverse.
    RecordingCanvas printer;
    PrinterOverride use{printer};
    QString item001;
};

TEST_F(PaymentRequestScreenTest, FormatsAndTheirFiles)
{
    frm付款请求书打印 screen;
    screen.Toolbar1_ButtonClick("MN");
    EXPECT_EQ(messages_.texts(), QStringList({"请选择单据格式！"}));
    messages_.clear();
    // A missing paper file: the message once, then "100,100".
    screen.Combo1->setListIndex(screen.Combo1->findText("电费单"));
    EXPECT_EQ(messages_.texts(), QStringList({"收费通知单纸张尺寸未设置\n将采用默认的100mm×100mm尺寸纸张"}));
    // The default is written to disk as well as used, which is why choosing the format again below
    // stays silent.
    EXPECT_EQ(readFile("电费单.INI"), "100,100\r\n");
    EXPECT_DOUBLE_EQ(screen.PaperWidth, 100);
    messages_.clear();
    screen.Combo1->setListIndex(screen.Combo1->findText("水费单"));
    screen.Combo1->setListIndex(screen.Combo1->findText("电费单"));   // once: the file is there now
    screen.Combo1->setListIndex(screen.Combo1->findText("水费单"));
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_DOUBLE_EQ(screen.PaperWidth, 150);
    EXPECT_EQ(screen.LayoutItems.size(), 3u);
    EXPECT_TRUE(screen.Command3->isEnabled());
    // A format without an element file cannot be listed.
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('空单')");
    // A second screen is built after the insert so that its format list contains 空单.
    frm付款请求书打印 again;
    again.Combo1->setListIndex(again.Combo1->findText("空单"));
    // Looks at the last message alone, because 空单 has no paper file either and that brings a
    // message of its own.
    EXPECT_EQ(messages_.texts().last(), "未找到空单Print.INI,请设置这个格式\n你不能打印单据");
    EXPECT_FALSE(again.Command3->isEnabled());
}

TEST_F(PaymentRequestScreenTest, ListingPagingAndMessages)
{
    auto screen = screenWith(3);
    screen->Text5[0]->setText("2026ab");
    screen->Command3_Click();
    EXPECT_EQ(messages_.texts().last(), "年月非法！");
    screen->Text5[0]->setText("202603");
    screen->Command3_Click();
    ASSERT_EQ(screen->notices().size(), 3u);
    EXPECT_EQ(screen->StatusBar1->panelText(2), "共有: 3 张单据,显示第 1 张");
    EXPECT_TRUE(screen->toolbarButton("MN")->isEnabled());
    screen->Toolbar1_ButtonClick("MP");
    // Positions count from 1, and stepping back from the first notice stays there. The same holds
    // for stepping on from the last one, checked below.
    EXPECT_EQ(screen->position(), 1);
    screen->Toolbar1_ButtonClick("ML");
    screen->Toolbar1_ButtonClick("MN");
    EXPECT_EQ(screen->position(), 3);
    EXPECT_EQ(screen->StatusBar1->panelText(2), "共有: 3 张单据,显示第 3 张");
    EXPECT_EQ(screen->notice().total.format(2), "3.00");

    // The listing is what its notices show: months changed since do not change the lines.
    screen->Text5[0]->setText("202604");
    screen->Toolbar1_ButtonClick("MF");
    // Nothing is owed in 202604, so lines read with the text box's new month would total 0.00.
    // 1.00 shows that paging uses the months the listing was made with.
    EXPECT_EQ(screen->notice().total.format(2), "1.00");
    EXPECT_EQ(screen->notice().office.value("名称").toString(), "一号管理处");

    screen->Text5[0]->setText("202501");
    screen->Command3_Click();
    EXPECT_EQ(messages_.texts().last(), "没有所选条件的打印数据！请重新生成数据！");
    EXPECT_EQ(screen->StatusBar1->panelText(2), "共有 0 张单据");
    EXPECT_FALSE(screen->PicBOX->isEnabled());
}

TEST_F(PaymentRequestScreenTest, PreviewPlacement)
{
    struct Case {
        double pageWidth, pageHeight;
        bool horizontal, vertical;
    };
    // A box 147 mm wide and 100 mm high.
    const Case cases[] = {{140, 200, false, true}, {141, 200, true, true}, {147, 90, false, false}, {148, 50, true, false}};
    for (const Case& c : cases) {
        const PreviewPlacement p = FitPreviewScrollBars(147, 100, c.pageWidth, c.pageHeight);
        EXPECT_EQ(p.horizontal, c.horizontal) << c.pageWidth << "x" << c.pageHeight;
        EXPECT_EQ(p.vertical, c.vertical) << c.pageWidth << "x" << c.pageHeight;
        if (!p.horizontal) { EXPECT_DOUBLE_EQ(p.left, (147 - c.pageWidth) / 2); }
    }
    // The ranges cover what the shortened view hides: 141 - (147 - 7) = 1 across and 200 - (100 -
    // 7) = 107 down.
    EXPECT_EQ(FitPreviewScrollBars(147, 100, 141, 200).horizontalMax, 1);
    EXPECT_EQ(FitPreviewScrollBars(147, 100, 141, 200).verticalMax, 107);
}

TEST_F(PaymentRequestScreenTest, PrintingARangeAndRefusingIncompleteLayouts)
{
    auto screen = listed(5);
    // Stands in for the user at the print dialog: it checks that the page limit equals the number
    // of notices, then chooses 3 to 5 and accepts.
    ModalScript range([](QWidget& w) {
        auto& d = dynamic_cast<QPrintDialog&>(w);
        EXPECT_EQ(d.maxPage(), 5);
        d.printer()->setPrintRange(QPrinter::PageRange);
        d.printer()->setFromTo(3, 5);
        return int(QDialog::Accepted);
    });
    screen->Toolbar1_ButtonClick("Print");
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_EQ(printer.documents()[0].pages, 3);
    QStringList printed;
    // Pages are numbered within the document, so the third notice is on page 1. Checking page and
    // text together proves that no element slips onto a neighbouring sheet.
    for (const CanvasOp& op : printer.ops())
        if (op.kind == CanvasOp::Kind::Text) printed << QString("%1:%2").arg(op.page).arg(op.text);
    EXPECT_EQ(printed, QStringList({"1:户3", "1:3.00", "1:一号管理处", "2:户4", "2:4.00", "2:一号管理处", "3:户5", "3:5.00",
                                    "3:一号管理处"}));
    // Printing moves the screen along: it ends on the last notice printed.
    EXPECT_EQ(screen->position(), 5);

    // A layout naming a missing column: the box, and no page.
    writeFile("水费单Print.INI", "客户名称,1,-1,15.0,28.0,0,0,宋体,10.5,T\r\n缺列,1,-1,5.0,5.0,0,0,宋体,9,C\r\n");
    // The element file is read when a format is chosen, so switching away and back is what brings
    // in the rewritten layout.
    screen->Combo1->setListIndex(screen->Combo1->findText("电费单"));
    screen->Combo1->setListIndex(screen->Combo1->findText("水费单"));
    messages_.clear();
    // Removes the document of the first print, so that the empty checks at the end speak for the
    // second one alone.
    printer.clear();
    screen->Toolbar1_ButtonClick("MF");
    // The preview draws up to the element and shows the same box.
    EXPECT_EQ(messages_.texts(), QStringList({"以下格式元素没有对应的数据，不能打印：\n缺列"}));
    messages_.clear();
    ModalScript all([](QWidget&) { return int(QDialog::Accepted); });
    screen->Toolbar1_ButtonClick("Print");
    EXPECT_EQ(messages_.texts(), QStringList({"以下格式元素没有对应的数据，不能打印：\n缺列"}));
    // The check comes before the document is opened: even 客户名称, which has its data, leaves nothing
    // on the printer.
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(printer.ops().empty());
}

TEST_F(PaymentRequestScreenTest, RawEditor)
{
    auto screen = listed(1);
    screen->Toolbar1_ButtonClick("PrintSetup");
    // isVisibleTo asks about visibility relative to the screen, so the check does not depend on
    // the window itself being shown.
    ASSERT_TRUE(screen->PicTxt->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->Text4->toPlainText(), kLayout.arg(item001).replace("\r\n", "\n"));
    // The chosen format changes while the editor is open: 保存 writes the file it read.
    screen->Combo1->setListIndex(screen->Combo1->findText("电费单"));
    screen->Text4->setPlainText("客户名称,1,-1,9.0,9.0,0,0,宋体,9,T\n");
    screen->Command8_Click(0);
    EXPECT_EQ(readFile("水费单Print.INI"), "客户名称,1,-1,9.0,9.0,0,0,宋体,9,T\r\n");
    EXPECT_EQ(readFile("电费单Print.INI"), "客户名称,1,-1,5.0,5.0,0,0,宋体,9,T\r\n");
    // Saving also returns to the format that was edited and loads the new file: one element at x 9
    // replaces the three read before.
    EXPECT_EQ(screen->Combo1->Text(), "水费单");
    ASSERT_EQ(screen->LayoutItems.size(), 1u);
    EXPECT_DOUBLE_EQ(screen->LayoutItems[0].x, 9);
    // Empty text writes nothing.
    screen->Text4->setPlainText("");
    screen->Command8_Click(0);
    EXPECT_EQ(readFile("水费单Print.INI"), "客户名称,1,-1,9.0,9.0,0,0,宋体,9,T\r\n");
    // Index 0 saves and index 1 closes the editor.
    screen->Command8_Click(1);
    EXPECT_FALSE(screen->PicTxt->isVisibleTo(screen.get()));
    // A format whose element file is gone cannot be edited.
    QFile::remove(tempPath("水费单Print.INI"));
    messages_.clear();
    screen->Toolbar1_ButtonClick("PrintSetup");
    EXPECT_EQ(messages_.texts(), QStringList({"未找到水费单Print.INI,请设置这个格式\n你无法修改格式文件"}));
    EXPECT_FALSE(screen->PicTxt->isVisibleTo(screen.get()));
}

TEST_F(PaymentRequestScreenTest, ADeviceFailureDiscardsTheDocument)
{
    // A printer that fails when the second sheet begins.
    class FailingPrinter : public RecordingCanvas {
    protected:
        // Throws before the base class is called, so the second sheet is never recorded, while the
        // first goes through normally.
        void beginPage(bool first) override
        {
            if (!first) throw CanvasError("打印机脱机");
            RecordingCanvas::beginPage(first);
        }
    } failing;
    failing.setScaleMode(ScaleUnit::Millimeters);
    // Takes the place of the fixture's printer for this test. It is declared before the screen, so
    // it is still in force while the screen is destroyed.
    PrinterOverride broken(failing);
    auto screen = listed(3);
    ModalScript all([](QWidget&) { return int(QDialog::Accepted); });
    screen->Toolbar1_ButtonClick("Print");
    ASSERT_EQ(failing.documents().size(), 1u);
    // The document was opened for the first sheet, so it has to be killed, not ended, and the user
    // gets a single message naming the step that failed.
    EXPECT_TRUE(failing.documents()[0].killed);
    EXPECT_FALSE(failing.documents()[0].ended);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.endsWith("出现在：打印"));
}

} // namespace
