/*
 * Holds the designer's calculations that need no window: placing the page, drawing its background
 * and grid, turning numbers into cell text and checking that text. Numbers pass through single
 * precision on their way to a cell, and CellProblem keeps its limits inside what that conversion
 * and a 16-bit whole number can hold.
 */
#include "receipts/format_designer/DesignerPage.h"

#include "platform/canvas/ImageCanvas.h"
#include "receipts/custom/ReceiptPage.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

namespace designer {

page_view::PageAxis PlaceAxis(double areaInner, double otherBarThickness, double page)
{
    return page_view::PlacePageOnAxis(areaInner, page, {0, otherBarThickness + kScrollMarginMm, 0, true});
}

double ClampPageSide(double mm)
{
    return std::clamp(mm, 1.0, kMaxPageMm);
}

std::vector<double> GridPositions(double step, double extent)
{
    std::vector<double> at;
    if (!(step > 0)) return at;
    // Each place is multiplied out, so rounding errors do not add up. A step of 10 over 25 mm
    // gives 10 and 20; a line exactly on the extent is kept.
    for (int k = 1; k * step <= extent; ++k) at.push_back(k * step);
    return at;
}

void DrawPageBackground(Canvas& canvas, double width, double height, bool grid, double rowStep, double colStep)
{
    canvas.setScaleMode(ScaleUnit::Millimeters);
    canvas.setCurrentX(0);
    canvas.setCurrentY(0);
    canvas.setForeColor(Qt::black);
    canvas.Print(QStringLiteral(" 0,0"));
    if (!grid) return;
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (double y : GridPositions(rowStep, height)) canvas.Line(0, y, width, y, face);
    for (double x : GridPositions(colStep, width)) canvas.Line(x, 0, x, height, face);
}

QImage PageBackgroundImage(double width, double height, bool grid, double rowStep, double colStep)
{
    ImageCanvas canvas(QSize(mmToPixels(width), mmToPixels(height)));
    canvas.Cls();
    DrawPageBackground(canvas, width, height, grid, rowStep, colStep);
    return canvas.image();
}

QString CellNumber(double value)
{
    // Above seven digits the text turns to exponent form: 12345678 becomes 1.234568e+07.
    return QString::number(double(float(value)), 'g', 7);
}

double StoredNumber(double value) { return CellNumber(value).toDouble(); }

QString CellProblem(const QString& listName, int row, const QString& column, CellKind kind, const QString& text)
{
    if (kind == CellKind::Text) return {};
    const QString where = QStringLiteral("%1列表第%2行的“%3”").arg(listName).arg(row).arg(column);
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > 3.0e38) return where + QStringLiteral("必须是数字");
    // "2.0" passes as whole, "2.5" does not.
    if (kind == CellKind::Whole && (v != std::floor(v) || std::abs(v) > 32767)) return where + QStringLiteral("必须是整数");
    if (kind == CellKind::FontSize && !(v > 0)) return where + QStringLiteral("必须大于0");
    return {};
}

QStringList FieldNames()
{
    return {QStringLiteral("项目"), QStringLiteral("摘要"), QStringLiteral("计量单位"), QStringLiteral("数量"),
            QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("税率"), QStringLiteral("税额"),
            QStringLiteral("付款人"), QStringLiteral("地址"), QStringLiteral("户名"), QStringLiteral("合计金额"),
            QStringLiteral("大写"), QStringLiteral("备注"), QStringLiteral("开票日期"), QStringLiteral("票据编号"),
            QStringLiteral("开票人")};
}

} // namespace designer
