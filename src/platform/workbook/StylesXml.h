// Reading the styles part of a workbook into cell formats, and writing it back with the
// formats that were added, everything already in it left as it was.
#pragma once
#include "platform/workbook/CellFormat.h"
#include "platform/workbook/StyleTable.h"

#include <QHash>
#include <QList>
#include <vector>

namespace xl::detail {

struct StylesPart {
    struct ListPos {
        qsizetype tagStart = -1, tagEnd = -1; // the list's start tag
        qsizetype insertAt = -1;              // before its end tag
        bool selfClosing = false;
        int count = 0;
    };
    QString xml;
    QString prefix;
    QHash<int, QString> numFmts;              // custom number formats by id
    QList<FontFormat> fonts;
    QList<FillFormat> fills;
    QList<BorderFormat> borders;
    ListPos numFmtPos, fontPos, fillPos, borderPos, xfPos;
};

// The styles part of a workbook without one.
QString defaultStylesXml();
// Parses the part; the formats of its cellXfs in order. Throws WorkbookError on broken XML.
std::vector<CellFormat> parseStyles(const QString& xml, StylesPart& part);
// The part with every format of the table from its baseCount on appended.
QString writeStyles(const StylesPart& part, const StyleTable& table);

// One colour element's attributes (" rgb=\"FF112233\"").
QString colorAttrs(const XColor& c);

} // namespace xl::detail
