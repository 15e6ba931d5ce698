#include "platform/canvas/PrinterCanvas.h"

#include "platform/FileDialog.h"
#include "platform/canvas/CanvasUnits.h"

#include <QApplication>
#include <QFile>
#include <QPrinterInfo>

PrinterCanvas::PrinterCanvas() = default;

PrinterCanvas::PrinterCanvas(const QString& pdfPath)
{
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(pdfPath);
    // One dot per twip, as the recorder measures.
    printer_.setResolution(int(kTwipsPerInch));
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PrinterCanvas::~PrinterCanvas()
{
    if (painter_.isActive()) painter_.end();
}

QString PrinterCanvas::DeviceName() const
{
    // A PDF file chosen in the print dialog stands where the printer's name would.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        return printer_.outputFileName();
    const QString name = printer_.printerName();
    return name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
}

QSizeF PrinterCanvas::printableSizeTwips() const
{
    // The paper less the margins the driver cannot print on (QPrinter's own rectangles round).
    const QMarginsF m = printer_.pageLayout().margins(QPageLayout::Point) * (kTwipsPerInch / kPointsPerInch);
    return paperSizeTwips().shrunkBy(m);
}

PaperOrientation PrinterCanvas::pageOrientation() const
{
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? PaperOrientation::Landscape
                                                                         : PaperOrientation::Portrait;
}

void PrinterCanvas::applyOrientation(PaperOrientation o)
{
    printer_.setPageOrientation(o == PaperOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrinterCanvas::WritesToFile() const
{
    return printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty();
}

void PrinterCanvas::destinationChosen() { fileOfOneDocument_ = WritesToFile(); }

bool PrinterCanvas::hasDestination() const
{
    if (printer_.outputFormat() == QPrinter::PdfFormat) return !printer_.outputFileName().isEmpty();
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void PrinterCanvas::beginPage(bool first)
{
    // Without an installed printer a printout that went to no dialog still goes to a PDF file,
    // asked for each time; a cancel leaves the device without a destination.
    if (first && !hasDestination()) {
        const QString path = ChooseSaveFile(QApplication::activeWindow(), {QString(), QString(), "PDF 文件|*.pdf"});
        if (!path.isEmpty()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(path);
            fileOfOneDocument_ = true;
        }
    }
    const bool ok = first ? painter_.begin(&printer_) : printer_.newPage();
    if (ok) return;
    const QString name = DeviceName();
    throw CanvasError(name.isEmpty() ? QStringLiteral("没有可用的打印机") : QStringLiteral("无法输出到") + name);
}

void PrinterCanvas::endDocument()
{
    if (painter_.isActive()) painter_.end();
    forgetFileOfDocument(false);
}

void PrinterCanvas::abortDocument()
{
    printer_.abort();
    if (painter_.isActive()) painter_.end();
    forgetFileOfDocument(true);
}

void PrinterCanvas::forgetFileOfDocument(bool remove)
{
    if (!fileOfOneDocument_) return;
    fileOfOneDocument_ = false;
    if (remove) QFile::remove(printer_.outputFileName());
    printer_.setOutputFileName(QString());
}

PdfCanvas::PdfCanvas(const QString& path) : PrinterCanvas(path) {}

void PdfCanvas::abortDocument()
{
    PrinterCanvas::abortDocument();
    QFile::remove(printer_.outputFileName());
}
