/*
 * Prints a grid as ruled pages with title, headings and footer. PrintGrid runs the row loop and
 * counts pages; GridPrintout draws, and its steps share the height y_, each starting where the one
 * before left it. prepare comes first, because it sets the widths, heights and headings the others
 * read. A page then runs headerBand, advanceRow and placeCells for each row, rowRule where wanted,
 * and closePage.
 */
#include "shell/printing/GridPrinting.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/printing/PrintMeasures.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Its printed width in the body font serves both as the left margin and as the measure for scaling
// the columns.
const QString kSample = QStringLiteral("测试123");
const QString kTitleFace = QStringLiteral("宋体");
constexpr double kIndent = 100;   // from the rules' left end to the first column

class GridPrintout {
public:
    GridPrintout(Canvas& printer, FlexGrid& grid, const QString& title, const QString& subtitle,
                 const QString& fontName, float fontSize, float columnGap)
        : p_(printer), grid_(grid), title_(title), subtitle_(subtitle), fontName_(fontName), fontSize_(fontSize),
          gap_(columnGap), cols_(grid.cols())
    {
    }

    // Measures, widths and headings; returns the data rows a page holds.
    int prepare(float sampleWidth)
    {
        // Written as a negation so that NaN is refused along with zero and negative widths.
        if (!(sampleWidth > 0)) throw std::domain_error("除数为零");
        p_.setScaleMode(ScaleUnit::Twips);
        p_.setFontSize(16);
        const double t16 = p_.TextHeight("的");
        p_.setFontSize(10);
        const double t10 = p_.TextHeight("的");
        setBodyFont();
        const double h = p_.TextHeight("的");
        H_ = p_.TextHeight(title_);
        // A ruled row takes 1.5 line heights: a quarter above the text, the line itself and a
        // quarter below. With 15000 of page height, t16 320, t10 200 and h 200, 12320 remain for
        // rows of 300, about 41 rows.
        const int perPage = roundedQuotient(p_.ScaleHeight() - 4 * t16 - 2 * t10 - 5 * h, 1.5 * h);

        setBodyFont();
        L_ = float(p_.TextWidth(kSample));
        // A sample printing 900 wide against a sampleWidth of 600 gives 1.5, so a grid column of
        // 1000 prints 1500 wide.
        const float scale = L_ / sampleWidth;
        for (int c = 0; c < cols_; ++c) {
            // Widths, total and headings are added to, not reset, so prepare may run only once for
            // each object.
            widths_.push_back(double(grid_.colWidth(c)) * scale);
            if (grid_.colAlignment(c) == flex::AlignRightCenter) W_ += gap_;
            W_ += widths_.back();
            headings_ << grid_.textMatrix(0, c);
        }
        // A page always takes at least one row, however large the body font.
        return std::max(1, perPage);
    }

    void headerBand()
    {
        p_.setScaleMode(ScaleUnit::Twips);
        p_.setFontName(kTitleFace);
        p_.setFontSize(16);
        const double h16 = p_.TextHeight(title_);
        // Centred between the page's zero and L_ + W_: with 900, 9000 and a title 1900 wide it
        // starts at 4000.
        printAt((L_ + W_ - p_.TextWidth(title_)) / 2, h16, title_);
        // Set afresh, not added to, so every page starts at the same height wherever the last one
        // ended.
        y_ = 3 * h16;
        p_.setFontSize(10);
        const double h10 = p_.TextHeight(title_);
        printAt((L_ + W_ - p_.TextWidth(subtitle_)) / 2, y_, subtitle_);
        y_ += 2 * h10;
        rule();
        // Kept for closePage, which draws the column rules from here once the page's bottom is
        // known.
        yTop_ = y_;
        // placeCells measures and prints in the current font, so the body font must be back before
        // the headings.
        setBodyFont();
        y_ += H_ / 4;
        placeCells(headings_);
        y_ += H_ + H_ / 4;
        rule();
    }

    // Where a row's texts stand follows the fixed cells' alignment, for data rows too.
    void placeCells(const QStringList& texts)
    {
        double x = L_ + kIndent;
        for (int c = 0; c < cols_; ++c) {
            const QString& t = texts[c];
            switch (grid_.fixedAlignment(c)) {
            case flex::AlignLeftCenter: printAt(x, y_, t); break;
            case flex::AlignRightCenter:
                printAt(x + widths_[c] - p_.TextWidth(t), y_, t);
                // columnRules makes the same extra step; the two must stay alike or the rules
                // drift away from the texts.
                x += gap_;
                break;
            case flex::AlignCenterCenter: printAt(x + (widths_[c] - p_.TextWidth(t)) / 2, y_, t); break;
            default: break;
            }
            x += widths_[c];
        }
    }

    // Without row rules the first row of every page, not only of the first, stands a quarter line
    // below the heading rule.
    void advanceRow(bool rowRules, bool totalRowRule, bool lastRow, bool firstOnPage)
    {
        // y_ already stands on a rule here, that of the headings or of the row above, so a quarter
        // line is enough.
        if (rowRules) {
            y_ += H_ / 4;
        } else if (totalRowRule && lastRow) {
            // y_ is at the top of the previous row's text. With H_ 200 and that row at 3000, the
            // rule falls at 3250 and the total row's text at 3300.
            y_ += H_ + H_ / 4;
            rule();
            y_ += H_ / 4;
        } else {
            y_ += firstOnPage ? H_ / 4 : H_ + H_ / 4;
        }
    }

