// Printing a receipt in its format: positions in millimetres, amounts ending at their box's
// right edge, empty boxes, wrapped summaries, a PDF of the receipt and the on-screen preview.
#include "CustomReceiptFixture.h"
#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/PrinterCanvas.h"
#include "platform/canvas/TextMeasure.h"
#include "support/PdfText.h"

#include <QApplication>

#include <QPainter>

namespace {

// SetUp stores a format with known positions, screenWith() opens the print screen on it with one
// line, and 票据打印 then draws into the recording canvas. The format is in millimetres and the
// recorded operations are in twips, so mm() converts them before they are compared. Text aligned
// to the right is checked by adding its measured width to its left edge, which must give the box's
// left plus its width.
class CustomReceiptPrintingTest : public CustomReceiptFixture {
protected:
    void SetUp() override
    {
        CustomReceiptFixture::SetUp();
        const qint64 id = addFormat("收据A", "A1", false,
                                    {{"项目", 1, 10, 40, 30}, {"摘要", 1, 45, 40, 25}, {"金额", 1, 100, 40, 30}, {"税率", 1, 140, 40, 20},
                                     {"付款人", 0, 20, 20, 40}, {"备注", 0, 20, 80, 60}, {"合计金额", 0, 100, 70, 30}});
        custom_receipt::FormatElements e;
        e.lines.push_back({std::nullopt, 10, 35, 200, 35, 2});
        e.texts.push_back({std::nullopt, "收款收据", 80, 5, "黑体", 16, true});
        // The fields stored by addFormat are still printed afterwards, so this second write, whose
        // field list is empty, adds the line and the text without removing them.
        custom_receipt::WriteFormatElements(db(), id, e);
    }

    std::unique_ptr<frm自定义票据打印> screenWith(const QString& summary, const QString& amount = "1234.50")
    {
        FrontDeskReceiptValues v;
        // The choice holds the format's code word, a space and its name, matching the format
        // stored in SetUp.
        v.Combo2 = "A1 收据A";
        v.DTPicker1 = QDate(2024, 5, 4);
        v.Text5_0 = "王五";
        v.lines = {deskLine({"物业费", summary, "", "1", amount, amount, "0.06", "0"}, true)};
        return open({"", v});
    }

    static double mm(double twips) { return twips / kTwipsPerMm; }
    double widthMm(const QString& text, const CanvasFont& font)
    {
        // This changes the scale and font of the shared canvas, so call it only after the printing
        // under test is done.
        printer_.setScaleMode(ScaleUnit::Millimeters);
        printer_.setFontName(font.name);
        printer_.setFontSize(font.size);
        printer_.setFontBold(font.bold);
        return printer_.TextWidth(text);
    }
};

TEST_F(CustomReceiptPrintingTest, PositionsAlignmentAndEmptyBoxes)
{
    const auto s = screenWith("五月");
    s->Text1[1]->setAlignment(Qt::AlignHCenter);   // 付款人 centred on screen prints from its left
    s->票据打印();
    ASSERT_EQ(printer_.documents().size(), 1u);
    EXPECT_TRUE(printer_.documents()[0].ended);

    // The line's amount drops its trailing zero and the total keeps two decimals, so the two texts
    // differ. Both boxes end at 100 + 30 = 130 mm; the height of 40 mm shows that this is the
    // line's.
    const CanvasOp* amount = printer_.findText("1234.5");
    ASSERT_NE(amount, nullptr);
    EXPECT_NEAR(mm(amount->at.x()) + widthMm("1234.5", amount->font), 130, 0.01);
    EXPECT_NEAR(mm(amount->at.y()), 40, 0.01);
    const CanvasOp* rate = printer_.findText("6.00%");
    ASSERT_NE(rate, nullptr);
    // The rate 0.06 is shown as 6.00%, and its box ends at 140 + 20 = 160 mm.
    EXPECT_NEAR(mm(rate->at.x()) + widthMm("6.00%", rate->font), 160, 0.01);   // right-aligned on paper only
    const CanvasOp* total = printer_.findText("1234.50");
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(mm(total->at.x()) + widthMm("1234.50", total->font), 130, 0.01);
    const CanvasOp* payer = printer_.findText("王五");
    ASSERT_NE(payer, nullptr);
    EXPECT_NEAR(mm(payer->at.x()), 20, 0.01);
    const CanvasOp* title = printer_.findText("收款收据");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.name, "黑体");
    EXPECT_TRUE(title->font.bold);
    EXPECT_NEAR(mm(title->at.x()), 80, 0.01);

    int lines = 0;
    for (const CanvasOp& op : printer_.ops())
        if (op.kind == CanvasOp::Kind::Line) {
            ++lines;
            EXPECT_NEAR(mm(op.at.x()), 10, 0.01);
            EXPECT_NEAR(mm(op.to.x()), 200, 0.01);
            EXPECT_EQ(op.pen.width, 2);
        }
    EXPECT_EQ(lines, 1);
    // The empty 备注 prints nothing.
    EXPECT_EQ(printer_.texts(), QStringList({"收款收据", "王五", "1234.50", "物业费", "五月", "1234.5", "6.00%"}));
}

