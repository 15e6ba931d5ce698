/*
 * Prints a grid's rows as a ruled table on the program's printer, page by page.
 * PrintCollectionSummary hands the grid to SummaryPrintout, whose constructor measures table and
 * paper and whose print() calls titleBar at each page top, printRow for each row and footer at
 * each page end. Equal neighbouring texts in the first three columns stay open in open_ and start_
 * until closeRun draws them as one tall cell. Font, row height, text height and page top must be
 * set before a row is drawn, because its positions are computed from them.
 */
#include "reports/summaries/CollectionSummaryPrint.h"

#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/Clock.h"
#include "reports/frame/PrintPreview.h"
#include "shell/printing/GridPrintingFitted.h"
#include "shell/printing/PrintMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace reports {

namespace {

constexpr int kSummaryInset = 45;
constexpr int kSummaryMergeColumns = 3;

class SummaryPrintout {
public:
    // Widths are copied once, so the grid's columns must not change before print() ends. A table
    // 9000 wide on paper 11000 wide gets left_ = 1000; a table wider than the paper gets a
    // negative left_, which tooWide() tests.
    SummaryPrintout(Canvas& p, FlexGrid& grid, QString fromText, QString toText)
        : p_(p), grid_(grid), from_(std::move(fromText)), to_(std::move(toText))
    {
        for (int c = 0; c < grid.cols(); ++c) {
            widths_.push_back(grid.colWidth(c));
            tableWidth_ += widths_.back();
        }
        pageWidth_ = p.ScaleWidth();
        pageHeight_ = p.ScaleHeight();
        left_ = (pageWidth_ - tableWidth_) / 2;
        fontName_ = grid.font().family();
        // Qt reports -1 as the point size of a font sized in pixels; 9 points are used then.
        fontSize_ = grid.font().pointSizeF() > 0 ? grid.font().pointSizeF() : 9;
    }

    bool tooWide() const { return left_ < 0; }

    void print()
    {
        setGridFont();
        // The heading row's height serves for all printed rows, whatever heights the grid gives
        // its data rows.
        rowHeight_ = grid_.rowHeight(0);
        textHeight_ = p_.TextHeight("的");
        // A page holds limit − 1 rows; a page too short for one row still takes one.
        const int limit = std::max(2, roundedQuotient(pageHeight_ - 1360 - 4 * textHeight_, rowHeight_ + kSummaryInset));
        const int dataRows = grid_.rows() - 1;
        // Rounds up: with limit 31 a page takes 30 rows, so 61 rows give (61 + 29) / 30 = 3 pages.
        const int pages = (dataRows + limit - 2) / (limit - 1);
        int page = 0;
        int line = 1;
        for (int i = 1; i <= dataRows; ++i) {
            if (line == 1) {
                top_ = titleBar();
                ++page;
                open_.fill(false);
            }
            printRow(i, line, limit, i == dataRows);
            ++line;
            // A full page resets line to 1, so the check after the loop adds a footer only to a
            // part-filled last page. A new page starts only while rows remain, which avoids a
            // blank sheet at the end.
            if (line == limit) {
                footer(page, pages);
                line = 1;
                if (i < dataRows) p_.NewPage();
            }
        }
        if (line != 1) footer(page, pages);
        p_.EndDoc();
    }

private:
    void setGridFont()
    {
        p_.setFontSize(fontSize_);
        p_.setFontName(fontName_);
    }
    void text(double x, double y, const QString& s)
    {
        p_.setCurrentX(x);
        p_.setCurrentY(y);
        p_.Print(s);
    }
    double cellLeft(int c) const
    {
        double x = left_;
        for (int j = 0; j < c; ++j) x += widths_[size_t(j)];
        return x;
    }
    // Draws the top and left edges, plus the right edge in the last column; the other edges come
    // from the neighbouring cells.
    void borders(int c, double y, double bottom)
    {
        const double x = cellLeft(c), w = widths_[size_t(c)];
        p_.Line(x, y, x + w, y);
        p_.Line(x, y, x, bottom);
        if (c == grid_.cols() - 1) p_.Line(x + w, y, x + w, bottom);
    }

    double titleBar()
    {
        p_.setFontSize(16);
        p_.setFontName(QStringLiteral("楷体_GB2312"));
        const QString title = QStringLiteral("收费汇总");
        const double titleHeight = p_.TextHeight(title);
        text((pageWidth_ - p_.TextWidth(title)) / 2, titleHeight, title);
        setGridFont();
        const QString dates = "统计日期范围：" + from_ + " 至 " + to_;
        const double dateHeight = p_.TextHeight(dates);
        text((pageWidth_ - p_.TextWidth(dates)) / 2, 2 * titleHeight + dateHeight, dates);
        const double y = 2 * titleHeight + 2 * dateHeight + 100;
        for (int c = 0; c < grid_.cols(); ++c) {
            borders(c, y, y + rowHeight_);
            const QString heading = grid_.textMatrix(0, c);
            text(cellLeft(c) + (widths_[size_t(c)] - p_.TextWidth(heading)) / 2, y + (rowHeight_ - textHeight_) / 2,
                 heading);
        }
        return y + rowHeight_;
    }

