// The invoicing-item settings screen: defaults, estate switching, the completeness check, saving
// and applying to other estates, and the account tree.
#include "VatSettingsFixture.h"
#include "platform/FlexGrid.h"
#include "receipts/ReceiptsScreens.h"
#include "receipts/vat_files/frm开票项目设置.h"
#include "shell/InvoicingItemSettingsHandOff.h"

#include <QApplication>
#include <QPointer>

using namespace vat_files;

namespace {

// Adds grid helpers that address cells by position: columns 1 to 3 hold the item, its name and its
// account, 4 to 6 the code, name and rate typed by the user, and 7 the id of the saved row.
class VatItemSettingsTest : public VatSettingsFixture {
protected:
    static void setRow(frm开票项目设置& w, int row, const QString& code, const QString& name, const QString& rate)
    {
        w.MSFlexGrid1->setTextMatrix(row, 4, code);
        w.MSFlexGrid1->setTextMatrix(row, 5, name);
        w.MSFlexGrid1->setTextMatrix(row, 6, rate);
    }
    // Column 7 is left out because its id comes from the database; tests that care about it read
    // it on their own.
    static QStringList rowTexts(frm开票项目设置& w, int row)
    {
        QStringList texts;
        for (int c = 1; c <= 6; ++c) texts << w.MSFlexGrid1->textMatrix(row, c);
        return texts;
    }
};

TEST_F(VatItemSettingsTest, OpensWithCatalogueDefaultsAndShowsEachEstatesOwnAccount)
{
    // Item 001 overrides the default account 5101 with 5102, which exists; item 003 names 9999,
    // which matches no account. The two rows give different results in column 3.
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 应税科目, SKDH, SKXM, 税率) VALUES ('01', '001', '5102', '3040', '物业服务', 6),"
         " ('01', '003', '9999', '1100', '水', 3)");
    frm开票项目设置 w;
    // Three items occupy rows 1 to 3, since row 0 is no item.
    ASSERT_EQ(w.MSFlexGrid1->rows(), 4);
    EXPECT_EQ(rowTexts(w, 1), QStringList({"001 物业管理费", "物业费", "5101 物业费收入", "", "", ""}));
    EXPECT_EQ(rowTexts(w, 3), QStringList({"003 水 费", "", "", "", "", ""}));
    // Before an estate is chosen there is nothing to save to or apply from, so both controls are
    // off.
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Label2[0]->isEnabled());
    EXPECT_EQ(w.Combo1->ListCount(), 3);

    w.Combo1->setListIndex(0);
    EXPECT_EQ(rowTexts(w, 1), QStringList({"001 物业管理费", "物业费", "5102 停车费收入", "3040", "物业服务", "6"}));
    // An account that names no account keeps the catalogue's default (here none).
    EXPECT_EQ(rowTexts(w, 3), QStringList({"003 水 费", "", "", "1100", "水", "3"}));
    EXPECT_TRUE(w.Command1->isEnabled());
    // The list offers the estates other than the chosen one: three less 01 leaves two, beginning
    // with 02.
    EXPECT_EQ(w.List1->ListCount(), 2);
    EXPECT_EQ(w.List1->List(0), "02 翠湖苑");

    // Estate 02 has no saved rows, so the switch must clear what 01 put in the grid. An id left in
    // column 7 would tie 02's row to a record of 01.
    w.Combo1->setListIndex(1);
    EXPECT_EQ(rowTexts(w, 1), QStringList({"001 物业管理费", "物业费", "5101 物业费收入", "", "", ""}));
    EXPECT_TRUE(w.MSFlexGrid1->textMatrix(1, 7).isEmpty());
}

TEST_F(VatItemSettingsTest, WithoutTheRightTheEstatesOfTheUsersPostsAreListed)
{
    exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0101', '阳光花园管理处'), ('0103', '金街管理处')");
    // Posts P1 and P3 belong to 1002 and P2 to 1001, so estate 02 has to be missing from the list
    // below.
    exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P1', '0101', '1002'), ('P3', '0103', '1002'), ('P2', '0102', '1001')");
    currentUser().gProjectAuditRight = false;
    frm开票项目设置 w;
    EXPECT_EQ(w.Combo1->ListCount(), 2);
    EXPECT_EQ(w.Combo1->List(0), "01 阳光花园");
    EXPECT_EQ(w.Combo1->List(1), "03 金街 商铺");
    // Even a shortened list preselects nothing; the user has to pick the estate.
    EXPECT_EQ(w.Combo1->ListIndex(), -1);
}

TEST_F(VatItemSettingsTest, IncompleteRowsAreRefusedWithTheirRowNumber)
{
    frm开票项目设置 w;
    w.Combo1->setListIndex(0);
    struct Case { QString code, name, rate; };
    // The three ways to be incomplete: no rate, a rate alone, and a rate that has text but no
    // digit.
    for (const Case& c : {Case{"3040", "物业服务", ""}, Case{"", "", "6"}, Case{"3040", "物业服务", "."}}) {
        SCOPED_TRACE(c.rate.toStdString());
        setRow(w, 2, c.code, c.name, c.rate);
        messages_.clear();
        w.Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"第2行，数据不完整，请核对"}));
        EXPECT_EQ(settingsCount("01"), 0);
        // The refused text stays in the grid, so the user can correct it instead of typing it
        // again.
        EXPECT_EQ(w.MSFlexGrid1->textMatrix(2, 4), c.code);
    }
}

