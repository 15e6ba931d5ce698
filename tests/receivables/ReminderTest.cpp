// Arrears reminders: the work table's name and rows, the sheet's lines and households, the
// selection's arrears and print conditions, and the reminder sheet paging and printing.
#include "ReceivablesFixture.h"
#include "TwoWorkstations.h"

#include "PdfText.h"

#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/Settings.h"
#include "platform/canvas/PrinterCanvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "receivables/reminders/ReminderData.h"
#include "receivables/reminders/frm催缴通知单.h"
#include "receivables/reminders/frm催缴通知单打印.h"
#include "receivables/reminders/frm催缴通知单打印New.h"
#include "shell/PrintFormatsHandOff.h"
#include "shell/printing/GridPrintingFitted.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace reminders;

namespace {

// Fixture for the reminder tests. It builds on the rows that ReceivablesFixture seeds and adds
// helpers that insert receivables and make work tables at one fixed moment, so table names can be
// compared as exact text.
class ReminderTest : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the UPDATE statements below change rows it seeds, and
        // an UPDATE that matches no row passes without an error.
        ReceivablesFixture::SetUp();
        exec("UPDATE SETUPSFXM SET XM_ENG = 'Management fee' WHERE DH = '001'");
        // Items 003 and 004 go into category 能耗, not 日常收费. SelectionScreen depends on this:
        // ticking 日常收费 gives 001 and 002, and these two bring the count to four.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('003', '水费', '能耗')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('004', '电费', '能耗')");
        // WorkTableRowsAndSheetLines reads these office values back from sheet fields 17 and 20 to
        // 22, so a change here has to be made there too.
        exec("UPDATE 设置管理处 SET 办公地址 = '阳光路1号', 联系电话1 = '55550001', 银行账号 = '6222', GYD_Name_eng = 'Office One' "
             "WHERE GYD_DH = '01'");
    }
    // Inserts one receivable row. Leaving out paidOn binds a null into ZJ_SKRQ, which is how the
    // reminder queries recognise an unpaid amount; a date there takes the row out of the arrears.
    void receivable(qint64 household, const QString& item, const QString& month, const QString& amount,
                    const QVariant& paidOn = QVariant())
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?)",
             {household, item, month, amount, paidOn});
    }
    // Work table names contain the time down to the second, so a fixed moment gives predictable
    // names and also forces the name clash that some tests need.
    const QDateTime at{QDate(2026, 3, 15), QTime(10, 30, 5)};
    // Uses the same moment and user on each call, so a second call within one test finds its first
    // choice of name already taken.
    QString workTable(const std::vector<qint64>& households, const QStringList& items, const QString& cutOff)
    {
        return CreateReminderWorkTable(db(), at, "张敏", households, items, cutOff);
    }
    // The table name is joined into the SQL because an identifier cannot be bound as a parameter.
    qint64 rowsOf(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toLongLong(); }
};

