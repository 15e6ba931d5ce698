// The older register editor's building entry.
#include "PropertyDataFixture.h"

#include "platform/FlexGrid.h"
#include "platform/db/PlainNumber.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/frm楼数据输入.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
// Types the text into the box as keys would (QTest's key clicks take Latin-1 only).
void typeBuildingText(QLineEdit* box, const QString& text)
{
    // Selecting first makes the key event's text replace the old content. One event carries the
    // whole string, and sendEvent delivers it before returning, so the box can be read at once.
    box->selectAll();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &key);
}
} // namespace

class BuildingEntryTest : public PropertyDataFixture {
protected:
    void SetUp() override
    {
        PropertyDataFixture::SetUp();
        currentUser().gProjectAuditRight = true;
        // 住宅 is stored twice on purpose: the table has three rows, but the entry's list must offer
        // two.
        exec("INSERT INTO 楼宇属性 (楼宇属性) VALUES ('住宅'), ('商铺'), ('住宅')");
        first = addBuilding("01", "甲路", "1", "号");
        second = addBuilding("01", "甲路", "2", "号");
        // The entry must keep the structure and end date when saving. The NULL 建筑面积 and the 80 in
        // L_Symj serve the tests on how areas are shown.
        exec("UPDATE 楼表 SET 结构 = '砖混', 终止日期 = '2030-01-01', 建筑面积 = NULL, L_Symj = 80 WHERE L_ID = ?", {second});
        main = std::make_unique<Frm产业信息管理>();
        // Selects office 01, whose two buildings then fill grid rows 1 and 2. changeEntry reads
        // its building id from those rows.
        main->Combo1->setListIndex(0);
    }

    // The entry works on *main and writes to its grid. Tests hold it in a local variable, so it is
    // destroyed before the fixture's main window.
    std::unique_ptr<frm楼数据输入> newEntry()
    {
        auto f = std::make_unique<frm楼数据输入>(*main);
        f->prepareNew();
        return f;
    }
    std::unique_ptr<frm楼数据输入> changeEntry(int row, bool readOnly = false)
    {
        auto f = std::make_unique<frm楼数据输入>(*main);
        f->prepareChange(row, main->buildingIdAt(row), readOnly);
        return f;
    }
    int buildings() { return count("楼表"); }

    std::unique_ptr<Frm产业信息管理> main;
    qint64 first = 0, second = 0;
};

TEST_F(BuildingEntryTest, ChecksInOrderAndANumberBoxHoldingLettersWriteNothing)
{
    // Each case starts from a fresh entry with 乙路 as a valid address, then spoils it. The first
    // shows that 号 and an English part do not count as an address, and that this check precedes
    // the date check; the second puts the date before the attribute.
    const struct {
        const char* name;
        std::function<void(frm楼数据输入&)> fill;
        QString message;
        int icon;
    } cases[] = {
        {"only words and English", [](frm楼数据输入& f) { f.txtDZ1->clear(); f.txtZ1->setText("号"); f.txtDZ2_ENG->setText("Rd");
                                                          f.Text1[5]->setText("x"); },
         "至少填写一种地址栏和字号栏!", vb::vbInformation},
        {"bad date before attribute", [](frm楼数据输入& f) { f.Text1[5]->setText("2023-02-30"); f.cobLYSX->setEditText(""); },
         "非法接管日期", vb::vbInformation},
        {"no attribute", [](frm楼数据输入& f) { f.cobLYSX->setEditText(""); }, "楼宇属性不能为空!", vb::vbInformation},
        {"letters in 住房面积", [](frm楼数据输入& f) { f.Text1[9]->setText("12a"); }, "13 类型不匹配", vb::vbInformation},
        {"letters in 车位面积", [](frm楼数据输入& f) { f.Text1[10]->setText("m"); }, "13 类型不匹配", vb::vbInformation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = newEntry();
        f->txtDZ1->setText("乙路");
        c.fill(*f);
        messages_.clear();
        f->Command1_Click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].icon(), c.icon);
        EXPECT_EQ(messages_.shown()[0].title, AppTitle());
        // Nothing may be left behind: two buildings, three attribute rows, and a grid of one
        // heading plus two buildings.
        EXPECT_EQ(buildings(), 2);
        EXPECT_EQ(count("楼宇属性"), 3);
        EXPECT_EQ(main->Grid1->rows(), 3);
    }
}

