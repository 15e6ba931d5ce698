// A workbook (.xlsx), new or read from a file, with one API for both. A new workbook is written
// with the writer library; a workbook opened from a file is saved by rewriting only what changed,
// so its other sheets and its own formatting stay as they were. Saving writes a new file and
// then puts it in place of the old one. Every failure throws WorkbookError.
#pragma once
#include "platform/workbook/Worksheet.h"

#include <QStringList>
#include <memory>

namespace xl {

namespace detail {
struct WorkbookImpl;
}

class Workbook {
public:
    // A new workbook without sheets; a workbook saved without any gets one named "Sheet1".
    static Workbook create();
    // Refuses old binary workbooks (.xls) and files that are no workbook.
    static Workbook open(const QString& path);

    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    // The file the workbook was read from or last saved to; empty for a new one not saved yet.
    QString path() const;

    // Worksheets in tab order, counted from 0; chart sheets are not among them.
    int sheetCount() const;
    Worksheet& sheet(int index);
    // By exact name, letter case included; nullptr when there is none.
    Worksheet* findSheet(const QString& name);
    QStringList sheetNames() const;
    // Adds a worksheet after the last one. The name must be one a spreadsheet accepts: 1 to 31
    // characters, none of : \ / ? * [ ], no quote at either end, and unlike every other sheet's
    // name regardless of letter case.
    Worksheet& addSheet(const QString& name);

    // Makes a workbook whose window was saved hidden open visibly.
    void showWindow();

    void save();
    void saveAs(const QString& path);

private:
    Workbook();
    std::unique_ptr<detail::WorkbookImpl> d_;
};

// Why a spreadsheet would refuse name for a sheet among others; empty when it is fine.
QString sheetNameError(const QString& name, const QStringList& others);

// The chosen path with the extension of its file name (from the last dot after the last "/")
// replaced by ".xlsx": workbooks are written in that format whatever extension was typed.
QString XlsxPathFor(const QString& chosen);

// "Show the workbook": saves it, then opens the file with the desktop's program for it.
// Returns false when the desktop could not open it.
bool ShowWorkbook(Workbook& workbook);

} // namespace xl
