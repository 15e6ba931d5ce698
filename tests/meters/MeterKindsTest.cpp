/*
 * Drives the meter kind form through its click handlers and compares the list, the buttons, the
 * table row and the picture scratch file afterwards. Pictures are made in memory, go in through
 * the database or a scripted file dialog, and are read back both from the row and from the scratch
 * file. Answers to message boxes and file dialogs are queued before the click that asks for them.
 * What a test leaves selected in the list decides which row the next click works on.
 */
#include "DbFixture.h"

#include "meters/KindPicture.h"
#include "meters/MeterKindData.h"
#include "meters/frm表具类型设置.h"
#include "platform/FileDialog.h"
#include "platform/db/Schema.h"
#include "shell/SchemaScripts.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {
// Encodes a plain picture as PNG without touching the disk. Different sizes and colours give
// different byte arrays, so a test can tell by comparing bytes which picture it got.
QByteArray pngBytes(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

class MeterKindsTest : public DbFixture {
protected:
    // Opening for writing truncates a file of the same name, and the QFile closes on return, so
    // the content is complete by the time the caller uses the path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(tempPath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    QByteArray storedPicture(qint64 id) { return KindPictureBytes(db(), id); }
    // A scratch file that cannot be opened gives an empty array, the same result as an empty file.
    QByteArray scratch()
    {
        QFile f(KindPictureScratchFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList entries(const frm表具类型设置& form)
    {
        QStringList out;
        for (int i = 0; i < form.List1->ListCount(); ++i) out << form.List1->List(i);
        return out;
    }
};

TEST_F(MeterKindsTest, EmptyTableThenTheFirstKind)
{
    frm表具类型设置 form;
    EXPECT_EQ(form.List1->ListCount(), 0);
    EXPECT_FALSE(form.Image1->hasPicture());
    EXPECT_FALSE(form.Command2->isEnabled());
    EXPECT_FALSE(form.Command3->isEnabled());
    // Command1 switches to adding: its caption turns into 取消, and Command2 can save although no
    // entry exists yet.
    form.Command1_Click();
    EXPECT_EQ(form.Command1->text(), "取消");
    EXPECT_TRUE(form.Command2->isEnabled());
    // The blanks around the name are dropped on saving; both the list and the table hold "电表".
    form.Text1[0]->setText("  电表 ");
    form.Command2_Click();
    EXPECT_EQ(entries(form), QStringList({"电表"}));
    EXPECT_EQ(form.List1->ListIndex(), 0);
    EXPECT_EQ(form.Command1->text(), "新增");
    EXPECT_FALSE(form.Command2->isEnabled()) << "a save ends with both buttons off, also after an add";
    EXPECT_EQ(db().scalar("SELECT 表具类型 FROM 表具类型列表").toString(), "电表");
    // A kind saved without a picture gets NULL in 图片.
    EXPECT_TRUE(db().scalar("SELECT 图片 FROM 表具类型列表").isNull());
}

TEST_F(MeterKindsTest, AddingChecksNamesExactlyButRenamingDoesNot)
{
    InsertMeterKind(db(), "水表", {});
    InsertMeterKind(db(), "Gas", {});
    frm表具类型设置 form;
    form.Command1_Click();
    // Trimming comes before the comparison, so " 水表  " counts as the existing 水表.
    form.Text1[0]->setText(" 水表  ");
    form.Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"计量器具类型【水表】已存在"}));
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(form.List1->ListIndex(), 0);
    EXPECT_EQ(form.Command1->text(), "新增") << "the refusal selects the entry, which ends adding";

    messages_.clear();
    form.Command1_Click();
    // The comparison is case-sensitive: "gas" is accepted next to "Gas".
    form.Text1[0]->setText("gas");
    form.Command2_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(entries(form), QStringList({"水表", "Gas", "gas"}));

    // Selecting an entry makes Command2 rename it. Entry 1, "Gas", takes a name that entry 0
    // already has, and two rows with 水表 result.
    form.List1->setListIndex(1);
    form.Text1[0]->setText("水表");
    form.Command2_Click();
    EXPECT_EQ(entries(form), QStringList({"水表", "水表", "gas"}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 表具类型列表 WHERE 表具类型 = '水表'").toInt(), 2);
}

TEST_F(MeterKindsTest, PicturesAreStoredAsShown)
{
    const QByteArray big = pngBytes(40, 30, Qt::red);
    const QByteArray small = pngBytes(4, 3, Qt::blue);
    const qint64 a = InsertMeterKind(db(), "电表", big);
    const qint64 b = InsertMeterKind(db(), "水表", small);
    frm表具类型设置 form;
    // The first entry is already selected when the form opens, so its picture is on screen and in
    // the scratch file without a click.
    EXPECT_EQ(form.Image1->bytes(), big);
    EXPECT_EQ(scratch(), big);

    form.List1->setListIndex(1);
    EXPECT_EQ(scratch(), small) << "the scratch file holds only the smaller picture's bytes";
    // Another screen rewrites the scratch file between showing and saving.
    writeFile(QFileInfo(KindPictureScratchFile()).fileName(), big);
    // Saving must take the picture the form is showing. If it read the scratch file, row b would
    // now receive the big picture.
    form.Command2_Click();
    EXPECT_EQ(storedPicture(b), small);

    form.List1->setListIndex(0);
    // Command5 clears only the picture on screen; the row keeps its bytes until Command2 writes
    // NULL.
    form.Command5_Click();
    EXPECT_EQ(scratch(), big) << "clearing leaves the scratch file";
    form.Command2_Click();
    EXPECT_TRUE(db().scalar("SELECT 图片 FROM 表具类型列表 WHERE ID = ?", {a}).isNull());
    // Moving to the other entry and back loads the first one afresh, which shows that the cleared
    // picture does not return from the scratch file.
    form.List1->setListIndex(1);
    form.List1->setListIndex(0);
    EXPECT_FALSE(form.Image1->hasPicture());
}

TEST_F(MeterKindsTest, LoadingAPictureFile)
{
    InsertMeterKind(db(), "电表", {});
    frm表具类型设置 form;
    const QByteArray picture = pngBytes(8, 8, Qt::green);
    FileDialogScript dialogs;
    // Answers are used in this order, one per Command4_Click; the empty string stands for a
    // cancelled dialog. The .jpg file really holds PNG data, so acceptance depends on the content
    // and not on the ending.
    dialogs.answer(writeFile("meter.jpg", picture));
    dialogs.answer(writeFile("notes.jpg", "no picture here"));
    dialogs.answer(QString());

    form.Command4_Click();
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].filter, "图片文件|*.Jpg;*.Jpeg");
    EXPECT_EQ(form.Image1->bytes(), picture);
    EXPECT_EQ(scratch(), picture);

    form.Command4_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    // Only the start of the text is compared; the description after it is left open.
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误号:481, 错误描述:"));
    EXPECT_EQ(form.Image1->bytes(), picture) << "a refused file changes nothing";
    EXPECT_EQ(scratch(), picture);

    messages_.clear();
    form.Command4_Click();   // cancelled
    EXPECT_TRUE(messages_.texts().isEmpty());
    form.Command2_Click();
    // ItemData of a list entry holds the ID of its row, which is how the stored picture is found.
    EXPECT_EQ(storedPicture(form.List1->ItemData(0).toLongLong()), picture);
}

