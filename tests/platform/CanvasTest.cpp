/*
 * Checks the drawing rules that canvases share by drawing on a RecordingCanvas and reading back
 * its ops, texts and documents. Recorded positions are in twips whatever the scale mode, so a test
 * may draw in millimetres and compare in twips. Position, font, pen, fill and paper stay in force
 * from call to call, which makes the order of calls part of what is checked. ImageCanvas is judged
 * by its pixels, the printer dialog through a ModalScript that plays the user, and text widths
 * against Qt's own font metrics.
 */
#include "platform/Messages.h"
#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/canvas/ImageCanvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/canvas/TextMeasure.h"

#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {
// Slack for values that went through a sum or a unit conversion in floating point.
constexpr double kEps = 1e-6;
}

TEST(Canvas, PrintMovesToTheNextLineOrStaysOnTheLine)
{
    RecordingCanvas c;
    // An empty text is still one line high, which gives the line step for all positions below.
    const double line = c.TextHeight("");
    ASSERT_GT(line, 0);
    // A carriage return with its line feed is one break, so this text has two lines and not three.
    EXPECT_DOUBLE_EQ(c.TextHeight("甲\r\n乙"), 2 * line);

    c.setCurrentX(1000);
    c.setCurrentY(2000);
    // With false the position stays behind the last character, at 1000 plus the width of the text,
    // and the next Print goes on from there.
    c.Print("收款", false);
    EXPECT_NEAR(c.CurrentX(), 1000 + c.TextWidth("收款"), kEps);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 2000);
    c.Print("收据");
    EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 2000 + line);

    // Each line break starts a line at the left edge; an empty print only moves down.
    c.setCurrentX(500);
    // Only the first piece starts at X 500. The pieces after a break start at 0, each one line
    // lower.
    c.Print("一\r\n二\n三");
    c.Print();
    // The empty print leaves no entry here, because it draws nothing.
    ASSERT_EQ(c.texts(), QStringList({"收款", "收据", "一", "二", "三"}));
    EXPECT_EQ(c.ops()[1].at, QPointF(1000 + c.TextWidth("收款"), 2000));
    EXPECT_EQ(c.ops()[2].at, QPointF(500, 2000 + line));
    EXPECT_EQ(c.ops()[3].at, QPointF(0, 2000 + 2 * line));
    EXPECT_EQ(c.ops()[4].at, QPointF(0, 2000 + 3 * line));
    // Y stood at 2000 plus one line before the three pieces. They take it to four lines, and the
    // empty print adds the fifth.
    EXPECT_DOUBLE_EQ(c.CurrentY(), 2000 + 5 * line);
}

TEST(Canvas, NumbersPrintWithABlankForTheSign)
{
    // A number that is not negative gets a blank where the minus sign would stand. The zero before
    // the decimal point is dropped, so 0.5 gives " .5", and 1e15 is already written with an
    // exponent.
    const struct { double value; const char* text; } cases[] = {
        {5, " 5"}, {-2.5, "-2.5"}, {0.5, " .5"}, {-0.25, "-.25"}, {1234.5, " 1234.5"}, {0, " 0"}, {1e15, " 1E+15"},
    };
    for (const auto& k : cases) EXPECT_EQ(PrintedNumberText(k.value), QString(k.text)) << k.value;

    RecordingCanvas c;
    // A number that stays on the line also gets a blank behind it, which keeps 7 and 8 apart. The
    // number that ends the line gets none.
    c.PrintNumber(7, false);
    c.PrintNumber(8);
    EXPECT_EQ(c.texts(), QStringList({" 7 ", " 8"}));
    EXPECT_NEAR(c.ops()[1].at.x(), c.TextWidth(" 7 "), kEps);
}

