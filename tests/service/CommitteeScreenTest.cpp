// The owners' committees screen: the committee grid and boxes, and the buildings each covers.
#include "ServiceFixture.h"
#include "platform/FlexGrid.h"

#include "service/committees/CommitteeData.h"
#include "service/committees/frm业主委员会设置.h"

#include <QApplication>

namespace {

class CommitteeScreenTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // "101" beside "10": a code's first two characters would mix their committees.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('101', '百一苑', 0, 'D1')");
    }
    std::unique_ptr<frm业主委员会设置> open() { return std::make_unique<frm业主委员会设置>(); }
    void choose(frm业主委员会设置& s, const QString& code)
    {
        for (int i = 0; i < s.Combo1->ListCount(); ++i)
            if (OfficeCodeOf(s.Combo1->List(i)) == code) s.Combo1->setListIndex(i);
    }
    void type(frm业主委员会设置& s, const QStringList& texts)
    {
        for (int i = 0; i < 8; ++i) s.Text1[size_t(i)]->setText(texts.value(i));
    }
    qint64 committee(const QString& office, const QString& name, const QString& code = "1234567")
    {
        return committees::InsertCommittee(db(), {0, office, name, code, {}, {}, {}, {}, "工行", {}}, "1001");
    }
    QStringList column(const FlexGrid& g, int col)
    {
        QStringList texts;
        for (int r = 1; r < g.rows(); ++r) texts << g.textMatrix(r, col);
        return texts;
    }
    static QString OfficeCodeOf(const QString& entry) { return entry.left(entry.indexOf(u' ')); }
};

TEST_F(CommitteeScreenTest, OfficesOfTheDepartmentOnlyAndTheCodeLengthCheck)
{
    auto s = open();
    QStringList offices;
    for (int i = 0; i < s->Combo1->ListCount(); ++i) offices << s->Combo1->List(i);
    EXPECT_EQ(offices, QStringList({"01 一号苑", "10 十号苑", "101 百一苑"}));
    EXPECT_EQ(s->Combo1->ListIndex(), -1);
    // No office first, whatever the code.
    s->Text1[1]->setText("1");
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请首先选择管理处！"}));
    EXPECT_EQ(messages_.shown()[0].title, "业主委员会设置");

    choose(*s, "10");
    const std::vector<std::pair<QString, bool>> codes = {
        {"1234567", true}, {"ABC DEFGHI", true}, {"123456", false}, {"12345678", false},
        {"123456789", false}, {"12345678901", false}, {"", false}};
    for (const auto& [code, accepted] : codes) {
        messages_.clear();
        s->Command2_Click();   // new mode
        type(*s, {"委员会", code});
        s->Command1_Click();
        EXPECT_EQ(messages_.texts().isEmpty(), accepted) << code.toStdString();
        if (!accepted) {
            EXPECT_EQ(messages_.texts(), QStringList({"请核对业主委员会代码,应该是十位或七位数码!"}));
            s->Command2_Click();   // back to edit mode
        }
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM YWH WHERE GYD_DH = '10'").toInt(), 2);
}

TEST_F(CommitteeScreenTest, AnEmptyOfficeDeleteAndAddKeepTheRowsNumbered)
{
    committee("101", "百一委员会");
    auto s = open();
    choose(*s, "10");   // "101"'s committee is not "10"'s
    EXPECT_EQ(s->Grid1->rows(), 2);
    EXPECT_EQ(s->Grid1->textMatrix(1, 9), "");
    s->Command1_Click();   // edit mode on the empty row: nothing
    type(*s, {"甲", "1111111"});
    s->Command3_Click();
    EXPECT_EQ(s->RowCount, 0);
    EXPECT_EQ(count("YWH"), 1);

    // The first committee fills the empty row.
    s->Command2_Click();
    EXPECT_EQ(s->Command2->text(), "取消新增");
    type(*s, {"甲", "1111111", "", "", "", "", "建行"});
    s->Command1_Click();
    EXPECT_EQ(s->Command2->text(), "新增");
    EXPECT_EQ(s->Grid1->rows(), 2);
    for (const char* name : {"乙", "丙"}) {
        s->Command2_Click();
        type(*s, {name, "2222222"});
        s->Command1_Click();
    }
    EXPECT_EQ(column(*s->Grid1, 1), QStringList({"甲", "乙", "丙"}));
    // Deleting the middle one, then adding: appended with the next number.
    s->Grid1->setRow(2);
    s->Grid1_Click();
    s->Command3_Click();
    EXPECT_EQ(column(*s->Grid1, 0), QStringList({"1", "2"}));
    EXPECT_EQ(s->Text1[0]->text(), s->Grid1->textMatrix(s->Grid1->row(), 1));
    s->Command2_Click();
    type(*s, {"丁", "3333333"});
    s->Command1_Click();
    EXPECT_EQ(column(*s->Grid1, 1), QStringList({"甲", "丙", "丁"}));
    EXPECT_EQ(column(*s->Grid1, 0), QStringList({"1", "2", "3"}));

    // Deleting down to none leaves the header alone; the next one is row 1 again.
    for (int i = 0; i < 3; ++i) s->Command3_Click();
    EXPECT_EQ(s->Grid1->rows(), 1);
    EXPECT_EQ(s->Text1[0]->text(), "");
    s->Command2_Click();
    type(*s, {"戊", "4444444"});
    s->Command1_Click();
    EXPECT_EQ(s->Grid1->textMatrix(1, 0), "1");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM YWH WHERE GYD_DH = '10'").toInt(), 1);
    EXPECT_EQ(count("YWH"), 2);   // "101"'s stays
}

TEST_F(CommitteeScreenTest, EditingUpdatesTheRowAndNewModeWithAClickedRowAddsACopy)
{
    committee("10", "甲");
    auto s = open();
    choose(*s, "10");
    s->Text1[3]->setText("5550123");
    s->Command1_Click();
    const auto stored = committees::Committees(db(), "10");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].phone, "5550123");
    EXPECT_EQ(stored[0].remarks, "");
    EXPECT_EQ(db().scalar("SELECT CZY_ID || '|' || interacted || '|' || Updatedate FROM YWH").toString(), "1002|0|2026-03-15");
    EXPECT_TRUE(db().scalar("SELECT ywh_bz FROM YWH").isNull());
    EXPECT_EQ(s->Grid1->textMatrix(1, 4), "5550123");

    s->Command2_Click();
    s->Grid1->setRow(1);
    s->Grid1_Click();
    s->Command1_Click();
    EXPECT_EQ(committees::Committees(db(), "10").size(), 2u);
    EXPECT_EQ(column(*s->Grid1, 1), QStringList({"甲", "甲"}));
}

