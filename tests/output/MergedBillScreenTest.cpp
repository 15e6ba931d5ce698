// The merged-bill screen: its list of bills, navigation, zoom, scroll bars, print run and hand-off.
#include "MergedBillFixture.h"
#include "output/OutputScreens.h"
#include "output/merged_bill/frmHeBinPrint.h"
#include "platform/Messages.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace {

// A bill with one charge item gives six texts with this layout: number, name, item name, item
// amount, total label and total. Tests that count texts depend on it.
const char* kLayout = "\"HM\",1,-1,10,20,\"宋体\",12,\"\"\r\n"
                      "\"Name\",1,-1,20,20,\"宋体\",12,\"T\"\r\n"
                      "\"XM\",1,-1,30,20,\"宋体\",10,\"\"\r\n"
                      "\"JE\",1,-1,0,80,\"宋体\",10,\"\"\r\n";

class MergedBillScreenTest : public MergedBillFixture {
protected:
    void SetUp() override
    {
        MergedBillFixture::SetUp();
        addChargeItem("001", "物业管理费");
        writeLayout(kLayout);
    }

    // Brings the screen up without the main window. The request goes in first because
    // Form_Activate loads from it; that call is made directly, so the loading does not depend on
    // the platform activating the window. A failed load ends in messages_, not in an exception
    // here.
    std::unique_ptr<frmHeBinPrint> open()
    {
        auto screen = std::make_unique<frmHeBinPrint>();
        screen->prepare(request());
        screen->resize(900, 700);
        screen->show();
        screen->Form_Activate();
        return screen;
    }

    // The texts the preview shows are those a recorder gets from the same drawing.
    static QStringList drawnNames(frmHeBinPrint& screen)
    {
        RecordingCanvas canvas;
        canvas.setScaleMode(ScaleUnit::Millimeters);
        screen.PrintSource(canvas, 1);
        return canvas.texts();
    }
};

// The picture needs 7 mm of spare room to be centred: 107 - 100 = 7 just fits and gives an offset
// of 3.5. With less room the offset is 0 and a bar appears whose maximum is picture - inner + 7,
// so 80 gives 100 - 80 + 7 = 27. Halves round to the even number.
TEST(MergedBillPreview, PictureIsCentredOrScrolled)
{
    const struct {
        double inner, picture, offset;
        bool bar;
        int maximum;
    } cases[] = {
        {120, 100, 10, false, 0},
        {107, 100, 3.5, false, 0},
        {106.9, 100, 0, true, 0},   // 0.1 rounds to 0
        {80, 100, 0, true, 27},
        {92.5, 100, 0, true, 14},   // 14.5 rounds to the even 14
        {91.5, 100, 0, true, 16},   // 15.5 to 16
    };
    for (const auto& c : cases) {
        const page_view::PageAxis p = PlacePicture(c.inner, c.picture);
        EXPECT_DOUBLE_EQ(p.offset, c.offset) << c.inner;
        EXPECT_EQ(p.scrolls, c.bar) << c.inner;
        EXPECT_EQ(p.scrollMax, c.maximum) << c.inner;
    }
}

TEST_F(MergedBillScreenTest, ListsBillsToPayAndMovesBetweenThem)
{
    // The amounts are ten times the position in the list, which lets the loop below work out each
    // expected total from the position.
    addPayableBill(11, "10.00", "甲");
    addBill(12, "0", "零");   // no amount: not listed
    addPayableBill(13, "20.00", "乙");
    addPayableBill(14, "30.00", "丙");
    auto screen = open();
    EXPECT_EQ(screen->windowTitle(), "合并单据打印");
    EXPECT_EQ(screen->StatusBar1->panelText(1), "默认打印机：Recorder");
    EXPECT_EQ(screen->StatusBar1->panelText(2), "共有: 3 张单据,显示第 1 张");
    EXPECT_TRUE(drawnNames(*screen).contains("甲"));

    // The moves run one after another from bill 1. MP on the first bill and MN on the last leave
    // the position as it is, and neither shows a message.
    const struct {
        const char* key;
        int position;
        const char* name;
    } moves[] = {{"MP", 1, "甲"}, {"MN", 2, "乙"}, {"ML", 3, "丙"}, {"MN", 3, "丙"}, {"MF", 1, "甲"}};
    for (const auto& m : moves) {
        screen->Toolbar1_ButtonClick(m.key);
        EXPECT_EQ(screen->billPosition(), m.position) << m.key;
        EXPECT_EQ(screen->StatusBar1->panelText(2), QString("共有: 3 张单据,显示第 %1 张").arg(m.position));
        EXPECT_TRUE(drawnNames(*screen).contains(QString::fromUtf8(m.name))) << m.key;
        // The items are loaded again with each move; a total left over from the previous bill
        // would fail here.
        EXPECT_EQ(screen->BillItems_.total, *Money::parse(QString::number(m.position * 10))) << m.key;
    }
    EXPECT_TRUE(messages_.shown().empty());
}

