// Loading a format onto the print screen's page: which format is found, the boxes of each set
// with their tags and heights, where the page sits, and formats that cannot be drawn.
#include "CustomReceiptFixture.h"
#include "platform/Twips.h"
#include "platform/canvas/TextMeasure.h"

using namespace custom_receipt;

namespace {

// Stores formats in the database, loads them onto the print screen and checks the page that
// results: which format was picked, which set each box joined and where the page sits. 初始化 is
// called directly where its result or the boxes are wanted, while open runs the whole intake, so
// that the message and the disabled print button can be seen. Placement is tried first as plain
// arithmetic in millimetres and then through the real widgets in pixels. SQL changes to a format
// have to run before the screen loads it.
class CustomPageLoadTest : public CustomReceiptFixture {};

TEST_F(CustomPageLoadTest, WhichFormatIsFound)
{
    const qint64 own = addFormat("收据A", "A1", false, {{"付款人", 0, 10, 10, 30}});
    addFormat("收据B", "B1", true, {{"付款人", 0, 10, 10, 30}}, "0102");
    addFormat("收据B", "B2", true, {{"付款人", 0, 10, 10, 30}}, "0103");
    const qint64 withdrawn = addFormat("收据C", "C1", false, {});
    exec("UPDATE 票据自定义格式 SET 停用日期 = '2024-01-01' WHERE ID = ?", {withdrawn});
    addFormat("空白", "E1", false, {});
    ASSERT_GT(own, 0);

    struct Case {
        const char* name;
        QString receiptType;
        QString format;
        bool found;
        QString bookNo;
    };
    const Case cases[] = {
        {"own department", "", "收据A", true, "A1"},
        {"withdrawn", "", "收据C", false, ""},
        {"other department without a receipt type", "", "收据B", false, ""},
        {"any department with a receipt type, lowest ID", "B1 收据", "收据B", true, "B1"},
        {"no elements", "", "空白", true, "E1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frm自定义票据打印 screen;
        // The receipt type has to be in place before 初始化 runs, because it widens the search: with
        // an empty type 收据B of the other departments is not found, with a type it is.
        screen.prepare({c.receiptType, InternalExchangeReceiptValues{}});
        EXPECT_EQ(screen.初始化(c.format), c.found);
        EXPECT_EQ(screen.mBookNo, c.bookNo);
        // The screen is not shown in this test, so isVisible would be false in each case.
        // isVisibleTo tells whether the page would appear together with its screen.
        EXPECT_EQ(screen.Picture2->isVisibleTo(&screen), c.found);
        if (c.found) { EXPECT_EQ(screen.Picture2->pixmap().width(), mmToPixels(210)); }
    }
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(CustomPageLoadTest, BoxesGoToTheirSetsWithTagsAndFontHeights)
{
    const qint64 id = addFormat("收据A", "A1", true,
                                {{"项目", 1, 10, 30, 40}, {"项目", 1, 10, 60, 40}, {"金额", 2, 100, 38, 30}, {"税额 ", 3, 120, 30, 20},
                                 {"合计金额", 7, 100, 80, 30}, {"税率", 1, 150, 30, 20}});
    // One field is set to 18 points while the others stay at 9, so that two box heights can be
    // compared.
    db().exec("UPDATE 票据自定义格式内容 SET 字号 = 18 WHERE 格式ID = ? AND 内容 = '金额'", {id});
    frm自定义票据打印 screen;
    ASSERT_TRUE(screen.初始化("收据A"));
    EXPECT_TRUE(screen.mBookManaged);
    // The pattern plus two boxes. The tag is the line of the receipt, not the index in the set, so
    // both boxes carry 1.
    ASSERT_EQ(screen.TextXM.size(), 3u);
    EXPECT_EQ(screen.TextXM[1]->Tag, "1");
    EXPECT_EQ(screen.TextXM[2]->Tag, "1");
    ASSERT_EQ(screen.Text1.size(), 3u);
    EXPECT_EQ(screen.Text1[1]->Tag, "税额 ");      // a trailing blank makes a whole-receipt field
    EXPECT_EQ(screen.Text1[2]->Tag, "合计金额");
    // Just the pattern: the only tax element has a trailing blank and went to Text1.
    EXPECT_EQ(screen.TextSE.size(), 1u);
    ASSERT_EQ(screen.TextJE.size(), 2u);
    EXPECT_EQ(screen.TextJE[1]->Tag, "2");
    EXPECT_TRUE(screen.TextJE[1]->rightAligned());
    EXPECT_FALSE(screen.TextSLV[1]->rightAligned());
    EXPECT_FALSE(screen.TextXM[0]->isVisibleTo(&screen));   // the pattern element

    const FieldBox& nine = *screen.TextXM[1];
    const FieldBox& eighteen = *screen.TextJE[1];
    EXPECT_DOUBLE_EQ(nine.height, FieldBoxHeightMm(nine.font, "项目"));
    // Twice the point size gives about twice the height, and 1.7 leaves room for rounding in the
    // font metrics.
    EXPECT_GT(eighteen.height, nine.height * 1.7);
    // Measuring x gives the same height as 项目 did above, so the height follows the font and not
    // the text.
    EXPECT_NEAR(nine.height, ScreenTextHeightTwips(nine.font.qfont(), "x") / 48.6, 1e-9);
    EXPECT_DOUBLE_EQ(eighteen.left, 100);
    EXPECT_DOUBLE_EQ(eighteen.width, 30);
    EXPECT_EQ(eighteen.geometry().x(), mmToPixels(100));
}

TEST_F(CustomPageLoadTest, PagePlacement)
{
    struct Case {
        // The view's size, the thickness of the scroll bar and the page size, in millimetres.
        double inner, bar, page;
        page_view::PageAxis expected;
    };
    // A page scrolls once it is larger than inner minus bar, here 195. At 195 it is centred at
    // (200 - 195) / 2 = 2.5. At 250 the range is 250 - 200 = 50. At 198 that difference would be
    // -2, so the range is held at 1.
    const Case cases[] = {
        {200, 5, 195, {2.5, false, 0}},      // just fitting beside the bar: centred over the whole width
        {200, 5, 100, {50, false, 0}},
        {200, 5, 250, {0, true, 50}},        // 50 mm wider
        {200, 5, 198, {0, true, 1}},         // hidden only by the bar: still scrolls
    };
    for (const Case& c : cases) {
        const page_view::PageAxis p = PlacePage(c.inner, c.bar, c.page);
        EXPECT_DOUBLE_EQ(p.offset, c.expected.offset) << c.page;
        EXPECT_EQ(p.scrolls, c.expected.scrolls) << c.page;
        EXPECT_EQ(p.scrollMax, c.expected.scrollMax) << c.page;
    }
    EXPECT_DOUBLE_EQ(ClampedPageMm(0), 1);
    EXPECT_DOUBLE_EQ(ClampedPageMm(5000), 1000);
}

TEST_F(CustomPageLoadTest, WideFormatScrollsToMinusFifty)
{
    const qint64 id = addFormat("宽", "W1", false, {});
    frm自定义票据打印 screen;
    screen.resize(800, 600);
    screen.Picture1->resize(400, 300);
    // Measured after the resize and without the frame. The format is then made 50 mm wider than
    // this, which gives a scroll range of 50 whatever the frame takes.
    const double innerMm = screen.Picture1->contentsRect().width() / kScreenPixelsPerMm;
    exec("UPDATE 票据自定义格式 SET 宽 = ? WHERE ID = ?", {innerMm + 50, id});
    ASSERT_TRUE(screen.初始化("宽"));
    EXPECT_TRUE(screen.HScroll1->isEnabled());
    EXPECT_EQ(screen.HScroll1->maximum(), 50);
    EXPECT_EQ(screen.Picture2->x(), screen.Picture1->contentsRect().left());
    screen.HScroll1->setValue(50);
    // One step of the bar is one millimetre, and a higher value moves the page to the left.
    EXPECT_EQ(screen.Picture2->x(), screen.Picture1->contentsRect().left() + mmToPixels(-50));
    screen.Picture1->resize(500, 300);   // resizing leaves the page where it is
    EXPECT_EQ(screen.Picture2->x(), screen.Picture1->contentsRect().left() + mmToPixels(-50));
}

TEST_F(CustomPageLoadTest, UnusableRowsRefuseTheFormatNamingIt)
{
    const qint64 id = addFormat("收据A", "A1", false, {{"项目", 1, 10, 30, 40}, {"付款人", 0, 10, 10, 30}});
    struct Case {
        const char* name;
        QString update;
    };
    const Case cases[] = {
        {"empty width", "UPDATE 票据自定义格式内容 SET W = NULL WHERE 内容 = '付款人'"},
        {"font size 0", "UPDATE 票据自定义格式内容 SET 字号 = 0 WHERE 内容 = '付款人'"},
        {"line field without 行", "UPDATE 票据自定义格式内容 SET 行 = NULL WHERE 内容 = '项目'"},
    };
    const qint64 payerId = db().scalar("SELECT ID FROM 票据自定义格式内容 WHERE 内容 = '付款人'").toLongLong();
    const qint64 itemId = db().scalar("SELECT ID FROM 票据自定义格式内容 WHERE 内容 = '项目'").toLongLong();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the three columns back to usable values before each case. Otherwise the NULL width
        // of the first case would still be there and hide what the later cases test.
        exec("UPDATE 票据自定义格式内容 SET W = 30, 字号 = 9, 行 = CASE WHEN 内容 = '项目' THEN 1 ELSE 0 END WHERE 格式ID = ?", {id});
        exec(c.update);
        messages_.clear();
        FrontDeskReceiptValues v;
        v.Combo2 = "A1 收据A";
        const auto screen = open({"", v});
        ASSERT_EQ(messages_.texts().size(), 1);
        // The third case spoils 项目, the others 付款人, and the message has to name the row that was
        // spoilt.
        const qint64 rowId = QString(c.name).contains("行") ? itemId : payerId;
        EXPECT_EQ(messages_.texts()[0], QString("自定义票据格式“收据A”的票据自定义格式内容中ID为%1的记录无法使用，请修改该格式").arg(rowId));
        EXPECT_FALSE(screen->Command1->isEnabled());
        // Just the pattern remains. In the third case 付款人 is usable, yet it leaves no box either:
        // a format is refused as a whole.
        EXPECT_EQ(screen->Text1.size(), 1u);
        EXPECT_FALSE(screen->Picture2->isVisibleTo(screen.get()));
    }
}

} // namespace
