/*
 * Draws an invoice's payer and number blocks as pictures. The DataToPicture functions pick the
 * texts out of an invoice, the PrintTopicture functions place captions and values on a canvas, and
 * the two picture functions run that drawing on an image of fixed size. Positions come from the
 * tables at the top, in twips, and the values are matched to them by index.
 */
#include "output/bill_file/BillFilePictures.h"

#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/ImageCanvas.h"

namespace bill_file {

namespace {

const QColor kBillFileTeal(0, 128, 128);
constexpr double kBillFileBaseline = 225;   // twips below a control's top

struct BillFilePlace {
    const char* caption;
    double left, top;
};

// The payer editor: captions, then the value boxes' lefts on the captions' lines.
constexpr BillFilePlace kPayerCaptions[] = {{"付款方式", 60, 60}, {"手机", 1620, 60}, {"付款方", 60, 420}, {"证件", 60, 780}};
constexpr double kPayerValueLefts[] = {840, 2010, 660, 480, 1770};
constexpr int kPayerValueLine[] = {0, 1, 2, 3, 3};   // the document number stays on the document type's line

// Each value stands 270 twips below its caption: the receipt number at 300 under 30, the actual
// number at 870 under 600.
constexpr BillFilePlace kNumberCaptions[] = {{"实际票据编号：", 120, 600}, {"票据编号：", 120, 30}};
constexpr double kNumberValueLeft = 60, kNumberValueTops[] = {300, 870};

void billFilePrintAt(Canvas& canvas, const QString& text, double x, double y)
{
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.Print(text);
}

// Sets the unit before anything is placed, as all positions are twips, and puts the colour back to
// black for the captions.
void billFileStart(Canvas& canvas)
{
    canvas.setScaleMode(ScaleUnit::Twips);
    canvas.setFontName(QStringLiteral("微软雅黑"));
    canvas.setFontSize(9);
    canvas.setForeColor(Qt::black);
}

// The image is sized in pixels while draw works in twips; at 96 dots per inch a width of 3645
// twips is 243 pixels.
QPixmap billFileDraw(double width, double height, const std::function<void(Canvas&)>& draw)
{
    ImageCanvas canvas(QSize(twipsToPixels(width), twipsToPixels(height)));
    canvas.Cls();
    draw(canvas);
    return QPixmap::fromImage(canvas.image());
}

} // namespace

// The order must match the position tables, or a value lands in another field's place.
PayerFields DataToPicture8(const BatchInvoice& invoice)
{
    return {invoice.PayerKind, invoice.PayerPhone, invoice.PayerName, invoice.PayerIdType, invoice.PayerIdNumber};
}

NumberFields DataToPicture11(const BatchInvoice& invoice)
{
    return {invoice.ReceiptNo, invoice.ActualReceiptNo, invoice.ReceiptId};
}

void PrintTopicture10(Canvas& canvas, const PayerFields& fields)
{
    billFileStart(canvas);
    for (const BillFilePlace& c : kPayerCaptions)
        billFilePrintAt(canvas, QString::fromUtf8(c.caption), c.left, c.top + kBillFileBaseline);
    // Changed only after the captions, so that these stay black and just the values are teal.
    canvas.setForeColor(kBillFileTeal);
    for (size_t i = 0; i < fields.size(); ++i)
        billFilePrintAt(canvas, fields[i], kPayerValueLefts[i], kPayerCaptions[kPayerValueLine[i]].top + kBillFileBaseline);
}

// The receipt ID in the fields is not drawn.
void PrintTopicture12(Canvas& canvas, const NumberFields& fields)
{
    billFileStart(canvas);
    for (const BillFilePlace& c : kNumberCaptions)
        billFilePrintAt(canvas, QString::fromUtf8(c.caption), c.left, c.top + kBillFileBaseline);
    canvas.setForeColor(kBillFileTeal);
    billFilePrintAt(canvas, fields.receiptNo, kNumberValueLeft, kNumberValueTops[0] + kBillFileBaseline);
    billFilePrintAt(canvas, fields.actualReceiptNo, kNumberValueLeft, kNumberValueTops[1] + kBillFileBaseline);
}

QPixmap payerPicture(const PayerFields& fields)
{
    return billFileDraw(kPayerPictureWidth, kPayerPictureHeight, [&](Canvas& c) { PrintTopicture10(c, fields); });
}

QPixmap numberPicture(const NumberFields& fields)
{
    return billFileDraw(kNumberPictureWidth, kNumberPictureHeight, [&](Canvas& c) { PrintTopicture12(c, fields); });
}

} // namespace bill_file
