/*
 * Lays the grid out on the printer canvas in one pass over its rows. PrintGridFitted fixes the
 * unit, centres the table and turns the height left by HeaderHeight and FooterHeight into a number
 * of slots per page, slot 0 being the heading row. On each page PrintReportHeader returns the y
 * where data begins, FittedPrintout draws rows from there by slot number, and PrintReportFooter
 * closes the table. They share the printer's state: the header leaves the body font set, and the
 * rows and the footer measure and print with it.
 */
#include "shell/printing/GridPrintingFitted.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/Globals.h"
#include "shell/printing/PrintMeasures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

const QString kFittedTitleFace = QStringLiteral("宋体");
constexpr double kPad = 45;   // text inset from a cell's edge; extra height per row in the capacity

// Any other mode throws; PrintGridFitted calls this inside its try, so the caller gets the
// exception after KillDoc.
ScaleUnit unitOf(int scaleMode)
{
    switch (scaleMode) {
    case int(ScaleUnit::Twips): return ScaleUnit::Twips;
    case int(ScaleUnit::Pixels): return ScaleUnit::Pixels;
    case int(ScaleUnit::Millimeters): return ScaleUnit::Millimeters;
    default: throw std::invalid_argument("无效的过程调用或参数");
    }
}

void setBodyFont(Canvas& p, const QString& fontName, double fontSize)
{
    p.setFontName(fontName);
    p.setFontSize(fontSize);
    p.setFontBold(false);
}

void setTitleFont(Canvas& p, bool bold)
{
    p.setFontName(kFittedTitleFace);
    p.setFontSize(16);
    p.setFontBold(bold);
}

void printAt(Canvas& p, double x, double y, const QString& text)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.Print(text);
}

// The grid's font is the body font: its face and size, nothing else of it.
QString bodyFace(const FlexGrid& grid) { return grid.font().family(); }
// pointSizeF is -1 for a font sized in pixels, hence the fallback to 9 points.
double bodySize(const FlexGrid& grid)
{
    const double points = grid.font().pointSizeF();
    return points > 0 ? points : 9;
}

// Draws data rows by slot: slot k, counted from 1, spans T_ + H_ * (k - 1) to T_ + H_ * k. A cell
// draws its top and left rules, and the last column its right one too; the bottom rule comes from
// the next row or the footer.
class FittedPrintout {
public:
    // The clamp to 0 matters when more columns are omitted than the grid has: a negative count
    // cast to size_t would ask for a huge vector.
    FittedPrintout(Canvas& p, FlexGrid& grid, int printedCols, float leftMargin, double rowHeight, double textHeight)
        : p_(p), grid_(grid), n_(printedCols), L_(leftMargin), H_(rowHeight), th0_(textHeight),
          runOpen_(size_t(std::max(printedCols, 0)), false), runStart_(size_t(std::max(printedCols, 0)), 0)
    {
    }

    void startPage(double top)
    {
        T_ = top;
        std::fill(runOpen_.begin(), runOpen_.end(), false);
    }

    // Prints data row i in slot k of a page holding slotsPerPage slots.
    void printRow(int i, int k, int slotsPerPage)
    {
        // With 4 slots per page and a merge column reading A, A, A, A, B, slot 1 opens a run, slot
        // 2 draws nothing, and slot 3 ends the page and draws one cell over slots 1 to 3. The
        // fourth A starts the next page as a plain cell, since B follows it.
        const int lastDataRow = grid_.rows() - 1;
        double x = 0;
        for (int j = 0; j < n_; ++j) {
            const QString text = grid_.textMatrix(i, j);
            if (!grid_.mergeCol(j)) {
                plainCell(j, x, k, text);
            } else if (i < lastDataRow) {
                // Blank cells never merge. Reading row i + 1 is within the grid because the last
                // data row takes the branches below.
                const bool continues = !text.isEmpty() && grid_.textMatrix(i + 1, j) == text;
                const bool pageEnds = k + 1 >= slotsPerPage;
                if (continues && !runOpen_[j]) {
                    runOpen_[j] = true;
                    runStart_[j] = k;
                }
                // An open run that continues on this page matches neither branch, so its cell
                // stays undrawn until the run closes.
                if (runOpen_[j] && (!continues || pageEnds)) {
                    run(j, x, runStart_[j], k, text);
                } else if (!runOpen_[j]) {
                    plainCell(j, x, k, text);
                }
            } else if (runOpen_[j]) {
                run(j, x, runStart_[j], k, text);
            } else {
                plainCell(j, x, k, text);
            }
            x += grid_.colWidth(j);
        }
    }

private:
    double textX(int j, double x, double width, const QString& text) const
    {
        if (grid_.colAlignment(j) == flex::AlignRightCenter) return L_ + x + width - p_.TextWidth(text) - kPad;
        return L_ + x + kPad;
    }

