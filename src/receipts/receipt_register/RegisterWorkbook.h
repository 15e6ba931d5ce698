// The receipt register's grids saved as workbooks: the household receipt list and the receipt
// usage counts go through one export, each screen with its own settings.
#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class FlexGrid;
class QProgressBar;
class QWidget;

struct RegisterWorkbookLine {
    QString text;
    static constexpr int kEveryColumn = -1;
    int mergedColumns = 0;   // cells 1 to this one merged (kEveryColumn: to the table's last); 0: none
    bool alignLeft = false;
};

// Grid columns count from 0; sheet rows and columns from 1.
struct RegisterWorkbookSettings {
    QString proposedName;          // the save dialog's file name, without extension
    QString title;                 // row 1: the caption above the grid
    int columnsLeftOut = 3;        // the grid's last columns that are not written
    int titleExtraColumns = 0;     // row 1 merges this many cells past the table
    RegisterWorkbookLine row2;
    RegisterWorkbookLine row3;
    std::vector<int> textColumns;      // kept as text (leading zeros stay)
    std::vector<int> integerColumns;   // numbers "#0", right
    std::vector<int> moneyColumns;     // numbers "#0.00", right
    std::vector<int> dateColumns;      // dates "yyyy-mm-dd", centred; other texts stay text
    QString successMessage;
    bool reportCancel = true;          // "您取消了导出操作！" when the save dialog is cancelled
};

// The household receipt query's grid: 16 columns, the last three (e-invoice and its two links)
// left out; title is the caption above its grid.
RegisterWorkbookSettings HouseholdReceiptWorkbookSettings(const QString& title, const QString& officeName,
                                                          const QDate& start, const QDate& end);
// The usage statistics' count grid: 10 columns, "查看" and the two hidden codes left out.
RegisterWorkbookSettings ReceiptUsageWorkbookSettings(const QString& title, const QDate& start, const QDate& end);

// Writes the grid's heading, data and totals rows (row r of the grid to sheet row r + 4) into a
// new workbook saved at path, replacing a file there only once it is written whole. progress
// gets each grid row as it is written. Throws xl::WorkbookError.
void WriteRegisterWorkbook(const QString& path, const FlexGrid& grid, const RegisterWorkbookSettings& settings,
                           const std::function<void(int row)>& progress = {});

// The export button of either screen: nothing for a grid without data rows; otherwise the buttons
// hide, the save dialog proposes the name, the workbook is written as ".xlsx" whatever extension
// was chosen, the outcome is shown (a cancel only when the settings say so), and the buttons come
// back.
void ExportRegisterWorkbook(QWidget* screen, FlexGrid& grid, const RegisterWorkbookSettings& settings,
                            const std::vector<QWidget*>& buttons, QProgressBar* progressBar);
