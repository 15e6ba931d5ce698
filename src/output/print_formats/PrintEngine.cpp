/*
 * Prints a document from a stored print format: items placed in millimetres, filled from the first
 * row of a header query and from a list query. PrintFormatDocument sorts the items by kind, runs
 * the queries and finishes sums and page count before anything is drawn, so that page one can
 * already show the totals and the number of pages. PrintFormatPage then draws each page, first the
 * items outside the list, then the band of rows. An index passed by reference carries the list
 * from page to page. Format errors are thrown as std::runtime_error, and EndDoc is not called
 * here.
 */
#include "output/print_formats/PrintEngine.h"

#include "platform/AmountInCapitals.h"
#include "platform/Clock.h"
#include "platform/Money.h"
#include "platform/ValueFormat.h"
#include "platform/VbConvert.h"
#include "platform/canvas/Canvas.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"

#include <cmath>
#include <stdexcept>

namespace {

using PrintNamedTexts = std::vector<std::pair<QString, QString>>;
using PrintNamedSums = std::vector<std::pair<QString, Decimal>>;

struct PrintLineStyle {
    int style = 0;
    int width = 1;
};

struct PrintVLine {
    double x = 0;
    PrintLineStyle pen;
};

struct PrintHLine {
    double y = 0;   // within a row
    double x1 = 0;
    double x2 = 0;
    PrintLineStyle pen;
};

// The query columns the header, footer and total items name, in item order.
struct PrintNameLists {
    QStringList headerFields, footerFields, totalFields, capitalFields, footerTotalFields, footerCapitalFields;
};

// Everything one document prints, prepared before its first page.
struct PrintDocumentData {
    // Values pair with trimmed item names; two items naming the same column give two equal
    // entries, and a lookup finds the first.
    PrintNamedTexts headerValues, footerValues;
    PrintNamedSums totals, footerTotals, capitalSums, footerCapitalSums;
    PrintNamedTexts capitals, footerCapitals;
    QStringList listFields;
    // Each row holds its texts in the order of listFields, so an index found there selects the
    // column here.
    std::vector<QStringList> listRows;
    // These point into the caller's item vector, which must stay unchanged while the document
    // prints.
    std::vector<const PrintItem*> listItems;
    std::vector<PrintVLine> vLines;
    std::vector<PrintHLine> hLines;
    int rowsPerPage = 1;
    int pageCount = 1;
};

[[noreturn]] void printFormatFail(const QString& message) { throw std::runtime_error(message.toStdString()); }

int printFormatRound16(double value, const QString& what)
{
    const double rounded = std::nearbyint(value);   // halves to even
    // The test is written in the negative so that NaN, for which both comparisons are false, fails
    // too.
    if (!(rounded >= -32768 && rounded <= 32767)) printFormatFail(what + " 超出范围");
    return int(rounded);
}

// Line style from 字体 (the style number plus one) and width from 字号 (a quarter of the dots).
PrintLineStyle printFormatLineStyle(const PrintItem& item)
{
    PrintLineStyle pen;
    // 字体 "3" gives style 2, and 字号 "0.6" gives 2.4, rounded to width 2.
    pen.style = printFormatRound16(vbVal(item.字体) - 1, "线型");
    pen.width = printFormatRound16(vbVal(item.字号) * 4, "线宽");
    if (pen.style < draw_style::Solid || pen.style > draw_style::InsideSolid) printFormatFail("线型 " + item.字体 + " 无效");
    return pen;
}

void printFormatSetPen(Canvas& printer, const PrintLineStyle& pen)
{
    printer.setDrawStyle(pen.style);
    printer.setDrawWidth(pen.width);
}

void printFormatApplyFont(Canvas& printer, const PrintItem& item)
{
    printer.setFontName(item.字体);
    // A blank size means 9 points, text that is no number is an error, and zero or a negative size
    // keeps whatever size the printer has.
    if (item.字号.trimmed().isEmpty()) {
        printer.setFontSize(9);
    } else {
        const auto size = DecimalDigits::parsePlain(item.字号);
        if (!size) printFormatFail("字号 " + item.字号 + " 无效");
        if (!size->negative && !size->isZero()) printer.setFontSize(size->toDouble());
    }
    printer.setFontBold(item.粗体);
    printer.setFontItalic(item.斜体);
    printer.setFontUnderline(item.下划线);
    printer.setFontStrikethru(item.删除线);
}

// The index of a query column, found without regard to case; a missing column is an error.
int printFormatColumn(const Row& row, const QString& name)
{
    for (int i = 0; i < row.count(); ++i) {
        if (row.columnName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    printFormatFail("打印格式的查询没有列 " + name);
}

Decimal printFormatNumber(const QVariant& value, const QString& column)
{
    // A null counts as zero, so one empty cell does not stop a sum.
    if (value.isNull()) return Decimal();
    const auto number = Decimal::fromVariant(value);
    if (!number) printFormatFail("列 " + column + " 的值 " + value.toString() + " 不是数字");
    return *number;
}

void printFormatAddName(QStringList& names, const QString& content)
{
    // Names are stored trimmed because drawItem and drawListColumn look them up trimmed.
    if (!content.isEmpty()) names.append(content.trimmed());
}

template <typename Value>
const Value* printFormatLookup(const std::vector<std::pair<QString, Value>>& values, const QString& name)
{
    for (const auto& [key, value] : values) {
        if (key == name) return &value;
    }
    // Null means the name has no value, as when its query is not stored; the drawing code then
    // prints nothing.
    return nullptr;
}

QString printFormatQuery(const QString& stored, const PrintCondition& condition)
{
    if (stored.isEmpty()) return QString();
    // The stored text must end where a Where clause can follow, so it can hold none of its own:
    // "SELECT * FROM A" with "ID = ?" becomes "SELECT * FROM A Where ID = ?".
    return condition.text.isEmpty() ? stored : stored + " Where " + condition.text;
}

QVariantList printFormatParams(const PrintCondition& condition)
{
    // Without condition text the query has no places for values, so these are dropped with it.
    return condition.text.isEmpty() ? QVariantList() : condition.values;
}

// The number as the printer prints it (a blank where the sign would stand) and the text its
// alignment is measured on (without that blank).
std::pair<QString, QString> printFormatNumberTexts(double value)
{
    const QString printed = PrintedNumberText(value);
    return {printed, printed.startsWith(u' ') ? printed.mid(1) : printed};
}

void printFormatAligned(Canvas& printer, const PrintItem& item, double y, const QString& printed, const QString& measured)
{
    // 对齐 1 is right, 2 is centred, others start at L. With L 10, W 30 and text 8 wide, x is 32 or
    // 21; text 36 wide starts at 4 when right-aligned, left of L.
    double x = item.L;
    if (item.对齐 == 1) x = item.L + item.W - printer.TextWidth(measured);
    else if (item.对齐 == 2) x = item.L + (item.W - printer.TextWidth(measured)) / 2;
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.Print(printed);
}

// A wrapped field: pieces that reach the width W, lines h × 行间距 apart, breaks at CR LF.
void printFormatWrapped(Canvas& printer, const PrintItem& item, double top, const QString& text)
{
    const double h = printer.TextHeight(QStringLiteral("的"));
    // The height of one fixed character keeps the step the same whatever the text: 4 mm at 行间距 1.5
    // gives 4 + 4 × 0.5 = 6.
    const double step = h + h * (item.行间距 - 1);
    double y = top;
    auto put = [&](const QString& piece) {
        printer.setCurrentX(item.L);
        printer.setCurrentY(y);
        printer.Print(piece);
    };
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        QString piece;
        for (qsizetype i = 0; i < line.size(); ++i) {
            piece += line[i];
            // A character outside the basic plane takes two QChars; they are added together, so
            // that no half is measured or printed alone.
            if (line[i].isHighSurrogate() && i + 1 < line.size()) piece += line[++i];
            // The character that reaches W still belongs to the piece: with 4 mm characters and W
            // 10, three are printed, 12 mm wide.
            if (printer.TextWidth(piece) >= item.W) {
                put(piece);
                piece.clear();
                y += step;
            }
        }
        if (!piece.isEmpty()) put(piece);
        y += step;
    }
}

class PrintFormatPage {
public:
    // Apart from the footer's top the members are references, so format, data and picture must
    // outlive the page. A height of 280 and 底部 20 put that top at 260.
    PrintFormatPage(Canvas& printer, const PrintFormat& format, const PrintDocumentData& data, double scaleHeight,
                    const PrintPictureSource& picture)
        : printer_(printer), format_(format), data_(data), footerTop_(scaleHeight - format.底部), picture_(picture)
    {
    }

    void drawItems(const std::vector<PrintItem>& items, int pageNo)
    {
        for (const PrintItem& item : items) drawItem(item, pageNo);
    }

    // Prints rows from rowIndex on until the page is full (then the page is closed) or the rows end.
    void drawListBand(size_t& rowIndex)
    {
        for (const PrintVLine& line : data_.vLines) {
            printFormatSetPen(printer_, line.pen);
            printer_.Line(line.x, format_.头部, line.x, footerTop_);
        }
        int rowOnPage = 0;
        while (rowIndex < data_.listRows.size()) {
            // 头部 30 and 列表 7 put the third row at 44; an item with T 1.5 prints at 45.5.
            const double y0 = format_.头部 + double(rowOnPage) * format_.列表;
            for (const PrintHLine& line : data_.hLines) {
                printFormatSetPen(printer_, line.pen);
                printer_.Line(line.x1, y0 + line.y, line.x2, y0 + line.y);
            }
            // No font is set here: columns print in the font left by the last item that drawItems
            // went through.
            for (const PrintItem* item : data_.listItems) drawListColumn(*item, rowIndex, y0 + item->T);
            ++rowIndex;
            // A full page is closed even if its last row was the final one; when the rows end
            // earlier the page stays open.
            if (++rowOnPage >= data_.rowsPerPage) {
                printer_.NewPage();
                return;
            }
        }
    }

private:
    void drawListColumn(const PrintItem& item, size_t rowIndex, double y)
    {
        if (item.类别 == "列表文字") {
            printFormatAligned(printer_, item, y, item.内容, item.内容);
        } else if (item.类别 == "序号") {
            // Numbering runs on over the pages: with 20 rows a page, the second page starts at 21.
            const qint64 number = qint64(rowIndex) + 1;
            if (!item.FormatString.isEmpty()) {
                const QString text = FormatValue(number, item.FormatString);
                printFormatAligned(printer_, item, y, text, text);
            } else {
                const auto [printed, measured] = printFormatNumberTexts(double(number));
                printFormatAligned(printer_, item, y, printed, measured);
            }
        } else if (item.类别 == "列表字段") {
            const qsizetype column = data_.listFields.indexOf(item.内容.trimmed());
            if (item.内容.trimmed().isEmpty() || column < 0) return;
            const QString& value = data_.listRows[rowIndex][column];
            const QString text = item.FormatString.isEmpty() ? value : FormatValue(value, item.FormatString);
            printFormatAligned(printer_, item, y, text, text);
        }
    }

    void drawText(const PrintItem& item, double y, const QString& text) { printFormatAligned(printer_, item, y, text, text); }

    // A number: formatted when the item has a pattern, else as the printer prints numbers.
    void drawNumber(const PrintItem& item, double y, const QString& exact)
    {
        if (!item.FormatString.isEmpty()) return drawText(item, y, FormatValue(exact, item.FormatString));
        const auto [printed, measured] = printFormatNumberTexts(exact.toDouble());
        printFormatAligned(printer_, item, y, printed, measured);
    }

    void drawItem(const PrintItem& item, int pageNo)
    {
        // Font and position are set before the kind is tested, so list items change them too,
        // although they print later in drawListColumn.
        printFormatApplyFont(printer_, item);
        const bool footer = item.类别.contains("底部");
        const double offset = footer ? footerTop_ : 0;
        const double y = offset + item.T;
        printer_.setCurrentY(y);
        // "底部合计" becomes "合计" and is looked up among the footer values; with the footer's top at
        // 260, T 5 prints at 265.
        const QString kind = footer && item.类别.startsWith("底部") ? item.类别.mid(2) : item.类别;
        static const QStringList kKinds{"文字", "时间", "页码", "页数", "图片", "线段", "字段", "合计", "大写"};
        if (!kKinds.contains(kind) || (footer && !item.类别.startsWith("底部"))) return;
        const QString name = item.内容.trimmed();
        if (kind == "文字") {
            drawText(item, y, item.内容);
        } else if (kind == "时间") {
            const QDateTime now = Now();
            drawText(item, y, item.FormatString.isEmpty() ? DefaultDateTimeText(now) : FormatValue(now, item.FormatString));
        } else if (kind == "页码") {
            drawNumber(item, y, QString::number(pageNo));
        } else if (kind == "页数") {
            drawNumber(item, y, QString::number(data_.pageCount));
        } else if (kind == "字段") {
            const QString* value = printFormatLookup(footer ? data_.footerValues : data_.headerValues, name);
            if (!value) return;
            if (item.换行) printFormatWrapped(printer_, item, y, *value);
            else drawText(item, y, item.FormatString.isEmpty() ? *value : FormatValue(*value, item.FormatString));
        } else if (kind == "合计") {
            // The sum covers the whole list, not the page, and is the same on every page.
            if (const Decimal* sum = printFormatLookup(footer ? data_.footerTotals : data_.totals, name))
                drawNumber(item, y, sum->toPlainString());
        } else if (kind == "大写") {
            if (const QString* words = printFormatLookup(footer ? data_.footerCapitals : data_.capitals, name))
                drawText(item, y, *words);
        } else if (kind == "图片") {
            if (picture_) printer_.PaintPicture(picture_(item.内容, item.W, item.H), item.L, y);
        } else if (kind == "线段") {
            printFormatSetPen(printer_, printFormatLineStyle(item));
            // For a line, W and H are the second point, not a size, so the footer's offset is
            // added to H as well.
            printer_.Line(item.L, y, item.W, offset + item.H);
        }
    }

    Canvas& printer_;
    const PrintFormat& format_;
    const PrintDocumentData& data_;
    double footerTop_;
    const PrintPictureSource& picture_;
};

// Sorts the items by kind into the name lists, the list columns and the list lines.
void printFormatCollect(const std::vector<PrintItem>& items, PrintDocumentData& data, PrintNameLists& names)
{
    for (const PrintItem& item : items) {
        const QString& kind = item.类别;
        if (kind == "字段") printFormatAddName(names.headerFields, item.内容);
        else if (kind == "底部字段") printFormatAddName(names.footerFields, item.内容);
        else if (kind == "合计") printFormatAddName(names.totalFields, item.内容);
        else if (kind == "大写") printFormatAddName(names.capitalFields, item.内容);
        else if (kind == "底部合计") printFormatAddName(names.footerTotalFields, item.内容);
        else if (kind == "底部大写") printFormatAddName(names.footerCapitalFields, item.内容);
        else if (kind == "列表线段") {
            // This branch stands before the test for 列表, which the kind contains too; otherwise
            // lines would land in listItems. Equal L and W make a vertical line, equal T and H a
            // horizontal one, and a slanted line is left out.
            if (item.L == item.W) data.vLines.push_back({item.L, printFormatLineStyle(item)});
            else if (item.T == item.H) data.hLines.push_back({item.T, item.L, item.W, printFormatLineStyle(item)});
        } else if (kind.contains("列表") || kind == "序号") {
            data.listItems.push_back(&item);
            if (kind == "列表字段") printFormatAddName(data.listFields, item.内容);
        }
    }
}

// Starting from zero entries makes a list without rows print zero totals instead of nothing.
PrintNamedSums printFormatZeroSums(const QStringList& names)
{
    PrintNamedSums sums;
    for (const QString& name : names) sums.emplace_back(name, Decimal());
    return sums;
}

void printFormatAddRow(PrintNamedSums& sums, const Row& row)
{
    for (auto& [name, sum] : sums) sum = sum.plus(printFormatNumber(row.value(printFormatColumn(row, name)), name));
}

PrintNamedTexts printFormatCapitals(const PrintNamedSums& sums)
{
    PrintNamedTexts words;
    for (const auto& [name, sum] : sums) words.emplace_back(name, AmountInCapitals(sum.toPlainString()));
    return words;
}

} // namespace

int PrintFormatRowsPerPage(double printableHeight, float header, float row, float footer)
{
    const double rowMm = std::nearbyint(double(row));
    // A row height that rounds to 0 would divide by zero; one row a page is the floor, which also
    // keeps the list moving on.
    if (rowMm < 1) return 1;
    const double areaMm = std::nearbyint(printableHeight - double(header) - double(footer));
    // 280 high with 30 and 20 taken leaves 230; rows of 7 give 32.86, so 32.
    const double rows = std::floor(areaMm / rowMm);
    return rows < 1 ? 1 : int(std::min(rows, 2147483647.0));
}

bool PrintFormatDocument(Canvas& printer, const PrintFormat& format, const std::vector<PrintItem>& items,
                         const PrintCondition& condition, const PrintCondition& listCondition,
                         const PrintPictureSource& picture)
{
    printer.setScaleMode(ScaleUnit::Millimeters);
    const double scaleHeight = printer.ScaleHeight();
    const QString headerQuery = printFormatQuery(format.Sql, condition);
    const QString listQuery = printFormatQuery(format.LSql, listCondition);

    PrintDocumentData data;
    if (!listQuery.isEmpty()) data.rowsPerPage = PrintFormatRowsPerPage(scaleHeight, format.头部, format.列表, format.底部);
    PrintNameLists names;
    printFormatCollect(items, data, names);

    if ((!names.headerFields.isEmpty() || !names.footerFields.isEmpty()) && !headerQuery.isEmpty()) {
        const std::optional<Row> first = db().queryOne(headerQuery, printFormatParams(condition));
        // Nothing has been drawn yet, so false means no page was started.
        if (!first) return false;
        for (const QString& name : names.headerFields)
            data.headerValues.emplace_back(name, first->text(printFormatColumn(*first, name)));
        for (const QString& name : names.footerFields)
            data.footerValues.emplace_back(name, first->text(printFormatColumn(*first, name)));
    }

    // Fixed texts and row numbers alone do not call for the list query; without a 列表字段 the band is
    // not drawn.
    const bool listNeeded = !data.listFields.isEmpty() || !names.totalFields.isEmpty() || !names.capitalFields.isEmpty()
                            || !names.footerTotalFields.isEmpty() || !names.footerCapitalFields.isEmpty();
    if (listNeeded && !listQuery.isEmpty()) {
        data.totals = printFormatZeroSums(names.totalFields);
        data.footerTotals = printFormatZeroSums(names.footerTotalFields);
        data.capitalSums = printFormatZeroSums(names.capitalFields);
        data.footerCapitalSums = printFormatZeroSums(names.footerCapitalFields);
        for (const Row& row : db().query(listQuery, printFormatParams(listCondition))) {
            QStringList values;
            values.reserve(data.listFields.size());
            for (const QString& name : data.listFields) values.append(row.text(printFormatColumn(row, name)));
            data.listRows.push_back(std::move(values));
            printFormatAddRow(data.totals, row);
            printFormatAddRow(data.footerTotals, row);
            printFormatAddRow(data.capitalSums, row);
            printFormatAddRow(data.footerCapitalSums, row);
        }
        data.capitals = printFormatCapitals(data.capitalSums);
        data.footerCapitals = printFormatCapitals(data.footerCapitalSums);
        if (!data.listFields.isEmpty()) {
            const size_t rows = data.listRows.size();
            const size_t perPage = size_t(data.rowsPerPage);
            // Rounded up to match drawListBand: 45 rows at 20 a page give (45 + 19) / 20 = 3
            // pages. No rows still give one page for the header and footer.
            data.pageCount = std::max(1, int((rows + perPage - 1) / perPage));
        }
    }

    PrintFormatPage page(printer, format, data, scaleHeight, picture);
    size_t rowIndex = 0;
    // rowIndex continues where the last page stopped: 0, 20, 40 in that example. Without list
    // fields there is one page and NewPage is not called.
    for (int pageNo = 1; pageNo <= data.pageCount; ++pageNo) {
        page.drawItems(items, pageNo);
        if (!data.listFields.isEmpty()) page.drawListBand(rowIndex);
    }
    return true;
}
