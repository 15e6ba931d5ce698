/*
 * Checks helpers that several screens share: moving files into and out of a blob column, the texts
 * of the error boxes, and the placing and closing of the about box inside the main window. The
 * blob tests create a table of their own and send values through the database, so that what the
 * driver returns is tested too. The error box test needs no database and collects its boxes with a
 * MessageScript. The about tests share the single main window, which is destroyed after each of
 * them, and set the user before that window is first built.
 */
#include "DbFixture.h"

#include "platform/db/Blob.h"
#include "platform/db/Schema.h"
#include "shell/MDIForm1.h"
#include "shell/ProgramIcon.h"
#include "shell/WindowHelpers.h"
#include "shell/frmAbout.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QTest>

class BlobTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        runScript(db(), "CREATE TABLE 附件 (ID KEY_ID, 文件名 VARCHAR(100), 内容 BLOB)");
    }
    // Returns the full path. The QFile closes when it is destroyed at the return, so the bytes are
    // on disk by the time a caller opens that path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(tempPath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // Stores the field in a new row and reads it back by its key, so a null or a byte array
    // arrives as a real record would give it.
    QVariant storeAndReload(const QVariant& field)
    {
        const qint64 id = db().insert("INSERT INTO 附件 (文件名, 内容) VALUES (?, ?)", {"x", field});
        return db().queryOne("SELECT 内容 FROM 附件 WHERE ID = ?", {id})->value("内容");
    }
};

TEST_F(BlobTest, FilesRoundTripByteForByte)
{
    QByteArray bytes;
    // 7 and 256 share no factor, so any 256 steps in a row pass through every value once.
    for (int i = 0; i < 5000; ++i) bytes.append(char(i * 7 % 256));   // every byte value, zeros included
    QVariant field;
    ASSERT_TRUE(WriteFileToBlob(field, writeFile("in.bin", bytes)));
    const QVariant stored = storeAndReload(field);
    QByteArray read;
    ASSERT_TRUE(ReadBlob(stored, read));
    EXPECT_EQ(read, bytes);
    ASSERT_TRUE(SaveBlobToFile(stored, tempPath(""), "out.bin"));
    QFile out(tempPath("out.bin"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), bytes);
}

TEST_F(BlobTest, SizeRulesAndRefusals)
{
    // An empty file is accepted but stored as null. Reading that back reports false and leaves the
    // caller's buffer as it was.
    QVariant empty;
    ASSERT_TRUE(WriteFileToBlob(empty, writeFile("empty.bin", {})));
    EXPECT_TRUE(empty.isNull());
    QByteArray untouched = "keep";
    EXPECT_FALSE(ReadBlob(storeAndReload(empty), untouched));
    EXPECT_EQ(untouched, "keep");

    // Seven bytes are refused and eight are saved, so the limit lies between them. A refusal for
    // size shows no message, unlike one for a bad name.
    EXPECT_FALSE(SaveBlobToFile(storeAndReload(QByteArray("1234567")), tempPath(""), "seven.bin"));
    EXPECT_FALSE(QFile::exists(tempPath("seven.bin")));
    EXPECT_TRUE(SaveBlobToFile(storeAndReload(QByteArray("12345678")), tempPath(""), "eight.bin"));
    EXPECT_EQ(QFile(tempPath("eight.bin")).size(), 8);
    EXPECT_TRUE(messages_.shown().empty());

    for (const QString name : {"../escape.bin", "sub/x.bin", "..", "a\\b.bin", "", "...", " . ", "a\nb.bin",
                                "a\rb.bin", "c:x.bin"}) {
        // Cleared for each name, so that exactly one box is counted per refusal.
        messages_.clear();
        EXPECT_FALSE(SaveBlobToFile(QByteArray("12345678"), tempPath("inner"), name));
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].title, "下载文件出错!");
    }
    // From the folder "inner", "../escape.bin" would have landed here.
    EXPECT_FALSE(QFile::exists(tempPath("escape.bin")));

    // A link in the folder is not followed: its target keeps its bytes.
    writeFile("target.bin", "kept bytes");
    ASSERT_TRUE(QFile::link(tempPath("target.bin"), tempPath("link.bin")));
    messages_.clear();
    EXPECT_FALSE(SaveBlobToFile(QByteArray("12345678"), tempPath(""), "link.bin"));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].title, "下载文件出错!");
    QFile target(tempPath("target.bin"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "kept bytes");

    messages_.clear();
    QVariant missing;
    // A source that cannot be opened gives false and an information box.
    EXPECT_FALSE(WriteFileToBlob(missing, tempPath("nope.bin")));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].title, "写图像数据出错!");
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
}

