// The violation sheet: filled from the fields, printed on the recording canvas, scrolled.
#include "ViolationFixture.h"

#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/Globals.h"

#include <QDialog>

namespace violation_sheet_tests {

// Fills the violation sheet through Command14_Click and checks the outcome in the preview's
// widgets or in the drawing operations recorded by canvas_. The printing tests route output to
// canvas_ with a PrinterOverride made before the form is opened, then let print() answer the setup
// dialog. Because the sheet carries the global company name, SetUp swaps in a fixed one and
// TearDown puts the old value back, so later tests in the same process see it unchanged.
class ViolationSheetTest : public ViolationFixture {
protected:
    void SetUp() override
    {
        ViolationFixture::SetUp();
        company_ = gCompanyName;
        gCompanyName = QStringLiteral("示范物业管理有限公司");
    }
    void TearDown() override
    {
        gCompanyName = company_;
        ViolationFixture::TearDown();
    }
    // Prints with the printer-setup dialog answered.
    void print(frm装修违章处理& f, int answer)
    {
        // The script has to exist before the button is pressed, because the click brings up the
        // setup dialog and the lambda's return value becomes its result.
        ModalScript modal([answer](QWidget&) { return answer; });
        f.Toolbar1_ButtonClick("打印");
        EXPECT_EQ(modal.count(), 1);
    }
    std::vector<const CanvasOp*> textsAtX(double x)
    {
        // The pointers refer to the canvas's own operations, so use them before anything more is
        // drawn.
        std::vector<const CanvasOp*> found;
        for (const CanvasOp& op : canvas_.ops())
            if (op.kind == CanvasOp::Kind::Text && op.at.x() == x) found.push_back(&op);
        return found;
    }
    QString company_;
    RecordingCanvas canvas_;
};

// A new violation not saved yet: the sheet carries what the fields hold.
TEST_F(ViolationSheetTest, TheSheetShowsTheFieldsAsTheyStand)
{
    auto f = open();
    ASSERT_EQ(f->Command4->text(), "取消新增违章记录");
    f->DTPicker1->setDate(QDate(2026, 3, 12));
    f->Combo1->setEditText("张敏");
    f->Combo2->setEditText("私拆承重墙");
    f->Combo3->setEditText("李强");
    f->Text1->setPlainText("拆除承重墙一处");
    f->Text3->setPlainText("恢复原状");
    f->Command14_Click();
    // isVisibleTo tells whether the preview would show if the form did, so the check does not
    // depend on the form being on screen.
    EXPECT_TRUE(f->Picture4->isVisibleTo(f.get()));
    EXPECT_EQ(f->Picture4->pos(), QPoint(0, 0));
    EXPECT_EQ(f->Label4[10]->text(), "示范物业管理有限公司");
    const QStringList values{f->Label5[0]->text(), f->Label5[1]->text(), f->Label5[2]->text(),
                             f->Label5[3]->text(), f->Label5[4]->text(), f->Label5[5]->text()};
    // The labels do not follow the combo numbering: Combo3's 李强 comes before Combo2's 私拆承重墙. The
    // second date is not entered by this test.
    EXPECT_EQ(values, (QStringList{"2026-03-12", "2026-03-15", "张敏", "李强", "私拆承重墙", ""}));
    EXPECT_EQ(f->Text6[0]->toPlainText(), "拆除承重墙一处");
    EXPECT_EQ(f->Text6[3]->toPlainText(), "恢复原状");
    // Filling the sheet must not save the violation behind the user's back.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 装修违章记录").toInt(), 0);
    // An edit in the preview lasts until the next filling.
    f->Text6[0]->setPlainText("预览中改过");
    f->Command14_Click();
    EXPECT_EQ(f->Text6[0]->toPlainText(), "拆除承重墙一处");
    f->Toolbar1_ButtonClick("退出");
    EXPECT_FALSE(f->Picture4->isVisibleTo(f.get()));
}

TEST_F(ViolationSheetTest, PrintingDrawsTheRulingLabelsAndTextAreasInTwips)
{
    PrinterOverride printer(canvas_);
    auto f = open();
    f->DTPicker1->setDate(QDate(2026, 3, 12));
    f->Combo2->setEditText("私拆承重墙");
    f->Text1->setPlainText("第一行\n第二行\n第三行");
    // 200 characters without a line break: printing splits text at line breaks and does not wrap
    // by width.
    const QString longLine(200, QChar(u'长'));
    f->Text2->setPlainText(longLine);
    f->Command14_Click();
    print(*f, QDialog::Accepted);
    ASSERT_EQ(canvas_.documents().size(), 1u);
    EXPECT_TRUE(canvas_.documents()[0].ended);

    std::vector<const CanvasOp*> lines;
    for (const CanvasOp& op : canvas_.ops())
        if (op.kind == CanvasOp::Kind::Line) lines.push_back(&op);
    // An assertion that stops the test, since the loop below indexes Line1 by the number of
    // recorded lines.
    ASSERT_EQ(lines.size(), 19u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const SheetSurface::Line& l = f->Picture5->Line1[i];
        EXPECT_EQ(lines[i]->at, QPointF(l.x1, l.y1)) << i;
        EXPECT_EQ(lines[i]->to, QPointF(l.x2, l.y2)) << i;
        // One unit of border width prints as 3 twips, so a border of 2 gives a pen of 6.
        EXPECT_EQ(lines[i]->pen.width, 3 * l.borderWidth) << i;
        EXPECT_EQ(lines[i]->pen.color, QColor(Qt::black));
    }
    // The loop only compares print with form; these fixed numbers also catch a change made to
    // both.
    EXPECT_EQ(lines[0]->pen.width, 6);
    EXPECT_EQ(lines[4]->pen.width, 3);
    EXPECT_EQ(lines[14]->to, QPointF(11220, 8310));

    struct Label {
        const char* text;
        QPointF at;
        double size;
        bool bold;
    };
    const Label labels[] = {
        {"装修违章处理单", {1740, 1680}, 14.25, true},  {"违章日期", {5130, 810}, 10.5, true},
        {"处理人", {8400, 1290}, 10.5, true},           {"处理结果和意见", {630, 12180}, 10.5, true},
        {"示范物业管理有限公司", {2325, 1080}, 14.25, true}, {"处理状态", {5130, 2160}, 10.5, true},
        {"2026-03-12", {6330, 840}, 10.5, false},       {"2026-03-15", {9570, 810}, 10.5, false},     {"私拆承重墙", {6330, 1740}, 10.5, false},
    };
    for (const Label& l : labels) {
        const CanvasOp* op = canvas_.findText(QString::fromUtf8(l.text));
        ASSERT_TRUE(op) << l.text;
        EXPECT_EQ(op->at, l.at) << l.text;
        EXPECT_EQ(op->font.name, "宋体") << l.text;
        EXPECT_EQ(op->font.bold, l.bold) << l.text;
        EXPECT_NEAR(op->font.size, l.size, 0.3) << l.text;
    }
    // Captions first in index order, then values.
    const QStringList texts = canvas_.texts();
    EXPECT_EQ(texts[0], "装修违章处理单");
    // A missing caption would give -1 and pass here, but the loop above has already required both
    // texts to be found.
    EXPECT_LT(texts.indexOf("处理状态"), texts.indexOf("私拆承重墙"));

    // Three lines p apart at the area's top; the long line in one piece.
    const double p = frm装修违章处理::SheetLinePitch();
    // With a pitch of 0 the three lines would print on top of each other and still satisfy the
    // loop below.
    EXPECT_GT(p, 200);
    for (int j = 0; j < 3; ++j) {
        const CanvasOp* op = canvas_.findText(QStringList{"第一行", "第二行", "第三行"}[j]);
        ASSERT_TRUE(op);
        EXPECT_EQ(op->at.x(), 540);
        EXPECT_NEAR(op->at.y(), 3090 + j * p, 0.01);
        EXPECT_FALSE(op->font.bold);
    }
    ASSERT_TRUE(canvas_.findText(longLine));
    EXPECT_EQ(canvas_.findText(longLine)->at, QPointF(540, 8460));
    // Empty text areas print nothing.
    EXPECT_EQ(textsAtX(540).size(), 4u);
}

TEST_F(ViolationSheetTest, ACancelledPrinterSetupPrintsNothing)
{
    PrinterOverride printer(canvas_);
    auto f = open();
    f->Command14_Click();
    print(*f, QDialog::Rejected);
    // No document may be started before the setup dialog is accepted, not even an empty one.
    EXPECT_TRUE(canvas_.ops().empty());
    EXPECT_TRUE(canvas_.documents().empty());
}

TEST_F(ViolationSheetTest, TheScrollBarPlacesTheSheet)
{
    auto f = open();
    f->resize(900, 620);
    f->Command14_Click();
    const int inner = int(pixelsToTwips(f->Picture4->height()));
    // The range is the sheet's 16200 twips less the visible height, plus 900 of slack: a visible
    // height of 9000 would give 8100.
    EXPECT_EQ(f->VScroll2->maximum(), 16200 - inner + 900);
    EXPECT_EQ(f->VScroll2->singleStep(), 150);
    EXPECT_EQ(f->VScroll2->pageStep(), 900);
    const int toolbar = int(pixelsToTwips(f->Toolbar1->height()));
    EXPECT_EQ(f->VScroll2->y(), twipsToPixels(toolbar + 10));
    struct Case {
        int value;
        int afterChange;
    };
    // The two handlers use different offsets. After a change the top is 550 - value, so 900 gives
    // -350; after a scroll it depends on the toolbar's height.
    for (const Case& c : {Case{900, -350}, Case{0, 550}}) {
        f->VScroll2->setValue(c.value);
        f->VScroll2_Change();
        EXPECT_EQ(f->Picture5Top, c.afterChange);
        f->VScroll2_Scroll();
        EXPECT_EQ(f->Picture5Top, toolbar - c.value - 500);
    }
    // Every activation hides the preview.
    f->Form_Activate();
    EXPECT_FALSE(f->Picture4->isVisibleTo(f.get()));
}

} // namespace violation_sheet_tests
