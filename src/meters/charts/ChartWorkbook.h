// The one workbook the energy chart screens export: a title block, the result grid with its row
// colours, and the preview chart under it.
#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

class FlexGrid;

struct ChartWorkbook {
    QString title;            // row 1
    QString officeEntry;      // the office list's entry "code name"
    QString periodLine;       // row 3
    int textColumns = 2;      // the leading grid columns written as left-aligned texts
    // The other columns: whole numbers in "#0" (the text rounded half away from zero), or the
    // grid's text right-aligned.
    bool wholeNumbers = false;
    bool fillLastRow = true;
    QStringList headers;                    // grid row 0, blanks kept
    std::vector<QStringList> rows;          // grid rows 1 on
    std::vector<QColor> rowColours;         // each data row's column 1 background (invalid: none)
    QImage chart;
};

// The headers, texts and row colours of a result grid.
void ReadChartGrid(const FlexGrid& grid, ChartWorkbook& book);

// " 管理处: " and the text after the entry's first blank, or the whole entry without a blank.
QString OfficeLine(const QString& officeEntry);

// Writes the workbook to `path` with its extension replaced by ".xlsx"; returns the path written.
// Throws xl::WorkbookError when it cannot be saved (nothing is left behind).
QString ExportChartWorkbook(const QString& path, const ChartWorkbook& book);
