#include "platform/canvas/RecordingCanvas.h"

#include "platform/canvas/TextMeasure.h"

RecordingCanvas::RecordingCanvas(double dpi) : dpi_(dpi) {}

const QPaintDevice* RecordingCanvas::measureDevice() const { return MeasureDevice(dpi_); }

QStringList RecordingCanvas::texts() const
{
    QStringList out;
    for (const auto& op : ops_)
        if (op.kind == CanvasOp::Kind::Text) out << op.text;
    return out;
}

const CanvasOp* RecordingCanvas::findText(const QString& text) const
{
    for (const auto& op : ops_)
        if (op.kind == CanvasOp::Kind::Text && op.text == text) return &op;
    return nullptr;
}

void RecordingCanvas::clear()
{
    resetDocument();
    ops_.clear();
    documents_.clear();
}

void RecordingCanvas::beginPage(bool first)
{
    if (first) documents_.push_back({});
    ++documents_.back().pages;
}

CanvasOp& RecordingCanvas::add(CanvasOp::Kind kind)
{
    CanvasOp& op = ops_.emplace_back();
    op.kind = kind;
    op.document = int(documents_.size());
    op.page = documents_.back().pages;
    return op;
}

void RecordingCanvas::drawText(const QPointF& topLeft, const QString& line, const CanvasFont& font, const QColor& color)
{
    CanvasOp& op = add(CanvasOp::Kind::Text);
    op.at = topLeft;
    op.text = line;
    op.font = font;
    op.pen.color = color;
}

void RecordingCanvas::drawLine(const QPointF& from, const QPointF& to, const CanvasPen& pen)
{
    CanvasOp& op = add(CanvasOp::Kind::Line);
    op.at = from;
    op.to = to;
    op.pen = pen;
}

void RecordingCanvas::drawBox(const QRectF& box, const CanvasPen& pen, std::optional<QColor> fill)
{
    CanvasOp& op = add(CanvasOp::Kind::Box);
    op.at = box.topLeft();
    op.to = box.bottomRight();
    op.pen = pen;
    op.fill = fill;
}

void RecordingCanvas::drawEllipse(const QPointF& centre, double rx, double ry, const CanvasPen& pen,
                                  std::optional<QColor> fill)
{
    CanvasOp& op = add(CanvasOp::Kind::Circle);
    op.at = centre;
    op.to = QPointF(rx, ry);
    op.pen = pen;
    op.fill = fill;
}

void RecordingCanvas::drawPoint(const QPointF& at, const CanvasPen& pen)
{
    CanvasOp& op = add(CanvasOp::Kind::Point);
    op.at = at;
    op.pen = pen;
}

void RecordingCanvas::drawPicture(const QRectF& target, const QImage& picture, const QRectF& sourcePixels)
{
    CanvasOp& op = add(CanvasOp::Kind::Picture);
    op.at = target.topLeft();
    op.to = target.bottomRight();
    op.pictureSize = picture.size();
    op.source = sourcePixels;
}
