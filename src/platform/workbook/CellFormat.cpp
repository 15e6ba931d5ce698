/*
 * Translates cell formatting between the codes and names a workbook uses and the program's own
 * colours and enums. Colours pass through XColor, which keeps the workbook's kind of colour and
 * gives a QColor only where one can be worked out from the value itself or the legacy palette.
 * Fill and border setters replace whole groups of properties, so no remains of an earlier fill or
 * edge are mixed in. The name lookups use tables indexed by enum value, and unknown names fall
 * back to a default.
 */
#include "platform/workbook/CellFormat.h"

#include <QHash>
#include <array>

namespace xl {

namespace {
// The legacy palette that indexed colours refer to.
constexpr std::array<QRgb, 64> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

const QHash<int, QString>& builtinFormats()
{
    static const QHash<int, QString> table = {
        {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
        {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"}, {12, "# ?/?"}, {13, "# ?\?/??"},
        {14, "mm-dd-yy"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"},
        {18, "h:mm AM/PM"}, {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "m/d/yy h:mm"},
        {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"}, {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mmss.0"},
        {48, "##0.0E+0"}, {49, "@"},
    };
    return table;
}

// Position is the enum value in this table and the two below, so a change to the order of
// BorderLine, HAlign or VAlign must be made here as well.
const std::array<const char*, 14> kBorderNames = {
    "", "thin", "medium", "dashed", "dotted", "thick", "double", "hair",
    "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot"};
const std::array<const char*, 8> kHNames = {
    "general", "left", "center", "right", "fill", "justify", "centerContinuous", "distributed"};
const std::array<const char*, 5> kVNames = {"bottom", "top", "center", "justify", "distributed"};

// 17 significant digits write a double exactly, so two tints that differ at all give different
// texts.
void appendColor(QByteArray& out, const XColor& c)
{
    out += char('0' + int(c.kind));
    out += QByteArray::number(c.argb, 16) + ',' + QByteArray::number(c.index) + ',' + QByteArray::number(c.tint, 'g', 17);
    out += ';';
}
} // namespace

XColor XColor::rgb(const QColor& c)
{
    XColor x;
    // An invalid colour stays Kind::None, that is, not set.
    if (!c.isValid()) return x;
    x.kind = Kind::Rgb;
    // Alpha is forced to opaque, so a translucent colour loses its transparency.
    x.argb = c.rgb() | 0xFF000000u;
    return x;
}

// The tint is not applied. Theme and automatic colours, and indexes outside the 64 palette
// entries, give an invalid colour.
QColor XColor::toQColor() const
{
    switch (kind) {
    case Kind::Rgb: return QColor::fromRgb(argb | 0xFF000000u);
    case Kind::Indexed:
        if (index >= 0 && index < int(kPalette.size())) return QColor::fromRgb(kPalette[size_t(index)] | 0xFF000000u);
        return {};
    default: return {};
    }
}

QColor CellFormat::fillColor() const
{
    // A solid fill shows its foreground colour. A gradient held in rawXml has no single colour to
    // report.
    if (fill.pattern != QLatin1String("solid") || !fill.rawXml.isEmpty()) return {};
    return fill.fg.toQColor();
}

void CellFormat::setFillColor(const QColor& c)
{
    // Starting from an empty fill also drops a gradient's rawXml, which would otherwise make
    // fillColor report no colour.
    fill = FillFormat();
    if (!c.isValid()) return;
    fill.pattern = QStringLiteral("solid");
    fill.fg = XColor::rgb(c);
    fill.bg.kind = XColor::Kind::Indexed;
    fill.bg.index = 64;
}

void CellFormat::setBorders(BorderLine line, const QColor& color)
{
    BorderEdge e;
    e.line = line;
    // With no line the colour is ignored and the edge equals a default one; a line without a valid
    // colour gets the automatic one. Diagonals in extraXml are left as they are.
    if (line != BorderLine::None) {
        if (color.isValid()) e.color = XColor::rgb(color);
        else e.color.kind = XColor::Kind::Auto;
    }
    border.left = border.right = border.top = border.bottom = e;
}

QByteArray CellFormat::key() const
{
    QByteArray k;
    k += font.name.toUtf8() + '\x1f' + QByteArray::number(font.size, 'g', 17) + '\x1f';
    k += char('0' + font.bold) + char('0' + font.italic) + char('0' + font.strike);
    k += font.underline.toUtf8() + '\x1f';
    appendColor(k, font.color);
    k += font.extraXml.toUtf8() + '\x1f';
    k += fill.pattern.toUtf8() + '\x1f';
    appendColor(k, fill.fg);
    appendColor(k, fill.bg);
    k += fill.rawXml.toUtf8() + '\x1f';
    for (const BorderEdge* e : {&border.left, &border.right, &border.top, &border.bottom}) {
        k += char('a' + int(e->line));
        appendColor(k, e->color);
    }
    k += border.extraXml.toUtf8() + '\x1f' + border.extraAttrs.toUtf8() + '\x1f';
    k += numberFormat.toUtf8() + '\x1f';
    k += char('a' + int(hAlign)) + char('a' + int(vAlign)) + char('0' + wrap) + char('0' + shrink);
    k += QByteArray::number(indent) + ',' + QByteArray::number(rotation) + '\x1f';
    k += alignExtraAttrs.toUtf8() + '\x1f' + xfExtraAttrs.toUtf8() + '\x1f' + protectionXml.toUtf8();
    return k;
}

QString builtinNumberFormat(int id) { return builtinFormats().value(id); }

int builtinNumberFormatId(const QString& code)
{
    // The code must match exactly: "0.00%" gives 10, while a code with an added blank gives -1.
    const auto& table = builtinFormats();
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.value() == code) return it.key();
    return -1;
}

bool isDateFormat(const QString& code)
{
    // Date and time letters outside quoted text, escapes and [colour] sections.
    bool inQuote = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (inQuote) {
            if (c == u'"') inQuote = false;
            continue;
        }
        // Quoted text and the character after \, _ or * are passed over, so 0.0"days" and 0\d are
        // not dates, while yyyy-mm-dd is.
        if (c == u'"') inQuote = true;
        else if (c == u'\\' || c == u'_' || c == u'*') ++i;
        else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            // Elapsed time such as [h]:mm counts as time. Other sections are skipped whole, or the
            // d in [Red] would make a number format look like a date.
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (inner == u"h" || inner == u"hh" || inner == u"m" || inner == u"mm" || inner == u"s" || inner == u"ss")
                return true;
            // With no closing bracket end is -1; continuing from there would restart the scan at
            // the first character without end.
            if (end < 0) break;
            i = end;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) return true;
    }
    return false;
}

bool isTextFormat(const QString& code) { return code == u"@"; }

QString borderLineName(BorderLine line) { return QString::fromLatin1(kBorderNames[size_t(line)]); }

BorderLine borderLineFromName(QStringView name)
{
    // Starts at 1 because entry 0, for None, is the empty name; an empty or unknown name ends up
    // as None anyway.
    for (size_t i = 1; i < kBorderNames.size(); ++i)
        if (name == QLatin1String(kBorderNames[i])) return BorderLine(i);
    return BorderLine::None;
}

QString hAlignName(HAlign a) { return QString::fromLatin1(kHNames[size_t(a)]); }

HAlign hAlignFromName(QStringView name)
{
    for (size_t i = 0; i < kHNames.size(); ++i)
        if (name == QLatin1String(kHNames[i])) return HAlign(i);
    return HAlign::General;
}

QString vAlignName(VAlign a) { return QString::fromLatin1(kVNames[size_t(a)]); }

VAlign vAlignFromName(QStringView name)
{
    for (size_t i = 0; i < kVNames.size(); ++i)
        if (name == QLatin1String(kVNames[i])) return VAlign(i);
    return VAlign::Bottom;
}

} // namespace xl