    void plainCell(int j, double x, int k, const QString& text)
    {
        const double w = grid_.colWidth(j);
        const double y0 = T_ + H_ * (k - 1);
        p_.Line(L_ + x, y0, L_ + x + w, y0);
        p_.Line(L_ + x, y0, L_ + x, y0 + H_);
        if (j == n_ - 1) p_.Line(L_ + x + w, y0, L_ + x + w, y0 + H_);
        printAt(p_, textX(j, x, w, text), y0 + (H_ - th0_) / 2, text);
    }

    // Slots first … last as one cell: no rules inside, the text centred on its height.
    void run(int j, double x, int first, int last, const QString& text)
    {
        const double w = grid_.colWidth(j);
        const double y0 = T_ + H_ * (first - 1);
        // With T_ 2000, H_ 300 and slots 2 to 4, the cell spans 2300 to 3200; text 200 high then
        // starts at 2300 + (900 - 200) / 2 = 2650.
        const double y1 = T_ + H_ * last;
        p_.Line(L_ + x, y0, L_ + x + w, y0);
        p_.Line(L_ + x, y0, L_ + x, y1);
        if (j == n_ - 1) p_.Line(L_ + x + w, y0, L_ + x + w, y1);
        printAt(p_, textX(j, x, w, text), y0 + (H_ * (last - first + 1) - th0_) / 2, text);
        runOpen_[j] = false;
    }

    Canvas& p_;
    FlexGrid& grid_;
    const int n_;
    const float L_;
    const double H_;
    const double th0_;
    double T_ = 0;
    // runStart_[j] has meaning only while runOpen_[j] is true.
    std::vector<bool> runOpen_;
    std::vector<int> runStart_;
};

} // namespace

// Allows one and a half bold title lines, one plain title line and, with a subtitle, two body
// lines. The heading row is not included, as it takes slot 0 of the capacity.
float HeaderHeight(bool hasSubtitle, const QString& fontName, double fontSize)
{
    Canvas& p = Printer();
    setTitleFont(p, true);
    float h = float(1.5 * p.TextHeight("中"));
    p.setFontBold(false);
    h += float(p.TextHeight("中"));
    if (hasSubtitle) {
        setBodyFont(p, fontName, fontSize);
        h += float(2 * p.TextHeight("中"));
    }
    return h;
}

double FooterHeight(bool withSignatures, const QString& fontName, double fontSize)
{
    Canvas& p = Printer();
    setBodyFont(p, fontName, fontSize);
    return (withSignatures ? 3 : 2) * p.TextHeight("中");
}

double PrintReportHeader(const QString& title, const QString& subtitle, const QString& fontName, double fontSize,
                         FlexGrid& grid, int omittedColumns, float leftMargin)
{
    Canvas& p = Printer();
    const double sw = p.ScaleWidth();
    setTitleFont(p, true);
    printAt(p, (sw - p.TextWidth(gCompanyName)) / 2, 0, gCompanyName);
    p.setFontBold(false);
    // Placed from where the company name left CurrentY, so the order of these prints decides the
    // layout.
    printAt(p, (sw - p.TextWidth(title)) / 2, p.CurrentY() + p.TextHeight("中") / 2, title);
    p.Print();
    const double ys = p.CurrentY();

    setBodyFont(p, fontName, fontSize);
    const double th = p.TextHeight("的");
    // Row 0's height serves the heading here and, in PrintGridFitted, every data row; the other
    // rows' own heights are not read.
    const double h = grid.rowHeight(0);
    if (!subtitle.isEmpty()) printAt(p, (sw - p.TextWidth(subtitle)) / 2, ys, subtitle);
    const double top = p.CurrentY() + p.TextHeight("中");

    const int n = grid.cols() - omittedColumns;
    double x = 0;
    for (int c = 0; c < n; ++c) {
        const double w = grid.colWidth(c);
        const QString text = grid.textMatrix(0, c);
        p.Line(leftMargin + x, top, leftMargin + x + w, top);
        if (c == n - 1) p.Line(leftMargin + x + w, top, leftMargin + x + w, top + h);
        p.Line(leftMargin + x, top, leftMargin + x, top + h + kPad);
        printAt(p, leftMargin + x + (w - p.TextWidth(text)) / 2, top + (h - th) / 2, text);
        x += w;
    }
    return top + h;
}

