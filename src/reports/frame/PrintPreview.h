// Printing with a preview: the job draws first on page images of the program printer's paper and
// orientation, shown in a preview window with "打印" and "关闭"; "打印" runs the job again on the
// program's printer (which writes a PDF file when no printer is installed).
#pragma once
#include <QDialog>
#include <QImage>
#include <QList>
#include <functional>

class Canvas;
class QPushButton;
class QScrollArea;

namespace reports {

class PrintPreviewDialog : public QDialog {
public:
    explicit PrintPreviewDialog(const QList<QImage>& pages, QWidget* parent = nullptr);
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    QScrollArea* Viewport;
    int pageCount() const { return pages_; }

private:
    int pages_ = 0;
};

// The job prints on Printer() and ends its document. Nothing is shown when the preview pass
// prints no page (an empty grid, or the user chose to change the print settings). A question the
// job asks on the preview pass (the fitted grid's width question) is not asked again. True when
// the job ran on the printer; false when nothing was previewed or the preview was closed.
bool PrintWithPreview(const std::function<void()>& job);

// The printer a job prints on: during the preview pass the program's printer behind the preview
// canvas, else Printer(). Print settings the job lets the user change belong there, so that the
// next print and its preview use them.
Canvas& PrintTarget();

} // namespace reports
