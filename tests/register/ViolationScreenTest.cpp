/*
 * Drives the violations screen against the test database: violations are stored, the screen is
 * opened on them, its click handlers are called directly, and the grid, entry fields, messages and
 * stored rows are compared. Two pieces of state run through the tests: chosenId, set by clicking a
 * row or saving a new violation, and the new mode that Command4 switches on and off. In the new
 * mode a save adds a violation; otherwise saving, finishing and the attachment buttons act on the
 * chosen one. The last tests cover the list of natures and its editor.
 */
#include "ViolationFixture.h"

#include "platform/ListControls.h"
#include "register/renovation/frm装修登记.h"
#include "shell/RoomScreensHandOff.h"

namespace violation_screen_tests {

using namespace violations;

class ViolationScreenTest : public ViolationFixture {
protected:
    void SetUp() override
    {
        ViolationFixture::SetUp();
        exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张敏'), ('1002', '李强'), ('2001', '王五')");
        // 1001 holds two posts in D1 and 2001 belongs to D2, so the staff list must show 张敏 twice
        // and leave 王五 out.
        exec("INSERT INTO 岗位信息new (工号, 职能部门代号, 岗位代号) VALUES ('1001', 'D1', 'P1'), ('1002', 'D1', 'P2'), ('1001', 'D1', 'P3'),"
             " ('2001', 'D2', 'P4')");
    }
    QStringList listIds(frm装修违章处理& f)
    {
        QStringList ids;
        // Row 0 is the heading; column 6 holds the violation's ID.
        for (int r = 1; r < f.MSFlexGrid1->rows(); ++r) ids << f.MSFlexGrid1->textMatrix(r, 6);
        return ids;
    }
    QColor noteColour(frm装修违章处理& f) { return f.Label3->palette().color(QPalette::WindowText); }
};

TEST_F(ViolationScreenTest, ListsTheRegistrationsViolationsOrTheHouseholdsWithoutOne)
{
    // The rows go in out of date order, with two on 2026-03-01, one without a registration, one
    // under registration 4 and one of household 99, which neither list may show.
    const qint64 older = addViolation(kRegistration, "2026-03-01");
    const qint64 beforeRegistration = addViolation(0, "2026-03-10");
    const qint64 otherRegistration = addViolation(4, "2026-03-05");
    addViolation(5, "2026-03-12", "x", 99);
    const qint64 sameDayLater = addViolation(kRegistration, "2026-03-01");

    struct Case {
        qint64 registration;
        QStringList ids;
    };
    // Newest date first, and by ID within a day. Registration 3 lists its own two; 0 lists the
    // household's four: those of 2026-03-10 and 2026-03-05, then the two of 2026-03-01.
    const Case cases[] = {
        {kRegistration, {QString::number(older), QString::number(sameDayLater)}},
        {0, {QString::number(beforeRegistration), QString::number(otherRegistration), QString::number(older), QString::number(sameDayLater)}},
    };
    for (const Case& c : cases) {
        auto f = open(c.registration);
        EXPECT_EQ(listIds(*f), c.ids) << c.registration;
        EXPECT_EQ(f->Command4->text(), "新违章记录");
        EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 0), "1");
        // The last row is current after opening, but it is not chosen: chosenId stays 0 until a
        // row is clicked or a new violation is saved.
        EXPECT_EQ(f->MSFlexGrid1->row(), f->MSFlexGrid1->rows() - 1);
        EXPECT_EQ(f->MSFlexGrid1->colWidth(6), 0);
    }
    // Saved without a registration: 登记ID 0.
    auto f = open(0);
    // Command4 switches to the new mode and Command5 saves there, so the added row comes fifth,
    // after the four listed.
    f->Command4_Click();
    f->Command5_Click();
    EXPECT_EQ(stored(f->chosenId, "登记ID").toInt(), 0);
    EXPECT_EQ(stored(f->chosenId, "ZH_ID").toInt(), kHousehold);
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(5, 1), "2026-3-15");
}