TEST(Canvas, PagesBeginOnlyWhenSomethingIsDrawn)
{
    RecordingCanvas c;
    c.EndDoc();  // nothing drawn: no document at all
    EXPECT_TRUE(c.documents().empty());

    // The page is still blank, so this call does not count: the text after it lands on page 1.
    c.NewPage();
    c.Print("第一页");
    c.setCurrentX(300);
    c.NewPage();
    EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
    // The page number goes up as soon as NewPage leaves a drawn page, before anything is drawn on
    // the new one.
    EXPECT_EQ(c.Page(), 2);
    c.NewPage();  // an empty page is not a sheet
    c.Line(0, 0, 100, 0);
    c.NewPage();
    c.Print();    // moves only
    c.EndDoc();
    ASSERT_EQ(c.documents().size(), 1u);
    // Two sheets, one for the text and one for the line. The last NewPage moved on to a third
    // page, but the empty print put nothing on it.
    EXPECT_EQ(c.documents()[0].pages, 2);
    EXPECT_TRUE(c.documents()[0].ended);
    EXPECT_EQ(c.ops()[0].page, 1);
    EXPECT_EQ(c.ops()[1].page, 2);
    // Ending the document sets the page number back for the next one.
    EXPECT_EQ(c.Page(), 1);

    c.Print("作废");
    c.KillDoc();
    // A killed document stays in the record beside the finished one, marked as killed and not as
    // ended.
    ASSERT_EQ(c.documents().size(), 2u);
    EXPECT_TRUE(c.documents()[1].killed);
    EXPECT_FALSE(c.documents()[1].ended);
    // An op counts its document from 1, while the list of documents is indexed from 0.
    EXPECT_EQ(c.ops().back().document, 2);
}

TEST(Canvas, FontSizeReadsBackInWholeDeviceDots)
{
    // A size is rounded to whole dots at the device's resolution, with one dot as the least. At 96
    // dpi 10.3 points are 13.73 dots, so 14, which read back as 14 * 72 / 96 = 10.5. At 1200 dpi
    // they are 171.67 dots, so 172. At 1440 dpi they are exactly 206 dots, and 10.3 comes back
    // unchanged.
    const struct { double dpi; double set; double readBack; } cases[] = {
        {96, 9, 9}, {96, 10.3, 10.5}, {96, 4.5, 4.5}, {96, 0.1, 0.75}, {1200, 10.3, 172 * 72.0 / 1200}, {1440, 10.3, 10.3}, {600, 12, 12},
    };
    for (const auto& k : cases) {
        RecordingCanvas c(k.dpi);
        c.setFontSize(k.set);
        EXPECT_NEAR(c.FontSize(), k.readBack, 1e-9) << k.dpi << " dpi, " << k.set << " pt";
    }

    // The font in force is what a text is printed in.
    RecordingCanvas c;
    c.setFontName("黑体");
    c.setFontSize(16);
    c.setFontBold(true);
    c.setFontUnderline(true);
    const double big = c.TextHeight("的");
    c.Print("标题");
    // The size changes after the title was printed. The recorded op must keep 16 points, so it has
    // to hold a copy of the font and not look at the current one.
    c.setFontSize(9);
    EXPECT_LT(c.TextHeight("的"), big);
    const CanvasFont& f = c.ops()[0].font;
    EXPECT_EQ(f.name, "黑体");
    EXPECT_DOUBLE_EQ(f.size, 16);
    EXPECT_TRUE(f.bold && f.underline && !f.italic && !f.strikethru);
}

TEST(Canvas, WindowsFontNamesMapToInstalledFonts)
{
    EXPECT_EQ(InstalledFontFamily("宋体"), "AR PL UMing CN");
    EXPECT_EQ(InstalledFontFamily("仿宋_GB2312"), "AR PL UMing CN");
    EXPECT_EQ(InstalledFontFamily("楷体_GB2312"), "AR PL UMing CN");
    EXPECT_EQ(InstalledFontFamily("黑体"), "WenQuanYi Zen Hei");
    EXPECT_EQ(InstalledFontFamily("微软雅黑"), "WenQuanYi Zen Hei");
    // Either family will do, so the result may depend on which of the two is installed.
    EXPECT_TRUE(QStringList({"Liberation Sans", "DejaVu Sans"}).contains(InstalledFontFamily("arial")));
    // A name without a mapping is passed on as it is.
    EXPECT_EQ(InstalledFontFamily("Some Font"), "Some Font");

    // A Chinese character is one em wide: 9 points are 180 twips.
    RecordingCanvas c;
    c.setFontName("宋体");
    c.setFontSize(9);
    EXPECT_NEAR(c.TextWidth("的"), 180, 1);
    EXPECT_NEAR(c.TextWidth("的的的"), 540, 2);
}

