/*
 * Converts drawing calls from the caller's unit to twips and hands them to the backend's virtual
 * draw functions. The position is stored in twips, so a change of unit leaves it where it is on
 * the paper. Drawing begins a page through ensurePage; pageStarted_ and pagesDone_ then tell
 * NewPage, EndDoc and KillDoc whether there is a page to close or a document to finish. Font
 * setters change font_ and drop the cache index, and the next measurement or Print finds or builds
 * the matching font and meter.
 */
#include "platform/canvas/Canvas.h"

#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/canvas/TextMeasure.h"

#include <algorithm>
#include <cmath>

QFont CanvasFont::qfont() const
{
    QFont f(InstalledFontFamily(name));
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikethru);
    return f;
}

double Canvas::unitTwips() const
{
    switch (unit_) {
    case ScaleUnit::Millimeters: return kTwipsPerMm;
    // Depends on the device: a pixel is 15 twips at 96 dpi but 2.4 at 600 dpi.
    case ScaleUnit::Pixels: return TwipsPerDot(resolution());
    case ScaleUnit::Twips: break;
    }
    return 1.0;
}

QSizeF Canvas::paperSizeTwips() const
{
    // From the size as it was defined, so that millimetres and inches convert without rounding.
    const QPageSize size = pageSize();
    QSizeF upright;
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter: upright = size.definitionSize() * kTwipsPerMm; break;
    case QPageSize::Inch: upright = size.definitionSize() * kTwipsPerInch; break;
    case QPageSize::Point: upright = size.definitionSize() * (kTwipsPerInch / kPointsPerInch); break;
    // The remaining definition units go through millimetres.
    default: upright = size.size(QPageSize::Millimeter) * kTwipsPerMm; break;
    }
    return pageOrientation() == PaperOrientation::Landscape ? upright.transposed() : upright;
}

// The whole paper counts as printable unless a backend overrides this.
QSizeF Canvas::printableSizeTwips() const { return paperSizeTwips(); }

double Canvas::ScaleWidth() const { return fromTwips(printableSizeTwips().width()); }
double Canvas::ScaleHeight() const { return fromTwips(printableSizeTwips().height()); }

void Canvas::setFontName(const QString& name)
{
    font_.name = name;
    // Cached entries hold their own copy of the font, so a change only forgets which entry is
    // current; going back to an earlier font finds its meter again.
    fontChanged();
}

void Canvas::setFontSize(double points)
{
    // The device takes a whole number of dots (rounded as Windows' MulDiv does), at least one.
    const double dpi = resolution();
    // For example, 10 points at 96 dpi are 13.33 dots, taken as 13, so the size reads back as 9.75
    // points.
    const double dots = std::max(1.0, std::round(points * dpi / kPointsPerInch));
    font_.size = dots * kPointsPerInch / dpi;
    fontChanged();
}

void Canvas::setFontBold(bool on) { font_.bold = on; fontChanged(); }
void Canvas::setFontItalic(bool on) { font_.italic = on; fontChanged(); }
void Canvas::setFontUnderline(bool on) { font_.underline = on; fontChanged(); }
void Canvas::setFontStrikethru(bool on) { font_.strikethru = on; fontChanged(); }

// Returns the cache entry for font_, moving or inserting it at the front. The reference holds only
// until the next lookup after a font change, which may reorder or reallocate the vector.
Canvas::FontInUse& Canvas::currentFont() const
{
    if (current_ >= 0) return fontsInUse_[size_t(current_)];
    const auto known = std::find_if(fontsInUse_.begin(), fontsInUse_.end(), [&](const FontInUse& f) { return f.font == font_; });
    if (known != fontsInUse_.end()) {
        // Brings the entry found to the front and shifts those before it back by one, so the order
        // stays most recent first.
        std::rotate(fontsInUse_.begin(), known, known + 1);
    } else {
        // Few enough that the widths their meters learn stay bounded.
        constexpr size_t kKept = 8;
        // The last entry is the one unused for longest.
        if (fontsInUse_.size() == kKept) fontsInUse_.pop_back();
        fontsInUse_.insert(fontsInUse_.begin(), {font_, font_.qfont(), nullptr});
    }
    current_ = 0;
    return fontsInUse_.front();
}