TEST_F(ViolationScreenTest, AHouseholdWithoutViolationsOpensInTheNewModeAndCancelDoesNothing)
{
    auto f = open();
    EXPECT_EQ(f->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(f->Command4->text(), "取消新增违章记录");
    // There is no violation to go back to, so the new mode cannot be left.
    f->Command4_Click();
    EXPECT_EQ(f->Command4->text(), "取消新增违章记录");
    // The staff of the user's department, one entry per post.
    QStringList staff;
    for (int i = 0; i < f->Combo1->count(); ++i) staff << f->Combo1->itemText(i);
    EXPECT_EQ(staff, (QStringList{"张敏", "李强", "张敏"}));
    EXPECT_EQ(f->Combo3->count(), 3);
    EXPECT_TRUE(f->Combo1->Text().isEmpty());
    EXPECT_EQ(f->DTPicker1->date(), QDate(2026, 3, 15));
}

TEST_F(ViolationScreenTest, TheStatusNoteCountsDaysFromTheDateFound)
{
    struct Case {
        const char* foundOn;
        const char* passedOn;
        const char* finishedOn;
        const char* note;
        QColor colour;
    };
    // Days run from the date found to the fixed 2026-03-15, also once the violation is passed on:
    // 2026-03-05 gives 10, where counting from 2026-03-12 would give 3.
    const Case cases[] = {
        {"2026-03-05", nullptr, nullptr, "此违章尚未处理，至今已近10天", QColor(255, 0, 0)},
        {"2026-03-15", nullptr, nullptr, "此违章尚未处理，至今已近0天", QColor(255, 0, 0)},
        {"2026-03-05", "2026-03-12", nullptr, "此违章已经在2026-3-12上报上级处理，处理还未结束，至今已经10天", QColor(255, 0, 255)},
        {"2026-03-05", "2026-03-12", "2026-03-14", "此违章已经在2026-3-14处理结束", QColor(0, 255, 0)},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM 装修违章记录");
        const qint64 id = addViolation(kRegistration, c.foundOn);
        if (c.passedOn) SetViolationPassedOn(db(), id, c.passedOn);
        if (c.finishedOn) { ASSERT_TRUE(FinishViolation(db(), id, c.finishedOn, "已整改", "李强")); }
        auto f = open();
        clickRow(*f, 1);
        EXPECT_EQ(f->Label3->text(), QString::fromUtf8(c.note));
        EXPECT_EQ(noteColour(*f), c.colour) << c.note;
        EXPECT_TRUE(f->Label3->font().bold());
        EXPECT_EQ(f->Label3->font().pointSizeF(), 10.5);
        const bool open = !c.finishedOn;
        // An open violation offers today as its finishing date; a finished one shows the date
        // stored.
        EXPECT_EQ(f->DTPicker2->date(), open ? QDate(2026, 3, 15) : QDate(2026, 3, 14));
        for (QWidget* w : std::initializer_list<QWidget*>{f->DTPicker2, f->Command5, f->Command7, f->Command1, f->Command2, f->Command3})
            EXPECT_EQ(w->isEnabled(), open) << w->objectName().toStdString() << ' ' << c.note;
        EXPECT_EQ(f->chosenId, id);
        EXPECT_EQ(f->MSFlexGrid1->colSel(), 6);
    }
}

// The situations of the screen and what each leaves enabled.
TEST_F(ViolationScreenTest, TheStatesFollowTheSituations)
{
    const qint64 open_ = addViolation(kRegistration, "2026-03-10");
    const qint64 finished = addViolation(kRegistration, "2026-03-01");
    ASSERT_TRUE(FinishViolation(db(), finished, "2026-03-02", "已整改", "李强"));
    auto f = open();
    // Puts the screen's situation into one list: the Command4 text, then a word for each enabled
    // control or a dash, then chosenId. 附件 appears only if all three attachment buttons are
    // enabled.
    const auto state = [&] {
        return QStringList{f->Command4->text(), f->Command5->isEnabled() ? "保存" : "-", f->Command7->isEnabled() ? "结束" : "-",
                           f->Command1->isEnabled() && f->Command2->isEnabled() && f->Command3->isEnabled() ? "附件" : "-",
                           f->DTPicker2->isEnabled() ? "日期" : "-", QString::number(f->chosenId)};
    };
    // Save is enabled although nothing is chosen; pressing it then only asks for a choice, as
    // ASaveWithoutAChosenViolationWritesNothing shows.
    EXPECT_EQ(state(), (QStringList{"新违章记录", "保存", "-", "-", "日期", "0"}));
    clickRow(*f, 2);
    EXPECT_EQ(state(), (QStringList{"新违章记录", "-", "-", "-", "-", QString::number(finished)}));
    // The new mode right after a finished violation: the save records a new one.
    f->Command4_Click();
    // The new mode keeps the finished violation's ID in chosenId, so the save must go by the mode
    // and not by that ID, or it would aim at the finished record.
    EXPECT_EQ(state(), (QStringList{"取消新增违章记录", "保存", "-", "-", "-", QString::number(finished)}));
    f->Command5_Click();
    const qint64 added = f->chosenId;
    EXPECT_NE(added, finished);
    // The added violation becomes the chosen one, but finishing stays disabled until the row of an
    // open violation is clicked.
    EXPECT_EQ(state(), (QStringList{"新违章记录", "保存", "-", "附件", "-", QString::number(added)}));
    clickRow(*f, 1);
    EXPECT_EQ(state(), (QStringList{"新违章记录", "保存", "结束", "附件", "日期", QString::number(open_)}));
    // Cancelling the new mode chooses the chosen violation again.
    f->Command4_Click();
    f->Text1->setPlainText("未保存");
    // The second press leaves the new mode and reads the chosen violation again, which discards
    // the unsaved text.
    f->Command4_Click();
    EXPECT_EQ(f->Text1->toPlainText(), "发现私拆承重墙");
    EXPECT_EQ(state(), (QStringList{"新违章记录", "保存", "结束", "附件", "日期", QString::number(open_)}));
}

TEST_F(ViolationScreenTest, ANewViolationIsAppendedAndSortedInByTheNextActivation)
{
    addViolation(kRegistration, "2026-03-10");
    addViolation(kRegistration, "2026-03-01");
    auto f = open();
    clickRow(*f, 1);
    f->Combo3->setEditText("李强");
    f->Command4_Click();
    // The combo boxes keep their texts.
    EXPECT_EQ(f->Combo1->Text(), "张敏");
    EXPECT_EQ(f->Combo2->Text(), "私拆承重墙");
    EXPECT_EQ(f->Combo3->Text(), "李强");
    EXPECT_TRUE(f->Text1->toPlainText().isEmpty());
    // By date this belongs between the two listed, but the save appends it as row 3; the next
    // activation moves it to row 2.
    f->DTPicker1->setDate(QDate(2026, 3, 5));
    // Two blanks count as a text and are stored untrimmed.
    f->Text1->setPlainText("  ");
    f->Command5_Click();
    const qint64 id = f->chosenId;
    EXPECT_EQ(f->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(3, 0), "3");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(3, 6), QString::number(id));
    EXPECT_EQ(f->MSFlexGrid1->row(), 3);
    EXPECT_EQ(stored(id, "报告人").toString(), "张敏");
    EXPECT_EQ(stored(id, "违章性质").toString(), "私拆承重墙");
    EXPECT_EQ(stored(id, "处理人").toString(), "李强");
    EXPECT_EQ(stored(id, "违章情况").toString(), "  ");
    // Fields left empty differ: 法规依据 and 处理意见 become NULL, while 现场处置 becomes an empty string.
    EXPECT_TRUE(stored(id, "法规依据").isNull());
    EXPECT_TRUE(stored(id, "处理意见").isNull());
    EXPECT_EQ(stored(id, "现场处置").toString(), "");
    EXPECT_FALSE(stored(id, "现场处置").isNull());
    f->Form_Activate();
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(2, 6), QString::number(id));
    // The chosen violation stays chosen: a save changes it.
    f->Text4->setPlainText("第十条");
    f->Command5_Click();
    EXPECT_EQ(stored(id, "法规依据").toString(), "第十条");
}