TEST_F(VatItemSettingsTest, SaveWritesFilledRowsAndKeepsAnEmptiedSavedRow)
{
    frm开票项目设置 w;
    w.Combo1->setListIndex(0);
    messages_.clear();
    w.Command1_Click();   // nothing typed: nothing sent, no message
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(settingsCount("01"), 0);

    setRow(w, 1, "3040", "物业服务", "6");
    setRow(w, 2, "3041", "停车服务", "9.5");
    // Clearing the account stores NULL, yet the reload after the save shows the default 5102
    // again: a missing account means "use the catalogue's".
    w.MSFlexGrid1->setTextMatrix(2, 3, "");
    w.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(settingsCount("01"), 2);
    EXPECT_EQ(rowTexts(w, 2), QStringList({"002 停车费", "", "5102 停车费收入", "3041", "停车服务", "9.5"}));
    EXPECT_TRUE(db().scalar("SELECT 应税科目 FROM 税控盘收费项目设置 WHERE DH = '002'").isNull());
    const QString firstId = w.MSFlexGrid1->textMatrix(1, 7);
    EXPECT_FALSE(firstId.isEmpty());

    // Emptying a saved row does not delete it. The save passes over row 1 and the reload brings
    // its old values back, while row 2 is updated in the same call.
    setRow(w, 1, "", "", "");
    setRow(w, 2, "3042", "车位服务", "13");
    w.Command1_Click();
    EXPECT_EQ(rowTexts(w, 1), QStringList({"001 物业管理费", "物业费", "5101 物业费收入", "3040", "物业服务", "6"}));
    // An unchanged id shows that the record was left in place, not removed and inserted again.
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 7), firstId);
    EXPECT_EQ(db().scalar("SELECT SKXM FROM 税控盘收费项目设置 WHERE DH = '002'").toString(), "车位服务");
}

TEST_F(VatItemSettingsTest, TwoSavesOfOneNewItemLeaveOneRow)
{
    // Two workstations that both had no row for the item: the later save updates the row.
    SaveItemSettings(db(), "01", {{std::nullopt, "001", "5101", "3040", "物业服务", "6"}});
    SaveItemSettings(db(), "01", {{std::nullopt, "001", "", "3050", "物业", "9"}});
    const std::vector<ItemSetting> rows = LoadItemSettings(db(), "01");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].skdh, "3050");
    EXPECT_EQ(rows[0].rate, "9");
    // The empty account of the second save replaced the 5101 of the first, so the row is
    // overwritten as a whole and not merged field by field.
    EXPECT_TRUE(rows[0].account.isEmpty());
}

TEST_F(VatItemSettingsTest, ARowAnotherWorkstationSavedMeanwhileIsUpdated)
{
    frm开票项目设置 w;
    w.Combo1->setListIndex(0);
    {
        // This insert comes after the screen has loaded estate 01, so the grid still has no id for
        // item 001 when it saves.
        std::unique_ptr<Db> other = Db::open(connectionString());
        other->exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率) VALUES ('01', '001', '1', '别处', 3)");
    }
    setRow(w, 1, "3040", "物业服务", "6");
    w.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    const std::vector<ItemSetting> rows = LoadItemSettings(db(), "01");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].skxm, "物业服务");
    EXPECT_EQ(rows[0].account, "5101 物业费收入");
    // The grid takes over the id of the row the other connection inserted, so it now points at the
    // one existing record.
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 7), QString::number(rows[0].id));
}

TEST_F(VatItemSettingsTest, ApplyReplacesEveryRowOfTheChosenEstates)
{
    // Both targets start with item 003, which estate 01 never saves. If applying merged instead of
    // replacing, they would end with two rows.
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率) VALUES ('02', '003', '1100', '水', 3), ('03', '003', '1100', '水', 3)");
    frm开票项目设置 w;
    w.Combo1->setListIndex(0);
    w.Label2_Click(0);
    EXPECT_TRUE(w.Picture1->isVisibleTo(&w));
    EXPECT_FALSE(w.MSFlexGrid1->isEnabled());

    w.Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"您没有选择要应用的项目，请选择项目后再应用"}));

    // The chosen estate has no saved rows: the targets stay as they were.
    w.List1->item(0)->setSelected(true);
    messages_.clear();
    // The reply is set before the click because the question is asked, and must be answered,
    // inside Command4_Click.
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"一旦应用到所选项目，将会覆盖所选项目原有设置\r\n是否要继续应用？", "应用到其他项目完成！"}));
    EXPECT_EQ(settingsCount("02"), 1);
    EXPECT_TRUE(w.MSFlexGrid1->isEnabled());

    setRow(w, 1, "3040", "物业服务", "6");
    w.Command1_Click();
    w.Label2_Click(0);
    w.List1->item(0)->setSelected(true);
    w.List1->item(1)->setSelected(true);
    messages_.clear();
    // Answering No writes nothing and keeps the selection, so the second click below needs no new
    // choice of estates.
    messages_.answer(vb::vbNo);
    w.Command4_Click();
    EXPECT_EQ(settingsCount("02"), 1);
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    for (const QString estate : {"02", "03"}) {
        const std::vector<ItemSetting> rows = LoadItemSettings(db(), estate);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].dh, "001");
        EXPECT_EQ(rows[0].account, "5101 物业费收入");
    }
}