// After a delete the selection stays at the same index, or moves to the last entry if that index
// is gone. Deleting index 2 of three selects 1; deleting index 0 of two leaves 0, which is now 水表;
// deleting the last one empties the form and disables both buttons.
TEST_F(MeterKindsTest, DeletingSelectsTheEntryNowInPlace)
{
    for (const char* name : {"电表", "水表", "燃气表"}) InsertMeterKind(db(), QString::fromUtf8(name), {});
    frm表具类型设置 form;
    form.List1->setListIndex(2);
    // The question comes up inside Command3_Click, so the answer has to be queued first. With vbNo
    // the list keeps its three entries.
    messages_.answer(vb::vbNo);
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"计量器具类型【燃气表】的将被删除，您确定吗？"}));
    EXPECT_EQ(form.List1->ListCount(), 3);

    messages_.answer(vb::vbYes);
    form.Command3_Click();
    EXPECT_EQ(entries(form), QStringList({"电表", "水表"}));
    EXPECT_EQ(form.List1->ListIndex(), 1);
    EXPECT_EQ(form.Text1[0]->text(), "水表");

    form.List1->setListIndex(0);
    messages_.answer(vb::vbYes);
    form.Command3_Click();
    EXPECT_EQ(form.List1->ListIndex(), 0);
    EXPECT_EQ(form.Text1[0]->text(), "水表");
    messages_.answer(vb::vbYes);
    form.Command3_Click();
    EXPECT_EQ(form.List1->ListCount(), 0);
    EXPECT_TRUE(form.Text1[0]->text().isEmpty());
    EXPECT_FALSE(form.Command2->isEnabled());
    EXPECT_FALSE(form.Command3->isEnabled());
}

TEST_F(MeterKindsTest, DemoKindPictureReadsBackAsAPicture)
{
    runScript(db(), demoDataScript());
    const std::vector<MeterKind> kinds = ListMeterKinds(db(), KindOrder::AsStored);
    ASSERT_EQ(kinds.size(), 2u);
    QPixmap picture;
    // Loading the bytes into a pixmap proves that the script's binary value arrives as a readable
    // picture, not just as some bytes. The second kind covers the case without one, where the
    // result is empty.
    EXPECT_TRUE(picture.loadFromData(KindPictureBytes(db(), kinds[0].id)));
    EXPECT_EQ(picture.size(), QSize(32, 32));
    EXPECT_TRUE(KindPictureBytes(db(), kinds[1].id).isEmpty());
}
