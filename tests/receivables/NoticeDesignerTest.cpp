// The notice layout designer screen: start-up lists, the type picker, the page and its grid, the
// toolbar, the panels' commands and the files it saves and loads.
#include "ReceivablesFixture.h"

#include "platform/FontChoiceDialog.h"
#include "platform/Paths.h"
#include "receivables/layout/NoticeLayoutFile.h"
#include "receivables/layout/document_designer/frm特殊单据格式设置.h"
#include "receivables/notices/NoticeRenderer.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

using namespace notice_layout;

namespace {

QStringList designerEntries(const ListBox& list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}

// Runs the designer screen against a temporary directory, so that the layout files it reads and
// writes can be checked byte for byte without touching a real program folder.
class NoticeDesignerTest : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        setProgramFolders(folder.path(), folder.path());
    }
    void TearDown() override
    {
        // The program folders are global settings. They are reset before the temporary directory
        // disappears with the fixture, so no later test is pointed at a deleted path.
        setProgramFolders(QString(), QString());
        ReceivablesFixture::TearDown();
    }

    QByteArray fileBytes(const QString& name) const
    {
        QFile file(folder.filePath(name));
        // A marker is returned for a file that cannot be opened, so a test can tell a file that
        // was never written from one written empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(folder.filePath(name));
        // A failed ASSERT returns from this helper only. The test is marked as failed but goes on
        // running without the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The screen with the type chosen through the picker.
    std::unique_ptr<frm特殊单据格式设置> screenOn(const QString& type)
    {
        // Only the name box is filled; List8 is not clicked, so nothing is loaded for the type.
        // Tests that need a loaded page choose the List8 entry themselves.
        auto screen = std::make_unique<frm特殊单据格式设置>();
        screen->Text1->setText(type);
        return screen;
    }

    QTemporaryDir folder;
};

TEST_F(NoticeDesignerTest, StartUpFillsTheFieldListsAndLeavesThePageEmpty)
{
    // The row has to be there before the screen is constructed, because the constructor fills the
    // type list.
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('水电费通知单')");
    frm特殊单据格式设置 screen;
    EXPECT_EQ(screen.windowTitle(), "抄见数单据格式设置");
    EXPECT_EQ(designerEntries(*screen.List1),
              QStringList({"地址", "建筑面积", "客户名称", "单据年月", "本月抄见数", "大写", "备注", "上月抄见数", "单价",
                           "实耗数", "本月应收", "倍率", "车牌号", "操作员"}));
    EXPECT_EQ(designerEntries(*screen.List2), QStringList({"名称", "地址"}));
    EXPECT_EQ(designerEntries(*screen.List3),
              QStringList({"表具编号", "倍率", "收费项目", "本月抄见数", "备注", "上月抄见数", "单价", "实耗数", "本月应收",
                           "抄表日期"}));
    EXPECT_EQ(screen.List9->ListCount(), 23);
    EXPECT_EQ(screen.List9->List(22), "账期");
    EXPECT_EQ(screen.List5->ListCount(), 9);
    EXPECT_EQ(designerEntries(*screen.List8), QStringList({"水电费通知单"}));
    EXPECT_EQ(screen.List7->List(0), "001\t物业管理费");
    // Each charge item carries its SETUPSFXM ID as item data; that ID later becomes the tag of an
    // item column assigned to it.
    EXPECT_EQ(screen.List7->ItemData(0).toLongLong(),
              db().query("SELECT ID FROM SETUPSFXM WHERE DH = '001'").front().toLongLong("ID"));
    EXPECT_EQ(screen.List4->ListCount(), 0);
    EXPECT_TRUE(screen.Page.elementsInFileOrder().empty());
    EXPECT_EQ(screen.SelectionCount(), 0);
    EXPECT_TRUE(screen.Grid->isChecked());
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(NoticeDesignerTest, AStartUpFailureLeavesTheLaterListsEmptySilently)
{
    exec("DROP TABLE 通知单类型");
    frm特殊单据格式设置 screen;
    // The lists are filled in sequence and the first error ends the sequence: List3 comes before
    // the type query and is complete, while List9 comes after it and stays empty although it does
    // not hold the types.
    EXPECT_EQ(screen.List3->ListCount(), 10);
    EXPECT_EQ(screen.List8->ListCount(), 0);
    EXPECT_EQ(screen.List9->ListCount(), 0);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST(NoticeDesignerGrid, LinesEveryFiveAndTicksEveryTenMillimetresInsideTheEdges)
{
    // Lines on the page edges are left out. At 100 mm the rows run from 5 to 95, which is 19, and
    // the ticks from 10 to 90, which is 9.
    const auto rows = PageGrid(100, 100);
    ASSERT_EQ(rows.size(), 19u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i].y, 5.f * float(i + 1));
        ASSERT_EQ(rows[i].ticks.size(), 9u);
        EXPECT_FLOAT_EQ(rows[i].ticks.front(), 10);
        EXPECT_FLOAT_EQ(rows[i].ticks.back(), 90);
    }
    // With a height of 5 the first row would fall on the bottom edge, so there is none. With a
    // height of 6 one row fits, but at a width of 10 its first tick would lie on the right edge.
    EXPECT_TRUE(PageGrid(100, 5).empty());
    EXPECT_TRUE(PageGrid(10, 6).front().ticks.empty());
}

