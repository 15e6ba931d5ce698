// The frame both energy chart screens stand on: the selection pane with the meter-kind and office
// lists (the rest of the pane is each screen's), the chart with its title and progress label over
// the result grid, the button bar, the status bar, and the floating preview panel with its own
// chart and grid copy. The chart takes two thirds of the height above the grid.
#pragma once
#include "meters/MeterAttributeData.h"
#include "meters/MeterKindData.h"
#include "meters/charts/ChartPalette.h"
#include "meters/charts/ChartPrinting.h"
#include "meters/charts/ChartWorkbook.h"
#include "platform/DragPanel.h"
#include "platform/HandlerErrors.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QChartView;
class QChart;

// The title of every message box of the chart screens.
inline const QString kChartMessageTitle = QStringLiteral("系统提示");

class EnergyChartFrame : public QWidget {
public:
    struct Captions {
        QString window;   // "能耗分析统计图表"
        QString pane;     // the pane's title
        QString chart;    // the chart's title
    };
    EnergyChartFrame(const Captions& captions, QWidget* parent);
    ~EnergyChartFrame() override;

    QWidget* Picture1;            // the selection pane
    std::array<QLabel*, 6> Label1{};   // 0 pane title, 2 "表具类型", 3 "管理处"; the screens add 1, 4, 5
    ComboBox* Combo1;             // meter kinds, item data 表具类型列表.ID
    ComboBox* Combo2;             // offices "code name", item data the code
    QWidget* Picture2;            // the chart area
    QWidget* Picture5;            // the title strip
    QLabel* Label3;               // the chart's title
    QChartView* Picture6;         // the chart
    QLabel* Label2;               // "正在分析,请稍等......"
    QWidget* Picture3;
    FlexGrid* MSFlexGrid1;        // the result grid
    QWidget* Picture4;            // the button bar
    QPushButton* Command4;        // "打印预览/导出Excel"
    QPushButton* Command1;        // "退出"
    StatusBar* StatusBar1;
    DragPanel* Picture7;          // the preview panel
    QLabel* Label5;               // the preview's chart title
    QPushButton* Command6;        // "导出Excel"
    QPushButton* Command5;        // "打印"
    QChartView* Picture9;         // the preview chart
    FlexGrid* MSFlexGrid2;        // the copy of the result grid

    // The screen's colours (built by BuildChartPalette).
    ChartPalette chartPalette{};

    // Where the screen's printed title stands.
    ChartStrip printStrip;
    // What the export writes besides the grid and the chart, kept with the result shown at each
    // analysis (the boxes may change after it); none before the first analysis.
    struct ShownResult {
        ChartWorkbook texts;      // title, office, period line and the column treatment
        QString defaultName;      // the save dialog's file name
        QString successText;
    };
    std::optional<ShownResult> shownResult;
    // The buttons disabled while an export runs.
    std::vector<QWidget*> lockedDuringExport;

    void BuildChartPalette();
    // Kinds by name; the first one chosen (its Click runs). A failure shows the chart error box.
    void LoadMeterKinds();
    // The residential offices the user may see; none chosen. A failure shows the chart error box.
    void LoadOffices();
    // The chosen kind's name and office's code, as loaded; empty when none is chosen.
    QString chosenKind() const;
    QString chosenOfficeCode() const;

    // The analysis reads in a worker while the window stays live; `button` reads "取消" meanwhile
    // and stops the run. The run's texts go to the message panel.
    void SetUpRun(QPushButton* button);
    reports::ReportRun& run() { return *run_; }
    // Runs an analysis's reads with "正在分析,请稍等......" shown; true when they finished. A
    // failure shows the chart error box; a failed or cancelled run leaves the chart empty.
    bool RunAnalysis(const std::function<void(Db&, reports::ReportProgress&)>& work);
    void Command1_Click();
    // Prints the preview on the printer set up in the dialog; a cancel does nothing.
    void Command5_Click();
    // Writes the result grid and the preview chart to a workbook chosen in the save dialog.
    void Command6_Click();
    // The preview as printed.
    ChartPage previewPage() const;
    // The close picture of the preview panel.
    void Image1_Click(int index);

    QChart& screenChart() const;
    QChart& previewChart() const;
    // Where each screen adds its own selection controls, under the two lists.
    QVBoxLayout* paneBody() const { return paneBody_; }

    // The preview opens only with results and while it is hidden.
    bool previewCanOpen() const;
    // 4/5 of the height less the status bar, centred, in front.
    void openPreview();
    // MSFlexGrid2 gets the counts, column widths, texts and cell colours of MSFlexGrid1.
    void copyResultToPreview();
    // The data cells from `firstColumn` on, right-aligned in the preview grid.
    void alignPreviewMonths(int firstColumn);

    // The month screens' pane parts: "表具属性选择" holding "全选" over the attributes' tick list
    // (the box ticks or unticks them all through TickAll); "表具层级选择" over the levels, five
    // entries high; a box typed in or chosen from.
    QGroupBox* NewAttributeFrame(QCheckBox*& check, ListBox*& list);
    QGroupBox* NewLevelFrame(const char* frameName, ListBox*& list, const char* listName);
    static void MakeTypable(QComboBox& box);
    // The button bar's "导出Excel": no action of its own, hidden; disabled with `analysis` while an
    // export runs.
    QPushButton* NewIdleExportButton(QPushButton* analysis);

    // A heading alone: one row, `cols` columns, the format's texts, every heading cell centred.
    static void SetGridHeading(FlexGrid& grid, int cols, const QString& format);
    // The years 1996 to 2079 and the months "01" to "12" in both month lists, the current year
    // and month shown.
    static void FillYearAndMonths(ComboBox& year, ComboBox& firstMonth, ComboBox& lastMonth);

    // "错误号: N 错误描述: D", information, "系统提示": the box of every failure on these screens.
    static ErrorBox ChartErrorBox();

    // The attributes of the chosen kind by the length of their code, then the code: "code name",
    // "【业户用】" after a household one, item data 1 for those. Returns them in list order; a
    // failure shows the chart error box.
    std::vector<MeterAttribute> FillAttributeList(ListBox& list);
    // The levels of the chosen office and kind, "L 第L层级表具" with item data L, the first
    // selected; nothing without an office. A failure shows the chart error box.
    void FillLevelList(ListBox& list);
    // A "全选" box over a tick list: clears itself on an empty list, otherwise ticks or unticks all.
    static void TickAll(QCheckBox& box, ListBox& list);
    // The codes (text before the first blank) of the ticked entries, in list order.
    static QStringList TickedCodes(const ListBox& list);
    // A month box's number rounded to a whole number, a half to the even neighbour, as a 16-bit
    // integer.
    static int MonthNumber(const ComboBox& box);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The close picture shows a border while a mouse button is held on it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVBoxLayout* paneBody_;
    std::vector<MeterKind> kinds_;
    std::unique_ptr<reports::ReportRun> run_;
};
