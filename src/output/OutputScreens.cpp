/*
 * Supplies the functions that open the output windows and installs them in function variables,
 * through which other areas call them. RegisterOutputScreens has to run before the first such
 * call. The print-format and receipt windows live on the stack, block until closed and give their
 * result back directly. The two export windows come from instance() and are filled from the
 * request before they appear. The merged-bill window is shared through gMergedBillScreen: it may
 * be readied first, and is then prepared, placed in the main window and told to read its work
 * table.
 */
#include "output/OutputScreens.h"

#include "output/excel_export/ColumnChooser.h"
#include "output/excel_export/frmToExcel.h"
#include "output/excel_export/frm输出到Excel文件.h"
#include "output/merged_bill/frmHeBinPrint.h"
#include "output/print_formats/PrintFormatData.h"
#include "output/bill_file/frm打印文件导出.h"
#include "output/print_formats/frm打印控制.h"
#include "platform/Messages.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/MDIForm1.h"
#include "shell/MergedBillHandOff.h"
#include "shell/PrintFileReceiptHandOff.h"
#include "shell/PrintFormatsHandOff.h"
#include "shell/WindowHelpers.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

namespace {
// Row 0 of the chooser grid takes the headings and row 1 the ticks, one column for each entry of
// the request.
void showOlderExport(const ExcelExportRequest& request)
{
    frm输出到Excel文件& screen = frm输出到Excel文件::instance();
    FlexGrid& chooser = *screen.Grid1;
    // A request without columns still gets one grid column, while the loop below then fills
    // nothing.
    chooser.setCols(std::max<int>(1, static_cast<int>(request.columns.size())));
    for (int c = 0; c < static_cast<int>(request.columns.size()); ++c) {
        const auto& column = request.columns[c];
        chooser.setTextMatrix(0, c, column.heading);
        chooser.setTextMatrix(1, c, column.chosen ? excel_export::kTick : QString());
        chooser.setFixedAlignment(c, column.fixedAlignment);
        chooser.setColWidth(c, column.width);
    }
    screen.SourceGrid = request.sourceGrid;
    screen.Text1[1]->setText(request.mainTitle);
    screen.Text1[3]->setText(request.secondTitle);
    screen.Text1[2]->setText(request.sheetName);
    // An empty proposed path leaves the text already in the path box.
    if (!request.proposedPath.isEmpty()) screen.Text1[0]->setText(request.proposedPath);
    screen.show();
    screen.raise();
    screen.activateWindow();
}
void showColumnChooserExport(const ExcelExportRequest& request)
{
    frmToExcel& screen = frmToExcel::instance();
    // Without a source grid, Config is skipped and the screen keeps the set-up it has.
    if (request.sourceGrid) screen.Config(*request.sourceGrid, request.sheetName, request.mainTitle);
    screen.Tag = request.secondTitle;
    if (!request.proposedPath.isEmpty()) screen.Text1[0]->setText(request.proposedPath);
    // A modal request returns only after the window is closed; otherwise the caller goes on at
    // once with the window open.
    if (request.modal) {
        ExecModal(screen);
        return;
    }
    screen.show();
    screen.raise();
    screen.activateWindow();
}

void showExcelExport(const ExcelExportRequest& request)
{
    if (request.screen == ExcelExportRequest::Screen::ColumnChooser) showColumnChooserExport(request);
    else showOlderExport(request);
}

// The QPointer turns null when the window is destroyed, so a request after closing builds a new
// screen instead of using a dead one.
QPointer<frmHeBinPrint> gMergedBillScreen;

// The merged-bill screen reads its work table again when the user comes back to it from another
// window, not after its own message boxes and dialogs.
void mergedBillWatchActivation(frmHeBinPrint& screen, QMdiArea& area)
{
    // The last active window must outlive this function, so the handler owns it through a shared
    // pointer. The inner QPointer turns null if that window is closed in the meantime.
    auto last = std::make_shared<QPointer<QMdiSubWindow>>();
    QObject::connect(&area, &QMdiArea::subWindowActivated, &screen, [&screen, last](QMdiSubWindow* sub) {
        // Qt reports null when no subwindow is active, for example while the user is in another
        // program. Leaving the record untouched means that coming back from there does not count
        // as a return.
        if (!sub) return;
        // True only when a different, still existing subwindow was active before. The sequence
        // bill, null, bill gives false; bill, list, bill gives true at the last step.
        const bool returning = sub->widget() == &screen && *last && (*last)->widget() != &screen;
        *last = sub;
        if (returning) screen.Form_Activate();
    });
}

// A screen readied for a print that has not been shown yet has no place in the main window.
bool mergedBillPlaced(const frmHeBinPrint& screen)
{
    return screen.testAttribute(Qt::WA_DeleteOnClose);
}

// Builds the screen without showing it, so that a load the user cancels ends here with false. The
// global is set only after the load went through; until then the unique_ptr destroys the screen on
// return.
bool readyMergedBill()
{
    // An open screen loaded long ago; showing it again only reads the new work table.
    if (gMergedBillScreen) return true;
    auto screen = std::make_unique<frmHeBinPrint>();
    if (screen->loadCancelled()) return false;
    gMergedBillScreen = screen.release();
    return true;
}

// Uses the readied or open screen, or builds one when ReadyMergedBill was not called before.
void showMergedBill(const MergedBillRequest& request)
{
    if (!gMergedBillScreen) gMergedBillScreen = new frmHeBinPrint;
    frmHeBinPrint& screen = *gMergedBillScreen;
    const bool created = !mergedBillPlaced(screen);
    screen.prepare(request);
    if (created && MDIForm1::exists()) {
        QMdiArea& area = *MDIForm1::instance().mdiArea;
        QMdiSubWindow* sub = area.addSubWindow(&screen);
        // The screen becomes a child of the subwindow, so closing the subwindow destroys both and
        // clears gMergedBillScreen.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        mergedBillWatchActivation(screen, area);
    } else if (created) {
        screen.setAttribute(Qt::WA_DeleteOnClose);
    }
    BringToFront(screen);
    // Called directly because the activation watcher stays silent on the first showing, when no
    // earlier window is recorded, and when the screen was already in front.
    screen.Form_Activate();
}
// Returns false without opening anything when the user's department has no format for the window
// name; true says only that the screen was shown.
bool showPrintFormats(const PrintFormatRequest& request)
{
    const CurrentUser& user = currentUser();
    if (FindPrintFormats(db(), user.gDeptCode, user.gDeptName, request.windowName).empty()) return false;
    std::vector<PrintDocumentConditions> documents;
    documents.reserve(request.documents.size());
    for (const PrintFormatConditions& d : request.documents)
        documents.push_back({{d.headerCondition, d.headerValues}, {d.listCondition, d.listValues}});
    frm打印控制 screen;
    screen.prepare(request.windowName, std::move(documents));
    ExecModal(screen);
    return true;
}
// Passes on just the payer and the receipt type; the invoice lines and the total of the request
// stay empty.
PrintFileReceipt showPrintFileReceipt(const PrintFileReceiptRequest& request)
{
    frm打印文件导出 screen;
    bill_file::BillFileSingleRequest single;
    single.payerName = request.payer;
    single.receiptTypeCode = request.typeCode;
    single.receiptTypeName = request.typeName;
    screen.prepare(single);
    ExecModal(screen);
    // The reference points into the local screen, so its values are copied into the result before
    // the screen goes away.
    const bill_file::BillFileReceipt& r = screen.receipt();
    return {r.bookNo, r.receiptNo, r.receiptId};
}
} // namespace

void RegisterOutputScreens()
{
    ShowExcelExport = showExcelExport;
    ShowMergedBill = showMergedBill;
    ReadyMergedBill = readyMergedBill;
    ShowPrintFormats = showPrintFormats;
    ShowPrintFileReceipt = showPrintFileReceipt;
}