TEST_F(CommitteeScreenTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 a = committee("10", "甲");
    const qint64 b = committee("10", "乙", "7654321");
    auto s = open();
    choose(*s, "10");
    // Row 1's key names 乙 and its cells other texts: the boxes and the update take 甲 as listed.
    s->Grid1->setTextMatrix(1, 9, QString::number(b));
    s->Grid1->setTextMatrix(1, 1, "篡改");
    s->Grid1->setTextMatrix(1, 8, "篡改");
    s->Grid1->setRow(1);
    s->Grid1_Click();
    EXPECT_EQ(s->Text1[0]->text(), "甲");
    EXPECT_EQ(s->Text1[7]->text(), "");
    s->Text1[3]->setText("5550123");
    s->Command1_Click();
    auto stored = committees::Committees(db(), "10");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].id, a);
    EXPECT_EQ(stored[0].name, "甲");
    EXPECT_EQ(stored[0].phone, "5550123");
    EXPECT_EQ(stored[1].name, "乙");
    EXPECT_EQ(stored[1].phone, "");
    EXPECT_EQ(s->Grid1->textMatrix(1, 1), "甲") << "the row is drawn from what was saved";

    // Deleting row 2 with its key altered to 甲's deletes 乙.
    s->Grid1->setTextMatrix(2, 9, QString::number(a));
    s->Grid1->setRow(2);
    s->Command3_Click();
    stored = committees::Committees(db(), "10");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, a);
}

TEST_F(CommitteeScreenTest, TheBankBoxProposesABankOnlyWhenEmptyAndEnterMovesOn)
{
    committee("10", "甲");
    auto s = open();
    s->show();
    QApplication::setActiveWindow(s.get());
    choose(*s, "10");
    // Tab through "银行" keeps the stored bank, selected whole.
    s->Text1[6]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(s->Text1[6]->text(), "工行");
    EXPECT_EQ(s->Text1[6]->selectedText(), "工行");
    s->Command2_Click();
    s->Text1[6]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(s->Text1[6]->text(), "建行");

    s->Text1[0]->setFocus();
    for (int i = 0; i < 8; ++i) s->Text1_KeyDown(i, 13);
    EXPECT_EQ(QApplication::focusWidget(), s->Command1);
}