TEST_F(VatItemSettingsTest, EditorMovesAlongTheRowAndFiltersKeys)
{
    frm开票项目设置 w;
    // Qt reports a child widget as visible only when its window is shown, so the isVisible checks
    // need this call.
    w.show();
    w.Combo1->setListIndex(0);
    w.MSFlexGrid1->setRow(3);
    w.MSFlexGrid1->setCol(4);
    w.MSFlexGrid1_Click();
    ASSERT_TRUE(w.Text1->isVisible());
    // The handler takes the key by reference and sets a refused one to 0. Only surviving keys are
    // inserted, so 1, a, 2 and a point leave "12" in the code column.
    for (int key : {'1', 'a', '2', '.'}) {
        int k = key;
        w.Text1_KeyPress(k);
        if (k) w.Text1->insert(QString(QChar(k)));
    }
    int enter = 13;
    w.Text1_KeyPress(enter);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(3, 4), "12");
    // The edit is not saved yet, and applying to other estates is disabled meanwhile.
    EXPECT_FALSE(w.Label2[0]->isEnabled());
    // The proposal is the first word of the item's name.
    EXPECT_EQ(w.MSFlexGrid1->col(), 5);
    EXPECT_EQ(w.Text1->text(), "水");
    w.Text1_KeyPress(enter);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(3, 5), "水");
    w.Text1->clear();
    // The rate column accepts one point: 1, point, 5, point becomes "1.5", the second point being
    // refused.
    for (int key : {'1', '.', '5', '.'}) {
        int k = key;
        w.Text1_KeyPress(k);
        if (k) w.Text1->insert(QString(QChar(k)));
    }
    w.Text1_KeyPress(enter);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(3, 6), "1.5");
    EXPECT_FALSE(w.Text1->isVisible());
}

TEST_F(VatItemSettingsTest, AccountTreeNestsAccountsUnderTheirParents)
{
    frm开票项目设置 w;
    const KeyedTree& tree = *w.TreeView1;
    // Accounts with an unusable parent are not dropped: 51, 5199, 61 and 62 at the top, with 5101
    // and 5102, make six.
    ASSERT_EQ(tree.nodeCount(), 6);
    EXPECT_EQ(tree.findNode("5101")->parentNode(), tree.findNode("51"));
    // A parent that is no account, or a loop, leaves the account at the top.
    for (const char* top : {"51", "5199", "61", "62"}) EXPECT_EQ(tree.findNode(top)->parentNode(), nullptr) << top;

    w.show();
    w.Combo1->setListIndex(0);
    w.MSFlexGrid1->setRow(1);
    w.MSFlexGrid1->setCol(3);
    w.MSFlexGrid1_Click();
    // The account is picked from the tree, so its editor takes no typing.
    EXPECT_TRUE(w.Text1->isReadOnly());
    w.Command3_Click();
    EXPECT_TRUE(w.Picture5->isVisible());
    // The tree opens on the account already in the cell, here the default 5101.
    EXPECT_EQ(tree.selectedNode(), tree.findNode("5101"));
    w.TreeView1->clickNode(tree.findNode("5102"));
    w.Command11_Click();
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 3), "5102 停车费收入");
    EXPECT_EQ(w.MSFlexGrid1->col(), 4);
    EXPECT_FALSE(w.Picture5->isVisible());
}

TEST_F(VatItemSettingsTest, HandOffShowsOneWindowModelessAndReturnsAtOnce)
{
    // Emptied first, so the assertion below proves that registering sets the hook and not an
    // earlier test.
    ShowInvoicingItemSettings = nullptr;
    RegisterReceiptsScreens();
    ASSERT_TRUE(ShowInvoicingItemSettings);
    const auto settingsWindows = [] {
        // QPointer turns null when its window is destroyed, which lets the test check deletion
        // without touching a dead object.
        QList<QPointer<QWidget>> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frm开票项目设置" && w->isVisible()) found << w;
        return found;
    };
    ShowInvoicingItemSettings();
    const auto first = settingsWindows();
    ASSERT_EQ(first.size(), 1);
    EXPECT_FALSE(first[0]->isModal());
    // A second click brings the open window back instead of opening another.
    ShowInvoicingItemSettings();
    EXPECT_EQ(settingsWindows(), first);
    first[0]->close();
    // No event loop runs here, so the pending deletion has to be delivered by hand before the
    // pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first[0].isNull());
    // After the window is destroyed, the hook must build a new one and not reach for the old.
    ShowInvoicingItemSettings();
    ASSERT_EQ(settingsWindows().size(), 1);
    settingsWindows()[0]->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
