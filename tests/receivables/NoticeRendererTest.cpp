// A payment-request notice drawn on the recorder: flags, scale, fonts, field codes, item columns,
// totals, bars, office elements and the refusal of elements without data.
#include "platform/Clock.h"
#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/RecordingCanvas.h"
#include "receivables/notices/NoticeRenderer.h"

#include <gtest/gtest.h>

using namespace payment_notice;
using notice_layout::LayoutRecord;
using notice_layout::ParseLayout;

namespace {

// Drops everything in the parse result except the records, so a row the parser did not turn into a
// record shows up here as a missing drawing, not as a parse error.
std::vector<LayoutRecord> layoutOf(const QString& lines) { return ParseLayout(lines).records; }

NoticeToDraw specimen()
{
    NoticeToDraw n;
    n.row = {{"客户名称", "王芳"}, {"本月应收", "1234.5"}, {"抄表年月", "202405"}, {"房屋性质", "01"},
             {"通知单号码", "12345"}, {"操作员", QVariant()}};
    n.hasOffice = true;
    n.office = {{"名称", "一号管理处"}, {"地址", "阳光路1号"}, {"GYD_DH", "01"}};
    ItemLine water;
    water.itemId = "7";
    water.unitPrice = *Decimal::parse(u"1.5");
    water.amount = *Money::parse(u"1234567.89");
    water.remarks = "三月水费";
    // The padding is deliberate: the 表具编号 column is expected to print "M-01" without it.
    water.meterNo = "  M-01 ";
    // A copy, so both lines share item 7. That makes an item column choose between two lines,
    // while a detail element shows both.
    ItemLine second = water;
    second.amount = *Money::parse(u"1.00");
    second.remarks = "第二行";
    n.lines = {water, second};
    n.total = *Money::parse(u"1234568.89");
    // Item 8 has a name but no line, which separates what prints from the name table from what
    // needs a line.
    n.itemNames = {{7, "水费"}, {8, "电费"}};
    return n;
}

// The scale is set before drawing because the layout's positions are in millimetres. The canvas is
// not cleared, so every caller passes a fresh one; the returned reference is that same canvas.
RecordingCanvas& drawn(RecordingCanvas& canvas, const QString& lines, const NoticeToDraw& n, int divisor = 1)
{
    canvas.setScaleMode(ScaleUnit::Millimeters);
    PrintSource(canvas, divisor, layoutOf(lines), n);
    return canvas;
}

// The recorder keeps positions in twips; dividing brings them back to the layout's unit.
QPointF mmAt(const CanvasOp& op) { return op.at / kTwipsPerMm; }

} // namespace

// The same field appears with flags 0, 1 and -1, and just the -1 row may draw. At divisor 2 its
// position 120, 40 becomes 60, 20 and its font size 10 becomes 5.
TEST(NoticeRenderer, FlagsScaleAndFontsCarried)
{
    RecordingCanvas canvas;
    drawn(canvas,
          "客户名称,1,0,10.0,10.0,0,0,宋体,9,T\n"
          "客户名称,1,1,10.0,10.0,0,0,宋体,9,T\n"
          "客户名称,1,-1,120.0,40.0,0,0,黑体,10,T\n"
          "线0,3,-1,1.0,2.0,50.0,2.0,,,\n"
          "抄表年月,1,-1,10.0,60.0,0,0,,9,T\n",
          specimen(), 2);
    // Also guards the findText pointers below, which are dereferenced without a null check.
    ASSERT_EQ(canvas.texts(), QStringList({"王芳", "202405"}));
    const CanvasOp* name = canvas.findText("王芳");
    EXPECT_NEAR(mmAt(*name).x(), 60, 1e-6);
    EXPECT_NEAR(mmAt(*name).y(), 20, 1e-6);
    EXPECT_DOUBLE_EQ(name->font.size, 5);
    EXPECT_EQ(name->font.name, "黑体");
    // The line sets no font; the field after it keeps 黑体 5.
    const CanvasOp* month = canvas.findText("202405");
    EXPECT_EQ(month->font.name, "黑体");
    // The 抄表年月 row gives size 9, which would be 4.5 at divisor 2. Getting 5 shows that a row with
    // an empty font name leaves the size alone too.
    EXPECT_DOUBLE_EQ(month->font.size, 5);
}