    void rowRule()
    {
        // Called after the row's texts, when y_ is still at their top, so it first moves below
        // them.
        y_ += H_ + H_ / 4;
        rule();
    }

    void closePage(int page)
    {
        y_ += H_ + H_ / 4;
        rule();
        // Drawn last because a page that is not full ends higher, and the rules must stop at its
        // closing line.
        columnRules(y_);
        y_ += H_ + H_ / 4;
        printAt(L_ + kIndent, y_, "打印日期" + Today().toString("yyyy-MM-dd"));
        printAt(W_ / 2, y_, "审核");
        printAt(W_ / 1.5, y_, "制单");
        const QString number = "第" + QString::number(page) + "页 ";
        // Ends at the right end of the rules, whatever the number of digits.
        printAt(L_ + W_ + kIndent - p_.TextWidth(number), y_, number);
    }

private:
    void setBodyFont()
    {
        p_.setFontName(fontName_);
        p_.setFontSize(fontSize_);
    }

    void printAt(double x, double y, const QString& text)
    {
        p_.setCurrentX(x);
        p_.setCurrentY(y);
        p_.Print(text, false);
    }

    void rule() { p_.Line(L_, y_, L_ + W_ + kIndent, y_); }

    // Rules stand between columns only, placed by the neighbours' alignments.
    void columnRules(double bottom)
    {
        // Follows the same positions as placeCells, starting from the same indent.
        double x = L_ + kIndent;
        for (int c = 0; c + 1 < cols_; ++c) {
            const double edge = x + widths_[c];
            const int here = grid_.fixedAlignment(c);
            const int next = grid_.fixedAlignment(c + 1);
            std::optional<double> at;
            // Comes before the general centre case, which would otherwise also take a left-aligned
            // neighbour. With a column edge at 2500 and a gap of 60, the rule stands at 2440 here,
            // at 2500 in the two middle cases and at 2560 after a right-aligned column.
            if ((here == flex::AlignLeftCenter || here == flex::AlignCenterCenter) && next == flex::AlignLeftCenter)
                at = edge - gap_;
            else if (here == flex::AlignLeftCenter && next == flex::AlignRightCenter)
                at = edge;
            else if (here == flex::AlignCenterCenter)
                at = edge;
            else if (here == flex::AlignRightCenter) {
                at = edge + gap_;
                x += gap_;
            }
            if (at) p_.Line(*at, yTop_, *at, bottom);
            x += widths_[c];
        }
    }

    Canvas& p_;
    FlexGrid& grid_;
    const QString title_;
    const QString subtitle_;
    const QString fontName_;
    const float fontSize_;
    const double gap_;
    const int cols_;
    float L_ = 0;
    double W_ = 0;
    double H_ = 0;
    double y_ = 0;
    double yTop_ = 0;
    std::vector<double> widths_;
    QStringList headings_;
};

} // namespace

void PrintGrid(FlexGrid& grid, const QString& title, const QString& subtitle, const QString& fontName, float fontSize,
               float sampleWidth, int& rowsPerPage, bool totalRowRule, float columnGap, bool rowRules)
{
    Canvas& printer = Printer();
    try {
        GridPrintout out(printer, grid, title, subtitle, fontName, fontSize, columnGap);
        const int perPage = out.prepare(sampleWidth);
        // Set before the return for an empty grid, so the caller learns the page's capacity even
        // when nothing is printed.
        rowsPerPage = perPage;
        const int rows = grid.rows();
        const int lastCol = grid.cols() - 1;
        // Row 0 holds the headings, so a grid with no more than that starts no page and prints
        // nothing.
        if (rows <= 1) {
            if (lastCol >= 0) {
                grid.setRow(0);
                grid.setCol(lastCol);
            }
            return;
        }

        int page = 0;
        int onPage = 0;
        for (int r = 1; r < rows; ++r) {
            // A page is begun only when there is a row to put on it.
            if (r == 1 || onPage == perPage) {
                out.headerBand();
                ++page;
                onPage = 0;
            }
            ++onPage;
            const bool lastRow = r == rows - 1;
            out.advanceRow(rowRules, totalRowRule, lastRow, onPage == 1);
            QStringList texts;
            for (int c = 0; c <= lastCol; ++c) texts << grid.textMatrix(r, c);
            out.placeCells(texts);
            // Left out after the last row of a page, where closePage draws its closing rule at the
            // same height.
            if (rowRules && !lastRow && onPage < perPage) out.rowRule();
            if (onPage == perPage) {
                out.closePage(page);
                // No new page after the last row, or a full last page would be followed by a blank
                // one.
                if (!lastRow) printer.NewPage();
            }
        }
        // Closes a last page that is not full: 25 data rows at 10 a page leave 5 here, while 20
        // rows had both pages closed in the loop.
        if ((rows - 1) % perPage != 0) out.closePage(page);
        printer.EndDoc();
        if (lastCol >= 0) {
            grid.setRow(rows - 1);
            grid.setCol(lastCol);
        }
    } catch (...) {
        // Ends the job on any failure, then passes the same exception on to the caller.
        printer.KillDoc();
        throw;
    }
}