const TextWidthMeter& Canvas::currentMeter() const
{
    const QPaintDevice* device = measureDevice();
    FontInUse& font = currentFont();
    // Widths belong to one device, so a meter made for another is replaced, while the installed
    // font is kept.
    if (!font.meter || !font.meter->measuresFor(device)) font.meter = std::make_shared<const TextWidthMeter>(font.qfont, device);
    return *font.meter;
}

double Canvas::TextWidth(const QString& text) const
{
    return fromTwips(currentMeter().twips(text));
}

double Canvas::TextHeight(const QString& text) const
{
    return fromTwips(currentMeter().heightTwips(text));
}

void Canvas::ensurePage()
{
    if (pageStarted_) return;
    // The flag is set only after beginPage returns: if the device throws, the page does not count
    // as started and the next drawing tries again.
    beginPage(pagesDone_ == 0);
    pageStarted_ = true;
}

void Canvas::Print(const QString& text, bool newline)
{
    // Called for its effect: it makes sure the entry has a meter for the present device before the
    // pointer is copied below.
    currentMeter();
    // Held while the page may begin: a device that changes then would replace the cached metrics.
    const std::shared_ptr<const TextWidthMeter> meter = currentFont().meter;
    const auto printLine = [&](const QString& line, bool last) {
        if (!line.isEmpty()) {
            ensurePage();
            drawText(QPointF(x_, y_), line, font_, pen_.color);
        }
        // Only the last line of a text printed without newline stays on its line; the lines before
        // it always end at x = 0.
        if (!last || newline) {
            x_ = 0;
            y_ += meter->lineHeightTwips();
        } else {
            x_ += meter->twips(line);
        }
    };
    // Nearly every text is one line: a form prints thousands of them, without a list each.
    if (!HasLineBreak(text)) return printLine(text, true);
    const QStringList lines = PrintedLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) printLine(lines[i], i + 1 == lines.size());
}

QString PrintedNumberText(double value)
{
    // With 15 significant digits, 0.5 gives "0.5", then ".5" and finally " .5"; -0.25 becomes
    // "-.25", since the minus takes the place of the blank.
    QString s = QString::number(value, 'g', 15).toUpper();
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    if (!s.startsWith('-')) s.prepend(' ');
    return s;
}

void Canvas::PrintNumber(double value, bool newline)
{
    Print(PrintedNumberText(value) + (newline ? QString() : QStringLiteral(" ")), newline);
}

CanvasPen Canvas::penFor(std::optional<QColor> color) const
{
    CanvasPen pen = pen_;
    if (color) pen.color = *color;
    return pen;
}

std::optional<QColor> Canvas::boxFill() const
{
    if (fillStyle_ == fill_style::Solid) return fillColor_;
    return std::nullopt;
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<QColor> color, LineShape shape)
{
    const QPointF from(toTwips(x1), toTwips(y1));
    const QPointF to(toTwips(x2), toTwips(y2));
    const CanvasPen pen = penFor(color);
    ensurePage();
    switch (shape) {
    case LineShape::Line: drawLine(from, to, pen); break;
    // The corners may come in any order, so the rectangle is normalized to a positive width and
    // height; the position still moves to the second point as given.
    case LineShape::Box: drawBox(QRectF(from, to).normalized(), pen, boxFill()); break;
    case LineShape::FilledBox: drawBox(QRectF(from, to).normalized(), pen, pen.color); break;
    }
    // Moved after the drawing, so a device failure leaves the position where it was.
    x_ = to.x();
    y_ = to.y();
}

void Canvas::Circle(double x, double y, double radius, std::optional<QColor> color, double aspect)
{
    const QPointF centre(toTwips(x), toTwips(y));
    const double r = std::abs(toTwips(radius));
    const double a = std::abs(aspect);
    // The radius is always the longer half-axis: radius 100 gives 100 by 50 at aspect 0.5, and 50
    // by 100 at aspect 2.
    const double rx = a < 1 ? r : r / a;
    const double ry = a < 1 ? r * a : r;
    ensurePage();
    drawEllipse(centre, rx, ry, penFor(color), boxFill());
    x_ = centre.x();
    y_ = centre.y();
}