TEST_F(NoticeDesignerTest, PageAtTrueSizeGridSwitchAndHorizontalScroll)
{
    frm特殊单据格式设置 screen;
    EXPECT_EQ(screen.picPrint->width(), MmToPixels(100));
    EXPECT_EQ(MmToPixels(100), 378); // 5669 twips at 15 to the pixel
    // Set by hand to stand for a drag in progress, which switching the grid has to end.
    screen.Dragging = true;
    screen.Grid->trigger();
    EXPECT_FALSE(screen.Grid->isChecked());
    EXPECT_FALSE(screen.picPrint->grid);
    EXPECT_FALSE(screen.Dragging);
    screen.Grid->trigger();
    EXPECT_TRUE(screen.picPrint->grid);

    screen.HScroll1->setRange(0, 50);
    // The scroll bar counts millimetres: 12 moves the page 12 mm to the left, and only the widget
    // position is converted to pixels.
    screen.HScroll1->setValue(12);
    EXPECT_FLOAT_EQ(screen.pagePosition().x(), -12);
    EXPECT_EQ(screen.picPrint->x(), -MmToPixels(12));
}

TEST_F(NoticeDesignerTest, TypePickerFillsTheNameBoxAndLocksTheToolbarWhileOpen)
{
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('甲')");
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('乙')");
    frm特殊单据格式设置 screen;
    screen.Text1->setText("typed");

    screen.Command10->click();
    EXPECT_FALSE(screen.Picture1->isHidden());
    EXPECT_FALSE(screen.Toolbar1->isEnabled());
    EXPECT_FALSE(screen.Command10->isEnabled());
    // Called directly, because the button is disabled while the picker is open and click() on a
    // disabled button does nothing.
    screen.Command10_Click(); // the arrow closes it again
    EXPECT_TRUE(screen.Picture1->isHidden());
    EXPECT_TRUE(screen.Toolbar1->isEnabled());
    screen.Command10->click();
    // This button closes the picker without taking a type, so the typed name has to survive.
    screen.Command11->click();
    EXPECT_TRUE(screen.Picture1->isHidden());
    EXPECT_TRUE(screen.Toolbar1->isEnabled());
    EXPECT_EQ(screen.Text1->text(), "typed");

    screen.Command10->click();
    // Choosing an entry loads that type before it is confirmed. 乙 has no files yet, so the load
    // creates its paper file with the default 100 by 100, while the name box changes only with
    // Command12.
    screen.List8->setListIndex(1); // loads 乙 at once
    EXPECT_EQ(fileBytes("乙.INI"), "100,100\r\n");
    screen.Command12->click();
    EXPECT_EQ(screen.Text1->text(), "乙");
    EXPECT_TRUE(screen.Toolbar1->isEnabled());

    screen.Command10->click();
    // Confirming with no entry chosen clears the name box instead of keeping the earlier 乙.
    screen.List8->setCurrentRow(-1);
    screen.Command12->click();
    EXPECT_TRUE(screen.Text1->text().isEmpty());
    screen.Command9->click(); // does nothing
    EXPECT_TRUE(screen.Picture1->isHidden());
}

