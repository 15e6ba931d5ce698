// The pictures and documents of a violation: the strip, adding and deleting, opening documents,
// and the photo viewer.
#include "ViolationFixture.h"

#include "platform/db/Blob.h"

namespace violation_strip_tests {

using namespace violations;

// Puts attachment rows straight into the database, opens the form on their violation and drives
// the strip's handlers, comparing tiles, ids, selection and stored rows after each step. SetUp
// supplies one violation without attachments, and chosen() loads whatever a test has added to it
// by then. File choices, message answers and modal viewers are scripted ahead of the click that
// needs them. The closing tests exercise the photo viewer alone, its drawing rectangle, and the
// demo database.
class ViolationStripTest : public ViolationFixture {
protected:
    void SetUp() override
    {
        ViolationFixture::SetUp();
        violation_ = addViolation(kRegistration, "2026-03-10");
    }
    // Add attachments before calling this: clicking the row is what lists them. Grid rows of
    // violations count from 1.
    std::unique_ptr<frm装修违章处理> chosen()
    {
        auto f = open();
        clickRow(*f, 1);
        return f;
    }
    // Counts shown tiles rather than array elements, because a tile object can remain in the array
    // while hidden.
    int visibleTiles(const std::vector<StripTile*>& tiles)
    {
        int n = 0;
        for (const StripTile* t : tiles) n += t->isVisibleTo(t->parentWidget());
        return n;
    }
    qint64 violation_ = 0;
};

TEST_F(ViolationStripTest, AViolationWithoutAttachmentsShowsAnEmptyStrip)
{
    auto f = chosen();
    EXPECT_EQ(visibleTiles(f->Image1) + visibleTiles(f->Label2), 0);
    EXPECT_FALSE(f->VScroll1->isEnabled());
    // Even an empty strip keeps the height of one row, 705 twips.
    EXPECT_EQ(f->Picture1Height, 705);
    EXPECT_EQ(f->图片数 + f->文件数, 0);
}

TEST_F(ViolationStripTest, FourteenTilesFillARowAndTheFifteenthStartsTheNext)
{
    for (int i = 0; i < 15; ++i) addFile(violation_, QStringLiteral("p%1.jpg").arg(i), picture(2, 2), kPictureKind);
    auto f = chosen();
    ASSERT_EQ(f->Image1.size(), 15u);
    EXPECT_EQ(f->Image1[0]->at, QPoint(60, 60));
    // Tiles are 814 twips apart, so the fourteenth stands at 60 + 13 * 814 = 10642. The next one
    // returns to x = 60, 600 twips lower.
    EXPECT_EQ(f->Image1[13]->at, QPoint(10642, 60));
    EXPECT_EQ(f->Image1[14]->at, QPoint(60, 660));
    EXPECT_TRUE(f->VScroll1->isEnabled());
    EXPECT_EQ(f->VScroll1->minimum(), 0);
    // The bar counts rows, not twips: two rows give a maximum of 1, and the value 1 puts the
    // canvas top at -690.
    EXPECT_EQ(f->VScroll1->maximum(), 1);
    EXPECT_EQ(f->Picture1Height, 1410);
    f->VScroll1->setValue(1);
    EXPECT_EQ(f->Picture1Top, -690);
}

TEST_F(ViolationStripTest, ManyRowsAreNotLimitedBySixteenBits)
{
    // 47 rows of 14: a canvas height beyond 32767 twips.
    for (int i = 0; i < 47 * 14 + 1; ++i) addFile(violation_, "d.pdf", "x", kDocumentKind);
    auto f = chosen();
    // Rows count from 0. The 659 files fill rows 0 to 46, and the last one stands alone in row 47,
    // which makes 48 rows and a height of 33840.
    EXPECT_EQ(f->flow.row, 47);
    EXPECT_EQ(f->Picture1Height, 48 * 705);
    EXPECT_EQ(f->Label2.back()->at, QPoint(60, 47 * 600 + 60));
}

TEST_F(ViolationStripTest, PicturesComeFirstAfterListingAndAnAddedFileGoesLast)
{
    const QByteArray png = picture(3, 3);
    addFile(violation_, "a.pdf", "A", kDocumentKind);
    addFile(violation_, "p1.jpg", png, kPictureKind);
    // A kind that is neither picture nor document is listed among the documents, here as
    // Label2[1].
    addFile(violation_, "b.doc", "B", "其他");
    addFile(violation_, "p2.jpg", png, kPictureKind);
    auto f = chosen();
    // The rows were stored as document, picture, other, picture; listing regroups them, with the
    // order of storing kept inside each group.
    EXPECT_EQ(f->Image1[0]->at, QPoint(60, 60));
    EXPECT_EQ(f->Image1[1]->at, QPoint(874, 60));
    EXPECT_EQ(f->Label2[0]->at, QPoint(1688, 60));
    EXPECT_EQ(f->Label2[1]->at, QPoint(2502, 60));
    EXPECT_EQ(f->Label2[1]->text(), "b.doc");
    EXPECT_EQ(f->Label2[1]->toolTip(), "b.doc");
    // The Tag names a path under Temp although listing has not written a file there, so it must
    // not be taken as proof that the file exists.
    EXPECT_EQ(f->Label2[0]->Tag, dataFolder() + "/Temp/a.pdf");
    EXPECT_FALSE(f->Image1[0]->pixmap().isNull());

    const QString chosenFile = writeFile("in/p3.jpg", png);
    FileDialogScript files;
    files.answer(chosenFile);
    f->Command1_Click();
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].filter, "所有图片|*.Jpg;*.BMP");
    ASSERT_EQ(f->Image1.size(), 3u);
    // The new picture is third in Image1 but fifth on the strip, at 60 + 4 * 814 = 3316, behind
    // the two documents.
    EXPECT_EQ(f->Image1[2]->at, QPoint(3316, 60));
    // A picture just added keeps the path it was chosen from, unlike listed ones, whose Tag points
    // into Temp.
    EXPECT_EQ(f->Image1[2]->Tag, chosenFile);
    EXPECT_EQ(f->Image1[2]->toolTip(), "p3.jpg");
    // 图片ID runs parallel to Image1; the next check uses the new id to find the stored row.
    EXPECT_EQ(f->图片ID.size(), 3u);
    EXPECT_EQ(db().scalar("SELECT 名称 FROM 装修违章记录附件 WHERE ID = ?", {f->图片ID[2]}).toString(), "p3.jpg");
    // Adding writes no file.
    EXPECT_FALSE(QDir(dataFolder() + "/Temp").exists());
}

