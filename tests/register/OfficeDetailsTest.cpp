/*
 * Checks the office details screen: choosing an office fills the boxes, saving writes them back to
 * its row, and attachments go from a file into the database and out again as a copy in the temp
 * folder. The fixture stores three offices, points the program folders at the test's own directory
 * and replaces the desktop opener with one that just notes the path. An office has to be chosen
 * first, since saving and attaching act on the chosen one.
 */
#include "DbFixture.h"

#include "platform/FileDialog.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/ValueFormat.h"
#include "register/offices/OfficeDetailsData.h"
#include "register/offices/frm项目信息.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

class OfficeDetailsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        setProgramFolders(temp_.path(), temp_.path());
        setOpenWithDesktopHandler([this](const QString& path) { opened_ << path; return true; });
        // 02 is stored before 01 to show that the list follows the code and not the order of
        // storing; 03 has an end date, which keeps it out of the list.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 总建筑面积, 绿化面积, GYD_DZ) VALUES ('02', '二处', 12.5, 0, '乙路1号')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 终止日期) VALUES ('03', '三处', '2020-01-01')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('01', '一处')");
    }
    void TearDown() override
    {
        // The handler captures this, so it has to be removed before the fixture is destroyed.
        setOpenWithDesktopHandler({});
        setProgramFolders({}, {});
        DbFixture::TearDown();
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Chooses an office and adds the file through the screen.
    void attach(frm项目信息& form, const QString& path)
    {
        // The scripted answer must be in place before the click, because the file dialog is asked
        // for within it. The caller has to choose the office in Combo1 beforehand.
        FileDialogScript files;
        files.answer(path);
        form.Command1_Click();
    }

    // The column is put into the SQL text because a placeholder can stand for a value but not for
    // a name; the office code is bound.
    QVariant office(const QString& code, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM 设置管理处 WHERE GYD_DH = ?").arg(column), {code});
    }

    int attachmentCount() { return db().scalar("SELECT COUNT(*) FROM 设置管理处资料").toInt(); }

    QStringList opened_;
};

TEST_F(OfficeDetailsTest, ListsCurrentOfficesAndShowsTheChosenOne)
{
    frm项目信息 form;
    EXPECT_EQ(form.Combo1->ListCount(), 2);
    EXPECT_EQ(form.Combo1->List(0), "01 一处");
    EXPECT_EQ(form.Combo1->List(1), "02 二处");
    EXPECT_EQ(form.Combo1->ListIndex(), -1);
    EXPECT_FALSE(form.Command3->isEnabled());

    form.Combo1->setListIndex(1);
    EXPECT_EQ(form.boxText(1), "乙路1号");
    EXPECT_EQ(form.boxText(7), "12.50");
    EXPECT_EQ(form.boxText(8), "0.00");
    EXPECT_EQ(form.boxText(0), "");
    EXPECT_TRUE(form.Command3->isEnabled());

    // The x makes sure that an empty box afterwards is the result of clearing. 01 is still in the
    // list although its row is gone, and choosing it empties the boxes and disables saving.
    form.setBoxText(0, "x");
    exec("DELETE FROM 设置管理处 WHERE GYD_DH = '01'");
    form.Combo1->setListIndex(0);
    EXPECT_EQ(form.boxText(0), "");
    EXPECT_FALSE(form.Command3->isEnabled());
}

TEST_F(OfficeDetailsTest, SaveTrimsAsciiBlanksAndStoresEmptyBoxesAsNull)
{
    frm项目信息 form;
    form.Combo1->setListIndex(1);
    // Blanks at the ends go, but U+3000 stays, which QString::trimmed() would remove. A box left
    // empty becomes NULL, while one holding just blanks becomes an empty string, as the checks on
    // GYD_TEL and GYD_DZ show. The line break inside box 9 is kept.
    form.setBoxText(0, "  王力 ");
    form.setBoxText(1, "   ");
    form.setBoxText(2, "");
    form.setBoxText(3, "\u3000110\u3000");
    form.setBoxText(7, " 3.25 ");
    form.setBoxText(9, " 第一行\n第二行 ");
    form.Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(office("02", "GYD_FzrName").toString(), "王力");
    EXPECT_FALSE(office("02", "GYD_DZ").isNull());
    EXPECT_EQ(office("02", "GYD_DZ").toString(), "");
    EXPECT_TRUE(office("02", "GYD_TEL").isNull());
    EXPECT_EQ(office("02", "GYD_WXTEL").toString(), "\u3000110\u3000");
    EXPECT_EQ(FormatValue(office("02", "总建筑面积"), "0.00"), "3.25");
    EXPECT_EQ(office("02", "管理处基本情况").toString(), "第一行\n第二行");
    EXPECT_TRUE(form.Command3->isEnabled());
}

TEST_F(OfficeDetailsTest, ANonNumericAreaIsRefusedAndTheRowKept)
{
    for (int box : {7, 8}) {
        SCOPED_TRACE(box);
        frm项目信息 form;
        form.Combo1->setListIndex(1);
        // This change is valid by itself and must still not be stored: one bad area holds back the
        // whole row, so GYD_FzrName stays NULL.
        form.setBoxText(0, "新负责人");
        form.setBoxText(box, "12平方");
        messages_.clear();
        form.Command3_Click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_TRUE(messages_.shown()[0].text.contains("12平方"));
        EXPECT_TRUE(office("02", "GYD_FzrName").isNull());
        EXPECT_EQ(office("02", "GYD_DZ").toString(), "乙路1号");
    }
}