void PrintReportFooter(float tableWidth, float leftMargin, bool withSignatures, double bottomY)
{
    Canvas& p = Printer();
    p.Line(leftMargin, bottomY, leftMargin + tableWidth, bottomY);
    const double y = bottomY + p.TextHeight("的");
    const QString date = "打印日期 " + Today().toString("yyyy-MM-dd");
    printAt(p, leftMargin + tableWidth - p.TextWidth(date), y, date);
    if (withSignatures) {
        const QString caption = QStringLiteral("审核                制单              ");
        // Dividing by 2.5 rather than 2 sets the captions left of centre, away from the date on
        // the same line: on a width of 12000, a caption 4000 wide starts at 3200, not 4000.
        printAt(p, (p.ScaleWidth() - p.TextWidth(caption)) / 2.5, y, caption);
    }
}

namespace {
// A count rather than a flag, so that with two objects alive the end of one leaves the question
// suppressed.
int gWidthQuestionsAsked = 0;
}

WidthQuestionAsked::WidthQuestionAsked() { ++gWidthQuestionsAsked; }
WidthQuestionAsked::~WidthQuestionAsked() { --gWidthQuestionsAsked; }
bool WidthQuestionAsked::active() { return gWidthQuestionsAsked > 0; }

void PrintGridFitted(FlexGrid& grid, int scaleMode, const QString& title, const QString& subtitle, bool withSignatures,
                     int omittedColumns)
{
    const int rows = grid.rows();
    if (rows <= 1) return;
    Canvas& p = Printer();
    try {
        // Must come before the measuring below, since the canvas reports its sizes in the current
        // unit.
        p.setScaleMode(unitOf(scaleMode));
        const double sh = p.ScaleHeight();
        const int n = grid.cols() - omittedColumns;
        float wt = 0;
        for (int j = 0; j < n; ++j) wt += float(grid.colWidth(j));
        // Negative when the table is wider than the paper: 11906 less 12906 gives -500, and a
        // table printed anyway overhangs both sides equally.
        const float left = (float(p.ScaleWidth()) - wt) / 2;
        if (left < 0 && !WidthQuestionAsked::active()
            && MsgBox("纸张宽度不够，请设置更宽的纸张或把纸张改成横向打印\n是否要修改打印设置？",
                      vb::vbYesNo | vb::vbQuestion, "系统提示")
                   == vb::vbYes)
            return;

        const double th0 = p.TextHeight("的");
        const double h = grid.rowHeight(0);
        const float hh = HeaderHeight(!subtitle.isEmpty(), bodyFace(grid), bodySize(grid));
        const double fh = FooterHeight(withSignatures, bodyFace(grid), bodySize(grid));
        setBodyFont(p, bodyFace(grid), bodySize(grid));
        // A page always holds at least one row (two slots), however tall the rows.
        const int slotCount = std::max(2, roundedQuotient(sh - hh - fh - 4 * p.TextHeight("的"), h + kPad));

        FittedPrintout out(p, grid, n, left, h, th0);
        double top = 0;
        int k = 0;
        for (int i = 1; i < rows; ++i) {
            // A full page leaves k at slotCount, so the next header is drawn only once another row
            // needs it. k restarts at 1 because the heading row holds slot 0.
            if (i == 1 || k == slotCount) {
                top = PrintReportHeader(title, subtitle, bodyFace(grid), bodySize(grid), grid, omittedColumns, left);
                out.startPage(top);
                k = 1;
            }
            out.printRow(i, k, slotCount);
            ++k;
            if (k == slotCount) {
                PrintReportFooter(wt, left, withSignatures, top + h * (k - 1));
                // Skipped after the last row, which would otherwise leave an empty page at the
                // end.
                if (i < rows - 1) p.NewPage();
            }
        }
        // Closes a partly filled page; a full one already has its footer. k is the next free slot,
        // so k - 1 rows stand above the rule.
        if (k != slotCount) PrintReportFooter(wt, left, withSignatures, top + h * (k - 1));
        p.EndDoc();
        // Leaves the grid's current cell on the last row and last printed column, a side effect
        // the caller sees.
        if (n > 0) {
            grid.setRow(rows - 1);
            grid.setCol(n - 1);
        }
    } catch (...) {
        p.KillDoc();
        throw;
    }
}
