// One merged bill drawn on the recorder from its layout: fields, header values, shapes and texts.
#include "output/merged_bill/MergedBillDrawing.h"
#include "platform/AmountInCapitals.h"
#include "platform/Messages.h"
#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/db/Db.h"

#include <QSqlField>
#include <gtest/gtest.h>

namespace {

// A work-table row as the list reads it.
Row billRow(const QVariant& cny1, const QVariant& jinE = 150.0)
{
    QSqlRecord record;
    // The type is given separately because a null QVariant carries none, and a null column must
    // still have its type.
    auto add = [&record](const QString& name, QMetaType type, const QVariant& value) {
        QSqlField field(name, type);
        field.setValue(value);
        record.append(field);
    };
    add("DZ", QMetaType(QMetaType::QString), "一号楼101室");
    // Printed in two forms: HM pads it to nine digits, "000001234", while the plain column item
    // shows " 1234" with a leading space.
    add("HB_ID", QMetaType(QMetaType::LongLong), 1234);
    add("Cny", QMetaType(QMetaType::QString), "202301");
    add("JinE", QMetaType(QMetaType::Double), jinE);
    add("DX", QMetaType(QMetaType::QString), "壹佰伍拾元整");
    add("Name", QMetaType(QMetaType::QString), "张三");
    add("CB", QMetaType(QMetaType::QString), "A-101");
    add("FWXZ_DH", QMetaType(QMetaType::QString), "01");
    add("CNY1", QMetaType(QMetaType::QString), cny1);
    add("FWXZ_XZ", QMetaType(QMetaType::QString), QVariant());
    return Row(record);
}

// With the default shown of -1 an item is drawn; the Hidden item passes 1 and must not appear.
LayoutItem item(const QString& name, int kind, double top, double left, const QString& fontName, double fontSize,
                const QString& text, int shown = -1)
{
    return {name, kind, shown, top, left, fontName, fontSize, text};
}

// A bill with one unpaid line, whose amount is also the total. The parse result is dereferenced
// unchecked, so amount must be a valid number.
BillItems unpaid(const char* amount)
{
    BillItems items;
    items.lines = {{"物业管理费", "(60.00×2) ", *Money::parse(QString::fromLatin1(amount))}};
    items.total = *Money::parse(QString::fromLatin1(amount));
    return items;
}

BillFields headerFields()
{
    // Each entry is a key and its value, and header items find theirs by key. The entries not set
    // here stay empty, so BXDH finds nothing.
    BillFields fields;
    fields[0] = {"GLC", "第一管理处"};
    fields[5] = {"DYRQ", "打印日期:2023-01-05"};
    return fields;
}

QPointF mm(const QPointF& twips) { return twips / kTwipsPerMm; }

// The canvas collects operations over all draw() calls of a test, so a test that draws twice and
// checks the texts anew clears it in between.
class MergedBillDrawingTest : public ::testing::Test {
protected:
    RecordingCanvas canvas;
    MessageScript messages;
    BillFields fields = headerFields();

