/*
 * Runs a print job twice, first onto page images shown in a modal dialog and then, if the dialog
 * ends with 1, onto the program's printer. PrintWithPreview puts the preview canvas in the
 * printer's place for the first pass and keeps the real printer in gBehindPreview, which
 * PrintTarget hands out meanwhile. Both changes end with that pass, so the second one draws on
 * paper.
 */
#include "reports/frame/PrintPreview.h"

#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/canvas/ImageCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/printing/GridPrintingFitted.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

namespace reports {

PrintPreviewDialog::PrintPreviewDialog(const QList<QImage>& pages, QWidget* parent)
    : QDialog(parent), pages_(int(pages.size()))
{
    setObjectName("PrintPreview");
    setWindowTitle(QStringLiteral("打印预览"));
    Viewport = named(new QScrollArea(this), "Viewport");
    auto* sheets = new QWidget;
    auto* column = new QVBoxLayout(sheets);
    for (const QImage& page : pages) {
        auto* sheet = new QLabel;
        sheet->setPixmap(QPixmap::fromImage(page));
        sheet->setFrameShape(QFrame::Box);
        column->addWidget(sheet, 0, Qt::AlignHCenter);
    }
    Viewport->setWidget(sheets);
    Viewport->setBackgroundRole(QPalette::Dark);
    cmdPrint = named(new QPushButton(QStringLiteral("打印"), this), "cmdPrint");
    cmdClose = named(new QPushButton(QStringLiteral("关闭"), this), "cmdClose");
    form::column(this, {{Viewport, 1}, form::row({form::stretch, cmdPrint, cmdClose})});
    form::setStartingSize(*this, {900, 700});
    // The result 1 is what PrintWithPreview waits for; closing the window by its frame or with
    // Escape gives 0, like the close button.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { done(1); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { done(0); });
}

namespace {
// Page images that know whether the job drew anything at all.
class PreviewCanvas : public ImageCanvas {
public:
    using ImageCanvas::ImageCanvas;
    int pagesBegun = 0;

protected:
    void beginPage(bool first) override
    {
        // A job that begins a second document counts from zero again.
        if (first) pagesBegun = 0;
        ++pagesBegun;
        ImageCanvas::beginPage(first);
    }
};

// The program's printer while a preview pass draws in its place.
Canvas* gBehindPreview = nullptr;
} // namespace

Canvas& PrintTarget() { return gBehindPreview ? *gBehindPreview : Printer(); }

bool PrintWithPreview(const std::function<void()>& job)
{
    // Fetched before the override below, while Printer() still means the real printer.
    Canvas& printer = Printer();
    PreviewCanvas preview(QSize(794, 1123));
    preview.setPaperSize(printer.paper());
    preview.setOrientation(printer.Orientation());
    {
        Canvas* const outer = std::exchange(gBehindPreview, &printer);
        // Puts back the previous value even if the job throws, and a nested preview gets its outer
        // printer again.
        const auto restore = qScopeGuard([outer] { gBehindPreview = outer; });
        PrinterOverride onPreview(preview);
        job();
    }
    if (preview.pagesBegun == 0) return false;
    PrintPreviewDialog dialog(preview.pages());
    if (ExecModal(dialog) != 1) return false;
    WidthQuestionAsked asked;
    job();
    return true;
}

} // namespace reports
