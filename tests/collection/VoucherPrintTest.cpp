/*
 * Checks how a voucher is laid out, split into sheets and sent to a printer, with canvases that
 * record what is drawn in place of a real device. Layout tests draw a page or a cell straight onto
 * a RecordingCanvas and compare the recorded operations with positions in millimetres. Form tests
 * first store a voucher in the fixture's database, then call prepare, Form_Activate and the button
 * handlers in that order. Recorded positions are in twips, while text widths are measured with the
 * font last set on the canvas, so a test selects the font before it computes an expected position.
 */
#include "DbFixture.h"

#include "collection/income_vouchers/frm收款凭证打印.h"
#include "platform/AmountInCapitals.h"
#include "platform/canvas/PrinterCanvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/Globals.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using data::vouchers::VoucherLine;

// An inch is 1440 twips or 25.4 mm, so a millimetre is about 56.69 twips: a recorded x of 567
// reads as 10.0 mm.
constexpr double kTwipsPerMm = 1440.0 / 25.4;
double mm(double twips) { return twips / kTwipsPerMm; }

// A printer that fails when its second sheet begins.
class FailingOnPageTwo : public RecordingCanvas {
protected:
    // Throws before the base class is told of the sheet, so the second sheet is not begun in the
    // recording, while the first passes through as usual.
    void beginPage(bool first) override
    {
        if (!first) throw CanvasError(QStringLiteral("打印机缺纸"));
        RecordingCanvas::beginPage(first);
    }
};

class VoucherPrintTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The company name is a global that the page prints, so the old value is kept here and put
        // back in TearDown; otherwise later tests in the same process would see this one.
        savedCompany_ = gCompanyName;
        gCompanyName = "东方物业公司";
    }
    void TearDown() override
    {
        gCompanyName = savedCompany_;
        DbFixture::TearDown();
    }
    // The total lines are finished texts that need not agree with the lines of a page, which lets
    // a test tell them from totals computed per page. voucherId is left for the form tests to fill
    // in.
    static VoucherPrintRequest request(bool transfer = false)
    {
        VoucherPrintRequest r;
        r.header = {"I201606000001-01", "2016-06-15", "一部", "现金", "", "3"};
        r.preparerLine = "制单人：张敏";
        r.creditTotalLine = "贷方总计：30.00";
        r.debitTotalLine = "借方总计：0.00";
        r.transfer = transfer;
        return r;
    }
    // A null pointer becomes an empty optional, the Null amount of a database row; credit comes
    // before debit.
    static VoucherLine line(const QString& summary, const char* credit, const char* debit = nullptr)
    {
        return {summary, "A1", "收当年物业费", credit ? Money::parse(QString::fromUtf8(credit)) : std::nullopt,
                debit ? Money::parse(QString::fromUtf8(debit)) : std::nullopt};
    }
    // Line i has a credit of i, so a voucher of 8 lines ends with 8.00 and adds up to 36.00. The
    // counter gives each voucher of one test its own number: I201606000001, then I201606000002.
    qint64 voucherOf(int lines)
    {
        ++made_;
        const qint64 id = db().insert("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 金额, 流水号) VALUES (?, 'D1', '2016-06-15', '现金', 0, ?)",
                                      {QStringLiteral("I2016060000%1").arg(made_, 2, 10, QLatin1Char('0')), made_});
        for (int i = 1; i <= lines; ++i)
            exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额) VALUES (?, ?, 'A1', '收当年', ?)", {id, QStringLiteral("行%1").arg(i), i});
        return id;
    }
    // Throws with the wanted text when it was not drawn, so the failure names it and no caller has
    // to test for null.
    static const CanvasOp& text(const RecordingCanvas& rec, const QString& t)
    {
        const CanvasOp* op = rec.findText(t);
        if (!op) throw std::runtime_error(("no text " + t).toStdString());
        return *op;
    }
    QString savedCompany_;
    int made_ = 0;
};

