// The state behind a Workbook: its sheets and formats, and for a workbook read from a file the
// package and the parts that are written back when it is saved.
#pragma once
#include "platform/workbook/PackageParts.h"
#include "platform/workbook/SharedStrings.h"
#include "platform/workbook/SheetData.h"
#include "platform/workbook/StyleTable.h"
#include "platform/workbook/StylesXml.h"
#include "platform/workbook/Worksheet.h"
#include "platform/workbook/ZipPackage.h"

#include <memory>

namespace xl::detail {

struct SheetEntry {
    QString name;
    QString state;              // "", "hidden" or "veryHidden"
    QString part;               // package part of a file-backed sheet
    QString relId;
    int sheetId = 0;
    AttrList otherAttrs;        // further attributes of its <sheet> element
    bool chart = false;         // a chart (or other non-work) sheet: named, never a Worksheet
    std::unique_ptr<SheetData> data; // loaded on first use
    std::unique_ptr<Worksheet> handle;
};

// Positions in workbook.xml that a save edits.
struct WorkbookLayout {
    QString xml;
    QString prefix;
    QString relPrefix;          // prefix bound to the relationships namespace, with ':'
    qsizetype sheetsStart = -1, sheetsEnd = -1;
    qsizetype viewStart = -1, viewEnd = -1;      // first <workbookView> start tag
    qsizetype calcStart = -1, calcEnd = -1;      // <calcPr>
    qsizetype calcInsertAt = -1;
    struct Name { qsizetype textStart, textEnd; QString text; };
    std::vector<Name> definedNames;              // formula text of each <definedName>
    bool date1904 = false;
};

struct WorkbookImpl {
    bool fromFile = false;
    QString path;
    std::vector<std::unique_ptr<SheetEntry>> sheets;
    StyleTable styles;
    SharedStrings strings;
    bool windowShown = false;   // a hidden workbook window was made visible
    QList<std::pair<QString, QString>> renames; // old and new sheet names, in order

    // File-backed only.
    ZipPackage package;
    QString workbookPart;
    WorkbookLayout workbook;
    std::vector<Relationship> workbookRels;
    QString contentTypes;
    StylesPart stylesPart;
    QString stylesPartName;
    bool stylesInFile = true;
    QString stringsPartName;
    bool stringsInFile = true;

    SheetData& data(SheetEntry& sheet);
    const StyleTable& table() const { return styles; }
    QStringList names() const;
};

// Reads a package into impl. Throws WorkbookError.
void openPackage(const QString& path, WorkbookImpl& impl);
// Writes the package with its changes to path. Throws WorkbookError.
void savePackage(WorkbookImpl& impl, const QString& path);
// A part name for a new worksheet and its relationship.
void addPackageSheet(WorkbookImpl& impl, SheetEntry& sheet);
// Writes a workbook created here with the writer library. Throws WorkbookError.
void saveNewWorkbook(WorkbookImpl& impl, const QString& path);

} // namespace xl::detail