void Canvas::PSet(double x, double y, std::optional<QColor> color)
{
    const QPointF at(toTwips(x), toTwips(y));
    ensurePage();
    drawPoint(at, penFor(color));
    x_ = at.x();
    y_ = at.y();
}

void Canvas::PaintPicture(const QImage& picture, double x, double y)
{
    const QSizeF own(pixelsToTwips(picture.width()), pixelsToTwips(picture.height()));
    // The size is divided into the caller's unit because the overload that draws multiplies it
    // back to twips.
    PaintPicture(picture, QRectF(QPointF(x, y), own / unitTwips()));
}

void Canvas::PaintPicture(const QImage& picture, const QRectF& destination)
{
    const QSizeF own(pixelsToTwips(picture.width()), pixelsToTwips(picture.height()));
    PaintPicture(picture, destination, QRectF(QPointF(0, 0), own / unitTwips()));
}

void Canvas::PaintPicture(const QImage& picture, const QRectF& destination, const QRectF& source)
{
    // Returns before ensurePage, so a null picture does not bring a page into being.
    if (picture.isNull()) return;
    const double k = unitTwips();
    const QRectF target(destination.topLeft() * k, destination.size() * k);
    // The source is measured at the screen's twips per pixel, not the device's dots: in twips, a
    // source width of 150 covers 10 picture pixels at 15 twips each.
    const double toPixels = k / kTwipsPerPixel;
    const QRectF sourcePixels(source.topLeft() * toPixels, source.size() * toPixels);
    ensurePage();
    drawPicture(target, picture, sourcePixels);
}

void Canvas::NewPage()
{
    // Without a page in hand nothing is counted, so repeated calls leave no blank sheet and Page()
    // stays the same; only the position is reset.
    if (pageStarted_) {
        pageStarted_ = false;
        ++pagesDone_;
    }
    x_ = y_ = 0;
}

void Canvas::EndDoc()
{
    // Read before resetDocument clears both values. The reset comes before the backend call, so
    // the canvas is ready for a new document even if that call throws. A document on which nothing
    // was drawn never reaches the backend.
    const bool begun = pageStarted_ || pagesDone_ > 0;
    resetDocument();
    if (begun) endDocument();
}

void Canvas::EndJob(bool last)
{
    // Three jobs to a file make two NewPage calls and one EndDoc; on a printer each of the three
    // ends with EndDoc.
    if (!last && WritesToFile()) NewPage();
    else EndDoc();
}

void Canvas::KillDoc()
{
    const bool begun = pageStarted_ || pagesDone_ > 0;
    resetDocument();
    if (begun) abortDocument();
}

void Canvas::resetDocument()
{
    pageStarted_ = false;
    pagesDone_ = 0;
    x_ = y_ = 0;
}

int Canvas::PaperSize() const
{
    const QPageSize size = pageSize();
    return size.id() == QPageSize::Custom ? kPaperUserDefined : size.windowsId();
}

bool Canvas::setPaperSize(int code)
{
    const QPageSize::PageSizeId id = QPageSize::id(code);
    // Qt answers Custom for a code it does not know. The user-defined code is refused too, as it
    // carries no dimensions; such paper is set by its size.
    if (code == kPaperUserDefined || id == QPageSize::Custom) return false;
    applyPageSize(QPageSize(id));
    return true;
}

void Canvas::setPaperSize(const QPageSize& size) { applyPageSize(size); }

void Canvas::setPaperSizeTwips(double width, double height)
{
    // ExactMatch keeps a size that is merely close to a standard one as given, while exactly 8.5
    // by 11 inches still becomes Letter.
    applyPageSize(QPageSize(QSizeF(width, height) / kTwipsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch));
}

void Canvas::setPaperSizeMm(double width, double height)
{
    applyPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
}
