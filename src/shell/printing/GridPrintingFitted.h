// Prints a grid on the program's printer as a boxed table centred on the paper: on every page the
// company name, the title, an optional subtitle and the boxed column headings, as many rows as the
// page holds, a bottom rule and a footer line with the print date and, on request, the signature
// captions. Equal neighbouring cells of the grid's merge columns print as one tall cell, never
// across a page. Widths, row height and font are the grid's own, taken in the caller's unit.
#pragma once
#include <QString>

class FlexGrid;

// scaleMode: the caller's coordinate unit (1 twips, 3 pixels, 6 millimetres). omittedColumns: how
// many columns at the grid's right end are not printed. When the table is wider than the paper the
// user is asked whether to change the print settings instead; Yes prints nothing. A grid without
// data rows prints nothing. A failure part-way discards the document and is passed on.
void PrintGridFitted(FlexGrid& grid, int scaleMode, const QString& title, const QString& subtitle, bool withSignatures,
                     int omittedColumns);
// While one lives, PrintGridFitted prints a table wider than the paper without asking: the user
// was asked already, on the preview of the same printout.
class WidthQuestionAsked {
public:
    WidthQuestionAsked();
    ~WidthQuestionAsked();
    WidthQuestionAsked(const WidthQuestionAsked&) = delete;
    WidthQuestionAsked& operator=(const WidthQuestionAsked&) = delete;
    static bool active();
};

// The parts of the printout, on the program's printer in its current unit.
// Estimates of the header band's and the footer's heights for the page capacity; both leave the
// printer's font changed.
float HeaderHeight(bool hasSubtitle, const QString& fontName, double fontSize);
double FooterHeight(bool withSignatures, const QString& fontName, double fontSize);
// Prints a page's header band and returns the bottom of the heading row (the top of the first row).
double PrintReportHeader(const QString& title, const QString& subtitle, const QString& fontName, double fontSize,
                         FlexGrid& grid, int omittedColumns, float leftMargin);
// Prints the bottom rule at bottomY and the footer line under it; the body font must be set.
void PrintReportFooter(float tableWidth, float leftMargin, bool withSignatures, double bottomY);
