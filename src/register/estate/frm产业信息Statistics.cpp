// The dashboard's statistics panel and its "更多统计" list.
#include "register/estate/frm产业信息.h"

#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/grid/CellEditor.h"
#include "register/estate/EstateStatistics.h"

#include <QFontMetricsF>
#include <QTableView>

namespace {

constexpr int kStatisticsPanelTwips = 2715;
// Serves both as the row height and as the divisor that turns a mouse position into a row, so the
// two cannot drift apart.
constexpr int kMoreStatisticsRowTwips = 300;
constexpr int kMoreStatisticsListTwips = 1800;

// Rows go below the grid's fixed rows, which lets grids with and without a header share this. Four
// rows fill rows 1 to 4 under one fixed row and rows 0 to 3 without any. The caller must supply no
// more values per row than the grid has columns.
void fillStatisticsGrid(FlexGrid& grid, const std::vector<QStringList>& rows)
{
    grid.setRows(grid.fixedRows() + int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) grid.setTextMatrix(grid.fixedRows() + int(r), c, rows[r][c]);
}

// Makes a grid without headers that starts with no rows; the parent widget owns it.
FlexGrid* statisticsGrid(QWidget* parent, const char* name, int columns)
{
    auto* grid = named(new FlexGrid(parent), name);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setCols(columns);
    grid->setRows(0);
    return grid;
}

} // namespace

void frm产业信息::buildStatistics()
{
    Picture5 = named(new QWidget(this), "Picture5");
    Picture5->setFixedHeight(twipsToPixels(kStatisticsPanelTwips));
    MSFlexGrid2 = statisticsGrid(Picture5, "MSFlexGrid2", 3);
    MSFlexGrid3 = statisticsGrid(Picture5, "MSFlexGrid3", 3);
    // Column widths come from sample strings measured in the window's font, twelve characters for
    // the first column and four for the others. The samples are never displayed.
    const TextMeasure measure = windowTextMeasure(*this);
    for (FlexGrid* g : {MSFlexGrid2, MSFlexGrid3}) {
        g->setColWidth(0, int(measure("的地的地的的的德地得的嘚")));
        g->setColWidth(1, int(measure("的地的地")));
        g->setColWidth(2, int(measure("的地的地")));
        g->setColAlignment(0, flex::AlignCenterCenter);
        g->setColAlignment(1, flex::AlignCenterCenter);
    }
    MSFlexGrid7 = named(new FlexGrid(Picture5), "MSFlexGrid7");
    MSFlexGrid7->setFixedCols(0);
    MSFlexGrid7->setCols(5);
    MSFlexGrid7->setRows(1);
    const QStringList headers = {"分等标准", "户数", "面积", "户数比例", "面积比例"};
    for (int c = 0; c < headers.size(); ++c) MSFlexGrid7->setTextMatrix(0, c, headers[c]);
    for (int c = 0; c < 3; ++c) MSFlexGrid7->setColAlignment(c, flex::AlignRightCenter);

    Image1 = named(new QToolButton(Picture5), "Image1");
    Image1->setArrowType(Qt::DownArrow);
    MSFlexGrid8 = statisticsGrid(Picture5, "MSFlexGrid8", 1);
    // Row r shows entry r of kMoreStatistics, so the list's length alone decides the number of
    // rows.
    MSFlexGrid8->setRows(int(kMoreStatistics.size()));
    for (int r = 0; r < kMoreStatistics.size(); ++r) {
        MSFlexGrid8->setTextMatrix(r, 0, kMoreStatistics[r]);
        MSFlexGrid8->setRowHeight(r, kMoreStatisticsRowTwips);
    }
    // Without tracking, Qt reports mouse moves only while a button is held, and the highlight
    // could not follow the pointer. The filter sits on the viewport because that is the widget
    // which receives the view's mouse events.
    MSFlexGrid8->view()->viewport()->setMouseTracking(true);
    MSFlexGrid8->view()->viewport()->installEventFilter(this);
    MSFlexGrid8->hide();
    // As a child of the list the bar disappears with it and is placed in its coordinates.
    Picture8 = named(new QFrame(MSFlexGrid8), "Picture8");
    QPalette bar = Picture8->palette();
    bar.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    bar.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    Picture8->setPalette(bar);
    Picture8->setAutoFillBackground(true);
    Label6 = named(new QLabel(Picture8), "Label6");
    form::column(Picture8, {Label6})->setContentsMargins(2, 0, 0, 0);
    Picture8->hide();
    // The bar covers the row under the pointer and would receive the mouse events in place of the
    // list, so the form filters the bar and its label as well.
    Picture8->installEventFilter(this);
    Label6->installEventFilter(this);

    auto titled = [this](const char* title, QWidget* w) { return form::column({new QLabel(title, Picture5), {w, 1}}); };
    form::column(Picture5, {form::row({{titled("产业统计信息", MSFlexGrid2), 3},
                                       {titled("产业状态统计信息", MSFlexGrid3), 3},
                                       {titled("分等收费情况", MSFlexGrid7), 4},
                                       form::column({form::row({new QLabel("更多统计", Picture5), Image1}),
                                                     {MSFlexGrid8, 1}})})})
        ->setContentsMargins(0, 0, 0, 0);
    Picture5->hide();
    connect(Image1, &QToolButton::clicked, this, [this] { Image1_Click(); });
    MSFlexGrid8->setFixedWidth(twipsToPixels(kMoreStatisticsListTwips));
    // 1800 - 90 = 1710 twips, a little narrower than the list itself.
    MSFlexGrid8->setColWidth(0, kMoreStatisticsListTwips - 90);
}