// With no bills the position is 0, not 1, and the status text has no "shown" part. The four
// navigation keys must keep it so, since there is no bill to load.
TEST_F(MergedBillScreenTest, AnEmptyListDrawsNothingAndTheKeysDoNothing)
{
    auto screen = open();
    EXPECT_EQ(screen->StatusBar1->panelText(2), "共有: 0 张单据");
    for (const char* key : {"MF", "MP", "MN", "ML"}) {
        screen->Toolbar1_ButtonClick(key);
        EXPECT_EQ(screen->billPosition(), 0);
        EXPECT_EQ(screen->StatusBar1->panelText(2), "共有: 0 张单据");
    }
    EXPECT_TRUE(drawnNames(*screen).isEmpty());
}

TEST_F(MergedBillScreenTest, ABillWithoutItsNoticeIsSkippedAfterAnotherWasShown)
{
    addPayableBill(21, "10.00", "甲");
    addBill(22, "15.00", "乙");   // no HBDD row
    auto screen = open();
    EXPECT_EQ(drawnNames(*screen).size(), 6);   // number, name, the line's name and amount, the total line
    screen->Toolbar1_ButtonClick("MN");
    // The items of the bill shown before must be replaced by the blank result, or the 10.00 of
    // bill 21 would be drawn under bill 22.
    EXPECT_TRUE(screen->BillItems_.total.isZero());
    EXPECT_EQ(screen->BillItems_.lines.size(), 1u);
    // Read just before the drawing, because the screen may already have counted skips when it drew
    // the bill itself. The drawing in drawnNames adds exactly one.
    const int skipped = screen->SkippedBills;
    EXPECT_TRUE(drawnNames(*screen).isEmpty());
    EXPECT_EQ(screen->SkippedBills, skipped + 1);
}

TEST_F(MergedBillScreenTest, ZoomSizesAndScrollBars)
{
    // Odd sizes make the rounding visible. Half of 201 by 141 is 100.5 by 70.5, and both go up, to
    // 101 by 71. Full size comes out as twice that, 202 by 142, not as the paper size.
    printer_.setPaperSizeMm(201, 141);
    addPayableBill(31, "10.00");
    auto screen = open();
    EXPECT_EQ(screen->ZoomState, 1);
    EXPECT_EQ(screen->Text1->text(), "50%");
    EXPECT_DOUBLE_EQ(screen->picPrint->widthMm(), 101);   // 100.5 rounded
    EXPECT_DOUBLE_EQ(screen->picPrint->heightMm(), 71);

    screen->Toolbar1_ButtonClick("Change");
    EXPECT_EQ(screen->ZoomState, 2);
    EXPECT_EQ(screen->Text1->text(), "100%");
    EXPECT_DOUBLE_EQ(screen->picPrint->widthMm(), 202);
    EXPECT_DOUBLE_EQ(screen->picPrint->heightMm(), 142);

    // The area is narrower than the paper: the bar's maximum is paper - area + 7.
    screen->resize(500, 400);
    // Applies the new size at once, so that the width of PicBOX read next is the one after the
    // resize.
    screen->layout()->activate();
    const double inner = pixelsToMm(screen->PicBOX->width());
    // An area under 195 mm gives a maximum above 202 - 195 + 7 = 14, so the value 10 set below
    // lies inside the range of the bar.
    ASSERT_LT(inner, 202 - 7);
    EXPECT_TRUE(screen->HScroll1->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->HScroll1->maximum(), PlacePicture(inner, 202).scrollMax);
    screen->HScroll1->setValue(10);
    // One step of the bar is one millimetre, and the picture moves left as the value grows.
    EXPECT_EQ(screen->picPrint->x(), -mmToPixels(10));

    screen->picPrint_Click();
    EXPECT_EQ(screen->ZoomState, 1);
    EXPECT_DOUBLE_EQ(screen->picPrint->widthMm(), 101);
    EXPECT_FALSE(screen->HScroll1->isVisibleTo(screen.get()));

    // The printer set-up, even cancelled, loads again at half size.
    screen->picPrint_Click();
    ModalScript cancel([](QWidget&) { return int(QDialog::Rejected); });
    screen->Toolbar1_ButtonClick("SetupPrint");
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_EQ(screen->ZoomState, 1);
    EXPECT_EQ(screen->Text1->text(), "50%");
    EXPECT_DOUBLE_EQ(screen->picPrint->widthMm(), 101);
}