TEST_F(ReminderTest, WorkTablesNeverCollide)
{
    // The name is the prefix, then year, month, day, hour, minute and second as 14 digits, then
    // the user: 2026-03-15 10:30:05 becomes 20260315103005.
    EXPECT_EQ(ReminderWorkTableName(at, "张敏"), "催缴通知20260315103005张敏");
    EXPECT_EQ(ReminderWorkTableName(at, ""), "催缴通知20260315103005");
    // A user name with a space in it is replaced as a whole by the word user, not shortened or
    // stripped.
    EXPECT_EQ(ReminderWorkTableName(at, "a b"), "催缴通知20260315103005user");
    // In UTF-8 the prefix takes 12 bytes and the digits 14, which leaves 37 of PostgreSQL's 63 for
    // the user. Twenty characters of 3 bytes need 60, so the fallback applies.
    EXPECT_EQ(ReminderWorkTableName(at, QString(20, QChar(0x738B))), "催缴通知20260315103005user");   // beyond 63 bytes

    // Two prints of one user in one second: each reads its own rows.
    const qint64 a = addHousehold("101", "甲");
    const qint64 b = addHousehold("102", "乙");
    receivable(a, "001", "202602", "10.00");
    receivable(b, "001", "202602", "20.00");
    const QString first = workTable({a}, {"001"}, "202603");
    EXPECT_EQ(first, "催缴通知20260315103005张敏");
    const QString second = workTable({b}, {"001"}, "202603");
    // The name is already taken by the first table, so the second gets a suffix that starts at 2
    // instead of replacing or sharing the first.
    EXPECT_EQ(second, first + "_2");
    // The names alone would not prove separation, so the household stored in each table is checked
    // as well.
    EXPECT_EQ(db().scalar("SELECT ZH_ID FROM " + first).toLongLong(), a);
    EXPECT_EQ(db().scalar("SELECT ZH_ID FROM " + second).toLongLong(), b);
    // A sheet drops only its own table.
    {
        frm催缴通知单 sheet;
        // The sheet is given the table name and the office code. Closing it through reject() must
        // remove that table, and the checks after the block rely on this.
        sheet.prepare({second, "01"});
        sheet.reject();
    }
    EXPECT_FALSE(db().tableExists(second));
    EXPECT_TRUE(db().tableExists(first));
    // Closing when the table is already gone reports nothing.
    db().dropTableIfExists(first);
    {
        frm催缴通知单 sheet;
        sheet.prepare({first, "01"});
        sheet.reject();
    }
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ReminderTest, WorkTableRowsAndSheetLines)
{
    const qint64 h = addHousehold("101", "甲");
    receivable(h, "001", "202401", "120.00");
    receivable(h, "001", "202402", "120.00");
    receivable(h, "001", "202404", "1.00");                 // after the cut-off
    receivable(h, "001", "202312", "5.00", "2024-01-02");   // paid
    receivable(h, "002", "202402", "200000.01");
    receivable(h, "003", "202402", "1.00");
    receivable(h, "004", "202402", "2.00");
    const QString t = workTable({h}, {"001", "002", "003", "004"}, "202403");
    // Seven receivables were inserted. The one of 202404 lies after the cut-off 202403 and the one
    // of 202312 is paid, so five remain.
    EXPECT_EQ(rowsOf(t), 5);
    // The condition 1 = 0 returns no rows but still gives the column names, so this compares the
    // layout of the work table with WYZJ without reading data.
    EXPECT_EQ(db().columnNames("SELECT * FROM " + t + " WHERE 1 = 0"), db().columnNames("SELECT * FROM WYZJ WHERE 1 = 0"));

    // The five rows become four lines, one for each charge item. The two months of item 001 share
    // a line and add up to 240.00.
    const std::vector<ArrearsLine> lines = LoadArrearsLines(db(), t, h);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].months, "202401[120.00] 202402[120.00]");
    EXPECT_EQ(lines[0].total.format(2), "240.00");
    EXPECT_EQ(lines[0].englishName, "Management fee");
    EXPECT_TRUE(lines[1].englishName.isEmpty());   // Null XM_ENG
    // The odd cent on a large amount shows that the sum is not rounded on its way through the work
    // table.
    EXPECT_EQ(lines[1].total.format(2), "200000.01");

    // The sheet: three lines shown, the fourth counted in the total.
    RecordingCanvas printer;
    // The order of these declarations matters: locals are destroyed in reverse, so the sheet goes
    // first, then the override, and last the canvas that the override refers to.
    PrinterOverride use(printer);
    frm催缴通知单 sheet;
    sheet.prepare({t, "01"});
    // The test does not show the sheet, so it calls the activation handler itself to load the
    // pages before reading them.
    sheet.Form_Activate();
    ASSERT_EQ(sheet.PageCount, 1);
    EXPECT_EQ(sheet.Texts.fields[5], "202401[120.00] 202402[120.00]");
    // Each line takes four fields starting at 3: name, English name, months and amount. Line index
    // 2 therefore starts at 3 + 4 * 2 = 11, and the three lines end at field 14.
    EXPECT_EQ(sheet.Texts.fields[3 + 4 * 2], "水费");
    // 240.00 + 200000.01 + 1.00 + 2.00 = 200243.01. The 2.00 belongs to item 004, which has no
    // line of its own on the sheet.
    EXPECT_EQ(sheet.Texts.fields[16], "200243.01");
    EXPECT_EQ(sheet.Texts.fields[0], "甲");
    EXPECT_EQ(sheet.Texts.fields[1], "甲路5号101");
    EXPECT_EQ(sheet.Texts.fields[17], "阳光路1号");
    // Fields 20 and 21 both show the number that SetUp stores in 联系电话1.
    EXPECT_EQ(sheet.Texts.fields[20], "55550001");
    EXPECT_EQ(sheet.Texts.fields[21], "55550001");
    EXPECT_EQ(sheet.Texts.fields[22], "Office One");
    EXPECT_TRUE(sheet.QrPicture.isNull());   // no portal set
}