TEST(Canvas, ScaleModesConvertPositionsAndThePrintableArea)
{
    RecordingCanvas c(1200);
    EXPECT_EQ(c.ScaleMode(), ScaleUnit::Twips);
    // Paper 9 is A4, 210 by 297 mm, as the widths and heights below confirm.
    EXPECT_EQ(c.PaperSize(), 9);
    EXPECT_NEAR(c.ScaleWidth(), 210 * kTwipsPerMm, kEps);

    c.setScaleMode(ScaleUnit::Millimeters);
    EXPECT_NEAR(c.ScaleWidth(), 210, kEps);
    EXPECT_NEAR(c.ScaleHeight(), 297, kEps);
    c.setCurrentX(10);
    c.setCurrentY(20);
    c.Line(10, 20, 110, 20);
    // The line was given in millimetres and is recorded in twips.
    EXPECT_NEAR(c.ops()[0].at.x(), 10 * kTwipsPerMm, kEps);
    EXPECT_NEAR(c.ops()[0].to.x(), 110 * kTwipsPerMm, kEps);
    // One em at the initial font size of 9 points is 9 / 72 inch, or 3.175 mm.
    EXPECT_NEAR(c.TextWidth("的"), 9 / 72.0 * 25.4, 0.05);

    // The physical position stays when the unit changes.
    c.setScaleMode(ScaleUnit::Twips);
    // Line left the position at its end, 110 mm from the edge, and the new unit only changes how
    // that is expressed. In pixels at 1200 dpi it is 110 / 25.4 * 1200, about 5197.
    EXPECT_NEAR(c.CurrentX(), 110 * kTwipsPerMm, kEps);
    c.setScaleMode(ScaleUnit::Pixels);
    EXPECT_NEAR(c.CurrentX(), 110 / 25.4 * 1200, 1e-6);

    c.setScaleMode(ScaleUnit::Millimeters);
    c.setOrientation(PaperOrientation::Landscape);
    EXPECT_NEAR(c.ScaleWidth(), 297, kEps);
    // The size is given as for portrait paper and the landscape setting stays in force. The width
    // therefore reads 93 here, and 93 becomes the height once portrait is set.
    c.setPaperSizeMm(241, 93);
    EXPECT_EQ(c.PaperSize(), kPaperUserDefined);
    EXPECT_NEAR(c.ScaleWidth(), 93, kEps);
    c.setOrientation(PaperOrientation::Portrait);
    EXPECT_NEAR(c.ScaleHeight(), 93, kEps);
    c.setPaperSizeTwips(12000, 7000);
    EXPECT_NEAR(c.ScaleWidth(), 12000 / kTwipsPerMm, kEps);
    // Paper 8 is A3, 420 mm high in portrait.
    EXPECT_TRUE(c.setPaperSize(8));
    EXPECT_NEAR(c.ScaleHeight(), 420, kEps);
    // The code for user-defined paper carries no size of its own, so it is refused just like an
    // unknown code. A refused call returns false and leaves the paper as it was.
    EXPECT_FALSE(c.setPaperSize(kPaperUserDefined));
    EXPECT_FALSE(c.setPaperSize(4000));
    EXPECT_EQ(c.PaperSize(), 8);
}

TEST(Canvas, ShapesTakeColourFillAndMoveThePosition)
{
    RecordingCanvas c;
    c.setForeColor(Qt::blue);
    c.setDrawWidth(3);
    c.setDrawStyle(draw_style::Dot);
    // The second point lies above and to the left of the first. The position goes to that second
    // point as passed, while the recorded box runs from the upper left corner to the lower right
    // one.
    c.Line(100, 200, 50, 20, std::nullopt, LineShape::Box);
    EXPECT_EQ(c.CurrentX(), 50);
    EXPECT_EQ(c.CurrentY(), 20);
    // The colour argument counts for this call alone. The next box is drawn without one and takes
    // its fill from the fill settings.
    c.Line(0, 0, 10, 10, QColor(Qt::red), LineShape::FilledBox);
    c.setFillStyle(fill_style::Solid);
    c.setFillColor(Qt::green);
    c.Line(0, 0, 10, 10, std::nullopt, LineShape::Box);
    // A circle leaves the position at its centre.
    c.Circle(1000, 2000, 300, std::nullopt, 0.5);
    EXPECT_EQ(c.CurrentX(), 1000);
    EXPECT_EQ(c.CurrentY(), 2000);
    c.Circle(0, 0, 300, QColor(Qt::black), 2);
    c.setDrawWidth(0);  // never below one dot
    c.PSet(5, 6);

    const auto& ops = c.ops();
    // One op for each of the three boxes, the two circles and the point; changing a setting
    // records nothing.
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[0].kind, CanvasOp::Kind::Box);
    EXPECT_EQ(ops[0].at, QPointF(50, 20));       // corners normalised
    EXPECT_EQ(ops[0].to, QPointF(100, 200));
    EXPECT_EQ(ops[0].pen.color, QColor(Qt::blue));
    EXPECT_EQ(ops[0].pen.width, 3);
    EXPECT_EQ(ops[0].pen.style, draw_style::Dot);
    EXPECT_FALSE(ops[0].fill.has_value());       // FillStyle transparent
    EXPECT_EQ(ops[1].fill, QColor(Qt::red));     // BF fills with the line's colour
    EXPECT_EQ(ops[2].fill, QColor(Qt::green));   // B with a solid FillStyle
    // For a circle this field holds the two radii and not a corner. The longer axis keeps the
    // given radius: aspect 0.5 turns 300 into 300 by 150, and aspect 2 into 150 by 300.
    EXPECT_EQ(ops[3].to, QPointF(300, 150));
    EXPECT_EQ(ops[4].to, QPointF(150, 300));
    EXPECT_EQ(ops[4].pen.color, QColor(Qt::black));
    EXPECT_EQ(ops[5].kind, CanvasOp::Kind::Point);
    EXPECT_EQ(ops[5].pen.width, 1);
    EXPECT_EQ(ops[5].at, QPointF(5, 6));
}