TEST_F(VoucherPrintTest, ThePageLayoutPlacesEachTextAndRule)
{
    RecordingCanvas rec;
    VoucherPrintPage page{"I201606000001-01", PageLines({line("物业费", "10"), line("车位费", nullptr, "20")}).front()};
    DrawVoucherPage(rec, request(), page, true);

    // Company line and title centred on 190 mm.
    rec.setScaleMode(ScaleUnit::Millimeters);
    // TextWidth below depends on these settings: they must match the font of the company line or
    // the computed centre shifts.
    rec.setFontName("宋体");
    rec.setFontBold(true);
    rec.setFontSize(16);
    EXPECT_NEAR(mm(text(rec, "东方物业公司").at.x()), (190 - rec.TextWidth("东方物业公司")) / 2, 0.01);
    EXPECT_EQ(text(rec, "东方物业公司").font.size, 16);
    EXPECT_TRUE(text(rec, "东方物业公司").font.bold);
    rec.setFontSize(14);
    EXPECT_NEAR(mm(text(rec, "核  算  凭  证").at.x()), (190 - rec.TextWidth("核  算  凭  证")) / 2, 0.01);

    // The two header lines are located by one caption each; the table below then checks that the
    // other texts share those heights, without fixing the absolute distance from the top.
    const double y0 = mm(text(rec, "凭证类型：收款凭证").at.y());
    const double y1 = mm(text(rec, "核算单位：").at.y());
    struct At {
        const char* text;
        double x;
        bool onFirstLine;
    } places[] = {{"凭证类型：收款凭证", 0, true}, {"凭证日期：", 53, true}, {"凭证编号：", 101, true}, {"附件张数：", 160, true},
                  {"2016-06-15", 70, true},         {"I201606000001-01", 118, true}, {"3", 177, true},
                  {"核算单位：", 0, false},         {"收款方式：", 150, false},     {"一部", 17, false}, {"现金", 95, false}};
    for (const At& p : places) {
        const CanvasOp& op = text(rec, QString::fromUtf8(p.text));
        EXPECT_NEAR(mm(op.at.x()), p.x, 0.01) << p.text;
        EXPECT_NEAR(mm(op.at.y()), p.onFirstLine ? y0 : y1, 0.01) << p.text;
        EXPECT_EQ(op.font.size, 10.5) << p.text;
    }

    // Ten rules 6.2 mm apart from T, two lines of 10.5 pt under the second header line.
    rec.setFontBold(false);
    // Back to the plain body font, since both the row origin and the right-aligned amounts below
    // are computed from its measures.
    rec.setFontSize(10.5);
    const double top = y1 + 2 * rec.TextHeight("核算单位：");
    std::vector<double> across;
    std::vector<std::tuple<double, double, double>> down;
    for (const CanvasOp& op : rec.ops())
        if (op.kind == CanvasOp::Kind::Line) {
            // Equal y at both ends means a horizontal rule, kept by its height; the rest are kept
            // as x, start and end. Heights count from the top rule, so the first horizontal one
            // must be 0.
            if (op.at.y() == op.to.y()) across.push_back(mm(op.at.y()) - top);
            else down.emplace_back(mm(op.at.x()), mm(op.at.y()) - top, mm(op.to.y()) - top);
        }
    ASSERT_EQ(across.size(), 10u);
    for (size_t k = 0; k < across.size(); ++k) EXPECT_NEAR(across[k], 6.2 * double(k), 0.01);
    ASSERT_EQ(down.size(), 7u);
    // Ten rules bound nine rows, 55.8 mm in all. The upright at 68.2 mm stops at 49.6 mm, above
    // the last row, and the one at 10 mm starts there, so the last row is divided differently from
    // the others.
    EXPECT_NEAR(std::get<0>(down[4]), 68.2, 0.01);
    EXPECT_NEAR(std::get<2>(down[4]), 6.2 * 8, 0.01);
    EXPECT_NEAR(std::get<0>(down[6]), 10, 0.01);
    EXPECT_NEAR(std::get<1>(down[6]), 6.2 * 8, 0.01);

    // Lines: the amounts right-aligned, a Null amount as 0.00; totals of this page; capitals.
    const CanvasOp& credit = text(rec, "10.00");
    // The credit column starts at 171.5 mm and is 19 mm wide; with a margin of 1 mm the text ends
    // at 189.5 mm whatever its length. The debit column ends its text at 171 mm in the same way.
    EXPECT_NEAR(mm(credit.at.x()), 171.5 + 19 - rec.TextWidth("10.00") - 1, 0.01);
    const CanvasOp& debit = text(rec, "20.00");
    EXPECT_NEAR(mm(debit.at.x()), 153 + 19 - rec.TextWidth("20.00") - 1, 0.01);
    EXPECT_NEAR(mm(text(rec, "A1").at.x()), 69, 0.01);
    EXPECT_NEAR(mm(text(rec, "收当年物业费").at.x()), 95.5, 0.01);
    // Whole texts are compared, so the footer 借方总计：0.00 does not count.
    int zeros = 0;
    for (const QString& t : rec.texts()) zeros += t == "0.00";
    EXPECT_EQ(zeros, 2);   // one Null on each line
    // The capitals spell this page's credit sum of 10, not the 30.00 in the request's total line.
    EXPECT_TRUE(rec.findText("大写：" + AmountInCapitals(Money::parse(u"10").value())));
    const CanvasOp& footer = text(rec, "制单人：张敏");
    EXPECT_NEAR(mm(footer.at.x()), 160, 0.01);
    EXPECT_NEAR(mm(text(rec, "贷方总计：30.00").at.y()) - mm(text(rec, "借方总计：0.00").at.y()), 4, 0.01);
    EXPECT_NEAR(mm(footer.at.y()), top + 6.2 * 9 + rec.TextHeight("合计") / 3, 0.01);
}

