// The system printer as a canvas: a QPrinter at its own resolution, positions measured from the
// top-left corner of its printable area. PdfCanvas writes the same drawing to a PDF file.
#pragma once
#include "platform/canvas/PainterCanvas.h"

#include <QPainter>
#include <QPrinter>

class PrinterCanvas : public PainterCanvas {
public:
    // The system's default printer.
    PrinterCanvas();
    ~PrinterCanvas() override;

    // The printer itself, for the print and printer-setup dialogs.
    QPrinter& printer() { return printer_; }

    QString DeviceName() const override;
    double resolution() const override { return printer_.resolution(); }
    bool WritesToFile() const override;
    // The print or printer-setup dialog was accepted. A file chosen there is the next document's
    // alone: afterwards the printer is the printer again, so a print without a dialog never
    // writes over it.
    virtual void destinationChosen();

protected:
    explicit PrinterCanvas(const QString& pdfPath);

    const QPaintDevice* measureDevice() const override { return &printer_; }
    QSizeF printableSizeTwips() const override;
    QPageSize pageSize() const override { return printer_.pageLayout().pageSize(); }
    void applyPageSize(const QPageSize& size) override { printer_.setPageSize(size); }
    PaperOrientation pageOrientation() const override;
    void applyOrientation(PaperOrientation o) override;

    void beginPage(bool first) override;
    void endDocument() override;
    void abortDocument() override;
    void paint(const std::function<void(QPainter&)>& step) override { step(painter_); }

    QPrinter printer_{QPrinter::HighResolution};
    QPainter painter_;

private:
    // A printer installed, or a PDF file chosen in a dialog.
    bool hasDestination() const;
    // A file asked for when the document began, or chosen in a dialog, is for that document only.
    void forgetFileOfDocument(bool remove);
    bool fileOfOneDocument_ = false;
};

class PdfCanvas : public PrinterCanvas {
public:
    // A document written to the file at path when it ends; the whole paper is printable.
    explicit PdfCanvas(const QString& path);
    QString DeviceName() const override { return printer_.outputFileName(); }
    // The file stays this canvas's for every document.
    void destinationChosen() override {}

protected:
    void abortDocument() override;
};