TEST_F(MergedBillScreenTest, PrintsARangeAndCountsTheBillsLeftOut)
{
    for (int i = 1; i <= 6; ++i) addPayableBill(40 + i, "10.00", QString("户%1").arg(i));
    // The notice gets a second receivable, then the update marks both as paid. Its bill stays in
    // the work table, so it still counts among the six but has nothing left to pay when its turn
    // comes.
    addReceivable(44, "001", "5.00");
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2023-01-04' WHERE HBDJHM = 44");   // bill 4 is paid since
    auto screen = open();
    // Answers the print dialog in place of the user. The dialog must offer pages 1 to 6, one for
    // each listed bill; the answer picks bills 3 to 5.
    ModalScript dialogs([](QWidget& w) {
        auto& dialog = dynamic_cast<QPrintDialog&>(w);
        EXPECT_EQ(dialog.minPage(), 1);
        EXPECT_EQ(dialog.maxPage(), 6);
        dialog.printer()->setPrintRange(QPrinter::PageRange);
        dialog.printer()->setFromTo(3, 5);
        return int(QDialog::Accepted);
    });
    screen->Toolbar1_ButtonClick("Print");
    ASSERT_EQ(printer_.documents().size(), 1u);
    // Bill 4 takes no page, not even a blank one, so the range of three gives two pages. Pages
    // count what is printed: bill 5 is on page 2.
    EXPECT_EQ(printer_.documents()[0].pages, 2);
    EXPECT_TRUE(printer_.documents()[0].ended);
    QStringList names;
    for (const CanvasOp& op : printer_.ops())
        if (op.text.startsWith("户")) names << QString("%1:%2").arg(op.page).arg(op.text);
    EXPECT_EQ(names, QStringList({"1:户3", "2:户5"}));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "打印结束！[有1张不需打印]");
    EXPECT_EQ(messages_.shown()[0].title, "警告");
    // The run moves the screen along with it, and it stays on the last bill of the range.
    EXPECT_EQ(screen->billPosition(), 5);
}

TEST_F(MergedBillScreenTest, ACancelledPrintOrPaperPrintsNothing)
{
    addPayableBill(51, "10.00");
    auto screen = open();
    {
        // Lives in a block of its own, so this script is gone before the second half sets up
        // another answer.
        ModalScript cancel([](QWidget&) { return int(QDialog::Rejected); });
        screen->Toolbar1_ButtonClick("Print");
        EXPECT_EQ(cancel.count(), 1);
    }
    EXPECT_TRUE(printer_.ops().empty());
    ASSERT_EQ(messages_.shown().size(), 1u);
    // A cancelled dialog travels as a numbered error. The box shows the number and ends with the
    // name of the action that was running.
    EXPECT_TRUE(messages_.shown()[0].text.contains("32755"));
    EXPECT_TRUE(messages_.shown()[0].text.endsWith("出现在：打印"));

    // Not on a paper of its own size: "No" opens the printer set-up and prints nothing.
    messages_.clear();
    printer_.setPaperSize(9);
    // The answer is queued before the click because the question is asked, and answered, inside
    // it.
    messages_.answer(vb::vbNo);
    ModalScript setup([](QWidget& w) {
        EXPECT_NE(dynamic_cast<QPrintDialog*>(&w), nullptr);
        return int(QDialog::Accepted);
    });
    screen->Toolbar1_ButtonClick("Print");
    EXPECT_EQ(setup.count(), 1);
    // The paper question is the only box. An end-of-print message here would mean that the run
    // went on after "No".
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "请把打印机设置为自定义纸张\r\n是否要继续输出到打印机？");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbExclamation);
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
    EXPECT_TRUE(printer_.ops().empty());
}

TEST_F(MergedBillScreenTest, ALayoutThatCannotBeReadStopsTheLoadingWithTheBox)
{
    QString items;
    // 202 items are one more than the layout table holds, which ends the parsing with error 9.
    for (int i = 0; i < 202; ++i) items += "\"T\",4,-1,1,1,\"宋体\",9,\"x\"\r\n";
    writeLayout(items);
    auto screen = open();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("9 "));
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    // The items read before the error are not kept, so the screen has no half-filled layout to
    // draw from.
    EXPECT_TRUE(screen->LayoutItems.empty());
}