TEST(Canvas, PicturesPaintAtTheirOwnSizeOrIntoARectangle)
{
    RecordingCanvas c;
    c.setScaleMode(ScaleUnit::Millimeters);
    // The pixels are never set, because only the size of the picture matters to the recorder.
    const QImage picture(40, 20, QImage::Format_RGB32);
    c.PaintPicture(picture, 10, 5);
    // The picture fills the rectangle, 32 by 32 mm in the current unit, although it is itself
    // twice as wide as high.
    c.PaintPicture(picture, QRectF(0, 0, 32, 32));
    c.setScaleMode(ScaleUnit::Twips);
    // The source rectangle is in the canvas unit too and is recorded in picture pixels. At 15
    // twips a pixel, 150, 0, 300, 150 becomes 10, 0, 20, 10.
    c.PaintPicture(picture, QRectF(0, 0, 300, 150), QRectF(150, 0, 300, 150));
    c.PaintPicture(QImage(), 0, 0);

    const auto& ops = c.ops();
    // The null picture at the end draws nothing and is not recorded.
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_NEAR(ops[0].at.x(), 10 * kTwipsPerMm, kEps);
    EXPECT_NEAR(ops[0].to.x() - ops[0].at.x(), pixelsToTwips(40), kEps);
    EXPECT_NEAR(ops[0].to.y() - ops[0].at.y(), pixelsToTwips(20), kEps);
    EXPECT_EQ(ops[0].source, QRectF(0, 0, 40, 20));
    EXPECT_NEAR(ops[1].to.x(), 32 * kTwipsPerMm, kEps);
    EXPECT_EQ(ops[1].source, QRectF(0, 0, 40, 20));
    EXPECT_EQ(ops[2].source, QRectF(10, 0, 20, 10));
    EXPECT_EQ(ops[2].pictureSize, QSize(40, 20));
}

