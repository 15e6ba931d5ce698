// The drawing surface every printout and picture preview uses, with the behaviour that the
// stored print layouts were measured on (a Printer object and picture boxes): a coordinate unit, a current position that printed
// text moves on, a current font, pen and fill, and a document of pages that begin lazily (a page
// exists only once something is drawn on it, so a document never ends with a blank sheet).
// Backends: PrinterCanvas (system printer), PdfCanvas, ImageCanvas, RecordingCanvas.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPaintDevice;
class TextWidthMeter;

// Coordinate units, with their ScaleMode numbers (stored in layouts).
enum class ScaleUnit : int { Twips = 1, Pixels = 3, Millimeters = 6 };
// Paper orientation, with its stored numbers.
enum class PaperOrientation : int { Portrait = 1, Landscape = 2 };
// Line, Line ... B (box outline) and Line ... BF (box filled with the line's colour).
enum class LineShape { Line, Box, FilledBox };

// Line styles (DrawStyle) and fill styles (FillStyle), with their stored numbers.
namespace draw_style {
constexpr int Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Invisible = 5, InsideSolid = 6;
}
namespace fill_style {
constexpr int Solid = 0, Transparent = 1;
}
// The paper-size code of a size the user defined (Windows' DMPAPER_USER).
constexpr int kPaperUserDefined = 256;

// The current font as layouts name it: a Windows face name and a size in points.
struct CanvasFont {
    QString name = QStringLiteral("宋体");
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    // The installed font that stands for it (the name goes through the substitution table).
    QFont qfont() const;
    bool operator==(const CanvasFont&) const = default;
};

// Pen of lines, boxes, circles and points: colour, width in device dots (DrawWidth), DrawStyle.
struct CanvasPen {
    QColor color;
    int width = 1;
    int style = draw_style::Solid;
};

// A failure of the output device (no printer, a file that cannot be written); the caller reports it.
class CanvasError : public std::runtime_error {
public:
    explicit CanvasError(const QString& description) : std::runtime_error(description.toStdString()) {}
};

class Canvas {
public:
    Canvas() = default;
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Coordinates: unit, printable area in that unit, current position (origin at the top-left
    // corner of the printable area, y downward). Changing the unit keeps the physical position.
    ScaleUnit ScaleMode() const { return unit_; }
    void setScaleMode(ScaleUnit unit) { unit_ = unit; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    double CurrentX() const { return fromTwips(x_); }
    double CurrentY() const { return fromTwips(y_); }
    void setCurrentX(double x) { x_ = toTwips(x); }
    void setCurrentY(double y) { y_ = toTwips(y); }

    // Font. The size reads back as the device took it: whole device dots, converted to points.
    const CanvasFont& font() const { return font_; }
    QString FontName() const { return font_.name; }
    void setFontName(const QString& name);
    double FontSize() const { return font_.size; }
    void setFontSize(double points);
    bool FontBold() const { return font_.bold; }
    void setFontBold(bool on);
    bool FontItalic() const { return font_.italic; }
    void setFontItalic(bool on);
    bool FontUnderline() const { return font_.underline; }
    void setFontUnderline(bool on);
    bool FontStrikethru() const { return font_.strikethru; }
    void setFontStrikethru(bool on);

    // Pen and fill. DrawWidth counts device dots; styles 1 to 4 draw solid when it is above 1.
    int DrawWidth() const { return pen_.width; }
    void setDrawWidth(int dots) { pen_.width = dots < 1 ? 1 : dots; }
    int DrawStyle() const { return pen_.style; }
    void setDrawStyle(int style) { pen_.style = style; }
    QColor ForeColor() const { return pen_.color; }
    void setForeColor(const QColor& c) { pen_.color = c; }
    QColor FillColor() const { return fillColor_; }
    void setFillColor(const QColor& c) { fillColor_ = c; }
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }

    // Size of a text in the current font and unit (widest line; all lines).
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Prints a text with its top-left corner at the current position. With newline the position
    // then moves to the start of the next line (x = 0, y one line lower); without it (a
    // Print with a trailing ";") it stays on the line, just after the text. Line breaks inside the
    // text start new lines at x = 0. An empty text only moves the position.
    void Print(const QString& text = QString(), bool newline = true);
    // Prints a number in the printer's number form: a blank where the sign would stand, the general
    // form (no leading zero before the point), and a blank after it when the line continues.
    void PrintNumber(double value, bool newline = true);

    // A line, a box outline or a filled box between two points; no colour means ForeColor. An
    // outlined box is filled with FillColor when FillStyle is solid. The position moves to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<QColor> color = std::nullopt,
              LineShape shape = LineShape::Line);
    // A circle or ellipse: with aspect below 1 the radius is the horizontal one and the vertical
    // is radius × aspect; above 1 the radius is the vertical one. Filled as a box is.
    // The position moves to the centre.
    void Circle(double x, double y, double radius, std::optional<QColor> color = std::nullopt, double aspect = 1.0);
    // A single point DrawWidth dots wide. The position moves to it.
    void PSet(double x, double y, std::optional<QColor> color = std::nullopt);
    // A picture at its own size (15 twips per pixel), into a destination rectangle, or a part of it
    // (source in the current unit, measured on the picture's own size) into a destination.
    void PaintPicture(const QImage& picture, double x, double y);
    void PaintPicture(const QImage& picture, const QRectF& destination);
    void PaintPicture(const QImage& picture, const QRectF& destination, const QRectF& source);