TEST_F(NoticeDesignerTest, WithoutATypeEveryButtonButExitOnlyAsksForOne)
{
    // Created on the heap because WA_DeleteOnClose makes the window delete itself on Exit; a stack
    // object would be destroyed twice. The QPointer turns null once that has happened.
    auto* screen = new frm特殊单据格式设置;
    QPointer<frm特殊单据格式设置> alive(screen);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    const QStringList keys = {"ZhiZhang", "Caption", "Line", "Fields", "Item", "Inf", "MXQD",
                              "HJ", "DX", "DYRQ", "SAVE", "PR", "Change"};
    for (const QString& key : keys) screen->toolbarButton(key)->trigger();
    // One message per button and no more; together with the hidden panels, the empty page and the
    // empty folder this shows that each command stopped at the question.
    ASSERT_EQ(messages_.shown().size(), size_t(keys.size()));
    for (const ShownMessage& m : messages_.shown()) {
        EXPECT_EQ(m.text, "请选择单据类型！");
        EXPECT_EQ(m.title, "系统提示");
        EXPECT_EQ(m.icon(), vb::vbInformation);
    }
    EXPECT_TRUE(screen->Page.elementsInFileOrder().empty());
    for (QWidget* panel : {static_cast<QWidget*>(screen->PicZhiZhang), static_cast<QWidget*>(screen->PicTxt),
                           static_cast<QWidget*>(screen->PicLine), static_cast<QWidget*>(screen->Picture2)})
        EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    screen->toolbarButton("Exit")->trigger();
    // Closing only posts a deferred delete. No event loop runs here, so the event has to be
    // delivered by hand before the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(NoticeDesignerTest, SavingANewTypeRegistersItOnce)
{
    auto screen = screenOn("水费单");
    screen->toolbarButton("SAVE")->trigger();
    // The second save rewrites the files and reports success again, but may add neither a second
    // table row nor a second list entry.
    screen->toolbarButton("SAVE")->trigger();
    EXPECT_EQ(messages_.texts(), QStringList({"设置数据已保存！", "设置数据已保存！"}));
    EXPECT_EQ(db().query("SELECT 类型名称 FROM 通知单类型").size(), 1u);
    EXPECT_EQ(designerEntries(*screen->List8), QStringList({"水费单"}));
    EXPECT_EQ(fileBytes("水费单.INI"), "100,100\r\n");
    EXPECT_EQ(fileBytes("水费单Print.INI"), ""); // an empty page

    // Saved meanwhile at another workstation: the row is there, the list does not know it.
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('电费单')");
    screen->Text1->setText("电费单");
    // Whether the type is registered has to be looked up in the table, not in the list: the row
    // must not be doubled, and the list still has to gain the name.
    screen->SaveLayout();
    EXPECT_EQ(db().query("SELECT 类型名称 FROM 通知单类型 WHERE 类型名称 = '电费单'").size(), 1u);
    EXPECT_EQ(designerEntries(*screen->List8), QStringList({"水费单", "电费单"}));
}

TEST_F(NoticeDesignerTest, SaveAndPaperCommandRefuseBadNamesAndSizesBeforeWritingAnything)
{
    auto screen = screenOn("");
    // The type name becomes part of a file name, so separators, "..", reserved characters and a
    // name of 300 characters are all refused with the same message.
    for (const QString& name : QStringList{"a/b", "..", "x:y", "a*", QString(300, QChar(0x6E))}) {
        messages_.clear();
        screen->Text1->setText(name);
        screen->SaveLayout();
        EXPECT_EQ(messages_.texts(), QStringList({kUnusableTypeName})) << name.toStdString();
    }
    screen->Text1->setText("水费单");
    // A zero width, a height that is no number and a width above the accepted range. Saving and
    // applying the paper both check the size, hence two messages for each pair.
    for (const auto& [width, height] : {std::pair{"0", "100"}, {"100", "abc"}, {"2000.5", "10"}}) {
        messages_.clear();
        screen->Text3[0]->setText(width);
        screen->Text3[1]->setText(height);
        screen->SaveLayout();
        screen->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"纸张尺寸非法，请重新输入！", "纸张尺寸非法，请重新输入！"})) << width;
    }
    // Checked after all the refusals: a file, a type row or a changed page width would mean that
    // something was done before the checks.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(db().query("SELECT 类型名称 FROM 通知单类型").empty());
    EXPECT_EQ(screen->picPrint->widthMm(), 100);

    screen->toolbarButton("ZhiZhang")->trigger();
    screen->Text3[0]->setText("150");
    screen->Text3[1]->setText("80.5");
    // Applying the paper resizes the page, closes the panel and writes ZhiZhang.INI, but the
    // type's own paper file is left to SaveLayout.
    screen->Command1->click();
    EXPECT_FLOAT_EQ(screen->picPrint->widthMm(), 150);
    EXPECT_FLOAT_EQ(screen->picPrint->heightMm(), 80.5);
    EXPECT_TRUE(screen->PicZhiZhang->isHidden());
    EXPECT_EQ(fileBytes("ZhiZhang.INI"), "150,80.5\r\n");
    EXPECT_EQ(fileBytes("水费单.INI"), "<missing>"); // until the next save
}

TEST_F(NoticeDesignerTest, AFailedSaveKeepsTheOldFilesAndRegistersNothing)
{
    auto screen = screenOn("水费单");
    screen->SaveLayout();
    // The first save registered the type. Row and entry are removed so that a registration by the
    // failing save would be noticed.
    exec("DELETE FROM 通知单类型");
    screen->List8->Clear();
    const QByteArray paper = fileBytes("水费单.INI");
    messages_.clear();

    // The new width makes the paper content differ from the stored file. If the paper were written
    // before the elements failed to encode, the comparison below would show it.
    screen->Text3[0]->setText("210");
    screen->List2->setListIndex(0);
    screen->Command3_Click(0);
    screen->Page.element(*screen->CurrentElement())->caption = QString::fromUtf8("\xF0\x9F\x98\x80"); // not in GBK
    screen->SaveLayout();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("设置数据保存失败！\n错误码："));
    EXPECT_EQ(fileBytes("水费单.INI"), paper);
    EXPECT_EQ(fileBytes("水费单Print.INI"), "");
    EXPECT_TRUE(db().query("SELECT 类型名称 FROM 通知单类型").empty());
    EXPECT_EQ(screen->List8->ListCount(), 0);
    // The element stays on the page after the failure, so the work is not lost and can be
    // corrected and saved again.
    EXPECT_EQ(screen->Page.elementsInFileOrder().size(), 1u);
}