TEST_F(ViolationStripTest, DeletingTheSecondOfThreeMovesTheThirdIntoItsPlace)
{
    const QByteArray png = picture(3, 3);
    const qint64 first = addFile(violation_, "p1.jpg", png, kPictureKind);
    addFile(violation_, "p2.jpg", png, kPictureKind);
    const qint64 third = addFile(violation_, "p3.jpg", picture(5, 5), kPictureKind);
    addFile(violation_, "d.pdf", "D", kDocumentKind);
    auto f = chosen();
    f->Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());   // nothing selected
    f->Image1_Click(1);
    EXPECT_EQ(f->Image1[1]->frameShape(), QFrame::Box);
    // Refusing must leave the selection in place too, since the second press below deletes without
    // another click on the tile.
    messages_.answer(vb::vbNo);
    f->Command3_Click();
    EXPECT_EQ(messages_.texts().last(), "确认要删除" + dataFolder() + "/Temp/p2.jpg图片？");
    EXPECT_EQ(f->Image1.size(), 3u);
    messages_.answer(vb::vbYes);
    f->Command3_Click();
    ASSERT_EQ(f->Image1.size(), 2u);
    // Tile 1 now stands for the third picture, so id, tooltip and Tag must move together; an id
    // left behind would make a later delete hit the wrong row.
    EXPECT_EQ(f->图片ID, (std::vector<qint64>{first, third}));
    EXPECT_EQ(f->Image1[1]->toolTip(), "p3.jpg");
    EXPECT_EQ(f->Image1[1]->Tag, dataFolder() + "/Temp/p3.jpg");
    // The reused tile must lose the selection frame of the deleted picture.
    EXPECT_EQ(f->Image1[1]->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(f->Image1[0]->at, QPoint(60, 60));
    EXPECT_EQ(f->Image1[1]->at, QPoint(874, 60));
    // The document closes the gap as well, moving from 2502 to 1688.
    EXPECT_EQ(f->Label2[0]->at, QPoint(1688, 60));
    EXPECT_TRUE(f->选中类别.isEmpty());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 装修违章记录附件").toInt(), 3);
}