TEST_F(ViolationScreenTest, FinishingAsksForTheHandlingAndStoresOnlyItsColumns)
{
    const qint64 id = addViolation(kRegistration, "2026-03-10");
    auto f = open();
    clickRow(*f, 1);
    f->Command7_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请输入处理情况或处理结果"});
    // One blank passes as the handling, so the next refusal is about the missing handler.
    f->Text3->setPlainText(" ");
    f->Command7_Click();
    EXPECT_EQ(messages_.texts().last(), "请输入或选择处理人");
    EXPECT_TRUE(stored(id, "处理结束日期").isNull());
    f->Combo3->setEditText("李强");
    // An edit left unsaved: finishing stores the end date, opinion, handler and state, and this
    // text must not go with them.
    f->Text1->setPlainText("改过未保存");
    f->DTPicker2->setDate(QDate(2026, 3, 14));
    // Finishing updates the row and the buttons but not the note, which changes when the row is
    // clicked again.
    const QString note = f->Label3->text();
    f->Command7_Click();
    EXPECT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(stored(id, "处理结束日期").toString(), "2026-03-14");
    EXPECT_EQ(stored(id, "处理意见").toString(), " ");
    EXPECT_EQ(stored(id, "处理人").toString(), "李强");
    EXPECT_EQ(stored(id, "处理情况").toString(), "处理结束");
    EXPECT_EQ(stored(id, "违章情况").toString(), "发现私拆承重墙");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 5), "处理结束");
    EXPECT_EQ(f->Label3->text(), note);
    for (QPushButton* b : {f->Command5, f->Command7, f->Command1}) EXPECT_FALSE(b->isEnabled());
    clickRow(*f, 1);
    EXPECT_EQ(f->Label3->text(), "此违章已经在2026-3-14处理结束");
    EXPECT_EQ(f->Text1->toPlainText(), "发现私拆承重墙");
}