// One line of every kind, as a save writes them.
const QStringList kDesignerEveryKind = {
    "客户名称,1,-1,12.5,20.0,0,0,宋体,9,T",
    "名称,2,-1,5.0,8.0,0,0,宋体,10.5,T",
    "线0,3,-1,.0,30.0,100.0,30.0,,,",
    "线1,3,-1,10.0,40.0,10.0,60.0,,,",
    "文字0,4,-1,40.0,5.0,0,0,黑体,16,缴费通知单",
    "本月应收_05\t水费,5,-1,95.5,45.0,0,0,宋体,9,12",
    "收费项目_05\t水费,5,-1,10.0,45.0,0,0,宋体,9,12",
    "打印日期,6,-1,70.0,90.0,0,0,宋体,9,T",
    "合计金额,7,-1,95.5,80.0,0,0,黑体,12,C",
    "合计金额(大写),8,-1,20.0,80.0,0,0,宋体,9,C",
    "条码,9,-1,60.0,5.0,0,0,宋体,9,T",
    "明细本月应收,10,-1,30.0,60.0,0,0,宋体,9,",
};

// Encodes the lines in GBK, the encoding of the element files, so that results can be compared as
// bytes.
QByteArray designerFile(const QStringList& lines) { return EncodeGbk(JoinLines(lines)); }

TEST_F(NoticeDesignerTest, LoadingPlacesEveryKindAndSavingWritesTheSameFile)
{
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('水电费通知单')");
    writeFile("水电费通知单.INI", "180,120\r\n");
    writeFile("水电费通知单Print.INI", designerFile(kDesignerEveryKind));
    frm特殊单据格式设置 screen;
    // Setting the index triggers the list's click, and that loads both files of the type.
    screen.List8->setListIndex(0);
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(screen.Text3[0]->text(), "180");
    EXPECT_FLOAT_EQ(screen.picPrint->heightMm(), 120);

    const auto* field = screen.elementWidget({ElementKind::DataField, 1});
    ASSERT_TRUE(field);
    // The widget name is built from a base name for the kind and the element's number, so elements
    // of different kinds can share a number.
    EXPECT_EQ(field->objectName(), "Label1(1)");
    EXPECT_EQ(field->text(), "客户名称");
    EXPECT_EQ(field->pos(), QPoint(MmToPixels(12.5f), MmToPixels(20)));
    EXPECT_EQ(screen.elementWidget({ElementKind::FreeText, 1})->text(), "缴费通知单");
    // The file holds only the tag T for a date element. The screen shows a date for it, written
    // without leading zeros.
    EXPECT_EQ(screen.elementWidget({ElementKind::PrintDate, 1})->text(), "2026-3-15");
    EXPECT_EQ(screen.elementWidget({ElementKind::Barcode, 1})->objectName(), "PicBar(1)");
    const LayoutElement* total = screen.Page.element({ElementKind::Total, 1});
    // The stored x of a total is its right edge: 95.5 has to equal left plus width, and left
    // therefore depends on the measured text. Reading it as the left edge would push the amount to
    // the right.
    EXPECT_NEAR(total->left + total->width, 95.5, 1e-4);
    EXPECT_GT(total->width, 0);
    // The list counts lines from 1 while the file counts from 0, so 线0 appears as 线1.
    EXPECT_EQ(designerEntries(*screen.List4), QStringList({"线1", "线2"}));

    // Saved as it was read, however often.
    screen.Text1->setText("水电费通知单");
    // Positions are stored with one decimal and right edges are converted on each load and save.
    // Three rounds show that no rounding error builds up; a small drift could pass a single round.
    for (int cycle = 0; cycle < 3; ++cycle) {
        screen.SaveLayout();
        screen.List8_Click();
    }
    EXPECT_EQ(fileBytes("水电费通知单Print.INI"), designerFile(kDesignerEveryKind));
    EXPECT_EQ(fileBytes("水电费通知单.INI"), "180,120\r\n");
}

