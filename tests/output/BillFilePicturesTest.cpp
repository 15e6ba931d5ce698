// The batch grid's pictures: captions and values at the editors' twip positions, values in teal.
#include "output/bill_file/BillFilePictures.h"
#include "platform/canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace bill_file;

namespace {

// One expected text: its position in twips and whether it is a value (teal) or a caption (black).
struct BillFileTextAt {
    QString text;
    double x, y;
    bool teal;
};

void expectTexts(const RecordingCanvas& canvas, const std::vector<BillFileTextAt>& expected)
{
    // The count is compared first because the loop finds just the texts it expects; a surplus text
    // on the canvas would otherwise go unnoticed.
    ASSERT_EQ(canvas.texts().size(), qsizetype(expected.size())) << canvas.texts().join('|').toStdString();
    for (const BillFileTextAt& e : expected) {
        const CanvasOp* op = canvas.findText(e.text);
        // Stops before op is dereferenced when the text was not drawn.
        ASSERT_NE(op, nullptr) << e.text.toStdString();
        EXPECT_EQ(op->at, QPointF(e.x, e.y)) << e.text.toStdString();
        EXPECT_EQ(op->pen.color, e.teal ? QColor(0, 128, 128) : QColor(Qt::black)) << e.text.toStdString();
        EXPECT_EQ(op->font.name, "微软雅黑");
    }
}

// The invoice goes through DataToPicture8 into fields, which PrintTopicture10 draws. Type and
// number of the document share the top 1005, at 480 and 1770.
TEST(BillFilePicturesTest, PayerPictureKeepsTheDocumentNumberOnTheTypeLine)
{
    BatchInvoice inv;
    inv.PayerKind = "0 个人";
    inv.PayerPhone = "13900000000";
    inv.PayerName = "王五";
    inv.PayerIdType = "6 身份证";
    inv.PayerIdNumber = "440101";
    RecordingCanvas canvas;
    PrintTopicture10(canvas, DataToPicture8(inv));
    expectTexts(canvas, {{"付款方式", 60, 285, false}, {"手机", 1620, 285, false}, {"付款方", 60, 645, false},
                         {"证件", 60, 1005, false}, {"0 个人", 840, 285, true}, {"13900000000", 2010, 285, true},
                         {"王五", 660, 645, true}, {"6 身份证", 480, 1005, true}, {"440101", 1770, 1005, true}});
}

TEST(BillFilePicturesTest, NumberPictureByTheValuesOwnTops)
{
    BatchInvoice inv;
    inv.ReceiptNo = "00000101";
    inv.ReceiptId = "17";
    RecordingCanvas canvas;
    const NumberFields fields = DataToPicture11(inv);
    // The id travels with the fields but is not drawn: the three texts expected below do not
    // include "17".
    EXPECT_EQ(fields.receiptId, "17");
    PrintTopicture12(canvas, fields);
    // No actual number yet: its caption stands alone.
    expectTexts(canvas, {{"实际票据编号：", 120, 825, false}, {"票据编号：", 120, 255, false}, {"00000101", 60, 525, true}});

    inv.ActualReceiptNo = "P-1";
    // A fresh canvas, since the first one still holds the texts drawn before.
    RecordingCanvas again;
    PrintTopicture12(again, DataToPicture11(inv));
    ASSERT_NE(again.findText("P-1"), nullptr);
    // Both numbers stand 270 twips below their captions: 255 gives 525, and 825 gives 1095.
    EXPECT_EQ(again.findText("P-1")->at, QPointF(60, 1095));
    EXPECT_EQ(numberPicture(DataToPicture11(inv)).size(), QSize(115, 101));
}

} // namespace
