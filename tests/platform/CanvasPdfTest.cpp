/*
 * Prints to PDF through PdfCanvas and through PrinterCanvas and judges the result by reading the
 * text back out of the file with PdfText. The file is read after EndDoc or the last EndJob has
 * finished it, mostly once an inner block has closed the canvas too. RecordingCanvas serves as the
 * reference for text measurements and for how jobs are split. What PrinterCanvas does depends on
 * the machine, so those tests ask QPrinterInfo first and branch or skip.
 */
#include "PdfText.h"

#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/PrinterCanvas.h"
#include "platform/canvas/RecordingCanvas.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CanvasPdf, WritesChineseTextOnLazyPages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.pdf");
    {
        PdfCanvas pdf(path);
        pdf.setScaleMode(ScaleUnit::Millimeters);
        // A4 portrait is 297 mm high, so a new PDF canvas starts on that paper. The height comes
        // back in millimetres only because the scale mode was set first.
        EXPECT_NEAR(pdf.ScaleHeight(), 297, 0.01);
        pdf.setFontName("宋体");
        pdf.setFontSize(12);
        pdf.setCurrentX(20);
        pdf.setCurrentY(20);
        pdf.Print("物业管理费收据");
        pdf.Line(20, 30, 120, 30);
        pdf.NewPage();
        pdf.setFontName("黑体");
        pdf.Print("收款合计：伍佰元");
        pdf.NewPage();
        pdf.EndDoc();  // no blank third sheet
    }
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains("物业管理费收据")) << text.toStdString();
    EXPECT_TRUE(text.contains("收款合计：伍佰元")) << text.toStdString();
    // PdfText gives one form feed for each page, so 2 stands for the two sheets that were drawn
    // on.
    EXPECT_EQ(text.count('\f'), 2);
}

// Fonts that share one glyph between a radical and an ideograph give the radical back, and a
// saved bill can then not be searched for 伍角.
TEST(CanvasPdf, TextLayerGivesBackIdeographsThatLookLikeRadicals)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("radicals.pdf");
    // Characters such as 一 and 水 have a look-alike in the Unicode radicals block. The comparison
    // is by code point, so a radical in the text layer breaks the match although it looks the same
    // on paper.
    const QString line = "一月水至大八十日角户 伍角";
    {
        PdfCanvas pdf(path);
        pdf.setScaleMode(ScaleUnit::Millimeters);
        for (const char* face : {"宋体", "黑体", "楷体"}) {
            pdf.setFontName(face);
            pdf.setFontSize(11);
            // Print returns to the left edge and moves down a line, so X is set again for each
            // face while Y runs on by itself.
            pdf.setCurrentX(20);
            pdf.Print(line);
        }
        pdf.EndDoc();
    }
    const QString text = PdfText(path);
    // One whole match per face. A single radical in one face's line would bring the count down to
    // 2.
    EXPECT_EQ(text.count(line), 3) << text.toStdString();
}

