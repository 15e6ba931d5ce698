// The takeover defaults window and what the defaults give a new room.
#include "PropertyDataFixture.h"

#include "register/propertydata/TakeoverDefaultsData.h"
#include "register/propertydata/frm新产业接管默认设置.h"

namespace {
QStringList takeoverEntries(const ComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
    return out;
}
} // namespace

using TakeoverDefaultsTest = PropertyDataFixture;

TEST_F(TakeoverDefaultsTest, ListsResidentialOfficesOfTheDepartmentOrAllWithTheRightAndNaturesWithTabs)
{
    const struct {
        bool right;
        QStringList offices;
    } cases[] = {
        {true, {"01 一区", "02 二区", "103 百三区"}},
        {false, {"01 一区", "103 百三区"}},   // no grants, no mixed or commercial offices
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        // The right is set before the window is built, since its constructor fills the office
        // list. With the right, office 02 is listed as well.
        currentUser().gProjectAuditRight = c.right;
        frm新产业接管默认设置 form;
        EXPECT_EQ(takeoverEntries(*form.Combo1), c.offices);
        EXPECT_EQ(form.Combo1->ListIndex(), -1);
        // A nature without a name keeps its tab, so the entry for 02 is the code and a tab with
        // nothing behind it.
        EXPECT_EQ(takeoverEntries(*form.Combo2), QStringList({"01\t住宅", "02\t", "03\t车位"}));
        EXPECT_FALSE(form.Command1->isEnabled());
        EXPECT_FALSE(form.Command3->isEnabled());
    }
}

TEST_F(TakeoverDefaultsTest, OkStaysDisabledUntilAnOfficeIsChosen)
{
    frm新产业接管默认设置 form;
    form.Text1->setText("待售");
    form.Combo2->setListIndex(0);
    // A name and a nature are not enough: without an office there is no row to save them to.
    EXPECT_FALSE(form.Command1->isEnabled());
    form.Combo1->setListIndex(0);
    EXPECT_TRUE(form.Command1->isEnabled());   // the office has no row yet
}

TEST_F(TakeoverDefaultsTest, AddChangeDeleteAndAddAgainKeepOneRowPerOffice)
{
    frm新产业接管默认设置 form;
    form.Combo1->setListIndex(1);   // 103: a three-character code
    EXPECT_EQ(form.Text1->text(), "");
    EXPECT_EQ(form.Combo2->ListIndex(), -1);
    EXPECT_FALSE(form.shownId());
    form.Text1->setText("待售");
    form.Combo2->setListIndex(1);   // a nature without a name
    form.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    ASSERT_TRUE(form.shownId());
    // Looking the row up under 103 shows that the whole code was taken from the entry, not a fixed
    // two characters of it.
    auto stored = TakeoverDefaultsOf(db(), "103");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, *form.shownId());
    EXPECT_EQ(stored->name, "待售");
    EXPECT_EQ(stored->natureCode, "02");
    // After a first save 确定 stays enabled and delete stays disabled; choosing the office again,
    // below, brings the buttons in line with the stored row.
    EXPECT_TRUE(form.Command1->isEnabled());
    EXPECT_FALSE(form.Command3->isEnabled());

    // Chosen again: shown unchanged, 确定 enabled only by an edit.
    form.Combo1->setListIndex(0);
    form.Combo1->setListIndex(1);
    EXPECT_EQ(form.Text1->text(), "待售");
    EXPECT_EQ(form.Combo2->ListIndex(), 1);
    EXPECT_FALSE(form.Command1->isEnabled());
    EXPECT_TRUE(form.Command3->isEnabled());
    form.Combo2->setListIndex(2);
    EXPECT_TRUE(form.Command1->isEnabled());
    form.Command1_Click();
    // The second save changed the row from nature 02 to 03 in place, so the count stays 1.
    EXPECT_EQ(count("产业接管默认数据"), 1);
    EXPECT_EQ(TakeoverDefaultsOf(db(), "103")->natureCode, "03");

    // Deleting leaves the office chosen but empties the entries and the shown ID, so a new row can
    // be saved below without choosing the office again.
    form.Command3_Click();
    EXPECT_EQ(count("产业接管默认数据"), 0);
    EXPECT_EQ(form.Text1->text(), "");
    EXPECT_EQ(form.Combo2->ListIndex(), -1);
    EXPECT_FALSE(form.shownId());
    EXPECT_TRUE(form.Command1->isEnabled());
    EXPECT_FALSE(form.Command3->isEnabled());
    form.Text1->setText("空置");
    form.Combo2->setListIndex(0);
    form.Command1_Click();
    EXPECT_EQ(count("产业接管默认数据", "GYD_DH = '103' AND 姓名 = '空置' AND FWXZDH = '01'"), 1);
    EXPECT_EQ(count("产业接管默认数据"), 1);
}

TEST_F(TakeoverDefaultsTest, SaveRefusesAnEmptyNameThenAMissingNature)
{
    // The second case lacks both the name and the nature: the name is asked for first, and only
    // one message appears.
    const struct {
        const char* name;
        int nature;
        QString message;
    } cases[] = {
        {"", 0, "请输入默认业主姓名"},
        {"", -1, "请输入默认业主姓名"},
        {"待售", -1, "请确认默认的房屋性质"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + std::to_string(c.nature));
        frm新产业接管默认设置 form;
        form.Combo1->setListIndex(0);
        form.Text1->setText(QString::fromUtf8(c.name));
        form.Combo2->setListIndex(c.nature);
        messages_.clear();
        form.Command1_Click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
        EXPECT_EQ(messages_.shown()[0].title, AppTitle());
        EXPECT_EQ(count("产业接管默认数据"), 0);
    }
}

TEST_F(TakeoverDefaultsTest, AStoredNatureNoLongerListedShowsNoEntry)
{
    // Nature 99 is not in the list. Going from office 01, shown with entry 0, to 103 must clear
    // the box to -1; a leftover 0 would show nature 01 as if it were stored for 103.
    exec("INSERT INTO 产业接管默认数据 (GYD_DH, 姓名, FWXZDH) VALUES ('01', '甲', '01'), ('103', '乙', '99')");
    frm新产业接管默认设置 form;
    form.Combo1->setListIndex(0);
    EXPECT_EQ(form.Combo2->ListIndex(), 0);
    form.Combo1->setListIndex(1);
    EXPECT_EQ(form.Text1->text(), "乙");
    EXPECT_EQ(form.Combo2->ListIndex(), -1);   // not the previous office's nature
}

TEST_F(TakeoverDefaultsTest, ASecondSaveForAnOfficeUpdatesItsRow)
{
    const qint64 first = SaveTakeoverDefaults(db(), "01", "甲", "01");
    // The save returns the ID of the office's row, so an equal ID means the row was updated and
    // not replaced.
    EXPECT_EQ(SaveTakeoverDefaults(db(), "01", "乙", "03"), first);
    EXPECT_EQ(count("产业接管默认数据"), 1);
    EXPECT_EQ(TakeoverDefaultsOf(db(), "01")->name, "乙");
    EXPECT_FALSE(TakeoverDefaultsOf(db(), "103"));
}
