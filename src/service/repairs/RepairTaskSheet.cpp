#include "service/repairs/RepairTaskSheet.h"

#include "platform/VbConvert.h"

#include <QStringList>

std::function<void(const RepairTaskSheetFill&)> ShowRepairTaskSheet;

namespace {

constexpr int kMargin = 90;   // added to a measured width before it is compared with a line

// Lines of `text` filled greedily one character at a time, each fitting `lineWidth`.
QStringList greedyLines(const QString& text, int lineWidth, double size, const SheetTextWidth& width)
{
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        if (line.isEmpty() || width(line + c, size) + kMargin <= lineWidth) {
            line += c;
            continue;
        }
        lines << line;
        line = c;
    }
    lines << line;
    return lines;
}

// Lines the count rule needs: whole line widths in the text's width, one more for a remainder.
int linesNeeded(const QString& text, int lineWidth, double size, const SheetTextWidth& width)
{
    const double w = width(text, size) + kMargin;
    const int whole = int(w / lineWidth);
    return whole + (w - double(whole) * lineWidth > 0 ? 1 : 0);
}

// Keeps the first `count` lines; a cut last line ends with "…" and still fits.
QStringList cut(QStringList lines, int count, int lineWidth, double size, const SheetTextWidth& width)
{
    if (lines.size() <= count) return lines;
    lines = lines.mid(0, count);
    QString& last = lines.last();
    while (!last.isEmpty() && width(last + QStringLiteral("…"), size) + kMargin > lineWidth) last.chop(1);
    last += QStringLiteral("…");
    return lines;
}

} // namespace

RepairTaskSheetFill FillRepairTaskSheet(const RepairTaskSheetInput& in, const SheetTextWidth& width)
{
    RepairTaskSheetFill f;
    auto& l2 = f.label2;
    const bool officeLines = in.blank || !in.internal;
    if (in.internal && !in.blank) l2[18] = in.deptName;
    if (officeLines && in.officeChosen) {
        l2[18] = in.officeName;
        f.label1[84] = in.officeName;
        f.label1[85] = QStringLiteral("地址：") + in.officeAddress;
        f.label1[89] = QStringLiteral("联系电话：") + in.officeTelephone;
    } else {
        f.label1[84] = f.label1[85] = f.label1[89] = QString();
    }
    f.label1[70] = in.companyName;
    f.label1[86] = in.companyNameEn;
    f.label1[82] = in.companyName + u' ' + in.companyNameEn;
    if (in.blank) return f;

    l2[20] = l2[21] = in.number;
    l2[0] = l2[13] = in.reporter;
    l2[8] = l2[12] = in.reportTime;
    l2[1] = l2[14] = in.address;
    l2[3] = in.telephone;
    l2[9] = in.receiver;
    if (!in.appointment.isEmpty()) {
        if (const auto at = parseVbDate(in.appointment)) {
            l2[2] = at->toString(QStringLiteral("yyyy-MM-dd"));
            l2[19] = at->toString(QStringLiteral("HH:mm"));
        } else {
            l2[2] = in.appointment;
        }
    }
    f.tickPrivate = in.privatePart;
    f.tickPublic = !in.privatePart;
    l2[15] = in.partCaption;

    // A line break in the entry becomes one blank (Qt's boxes hold a bare line feed).
    f.content = in.content;
    f.content.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    const QString& text = f.content;

    // The task sheet's four lines: one line on the second, two from the second, more from the first.
    const double page = RepairTaskSheetFill::kDesignFontSize;
    constexpr int task = RepairTaskSheetFill::kTaskLineWidth;
    if (width(text, page) + kMargin <= task) {
        l2[5] = text;
    } else {
        const int first = linesNeeded(text, task, page, width) < 3 ? 5 : 4;
        const QStringList lines = cut(greedyLines(text, task, page, width), 8 - first, task, page, width);
        for (int i = 0; i < lines.size(); ++i) l2[first + i] = lines[i];
    }

    // The receipt's two lines: one line moved midway, else the font lowered until two suffice.
    constexpr int receipt = RepairTaskSheetFill::kReceiptLineWidth;
    if (width(text, page) + kMargin <= receipt) {
        l2[16] = text;
        f.receiptFirstLineShift = RepairTaskSheetFill::kReceiptLineShift;
        return f;
    }
    double size = page;
    while (linesNeeded(text, receipt, size, width) > 2 && size > RepairTaskSheetFill::kLowestFontSize) size -= 1;
    f.pageFontSize = f.receiptFontSize = size;
    const QStringList lines = cut(greedyLines(text, receipt, size, width), 2, receipt, size, width);
    for (int i = 0; i < lines.size(); ++i) l2[16 + i] = lines[i];
    return f;
}