TEST_F(ReminderTest, PagingPrintingAndTheSymbol)
{
    std::vector<qint64> households;
    // Ten households with one unpaid month each give ten pages, in the order of rooms 101 to 110.
    for (int i = 1; i <= 10; ++i) {
        households.push_back(addHousehold(QString::number(100 + i), QString("户%1").arg(i)));
        receivable(households.back(), "001", "202402", "10.00");
    }
    const QString t = workTable(households, {"001"}, "202403");
    {
        // The file object lives in its own block so that it is closed, and its buffered text
        // written out, before the setting is read below.
        QFile f(installationSettingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Portal]\nPaymentAddress=https://pay.example\n");
    }
    EXPECT_EQ(PaymentLink(GetInstallationSetting("Portal", "PaymentAddress"), 1234), "https://pay.example/CJTZDPayInfoList.aspx?zhid=1234");
    // Without a portal address there is no link at all, not a link with an empty host. This
    // matches the sheet without a portal, whose picture stays null.
    EXPECT_TRUE(PaymentLink("", 1234).isEmpty());

    RecordingCanvas printer;
    PrinterOverride use(printer);
    frm催缴通知单 sheet;
    sheet.prepare({t, "01"});
    sheet.Form_Activate();
    ASSERT_EQ(sheet.PageCount, 10);
    EXPECT_FALSE(sheet.QrPicture.isNull());
    // Encoding the expected link again and comparing the pictures shows that the symbol belongs to
    // the household on the first page.
    EXPECT_EQ(sheet.QrPicture, clsQRCode().EncodeText(PaymentLink("https://pay.example", households[0])));
    // The sheet is already on page 1, and R must leave it there instead of going to page 0.
    sheet.Toolbar1_ButtonClick("R");
    EXPECT_EQ(sheet.CurrentPage, 1);
    sheet.Toolbar1_ButtonClick("L");
    // N moves one page forward, as the end of this test shows, but it must not go past the last of
    // the ten pages.
    sheet.Toolbar1_ButtonClick("N");
    EXPECT_EQ(sheet.CurrentPage, 10);
    EXPECT_EQ(sheet.Texts.fields[0], "户10");

    struct Range {
        int from, to;
        std::pair<int, int> printed;
    };
    // A reversed range 5 to 2 is put in order as 2 to 5, the range 0 to 99 is cut to the existing
    // pages 1 to 10, and a range of one page stays as it is.
    for (const Range& r : {Range{5, 2, {2, 5}}, Range{0, 99, {1, 10}}, Range{3, 3, {3, 3}}})
        EXPECT_EQ(ReminderPrintRange(r.from, r.to, 10), r.printed) << r.from << "-" << r.to;

    // The script answers the modal print dialog, so it must exist before the print button is
    // clicked. The range is given backwards, 4 to 2, and sheets 2, 3 and 4 are expected.
    ModalScript dialog([](QWidget& w) {
        auto& d = dynamic_cast<QPrintDialog&>(w);
        d.printer()->setPrintRange(QPrinter::PageRange);
        d.printer()->setFromTo(4, 2);
        return int(QDialog::Accepted);
    });
    sheet.Toolbar1_ButtonClick("P");
    // One job per sheet, each of one page.
    ASSERT_EQ(printer.documents().size(), 3u);
    for (const RecordedDocument& d : printer.documents()) {
        EXPECT_EQ(d.pages, 1);
        EXPECT_TRUE(d.ended);
    }
    QStringList names;
    // Household names start with 户, so this filter notes which household was drawn in which
    // document. Document 1 must hold 户2 because the range starts at sheet 2.
    for (const CanvasOp& op : printer.ops())
        if (op.text.startsWith("户")) names << QString("%1:%2").arg(op.document).arg(op.text);
    EXPECT_EQ(names, QStringList({"1:户2", "2:户3", "3:户4"}));
    // Printing moves the sheet through its pages and leaves it on the last one printed. The next
    // step must continue from there, with the texts following to 户5.
    EXPECT_EQ(sheet.CurrentPage, 4);
    sheet.Toolbar1_ButtonClick("N");
    EXPECT_EQ(sheet.Texts.fields[0], "户5");
}