TEST_F(ViolationScreenTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 older = addViolation(kRegistration, "2026-03-01");
    const qint64 newer = addViolation(kRegistration, "2026-03-10");
    auto f = open();
    ASSERT_EQ(listIds(*f), QStringList({QString::number(newer), QString::number(older)}));
    // Overwrites the row's hidden key and its nature, then clicks it. The screen has to choose by
    // the row as it was listed, not by what the cells say.
    const auto tamper = [&](int row, const QString& key) {
        f->MSFlexGrid1->setTextMatrix(row, 6, key);
        f->MSFlexGrid1->setTextMatrix(row, 2, "冒充");
        clickRow(*f, row);
    };
    for (const QString& key : {QString::number(older), QString("垃圾")}) {
        SCOPED_TRACE(key.toStdString());
        tamper(1, key);
        EXPECT_EQ(f->chosenId, newer);
        EXPECT_EQ(f->DTPicker1->date(), QDate(2026, 3, 10));
        f->Text4->setPlainText("第" + key + "条");
        f->Command5_Click();
        EXPECT_EQ(stored(newer, "法规依据").toString(), "第" + key + "条");
        EXPECT_TRUE(stored(older, "法规依据").isNull());
        EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 6), QString::number(newer)) << "the row is drawn again";
    }

    tamper(1, QString::number(older));
    f->Text3->setPlainText("已恢复");
    f->Combo3->setEditText("李强");
    f->Command7_Click();
    EXPECT_EQ(stored(newer, "处理情况").toString(), "处理结束");
    EXPECT_TRUE(stored(older, "处理结束日期").isNull());
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 2), "私拆承重墙");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 5), "处理结束");

    // An added violation is listed with its own row.
    f->Command4_Click();
    f->Command5_Click();
    const qint64 added = f->chosenId;
    ASSERT_EQ(f->MSFlexGrid1->rows(), 4);
    // Row 3 is the added violation and row 2 the older one; each is given the other's key and
    // still chooses its own violation.
    tamper(3, QString::number(older));
    EXPECT_EQ(f->chosenId, added);
    tamper(2, QString::number(added));
    EXPECT_EQ(f->chosenId, older);
}

TEST_F(ViolationScreenTest, ASaveWithoutAChosenViolationWritesNothing)
{
    const qint64 id = addViolation(kRegistration, "2026-03-10");
    auto f = open();
    // The row is current but was never clicked, so there is nothing for the save to act on; it
    // neither changes the stored row nor adds one.
    f->Text1->setPlainText("新内容");
    f->Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请先选择违章记录"});
    EXPECT_EQ(stored(id, "违章情况").toString(), "发现私拆承重墙");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 装修违章记录").toInt(), 1);
}