TEST(ErrorBoxes, TextsAndIcons)
{
    // Has to exist before the calls below, as it collects the boxes they show.
    MessageScript script;
    ShowError(0, "Command1_Click", "收款");
    ShowError(13, "Form_Load");
    ShowErrorAt(9, "Grid1_Click");
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].text, "0 Command1_Click");
    EXPECT_EQ(script.shown()[0].icon(), 0);
    EXPECT_EQ(script.shown()[1].text, "13 Form_Load");
    // ShowErrorAt adds the description belonging to the number, here 9, where ShowError gives only
    // number and place.
    EXPECT_EQ(script.shown()[2].text, "出现错误\n错误为：9 下标越界\n出现在：Grid1_Click");
    EXPECT_EQ(script.shown()[2].icon(), vb::vbCritical);
    EXPECT_EQ(script.shown()[2].title, "Tesmaro");
    EXPECT_TRUE(IsAfterClosingDate(QDate(1990, 1, 1)));
}

class AboutTest : public DbFixture {
protected:
    void TearDown() override
    {
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }
};

TEST_F(AboutTest, ShowsVersionAndCompanyAndOpensFromTheMenu)
{
    currentUser() = CurrentUser::superUser();
    gCompanyName = "示范物业";
    gCompanyNameEn = "";
    MDIForm1& m = MDIForm1::instance();
    // A fixed size leaves room around the box, so that the centring below has something to
    // measure.
    m.resize(1000, 700);
    m.show();
    ASSERT_TRUE(m.menuItem("关于软件")->isEnabled());
    auto* about = static_cast<frmAbout*>(m.openMenuScreen("关于软件"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "关于Tesmaro");
    EXPECT_EQ(about->Label7->text(), "Tesmaro系统1.0.399");
    EXPECT_EQ(about->Label4->text(), "示范物业");
    EXPECT_EQ(about->Label5->text(), "");
    about->cmdSysInfo_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"此时系统信息不可用"}));

    // Centred in the child area when the menu showed it (it centred itself while loading, before
    // it had its child frame), and again on request; a larger window at a negative offset.
    QWidget* frame = about->parentWidget();
    const QSize area = m.mdiArea->viewport()->size();
    EXPECT_EQ(frame->x(), (area.width() - frame->width()) / 2);
    EXPECT_EQ(frame->y(), (area.height() - frame->height()) / 2);
    frame->move(0, 0);
    CenterInMDI(*about);
    EXPECT_EQ(frame->x(), (area.width() - frame->width()) / 2);
    frame->resize(area.width() + 200, 100);
    CenterInMDI(*about);
    // The frame is 200 wider than the area, so half the difference is (w - (w + 200)) / 2 = -100;
    // the offset is not held at zero.
    EXPECT_EQ(frame->x(), -100);
}

TEST_F(AboutTest, OkAndEscapeCloseTheBoxWithItsFrame)
{
    currentUser() = CurrentUser::superUser();
    MDIForm1& m = MDIForm1::instance();
    m.resize(1000, 700);
    m.show();
    // Both passes use the same main window, so the second also shows that the box opens again
    // after being closed.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "确定");
        auto* about = static_cast<frmAbout*>(m.openMenuScreen("关于软件"));
        ASSERT_NE(about, nullptr);
        // The frame carries the program's own icon.
        EXPECT_EQ(about->parentWidget()->windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
        if (escape) QTest::keyClick(about->cmdOK, Qt::Key_Escape);
        else QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        // No event loop is running here, so deletions put off with deleteLater have to be
        // delivered by hand before the list of frames is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m.mdiArea->subWindowList().isEmpty());
        EXPECT_EQ(m.openScreen("frmAbout"), nullptr);
    }
}

TEST_F(AboutTest, KeepsItsOwnSizeBesideAMaximisedScreen)
{
    currentUser() = CurrentUser::superUser();
    MDIForm1& m = MDIForm1::instance();
    m.resize(1000, 700);
    m.show();
    auto* other = new QWidget;
    QMdiSubWindow* otherFrame = m.mdiArea->addSubWindow(other);
    otherFrame->showMaximized();
    // With a maximised window active, QMdiArea by default maximises the next one activated, which
    // is what the about box has to withstand.
    m.mdiArea->setActiveSubWindow(otherFrame);
    QApplication::processEvents();
    ASSERT_TRUE(otherFrame->isMaximized());

    auto* about = static_cast<frmAbout*>(m.openMenuScreen("关于软件"));
    ASSERT_NE(about, nullptr);
    // Lets pending layout and window state changes settle before the sizes are read.
    QApplication::processEvents();
    auto* frame = qobject_cast<QMdiSubWindow*>(about->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(about->size(), about->sizeHint());
    EXPECT_LT(frame->width(), m.mdiArea->viewport()->width());
}