// Printed to a file, the sheets are the pages of one PDF; the file is that printout's alone, so
// the grid printing of the reports (no dialog) does not write over it.
TEST_F(ReminderTest, PrintedToAFileOneDocumentOfAPagePerSheet)
{
    std::vector<qint64> households;
    for (int i = 1; i <= 3; ++i) {
        households.push_back(addHousehold(QString::number(100 + i), QString("户%1").arg(i)));
        receivable(households.back(), "001", "202402", "10.00");
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("催缴.pdf");
    // This test needs a real PDF to read back, so it uses the real printer canvas in place of the
    // recording one.
    PrinterCanvas printer;
    PrinterOverride use(printer);
    FileDialogScript files;   // a file asked for is refused
    frm催缴通知单 sheet;
    sheet.prepare({workTable(households, {"001"}, "202403"), "01"});
    sheet.Form_Activate();
    // The dialog itself chooses PDF output and the path, so printing has no reason to ask for a
    // file. The empty request list below checks that.
    ModalScript dialog([&](QWidget& w) {
        auto& d = dynamic_cast<QPrintDialog&>(w);
        d.printer()->setPrintRange(QPrinter::AllPages);
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
    sheet.Toolbar1_ButtonClick("P");
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(files.requests().empty());
    const QString text = PdfText(path);
    // The extracted text has one form feed for each page, so three of them mean three pages in one
    // file.
    EXPECT_EQ(text.count('\f'), 3);
    const QStringList pages = text.split('\f');
    // QStringList::value() gives an empty string for a missing index, so a PDF with too few pages
    // fails the check instead of reading out of range.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(pages.value(i).contains(QString("户%1").arg(i + 1))) << i;
    EXPECT_EQ(sheet.CurrentPage, 3);

    // With a printer installed the grid could go to that device instead of asking for a file, so
    // the rest does not apply. The skip ends the test here, after the checks on the sheets have
    // run.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    FlexGrid grid;
    grid.setCols(1);
    grid.setRows(2);
    grid.setColWidth(0, 1500);
    grid.setTextMatrix(0, 0, "收款汇总");
    grid.setTextMatrix(1, 0, "合计");
    // The scripted file dialog refuses, so the grid printing has nowhere to write and must report
    // it by throwing.
    EXPECT_THROW(PrintGridFitted(grid, 1, "收款汇总统计表", "", false, 0), CanvasError);
    EXPECT_EQ(files.requests().size(), 1u);   // asked where to write, and cancelled
    // If the path chosen for the sheets were still in use, the grid would have replaced their
    // text. Equal text shows the PDF was left alone.
    EXPECT_EQ(PdfText(path), text);
}

TEST_F(ReminderTest, TwoWorkstationsOfOneUserInOneSecondKeepTheirOwnTables)
{
    const qint64 a = addHousehold("101", "甲");
    const qint64 b = addHousehold("102", "乙");
    receivable(a, "001", "202602", "10.00");
    receivable(b, "001", "202602", "20.00");
    const std::vector<qint64> mine[2] = {{a}, {b}};
    // Whether the two connections really clash depends on timing, so the attempt is repeated. Each
    // round uses its own second, which keeps tables from earlier rounds out of the name choice.
    for (int round = 0; round < 5; ++round) {
        QString made[2];
        // The callback runs once for each workstation with that workstation's own connection. Each
        // run writes its own element of made, so the two share no variable that changes.
        const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& conn, int w) {
            made[w] = CreateReminderWorkTable(conn, at.addSecs(round), "张敏", mine[w], {"001"}, "202603");
        });
        // An empty text means that the workstation had no error. The test stops here otherwise,
        // because the queries below need both table names.
        ASSERT_EQ(errors[0], "") << round;
        ASSERT_EQ(errors[1], "") << round;
        EXPECT_NE(made[0], made[1]);
        for (int w = 0; w < 2; ++w) {
            EXPECT_EQ(rowsOf(made[w]), 1) << made[w].toStdString();
            // Different names are not enough: each table must also hold the household of the
            // workstation that made it, not the other one's.
            EXPECT_EQ(db().scalar("SELECT ZH_ID FROM " + made[w]).toLongLong(), mine[w][0]);
        }
    }
}

TEST_F(ReminderTest, MonthListsWrapAndShrink)
{
    RecordingCanvas canvas;
    // The limits checked below, 11.4 high and 107.7 wide, are in millimetres, so the canvas has to
    // measure in the same unit.
    canvas.setScaleMode(ScaleUnit::Millimeters);
    canvas.setFontName("宋体");
    const WrappedMonths one = WrapMonthList(canvas, "202401[120.00] 202402[120.00]", 9);
    EXPECT_EQ(one.lines, QStringList({"202401[120.00] 202402[120.00]"}));
    EXPECT_DOUBLE_EQ(one.fontSize, 9);
    QStringList months;
    // Builds 24 months from 202401 to 202512. For m = 13 the year part is 24 + 12 / 12 = 25 and
    // the month is 12 % 12 + 1 = 1, padded to 01, giving 202501.
    for (int m = 1; m <= 24; ++m) months << QString("20%1%2[120.00]").arg(24 + (m - 1) / 12).arg((m - 1) % 12 + 1, 2, 10, QChar('0'));
    const WrappedMonths twelve = WrapMonthList(canvas, months.join(' '), 9);
    EXPECT_GT(twelve.lines.size(), 1);
    EXPECT_LT(twelve.fontSize, 9);
    // The test sets no font size after the call, so these measurements use the one the canvas was
    // left with. Lines are trimmed below because a space at a line break takes up no visible
    // width.
    EXPECT_LT(twelve.lines.size() * canvas.TextHeight("8"), 11.4);
    for (const QString& line : twelve.lines) EXPECT_LE(canvas.TextWidth(line.trimmed()), 107.7);
    // However long, never below 5 points.
    QStringList many;
    for (int i = 0; i < 200; ++i) many << "202401[120.00]";
    // At this length the lower limit on the font size wins over the height of the box, so no
    // height is checked here.
    EXPECT_DOUBLE_EQ(WrapMonthList(canvas, many.join(' '), 9).fontSize, 5);
}

// A plain test without the fixture: drawing needs just the texts and a canvas, no database.
TEST(ReminderSheetDrawing, FieldsStayInsideTheirColumns)
{
    ReminderSheetTexts texts;
    // The values are long on purpose, so that a text which is neither wrapped, shrunk nor cut
    // would run over the edge of its column.
    texts.fields[0] = "Wellington Harbourside Holdings Investment Company Limited";
    texts.fields[2] = "Room 1203, Block 7, Sunshine Garden Phase Three, Harbour Road";
    texts.fields[3] = "物业管理费";
    texts.fields[4] = "Property management fee";
    texts.fields[6] = "221.20";
    texts.fields[8] = "Water fee";
    texts.fields[10] = "209.10";
    texts.fields[14] = "1234567.89";
    texts.fields[16] = "430.30";
    QStringList months;
    for (int m = 1; m <= 6; ++m) months << QString("2026%1[36.87]").arg(m, 2, 10, QChar('0'));
    texts.fields[5] = months.join(' ');
    texts.fields[17] = "Unit 5, Level 3, Harbour Centre, 88 Sunshine Road, Central District";

    RecordingCanvas canvas;
    canvas.setScaleMode(ScaleUnit::Millimeters);
    DrawReminderSheet(canvas, texts, Qt::blue);

    // Recorded positions are in units of 1440 to the inch. Dividing by this factor, about 56.69,
    // turns them into millimetres.
    const double mm = 1440 / 25.4;
    // Widths are measured on a second canvas, so switching fonts for the measurement does not
    // touch the recorded drawing. It keeps its default unit, which the same factor converts.
    RecordingCanvas measure;
    auto leftAndRight = [&](const CanvasOp& op) {
        measure.setFontName(op.font.name);
        measure.setFontSize(op.font.size);
        measure.setFontBold(op.font.bold);
        return std::pair(op.at.x() / mm, (op.at.x() + measure.TextWidth(op.text.trimmed())) / mm);
    };
    double rightRule = 0;
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Kind::Line && op.at.x() == op.to.x()) rightRule = std::max(rightRule, op.at.x() / mm);
    EXPECT_NEAR(rightRule, 180.4, 0.01);

    struct Column {
        const char* text;   // the start of the text drawn
        double left, right, y;
    };
    // Each entry gives the start of a text, the left and right edge of its column and its y
    // position, all in millimetres. Long texts may be wrapped, so a prefix has to identify them.
    const Column columns[] = {
        {"Wellington", 17.5, 104.2, 55.0},  {"Room 1203", 104.2, 180.4, 57.7}, {"物业管理费", 17.5, 51.3, 72.0},
        {"Property", 17.5, 51.3, 76.7},     {"202601", 51.3, 159.8, 71.4},     {"221.20", 159.8, 180.4, 74.6},
        {"209.10", 159.8, 180.4, 87.3},     {"1234567.89", 159.8, 180.4, 100.5}, {"430.30", 159.8, 180.4, 115.4},
        {"Unit 5", 17.5, 141.8, 125.9},
    };
    std::vector<double> amountEnds;
    for (const Column& c : columns) {
        const CanvasOp* drawn = nullptr;
        // Keeps the first text that starts with the prefix. Later matches, such as further lines
        // of the same field, are ignored.
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::Kind::Text && op.text.startsWith(QString::fromUtf8(c.text))) drawn = drawn ? drawn : &op;
        ASSERT_TRUE(drawn) << c.text;
        const auto [left, right] = leftAndRight(*drawn);
        EXPECT_GT(left, c.left) << c.text;
        EXPECT_LE(right, c.right) << c.text;
        EXPECT_NEAR(drawn->at.y() / mm, c.y, 0.01) << c.text;
        // Comparing doubles for equality works here because both sides come from the same
        // literals. It picks out the four entries of the amount column.
        if (c.right == 180.4 && c.left == 159.8) amountEnds.push_back(right);
    }
    for (double end : amountEnds) EXPECT_NEAR(end, amountEnds.front(), 0.05) << "amounts are right-aligned";
    EXPECT_NEAR(amountEnds.front(), 180.4, 1.5) << "and end at the border";
    // Searching for the complete text shows that nothing was cut off, and the smaller font below
    // shows how it was made to fit.
    const CanvasOp* english = canvas.findText("Property management fee");
    ASSERT_TRUE(english) << "a name that fits once smaller is not cut";
    EXPECT_LT(english->font.size, 9);
    EXPECT_DOUBLE_EQ(canvas.findText("物业管理费")->font.size, 9) << "a name that fits keeps its size";
}