// Another workstation finished the violation after this screen chose it.
TEST_F(ViolationScreenTest, AViolationFinishedElsewhereIsNeitherChangedNorFinishedAgain)
{
    const QByteArray png = picture(4, 4);
    const QString file = writeFile("site.jpg", png);
    enum class Action { Save, Finish, AddPicture, Delete };
    for (Action action : {Action::Save, Action::Finish, Action::AddPicture, Action::Delete}) {
        exec("DELETE FROM 装修违章记录");
        exec("DELETE FROM 装修违章记录附件");
        messages_.clear();
        const qint64 id = addViolation(kRegistration, "2026-03-10");
        const qint64 attachment = addFile(id, "a.jpg", png, kPictureKind);
        auto f = open();
        clickRow(*f, 1);
        {
            // A second connection plays the other workstation; this screen still shows the
            // violation as open, so only a check at the time of writing can refuse.
            auto other = Db::open(connectionString());
            ASSERT_TRUE(FinishViolation(*other, id, "2026-03-13", "另一工作站", "王五"));
        }
        // The opinion and handler are filled in so that the finish passes its own checks and is
        // refused because the violation is finished.
        f->Text3->setPlainText("本工作站");
        f->Combo3->setEditText("李强");
        f->Text1->setPlainText("改过");
        switch (action) {
        case Action::Save: f->Command5_Click(); break;
        case Action::Finish: f->Command7_Click(); break;
        case Action::AddPicture: {
            FileDialogScript files;
            files.answer(file);
            f->Command1_Click();
            break;
        }
        case Action::Delete:
            // The picture is chosen first, then Yes is queued for the delete's question; hence the
            // refusal is looked for as the last message.
            f->Image1_Click(0);
            messages_.answer(vb::vbYes);
            f->Command3_Click();
            break;
        }
        EXPECT_EQ(messages_.texts().last(), "该违章已处理结束，不能修改！") << int(action);
        EXPECT_EQ(stored(id, "处理意见").toString(), "另一工作站");
        EXPECT_EQ(stored(id, "处理人").toString(), "王五");
        EXPECT_EQ(stored(id, "处理结束日期").toString(), "2026-03-13");
        EXPECT_EQ(stored(id, "违章情况").toString(), "发现私拆承重墙");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 装修违章记录附件").toInt(), 1);
        EXPECT_EQ(db().scalar("SELECT ID FROM 装修违章记录附件").toLongLong(), attachment);
        // What is stored shows again.
        EXPECT_EQ(f->Text3->toPlainText(), "另一工作站");
        EXPECT_EQ(f->Combo3->Text(), "王五");
        EXPECT_EQ(f->Text1->toPlainText(), "发现私拆承重墙");
        EXPECT_EQ(f->Label3->text(), "此违章已经在2026-3-13处理结束");
        EXPECT_FALSE(f->Command5->isEnabled());
        EXPECT_EQ(f->图片数, 1);
    }
}

TEST_F(ViolationScreenTest, TheRegistrationOpensTheScreenForItsRegistrationAndHousehold)
{
    const qint64 registration = db().insert("INSERT INTO 装修登记 (ZH_ID, 登记日期) VALUES (?, '2026-03-01')", {kHousehold});
    const qint64 listed = addViolation(registration, "2026-03-10");
    addViolation(0, "2026-03-02");
    // Sets the ShowViolations hand-off, through which the registration screen opens this one;
    // without it the button there stays disabled.
    RegisterViolationScreens();
    struct Opened {
        qint64 registration, household;
        QString ids;
    };
    std::vector<Opened> opened;
    {
        ModalScript modal([&](QWidget& w) {
            // The cast throws if another kind of window opens.
            auto& v = dynamic_cast<frm装修违章处理&>(w);
            opened.push_back({v.request().registrationId, v.request().householdId, v.MSFlexGrid1->textMatrix(1, 6)});
            return 0;
        });
        frm装修登记 registrationScreen;
        registrationScreen.prepare({"一栋101", 1, kHousehold});
        registrationScreen.Form_Activate();
        EXPECT_TRUE(registrationScreen.Command16->isEnabled());
        registrationScreen.Command16->click();
    }
    // The hand-off outlives the screens, so it is cleared for later tests, and a registration
    // screen built from here on has its button disabled.
    ShowViolations = {};
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].registration, registration);
    EXPECT_EQ(opened[0].household, kHousehold);
    EXPECT_EQ(opened[0].ids, QString::number(listed));
    frm装修登记 withoutHandOff;
    EXPECT_FALSE(withoutHandOff.Command16->isEnabled());
}

// The nature list and its editor.

