// The repair task sheet window: the fill applied to the design, printed on the recorder.
#include "DbFixture.h"

#include "platform/Messages.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "service/repairs/frm维修服务任务单打印.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <algorithm>

namespace {

// A filled sheet for the public part. The order number and the content each stand in two fields,
// one caption is deliberately empty, and the shift of 90 moves the first receipt line away from
// its designed position.
RepairTaskSheetFill aFill()
{
    RepairTaskSheetFill f;
    f.label2[20] = f.label2[21] = "00000007";
    f.label2[5] = "厨房漏水";
    f.label2[16] = "厨房漏水";
    f.receiptFirstLineShift = 90;
    f.tickPublic = true;
    f.label1[84] = "";
    f.label1[70] = "示范物业";
    return f;
}

using RepairTaskSheetWindowTest = DbFixture;

TEST_F(RepairTaskSheetWindowTest, PrintsTheVisibleCaptionsAndFieldsAtTheirLeftEdgeOnOnePage)
{
    frm维修服务任务单打印 window;
    window.showFill(aFill());
    RecordingCanvas recorder;
    PrinterOverride printer(recorder);
    // Stands in for the user accepting the printer dialog, so the handler goes on to print. The
    // recorder then holds what would have reached the paper.
    ModalScript accept([](QWidget&) { return int(QDialog::Accepted); });
    window.Toolbar1_ButtonClick("打印");
    ASSERT_EQ(recorder.documents().size(), 1u);
    EXPECT_TRUE(recorder.documents()[0].ended);
    EXPECT_EQ(recorder.documents()[0].pages, 1);
    const QStringList texts = recorder.texts();
    EXPECT_EQ(texts.count("√"), 1);   // only the public part's tick
    const CanvasOp* number = recorder.findText("00000007");
    ASSERT_TRUE(number);
    // The number was put into Label2[20] and Label2[21]; the operation found must be the one at
    // the position of the first.
    EXPECT_EQ(number->at, QPointF(window.sheet.Label2[20].left, window.sheet.Label2[20].top));
    const CanvasOp* title = recorder.findText("维修服务任务单");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->at.x(), window.sheet.Label1[0].left);
    const CanvasOp* receipt = recorder.findText("厨房漏水");
    ASSERT_TRUE(receipt);
    EXPECT_TRUE(texts.contains("示范物业"));
    // The shift is added to the designed top, so the comparison uses a fresh design and not the
    // window's own sheet, which has already been moved.
    EXPECT_EQ(window.sheet.Label2[16].top, DesignedRepairSheet().Label2[16].top + 90);
    // Every line of the design has to be drawn exactly once, so the line operations are counted
    // against Line1.
    EXPECT_EQ(std::count_if(recorder.ops().begin(), recorder.ops().end(),
                            [](const CanvasOp& op) { return op.kind == CanvasOp::Kind::Line; }),
              long(window.sheet.Line1.size()));
}

TEST_F(RepairTaskSheetWindowTest, ACancelledPrinterChoicePrintsNothingAndARefillStartsFromTheDesign)
{
    frm维修服务任务单打印 window;
    window.showFill(aFill());
    RecordingCanvas recorder;
    PrinterOverride printer(recorder);
    // Rejecting the printer dialog must leave the recorder without even a started document, not
    // just without text.
    ModalScript cancel([](QWidget&) { return int(QDialog::Rejected); });
    window.Toolbar1_ButtonClick("打印");
    EXPECT_TRUE(recorder.documents().empty());
    EXPECT_TRUE(recorder.ops().empty());

    // Only the private tick is set. The number, the public tick and the shift of the first fill
    // must all be gone; if a refill started from the current sheet, the old values would stay and
    // the receipt line would remain 90 too low.
    RepairTaskSheetFill second;
    second.tickPrivate = true;
    window.showFill(second);
    EXPECT_TRUE(window.sheet.Label1[87].visible);
    EXPECT_FALSE(window.sheet.Label1[88].visible);
    EXPECT_EQ(window.sheet.Label2[20].caption, "");
    EXPECT_EQ(window.sheet.Label2[16].top, DesignedRepairSheet().Label2[16].top);
}

TEST_F(RepairTaskSheetWindowTest, TheInstalledHandOffKeepsOneWindow)
{
    InstallRepairTaskSheet();
    ShowRepairTaskSheet(aFill());
    // A second hand-off with an empty fill must reuse the window opened by the first, so one
    // window of this class is counted below.
    ShowRepairTaskSheet(RepairTaskSheetFill());
    // Guarded: deleting one window may delete other top-level widgets it owns.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<frm维修服务任务单打印*>(w)) windows.emplace_back(w);
    EXPECT_EQ(windows.size(), 1u);
    // A QPointer becomes null when its widget is destroyed, and deleting null does nothing, so a
    // window already gone is not deleted twice.
    for (const QPointer<QWidget>& w : windows) delete w.data();
    // The hand-off is global; clearing it keeps later tests from opening this window.
    ShowRepairTaskSheet = nullptr;
}

} // namespace