TEST_F(NoticeDesignerTest, LoadingReplacesThePageAndReportsWhatItCouldNotRead)
{
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('甲')");
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('乙')");
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('丙')");
    writeFile("甲Print.INI", designerFile({"明细本月应收,10,-1,30.0,60.0,0,0,宋体,9,", "明细备注,10,-1,30.0,70.0,0,0,宋体,9,"}));
    writeFile("乙.INI", "a,b\r\n");
    // Only the first line yields an element. The message gives 2 for this file, the position of
    // "bad,10", which has too few fields; the two lines after it place nothing and are not
    // reported.
    writeFile("乙Print.INI", designerFile({"说明,10,-1,1.0,2.0,0,0,宋体,9,", "bad,10", "x,11,-1,1,1,0,0,宋体,9,",
                                          "y,1,0,1,1,0,0,宋体,9,T"}));
    // One byte over the limit, the smallest file that must be refused.
    writeFile("丙Print.INI", QByteArray(int(kMaxElementFileBytes) + 1, 'x'));
    frm特殊单据格式设置 screen;

    screen.List8->setListIndex(0);
    // Column 2 exists in 甲 but not in 乙. Loading has to drop it as current and as selected, or
    // both would refer to an element that is no longer on the page.
    screen.Page.current = ElementKey{ElementKind::DetailColumn, 2};
    screen.Page.select({ElementKind::DetailColumn, 2});
    screen.List8->setListIndex(1);
    EXPECT_EQ(screen.Page.indices(ElementKind::DetailColumn), QList<int>({1}));
    EXPECT_EQ(screen.elementWidget({ElementKind::DetailColumn, 1})->text(), "说明");
    EXPECT_FALSE(screen.elementWidget({ElementKind::DetailColumn, 2}));
    // Counts the widgets really parented to the page. Old ones merely waiting for a deferred
    // delete would still be found here, since no events are processed in between.
    EXPECT_EQ(screen.picPrint->findChildren<ElementWidget*>().size(), 1);
    EXPECT_FALSE(screen.CurrentElement());
    EXPECT_EQ(screen.SelectionCount(), 0);
    EXPECT_EQ(messages_.texts(), QStringList({"格式文件中以下行无法读取，已忽略：\n乙.INI\n乙Print.INI：2"}));
    // The unreadable paper file falls back to 100 instead of keeping the size from the previous
    // type.
    EXPECT_EQ(screen.Text3[1]->text(), "100");

    messages_.clear();
    screen.List8->setListIndex(2);
    EXPECT_EQ(messages_.texts(), QStringList({kElementFileTooLarge}));
    // A refused element file still clears the page, so the elements of 乙 cannot be taken for those
    // of 丙.
    EXPECT_TRUE(screen.Page.elementsInFileOrder().empty());
    EXPECT_EQ(fileBytes("丙.INI"), "100,100\r\n"); // created by the first load
}

TEST_F(NoticeDesignerTest, RawEditorSavesIntoTheFileItReadAndReloadsThatType)
{
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('甲')");
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('乙')");
    writeFile("甲Print.INI", designerFile({"名称,2,-1,5.0,8.0,0,0,宋体,9,T"}));
    writeFile("乙Print.INI", designerFile({"地址,2,-1,5.0,8.0,0,0,宋体,9,T"}));
    auto screen = screenOn("甲");

    screen->toolbarButton("Change")->trigger();
    EXPECT_FALSE(screen->PicTxt->isHidden());
    EXPECT_EQ(screen->viewportPosition(*screen->PicTxt), QPointF(PixelsToMm(MmToPixels(3)), PixelsToMm(MmToPixels(1))));
    EXPECT_EQ(screen->Text4->toPlainText(), "名称,2,-1,5.0,8.0,0,0,宋体,9,T\n");

    // The editor was opened on 甲, and the page is switched beneath it. The save must go to the
    // file the text came from, not to the type shown now.
    screen->List8->setListIndex(1); // the page now shows 乙
    screen->Text4->setPlainText("名称,2,-1,5.0,8.0,0,0,宋体,9,T\n合计金额,7,-1,50.0,8.0,0,0,宋体,9,C\n");
    screen->Command8[0]->click();
    EXPECT_EQ(fileBytes("甲Print.INI"),
              designerFile({"名称,2,-1,5.0,8.0,0,0,宋体,9,T", "合计金额,7,-1,50.0,8.0,0,0,宋体,9,C"}));
    EXPECT_EQ(fileBytes("乙Print.INI"), designerFile({"地址,2,-1,5.0,8.0,0,0,宋体,9,T"}));
    // The total and the office item 名称 are on the page, so the save has also brought back 甲 in
    // place of 乙.
    EXPECT_TRUE(screen->Page.element({ElementKind::Total, 1}));
    EXPECT_EQ(screen->elementWidget({ElementKind::OfficeItem, 1})->text(), "名称");

    // Closing and opening again rereads the file, dropping the edits.
    screen->Text4->setPlainText("edited");
    // Saving left the panel open, so this press closes it. Closing keeps the text as it is; only
    // the next opening reads the file again.
    screen->toolbarButton("Change")->trigger();
    EXPECT_TRUE(screen->PicTxt->isHidden());
    EXPECT_EQ(screen->Text4->toPlainText(), "edited");
    screen->toolbarButton("Change")->trigger();
    EXPECT_TRUE(screen->Text4->toPlainText().startsWith("名称,2"));

    // A type without element file opens empty, and an empty text writes nothing.
    screen->Command8[1]->click();
    EXPECT_TRUE(screen->PicTxt->isHidden());
    screen->Text1->setText("新类型");
    screen->toolbarButton("Change")->trigger();
    EXPECT_TRUE(screen->Text4->toPlainText().isEmpty());
    screen->Command8[0]->click();
    // The marker, not an empty result, is expected: saving an empty text must not even create the
    // file.
    EXPECT_EQ(fileBytes("新类型Print.INI"), "<missing>");

    messages_.clear();
    screen->toolbarButton("Change")->trigger();
    screen->Text1->setText("a/b");
    screen->toolbarButton("Change")->trigger();
    EXPECT_EQ(messages_.texts(), QStringList({kUnusableTypeName}));
    EXPECT_TRUE(screen->PicTxt->isHidden());
}