TEST_F(BuildingEntryTest, ContinuousAddingAppendsRowsAndKeepsTypedAttributesOnce)
{
    auto f = newEntry();
    EXPECT_EQ(f->cobLYSX->ListCount(), 2);
    EXPECT_EQ(f->cobLYSX->Text(), f->cobLYSX->List(0));
    // With the box ticked the same entry serves several additions, so the loop can fill it again
    // after each save.
    f->Check1->setChecked(true);
    for (const char* part : {"乙路", "丙路"}) {
        f->txtDZ1->setText(part);
        f->txtDZ2->setText("3");
        f->txtZ2->setText("号");
        f->txtDZ1_ENG->setText("Yi Rd");
        f->Text1[0]->setText("5幢");
        // Typed through the line edit instead of picked from the list, yet it must be recognised
        // as a listed text and add no attribute row.
        typeBuildingText(f->cobLYSX->lineEdit(), "住宅");   // typed, though listed
        f->Text1[5]->setText("2023/5/1");
        f->Text1[7]->setText("6");
        f->Text1[9]->setText("100.5");
        f->Text1_11->setPlainText("东侧");
        f->Command1_Click();
        EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
        // The boxes are emptied after a save, so the second pass must fill each one again.
        EXPECT_EQ(f->txtDZ1->text(), "");
        EXPECT_EQ(f->Text1[9]->text(), "");
        EXPECT_EQ(f->cobLYSX->Text(), "");
        // A widget that is not visible cannot hold the focus, so focus is demanded only when the
        // entry is shown.
        EXPECT_TRUE(f->Text1[0]->hasFocus() || !f->isVisible());
    }
    // The two rows are those from SetUp.
    EXPECT_EQ(count("楼宇属性", "楼宇属性 = '住宅'"), 2);   // no further row for a listed text
    // One heading, two buildings from SetUp and two added here; column 0 continues the running
    // number.
    ASSERT_EQ(main->Grid1->rows(), 5);
    EXPECT_EQ(main->Grid1->textMatrix(3, 0), "3");
    EXPECT_EQ(main->Grid1->textMatrix(4, 0), "4");
    // The address cell joins the parts: 丙路, 3 and 号.
    EXPECT_EQ(main->Grid1->textMatrix(4, 2), "丙路3号");
    const auto row = db().queryOne("SELECT * FROM 楼表 WHERE L_ID = ?", {main->buildingIdAt(4)});
    EXPECT_EQ(row->text("管理处"), "01");
    // Typed as 2023/5/1 and stored in the padded form with dashes.
    EXPECT_EQ(row->text("开始日期"), "2023-05-01");
    EXPECT_EQ(row->text("地址1_ENG"), "Yi Rd");
    EXPECT_EQ(row->text("楼宇属性"), "住宅");
    // Text1[9] goes to L_Symj and to grid column 8. Text1[8] was left empty, so 建筑面积 stays NULL.
    EXPECT_EQ(PlainNumber(row->value("L_Symj")), "100.5");
    EXPECT_TRUE(row->isNull("建筑面积"));
    EXPECT_EQ(row->text("CZY_ID"), "1001");
    EXPECT_EQ(row->text("Updatedate"), "2024-03-15 09:30:05");
    EXPECT_EQ(main->Grid1->textMatrix(4, 8), "100.5");

    // A new typed attribute is stored once and the list shows its first entry again.
    f->txtDZ1->setText("丁路");
    typeBuildingText(f->cobLYSX->lineEdit(), "别墅");
    f->Check1->setChecked(false);
    f->Command1_Click();
    EXPECT_EQ(count("楼宇属性", "楼宇属性 = '别墅'"), 1);
    // Two distinct texts before, and 别墅 makes three.
    EXPECT_EQ(f->cobLYSX->ListCount(), 3);
}

