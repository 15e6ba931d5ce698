// Handing a grid to the Excel export screen, which lives in a higher area and installs the
// function that shows it.
#pragma once
#include <QString>
#include <functional>
#include <vector>

class FlexGrid;

// The column chooser's columns, the grid to export and the title boxes.
struct ExcelExportRequest {
    // The older screen takes the columns given here; the column-chooser screen reads them from
    // the grid and writes the second title under the main one.
    enum class Screen { Older, ColumnChooser };
    Screen screen = Screen::Older;
    struct Column {
        QString heading;
        bool chosen = true;
        int fixedAlignment = 0;
        int width = 0;    // twips
    };
    std::vector<Column> columns;
    FlexGrid* sourceGrid = nullptr;
    QString mainTitle;
    QString secondTitle;
    QString sheetName;
    // The workbook path put into the path box; empty leaves the box as it is.
    QString proposedPath;
    // Shown modally, as a modal screen must show it for the user to reach it.
    bool modal = false;
};

// Shows the export screen prepared with the request, modeless and in front unless it asks for a
// modal show; empty until the export screen installs it.
extern std::function<void(const ExcelExportRequest&)> ShowExcelExport;

// The request the export screen's Config makes of a grid: a column per heading, ticked with its
// heading alignment and width, but unticked and of width 0 where the heading is empty.
ExcelExportRequest GridExportRequest(FlexGrid& grid, const QString& mainTitle, const QString& sheetName);