TEST_F(ViolationStripTest, DeletingTheOnlyPictureLeavesNothingSelected)
{
    addFile(violation_, "p1.jpg", picture(3, 3), kPictureKind);
    auto f = chosen();
    f->Image1_Click(0);
    messages_.answer(vb::vbYes);
    f->Command3_Click();
    // The last tile is hidden and blanked rather than removed, so the array size stays 1 while 图片数
    // drops to 0. Use the counter, not the size, to tell whether there are pictures.
    EXPECT_EQ(f->Image1.size(), 1u);
    EXPECT_EQ(visibleTiles(f->Image1), 0);
    EXPECT_EQ(f->图片数, 0);
    EXPECT_TRUE(f->Image1[0]->toolTip().isEmpty());
    // Remembers the message count: a second press must not ask again, as nothing is selected any
    // more.
    const int shown = int(messages_.texts().size());
    f->Command3_Click();
    EXPECT_EQ(int(messages_.texts().size()), shown);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 装修违章记录附件").toInt(), 0);
}

TEST_F(ViolationStripTest, ListingAnotherViolationClearsTheSelection)
{
    addFile(violation_, "p1.jpg", picture(3, 3), kPictureKind);
    addViolation(kRegistration, "2026-03-01");
    auto f = chosen();
    f->Image1_Click(0);
    EXPECT_EQ(f->选中类别, "图片");
    clickRow(*f, 2);
    EXPECT_TRUE(f->选中类别.isEmpty());
    // With a stale selection this press would offer to delete a picture of the violation left
    // before.
    f->Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ViolationStripTest, DocumentTilesShowTheSelectionInTheHighlightColours)
{
    addFile(violation_, "a.pdf", "A", kDocumentKind);
    addFile(violation_, "b.pdf", "B", kDocumentKind);
    auto f = chosen();
    f->Label2_Click(1);
    EXPECT_EQ(f->Label2[1]->palette().color(QPalette::Window), toQColor(vbcolor::vbHighlight));
    EXPECT_EQ(f->Label2[0]->palette().color(QPalette::Window), toQColor(vbcolor::vbWindowBackground));
    // Selecting another tile has to restore the colours of the one selected earlier.
    f->Label2_Click(0);
    EXPECT_EQ(f->Label2[1]->palette().color(QPalette::Window), toQColor(vbcolor::vbWindowBackground));
    EXPECT_EQ(f->选中ID, f->文件ID[0]);
}

// Attachments of one name keep their own bytes: each document opens its own copy, and the viewer
// draws each picture from its own row.
TEST_F(ViolationStripTest, AttachmentsOfOneNameShowAndOpenTheirOwnBytes)
{
    addFile(violation_, "现场.jpg", picture(20, 10), kPictureKind);
    addFile(violation_, "现场.jpg", picture(6, 12), kPictureKind);
    addFile(violation_, "通知.pdf", "FIRST", kDocumentKind);
    addFile(violation_, "通知.pdf", "SECOND", kDocumentKind);
    // A name that climbs out of its folder: the copy must still land directly in Temp, which the
    // folder check below confirms.
    addFile(violation_, "../x", "ESCAPE", kDocumentKind);
    auto f = chosen();
    const QByteArray expected[] = {"FIRST", "SECOND", "ESCAPE"};
    for (int i = 0; i < 3; ++i) {
        f->Label2_DblClick(i);
        ASSERT_EQ(opened_.size(), i + 1);
        QFile copy(opened_.last());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), expected[i]);
        EXPECT_EQ(QFileInfo(opened_.last()).absolutePath(), QDir(dataFolder()).absoluteFilePath("Temp"));
        // The owner may not execute the copy, and others may neither read nor write it.
        EXPECT_FALSE(QFileInfo(opened_.last()).permissions() & (QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther));
    }
    std::vector<QSizeF> drawn;
    // The lambda runs while the viewer is open. It calls Form_Activate itself so that drawnAt is
    // filled before being read; the reference cast throws if some other dialog appears.
    ModalScript modal([&](QWidget& w) {
        auto& viewer = dynamic_cast<frm图片浏览&>(w);
        viewer.Form_Activate();
        drawn.push_back(viewer.drawnAt.size());
        return 0;
    });
    f->Image1_DblClick(0);
    // Closing the viewer activates the screen again: the strip is cleared, the choice stays.
    EXPECT_EQ(f->图片数, 0);
    // The choice survives but the tiles do not, so the row is clicked again before the second
    // picture can be opened.
    EXPECT_EQ(f->chosenId, violation_);
    clickRow(*f, 1);
    f->Image1_DblClick(1);
    ASSERT_EQ(drawn.size(), 2u);
    // Smaller than the surface: drawn at their natural sizes (15 twips a pixel).
    EXPECT_EQ(drawn[0], QSizeF(300, 150));
    // 6 x 12 pixels become 90 x 180 twips; the differing sizes show which row the bytes came from.
    EXPECT_EQ(drawn[1], QSizeF(90, 180));
}

