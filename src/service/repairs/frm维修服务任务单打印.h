// The repair task sheet: one page drawn at its own twips (the task sheet, a cut line and the
// requester's receipt), shown in a scrolling viewport and printed on the canvas.
#pragma once
#include "service/repairs/RepairTaskSheet.h"

#include <QLineF>
#include <QWidget>
#include <array>
#include <vector>

class Canvas;
class QScrollBar;
class QToolBar;

// One caption or field of the sheet, at twips relative to the sheet's top-left corner.
struct SheetLabel {
    QString caption;
    int left = 0, top = 0, width = 0, height = 0;
    double size = 9;
    bool bold = false;
    bool visible = true;
    bool centred = false;
};

// The sheet as designed: the ruling, the fixed captions with the header fields and ticks
// (Label1 0–93) and the empty data fields (Label2 0–21).
struct RepairSheetDesign {
    static constexpr int kWidth = 11925;
    static constexpr int kHeight = 17008;
    std::vector<QLineF> Line1;
    std::array<SheetLabel, 94> Label1;
    std::array<SheetLabel, 22> Label2;
};
RepairSheetDesign DesignedRepairSheet();
// The design with a fill applied.
RepairSheetDesign FilledRepairSheet(const RepairTaskSheetFill& fill);
// Prints the sheet on the canvas at its own twips, one page, captions from their left edge; each
// step guarded, so one failing caption does not stop the rest.
void PrintRepairSheet(Canvas& printer, const RepairSheetDesign& sheet);

class frm维修服务任务单打印 : public QWidget {
public:
    explicit frm维修服务任务单打印(QWidget* parent = nullptr);

    QToolBar* Toolbar1;
    QWidget* Picture1;    // the viewport
    QWidget* Picture2;    // the page
    QScrollBar* VScroll1;

    // The sheet as shown and printed.
    RepairSheetDesign sheet;

    // Starts again from the design and applies the fill.
    void showFill(const RepairTaskSheetFill& fill);
    void Toolbar1_ButtonClick(const QString& key);
    void VScroll1_Change(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPage();
};

// Installs ShowRepairTaskSheet: one window, refilled each time, shown beside its caller.
void InstallRepairTaskSheet();
