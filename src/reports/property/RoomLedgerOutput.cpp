#include "reports/property/RoomLedgerOutput.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/workbook/Workbook.h"
#include "shell/Globals.h"

#include <QFileInfo>
#include <array>
#include <cmath>

namespace reports {

void WriteRoomLedgerWorkbook(const FlexGrid& grid, const QString& path, const QString& building, const QString& room)
{
    if (!QFileInfo::exists(path)) xl::Workbook::create().saveAs(path);
    xl::Workbook book = xl::Workbook::open(path);
    xl::Worksheet* found = book.findSheet(kRoomLedgerSheet);
    xl::Worksheet& sheet = found ? *found : book.addSheet(kRoomLedgerSheet);
    book.showWindow();
    sheet.setVisible(true);
    if (const auto used = sheet.usedRange()) sheet.range(1, 1, used->lastRow, used->lastCol).clear();
    sheet.setText(1, 1, gReportTitlePrefix);
    sheet.setText(2, 1, QStringLiteral("楼室台帐"));
    sheet.setText(3, 1, QStringLiteral("【") + building + QStringLiteral("】\u3000 ") + room);
    for (int c = 0; c < 6 && c < grid.cols(); ++c)
        if (grid.colWidth(c) != 0) sheet.columns(c + 1, c + 1).setColumnWidth(grid.colWidth(c) / 100.0);
    sheet.setText(4, 1, QStringLiteral("序"));
    sheet.range("A4:A5").merge();
    sheet.setText(4, 2, QStringLiteral("房屋性质变更"));
    sheet.range("B4:C4").merge();
    sheet.setText(4, 4, QStringLiteral("住户变更"));
    sheet.range("D4:F4").merge();
    const int n = grid.rows();
    for (int g = 1; g < n; ++g)
        for (int c = 0; c < 6 && c < grid.cols(); ++c)
            if (!grid.textMatrix(1, c).isEmpty()) sheet.setText(g + 4, c + 1, grid.textMatrix(g, c));
    for (const char* merged : {"A1:F1", "A2:F2", "A3:F3"}) sheet.range(merged).merge();
    sheet.range(1, 1, 4, 6).setHorizontalAlignment(xl::HAlign::Center).setVerticalAlignment(xl::VAlign::Center);
    sheet.range(4, 1, n + 3, 6).setBorders(xl::BorderLine::Thin);
    sheet.range(1, 1, 1, 6).setFontSize(18);
    sheet.range(2, 1, 3, 6).setFontSize(12);
    sheet.range(4, 1, n + 3, 6).setFontSize(10.5);
    book.save();
}

namespace {

// The change groups over the grid's columns: first and last column, band-1 caption.
struct LedgerGroup {
    int first, last;
    const char* caption;
};
constexpr std::array<LedgerGroup, 5> kLedgerGroups{{{1, 4, "产权变更"},
                                                    {5, 9, "合同变更"},
                                                    {10, 11, "使用权单位变更"},
                                                    {12, 13, "房屋性质变更"},
                                                    {14, 16, "住户变更"}}};
constexpr int kLedgerMaxColumns = 18;

} // namespace

int RoomLedgerPageRows(double frameTop, double pitch, double printableHeight)
{
    if (pitch <= 0) return 1;
    // A hair of tolerance, so that a footer landing exactly on the edge fits.
    const int n = int(std::floor((printableHeight - frameTop) / pitch - 2.2 + 1e-9));
    return std::max(1, n);
}

void PrintRoomLedgerPages(const FlexGrid& grid, const QString& title, const QString& subtitle, const QString& fontName,
                          double fontSize)
{
    const int n = grid.cols();
    if (n > kLedgerMaxColumns) throw FlexGridError(FlexGridError::kSubscriptOutOfRange, QStringLiteral("下标越界"));
    Canvas& p = Printer();
    p.setScaleMode(ScaleUnit::Twips);
    const auto gridFont = [&] {
        p.setFontName(fontName);
        p.setFontSize(fontSize);
    };
    gridFont();
    const double m = p.TextWidth(QStringLiteral("是"));
    const double h = p.TextHeight(QStringLiteral("室"));
    const double pitch = 1.5 * h;
    std::array<double, kLedgerMaxColumns> widths{};
    std::array<double, 5> groupWidth{};
    double total = 0;
    for (int c = 0; c < n; ++c) {
        widths[size_t(c)] = grid.colWidth(c);
        total += widths[size_t(c)];
        for (size_t g = 0; g < kLedgerGroups.size(); ++g)
            if (c >= kLedgerGroups[g].first && c <= kLedgerGroups[g].last) groupWidth[g] += widths[size_t(c)];
    }
    const auto left = [&](int c) {
        double x = m;
        for (int i = 0; i < c; ++i) x += widths[size_t(i)];
        return x;
    };
    const auto printAt = [&](double x, double y, const QString& text) {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.Print(text);
    };

    // The frame's top depends on the title's heights only; measured once for the page count.
    p.setFontName(QStringLiteral("宋体"));
    p.setFontSize(16);
    const double title16 = p.TextHeight(title);
    p.setFontSize(10);
    const double y0 = 3 * title16 + 2 * p.TextHeight(title);
    const int pageRows = RoomLedgerPageRows(y0, pitch, p.ScaleHeight());
    gridFont();

    int r = 0;
    int page = 0;
    const auto head = [&] {
        p.setScaleMode(ScaleUnit::Twips);
        p.setFontName(QStringLiteral("宋体"));
        p.setFontSize(16);
        printAt((m + total - p.TextWidth(title)) / 2, p.TextHeight(title), title);
        p.setFontSize(10);
        printAt((m + total - p.TextWidth(subtitle)) / 2, 3 * title16, subtitle);
        p.Line(m, y0, m + total, y0);
        p.Line(m, y0 + pitch, m + total, y0 + pitch);
        for (int v = 1; v <= pageRows + 1; ++v) p.Line(m, y0 + (v + 1) * pitch, m + total, y0 + (v + 1) * pitch);
        double x = m;
        p.Line(x, y0, x, y0 + pitch);
        x += widths[0];
        p.Line(x, y0, x, y0 + pitch);
        for (double s : groupWidth) {
            x += s;
            p.Line(x, y0, x, y0 + pitch);
        }
        const double bottom = y0 + (pageRows + 2) * pitch;
        p.Line(m, y0 + pitch, m, bottom);
        for (int c = 0; c < n; ++c) p.Line(left(c + 1), y0 + pitch, left(c + 1), bottom);
        gridFont();
        double groupLeft = m + widths[0];
        for (size_t g = 0; g < kLedgerGroups.size(); ++g) {
            const QString caption = QString::fromUtf8(kLedgerGroups[g].caption);
            printAt(groupLeft + (groupWidth[g] - p.TextWidth(caption)) / 2, y0 + h / 4, caption);
            groupLeft += groupWidth[g];
        }
        for (int c = 0; c < n; ++c) {
            const QString caption = grid.textMatrix(1, c);
            printAt(left(c) + (widths[size_t(c)] - p.TextWidth(caption)) / 2, y0 + h / 4 + pitch, caption);
        }
        r = 0;
        ++page;
        const double yF = y0 + (pageRows + 2.2) * pitch;
        printAt(m + 100, yF, QStringLiteral("打印日期") + Today().toString(QStringLiteral("yyyy-MM-dd")));
        printAt(total / 3, yF, QStringLiteral("审核"));
        printAt(total / 1.5, yF, QStringLiteral("制单"));
        const QString pageText = QStringLiteral("第") + QString::number(page) + QStringLiteral("页 ");
        printAt(m + total - p.TextWidth(pageText), yF, pageText);
    };
    for (int i = 2; i < grid.rows(); ++i) {
        if (i == 2 || r == pageRows) head();
        ++r;
        for (int c = 0; c < n; ++c) printAt(left(c) + m / 2, y0 + 13 * h / 4 + (r - 1) * pitch, grid.textMatrix(i, c));
        if (r == pageRows) p.NewPage();
    }
    p.EndDoc();
}

} // namespace reports
