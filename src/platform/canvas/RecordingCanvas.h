// A canvas that keeps every drawing operation instead of drawing, so tests can assert positions
// and texts. It measures texts as a printer of the same resolution does.
#pragma once
#include "platform/canvas/Canvas.h"

#include <QSize>
#include <QStringList>
#include <vector>

struct CanvasOp {
    enum class Kind { Text, Line, Box, Circle, Point, Picture };
    Kind kind = Kind::Text;
    int document = 0;   // counted from 1
    int page = 0;       // counted from 1 in its document
    QPointF at;         // twips: text's top-left, line start, box corner, centre, point, picture corner
    QPointF to;         // twips: line end, opposite box or picture corner; for a circle its radii
    QString text;
    CanvasFont font;    // texts
    CanvasPen pen;      // lines, boxes, circles, points
    std::optional<QColor> fill;
    QSize pictureSize;  // pixels
    QRectF source;      // pixels of the picture
};

struct RecordedDocument {
    int pages = 0;
    bool ended = false;
    bool killed = false;
};

class RecordingCanvas : public Canvas {
public:
    // A device of the given resolution (by default one dot per twip, as PdfCanvas) with the whole
    // paper printable.
    explicit RecordingCanvas(double dpi = 1440);

    const std::vector<CanvasOp>& ops() const { return ops_; }
    const std::vector<RecordedDocument>& documents() const { return documents_; }
    // Every printed text, in order.
    QStringList texts() const;
    // The first operation that printed exactly this text, or null.
    const CanvasOp* findText(const QString& text) const;
    void clear();

    void setDeviceName(const QString& name) { deviceName_ = name; }
    QString DeviceName() const override { return deviceName_; }
    double resolution() const override { return dpi_; }

protected:
    const QPaintDevice* measureDevice() const override;
    void beginPage(bool first) override;
    void endDocument() override { documents_.back().ended = true; }
    void abortDocument() override { documents_.back().killed = true; }
    void drawText(const QPointF& topLeft, const QString& line, const CanvasFont& font, const QColor& color) override;
    void drawLine(const QPointF& from, const QPointF& to, const CanvasPen& pen) override;
    void drawBox(const QRectF& box, const CanvasPen& pen, std::optional<QColor> fill) override;
    void drawEllipse(const QPointF& centre, double rx, double ry, const CanvasPen& pen, std::optional<QColor> fill) override;
    void drawPoint(const QPointF& at, const CanvasPen& pen) override;
    void drawPicture(const QRectF& target, const QImage& picture, const QRectF& sourcePixels) override;

private:
    CanvasOp& add(CanvasOp::Kind kind);

    double dpi_;
    QString deviceName_ = QStringLiteral("Recorder");
    std::vector<CanvasOp> ops_;
    std::vector<RecordedDocument> documents_;
};
