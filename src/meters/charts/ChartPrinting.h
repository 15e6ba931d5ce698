// The one page the energy chart previews print: the title centred on the page, the preview chart
// at its own size, and the preview grid as a ruled table. A table that would pass the page's
// printable bottom continues on further pages under its header row repeated at the top margin.
#pragma once
#include "platform/canvas/Canvas.h"

#include <QImage>
#include <QString>
#include <vector>

class FlexGrid;
class QChartView;

// Where the preview's title strip and label stand (twips), as each screen lays them out.
struct ChartStrip {
    double top = 0;
    double height = 0;
    double labelTop = 0;
};

struct ChartPageCell {
    QString text;
    CanvasFont font;
};

struct ChartPage {
    QString title;
    CanvasFont titleFont;
    ChartStrip strip;
    QImage chart;             // drawn at its own size, 15 twips per pixel
    double chartTop = 930;
    double chartHeight = 0;   // twips
    std::vector<int> colWidths;   // twips
    std::vector<int> rowHeights;  // twips
    std::vector<std::vector<ChartPageCell>> cells;   // rows, then columns
};

// The page of a preview: the title in 微软雅黑 bold 12, the chart view rendered at its size, the
// grid's texts, fonts and cell sizes.
ChartPage ChartPageOf(const QString& title, const ChartStrip& strip, QChartView& chart, const FlexGrid& grid);

// Draws the page and ends the document.
void PrintChartPage(Canvas& printer, const ChartPage& page);
