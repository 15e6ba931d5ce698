/*
 * Converts between A1 texts and row and column numbers, refusing what lies outside the sheet.
 */
#include "platform/workbook/CellAddress.h"

namespace xl {

QString columnName(int col)
{
    if (col < 1 || col > kMaxCols) return {};
    QString out;
    while (col > 0) {
        // Letters run from 1 to 26 with no zero, hence the col - 1: 28 gives remainder 1 (B), then
        // 1 gives A, so "AB".
        const int rem = (col - 1) % 26;
        out.prepend(QChar(u'A' + rem));
        col = (col - 1) / 26;
    }
    return out;
}

int columnNumber(QStringView letters)
{
    // Three letters reach the last column, XFD = 24*676 + 6*26 + 4 = 16384, and keep n far from
    // overflow.
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z') return 0;
        n = n * 26 + (c - u'A' + 1);
    }
    return n <= kMaxCols ? n : 0;
}

QString cellName(int row, int col) { return columnName(col) + QString::number(row); }

namespace {
// Parses one cell reference such as "B2" or "$B$2".
bool parseCell(QStringView s, int& row, int& col)
{
    // row and col hold a usable address only when this returns true.
    qsizetype i = 0;
    if (i < s.size() && s[i] == u'$') ++i;
    const qsizetype lettersStart = i;
    while (i < s.size() && s[i].isLetter() && s[i].unicode() < 128) ++i;
    col = columnNumber(s.mid(lettersStart, i - lettersStart));
    if (col == 0) return false;
    if (i < s.size() && s[i] == u'$') ++i;
    const QStringView digits = s.mid(i);
    // Seven digits are enough for kMaxRows and fit an int. Having no digits fails too, so whole
    // columns such as "A:B" are refused.
    if (digits.isEmpty() || digits.size() > 7) return false;
    for (QChar d : digits)
        if (d < u'0' || d > u'9') return false;
    row = digits.toInt();
    return row >= 1 && row <= kMaxRows;
}
} // namespace

std::optional<CellRange> CellRange::parse(QStringView a1)
{
    const QStringView text = a1.trimmed();
    const qsizetype colon = text.indexOf(u':');
    CellRange r;
    if (colon < 0) {
        if (!parseCell(text, r.firstRow, r.firstCol)) return std::nullopt;
        r.lastRow = r.firstRow;
        r.lastCol = r.firstCol;
        return r;
    }
    int r1, c1, r2, c2;
    if (!parseCell(text.left(colon), r1, c1) || !parseCell(text.mid(colon + 1), r2, c2)) return std::nullopt;
    // The corners may come in any order: "C3:A1" becomes A1:C3, as isValid requires.
    return CellRange{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
}

QString CellRange::toA1() const
{
    const QString first = cellName(firstRow, firstCol);
    return isSingleCell() ? first : first + u':' + cellName(lastRow, lastCol);
}

} // namespace xl
