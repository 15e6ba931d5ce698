// The item table of a merged bill: its lines from the unpaid receivables, and its drawing.
#include "MergedBillFixture.h"
#include "output/merged_bill/MergedBillItemTable.h"
#include "platform/canvas/CanvasUnits.h"

namespace {

class MergedBillItemsTest : public MergedBillFixture {
protected:
    // Runs after the base SetUp, which makes the database ready for inserts. Codes 001 and 004
    // share one name, so a test can tell grouping by name from grouping by code.
    void SetUp() override
    {
        MergedBillFixture::SetUp();
        addChargeItem("001", "物业管理费");
        addChargeItem("004", "物业管理费");
        addChargeItem("003", "水费");
    }
};

// A layout item in which just the name, left offset, font size and Shown flag vary. Kind is 1, Top
// is 0 and the text is empty; Shown defaults to -1, and 0 hides the column.
LayoutItem column(const QString& name, double left, double size, int shown = -1)
{
    return {name, 1, shown, 0, left, "宋体", size, ""};
}

// The recorder keeps positions in twips, so they are divided back before they are compared with
// layout values in millimetres.
double mm(double twips) { return twips / kTwipsPerMm; }

// Receivables are grouped first by charge name, then by amount within the name. Codes 001 and 004
// therefore end in one line with two segments, and the sum covers both: 50.00×3 + 12.50×2 = 150 +
// 25 = 175.
TEST_F(MergedBillItemsTest, OneLinePerNameWithItsSegmentsAndSum)
{
    addNotice(7);
    for (int i = 0; i < 3; ++i) addReceivable(7, "001", "50.00");
    for (int i = 0; i < 2; ++i) addReceivable(7, "004", "12.50");
    addReceivable(7, "004", "99.00", true);   // paid: not on the bill
    // A null amount still counts as a receivable: three of them give the segment "(0×3) " and a
    // sum of zero, not a missing line.
    for (int i = 0; i < 3; ++i) addReceivable(7, "003", QVariant());
    addReceivable(8, "001", "1.00");          // another notice

    const BillItems items = LoadBillItemsOf(db(), 7);
    ASSERT_EQ(items.lines.size(), 2u);
    EXPECT_EQ(items.lines[0].XM, "水费");
    EXPECT_EQ(items.lines[0].JEZC, "(0×3) ");
    EXPECT_EQ(items.lines[0].JE, Money());
    EXPECT_EQ(items.lines[1].XM, "物业管理费");
    EXPECT_EQ(items.lines[1].JEZC, "(50.00×3) (12.50×2) ");
    EXPECT_EQ(items.lines[1].JE, *Money::parse(u"175"));
    EXPECT_EQ(items.total, *Money::parse(u"175"));
}

// Three ways to have nothing to pay: every receivable paid, no HBDD row for the notice, and an
// HBDD row whose first month is null. The last two have an unpaid 10.00 that must not appear.
TEST_F(MergedBillItemsTest, NoticesWithNothingToPay)
{
    addNotice(1);
    addReceivable(1, "001", "10.00", true);   // all paid
    addReceivable(2, "001", "10.00");         // no notice row
    addNotice(3, QVariant(), "202303");       // a last month without a first
    addReceivable(3, "001", "10.00");
    for (qint64 hbId : {1, 2, 3}) {
        const BillItems items = LoadBillItemsOf(db(), hbId);
        // The result is one blank line, not an empty list, so code that reads lines[0] finds an
        // entry for these notices too.
        ASSERT_EQ(items.lines.size(), 1u) << hbId;
        EXPECT_EQ(items.lines[0].XM, "");
        EXPECT_EQ(items.lines[0].JEZC, "");
        EXPECT_TRUE(items.lines[0].JE.isZero());
        EXPECT_TRUE(items.total.isZero()) << hbId;
    }
}

// Amounts are filled with leading spaces to ten characters: "50.00" gets five. "12345678.90" has
// eleven and comes back whole, wider than the column but with every digit.
TEST(MergedBillItemTable, AmountsArePaddedButNeverCut)
{
    EXPECT_EQ(BillAmountText(*Money::parse(u"50")), "     50.00");
    EXPECT_EQ(BillAmountText(*Money::parse(u"-3.5")), "     -3.50");
    EXPECT_EQ(BillAmountText(*Money::parse(u"12345678.90")), "12345678.90");
}

TEST(MergedBillItemTable, ColumnsRuleAndTotal)
{
    BillItems items;
    items.lines = {{"物业管理费", "(50.00×3) ", *Money::parse(u"150")}, {"水费", "(12.50×2) ", *Money::parse(u"12345678.90")}};
    items.total = *Money::parse(u"12345828.90");

    // One layout variant with the place and visibility expected for its amounts. The divisor is
    // the zoom: 1 draws at full size, 2 at half.
    struct Case {
        const char* name;
        std::vector<LayoutItem> layout;
        int divisor;
        double amountOffset;   // 0 without a shown "JE"
        bool amountShown;
    };
    // An item JE with Shown 0 keeps the line amounts off the page, yet its offset of 80 still
    // places the total and the end of the rule. Without a JE item that offset is 0. Names match in
    // any letter case, as "je" shows, and a later item of the same name replaces an earlier one.
    const Case cases[] = {
        {"both columns", {column("JEZC", 40, 9), column("je", 80, 12)}, 1, 80, true},
        {"half size", {column("JEZC", 40, 9), column("JE", 80, 12)}, 2, 80, true},
        {"no JE item", {column("JEZC", 40, 9)}, 1, 0, false},
        {"JE not shown", {column("JEZC", 40, 9), column("JE", 80, 12, 0)}, 1, 80, false},
        {"last of a name counts", {column("JEZC", 40, 9), column("JE", 10, 8), column("JE", 80, 12)}, 1, 80, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        canvas.setScaleMode(ScaleUnit::Millimeters);
        const double d = c.divisor;
        // The base font size is passed in already divided, while the position 10, 50 and the
        // column sizes are passed undivided and scaled inside. Dividing the base size again would
        // shrink the names twice.
        XMPrint(canvas, c.divisor, 10, 50, "宋体", 10 / d, c.layout, items);

        // The pitch is the height of "的" in the font of the column, already divided.
        canvas.setFontName("宋体");
        canvas.setFontSize(10 / d);
        const double namePitch = canvas.TextHeight("的");
        const CanvasOp* water = canvas.findText("水费");
        ASSERT_TRUE(water);
        EXPECT_NEAR(mm(water->at.x()), 10 / d, 1e-6);
        // The first line starts 1.6 mm under the given top, and the second one pitch lower. At
        // divisor 2 the start is 51.6 / 2 = 25.8 mm.
        EXPECT_NEAR(mm(water->at.y()), (50 + 1.6) / d + namePitch, 1e-6);
        EXPECT_DOUBLE_EQ(water->font.size, 10 / d);

        const CanvasOp* price = canvas.findText("(12.50×2) ");
        ASSERT_TRUE(price);
        // A column's offset counts from the left edge of the table, not of the paper: 10 + 40 = 50
        // mm at full size.
        EXPECT_NEAR(mm(price->at.x()), (10 + 40) / d, 1e-6);
        EXPECT_DOUBLE_EQ(price->font.size, 9 / d);

        EXPECT_EQ(canvas.findText("12345678.90") != nullptr, c.amountShown);
        EXPECT_EQ(canvas.findText("    150.00") != nullptr, c.amountShown);

        // Rule and total in the font of the last column written.
        canvas.setFontSize((c.amountShown ? 12 : 9) / d);
        const double h = canvas.TextHeight("的");
        // Ten zeros match the padded width of an amount, so the rule ends where a ten-character
        // total would.
        const double w = canvas.TextWidth("0000000000");
        const CanvasOp* rule = nullptr;
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::Kind::Line) rule = &op;
        ASSERT_TRUE(rule);
        EXPECT_NEAR(mm(rule->at.x()), 10 / d, 1e-6);
        // Two item lines put the rule two pitches below the first line. The total follows 0.5 mm
        // lower, at 2.1 instead of 1.6.
        EXPECT_NEAR(mm(rule->at.y()), (50 + 1.6) / d + 2 * h, 1e-6);
        EXPECT_NEAR(mm(rule->to.x()), (10 + c.amountOffset) / d + w, 1e-6);
        const CanvasOp* label = canvas.findText("合计:");
        const CanvasOp* total = canvas.findText("12345828.90");
        ASSERT_TRUE(label && total);
        EXPECT_NEAR(mm(label->at.y()), (50 + 2.1) / d + 2 * h, 1e-6);
        EXPECT_NEAR(mm(total->at.x()), (10 + c.amountOffset) / d, 1e-6);
        EXPECT_NEAR(mm(total->at.y()), mm(label->at.y()), 1e-9);
    }
}

} // namespace
