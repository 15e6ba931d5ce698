/*
 * Moves the cell references in a formula while copying all other text unchanged, in one scan from
 * left to right. shiftFormula cuts the text into tokens, parseCell, parseColumn and parseRow
 * decide whether a token is a reference, and shifted turns each part back into text with its
 * offset added. A part that leaves the sheet raises a flag, and the reference it belongs to is
 * then replaced as a whole.
 */
#include "platform/workbook/FormulaShift.h"

#include "platform/workbook/CellAddress.h"

namespace xl::detail {

namespace {

// $ and . belong to names so that "$A$1" and "my.A1" each arrive as one token; split at the dot,
// the A1 in "my.A1" would be shifted as a cell.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\'; }

struct Part {
    bool absolute = false;
    int value = 0; // column or row number
};

// "$AB" or "AB" -> column; "$12" or "12" -> row.
bool parseColumn(QStringView s, Part& p)
{
    p.absolute = s.startsWith(u'$');
    p.value = columnNumber(p.absolute ? s.mid(1) : s);
    return p.value > 0;
}

bool parseRow(QStringView s, Part& p)
{
    p.absolute = s.startsWith(u'$');
    const QStringView digits = p.absolute ? s.mid(1) : s;
    // Seven digits fit in an int, so toInt cannot overflow; the range check below then rejects row
    // 0.
    if (digits.isEmpty() || digits.size() > 7) return false;
    for (QChar c : digits)
        if (!c.isDigit()) return false;
    p.value = digits.toInt();
    return p.value >= 1 && p.value <= kMaxRows;
}

// "$A$1" -> column part and row part.
bool parseCell(QStringView s, Part& col, Part& row)
{
    // A leading $ belongs to the column, so the letters are counted after it. For "$AB$12" i stops
    // at 3, giving "$AB" and "$12".
    qsizetype i = s.startsWith(u'$') ? 1 : 0;
    while (i < s.size() && s[i].isLetter()) ++i;
    if (i < s.size() && s[i] == u'$') {
        if (!parseColumn(s.left(i), col)) return false;
        return parseRow(s.mid(i), row);
    }
    return parseColumn(s.left(i), col) && parseRow(s.mid(i), row);
}

// bad is set but never cleared, so one flag gathers the outcome of both parts of a reference. The
// text for an out-of-range part is meaningless, so callers test bad before using it.
QString shifted(const Part& p, int offset, bool column, bool& bad)
{
    const int v = p.absolute ? p.value : p.value + offset;
    if (v < 1 || v > (column ? kMaxCols : kMaxRows)) bad = true;
    const QString text = column ? columnName(v) : QString::number(v);
    return p.absolute ? u'$' + text : text;
}

} // namespace

QString shiftFormula(const QString& formula, int rowOffset, int colOffset)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = formula.size();
    while (i < n) {
        const QChar c = formula[i];
        if (c == u'"' || c == u'\'') {
            // Strings and quoted sheet names are copied whole; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (formula[j] == c) {
                    if (j + 1 < n && formula[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            // An unclosed quote leaves j at n: mid stops at the end of the text and i becomes n +
            // 1, which ends the outer loop.
            out += formula.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (c == u'[') { // structured reference or external book
            const qsizetype j = formula.indexOf(u']', i);
            // In "[[#Data],[Q1]]" this takes "[[#Data]" first and "[Q1]" two steps later, so Q1 is
            // never read as a cell.
            const qsizetype end = j < 0 ? n : j + 1;
            out += formula.mid(i, end - i);
            i = end;
            continue;
        }
        if (!isNameChar(c)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && isNameChar(formula[j])) ++j;
        const QStringView token = QStringView(formula).mid(i, j - i);
        const QChar next = j < n ? formula[j] : QChar();
        bool bad = false;
        Part col, row, col2, row2;
        // Tested before parseCell because names can look like cells: LOG10( and Q1! must not move.
        if (next == u'(' || next == u'!') {
            out += token;                                    // function or sheet name
        } else if (parseCell(token, col, row)) {
            // "A1:B2" needs no pair handling: both corners come through here as tokens of their
            // own, with the colon copied between them.
            const QString ref = shifted(col, colOffset, true, bad) + shifted(row, rowOffset, false, bad);
            out += bad ? QStringLiteral("#REF!") : ref;
        } else if (next == u':' && j + 1 < n) {
            // Whole columns ("A:C") or whole rows ("1:3").
            qsizetype k = j + 1;
            while (k < n && isNameChar(formula[k])) ++k;
            const QStringView second = QStringView(formula).mid(j + 1, k - j - 1);
            // Whole columns are recognised only as a pair, since "A" alone may be a name. With
            // colOffset 1, "A:C" becomes "B:D", and i jumps past the second half so that it isn't
            // written twice.
            if (parseColumn(token, col) && parseColumn(second, col2)) {
                const QString ref = shifted(col, colOffset, true, bad) + u':' + shifted(col2, colOffset, true, bad);
                out += bad ? QStringLiteral("#REF!") : ref;
                i = k;
                continue;
            }
            if (parseRow(token, row) && parseRow(second, row2)) {
                const QString ref = shifted(row, rowOffset, false, bad) + u':' + shifted(row2, rowOffset, false, bad);
                out += bad ? QStringLiteral("#REF!") : ref;
                i = k;
                continue;
            }
            out += token;
        } else {
            out += token;                                    // a number, name or TRUE/FALSE
        }
        i = j;
    }
    return out;
}

} // namespace xl::detail