TEST_F(ReminderTest, SelectionArrearsAndConditions)
{
    const qint64 other = addBuilding("01", "乙路", "7");
    const qint64 a = addHousehold("101", "甲");
    // This household has no name, has moved out and lives in the other building, yet its unpaid
    // amount must still be listed.
    const qint64 b = addHousehold("201", "", QVariant(), "01", "迁出", other);
    receivable(a, "001", "202401", "120.00");
    receivable(a, "001", "202403", "30.50");
    receivable(a, "002", "202402", "8.00");
    receivable(b, "001", "202402", "9.00");
    receivable(b, "001", "202401", "7.00", "2024-02-01");

    const auto buildings = ListReminderBuildings(db(), "01");
    ASSERT_EQ(buildings.size(), 2u);
    EXPECT_EQ(buildings[0].address, "乙路7号");   // same length: by value
    // With false as the first value the months count up to the cut-off 202402. Household 101 then
    // owes 120.00, because its 30.50 is of 202403.
    const auto upTo = ListArrearsHouseholds(db(), "01", {"001"}, {false, "202402", "", ""});
    ASSERT_EQ(upTo.size(), 2u);
    EXPECT_EQ(upTo[0].nodeText(), "101(甲) [欠费金额: 120]");
    EXPECT_EQ(upTo[1].nodeText(), "201( ) [欠费金额: 9]");   // any household of the room
    // With true the two range bounds count instead: 30.50 of item 001 in 202403 and 8.00 of item
    // 002 in 202402 make 38.5.
    const auto range = ListArrearsHouseholds(db(), "01", {"001", "002"}, {true, "", "202402", "202403"});
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0].nodeText(), "101(甲) [欠费金额: 38.5]");

    const auto detail = ReminderPrintConditions({a}, {"001", "002"}, {false, "202402", "", ""}, false);
    ASSERT_EQ(detail.size(), 1u);
    // Grouping by length before value puts numbers stored as text in numeric order, so room 9
    // comes before room 10.
    EXPECT_EQ(detail[0].head.text,
              " 业主表.ZH_ID=? AND  WYZJ.ZJ_LX IN (?, ?)  AND WYZJ.ZJ_SKRQ IS NULL  AND WYZJ.ZJ_CNY<=? Group by "
              "length(地址1),地址1,字1,length(地址2),地址2,字2,length(地址3),地址3,字3,length(地址4),地址4,字4, "
              "length(室表.室),室表.室,业主表.姓名, 楼表.管理处");
    // The values must follow the order of the question marks: the household, one value for each
    // item, then the month. Two items therefore give four values.
    EXPECT_EQ(detail[0].head.values, QVariantList({a, "001", "002", "202402"}));
    EXPECT_TRUE(detail[0].list.text.endsWith("length(室表.室),室表.室"));
    const auto summary = ReminderPrintConditions({a}, {"001"}, {true, "202404", "202401", "202402"}, true);
    // A month range needs two placeholders where a cut-off needs one, so the header gets two month
    // values.
    EXPECT_TRUE(summary[0].head.text.contains("WYZJ.ZJ_CNY>=? AND WYZJ.ZJ_CNY<=?"));
    EXPECT_EQ(summary[0].head.values, QVariantList({a, "001", "202401", "202402"}));
    EXPECT_TRUE(summary[0].list.text.endsWith(" GROUP BY SETUPSFXM.XM"));
    EXPECT_EQ(summary[0].list.values, QVariantList({a, "001", "202404"}));
}