TEST_F(CustomReceiptPrintingTest, SummaryFittingOrWrappedToFourLines)
{
    const QString months = "202401,202402";
    auto s = screenWith(months);
    s->票据打印();
    // Compacting would have turned this into 202401-202402, so finding the text as typed shows
    // that it was left alone.
    EXPECT_NE(printer_.findText(months), nullptr);   // fits: unchanged, not compacted

    printer_.clear();
    const QString longText = QString(60, QChar(0x6C34));   // about six lines of the 25 mm box
    s = screenWith(longText);
    s->票据打印();
    // The screen keeps all the wrapped lines, but only the first four reach the paper.
    EXPECT_GE(s->mSummaryLines.size(), 5);
    std::vector<const CanvasOp*> summary;
    // No other element of the format starts at 45 mm, so the left edge alone picks out the
    // summary's lines.
    for (const CanvasOp& op : printer_.ops())
        if (op.kind == CanvasOp::Kind::Text && std::abs(mm(op.at.x()) - 45) < 0.01) summary.push_back(&op);
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[0]->text, s->mSummaryLines[0]);
    EXPECT_EQ(summary[3]->text, s->mSummaryLines[3]);
    RecordingCanvas measure;
    measure.setScaleMode(ScaleUnit::Millimeters);
    // The printed lines are spaced by the height of the text as measured for the screen, not by
    // the printer's own measure.
    const double lineHeight = ScreenTextHeightTwips(CanvasFont{"宋体", 9}.qfont(), "的") / kTwipsPerMm;
    EXPECT_NEAR(mm(summary[1]->at.y()) - mm(summary[0]->at.y()), lineHeight, 0.01);
    for (const QString& line : s->mSummaryLines.mid(0, s->mSummaryLines.size() - 1))
        EXPECT_LE(ScreenTextWidthTwips(CanvasFont{"宋体", 9}.qfont(), line) / kTwipsPerMm, 25.0);

    printer_.clear();
    // Nine months do not fit in 25 mm, so the run is compacted first. Joining the lines makes the
    // check independent of where the result is broken.
    s = screenWith("202401,202402,202403,202404,202405,202406,202407,202408,202409");
    s->票据打印();
    EXPECT_EQ(s->mSummaryLines.join(""), "202401-202409");
}

TEST_F(CustomReceiptPrintingTest, PdfShowsTheReceiptTexts)
{
    const auto s = screenWith("五月");
    const QString path = tempPath("receipt.pdf");
    {
        // The inner override takes the place of the fixture's recording canvas. Both objects end
        // with the block, so the file is finished before it is read.
        PdfCanvas pdf(path);
        PrinterOverride use(pdf);
        s->票据打印();
    }
    const QString text = PdfText(path);
    for (const char* expected : {"收款收据", "王五", "物业费", "1234.5", "6.00%"}) EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(CustomReceiptPrintingTest, PreviewShowsThePage)
{
    // Shown first, as a caller shows it: the intake runs once the window is up.
    frm自定义票据打印 s;
    FrontDeskReceiptValues v;
    v.Combo2 = "A1 收据A";
    v.Text5_0 = "王五";
    v.lines = {deskLine({"物业费", "五月", "", "1", "1234.50", "1234.50", "0.06", "0"}, true)};
    s.prepare({"", v});
    s.resize(1000, 760);
    s.show();
    // Events handled in the first round can post others, such as a repaint, which the second round
    // then handles.
    QApplication::processEvents();
    QApplication::processEvents();
    const QImage shot = s.grab().toImage();
    if (qEnvironmentVariableIsSet("TESMARO_KEEP_SHOTS")) shot.save(qEnvironmentVariable("TESMARO_KEEP_SHOTS") + "/custom-receipt-preview.png");
    // Entry 0 is not a line's box, so two entries mean one line on the receipt.
    ASSERT_EQ(s.TextJE.size(), 2u);
    EXPECT_EQ(s.TextJE[1]->text(), "1234.5");
    EXPECT_TRUE(s.TextJE[1]->isVisible());
    EXPECT_TRUE(s.Command1->isEnabled());
    // A page that fits is centred across, and nothing scrolls.
    const QRect inner = s.Picture1->contentsRect();
    // The page is 210 mm wide and half of the space left over lies on each side; 1.5 pixels allow
    // for rounding.
    EXPECT_NEAR(s.Picture2->x() - inner.left(), (inner.width() - mmToPixels(210)) / 2.0, 1.5);
    EXPECT_FALSE(s.HScroll1->isEnabled());
    // The line at 35 mm is drawn across the white page.
    const QImage page = s.Picture2->pixmap().toImage();
    const int y = mmToPixels(35);
    // The line runs from 10 to 200 mm, so 100 mm lies well inside it. Any dark shade is accepted,
    // since smoothing may lighten the pixel.
    EXPECT_LT(page.pixelColor(mmToPixels(100), y).lightness(), 128);
    EXPECT_EQ(page.pixelColor(mmToPixels(100), y + 20), QColor(Qt::white));
}

} // namespace