TEST(Canvas, ImageCanvasDrawsOnScreenPixels)
{
    ImageCanvas c(QSize(100, 50));
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), pixelsToTwips(100));
    // At 15 twips a pixel the box covers pixels 10 to 30. Pixel 20 is therefore inside it and
    // pixel 40 still shows the white background.
    c.Line(150, 150, 450, 450, QColor(Qt::red), LineShape::FilledBox);
    EXPECT_EQ(c.image().size(), QSize(100, 50));
    EXPECT_EQ(c.image().pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(c.image().pixelColor(40, 40), QColor(Qt::white));

    c.setFontSize(10.3);
    EXPECT_DOUBLE_EQ(c.FontSize(), 10.5);
    c.NewPage();
    // The second page appears with this point, as NewPage alone adds none.
    c.PSet(30, 30);
    EXPECT_EQ(c.pages().size(), 2);

    // Cls drops all pages but a blank one and puts the position back at the corner.
    c.Cls();
    EXPECT_EQ(c.pages().size(), 1);
    EXPECT_EQ(c.image().pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(c.CurrentX(), 0);
}

TEST(Canvas, PrinterDialogsAreAnsweredByTheModalScript)
{
    RecordingCanvas c;
    // Printer() returns this canvas while the override is in scope, so code that prints through
    // the global printer can be tested on the recorder.
    PrinterOverride use(c);
    ASSERT_EQ(&Printer(), &c);

    {
        // The script first checks that the request reached the dialog, then changes the pages and
        // the orientation as a user would. The values in the returned choice must be the changed
        // ones, 4 to 6, and not the requested 3 to 12.
        ModalScript modal([](QWidget& w) {
            auto& dialog = dynamic_cast<QPrintDialog&>(w);
            EXPECT_EQ(dialog.minPage(), 1);
            EXPECT_EQ(dialog.maxPage(), 12);
            EXPECT_EQ(dialog.fromPage(), 3);
            EXPECT_EQ(dialog.printRange(), QAbstractPrintDialog::PageRange);
            dialog.printer()->setFromTo(4, 6);
            dialog.printer()->setPageOrientation(QPageLayout::Landscape);
            return int(QDialog::Accepted);
        });
        const PrinterChoice choice = ChoosePrinter(Printer(), {PrinterDialog::Print, 1, 12, 3, 12, true});
        EXPECT_TRUE(choice.accepted);
        EXPECT_TRUE(choice.pageRange);
        EXPECT_EQ(choice.fromPage, 4);
        EXPECT_EQ(choice.toPage, 6);
        EXPECT_EQ(c.Orientation(), PaperOrientation::Landscape);
    }
    {
        // Accepted with all pages: the whole span.
        ModalScript modal([](QWidget&) { return int(QDialog::Accepted); });
        // The request suggests pages 2 to 3 but does not select a page range. The choice therefore
        // covers everything from the lowest page to the highest, 1 to 7.
        const PrinterChoice choice = ChoosePrinter(c, {PrinterDialog::Print, 1, 7, 2, 3});
        EXPECT_FALSE(choice.pageRange);
        EXPECT_EQ(choice.fromPage, 1);
        EXPECT_EQ(choice.toPage, 7);
    }
    {
        // Cancelled: nothing chosen and the canvas keeps its paper and orientation.
        ModalScript cancel([](QWidget& w) {
            // The dialog's printer is changed before the cancel, so a change that leaked through
            // would show. Landscape is what the first block left on the canvas.
            dynamic_cast<QPrintDialog&>(w).printer()->setPageOrientation(QPageLayout::Portrait);
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(ChoosePrinter(c).accepted);
        EXPECT_EQ(c.Orientation(), PaperOrientation::Landscape);
    }
}

TEST(Canvas, TextsMeasureAsTheFontShapesThem)
{
    // Numbers, dates, names and addresses are summed from their characters' advances: the sum
    // must equal what shaping the whole text gives, in every font a grid or page uses, at screen
    // and printer resolutions, also where a font kerns some pairs. One meter measures them all,
    // so what it learnt from one text serves the next.
    const QStringList texts{"0", "38520", "1,234,567.89", "-0.05", "2026-12-17", "2026/12/17 10:00:00", "+7 11",
                            "1111111111", "收款 12.00", "A1", "12\r\n345678", "地址 付款人38519", "阳光花园3幢2单元(预开)",
                            "0001-0500（换票）", "AVATAR To Ya.", "WAVE LTd", "office fifty", "Ĉu ŝi?", "café 咖啡",
                            "\u0645\u0631\u062d\u0628\u0627", "e\u0301", "\U0001F600 1", "", " "};
    for (const char* family : {"宋体", "微软雅黑", "arial", "DejaVu Sans", "Nimbus Roman"})
        for (double points : {9.0, 10.5, 16.0})
            for (double dpi : {96.0, 600.0}) {
                QFont font(InstalledFontFamily(family));
                font.setPointSizeF(points);
                const QPaintDevice* device = MeasureDevice(dpi);
                // The meter is made outside the loop over the texts on purpose: widths it
                // remembers from one text must still be right in the next.
                const TextWidthMeter meter(font, device);
                const QFontMetricsF metrics(font, device);
                for (const QString& text : texts) {
                    double widest = 0;
                    // A text of several lines is as wide as its widest line, so "12\r\n345678"
                    // counts as "345678".
                    for (const QString& line : PrintedLines(text)) widest = std::max(widest, metrics.horizontalAdvance(line));
                    // Dots become twips by 1440 / dpi, a factor of 15 on the screen and 2.4 at 600
                    // dpi. The comparison allows only floating-point rounding, so a kerned pair
                    // summed without its kerning would fail.
                    EXPECT_DOUBLE_EQ(meter.twips(text), widest * 1440 / dpi) << family << ' ' << points << ' ' << dpi << ' '
                                                                              << text.toStdString();
                }
            }
}