TEST(NoticeRenderer, FieldCodes)
{
    struct Case {
        QVariant value;
        QString code;
        QString text;
    };
    // MM has to tell two text forms apart: in "202405" the month is characters 5 and 6, but the
    // same positions in "2024-03-05" would give "-0". Text that is no date, such as 甲楼, comes back
    // unchanged, and a null value gives empty text whatever the code.
    const Case cases[] = {
        {"1234.5", "C", "1234.50"},   {"202405", "L4", "2024"},       {"202405", "R2", "05"},
        {"202405", "YYYY", "2024"},   {"202405", "MM", "05"},         {QDate(2024, 3, 5), "YYYY", "2024"},
        {QDate(2024, 3, 5), "DD", "05"}, {"2024-03-05", "MM", "03"},  {"甲楼", "YYYY", "甲楼"},
        {"01", "XZ", ""},             {"x", "", ""},                  {QVariant(), "T", ""},
        {QVariant(), "C", ""},        {"王芳", "N", "王芳"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldText(c.value, c.code), c.text) << c.code.toStdString() << " " << c.value.toString().toStdString();
}

TEST(NoticeRenderer, ItemColumnsTotalsAndCapitals)
{
    RecordingCanvas canvas;
    // The last column ties a type 5 row to its item id: 7 has two lines, 8 has none. The caption's
    // part before the underscore picks the value to print.
    drawn(canvas,
          "收费项目_水费,5,-1,5.0,10.0,0,0,宋体,9,7\n"
          "收费项目_电费,5,-1,5.0,20.0,0,0,宋体,9,8\n"
          "本月应收_电费,5,-1,90.0,20.0,0,0,宋体,9,8\n"
          "备注_水费,5,-1,30.0,10.0,0,0,宋体,9,7\n"
          "单价_水费,5,-1,80.0,10.0,0,0,宋体,9,7\n"
          "本月应收_水费,5,-1,120.0,10.0,0,0,宋体,9,7\n"
          "表具编号_水费,5,-1,150.0,10.0,0,0,宋体,9,7\n"
          "合计,7,-1,120.0,30.0,0,0,宋体,9,\n"
          "大写,8,-1,5.0,40.0,0,0,宋体,9,\n",
          specimen());
    // The 电费 name prints without lines; its amount does not.
    EXPECT_TRUE(canvas.findText("电费"));
    EXPECT_TRUE(canvas.findText("三月水费"));
    EXPECT_FALSE(canvas.findText("第二行"));   // the first line of an item wins
    const CanvasOp* price = canvas.findText("1.5000");
    ASSERT_TRUE(price);
    // Prices are right-aligned: the layout's x is the right edge, so the recorded left edge plus
    // the text width must come to 80. The total below follows the same rule at 120.
    EXPECT_NEAR(mmAt(*price).x() + canvas.TextWidth("1.5000"), 80, 1e-6);
    EXPECT_TRUE(canvas.findText("1234567.89"));
    EXPECT_TRUE(canvas.findText("M-01"));
    const CanvasOp* total = canvas.findText("1234568.89");
    ASSERT_TRUE(total);
    EXPECT_NEAR(mmAt(*total).x() + canvas.TextWidth("1234568.89"), 120, 1e-6);
    EXPECT_TRUE(canvas.findText("壹佰贰拾叁万肆仟伍佰陆拾捌圆捌角玖分整"));

    NoticeToDraw whole = specimen();
    // A whole total prints without decimals, "100" and not "100.00", and its capitals end in 圆整
    // with no 角 or 分. The texts come in layout order, so 大写 is first although both stand at the
    // same height.
    whole.total = Money::fromInteger(100);
    RecordingCanvas second;
    drawn(second, "大写,8,-1,5.0,40.0,0,0,宋体,9,\n合计,7,-1,50.0,40.0,0,0,宋体,9,\n", whole);
    EXPECT_EQ(second.texts(), QStringList({"壹佰圆整", "100"}));
}

TEST(NoticeRenderer, BarsOfTheNoticeNumber)
{
    struct Case {
        QString number;
        int divisor;
        int bars;
        double width;
    };
    // The counts follow 8 + 4 per digit: five digits give 28, none gives 8, and "1-2a3" gives 20
    // because its three digits alone count. A width of 0 means the width is not checked for that
    // case.
    const Case cases[] = {{"12345", 1, 28, 30.0577}, {"", 1, 8, 9.4452}, {"12345", 2, 28, 30.0577 / 2}, {"1-2a3", 1, 20, 0}};
    for (const Case& c : cases) {
        NoticeToDraw n = specimen();
        // An empty number is still data and draws the 8 bars; removing the key instead makes 条码 a
        // missing element, as the last test shows.
        n.row["通知单号码"] = c.number;
        RecordingCanvas canvas;
        drawn(canvas, "条码,9,-1,20.0,30.0,0,0,宋体,9,\n", n, c.divisor);
        std::vector<QRectF> bars;
        // Corners may be recorded in either order, so the rectangle is normalized before its edges
        // are read.
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::Kind::Box) bars.push_back(QRectF(op.at / kTwipsPerMm, op.to / kTwipsPerMm).normalized());
        ASSERT_EQ(int(bars.size()), c.bars) << c.number.toStdString();
        const double s = c.divisor;
        EXPECT_NEAR(bars.front().top(), 30 / s, 1e-6);
        // The bars are 7 mm high at divisor 1 and 3.5 mm at divisor 2, so height shrinks along
        // with position and width.
        EXPECT_NEAR(bars.front().bottom(), 37 / s, 1e-6);
        if (c.width > 0) { EXPECT_NEAR(bars.back().right() - 20 / s, c.width, 1e-3) << c.number.toStdString(); }
    }
    // "1-2a3" draws as "123".
    NoticeToDraw a = specimen(), b = specimen();
    a.row["通知单号码"] = "1-2a3";
    b.row["通知单号码"] = "123";
    RecordingCanvas ca, cb;
    drawn(ca, "条码,9,-1,20.0,30.0,0,0,宋体,9,\n", a);
    drawn(cb, "条码,9,-1,20.0,30.0,0,0,宋体,9,\n", b);
    // Equal sizes must be established first, since the loop uses one index for both lists.
    ASSERT_EQ(ca.ops().size(), cb.ops().size());
    for (size_t i = 0; i < ca.ops().size(); ++i) EXPECT_EQ(ca.ops()[i].to, cb.ops()[i].to);
}