TEST_F(MergedBillScreenTest, ComingBackFromAnotherWindowReadsTheWorkTableAgain)
{
    addPayableBill(71, "10.00");
    // Fills the global hooks such as ShowMergedBill. Asking for the main window before using the
    // hook makes the screen open as its child window.
    RegisterOutputScreens();
    QMdiArea& area = *MDIForm1::instance().mdiArea;
    ShowMergedBill(request());
    QMdiSubWindow* own = area.activeSubWindow();
    ASSERT_TRUE(own);
    auto* screen = dynamic_cast<frmHeBinPrint*>(own->widget());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->StatusBar1->panelText(2), "共有: 1 张单据,显示第 1 张");

    // The work table grows while the screen is open. Nothing tells the screen so; activating its
    // window again is what makes it load.
    addPayableBill(72, "20.00");
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    other->show();
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(own);
    // The new load also starts again at the first bill.
    EXPECT_EQ(screen->StatusBar1->panelText(2), "共有: 2 张单据,显示第 1 张");
    // The hook and the main window are global and would reach into the tests that follow, so both
    // are taken down here.
    ShowMergedBill = nullptr;
    MDIForm1::destroyInstance();
}

TEST_F(MergedBillScreenTest, TheHandOffShowsTheScreenAndClosingDropsTheWorkTable)
{
    addPayableBill(61, "10.00");
    RegisterOutputScreens();
    ASSERT_TRUE(ShowMergedBill);
    ShowMergedBill(request());
    frmHeBinPrint* screen = nullptr;
    // There is no main window in this test, so the screen opens as a window of its own and is
    // found among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = dynamic_cast<frmHeBinPrint*>(w); s && s->isVisible()) screen = s;
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->StatusBar1->panelText(2), "共有: 1 张单据,显示第 1 张");
    screen->Toolbar1_ButtonClick("Exit");
    // Lets the work that closing has left in the event queue finish before the table is looked
    // for.
    QApplication::processEvents();
    EXPECT_FALSE(db().tableExists(MergedBillWorkTable(kSuffix)));
    ShowMergedBill = nullptr;
}

TEST_F(MergedBillScreenTest, APaperChoiceIsMadeBeforeShowingAndACancelOpensNothing)
{
    addPayableBill(81, "10.00");
    RegisterOutputScreens();
    printer_.setPaperSize(9);   // not the bills' own paper
    // Counts hidden screens as well. A screen that is readied but not yet shown is what the checks
    // below look for.
    const auto mergedBillScreens = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += dynamic_cast<frmHeBinPrint*>(w) != nullptr;
        return n;
    };
    {
        ModalScript cancel([](QWidget& w) {
            EXPECT_NE(dynamic_cast<QPrintDialog*>(&w), nullptr);
            return int(QDialog::Rejected);
        });
        // False tells the caller not to go on. The screen made for the question must be gone
        // again, which the count of 0 confirms.
        EXPECT_FALSE(ReadyMergedBill());
        EXPECT_EQ(cancel.count(), 1);
    }
    EXPECT_EQ(mergedBillScreens(), 0);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "请把打印机纸张设置为自定义纸");

    // Chosen: the screen that shows is the one readied, and it does not ask again.
    ModalScript accept([](QWidget&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(ReadyMergedBill());
    EXPECT_EQ(accept.count(), 1);
    EXPECT_EQ(mergedBillScreens(), 1);
    // Takes over the readied screen: the count of screens stays at 1 and the dialog is not opened
    // a second time.
    ShowMergedBill(request());
    EXPECT_EQ(accept.count(), 1);
    EXPECT_EQ(mergedBillScreens(), 1);
    EXPECT_TRUE(ReadyMergedBill());   // open already: nothing asked
    EXPECT_EQ(accept.count(), 1);
    frmHeBinPrint* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = dynamic_cast<frmHeBinPrint*>(w)) screen = s;
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->StatusBar1->panelText(2), "共有: 1 张单据,显示第 1 张");
    // One box for the cancelled try and one for the accepted one; showing the screen and readying
    // it again add none.
    EXPECT_EQ(messages_.shown().size(), 2u);
    screen->Toolbar1_ButtonClick("Exit");
    QApplication::processEvents();
    ShowMergedBill = nullptr;
    ReadyMergedBill = nullptr;
}

TEST_F(MergedBillScreenTest, TheChildWindowOpensAtItsStartingSize)
{
    addPayableBill(91, "10.00");
    RegisterOutputScreens();
    MDIForm1& main = MDIForm1::instance();
    // Larger than the starting size of the child window, so the main window does not limit what is
    // measured.
    main.resize(1200, 900);
    main.show();
    ShowMergedBill(request());
    QMdiSubWindow* sub = main.mdiArea->activeSubWindow();
    ASSERT_TRUE(sub);
    EXPECT_GE(sub->widget()->width(), 760);
    EXPECT_GE(sub->widget()->height(), 560);
    ShowMergedBill = nullptr;
    ReadyMergedBill = nullptr;
    MDIForm1::destroyInstance();
}

} // namespace