TEST_F(VoucherPrintTest, CellsShrinkOrBreakToFit)
{
    RecordingCanvas rec;
    rec.setScaleMode(ScaleUnit::Millimeters);
    rec.setFontName("宋体");
    // Text is tried at 10.5 pt, then 8 pt. Left-aligned text still too long is broken in two at 8
    // pt, whereas an amount stays whole and goes down to 7 pt.
    struct Case {
        QString text;
        double width;
        bool right;
        double size;   // of the first part
        int parts;
    } cases[] = {
        {"物业费", 66, false, 10.5, 1},
        {QString(30, QChar(0x6D4B)), 66, false, 8, 2},   // too long at 10.5 and at 8 pt
        {"12345678.00", 19, true, 8, 1},
        {"1234567890123.00", 19, true, 7, 1},
    };
    for (const Case& c : cases) {
        rec.clear();
        DrawVoucherCell(rec, c.text, 10, 1, c.width, c.right);
        ASSERT_EQ(int(rec.ops().size()), c.parts) << c.text.toStdString();
        EXPECT_EQ(rec.ops()[0].font.size, c.size) << c.text.toStdString();
        // The cell spans 1 to 20 mm, so the amount ends at 19 mm. The width is measured in the
        // font that the cell drawing left set, which has to be the size it chose.
        if (c.right) { EXPECT_NEAR(mm(rec.ops()[0].at.x()), 1 + c.width - rec.TextWidth(c.text) - 1, 0.01); }
        if (c.parts == 2) {
            // Joining the parts must give back the text, so the break neither drops nor repeats a
            // character.
            EXPECT_EQ(rec.ops()[0].text + rec.ops()[1].text, c.text);
            EXPECT_NEAR(mm(rec.ops()[0].at.y()), 10.5, 0.01);
            EXPECT_NEAR(mm(rec.ops()[1].at.y()) - mm(rec.ops()[0].at.y()), rec.TextHeight(QStringLiteral("测")), 0.01);
        }
    }
}

TEST_F(VoucherPrintTest, ATransferVoucherPrintsItsMethodValueWithoutCaptionOrCapitals)
{
    RecordingCanvas rec;
    VoucherPrintRequest r = request(true);
    r.header[3] = "转";
    DrawVoucherPage(rec, r, {"C-01", PageLines({line("今年预收", nullptr, "10")}).front()}, false);
    EXPECT_TRUE(rec.findText("凭证类型：转帐凭证"));
    // Only the caption goes: the method's value stays at 95 mm, where a receipt voucher has it.
    EXPECT_FALSE(rec.findText("收款方式："));
    EXPECT_NEAR(mm(text(rec, "转").at.x()), 95, 0.01);
    for (const QString& t : rec.texts()) EXPECT_FALSE(t.startsWith("大写："));
}