TEST(CanvasPdf, MeasuresAsTheRecorderDoesAndKillDocLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("killed.pdf");
    PdfCanvas pdf(path);
    RecordingCanvas recorder;
    // The casts give the braced list one element type, as two different pointer types could not be
    // deduced. Both canvases must have the same font before they are compared.
    for (Canvas* c : {static_cast<Canvas*>(&pdf), static_cast<Canvas*>(&recorder)}) {
        c->setFontName("宋体");
        c->setFontSize(10.5);
    }
    // A layout worked out on the recorder fits the PDF only if both measure alike, for Chinese
    // characters and digits in one text as well as for the line height.
    EXPECT_DOUBLE_EQ(pdf.TextWidth("测试123"), recorder.TextWidth("测试123"));
    EXPECT_DOUBLE_EQ(pdf.TextHeight("的"), recorder.TextHeight("的"));

    pdf.Print("作废");
    // Print has already begun the document, so there is an unfinished one to throw away. The file
    // must be gone while the canvas still exists, not just after its destructor.
    pdf.KillDoc();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(CanvasPdf, AFileThatCannotBeWrittenFailsAtTheFirstDrawing)
{
    QTemporaryDir dir;
    // The folders in this path do not exist, yet neither the constructor nor NewPage reports it.
    // The error comes with the first Print, because that is what begins a page.
    PdfCanvas pdf(dir.filePath("missing/folder/out.pdf"));
    pdf.NewPage();  // nothing drawn yet, nothing to fail
    EXPECT_THROW(pdf.Print("收据"), CanvasError);
}

// The file is that printout's alone: a later printout without a dialog goes to the printer or,
// without one, asks where to write.
TEST(CanvasPdf, EveryPrinterDialogOffersAFileForThePrintoutAfterIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The second printout is made only without a printer. With one installed it would come out on
    // real paper.
    const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
    for (const PrinterDialog kind : {PrinterDialog::Setup, PrinterDialog::Print}) {
        const QString path = dir.filePath(kind == PrinterDialog::Setup ? "setup.pdf" : "print.pdf");
        const QString later = dir.filePath("later.pdf");
        {
            PrinterCanvas printer;
            // The script answers the dialog that ChoosePrinter opens. It puts the file on the
            // dialog's own printer, so the test also shows that an accepted choice is carried over
            // to the canvas.
            ModalScript toFile([&](QWidget& w) {
                auto& dialog = dynamic_cast<QPrintDialog&>(w);
                EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
                dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog.printer()->setOutputFileName(path);
                return int(QDialog::Accepted);
            });
            ASSERT_TRUE(ChoosePrinter(printer, {kind}).accepted);
            // While the choice holds, the device name is the path of the file. EndDoc ends the
            // choice, which the comparison after it checks.
            EXPECT_EQ(printer.DeviceName(), path);
            printer.Print("物业管理费通知单");
            printer.EndDoc();
            EXPECT_NE(printer.DeviceName(), path);
            if (noPrinter) {
                FileDialogScript files;
                files.answer(later);
                printer.Print("收款汇总统计表");
                printer.EndDoc();
                EXPECT_EQ(files.requests().size(), 1u);
            }
        }
        const QString text = PdfText(path);
        EXPECT_TRUE(text.contains("物业管理费通知单")) << path.toStdString();
        EXPECT_FALSE(text.contains("收款汇总统计表")) << path.toStdString();
        if (noPrinter) { EXPECT_TRUE(PdfText(later).contains("收款汇总统计表")); }
        // Both rounds use the same path for the later printout. Without the removal the second
        // round could pass on the file of the first.
        QFile::remove(later);
    }
}

// Jobs after one dialog: a file holds them all, a page each; a printer gets a job each.
TEST(CanvasPdf, SeveralJobsGoIntoOneFileAndToSeparateJobsOnAPrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("jobs.pdf");
    {
        PdfCanvas pdf(path);
        RecordingCanvas printer;
        for (Canvas* c : {static_cast<Canvas*>(&pdf), static_cast<Canvas*>(&printer)})
            for (int job = 1; job <= 3; ++job) {
                c->Print(QString("第%1张").arg(job));
                // The argument is true for job 3 only. The PDF stays open over jobs 1 and 2 and
                // collects their pages, while the recorder closes a document at each call.
                c->EndJob(job == 3);
            }
        ASSERT_EQ(printer.documents().size(), 3u);
        for (const RecordedDocument& d : printer.documents()) EXPECT_EQ(d.pages, 1);
    }
    const QString text = PdfText(path);
    EXPECT_EQ(text.count('\f'), 3);
    for (const char* sheet : {"第1张", "第2张", "第3张"}) EXPECT_TRUE(text.contains(sheet)) << sheet;
}

TEST(CanvasPdf, WithoutAPrinterAPrintoutAsksForAFileEachTime)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("direct.pdf");
    PrinterCanvas printer;
    {
        FileDialogScript files;
        files.answer(path);
        printer.Print("第一份");
        printer.EndDoc();
        ASSERT_EQ(files.requests().size(), 1u);
        EXPECT_EQ(files.requests()[0].filter, "PDF 文件|*.pdf");
    }
    EXPECT_TRUE(PdfText(path).contains("第一份"));
    // The path must be free again, or the check after the cancelled printout would find this first
    // file.
    QFile::remove(path);

    // Asked again; a cancel prints nothing and writes no file.
    FileDialogScript cancel;
    // A script given no answer acts as a user who cancels. Print then has nowhere to go and must
    // throw, so returning normally is counted as a failure.
    try {
        printer.Print("第二份");
        ADD_FAILURE() << "printed without a destination";
    } catch (const CanvasError& e) {
        EXPECT_STREQ(e.what(), "没有可用的打印机");
    }
    // KillDoc follows a Print that never got a destination. It must neither ask a second time nor
    // create the file, as the next two checks show.
    printer.KillDoc();
    EXPECT_EQ(cancel.requests().size(), 1u);
    EXPECT_FALSE(QFile::exists(path));
}