TEST_F(ViolationScreenTest, NatureEntriesAreAddedWithTheirBlanksAndRenamed)
{
    const qint64 id = addViolation(kRegistration, "2026-03-10", "私拆承重墙");
    auto f = open();
    clickRow(*f, 1);
    f->Command9_Click();
    EXPECT_TRUE(f->Picture3->isVisibleTo(f.get()));
    EXPECT_EQ(f->Command10->text(), "取消");
    // Blanks alone count as no text, but blanks around a text are kept, as the entry stored below
    // shows.
    f->Text5->setText("   ");
    f->Command11_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请输入违章性质"});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 编辑列表信息").toInt(), 0);

    f->Text5->setText(" 私拆承重墙 ");
    f->Command11_Click();
    EXPECT_EQ(db().scalar("SELECT NewAdd_Text FROM 编辑列表信息 WHERE Index_Text = '装修违章性质'").toString(), " 私拆承重墙 ");
    // This grid has no heading row: the first entry is row 0.
    EXPECT_EQ(f->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(f->Command10->text(), "新增");
    EXPECT_EQ(f->Label6->text(), " 私拆承重墙 ");
    EXPECT_TRUE(f->Picture8->isVisibleTo(f->Picture3));
    // The choices follow the grid and the text of the violation's nature is emptied.
    EXPECT_EQ(f->Combo2->count(), 1);
    EXPECT_TRUE(f->Combo2->Text().isEmpty());

    // Command10 reads 新增 here, so the click starts a new entry; without it the next save would
    // rename the current one.
    f->Command10_Click();
    f->Text5->setText("乱搭建");
    f->Command11_Click();
    // Editing the current row: renamed, the band keeps the former text.
    f->Text5->setText("违章搭建");
    f->Command11_Click();
    EXPECT_EQ(f->MSFlexGrid2->textMatrix(1, 0), "违章搭建");
    EXPECT_EQ(f->Label6->text(), "乱搭建");
    EXPECT_EQ(f->Combo2->List(0), " 私拆承重墙 ");
    EXPECT_EQ(f->Combo2->List(1), "违章搭建");
    // Saved violations keep the text they were saved with.
    EXPECT_EQ(stored(id, "违章性质").toString(), "私拆承重墙");
    // The next opening lists them in ID order.
    auto again = open();
    // Renaming keeps the entry's ID, so it stays second; the reopened grid stands on its last row.
    EXPECT_EQ(again->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(again->MSFlexGrid2->textMatrix(1, 0), "违章搭建");
    EXPECT_EQ(again->MSFlexGrid2->row(), 1);
}

TEST_F(ViolationScreenTest, HoveringMovesTheBandAndPickingEnablesDelete)
{
    for (const char* n : {"私拆承重墙", "乱搭建", "占用公共部位"}) picklist::AddPickEntry(db(), picklist::kViolationNatures, n);
    auto f = open();
    f->show();
    f->Command9_Click();
    // Adding: the hover switches to editing the row under the pointer.
    f->Text5->setText("新的");
    // The position is in twips, with 15 above the first row and 300 for each row: 325 falls in row
    // 1, which spans 315 to 615.
    f->MSFlexGrid2_MouseMove(0, 0, 100, 15 + 300 + 10);
    EXPECT_EQ(f->MSFlexGrid2->row(), 1);
    EXPECT_EQ(f->Command10->text(), "新增");
    EXPECT_EQ(f->Text5->text(), "乱搭建");
    EXPECT_EQ(f->Label6->text(), "乱搭建");
    // Hovering only moves the band; delete is enabled by a click on the band or its label.
    EXPECT_FALSE(f->Command12->isEnabled());
    EXPECT_TRUE(f->Picture8->isVisibleTo(f->Picture3));
    const QRect band = f->Picture8->geometry();
    EXPECT_EQ(band.top(), f->MSFlexGrid2->y() + f->MSFlexGrid2->cellRect(1, 0).top());
    EXPECT_EQ(band.height(), twipsToPixels(300));
    // Below the last row nothing changes.
    f->MSFlexGrid2_MouseMove(0, 0, 100, 15 + 3 * 300 + 1);
    // The third row ends at 915, so the pointer at 916 is just past it and is ignored.
    EXPECT_EQ(f->MSFlexGrid2->row(), 1);
    EXPECT_EQ(f->Picture8->geometry(), band);
    EXPECT_EQ(f->Text5->text(), "乱搭建");
    f->Picture8_Click();
    EXPECT_TRUE(f->Command12->isEnabled());
    // 615 is the first position of row 2. Moving to another row takes back the pick, so delete
    // cannot hit a row that was not clicked.
    f->MSFlexGrid2_MouseMove(0, 0, 100, 15 + 2 * 300);
    EXPECT_FALSE(f->Command12->isEnabled());
    EXPECT_EQ(f->Text5->text(), "占用公共部位");
    f->Label6_Click();
    EXPECT_TRUE(f->Command12->isEnabled());
    // "取消" resumes editing on the current row; "关闭" hides the editor and keeps its mode.
    f->Command10_Click();
    EXPECT_EQ(f->Command10->text(), "取消");
    f->Command10_Click();
    EXPECT_EQ(f->Text5->text(), "占用公共部位");
    f->Command13_Click();
    EXPECT_FALSE(f->Picture3->isVisibleTo(f.get()));
    EXPECT_EQ(f->Command10->text(), "新增");
}

} // namespace violation_screen_tests
