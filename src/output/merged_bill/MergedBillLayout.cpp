/*
 * Reads the bill layout from a GBK text file into LayoutItem records. ReadLayoutFile fetches the
 * bytes and ParseLayout decodes them, splits them into one flat list of values and takes eight
 * values per item. Bad input throws a NumberedError, so no partial layout is returned.
 */
#include "output/merged_bill/MergedBillLayout.h"

#include "platform/NumberedError.h"
#include "platform/Paths.h"
#include "platform/SmallFile.h"

#include <QFile>
#include <QStringDecoder>
#include <cmath>

namespace {

// The values of the text in order; a blank line holds none.
QStringList mergedBillLayoutValues(const QString& text)
{
    // Commas and line ends both separate values, so an item may run over several lines. "a,,b"
    // gives an empty value in the middle, but a comma at the end of a line adds none.
    QStringList values;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= n) break;
        if (text[i] == '\r' || text[i] == '\n') {
            ++i;
            continue;
        }
        QString value;
        if (text[i] == '"') {
            const qsizetype close = text.indexOf('"', i + 1);
            // Quoted text keeps its commas and spaces; without a closing quote it runs to the end
            // of the whole text.
            const qsizetype end = close < 0 ? n : close;
            value = text.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            // Anything between the closing quote and the separator is dropped.
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
            value = text.mid(start, i - start).trimmed();
        }
        if (i < n && text[i] == ',') ++i;
        values.push_back(value);
    }
    return values;
}

double mergedBillLayoutNumber(const QString& value)
{
    // An empty value counts as 0; other text that is not a number raises error 13.
    if (value.isEmpty()) return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) throw NumberedError(13, QStringLiteral("类型不匹配"));
    return number;
}

int mergedBillLayoutWhole(const QString& value)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double number = std::nearbyint(mergedBillLayoutNumber(value));
    if (std::abs(number) > 2147483647.0) throw NumberedError(6, QStringLiteral("溢出"));
    return int(number);
}

} // namespace

QString LayoutFileName() { return QStringLiteral("HBDDPrint.INI"); }

std::vector<LayoutItem> ParseLayout(const QByteArray& gbkText)
{
    QStringDecoder gbk("GBK");
    const QStringList values = mergedBillLayoutValues(gbk.decode(gbkText));
    std::vector<LayoutItem> items;
    for (qsizetype at = 0; at < values.size(); at += 8) {
        // Tested before another item is read, so exactly kMaxLayoutItems items still load.
        if (int(items.size()) == kMaxLayoutItems) throw NumberedError(9, QStringLiteral("下标越界"));
        // With 20 values the third item would need 24, so the parse fails here instead of reading
        // past the list.
        if (at + 8 > values.size()) throw NumberedError(62, QStringLiteral("输入超出文件尾"));
        LayoutItem item;
        item.ItemName = values[at];
        item.Kind = mergedBillLayoutWhole(values[at + 1]);
        item.Shown = mergedBillLayoutWhole(values[at + 2]);
        // Shown is held to the 16-bit range, while Kind may use the whole int range.
        if (item.Shown < -32768 || item.Shown > 32767) throw NumberedError(6, QStringLiteral("溢出"));
        // Top comes before Left in the file; swapping these two reads would mirror the positions.
        item.Top = mergedBillLayoutNumber(values[at + 3]);
        item.Left = mergedBillLayoutNumber(values[at + 4]);
        item.FontName = values[at + 5];
        item.FontSize = mergedBillLayoutNumber(values[at + 6]);
        item.Text = values[at + 7];
        items.push_back(item);
    }
    return items;
}

std::vector<LayoutItem> ReadLayoutFile()
{
    const std::optional<QByteArray> bytes = ReadSmallFile(besideProgramForRead(LayoutFileName()));
    // A file that is not read raises error 53, whereas an empty one gives an empty layout.
    if (!bytes) throw NumberedError(53, QStringLiteral("文件未找到"));
    return ParseLayout(*bytes);
}