    // Document. NewPage closes the page in hand; the next drawing starts a new sheet. EndDoc sends
    // the document; KillDoc discards it. Both, and NewPage, put the position back at (0, 0).
    void NewPage();
    void EndDoc();
    void KillDoc();
    // The number of the page being drawn, counted from 1 in each document.
    int Page() const { return pagesDone_ + 1; }
    // Ends one of several jobs printed after one dialog (last: the last of them). A printer takes
    // each as a job of its own; a file takes them as the pages of one document that the last ends,
    // since each job would write the file anew.
    void EndJob(bool last);
    // The document goes to a file, not to a printer.
    virtual bool WritesToFile() const { return false; }

    // Paper. The size code is Windows' (9 A4, 8 A3, 11 A5, 256 user-defined); a code the device
    // does not know is refused. Custom sizes are given upright (width below height as a rule);
    // the orientation turns them. Changes apply from the next page on.
    int PaperSize() const;
    bool setPaperSize(int code);
    void setPaperSize(const QPageSize& size);
    void setPaperSizeTwips(double width, double height);
    void setPaperSizeMm(double width, double height);
    QPageSize paper() const { return pageSize(); }
    PaperOrientation Orientation() const { return pageOrientation(); }
    void setOrientation(PaperOrientation o) { applyOrientation(o); }

    virtual QString DeviceName() const = 0;
    // Dots per inch of the device (pixels of the Pixels unit, dots of DrawWidth, font rounding).
    virtual double resolution() const = 0;

protected:
    // Everything below is in twips from the top-left corner of the printable area.
    virtual const QPaintDevice* measureDevice() const = 0;
    virtual QSizeF printableSizeTwips() const;
    virtual QPageSize pageSize() const { return paper_; }
    virtual void applyPageSize(const QPageSize& size) { paper_ = size; }
    virtual PaperOrientation pageOrientation() const { return orientation_; }
    virtual void applyOrientation(PaperOrientation o) { orientation_ = o; }
    // The paper of the page in hand turned by the orientation, in twips.
    QSizeF paperSizeTwips() const;

    // first: the first page of a document. Throws CanvasError when the device fails.
    virtual void beginPage(bool first) = 0;
    virtual void endDocument() = 0;
    virtual void abortDocument() = 0;
    virtual void drawText(const QPointF& topLeft, const QString& line, const CanvasFont& font, const QColor& color) = 0;
    virtual void drawLine(const QPointF& from, const QPointF& to, const CanvasPen& pen) = 0;
    virtual void drawBox(const QRectF& box, const CanvasPen& pen, std::optional<QColor> fill) = 0;
    virtual void drawEllipse(const QPointF& centre, double rx, double ry, const CanvasPen& pen, std::optional<QColor> fill) = 0;
    virtual void drawPoint(const QPointF& at, const CanvasPen& pen) = 0;
    virtual void drawPicture(const QRectF& target, const QImage& picture, const QRectF& sourcePixels) = 0;

    // Forgets the document in hand without telling the device (a picture box cleared).
    void resetDocument();

private:
    double unitTwips() const;
    double toTwips(double v) const { return v * unitTwips(); }
    double fromTwips(double twips) const { return twips / unitTwips(); }
    void ensurePage();
    void fontChanged() { current_ = -1; }
    // The current font as installed, with its metrics on the measuring device: kept for the last
    // few fonts, since a form switches among a handful field by field and a meter learns its
    // font's widths once.
    struct FontInUse {
        CanvasFont font;
        QFont qfont;
        std::shared_ptr<const TextWidthMeter> meter;
    };
    FontInUse& currentFont() const;
    const QFont& currentQFont() const { return currentFont().qfont; }
    const TextWidthMeter& currentMeter() const;
    CanvasPen penFor(std::optional<QColor> color) const;
    std::optional<QColor> boxFill() const;

    ScaleUnit unit_ = ScaleUnit::Twips;
    double x_ = 0, y_ = 0;
    CanvasFont font_;
    mutable std::vector<FontInUse> fontsInUse_;   // the most recent first
    mutable int current_ = -1;                     // fontsInUse_'s entry of font_, or -1
    CanvasPen pen_{Qt::black, 1, draw_style::Solid};
    QColor fillColor_ = Qt::black;
    int fillStyle_ = fill_style::Transparent;
    QPageSize paper_{QPageSize::A4};
    PaperOrientation orientation_ = PaperOrientation::Portrait;
    int pagesDone_ = 0;
    bool pageStarted_ = false;
};

// The text a number prints as: " 5", "-2.5", " .5", " 1E+15".
QString PrintedNumberText(double value);