// The total adds every line, so the detail elements show every line, one row each.
TEST(NoticeRenderer, DetailElementsShowEveryLine)
{
    NoticeToDraw n = specimen();
    // Without an item its name cell stays blank, yet the line keeps its row, so the other columns
    // still line up.
    ItemLine none;   // a line of no item
    none.amount = *Money::parse(u"-3.50");
    none.month = "202405";
    none.plateNo = "沪A12345 ";
    n.lines.push_back(none);
    // Elements draw one after another, each running down all lines, so the recorded texts are
    // grouped by column. A line without a month prints "0", while a blank name, remark, plate or
    // parking place prints nothing.
    const QString layout = "明细项目名称,10,-1,10.0,50.0,0,0,宋体,9,\n"
                           "明细本月应收,10,-1,100.0,50.0,0,0,宋体,9,\n"
                           "备注,10,-1,60.0,50.0,0,0,宋体,9,\n"
                           "明细应收年月,10,-1,130.0,50.0,0,0,,9,\n"
                           "牌照号,10,-1,150.0,50.0,0,0,,9,\n"
                           "车位编号,10,-1,170.0,50.0,0,0,,9,\n";
    for (const int divisor : {1, 2}) {
        RecordingCanvas canvas;
        drawn(canvas, layout, n, divisor);
        EXPECT_EQ(canvas.texts(), QStringList({"水费", "水费", "1234567.89", "1.00", "-3.50", "三月水费", "第二行", "0", "0",
                                               "202405", "沪A12345"}));
        // The row pitch is the height of "8" in the font as drawn, so the canvas needs the scaled
        // size before measuring. The pitch is therefore not divided again in the expected y below.
        canvas.setFontSize(9.0 / divisor);
        const double pitch = canvas.TextHeight("8");
        struct Placed {
            QString text;
            double x;
            int row;
        };
        // The row is the line's index, not a count of printed texts: the plate number is the only
        // text in its column but stands in row 2. Amounts here start at the layout's x, unlike the
        // right-aligned item columns.
        for (const Placed& p : {Placed{"水费", 10, 0}, Placed{"三月水费", 60, 0}, Placed{"1.00", 100, 1},
                                Placed{"-3.50", 100, 2}, Placed{"沪A12345", 150, 2}}) {
            const CanvasOp* op = canvas.findText(p.text);
            ASSERT_TRUE(op) << p.text.toStdString();
            EXPECT_NEAR(mmAt(*op).y(), 50.0 / divisor + p.row * pitch, 1e-6) << p.text.toStdString();
            EXPECT_NEAR(mmAt(*op).x(), p.x / divisor, 1e-6) << p.text.toStdString();
        }
    }
    // A notice without lines shows no detail row.
    NoticeToDraw empty = specimen();
    empty.lines.clear();
    RecordingCanvas canvas;
    drawn(canvas, layout, empty);
    EXPECT_TRUE(canvas.ops().empty());
}