// Reads the figures afresh for the current office. The three grids share one handler, so an error
// in one read also skips the grids after it.
void frm产业信息::统计信息()
{
    RunHandler([this] {
        const QString code = officeCode();
        MSFlexGrid2->setRows(0);
        fillStatisticsGrid(*MSFlexGrid2, NatureTable(RoomsPerNature(code)));
        MSFlexGrid3->setRows(0);
        fillStatisticsGrid(*MSFlexGrid3, OccupancyTable(OccupancyOfOffice(code)));
        // This grid keeps one row for its header, while the other two have none and are emptied
        // completely.
        MSFlexGrid7->setRows(1);
        fillStatisticsGrid(*MSFlexGrid7, GradedTable(GradedGroupsOfOffice(code)));
    }, ErrorBox::numberedLines());
}

// The caption holds the open or closed state, so its two texts must stay in step with the
// comparison. Each opening reads the figures again; closing only hides the panel.
void frm产业信息::Command9_Click()
{
    if (Command9->text() == "统计信息") {
        统计信息();
        Picture5->show();
        Command9->setText("关闭统计信息");
    } else {
        Picture5->hide();
        Command9->setText("统计信息");
    }
}

void frm产业信息::Image1_Click()
{
    // isHidden looks at the list's own flag, so the toggle does not depend on whether the panel
    // around it is showing.
    showMoreStatistics(MSFlexGrid8->isHidden());
}

// Opening always starts with the highlight on the first entry.
void frm产业信息::showMoreStatistics(bool visible)
{
    MSFlexGrid8->setVisible(visible);
    if (visible)
        moveHighlight(0);
    else
        Picture8->hide();
}

// Lays the bar over the given row and copies the entry's text into its label, from which
// Picture8_Click takes the choice. The row must exist in the list.
void frm产业信息::moveHighlight(int row)
{
    MSFlexGrid8->setRow(row);
    MSFlexGrid8->setCol(0);
    const QRect cell = CellRectIn(*MSFlexGrid8, row, 0, *Picture8->parentWidget());
    // The width is kept at 1 or more even when the list has not been given a real size yet.
    Picture8->setGeometry(cell.x(), cell.y(), std::max(1, MSFlexGrid8->width() - 1), cell.height());
    Label6->setText(MSFlexGrid8->textMatrix(row, 0));
    markedPicture8Row = row;
    Picture8->show();
    Picture8->raise();
}

void frm产业信息::MSFlexGrid8_MouseMove(int yTwips)
{
    // Positions above 15 twips count as row 0. For example 614 gives 599 / 300 = row 1, and 615
    // gives 600 / 300 = row 2. Below the last row the highlight stays where it was.
    const int row = std::max(0, yTwips - 15) / kMoreStatisticsRowTwips;
    if (row > MSFlexGrid8->rows() - 1) return;
    moveHighlight(row);
}

void frm产业信息::Picture8_Click()
{
    const QString chosen = Label6->text();
    // The label must match an entry of the list, so an empty label does nothing.
    if (kMoreStatistics.contains(chosen)) MsgBox(chosen);
}