    BillDrawing draw(const std::vector<LayoutItem>& layout, const Row* bill, const BillItems& items, int divisor = 1)
    {
        // Layout positions are in millimetres, but the recorder keeps twips, hence the conversion
        // by mm() in the checks.
        canvas.setScaleMode(ScaleUnit::Millimeters);
        return PrintSource(canvas, divisor, {layout, bill, items, fields});
    }
};

TEST_F(MergedBillDrawingTest, FieldsHeaderValuesAndTexts)
{
    // The second argument is the kind of item: 1 takes a value of the bill, 2 a header value, 3 is
    // a shape and 4 a fixed text. CNY1 is null in the first bill and adds nothing, so only one
    // month is printed.
    const std::vector<LayoutItem> layout = {
        item("HM", 1, 10, 20, "宋体", 9, ""),
        item("CNY", 1, 20, 20, "宋体", 9, ""),
        item("CNY1", 1, 20, 60, "宋体", 9, "D"),
        item("DX", 1, 30, 20, "宋体", 9, ""),
        item("XZ", 1, 35, 20, "宋体", 9, ""),
        item("Name", 1, 40, 20, "宋体", 9, "T"),
        item("HB_ID", 1, 45, 20, "宋体", 9, "T"),
        item("Name", 1, 50, 20, "宋体", 9, "X"),   // neither "T" nor "D": nothing
        item("GLC", 2, 5, 20, "黑体", 14, ""),
        item("BXDH", 2, 5, 80, "黑体", 14, ""),    // no such key: nothing
        item("Title", 4, 2, 50, "宋体", 12, "缴费通知单"),
        item("Hidden", 4, 2, 90, "宋体", 12, "不显示", 1),
    };
    const Row oneMonth = billRow(QVariant());
    ASSERT_EQ(draw(layout, &oneMonth, unpaid("123.40")), BillDrawing::Drawn);
    EXPECT_EQ(canvas.texts(), QStringList({"000001234", "2023年01月", AmountInCapitals(QString("123.40")), "张三",
                                           " 1234", "第一管理处", "缴费通知单"}));
    EXPECT_NE(AmountInCapitals(QString("123.40")), "壹佰伍拾元整");   // the unpaid total, not the stored text
    const CanvasOp* title = canvas.findText("第一管理处");
    ASSERT_TRUE(title);
    EXPECT_NEAR(mm(title->at).x(), 20, 1e-6);
    EXPECT_NEAR(mm(title->at).y(), 5, 1e-6);
    EXPECT_EQ(title->font.name, "黑体");

    canvas.clear();
    // With CNY1 filled the bill covers a range: the first month gains " 至" and the second is drawn
    // as a text of its own.
    const Row range = billRow("202303");
    draw(layout, &range, unpaid("123.40"));
    EXPECT_TRUE(canvas.findText("2023年01月 至"));
    EXPECT_TRUE(canvas.findText("2023年03月"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MergedBillDrawingTest, BillsWithNothingToPayAndNoBillDrawNothing)
{
    const std::vector<LayoutItem> layout = {item("HM", 1, 10, 20, "宋体", 9, "")};
    const Row bill = billRow(QVariant());
    const Row noAmount = billRow(QVariant(), 0.0);
    // Two separate reasons for nothing to pay: no unpaid items although the row says 150, and a
    // row amount of 0 although 5.00 is unpaid.
    EXPECT_EQ(draw(layout, &bill, BillItems()), BillDrawing::NothingToPay);
    EXPECT_EQ(draw(layout, &noAmount, unpaid("5.00")), BillDrawing::NothingToPay);
    EXPECT_EQ(draw(layout, nullptr, unpaid("5.00")), BillDrawing::NoBill);
    EXPECT_TRUE(canvas.ops().empty());
}

TEST_F(MergedBillDrawingTest, AMissingColumnStopsTheBillWithTheBox)
{
    const std::vector<LayoutItem> layout = {
        item("HM", 1, 10, 20, "宋体", 9, ""),
        item("tm", 1, 20, 20, "宋体", 9, "X"),    // lower case is a column; no "T": nothing, and on
        item("tm", 1, 20, 20, "宋体", 9, "T"),    // a missing column stops the drawing
        item("Title", 4, 2, 50, "宋体", 12, "缴费通知单"),
    };
    const Row bill = billRow(QVariant());
    // A drawing that stops midway still returns Drawn. The number drawn before the missing column
    // stays on the canvas, and the title after it never appears.
    EXPECT_EQ(draw(layout, &bill, unpaid("1.00")), BillDrawing::Drawn);
    EXPECT_EQ(canvas.texts(), QStringList({"000001234"}));
    for (const CanvasOp& op : canvas.ops()) EXPECT_NE(op.kind, CanvasOp::Kind::Box);   // no bar code
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("tm"));
    EXPECT_EQ(messages.shown()[0].title, AppTitle());
}

TEST_F(MergedBillDrawingTest, HalfSizeDividesPositionsFontsAndLengthsButNotTheAspect)
{
    // Shapes reuse the font columns. For a line or a frame the font name holds the right end and
    // the font size the bottom; for a circle they hold the radius and the aspect. The shape "X"
    // matches none of these and draws nothing.
    const std::vector<LayoutItem> layout = {
        item("Title", 4, 20, 40, "宋体", 12, "缴费通知单"),
        item("rule", 3, 30, 20, "100", 30, "l"),
        item("frame", 3, 10, 10, "200mm", 80, "B"),
        item("seal", 3, 60, 100, "12", 0.5, "c"),
        item("other", 3, 60, 100, "12", 0.5, "X"),
        item("TM", 1, 40, 150, "宋体", 9, ""),
    };
    const Row bill = billRow(QVariant());
    draw(layout, &bill, unpaid("1.00"), 2);
    const CanvasOp* title = canvas.findText("缴费通知单");
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->font.size, 6);
    EXPECT_NEAR(mm(title->at).x(), 20, 1e-6);
    EXPECT_NEAR(mm(title->at).y(), 10, 1e-6);

    std::vector<const CanvasOp*> lines, boxes, circles;
    for (const CanvasOp& op : canvas.ops()) {
        if (op.kind == CanvasOp::Kind::Line) lines.push_back(&op);
        // Bars of the bar code are filled boxes and frames are not, so fill tells them apart.
        if (op.kind == CanvasOp::Kind::Box && !op.fill) boxes.push_back(&op);
        if (op.kind == CanvasOp::Kind::Circle) circles.push_back(&op);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(mm(lines[0]->at).x(), 10, 1e-6);
    EXPECT_NEAR(mm(lines[0]->at).y(), 15, 1e-6);
    // The end is read from the font columns and halved: 100 and 30 become 50 and 15, level with
    // the start.
    EXPECT_NEAR(mm(lines[0]->to).x(), 50, 1e-6);
    EXPECT_NEAR(mm(lines[0]->to).y(), 15, 1e-6);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(mm(boxes[0]->to).x(), 100, 1e-6);   // the number the font name begins with
    EXPECT_NEAR(mm(boxes[0]->to).y(), 40, 1e-6);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(mm(circles[0]->at).x(), 50, 1e-6);
    // For a circle, to holds the two radii: 12 is halved to 6, while the aspect of 0.5 is a ratio
    // and stays as it is.
    EXPECT_NEAR(circles[0]->to.x() / kTwipsPerMm, 6, 1e-6);
    EXPECT_NEAR(circles[0]->to.y() / circles[0]->to.x(), 0.5, 1e-9);
    // The bar code sits at the item's position, halved: bottom at 20 mm.
    int bars = 0;
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Kind::Box && op.fill) {
            ++bars;
            EXPECT_NEAR(std::max(op.at.y(), op.to.y()) / kTwipsPerMm, 20, 1e-6);
        }
    // Nine digits with a start and a stop character make eleven characters of four bars each.
    EXPECT_EQ(bars, 44);
}

} // namespace