TEST(NoticeRenderer, OfficeElementsAndMissingData)
{
    RecordingCanvas canvas;
    drawn(canvas, "名称,2,-1,5.0,5.0,0,0,宋体,9,T\n", specimen());
    EXPECT_EQ(canvas.texts(), QStringList({"一号管理处"}));

    // 房屋性质 with code XZ prints nothing but has its data, so it must not be reported. 缺列 is named
    // by two rows, one of them with flag 0, and is reported once.
    const QString layout = "客户名称,1,-1,5.0,5.0,0,0,宋体,9,T\n"
                           "电话,2,-1,5.0,9.0,0,0,宋体,9,T\n"
                           "缺列,1,-1,5.0,14.0,0,0,宋体,9,C\n"
                           "缺列,1,0,5.0,14.0,0,0,宋体,9,C\n"
                           "房屋性质,1,-1,5.0,14.0,0,0,宋体,9,XZ\n"
                           "条码,9,-1,5.0,20.0,0,0,宋体,9,\n";
    NoticeToDraw n = specimen();
    n.row.remove("通知单号码");
    EXPECT_EQ(MissingNoticeData(layoutOf(layout), n), QStringList({"电话", "缺列", "条码"}));
    // A partial drawing stops at the first element without data.
    RecordingCanvas partial;
    partial.setScaleMode(ScaleUnit::Millimeters);
    try {
        // Elements before the failing one are already on the canvas when the exception comes;
        // nothing is rolled back. A caller that wants all or nothing has to ask MissingNoticeData
        // first.
        PrintSource(partial, 1, layoutOf(layout), n);
        FAIL() << "drawn whole";
    } catch (const NoticeDataMissing& e) {
        EXPECT_EQ(e.caption(), "电话");
    }
    EXPECT_EQ(partial.texts(), QStringList({"王芳"}));
    EXPECT_EQ(MissingDataMessage({"电话", "条码"}), "以下格式元素没有对应的数据，不能打印：\n电话\n条码");
    // The office map still holds 名称; clearing the flag alone is enough to make the element count
    // as missing.
    n.hasOffice = false;
    EXPECT_EQ(MissingNoticeData(layoutOf("名称,2,-1,5.0,5.0,0,0,宋体,9,T\n"), n), QStringList({"名称"}));
}