TEST_F(ViolationStripTest, AFileThatCannotBeReadStoresNoRowAndACancelShowsNothing)
{
    auto f = chosen();
    {
        // A script without an answer stands for a cancelled dialog. Each script has its own block
        // so that it is gone before the next one is made.
        FileDialogScript files;
        f->Command2_Click();
        EXPECT_EQ(files.requests().at(0).filter, "文件|*.Doc;*.xls;*.PDF");
    }
    EXPECT_TRUE(messages_.shown().empty());
    {
        FileDialogScript files;
        files.answer(tempPath("missing.pdf"));
        f->Command2_Click();
    }
    ASSERT_EQ(messages_.shown().size(), 1u);
    // The file is gone by the time it is read; the failure must be reported once and leave neither
    // a row nor a tile count.
    EXPECT_EQ(messages_.shown()[0].title, "写图像数据出错!");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 装修违章记录附件").toInt(), 0);
    EXPECT_EQ(f->文件数, 0);
    // A document and a file that is no picture: stored with their bytes; the thumbnail stays empty.
    const QString doc = writeFile("in/说明.PDF", "PDFBYTES");
    // The suffix passes for a picture but the bytes cannot be decoded.
    const QString notPicture = writeFile("in/fake.jpg", "not a picture");
    {
        FileDialogScript files;
        // Answers are used in the order given: the document for Command2, then the false picture
        // for Command1.
        files.answer(doc);
        files.answer(notPicture);
        f->Command2_Click();
        f->Command1_Click();
    }
    EXPECT_EQ(f->文件数, 1);
    // An added document's Tag points into Temp, whereas an added picture's keeps the chosen path.
    EXPECT_EQ(f->Label2[0]->Tag, dataFolder() + "/Temp/说明.PDF");
    EXPECT_EQ(f->图片数, 1);
    EXPECT_TRUE(f->Image1[0]->pixmap().isNull());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 装修违章记录附件 WHERE 类别 = '文件'").toInt(), 1);
    QByteArray bytes;
    ReadBlob(db().scalar("SELECT 附件 FROM 装修违章记录附件 WHERE 类别 = '文件'"), bytes);
    EXPECT_EQ(bytes, "PDFBYTES");
    ModalScript modal([&](QWidget& w) {
        auto& viewer = dynamic_cast<frm图片浏览&>(w);
        viewer.Form_Activate();
        // The viewer still opens for undecodable bytes, but its drawing rectangle stays empty.
        EXPECT_TRUE(viewer.drawnAt.isEmpty());
        return 0;
    });
    f->Image1_DblClick(0);
    EXPECT_EQ(modal.count(), 1);
}