TEST_F(VoucherPrintTest, PagesAreLabelledAndPagedLikeTheSheet)
{
    // Seven lines fill a sheet, so 8 lines need two. Labels restart at 01 even if the number field
    // ends in 02, no lines still give one sheet, and a field of "0" gives the bare label 01.
    struct Case {
        int lines;
        QString numberField;
        QStringList labels;
    } cases[] = {
        {7, "I1-01", {"I1-01"}},
        {8, "I1-02", {"I1-01", "I1-02"}},
        {0, "I1-01", {"I1-01"}},
        {3, "0", {"01"}},
    };
    for (const Case& c : cases) {
        std::vector<VoucherLine> lines;
        for (int i = 0; i < c.lines; ++i) lines.push_back(line("x", "1"));
        QStringList labels;
        for (const auto& p : VoucherPrintPages(lines, c.numberField)) labels << p.label;
        EXPECT_EQ(labels, c.labels) << c.lines;
    }

    frm收款凭证打印 w;
    VoucherPrintRequest r = request();
    // 15 lines make sheets of 7, 7 and 1.
    r.voucherId = voucherOf(15);
    w.prepare(r);
    w.Form_Activate();
    ASSERT_EQ(w.pages().size(), 3u);
    // The text set on activation has no space before the last 张, while the one set by paging has;
    // the comparison is exact, so both forms must stay.
    EXPECT_EQ(w.Label1->text(), "第 1 张 共 3张");
    EXPECT_TRUE(w.Command4[0]->isEnabled());
    w.Command4_Click(3);
    EXPECT_EQ(w.Label1->text(), "第 3 张 共 3 张");
    // On the last sheet this button changes nothing: the page number stays within the count.
    w.Command4_Click(1);
    EXPECT_EQ(w.Label1->text(), "第 3 张 共 3 张");
    w.Command4_Click(0);
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_EQ(w.pages()[2].label, "I201606000001-03");

    // A voucher without lines: one page, no paging.
    frm收款凭证打印 empty;
    r.voucherId = voucherOf(0);
    empty.prepare(r);
    empty.Form_Activate();
    EXPECT_EQ(empty.Label1->text(), "第 1 张 共 1张");
    EXPECT_FALSE(empty.Command4[1]->isEnabled());
}

TEST_F(VoucherPrintTest, PrintingSendsEveryPageOrNothing)
{
    frm收款凭证打印 w;
    VoucherPrintRequest r = request();
    r.voucherId = voucherOf(8);
    w.prepare(r);
    w.Form_Activate();

    RecordingCanvas rec;
    {
        // The override lives only inside these braces, so it has ended before the recording is
        // examined and before the next canvas takes its place.
        PrinterOverride printer(rec);
        w.Command1_Click();
    }
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_EQ(rec.documents()[0].pages, 2);
    EXPECT_TRUE(rec.documents()[0].ended);
    int sums = 0;
    for (const CanvasOp& op : rec.ops()) sums += op.page == 2 && op.text == "8.00";
    EXPECT_EQ(sums, 2);   // the line and the page's own total

    FailingOnPageTwo failing;
    {
        PrinterOverride printer(failing);
        // Cleared so that the count below covers this print alone: the canvas error must reach the
        // user as one message and not leave the click handler.
        messages_.clear();
        w.Command1_Click();
    }
    ASSERT_EQ(failing.documents().size(), 1u);
    EXPECT_TRUE(failing.documents()[0].killed);
    EXPECT_FALSE(failing.documents()[0].ended);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "打印机缺纸");

    const QString path = tempPath("voucher.pdf");
    {
        // Declared before the override, so it is destroyed after it; the file is read once both
        // are gone.
        PdfCanvas pdf(path);
        PrinterOverride printer(pdf);
        w.Command1_Click();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Latin-1 maps each byte to one character, so the binary content can be searched. The [^s]
    // keeps out the /Pages tree node, leaving one match per sheet.
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
}

} // namespace
