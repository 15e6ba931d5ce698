// The formatting of one cell: font, fill, borders, alignment and number format.
// Whatever a workbook file holds beyond these (theme colours, font families, protection) is
// kept as read, so a format changed in one property writes back unchanged in the others.
#pragma once
#include <QByteArray>
#include <QColor>
#include <QString>

namespace xl {

// Same order as the writer library's alignment and border codes.
enum class HAlign : quint8 { General, Left, Center, Right, Fill, Justify, CenterAcross, Distributed };
enum class VAlign : quint8 { Bottom, Top, Center, Justify, Distributed };
enum class BorderLine : quint8 {
    None, Thin, Medium, Dashed, Dotted, Thick, Double, Hair,
    MediumDashed, DashDot, MediumDashDot, DashDotDot, MediumDashDotDot, SlantDashDot
};

// A colour as a workbook stores it.
struct XColor {
    enum class Kind : quint8 { None, Rgb, Theme, Indexed, Auto };
    Kind kind = Kind::None;
    QRgb argb = 0;     // Rgb
    int index = 0;     // Theme or Indexed
    double tint = 0;

    static XColor rgb(const QColor& c);
    bool isSet() const { return kind != Kind::None; }
    // Plain colours and the legacy palette; an invalid colour for theme and automatic colours.
    QColor toQColor() const;
    bool operator==(const XColor&) const = default;
};

struct FontFormat {
    QString name = QStringLiteral("Calibri");
    double size = 11;
    bool bold = false, italic = false, strike = false;
    QString underline;      // "", "single", "double", "singleAccounting", "doubleAccounting"
    XColor color;
    QString extraXml;       // family, charset, scheme ... as read
    bool operator==(const FontFormat&) const = default;
};

struct FillFormat {
    QString pattern = QStringLiteral("none");   // "none", "solid", "gray125", ...
    XColor fg, bg;
    QString rawXml;         // a gradient fill, kept whole
    bool operator==(const FillFormat&) const = default;
};

struct BorderEdge {
    BorderLine line = BorderLine::None;
    XColor color;
    bool operator==(const BorderEdge&) const = default;
};

struct BorderFormat {
    BorderEdge left, right, top, bottom;
    QString extraXml;       // diagonal, vertical, horizontal
    QString extraAttrs;     // diagonalUp="1" ...
    bool operator==(const BorderFormat&) const = default;
};

struct CellFormat {
    FontFormat font;
    FillFormat fill;
    BorderFormat border;
    QString numberFormat = QStringLiteral("General");
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    bool shrink = false;
    int indent = 0;
    int rotation = 0;
    QString alignExtraAttrs; // readingOrder, justifyLastLine ...
    QString xfExtraAttrs;    // xfId, quotePrefix, pivotButton ...
    QString protectionXml;

    // The fill colour of a solid fill; invalid when the cell has no plain fill.
    QColor fillColor() const;
    void setFillColor(const QColor& c); // invalid: no fill
    void setBorders(BorderLine line, const QColor& color = QColor());
    // A text that is equal for equal formats, for finding a format already in a workbook.
    QByteArray key() const;
    bool operator==(const CellFormat&) const = default;
};

// The number-format code of a built-in format id (0 "General", 2 "0.00", 49 "@"); empty if unknown.
QString builtinNumberFormat(int id);
// The built-in id of a format code, or -1.
int builtinNumberFormatId(const QString& code);
// Whether a number-format code shows a date or time.
bool isDateFormat(const QString& code);
bool isTextFormat(const QString& code);

QString borderLineName(BorderLine line);
BorderLine borderLineFromName(QStringView name);
QString hAlignName(HAlign a);
HAlign hAlignFromName(QStringView name);
QString vAlignName(VAlign a);
VAlign vAlignFromName(QStringView name);

} // namespace xl