TEST_F(ViolationStripTest, TheViewersButtonsFollowTheCurrentPicture)
{
    frm图片浏览 one;
    // prepare comes before Form_Activate and hands over the mode word, the starting index and the
    // pictures' bytes.
    one.prepare("装修违章", 0, {picture(2, 2)});
    one.Form_Activate();
    // With a single picture there is nowhere to go, so even the first and last buttons are off.
    for (QPushButton* b : one.Command1) EXPECT_FALSE(b->isEnabled());

    frm图片浏览 three;
    three.prepare("装修违章", 0, {picture(2, 2), picture(3, 3), picture(4, 4)});
    three.Form_Activate();
    const auto enabled = [&] {
        QString s;
        // The button indices do not follow the reading order: 2 is first, 0 previous, 1 next and 3
        // last.
        for (int i : {2, 0, 1, 3}) s += three.Command1[size_t(i)]->isEnabled() ? '1' : '0';
        return s;   // 第一张 上一张 下一张 最后一张
    };
    // With several pictures, first and last stay enabled; only previous goes off at the start and
    // only next at the end.
    EXPECT_EQ(enabled(), "1011");
    three.Command1_Click(1);
    EXPECT_EQ(three.firstTag, "1");
    EXPECT_EQ(enabled(), "1111");
    three.Command1_Click(3);
    EXPECT_EQ(enabled(), "1101");
    EXPECT_EQ(three.drawnAt.size(), QSizeF(60, 60));
    // Calling next on the last picture, or previous on the first as below, must leave the position
    // unchanged instead of running past the list.
    three.Command1_Click(1);
    EXPECT_EQ(three.firstTag, "2");
    three.Command1_Click(2);
    EXPECT_EQ(enabled(), "1011");
    three.Command1_Click(0);
    EXPECT_EQ(three.firstTag, "0");
    // Another mode word shows nothing.
    frm图片浏览 other;
    // The picture itself is valid, so the empty rectangle is due to the mode word alone.
    other.prepare("其他", 0, {picture(2, 2)});
    other.Form_Activate();
    EXPECT_TRUE(other.drawnAt.isEmpty());
}

TEST(PictureDrawRectTest, SmallerAreasKeepTheirSizeLargerOnesScaleByTheLimitingSide)
{
    struct Case {
        QSizeF picture;
        QRectF drawn;
    };
    const QSizeF surface(9000, 6000);
    // Area decides about scaling, not the sides: 20000 x 400 covers less than the surface and
    // keeps its size, centred at x = (9000 - 20000) / 2 = -5500. 12000 x 9000 covers more and
    // shrinks by the smaller ratio, 6000 / 9000, to 8000 x 6000.
    const Case cases[] = {
        {{1000, 1000}, {4000, 2500, 1000, 1000}},
        {{12000, 9000}, {500, 0, 8000, 6000}},
        {{20000, 400}, {-5500, 2800, 20000, 400}},
        {{18000, 6000}, {0, 1500, 9000, 3000}},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureDrawRect(c.picture, surface), c.drawn) << c.picture.width();
}

} // namespace violation_strip_tests

#include "register/renovation/ViolationDemo.h"
#include "shell/Demo.h"

namespace violation_strip_tests {

TEST_F(ViolationStripTest, TheDemoRegistrationHasAViolationInEachStateWithAPhotoAndANotice)
{
    if (onPostgres()) GTEST_SKIP() << "the demo is a SQLite file";
    const QString path = tempPath("demo.db");
    // This comes first because the violations are added to the database it creates.
    CreateDemoDatabase(path);
    violations::CreateViolationDemo(path);
    violations::CreateViolationDemo(path);   // a second start adds nothing
    auto demo = Db::open("Provider=SQLite;Data Source=" + path);
    EXPECT_EQ(picklist::PickList(*demo, picklist::kViolationNatures).size(), 4u);
    // The demo's violations hang on the registration that has no completion date yet.
    const qint64 registration = demo->scalar("SELECT ID FROM 装修登记 WHERE 完工日期 IS NULL").toLongLong();
    const std::vector<Violation> list = ViolationsOf(*demo, registration);
    ASSERT_EQ(list.size(), 3u);
    // Taken once so that the three notes are worked out against the same day.
    const QDate today = Today();
    ViolationNote notes[3];
    for (int i = 0; i < 3; ++i) notes[i] = ViolationStatusNote(list[size_t(i)], today);
    EXPECT_EQ(notes[0].text, "此违章尚未处理，至今已近10天");
    // The colours tell the other two states apart: magenta for the second violation, green for the
    // third.
    EXPECT_EQ(notes[1].color, vbRgb(255, 0, 255));
    EXPECT_EQ(notes[2].color, vbRgb(0, 255, 0));
    const std::vector<ViolationAttachment> files = AttachmentsOf(*demo, list[0].id);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].isPicture());
    // JPEG data starts with these two bytes; decoding it below shows that a whole image follows.
    EXPECT_TRUE(files[0].bytes.startsWith("\xFF\xD8"));
    EXPECT_FALSE(QImage::fromData(files[0].bytes).isNull());
    EXPECT_FALSE(files[1].isPicture());
    EXPECT_TRUE(files[1].bytes.startsWith("%PDF"));
}

} // namespace violation_strip_tests