TEST_F(NoticeDesignerTest, ToolbarAddsTextsDatesAndTotalsCentredAndFramed)
{
    auto screen = screenOn("水费单");
    // isVisible() is true only when the parent window is shown too, so the checks on the editor
    // and the handles need a shown screen.
    screen->show();
    screen->toolbarButton("Caption")->trigger();
    screen->toolbarButton("Caption")->trigger();
    const ElementKey second{ElementKind::FreeText, 2};
    ASSERT_EQ(screen->CurrentElement(), second);
    EXPECT_EQ(screen->CurrentList, 2);
    const LayoutElement* text = screen->Page.element(second);
    EXPECT_EQ(text->caption, "请输入文字");
    EXPECT_EQ(text->tag, "文字2");
    EXPECT_EQ(text->fontName, "宋体");
    // Centred on the 100 mm page from the measured text size: the space left over is split
    // equally, horizontally and vertically.
    EXPECT_FLOAT_EQ(text->left, (100 - text->width) / 2);
    EXPECT_FLOAT_EQ(text->top, (100 - text->height) / 2);
    // The caption editor lies over it with the text selected, so typing replaces it.
    EXPECT_TRUE(screen->Text2->isVisible());
    EXPECT_EQ(screen->Text2->selectedText(), "请输入文字");
    EXPECT_EQ(screen->Text2->pos(), screen->elementWidget(second)->pos());
    // The frame touches the element from outside.
    const float side = screen->handleWidth();
    EXPECT_NEAR(side, 1.32, 0.01);
    // Handle 0 lies one handle side up and left of the element, so its lower right corner meets
    // the element's upper left. Handle 3 starts exactly at the lower right corner and needs no
    // offset.
    EXPECT_EQ(screen->PicFocus[0]->pos(), QPoint(MmToPixels(text->left - side), MmToPixels(text->top - side)));
    EXPECT_EQ(screen->PicFocus[3]->pos(), QPoint(MmToPixels(text->left + text->width), MmToPixels(text->top + text->height)));
    for (QWidget* handle : screen->PicFocus) EXPECT_TRUE(handle->isVisible());

    // A freed number is taken again, smallest first.
    screen->removeElement({ElementKind::FreeText, 1});
    screen->toolbarButton("Caption")->trigger();
    EXPECT_EQ(screen->CurrentElement(), (ElementKey{ElementKind::FreeText, 1}));
    // The numbers come in the order the elements were added, not sorted: 2 was there before 1 was
    // taken again.
    EXPECT_EQ(screen->Page.indices(ElementKind::FreeText), QList<int>({2, 1}));

    const std::tuple<const char*, ElementKind, const char*, const char*, int> adds[] = {
        {"DYRQ", ElementKind::PrintDate, "2026-3-15", "T", 4},
        {"HJ", ElementKind::Total, "合计金额", "C", 5},
        {"DX", ElementKind::TotalInCapitals, "合计金额(大写)", "C", 6},
    };
    for (const auto& [key, kind, caption, tag, slot] : adds) {
        screen->toolbarButton(key)->trigger();
        const LayoutElement* e = screen->Page.element({kind, 1});
        ASSERT_TRUE(e) << key;
        EXPECT_EQ(e->caption, caption);
        EXPECT_EQ(e->tag, tag);
        EXPECT_EQ(screen->CurrentList, slot);
    }
    EXPECT_TRUE(messages_.shown().empty());
    // "预览": the page as saved, at the paper's size, for a specimen notice.
    QImage shown;
    ModalScript preview([&](QWidget& w) {
        EXPECT_EQ(w.objectName(), "预览");
        // The picture is copied inside the callback, while the preview window still exists; the
        // checks run after it has closed.
        if (auto* page = w.findChild<QLabel*>("picPreview")) shown = page->pixmap().toImage();
        return int(QDialog::Accepted);
    });
    screen->toolbarButton("PR")->trigger();
    EXPECT_EQ(preview.count(), 1);
    // The expected picture is drawn from the lines a save would write, parsed back again. The
    // preview therefore has to show the stored form, with its rounding, and not the finer
    // positions in memory.
    const auto records = ParseLayout(LayoutLines(screen->Page.elementsInFileOrder()).join('\n')).records;
    const QImage expected = payment_notice::LayoutPreviewImage(records, screen->Text3[0]->text().toDouble(),
                                                               screen->Text3[1]->text().toDouble());
    EXPECT_EQ(shown.size(), expected.size());
    // Going through a pixmap can change the pixel format, and images of different formats do not
    // compare as equal, so both are brought to one format.
    EXPECT_EQ(shown.convertToFormat(expected.format()), expected);
    // Something was drawn: the page is not blank.
    QImage blank(expected.size(), expected.format());
    blank.fill(Qt::white);
    EXPECT_NE(expected, blank);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(NoticeDesignerTest, PanelButtonsOpenAndCloseTheirPanelAtItsPlace)
{
    auto screen = screenOn("水费单");
    const std::pair<const char*, QWidget*> panels[] = {
        {"ZhiZhang", screen->PicZhiZhang}, {"Line", screen->PicLine}, {"Fields", screen->PicDanju},
        {"Item", screen->PicXM},           {"Inf", screen->PicGLC},   {"MXQD", screen->Picture2},
    };
    // Panels sit on whole pixels, so the expected place is rounded the same way; a plain 42 mm
    // need not compare equal.
    const QPointF home(PixelsToMm(MmToPixels(42)), PixelsToMm(MmToPixels(1)));
    for (const auto& [key, panel] : panels) {
        // Opening has to bring a panel back to its home place, wherever it was moved while hidden
        // or shown.
        screen->placeInViewport(*panel, 70, 30); // dragged away meanwhile
        screen->toolbarButton(key)->trigger();
        EXPECT_FALSE(panel->isHidden()) << key;
        EXPECT_EQ(screen->viewportPosition(*panel), home) << key;
        screen->placeInViewport(*panel, 70, 30);
        screen->toolbarButton(key)->trigger();
        EXPECT_TRUE(panel->isHidden()) << key;
    }
    for (QPushButton* cancel : {screen->Command2[1], screen->Command3[1], screen->Command4[1], screen->Command13,
                                screen->Command5[2]}) {
        // The button's grandparent is the panel itself. It is shown directly, so closing is tested
        // without the toolbar's own switching.
        QWidget* panel = cancel->parentWidget()->parentWidget();
        panel->show();
        cancel->click();
        EXPECT_TRUE(panel->isHidden()) << cancel->objectName().toStdString();
    }
}

TEST_F(NoticeDesignerTest, FieldPanelsAddElementsAndAskForTheirFormatOrChargeItem)
{
    auto screen = screenOn("水费单");
    // Entry 2 is 客户名称. Each of the three clicks adds an element and asks for its print format,
    // without waiting for the earlier ones to be given one.
    screen->List1->setListIndex(2);
    for (int i = 0; i < 3; ++i) screen->Command2[0]->click();
    ASSERT_EQ(messages_.shown().size(), 3u);
    EXPECT_EQ(messages_.shown()[0].text, "请设置对应打印格式");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    EXPECT_FALSE(screen->PicType->isHidden());
    const LayoutElement* third = screen->Page.element({ElementKind::DataField, 3});
    // The format list opens at the upper right corner of the element just added, converted through
    // whole pixels as the widget position is.
    EXPECT_EQ(screen->viewportPosition(*screen->PicType),
              QPointF(PixelsToMm(MmToPixels(third->left + third->width)), PixelsToMm(MmToPixels(third->top))));
    screen->removeElement({ElementKind::DataField, 2});
    screen->Command2[0]->click();
    EXPECT_EQ(screen->CurrentElement(), (ElementKey{ElementKind::DataField, 2}));
    // Number 2 was free again and is reused, but the new element is last in order: 1, 3, 2.
    EXPECT_EQ(screen->Page.indices(ElementKind::DataField), QList<int>({1, 3, 2}));
    EXPECT_EQ(screen->Page.element({ElementKind::DataField, 2})->caption, "客户名称");

    // The chosen format is stored as a code in the element's tag, replacing the one before. With
    // nothing chosen the tag becomes empty and the panel still closes.
    for (const auto& [entry, code] : {std::pair{4, "N"}, {1, "YYYY"}, {0, "T"}, {-1, ""}}) {
        screen->PicType->show();
        screen->List5->setListIndex(entry);
        screen->Command6->click();
        EXPECT_EQ(screen->Page.element({ElementKind::DataField, 2})->tag, code);
        EXPECT_TRUE(screen->PicType->isHidden());
    }

    messages_.clear();
    screen->List2->setListIndex(0);
    screen->Command3[0]->click();
    EXPECT_EQ(screen->Page.element({ElementKind::OfficeItem, 1})->tag, "T");
    EXPECT_EQ(screen->CurrentList, 1);
    screen->List9->setCurrentRow(-1);
    screen->Command14->click(); // nothing chosen: an empty caption
    EXPECT_EQ(screen->Page.element({ElementKind::DetailColumn, 1})->caption, "");
    EXPECT_EQ(screen->CurrentList, 8);
    EXPECT_TRUE(messages_.shown().empty());

    screen->List3->setListIndex(8); // 本月应收
    screen->Command4[0]->click();
    EXPECT_EQ(messages_.shown().back().text, "请设置对应的收费项目！");
    EXPECT_EQ(messages_.shown().back().title, "系统提示");
    EXPECT_FALSE(screen->PicDyXm->isHidden());
    const ElementKey column{ElementKind::ItemColumn, 1};
    const QString firstId = screen->List7->ItemData(0).toString();
    // An assigned item adds its code and name to the caption and its ID as the tag. The second
    // choice gives _002 and not _001 followed by _002, so the suffix is replaced; with no choice
    // the bare 本月应收 returns.
    const std::tuple<int, const char*, QString> choices[] = {
        {0, "本月应收_001\t物业管理费", firstId},
        {1, "本月应收_002\t停车费", screen->List7->ItemData(1).toString()},
        {-1, "本月应收", QString()},
    };
    for (const auto& [entry, caption, tag] : choices) {
        screen->PicDyXm->show();
        screen->List7->setListIndex(entry);
        screen->Command7->click();
        EXPECT_EQ(screen->Page.element(column)->caption, caption);
        EXPECT_EQ(screen->Page.element(column)->tag, tag);
        // The tab separates code and name in the stored caption; the screen shows a space in its
        // place.
        EXPECT_EQ(screen->elementWidget(column)->text(), QString(caption).replace('\t', ' '));
        EXPECT_TRUE(screen->PicDyXm->isHidden());
    }

    // A removed current element is not touched by a later 确定.
    screen->removeElement(column);
    screen->List7->setListIndex(0);
    screen->PicDyXm->show();
    screen->Command7->click();
    screen->Command6->click();
    // With no current element the button does nothing, not even close its panel. The other button
    // must likewise leave the tag of the remaining detail column alone.
    EXPECT_FALSE(screen->PicDyXm->isHidden());
    EXPECT_EQ(screen->Page.element({ElementKind::DetailColumn, 1})->tag, "");
}

TEST_F(NoticeDesignerTest, LinesTakeTheSmallestFreeNumberAndAreChosenWhenDrawn)
{
    auto screen = screenOn("水费单");
    int clicks = 0;
    // A new line is selected in the list, which fires the list's click. The counter checks that
    // this happens for each line drawn.
    screen->List4->Click = [&] { ++clicks; };
    for (int i = 0; i < 3; ++i) screen->Command5[0]->click();
    EXPECT_EQ(clicks, 3);
    const LayoutElement* line = screen->Page.element({ElementKind::LineElement, 3});
    EXPECT_FLOAT_EQ(line->left, 3.175f);
    EXPECT_FLOAT_EQ(line->top, 3.704f);
    EXPECT_FLOAT_EQ(line->x2, 46.04f);
    EXPECT_FLOAT_EQ(line->y2, 3.704f);

    screen->PointLine = 2;
    screen->showPoints(true);
    screen->List4->setListIndex(1);
    screen->Command5[1]->click();
    EXPECT_EQ(designerEntries(*screen->List4), QStringList({"线1", "线3"}));
    EXPECT_EQ(screen->List4->ListIndex(), -1);
    EXPECT_FALSE(screen->PointLine);
    EXPECT_TRUE(screen->PicPoint[0]->isHidden());

    screen->Command5[1]->click(); // no line chosen: nothing
    EXPECT_EQ(screen->List4->ListCount(), 2);
    screen->Command5[0]->click();
    EXPECT_EQ(designerEntries(*screen->List4), QStringList({"线1", "线3", "线2"}));
    // The new line takes the free number 2 but is listed last, and the selection follows it there.
    EXPECT_EQ(screen->List4->ListIndex(), 2);

    screen->SaveLayout();
    EXPECT_EQ(fileBytes("水费单Print.INI"), designerFile({"线0,3,-1,3.2,3.7,46.0,3.7,,,", "线1,3,-1,3.2,3.7,46.0,3.7,,,",
                                                         "线2,3,-1,3.2,3.7,46.0,3.7,,,"}));
}

TEST_F(NoticeDesignerTest, FontDialogGivesTheElementItsFontNameAndSize)
{
    auto screen = screenOn("水费单");
    screen->toolbarButton("HJ")->trigger();
    const ElementKey total{ElementKind::Total, 1};
    // Kept to show later that a larger font makes the element measure its text again.
    const float narrow = screen->Page.element(total)->width;

    ModalScript cancel([](QWidget&) { return int(QDialog::Rejected); });
    screen->SetElementFont(total);
    EXPECT_EQ(screen->Page.element(total)->fontName, "宋体");

    QString preset;
    ModalScript choose([&](QWidget& window) {
        // The cast to a reference throws if some other window opens, so the script cannot quietly
        // answer the wrong dialog.
        auto& dialog = dynamic_cast<FontChoiceDialog&>(window);
        preset = dialog.choice().face;
        dialog.sizeBox->setValue(18);
        return int(QDialog::Accepted);
    });
    screen->SetElementFont(total);
    EXPECT_EQ(preset, "宋体"); // an untouched face keeps its stored name
    EXPECT_EQ(screen->Page.element(total)->fontName, "宋体");
    EXPECT_FLOAT_EQ(screen->Page.element(total)->fontSize, 18);
    EXPECT_GT(screen->Page.element(total)->width, narrow);
    // The new size has to reach the widget as well as the stored element; otherwise the screen and
    // the saved file would differ.
    EXPECT_EQ(screen->elementWidget(total)->font().pointSizeF(), 18);
}

} // namespace