TEST_F(ReminderTest, SelectionScreen)
{
    const qint64 a = addHousehold("101", "甲");
    const qint64 b = addHousehold("102", "乙");
    receivable(a, "001", "202602", "10.00");
    receivable(b, "001", "202602", "20.00");
    frm催缴通知单打印New screen;
    // Refresh: nothing without an office, the item message with one.
    screen.Command2_Click();
    EXPECT_TRUE(messages_.shown().empty());
    screen.Combo1->setListIndex(0);
    screen.Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择收费项目！"}));
    messages_.clear();
    // Ticking a category ticks its items; four items are refused.
    TreeNode* daily = screen.TreeView3->findNode("L日常收费");
    ASSERT_TRUE(daily);
    // The test sets the tick and calls the handler itself, because it is the handler that passes
    // the tick on to the items below the category.
    daily->setChecked(true);
    screen.TreeView3->NodeCheck(daily);
    EXPECT_EQ(TickedReminderItems(*screen.TreeView3), QStringList({"001", "002"}));
    // These items are ticked directly, without the handler. Together with 001 and 002 they make
    // four, one more than the limit.
    for (const char* key : {"X003", "X004"}) screen.TreeView3->findNode(key)->setChecked(true);
    screen.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"收费项目选择不能超过三种，请重新选择收费项目！"}));
    messages_.clear();
    // Leaves 001 as the one ticked item, so the item checks pass and the next message can come
    // from the month range.
    for (const char* key : {"X002", "X003", "X004"}) screen.TreeView3->findNode(key)->setChecked(false);
    screen.Option3->setChecked(true);
    screen.Text2->setText("202603");
    screen.Text3->setText("202602");
    screen.Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"开始年月范围不能大于结束年月范围，请重新输入！"}));
    messages_.clear();
    screen.Option2->setChecked(true);
    screen.Command2_Click();
    // The building and its two households make three nodes. Refreshing fills the tree but ticks
    // nothing, so printing straight away is refused below.
    ASSERT_EQ(screen.TreeView1->nodeCount(), 3);
    EXPECT_EQ(screen.ProgressBar1->value(), 1);
    screen.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请先选定室"}));
    messages_.clear();
    // Unticking one household of a ticked building unticks the building.
    TreeNode* building = screen.TreeView1->findNode("ID" + QString::number(buildingId));
    building->setChecked(true);
    screen.TreeView1_NodeCheck(building);
    // Household keys are the id followed by S, while building keys start with ID, so a household
    // and a building with the same number stay apart.
    TreeNode* first = screen.TreeView1->findNode(QString::number(a) + "S");
    first->setChecked(false);
    screen.TreeView1_NodeCheck(first);
    EXPECT_FALSE(building->checked());
    EXPECT_EQ(TickedReminderHouseholds(*screen.TreeView1), std::vector<qint64>({b}));
    // The sheet opens on its own table, which is gone when it closes.
    QString opened;
    ModalScript sheet([&](QWidget& w) {
        auto& s = dynamic_cast<frm催缴通知单&>(w);
        // The name is saved while the sheet is open, because the table has to be looked up again
        // after the sheet has closed.
        opened = s.table();
        s.Form_Activate();
        EXPECT_EQ(s.PageCount, 1);
        EXPECT_EQ(s.Texts.fields[0], "乙");
        s.Toolbar1_ButtonClick("C");
        return int(QDialog::Rejected);
    });
    screen.Command3_Click();
    EXPECT_TRUE(opened.startsWith("催缴通知"));
    EXPECT_FALSE(db().tableExists(opened));
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ReminderTest, OlderSelectionFetchesByTickAndChecksRates)
{
    const qint64 now = addHousehold("101", "甲");
    addHousehold("102", "乙", "2026-04-01");                           // charged from after the cut-off
    // The start date lies inside the cut-off month 202603, so this household counts although it
    // has no receivable. This screen does not limit its list to households in arrears.
    const qint64 cutOff = addHousehold("103", "丙", "2026-03-20");
    addHousehold("104", "丁", QVariant(), "01", "迁出");                 // moved out
    receivable(now, "001", "202602", "10.00");
    frm催缴通知单打印 screen;
    screen.Text1->setText("202603");
    screen.Combo1->setListIndex(0);
    TreeNode* building = screen.TreeView1->findNode("ID" + QString::number(buildingId));
    ASSERT_TRUE(building);
    // Households are loaded on demand, so a building starts without children.
    EXPECT_EQ(building->children(), 0);
    // Ticking a building never clicked fetches its households, then ticks them.
    building->setChecked(true);
    screen.TreeView1_NodeCheck(building);
    ASSERT_EQ(building->children(), 2);
    EXPECT_EQ(building->childNode(0)->text(), "101室 (甲)");
    EXPECT_EQ(TickedReminderHouseholds(*screen.TreeView1), std::vector<qint64>({now, cutOff}));

    screen.TreeView3->findNode("X001")->setChecked(true);
    screen.Check1->setChecked(true);
    // The script closes a sheet if one opens and counts it, so a count of zero proves that the
    // missing rate stopped the print before the sheet.
    ModalScript sheet([](QWidget&) { return int(QDialog::Rejected); });
    screen.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"没有设置过滞纳金计算标准，无法计算滞纳金"}));
    EXPECT_EQ(sheet.count(), 0);
    // Reads the database's own catalogue, which differs between PostgreSQL and SQLite, to make
    // sure that the refused print left no work table.
    for (const Row& r : db().query(onPostgres() ? "SELECT tablename AS name FROM pg_tables WHERE tablename LIKE '催缴通知%'"
                                                : "SELECT name FROM sqlite_master WHERE name LIKE '催缴通知%'"))
        ADD_FAILURE() << "left behind: " << r.text("name").toStdString();
    messages_.clear();
    exec("INSERT INTO 滞纳金费率 (代号, 日期, 计算方法, 费率) VALUES ('001', '2026-01-01', '按日', 0.0003)");
    screen.Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(sheet.count(), 1);
    ASSERT_EQ(screen.LateFeeRates.size(), 1u);
    // The rate must stay exact as a decimal. 0.0003 has no exact binary form, so a detour through
    // floating point could show up in this text.
    EXPECT_EQ(screen.LateFeeRates[0].费率.toPlainString(), "0.0003");
}