TEST_F(CommitteeScreenTest, DeletingACommitteeTakesItsBuildingsInOneTransaction)
{
    const qint64 a = committee("10", "甲");
    committees::AddCoverage(db(), a, building9, "1002", false);
    // A failing second delete keeps both tables as they were.
    if (onPostgres()) {
        exec("CREATE FUNCTION ywh_fw_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER ywh_fw_refuse BEFORE DELETE ON YWH_FW FOR EACH ROW EXECUTE FUNCTION ywh_fw_refuse()");
    } else {
        exec("CREATE TRIGGER ywh_fw_refuse BEFORE DELETE ON YWH_FW BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_ANY_THROW(committees::DeleteCommittee(db(), a, "10"));
    EXPECT_EQ(count("YWH"), 1);
    EXPECT_EQ(count("YWH_FW"), 1);
    exec("DROP TRIGGER ywh_fw_refuse" + QString(onPostgres() ? " ON YWH_FW" : ""));
    committees::DeleteCommittee(db(), a, "10");
    EXPECT_EQ(count("YWH") + count("YWH_FW"), 0);
}

TEST_F(CommitteeScreenTest, BuildingsMoveBetweenTheListsAndOtherCommitteesRowsAreHandled)
{
    const qint64 a = committee("10", "甲", "AAAAAAA");
    const qint64 b = committee("01", "乙", "BBBBBBB");
    const qint64 c = committee("01", "丙", "CCCCCCC");
    Q_UNUSED(a);
    committees::AddCoverage(db(), b, building10, "1001", false);   // 乙 covers 10号楼
    auto s = open();
    choose(*s, "01");
    s->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(s->Combo2->ListCount(), 2);
    EXPECT_EQ(s->Combo2->List(0), "BBBBBBB 乙");
    for (QPushButton* button : s->Command4) EXPECT_FALSE(button->isEnabled());
    auto lists = [&] {
        QStringList texts;
        for (ListBox* l : s->List1) {
            QStringList entries;
            for (int i = 0; i < l->ListCount(); ++i) entries << l->List(i);
            texts << entries.join(u',');
        }
        return texts.join(u'|');
    };
    s->Combo2->setListIndex(1);   // 丙 covers nothing; 乙's building is offered
    EXPECT_EQ(lists(), ",9号楼东,10号楼|");   // the building without parts has an empty address
    s->Command4_Click(1);         // "<" with nothing chosen on the right: nothing
    // ">" gives the building a second committee.
    s->List1[0]->setListIndex(2);
    s->Command4_Click(0);
    EXPECT_EQ(lists(), ",9号楼东|10号楼");
    EXPECT_EQ(count("YWH_FW"), 2);
    // ">" on a pair another screen has added meanwhile stores nothing more.
    committees::AddCoverage(db(), c, building9, "1001", false);
    s->List1[0]->setListIndex(1);
    s->Command4_Click(0);
    EXPECT_EQ(lists(), "|10号楼,9号楼东");
    EXPECT_EQ(count("YWH_FW"), 3);
    // ">>" stores rows only for buildings no committee covers.
    exec("DELETE FROM YWH_FW WHERE YWH_ID = ? AND L_ID = ?", {c, building10});
    s->Command4_Click(2);
    EXPECT_EQ(lists(), "|10号楼,9号楼东,");
    EXPECT_EQ(committees::CoveredBuildings(db(), c), (std::set<qint64>{building9, buildingNull}));
    // "<" releases the building from every committee.
    s->List1[1]->setListIndex(0);
    s->Command4_Click(1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM YWH_FW WHERE L_ID = ?", {building10}).toInt(), 0);
    s->Command4_Click(3);
    EXPECT_EQ(count("YWH_FW"), 0);
    EXPECT_EQ(lists(), "10号楼,9号楼东,|");

    // Another office switches back to the first tab and empties the lists.
    choose(*s, "10");
    EXPECT_EQ(s->SSTab1->currentIndex(), 0);
    EXPECT_EQ(lists(), "|");
}

} // namespace
