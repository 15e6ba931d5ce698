/*
 * Runs Qt's print dialog on a QPrinter and brings the outcome back to the canvas and the caller. A
 * PrinterCanvas lends its own printer, which the dialog edits directly; for another canvas a
 * temporary printer carries paper and orientation in and out.
 */
#include "platform/canvas/ChoosePrinter.h"

#include "platform/Messages.h"
#include "platform/canvas/PrinterCanvas.h"

#include <QApplication>
#include <QPrintDialog>
#include <memory>

PrinterChoice ChoosePrinter(Canvas& printer, const PrinterDialogRequest& request)
{
    auto* printerCanvas = dynamic_cast<PrinterCanvas*>(&printer);
    // Declared before the dialog so that it outlives it: the dialog uses the printer without
    // owning it.
    std::unique_ptr<QPrinter> standIn;
    QPrinter* device = nullptr;
    if (printerCanvas) {
        device = &printerCanvas->printer();
    } else {
        standIn = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Preset from the canvas, so accepting without a change keeps its paper and orientation.
        standIn->setPageSize(printer.paper());
        standIn->setPageOrientation(printer.Orientation() == PaperOrientation::Landscape ? QPageLayout::Landscape
                                                                                          : QPageLayout::Portrait);
        device = standIn.get();
    }

    const bool print = request.kind == PrinterDialog::Print;
    QPrintDialog dialog(device, QApplication::activeWindow());
    // A PDF file is always offered: without an installed printer it is the only way to print.
    if (print) {
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
        dialog.setMinMax(request.minPage, request.maxPage);
        dialog.setFromTo(request.fromPage, request.toPage);
        dialog.setPrintRange(request.rangeChosen ? QAbstractPrintDialog::PageRange : QAbstractPrintDialog::AllPages);
    } else {
        dialog.setOptions(QAbstractPrintDialog::PrintToFile);
        dialog.setWindowTitle(QStringLiteral("打印设置"));
    }
    // On rejection the default choice goes back, with accepted false, and nothing is copied to the
    // canvas.
    if (ExecModal(dialog) != QDialog::Accepted) return {};

    if (printerCanvas) printerCanvas->destinationChosen();
    else {
        // The temporary printer ends with this function, so its settings are copied out here.
        printer.setPaperSize(device->pageLayout().pageSize());
        printer.setOrientation(device->pageLayout().orientation() == QPageLayout::Landscape ? PaperOrientation::Landscape
                                                                                             : PaperOrientation::Portrait);
    }
    PrinterChoice choice;
    choice.accepted = true;
    choice.page = device->pageLayout().pageSize();
    if (print) {
        choice.pageRange = device->printRange() == QPrinter::PageRange;
        // With pages 1 to 12 on offer, "all pages" returns 1 to 12 and a chosen range of 3 to 5
        // returns 3 to 5. For the setup dialog both stay 0.
        choice.fromPage = choice.pageRange ? device->fromPage() : request.minPage;
        choice.toPage = choice.pageRange ? device->toPage() : request.maxPage;
    }
    return choice;
}
