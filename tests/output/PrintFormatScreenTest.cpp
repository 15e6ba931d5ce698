/*
 * Exercises the print dialog from the stored formats to the finished job: which formats it offers,
 * how a choice loads items, and what a click on print sends out. Formats are found by the
 * signed-in user's department and the calling window's name, so each test depends on the global
 * user set up before the screen is shown. PrinterOverride puts a recorder or a PDF canvas in the
 * printer's place. The last test enters through the ShowPrintFormats hook instead of creating the
 * screen itself.
 */
#include "PdfText.h"
#include "PrintFormatFixture.h"

#include "output/OutputScreens.h"
#include "output/print_formats/frm打印控制.h"
#include "shell/PrintFormatsHandOff.h"
#include "platform/canvas/PrinterCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/db/Schema.h"
#include "shell/SchemaScripts.h"

#include <QApplication>

namespace {

class PrintFormatScreen : public PrintFormatFixture {
protected:
    void SetUp() override
    {
        PrintFormatFixture::SetUp();
        // The quote in the department's name would break a query that pasted it into its text, so
        // finding formats at all depends on it being handled as data.
        currentUser() = CurrentUser::fromValues({"1002", "王经理", "0101", "阳光'花园"});
    }
    void TearDown() override
    {
        // The user is global, so it is reset to keep it from reaching tests that expect nobody
        // signed in.
        currentUser() = CurrentUser();
        PrintFormatFixture::TearDown();
    }
    // The window and documents must be set before show(), because showing the screen fills the
    // list of formats. The pending events are then run so that the caller sees the result.
    void showFor(frm打印控制& screen, const QString& window, std::vector<PrintDocumentConditions> documents = {})
    {
        screen.prepare(window, std::move(documents));
        screen.show();
        QApplication::processEvents();
    }
    static QStringList entries(const frm打印控制& screen)
    {
        QStringList names;
        for (int i = 0; i < screen.Combo1->ListCount(); ++i) names << screen.Combo1->List(i);
        return names;
    }
};

TEST_F(PrintFormatScreen, OffersTheDepartmentsFormatsForTheCallersWindow)
{
    addFormat(1, "A任务单", "0101 阳光'花园", "frm服务受理;frm催缴通知单打印New", "", "");
    // Differs from the user's department in a single character, and so must not be offered.
    addFormat(2, "C别处", "0101 阳光'花圆", "frm服务受理", "", "");
    addFormat(3, "B催缴单", "0101 阳光'花园", "frm催缴通知单打印New", "", "");
    // This window name is only the beginning of frm服务受理. A mere partial match between the two
    // names would wrongly offer the format.
    addFormat(4, "D旧", "0101 阳光'花园", "frm服务受", "", "");
    addItem(1, {"文字", 5, 10, 0, 0, "一"});
    addItem(1, {"文字", 9, 10, 0, 0, "二"});
    addItem(3, {"文字", 5, 10, 0, 0, "三"});

    frm打印控制 repair;   // one format: chosen at once, its items loaded
    showFor(repair, "frm服务受理");
    EXPECT_EQ(entries(repair), QStringList({"A任务单"}));
    EXPECT_EQ(repair.Combo1->ListIndex(), 0);
    ASSERT_EQ(repair.Items.size(), 2u);
    EXPECT_EQ(repair.Items[1].内容, "二");
    repair.hide();
    repair.show();   // shown again (after the printer dialog): the list is not filled twice
    EXPECT_EQ(repair.Combo1->ListCount(), 1);

    frm打印控制 reminders;   // several: none chosen until the user picks one
    showFor(reminders, "frm催缴通知单打印New");
    EXPECT_EQ(entries(reminders), QStringList({"A任务单", "B催缴单"}));
    EXPECT_EQ(reminders.Combo1->ListIndex(), -1);
    EXPECT_TRUE(reminders.Items.empty());
    reminders.Combo1->setListIndex(1);
    ASSERT_EQ(reminders.Items.size(), 1u);
    EXPECT_EQ(reminders.Items[0].内容, "三");
    // Choosing another format replaces the items: two are left, not three.
    reminders.Combo1->setListIndex(0);
    EXPECT_EQ(reminders.Items.size(), 2u);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(PrintFormatScreen, PrintsEveryDocumentAsOneJobOrNothingWithoutAFormat)
{
    addListRows(3);
    addFormat(1, "A", "0101 阳光'花园", "frm催缴通知单打印New", "SELECT 户名 FROM 明细", "");
    // A second format keeps the screen from choosing the only one by itself, so the first click
    // finds nothing selected.
    addFormat(2, "B", "0101 阳光'花园", "frm催缴通知单打印New", "", "");
    addItem(1, {"字段", 5, 10, 0, 0, "户名"});
    PrinterOverride printer(recorder_);
    std::vector<PrintDocumentConditions> documents;
    for (const char* name : {"G1", "G2", "G3"}) documents.push_back({{"户名 = ?", {QString::fromUtf8(name)}}, {}});

    frm打印控制 screen;
    showFor(screen, "frm催缴通知单打印New", documents);
    // With nothing chosen the click only shows the message. The screen stays open, so the same
    // documents can be printed after a choice.
    screen.Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请先选择打印格式"}));
    EXPECT_TRUE(recorder_.ops().empty());
    EXPECT_TRUE(screen.isVisible());

    screen.Combo1->setListIndex(0);
    screen.Command2_Click();
    ASSERT_EQ(recorder_.documents().size(), 1u);
    EXPECT_TRUE(recorder_.documents()[0].ended);
    // One page for each of the three documents, all within a single ended job.
    EXPECT_EQ(recorder_.documents()[0].pages, 3);
    EXPECT_EQ(recorder_.texts(), QStringList({"G1", "G2", "G3"}));
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

TEST_F(PrintFormatScreen, PictureTextSetsPixelsRowByRow)
{
    frm打印控制 screen;
    const QColor white(Qt::white), red(255, 0, 0), black(Qt::black);
    // Each number is one pixel, with red in the lowest byte, so 255 is pure red. A line break ends
    // a row, and the text closes with an empty line.
    screen.显示图片("255 0 -1 \r\n0 0 0 \r\n\r\n", 45, 30);   // 3 × 2 pixels of 15 twips
    const QImage& image = screen.Picture12.image();
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixelColor(0, 0), red);
    EXPECT_EQ(image.pixelColor(1, 0), black);
    EXPECT_EQ(image.pixelColor(2, 0), white);   // negative: left as it was
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixelColor(x, 1), black);
    EXPECT_EQ(screen.Picture12.ScaleMode(), ScaleUnit::Millimeters);

    screen.显示图片("255 0 -1 \r\n0 0 0 \r\n", 45, 30);   // without the final CR LF only row 0
    EXPECT_EQ(screen.Picture12.image().pixelColor(0, 0), red);
    // Row 1 was black after the first call. Finding it white shows that each call starts from a
    // fresh picture.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(screen.Picture12.image().pixelColor(x, 1), white);
}

TEST_F(PrintFormatScreen, PrintsTheDemoTaskSheet)
{
    runScript(db(), demoDataScript());
    // The demo format belongs to this department. As the only match for the window it is selected
    // on showing, which is why Combo1 already has its name below.
    currentUser() = CurrentUser::fromValues({"1002", "王经理", "0101", "阳光花园管理处"});
    const QVariant number = db().scalar("SELECT MIN(编号) FROM PG派工单 WHERE 报修人 = '陈建国' AND 流水号 IS NOT NULL");
    ASSERT_TRUE(number.isValid());
    const QString path = tempPath("task.pdf");
    {
        // The inner block ends the screen, the override and the canvas, in that order, before the
        // file is read. The override must go before the canvas it refers to.
        PdfCanvas pdf(path);
        PrinterOverride printer(pdf);
        frm打印控制 screen;
        showFor(screen, "frm服务受理", {{{"编号 = ?", {number.toString()}}, {}}});
        ASSERT_EQ(screen.Combo1->Text(), "上门服务任务单");
        screen.Command2_Click();
        EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    }
    const QString text = PdfText(path);
    for (const char* expected : {"服务任务单", "编号：", "陈建国", "阳光路", "到场查看并记录情况", "业主验收", "维修人签字：", "完成"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    EXPECT_EQ(text.count('\f'), 1);
}

TEST_F(PrintFormatScreen, TheHandOffShowsTheScreenForTheCallersDocuments)
{
    // Installs the ShowPrintFormats hook, which is global and is therefore set back to null
    // further down.
    RegisterOutputScreens();
    ASSERT_TRUE(ShowPrintFormats);
    PrintFormatRequest request;
    request.windowName = "frm催缴通知单打印New";
    // The four parts are the header's condition and values, then the list's. They must arrive in
    // that order and unchanged, down to the leading blanks.
    request.documents.push_back({" a = ?", {1}, " b = ? AND c = ?", {"x", 2}});
    QString tag;
    std::vector<PrintDocumentConditions> documents;
    // Runs in place of the user while the screen is open. It copies the tag and documents out, as
    // the checks come after the screen has closed.
    ModalScript modal([&](QWidget& w) {
        auto& screen = dynamic_cast<frm打印控制&>(w);
        tag = screen.Tag;
        documents = screen.Documents;
        return 0;
    });
    // Without a format of the department for the window nothing is shown.
    EXPECT_FALSE(ShowPrintFormats(request));
    EXPECT_EQ(modal.count(), 0);
    addFormat(1, "B催缴单", "0101 阳光'花园", "frm催缴通知单打印New", "", "");
    EXPECT_TRUE(ShowPrintFormats(request));
    ShowPrintFormats = nullptr;
    EXPECT_EQ(modal.count(), 1);
    EXPECT_EQ(tag, "frm催缴通知单打印New");
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].header.text, " a = ?");
    EXPECT_EQ(documents[0].header.values, QVariantList({1}));
    EXPECT_EQ(documents[0].list.text, " b = ? AND c = ?");
    EXPECT_EQ(documents[0].list.values, QVariantList({"x", 2}));
}

} // namespace