TEST_F(BuildingEntryTest, AChangeInPlaceKeepsOfficeStructureAndEndEvenAfterSwitchingOffices)
{
    auto f = changeEntry(2);
    EXPECT_EQ(f->buildingId(), second);
    EXPECT_EQ(f->txtDZ2->text(), "2");
    EXPECT_EQ(f->Text1[8]->text(), "0");   // a missing 建筑面积 opens as 0
    EXPECT_EQ(f->Check1->text(), "连续修改");
    // Stepping between buildings is locked until the box for continuous changes is ticked.
    EXPECT_FALSE(f->Command3[0]->isEnabled());
    f->Check1->click();
    EXPECT_TRUE(f->Command3[0]->isEnabled());
    const int widthBefore = main->Grid1->colWidth(2);
    // Long enough to force the address column wider. Column 11 must stay at width 0 while the
    // widths are adjusted.
    f->txtDZ2->setText("2号之一号之二号之三号之四号之五号之六号之七号之八号之九");
    f->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(main->Grid1->textMatrix(2, 2), "甲路2号之一号之二号之三号之四号之五号之六号之七号之八号之九号");
    EXPECT_GT(main->Grid1->colWidth(2), widthBefore);
    EXPECT_EQ(main->Grid1->colWidth(11), 0);
    EXPECT_TRUE(f->isHidden() || f->Check1->isChecked());

    // The main window shows another office; the change keeps the building where it was.
    main->Combo1->setListIndex(1);
    f->txtDZ2->setText("2");
    f->Command1_Click();
    const auto row = db().queryOne("SELECT 管理处, 结构, 终止日期, 地址2 FROM 楼表 WHERE L_ID = ?", {second});
    EXPECT_EQ(row->text("管理处"), "01");
    EXPECT_EQ(row->text("结构"), "砖混");
    EXPECT_EQ(row->text("终止日期"), "2030-01-01");
    EXPECT_EQ(row->text("地址2"), "2");
    // The heading alone: the entry may not write its remembered row 2 into another office's grid.
    EXPECT_EQ(main->Grid1->rows(), 1);   // 02's grid was not written
}

TEST_F(BuildingEntryTest, NavigationStopsAtBothEndsAndAreasOfALockedOfficeAreReadOnly)
{
    // The third argument locks the area boxes 8 to 10, while box 7 stays editable.
    auto f = changeEntry(1, true);
    for (int i : {8, 9, 10}) EXPECT_TRUE(f->Text1[size_t(i)]->isReadOnly());
    EXPECT_FALSE(f->Text1[7]->isReadOnly());
    f->Check1->click();
    f->txtDZ2->setText("unsaved");
    // Even when there is no row to move to, the building is loaded again, which drops the unsaved
    // text.
    f->Command3_Click(1);   // upward on the first row: the same building again
    EXPECT_EQ(f->gridRow(), 1);
    EXPECT_EQ(f->txtDZ2->text(), "1");
    f->Command3_Click(0);
    EXPECT_EQ(f->gridRow(), 2);
    EXPECT_EQ(f->buildingId(), second);
    // The same missing area shows as 0 when the entry is opened directly on this building.
    EXPECT_EQ(f->Text1[8]->text(), "");   // navigation shows a missing area as empty
    EXPECT_EQ(f->Text1[9]->text(), "80");
    // The main window's current row follows the entry.
    EXPECT_EQ(main->Grid1->row(), 2);
    f->Command3_Click(0);   // downward on the last row
    EXPECT_EQ(f->gridRow(), 2);
    EXPECT_EQ(f->buildingId(), second);
}

TEST_F(BuildingEntryTest, ABuildingDeletedMeanwhileIsNeitherSavedNorReported)
{
    auto f = changeEntry(1);
    // Deleted behind the open entry, which still holds the id. The save must not insert the
    // building again, so one remains, and the grid row keeps its old address.
    exec("DELETE FROM 楼表 WHERE L_ID = ?", {first});
    f->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(buildings(), 1);
    EXPECT_EQ(main->Grid1->textMatrix(1, 2), "甲路1号");
}
