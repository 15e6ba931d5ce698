// A printed merged bill read back from its PDF: the texts through pdftotext and the bar code
// through Debian's zbarimg at 300 dpi.
#include "MergedBillFixture.h"
#include "PdfText.h"
#include "output/merged_bill/frmHeBinPrint.h"
#include "platform/canvas/PrinterCanvas.h"

#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace {

// Turns the PDF into a PNG and returns what the bar code reader finds in it. A failed step returns
// a text in angle brackets, so the comparison in the test shows which program failed. With
// -singlefile the picture is named prefix.png, without a page number, which is the name the reader
// is given.
QByteArray mergedBillDecodedBars(const QString& pdf, const QString& prefix)
{
    QProcess raster;
    raster.start("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, prefix});
    if (!raster.waitForFinished(60000) || raster.exitCode() != 0) return "<pdftoppm failed>";
    QProcess zbar;
    zbar.start("zbarimg", {"--quiet", "--raw", "-Scodabar.enable", prefix + ".png"});
    if (!zbar.waitForFinished(60000)) return "<zbarimg did not finish>";
    return zbar.readAllStandardOutput().trimmed();
}

} // namespace

class MergedBillPdfTest : public MergedBillFixture {};

TEST_F(MergedBillPdfTest, APrintedBillCarriesItsTextsAndADecodableBarCode)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("zbarimg").isEmpty()) << "zbarimg (zbar-tools) is needed";
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftoppm").isEmpty()) << "pdftoppm (poppler-utils) is needed";
    addChargeItem("001", "物业管理费");
    addPayableBill(1234, "88.50", "王五");
    writeLayout("\"TM\",1,-1,30,20,\"宋体\",9,\"\"\n"
                "\"HM\",1,-1,32,30,\"宋体\",10,\"\"\n"
                "\"GLC\",2,-1,8,20,\"黑体\",16,\"\"\n"
                "\"Name\",1,-1,45,20,\"宋体\",12,\"T\"\n"
                "\"XM\",1,-1,55,20,\"宋体\",12,\"\"\n"
                "\"JE\",1,-1,0,90,\"宋体\",12,\"\"\n");

    const QString pdf = tempPath("bill.pdf");
    PdfCanvas printer(pdf);
    printer.setPaperSizeMm(200, 140);
    // Takes the place of the fixture's recorder. It is set before the screen is made, so the
    // screen works with the PDF from its first look at the printer.
    PrinterOverride toPdf(printer);
    auto screen = std::make_unique<frmHeBinPrint>();
    screen->prepare(request());
    screen->Form_Activate();
    // ToPrint opens a modal dialog, so the answer has to be in place before the call; otherwise
    // the test would wait for a user.
    ModalScript accept([](QWidget&) { return int(QDialog::Accepted); });
    screen->ToPrint();
    ASSERT_EQ(messages_.texts(), QStringList({"打印结束！[有0张不需打印]"}));

    // The PDF canvas still exists here, so the file can be read only because ToPrint has already
    // ended the document.
    const QString text = PdfText(pdf);
    for (const char* expected : {"000001234", "第一管理处", "王五", "物业管理费", "88.50", "合计:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The notice number is filled with zeros to nine digits and stands between the Codabar start
    // and stop characters A and B: 1234 becomes A000001234B.
    EXPECT_EQ(mergedBillDecodedBars(pdf, tempPath("bill")), "A000001234B");
}