TEST_F(OfficeDetailsTest, AttachmentsRoundTripByteForByte)
{
    QByteArray binary;
    // 7 and 256 have no common factor, so each run of 256 bytes contains every byte value once,
    // zero and line breaks included; treating the content as text on the way would show up.
    for (int i = 0; i < 5000; ++i) binary.append(char((i * 7) % 256));
    binary[2048] = '\0';
    const QString path = writeFile("in/图纸.bin", binary);
    const QString empty = writeFile("in/空.txt", {});

    frm项目信息 form;
    form.Combo1->setListIndex(0);
    attach(form, path);
    attach(form, empty);
    ASSERT_EQ(form.ListView1->count(), 2);
    EXPECT_EQ(form.ListView1->item(0)->text(), "图纸.bin");
    EXPECT_TRUE(db().scalar("SELECT 内容 FROM 设置管理处资料 WHERE 文件名 = '空.txt'").isNull());

    form.ListView1->setCurrentRow(0);
    form.ListView1_DblClick();
    const QString copy = QDir(frm项目信息::TempFolder()).filePath("图纸.bin");
    ASSERT_EQ(opened_, QStringList{copy});
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), binary);
    // With owner read and write masked out nothing may remain, so neither the group nor others
    // have access to the copy.
    EXPECT_EQ(QFileInfo(copy).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFileDevice::Permissions());

    form.ListView1->setCurrentRow(1);
    form.ListView1_DblClick();
    EXPECT_EQ(QFileInfo(QDir(frm项目信息::TempFolder()).filePath("空.txt")).size(), 0);

    // The same name is refused for this office only.
    const QString again = writeFile("other/图纸.bin", "x");
    attach(form, again);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, again + "已经添加。如果是不同的资料，请先重命名文件名。");
    EXPECT_EQ(attachmentCount(), 2);
    form.Combo1->setListIndex(1);
    attach(form, again);
    EXPECT_EQ(attachmentCount(), 3);
}

TEST_F(OfficeDetailsTest, AFileThatCannotBeReadStoresNothing)
{
    frm项目信息 form;
    form.Combo1->setListIndex(0);
    attach(form, tempPath("missing.pdf"));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].title, "写图像数据出错!");
    EXPECT_EQ(attachmentCount(), 0);
    EXPECT_EQ(form.ListView1->count(), 0);
}

TEST_F(OfficeDetailsTest, DeleteAsksFirst)
{
    frm项目信息 form;
    form.Combo1->setListIndex(0);
    attach(form, writeFile("a.pdf", "pdf"));
    form.ListView1->setCurrentRow(0);
    messages_.answer(vb::vbNo);
    form.Command2_Click();
    EXPECT_EQ(messages_.shown().back().text, "确认要删除 a.pdf 附件?");
    EXPECT_EQ(attachmentCount(), 1);
    messages_.answer(vb::vbYes);
    form.Command2_Click();
    EXPECT_EQ(attachmentCount(), 0);
    EXPECT_EQ(form.ListView1->count(), 0);
}

TEST_F(OfficeDetailsTest, StoredNamesWithFolderPartsOpenInsideTemp)
{
    for (const QString& stored : {QString("../x"), QString("a/b"), QString(".."), QString("c:\\d\\e.txt")}) {
        SCOPED_TRACE(stored.toStdString());
        // Stored directly, because adding through the screen keeps just the file's own name and
        // could not produce these.
        const qint64 id = AddAttachment(db(), "01", stored, QByteArray("data"));
        frm项目信息 form;
        form.Combo1->setListIndex(0);
        for (int i = 0; i < form.ListView1->count(); ++i)
            if (form.ListView1->item(i)->text() == stored) form.ListView1->setCurrentRow(i);
        opened_.clear();
        form.ListView1_DblClick();
        ASSERT_EQ(opened_.size(), 1);
        // Comparing the folder itself rules out a subfolder, as a/b might give, as well as the
        // parent that ../x points to.
        EXPECT_EQ(QFileInfo(opened_[0]).absolutePath(), QFileInfo(frm项目信息::TempFolder()).absoluteFilePath());
        EXPECT_TRUE(QFileInfo::exists(opened_[0]));
        DeleteAttachment(db(), id);
    }
    EXPECT_FALSE(QFileInfo::exists(tempPath("x")));
}

TEST_F(OfficeDetailsTest, ACopyNeverWritesThroughALinkAndStaysPrivate)
{
    const QString outside = writeFile("outside/secret.txt", "outside bytes");
    AddAttachment(db(), "01", "planted.txt", QByteArray("attachment bytes"));
    const QDir folder(frm项目信息::TempFolder());
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    // The folder exists beforehand with mode 0755, so the 0700 checked below must come from
    // tightening it and not merely from creating it.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);   // as an older copy left it
    // Opening the copy's path for writing would follow this link and overwrite the outside file;
    // the link has to give way to a new file instead.
    ASSERT_TRUE(QFile::link(outside, folder.filePath("planted.txt")));

    frm项目信息 form;
    form.Combo1->setListIndex(0);
    form.ListView1->setCurrentRow(0);
    form.ListView1_DblClick();

    EXPECT_TRUE(messages_.shown().empty());
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "outside bytes");
    const QFileInfo copy(folder.filePath("planted.txt"));
    EXPECT_FALSE(copy.isSymLink());
    QFile written(copy.filePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "attachment bytes");
    struct stat st {};
    // lstat() reports the entry itself without following a link, and 07777 drops the file type
    // bits, leaving the mode to compare.
    ASSERT_EQ(::lstat(QFile::encodeName(folder.path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::lstat(QFile::encodeName(copy.filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}