TEST_F(ReminderTest, UserFormatPathHandsOverBoundConditions)
{
    const qint64 a = addHousehold("101", "甲");
    receivable(a, "001", "202602", "10.00");
    // 窗体名称 holds several window names separated by semicolons. This screen's name comes second, so
    // the format is found only if the list is searched and not compared as a whole.
    exec("INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, PaperHeight, PaperWidth, 头部, 列表, 底部) "
         "VALUES (1, '催缴', 'D1 一处', 'frm服务受理;frm催缴通知单打印New', 297, 210, 60, 8, 30)");
    std::vector<PrintFormatRequest> requests;
    // Replaces the shared hand-off function with one that records the requests. It captures a
    // local by reference, so it must be removed before the test returns.
    ShowPrintFormats = [&](const PrintFormatRequest& r) {
        requests.push_back(r);
        return true;
    };
    frm催缴通知单打印New screen;
    screen.Combo1->setListIndex(0);
    screen.TreeView3->findNode("X001")->setChecked(true);
    screen.Text1->setText("202602");
    screen.Command2_Click();
    screen.Check2->setChecked(true);
    // No household is ticked one by one in this test, so the household in the header values
    // further down comes from this handler.
    screen.Check2_Click();
    screen.Option1[1]->setChecked(true);
    screen.Option3->setChecked(true);
    // Month 13 does not exist, so the print must stop with a message before anything is handed
    // over.
    screen.Text2->setText("202613");
    screen.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"202613是非法日期"}));
    EXPECT_TRUE(requests.empty());
    screen.Text2->setText("202601");
    screen.Text3->setText("202602");
    screen.Command3_Click();
    // Resets the hook before the first ASSERT, which could leave the test early and let later
    // tests call a function whose captured list is gone.
    ShowPrintFormats = nullptr;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].windowName, "frm催缴通知单打印New");
    ASSERT_EQ(requests[0].documents.size(), 1u);
    const PrintFormatConditions& d = requests[0].documents[0];
    // The conditions hold placeholders and the values travel separately, here the household, the
    // item and both ends of the range.
    EXPECT_EQ(d.headerValues, QVariantList({a, "001", "202601", "202602"}));
    EXPECT_TRUE(d.listCondition.endsWith(" GROUP BY SETUPSFXM.XM"));
    EXPECT_EQ(d.listValues, QVariantList({a, "001", "202602"}));
    // No work table is made on this path.
    for (const Row& r : db().query(onPostgres() ? "SELECT tablename AS name FROM pg_tables WHERE tablename LIKE '催缴通知%'"
                                                : "SELECT name FROM sqlite_master WHERE name LIKE '催缴通知%'"))
        ADD_FAILURE() << "made: " << r.text("name").toStdString();
}

} // namespace