    void printRow(int i, int line, int limit, bool last)
    {
        const double y = top_ + (line - 1) * rowHeight_;
        const double textTop = y + (rowHeight_ - textHeight_) / 2;
        for (int c = 0; c < grid_.cols(); ++c) {
            const QString s = grid_.textMatrix(i, c);
            const double x = cellLeft(c), w = widths_[size_t(c)];
            if (c < kSummaryMergeColumns) {
                // Each merging column looks at its own text alone, not at the columns to its left.
                // Testing last first keeps the look-ahead from reading past the final row, and
                // empty texts never merge.
                const bool continues = !last && !s.isEmpty() && grid_.textMatrix(i + 1, c) == s;
                if (continues) {
                    if (!open_[size_t(c)]) {
                        open_[size_t(c)] = true;
                        start_[size_t(c)] = line;
                    }
                    // On the page's last line the run is closed although the next row has the same
                    // text; it then starts as a new cell on the next page.
                    if (line + 1 < limit) continue;
                }
                if (open_[size_t(c)]) {
                    closeRun(c, line, s);
                    continue;
                }
                borders(c, y, y + rowHeight_);
                text(x + kSummaryInset, textTop, s);
            } else {
                borders(c, y, y + rowHeight_);
                text(c == kSummaryMergeColumns ? x + kSummaryInset : x + w - p_.TextWidth(s) - kSummaryInset, textTop, s);
            }
        }
    }

    void closeRun(int c, int end, const QString& s)
    {
        const int start = start_[size_t(c)];
        const double x = cellLeft(c), w = widths_[size_t(c)];
        const double ys = top_ + (start - 1) * rowHeight_;
        p_.Line(x, ys, x + w, ys);
        p_.Line(x, ys, x, top_ + end * rowHeight_);
        text(x + kSummaryInset, ys + ((end - start + 1) * rowHeight_ - textHeight_) / 2, s);
        open_[size_t(c)] = false;
    }

    // Starts from the canvas's current y, so it must follow the rows directly, before other output
    // moves that position. The page line alone is placed from the paper's lower edge.
    void footer(int page, int pages)
    {
        const double y = p_.CurrentY();
        p_.Line(left_ + kSummaryInset, y + 20, left_ + tableWidth_, y + 20);
        text(left_ + kSummaryInset, y + textHeight_, "打印日期 " + Today().toString("yyyy-MM-dd"));
        text(pageWidth_ / 2.5, y + textHeight_, "交款人签章                 收款人签章");
        const QString pageLine = "第" + QString::number(page) + "页 共" + QString::number(pages) + "页";
        text((pageWidth_ - p_.TextWidth(pageLine)) / 2, pageHeight_ - 1.5 * rowHeight_, pageLine);
    }

    Canvas& p_;
    FlexGrid& grid_;
    QString from_, to_;
    std::vector<double> widths_;
    double tableWidth_ = 0, pageWidth_ = 0, pageHeight_ = 0, left_ = 0;
    QString fontName_;
    double fontSize_ = 9;
    double rowHeight_ = 0, textHeight_ = 0, top_ = 0;
    std::array<bool, kSummaryMergeColumns> open_{};
    std::array<int, kSummaryMergeColumns> start_{};
};

} // namespace

void PrintCollectionSummary(FlexGrid& grid, const QString& fromText, const QString& toText)
{
    if (grid.rows() <= 1) return;
    Canvas& p = Printer();
    // Must come before SummaryPrintout is built, since its constructor reads the page size in the
    // current unit.
    p.setScaleMode(ScaleUnit::Twips);
    SummaryPrintout out(p, grid, fromText, toText);
    if (out.tooWide() && !WidthQuestionAsked::active()) {
        const int answer = MsgBox("纸张宽度不够，请设置更宽的纸张或把纸张改成横向打印\r\n是否要修改打印设置？", vb::vbYesNo);
        if (answer == vb::vbYes) {
            // On the printer the next press prints on, not on a preview's page images.
            ChoosePrinter(PrintTarget(), {PrinterDialog::Setup});
            MsgBox("重新按[打印]", vb::vbOKOnly);
            return;
        }
    }
    try {
        out.print();
    } catch (...) {
        p.KillDoc();
        throw;
    }
}

} // namespace reports
