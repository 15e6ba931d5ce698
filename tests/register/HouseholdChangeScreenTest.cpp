// The household change screen and its change dialog in each mode, driven through their controls.
#include "HouseholdChangeFixture.h"
#include "TreeTexts.h"

#include "platform/VbConvert.h"
#include "register/changes/frm产权人变更处理.h"

#include <QApplication>
#include <QFocusEvent>

namespace {

// Shown when a rename's document number contains an angle bracket, as in the untouched prompt
// <请输入签报文号> or in QB>7. It is compared whole, CRLF included.
const QString kBracket = "请输入更名签报文号或有关部门的更名批准文件号。\r\n"
                         "如非签报，请在备注中注明文件类型和批准单位的名称、批准日期等信息";
using D = frm产权人变更数据输入;

} // namespace

// Holds one screen per test and drives it by setting a control's state and calling its handler, or
// by clicking tree nodes. Results are read from the grid, the buttons, the recorded messages and
// the tables, so a test can tell what is shown from what is stored.
class HouseholdChangeScreenTest : public HouseholdChangeFixture {
protected:
    QString roomKey(qint64 roomId) const { return QString::number(roomId) + 'S'; }
    // Room 0 leaves the screen as it is after loading, with no office chosen. The helper returns
    // void because ASSERT_TRUE requires it.
    void open(qint64 roomId = 0)
    {
        screen = std::make_unique<frm产权人变更处理>();
        if (roomId) { ASSERT_TRUE(screen->positionOnRoom("01", buildingId, roomId)); }
    }
    QString cell(int row, int col) const { return screen->Grid1->textMatrix(row, col); }
    // Setting the current row is followed by the click handler, as a mouse click would do. Row 0
    // is the header, so the first change is row 1.
    void chooseRow(int row)
    {
        screen->Grid1->setRow(row);
        screen->Grid1_Click();
    }
    // In this order: correct a change, delete a change, enter past changes, rename.
    std::vector<bool> buttons() const
    {
        return {screen->Command1->isEnabled(), screen->Command3->isEnabled(), screen->Command4->isEnabled(),
                screen->Command6->isEnabled()};
    }
    // Fills the dialog's boxes that the test names; the others keep their texts.
    static void fill(D& d, std::initializer_list<std::pair<int, QString>> boxes, const QString& kind = {})
    {
        for (const auto& [i, text] : boxes) d.setBoxText(i, text);
        // An omitted kind is a null string and keeps the combo's text, whereas an empty but
        // non-null "" would clear it.
        if (!kind.isNull()) d.Combo2->setEditText(kind);
    }
    // For a row that must exist, since the result is dereferenced at once; use count() to check
    // that a row is gone.
    Row changeRow(qint64 id) { return *db().queryOne("SELECT * FROM 业主信息变更 WHERE ID = ?", {id}); }
    qint64 lastChangeId() { return db().scalar("SELECT max(ID) FROM 业主信息变更").toLongLong(); }

    std::unique_ptr<frm产权人变更处理> screen;
};

TEST_F(HouseholdChangeScreenTest, OfficeListByRightAndGrants)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES "
         "('02', '混合区', 2, 'D1'), ('03', '商场', 1, 'D1'), ('04', '四区', 0, 'D2'), ('05', '五区', 2, 'D2'), "
         "('06', '六区', 1, 'D2')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '05'), ('1001', '01'), ('1001', '06')");
    // With the right, offices of both departments appear if their 商用物业 is 0: 01 and 04. Without
    // it, 01 comes from the clerk's own department D1 and the grants add 01 and 05. That is why 01
    // is listed twice. Office 06 is granted too but has 商用物业 1 and stays out, and 02, with the
    // same value 2 as 05, isn't listed without a grant.
    const struct {
        bool right;
        QStringList offices;
    } cases[] = {
        {true, {"01 一号管理处", "04 四区"}},
        {false, {"01 一号管理处", "01 一号管理处", "05 五区"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        // Set before open(), because the list is already filled when the new screen is read below.
        currentUser().gProjectAuditRight = c.right;
        open();
        QStringList listed;
        for (int i = 0; i < screen->Combo1->ListCount(); ++i) listed << screen->Combo1->List(i);
        EXPECT_EQ(listed, c.offices);
        EXPECT_EQ(screen->Combo1->ListIndex(), -1);
    }
}

TEST_F(HouseholdChangeScreenTest, RoomsInOrderWithTheirLabelsAndHouseholds)
{
    // Rooms 2 and 10 are added after 101 and 102 to show that the tree sorts by number. Insertion
    // order would put them last, and text order would give 10, 101, 102, 2.
    const qint64 room2 = addRoom("2", "室");
    const qint64 room10 = addRoom("10");
    const qint64 li = addHousehold(room2, "李四", "新进户", {});
    // Room 10 has a household that moved out and a current one without a name. Its label must take
    // the date 2021-01-01 from the current one and show no name, not even 赵六.
    addHousehold(room10, "赵六", "迁出", "2010-01-01");
    addHousehold(room10, QVariant(), "新进户", "2021-01-01");
    open();
    screen->Combo1->setListIndex(0);
    ASSERT_EQ(screen->TreeView1->nodes().size(), 1u);
    TreeNode* building = screen->TreeView1->nodes()[0];
    EXPECT_EQ(building->text(), "甲路5号");
    screen->TreeView1->clickNode(building);
    // A label is number, word, move-in date and then the name in brackets, with no gap before the
    // date: "102021-01-01" is room 10 followed by 2021-01-01. A missing part is left out, as the
    // date is for 李四.
    EXPECT_EQ(ChildTexts(building), QStringList({"2室 (李四)", "102021-01-01", "1012020-05-01 (王芳)", "102"}));
    // The tag carries the ZH_ID of the household shown, and is empty for a vacant room.
    EXPECT_EQ(screen->TreeView1->findNode(roomKey(room2))->tag(), QString::number(li));
    EXPECT_EQ(screen->TreeView1->findNode(roomKey(room102))->tag(), "");

    // A second current household of a room does not add a node; the lowest ZH_ID is shown.
    addHousehold(room101, "钱七", "新进户", "2022-01-01");
    addChange(room101, "2020-05-01", "新进户", "王芳");
    screen->TreeView1->clickNode(screen->TreeView1->findNode(roomKey(room101)));
    EXPECT_EQ(screen->Grid1->rows(), 2);
    screen->TreeView1->clickNode(building);
    EXPECT_EQ(building->children(), 4) << "a building clicked again is not queried again";
    EXPECT_EQ(screen->Grid1->rows(), 1) << "the list is emptied";
    // Choosing the office again gets the rooms queried anew, now with 钱七 stored. The building node
    // is looked up again because the earlier pointer belongs to the tree before the reload.
    screen->Combo1_Click();
    screen->TreeView1->clickNode(screen->TreeView1->nodes()[0]);
    EXPECT_EQ(screen->TreeView1->findNode(roomKey(room101))->text(), "1012020-05-01 (王芳)");
    EXPECT_EQ(screen->TreeView1->findNode(roomKey(room101))->tag(), QString::number(household));
}

TEST_F(HouseholdChangeScreenTest, HistoryInDateOrderAndTheButtonTable)
{
    // The later change is inserted first, so row 1 showing 2020-05-01 proves sorting by date and
    // not by ID.
    addChange(room101, "2022-01-01", "更名", "王芳芳");
    const qint64 first = addChange(room101, "2020-05-01", "新进户", "王芳");
    exec("UPDATE 业主信息变更 SET 车牌号 = '沪A1', 联系方式 = '139', 开始收费日期 = '2020-06-01', 备注 = ? WHERE ID = ?",
         {QString(60, QChar(u'长')), first});
    open();
    EXPECT_EQ(buttons(), std::vector<bool>({false, false, false, false})) << "loaded";
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(cell(0, c), QStringList({"序", "签报文号", "变更日期", "变更说明", "姓名", "购房日期", "进户日期",
                                           "开始收费日期", "联系电话", "工作单位", "身份证", "车牌号", "备注", ""})[c]);
    // Column 13 has no heading and no width; it carries the change's ID.
    EXPECT_EQ(screen->Grid1->colWidth(13), 0);

    screen->Combo1->setListIndex(0);
    EXPECT_EQ(buttons(), std::vector<bool>({false, false, false, false})) << "office chosen";
    screen->TreeView1->clickNode(screen->TreeView1->nodes()[0]);
    // Measured while the list is still empty, so the growth checked below comes from the
    // 60-character remark.
    const int remarkWidth = screen->Grid1->colWidth(12);
    screen->TreeView1->clickNode(screen->TreeView1->findNode(roomKey(room101)));
    EXPECT_EQ(buttons(), std::vector<bool>({false, false, true, true})) << "room clicked";
    ASSERT_EQ(screen->Grid1->rows(), 3);
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 2), "2020-05-01");
    EXPECT_EQ(cell(1, 7), "2020-06-01");
    EXPECT_EQ(cell(1, 8), "139");
    EXPECT_EQ(cell(1, 11), "沪A1");
    EXPECT_EQ(cell(1, 13), QString::number(first));
    EXPECT_EQ(cell(2, 3), "更名");
    EXPECT_GT(screen->Grid1->colWidth(12), remarkWidth);
    const int widened = screen->Grid1->colWidth(12);

    chooseRow(2);
    EXPECT_EQ(buttons(), std::vector<bool>({true, true, true, true})) << "row clicked";
    screen->TreeView1->clickNode(screen->TreeView1->nodes()[0]);
    EXPECT_EQ(buttons(), std::vector<bool>({false, false, false, true})) << "building clicked";
    screen->TreeView1->clickNode(screen->TreeView1->findNode(roomKey(room102)));
    EXPECT_EQ(screen->Grid1->rows(), 1) << "a room without changes";
    EXPECT_EQ(buttons(), std::vector<bool>({false, false, true, true}));
    EXPECT_EQ(screen->Grid1->colWidth(12), widened) << "widths only grow";

    screen->Combo1_Click();
    // The handler is called directly, so it has to cope with an emptied list itself and can't rely
    // on its button being disabled.
    screen->Command1_Click();
    EXPECT_EQ(screen->changeDialog(), nullptr) << "修改变更信息 on an emptied list does nothing";
}

TEST_F(HouseholdChangeScreenTest, DeletingOneOfThreeAndTheOnlyRow)
{
    const qint64 a = addChange(room101, "2020-01-01", "新进户", "甲");
    // The middle row is the one deleted, so the row after it has to move up and be renumbered from
    // 3 to 2. The change in room 102 is there to show that other rooms keep theirs.
    const qint64 b = addChange(room101, "2021-01-01", "更名", "乙");
    const qint64 c = addChange(room101, "2022-01-01", "迁出", "丙");
    addChange(room102, "2020-01-01", "新进户", "丁");
    open(room101);
    chooseRow(2);
    // After the No the row is still chosen, so the second click asks about the same record.
    messages_.answer(vb::vbNo);
    screen->Command3_Click();
    EXPECT_EQ(count("业主信息变更"), 4);
    messages_.answer(vb::vbYes);
    screen->Command3_Click();
    EXPECT_EQ(messages_.shown().back().text, "确定要删除您所选记录");
    EXPECT_EQ(messages_.shown().back().style, vb::vbYesNo | vb::vbInformation);
    EXPECT_EQ(count("业主信息变更", "S_ID = ?", {room101}), 2);
    EXPECT_EQ(count("业主信息变更", "ID = ?", {b}), 0);
    ASSERT_EQ(screen->Grid1->rows(), 3);
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(cell(2, 13), QString::number(c));
    // Rows are left, so deleting stays possible; once the only row of room 102 is gone, the button
    // goes off.
    EXPECT_TRUE(screen->Command3->isEnabled());
    EXPECT_EQ(count("业主表", "ZH_ID = ? AND 说明 = '新进户'", {household}), 1) << "the household stays";
    (void)a;

    screen->positionOnRoom("01", buildingId, room102);
    chooseRow(1);
    messages_.answer(vb::vbYes);
    screen->Command3_Click();
    EXPECT_EQ(screen->Grid1->rows(), 1);
    EXPECT_FALSE(screen->Command3->isEnabled());
    EXPECT_EQ(count("业主信息变更", "S_ID = ?", {room102}), 0);
}

TEST_F(HouseholdChangeScreenTest, TheFiveTestsOfOkInOrder)
{
    // The cases leave later faults in place to fix the order of the tests. The first has a blank
    // document number, an empty name, no kind and a bad date, yet only the document number is
    // reported. Two spaces are refused as a document number but pass as a name, which is how the
    // last three cases get beyond the name test.
    const struct {
        std::vector<std::pair<int, QString>> boxes;
        QString kind;
        QString message;
        int focus;   // -1: the combo
    } cases[] = {
        {{{D::kDocument, "  "}, {D::kName, ""}, {D::kChangeDate, "x"}}, "", "请输入签报文号！", D::kDocument},
        {{{D::kName, ""}, {D::kChangeDate, "x"}}, "", "请输入业主名称", D::kName},
        {{{D::kName, "  "}, {D::kChangeDate, "x"}}, "", "请输入说明", -1},
        {{{D::kName, "  "}, {D::kChangeDate, "2023-02-30"}}, "更名", "变更日期非法", D::kChangeDate},
        {{{D::kName, "  "}, {D::kPurchase, "abc"}}, "更名", "购房日期非法", D::kPurchase},
    };
    open(room101);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        D dialog(screen.get());
        dialog.prepare({ChangeDialogMode::PastChanges, 0, room101, 0, std::nullopt});
        fill(dialog, {{D::kDocument, "QB-9"}, {D::kChangeDate, "2024-01-01"}});
        // Applied after the valid defaults, so a box named by the case wins over them.
        for (const auto& [i, text] : c.boxes) dialog.setBoxText(i, text);
        dialog.Combo2->setEditText(c.kind);
        dialog.show();
        messages_.clear();
        dialog.Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({c.message}));
        EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
        QWidget* focus = c.focus < 0 ? static_cast<QWidget*>(dialog.Combo2) : dialog.Text1[c.focus];
        EXPECT_EQ(dialog.focusWidget(), focus);
        EXPECT_FALSE(dialog.unloaded());
    }
    EXPECT_EQ(count("业主信息变更"), 0);

    // The prompt of a rename gives way to today's date when the box gets the focus.
    D dialog(screen.get());
    HouseholdChangeRecord prompts;
    prompts.documentNo = "<请输入签报文号>";
    prompts.changeDate = "<请输入变更日期>";
    dialog.prepare({ChangeDialogMode::Rename, 0, room101, household, prompts});
    EXPECT_EQ(dialog.windowTitle(), "业户变更数据输入-> 更名处理");
    EXPECT_EQ(dialog.Combo2->ListCount(), 0);
    // Name and kind are filled in and the document prompt counts as text, so the date prompt is
    // the first thing to be refused.
    fill(dialog, {{D::kName, "王芳"}}, "更名");
    messages_.clear();
    dialog.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"变更日期非法"}));
    QFocusEvent focusIn(QEvent::FocusIn);
    // The event is sent straight to the box, so the test doesn't depend on the window system
    // granting focus. No clock is fixed here, hence the check for any date and not a certain one.
    QApplication::sendEvent(dialog.Text1[D::kChangeDate], &focusIn);
    EXPECT_TRUE(vbIsDate(dialog.boxText(D::kChangeDate)));
    messages_.clear();
    dialog.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({kBracket})) << "the document prompt passes 确定's test, not the rename's";
    EXPECT_EQ(count("业主信息变更"), 0);
}

TEST_F(HouseholdChangeScreenTest, RenameThroughTheModalDialog)
{
    // Employer and identity card give two outcomes to compare later: the dialog empties the first
    // and leaves the second alone.
    exec("UPDATE 业主表 SET 工作单位 = '甲厂', 身份证 = '310', 购房日期 = '2019-01-01' WHERE ZH_ID = ?", {household});
    open(room101);
    TreeNode* node = screen->TreeView1->findNode(roomKey(room101));
    int opened = 0;
    // All five steps run in one dialog, since a refusal has to leave it open for the next try. Two
    // fail on the bracket, one on month 13 and one on "abc". The last one passes, and its 2024/3/5
    // is stored as 2024-03-05.
    const struct {
        QString document;
        QString changeDate;
        QString moveIn;
        QString chargingStart;
        QString expected;   // the message; empty: saved
    } steps[] = {
        {"<请输入签报文号>", "2024-03-05", "", "", kBracket},
        {"QB>7", "2024-03-05", "", "", kBracket},
        {"QB-7", "2024-03-05", "2024-13-01", "", "输入了非法的进户日期"},
        {"QB-7", "2024-03-05", "2021-01-01", "abc", "输入了非法的起收日期"},
        {"QB-7", "2024/3/5", "2021-01-01", "", ""},
    };
    // Must exist before Command6_Click, which doesn't return until the modal dialog has closed;
    // the script does its work inside that call.
    ModalScript driver([&](QWidget& w) {
        // A cast to a reference throws if some other window comes up, so the script can't go on
        // with the wrong dialog.
        auto& d = dynamic_cast<D&>(w);
        ++opened;
        EXPECT_EQ(d.boxText(D::kDocument), "<请输入签报文号>");
        EXPECT_EQ(d.boxText(D::kName), "王芳");
        EXPECT_EQ(d.boxText(D::kContact), "139");
        EXPECT_EQ(d.boxText(D::kRemark), "旧备注");
        // The household's 2020-06-01 is not offered: the box starts empty although contact and
        // remark are filled in.
        EXPECT_EQ(d.boxText(D::kChargingStart), "");
        EXPECT_EQ(d.Combo2->Text(), "更名");
        for (const auto& s : steps) {
            SCOPED_TRACE(s.document.toStdString());
            fill(d, {{D::kDocument, s.document}, {D::kChangeDate, s.changeDate}, {D::kMoveIn, s.moveIn},
                     {D::kChargingStart, s.chargingStart}, {D::kName, "王 芳"}, {D::kEmployer, ""}, {D::kRemark, "改名"}});
            messages_.clear();
            d.Command1_Click();
            EXPECT_EQ(messages_.texts(), s.expected.isEmpty() ? QStringList() : QStringList({s.expected}));
            EXPECT_EQ(d.unloaded(), s.expected.isEmpty());
        }
        return 0;
    });
    // Rename works on the selected node, so it is enough to select it; no click on the room is
    // needed.
    screen->TreeView1->setSelectedNode(node);
    screen->Command6_Click();
    ASSERT_EQ(opened, 1);

    const qint64 id = lastChangeId();
    const Row change = changeRow(id);
    EXPECT_EQ(change.text("变更日期"), "2024-03-05");
    EXPECT_EQ(change.text("姓名"), "王 芳");
    EXPECT_EQ(change.text("说明"), "更名");
    EXPECT_EQ(change.text("进户日期"), "2021-01-01");
    EXPECT_TRUE(change.isNull("工作单位"));
    EXPECT_TRUE(change.isNull("开始收费日期"));
    EXPECT_EQ(change.text("备注"), "改名");
    EXPECT_EQ(change.toLongLong("ZH_ID"), household);
    EXPECT_EQ(change.toLongLong("S_ID"), room101);
    // The typed move-in date goes into the change row alone: 2021-01-01 there, 2020-05-01 still in
    // the household. Name and employer are taken over in both places.
    const Row h = *db().queryOne("SELECT * FROM 业主表 WHERE ZH_ID = ?", {household});
    EXPECT_EQ(h.text("姓名"), "王 芳");
    EXPECT_TRUE(h.isNull("工作单位"));
    EXPECT_EQ(h.text("身份证"), "310");
    EXPECT_EQ(h.text("进户日期"), "2020-05-01") << "kept";
    EXPECT_EQ(h.text("开始收费日期"), "2020-06-01") << "kept";
    EXPECT_EQ(h.text("说明"), "新进户");
    EXPECT_EQ(h.text("CZY_ID"), "1001");
    EXPECT_TRUE(h.text("备注").startsWith("\r\n更名处理 ")) << h.text("备注").toStdString();
    // Seven characters precede the time: CRLF is two, 更名处理 four and the space one. Since the rest
    // equals UpdateDate, neither 旧备注 nor the typed 改名 remains in the household's remark.
    EXPECT_EQ(h.text("备注").mid(7), h.text("UpdateDate"));
    // The same node is relabelled in place, without loading the tree again.
    EXPECT_EQ(node->text(), "1012020-05-01 (王 芳)");
    ASSERT_EQ(screen->Grid1->rows(), 2);
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 2), "2024-03-05");
    EXPECT_EQ(cell(1, 13), QString::number(id));

    // The household deleted by another workstation while the dialog is open: nothing is stored.
    ModalScript gone([&](QWidget& w) {
        auto& d = dynamic_cast<D&>(w);
        fill(d, {{D::kDocument, "QB-8"}, {D::kChangeDate, "2024-04-01"}});
        // A second connection plays the other workstation. It deletes after the dialog was filled
        // and before 确定, so the check has to happen at saving time.
        Db::open(connectionString())->exec("DELETE FROM 业主表 WHERE ZH_ID = ?", {household});
        messages_.clear();
        d.Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"无业户，不能作更名处理！"}));
        EXPECT_FALSE(d.unloaded());
        return 0;
    });
    screen->Command6_Click();
    // The one change left is the successful rename from before.
    EXPECT_EQ(count("业主信息变更"), 1);
    EXPECT_EQ(screen->Grid1->rows(), 2);
}

TEST_F(HouseholdChangeScreenTest, RenameRefusedWithoutAHousehold)
{
    // Two different refusals: with no node selected the user is asked to choose, while the node of
    // vacant room 102 is a valid choice without a household to rename.
    open(room101);
    screen->TreeView1->setSelectedNode(nullptr);
    screen->Command6_Click();
    screen->TreeView1->setSelectedNode(screen->TreeView1->findNode(roomKey(room102)));
    screen->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择业户", "无业户，不能作更名处理！"}));
}

TEST_F(HouseholdChangeScreenTest, CorrectionRewritesItsOwnRow)
{
    const qint64 first = addChange(room101, "2020-05-01", "新进户", "王芳");
    const qint64 second = addChange(room101, "2021-05-01", "更名", "王芳芳");
    // The change is linked to the household so that the test can show that a correction keeps the
    // link, though no box displays it.
    exec("UPDATE 业主信息变更 SET 工作单位 = '甲厂', 车牌号 = '沪A1', ZH_ID = ? WHERE ID = ?", {household, second});
    open(room101);
    chooseRow(2);
    // This dialog isn't modal, so the call returns and the test fills the boxes itself, without a
    // ModalScript.
    screen->Command1_Click();
    D* dialog = screen->changeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "业户变更数据输入-> 修改信息");
    EXPECT_EQ(dialog->boxText(D::kEmployer), "甲厂");
    EXPECT_EQ(dialog->Combo2->Text(), "更名");
    EXPECT_FALSE(dialog->isModal());

    // The user moves to the first row meanwhile: the save still rewrites the row it was opened for.
    chooseRow(1);
    fill(*dialog, {{D::kEmployer, ""}, {D::kIdCard, "  "}, {D::kChangeDate, "2021/5/2"}}, "迁出");
    dialog->Command1_Click();
    EXPECT_TRUE(dialog->unloaded());
    const Row r = changeRow(second);
    // An emptied box is stored as NULL, but the two spaces typed for the identity card are kept as
    // they are.
    EXPECT_TRUE(r.isNull("工作单位"));
    EXPECT_EQ(r.text("身份证"), "  ");
    EXPECT_EQ(r.text("变更日期"), "2021-05-02");
    EXPECT_EQ(r.text("说明"), "迁出");
    EXPECT_EQ(r.toLongLong("ZH_ID"), household);
    // Row 2 is redrawn although row 1 is the current one, so the dialog's own change decides which
    // row is updated.
    EXPECT_EQ(cell(2, 2), "2021-05-02");
    EXPECT_EQ(cell(2, 3), "迁出");
    EXPECT_EQ(cell(2, 11), "沪A1");
    EXPECT_EQ(cell(1, 3), "新进户");
    EXPECT_EQ(changeRow(first).text("说明"), "新进户");

    // A row deleted meanwhile by another workstation: nothing is written and the dialog closes.
    chooseRow(1);
    screen->Command1_Click();
    // Fetched anew because the earlier dialog was unloaded by its save.
    dialog = screen->changeDialog();
    ASSERT_NE(dialog, nullptr);
    Db::open(connectionString())->exec("DELETE FROM 业主信息变更 WHERE ID = ?", {first});
    messages_.clear();
    dialog->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"致命错误，数据未保存"}));
    EXPECT_TRUE(dialog->unloaded());
    EXPECT_EQ(count("业主信息变更"), 1);
}

TEST_F(HouseholdChangeScreenTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 first = addChange(room101, "2020-05-01", "新进户", "王芳");
    const qint64 second = addChange(room101, "2021-05-01", "更名", "王芳芳");
    open(room101);
    // Puts a false ID and a false kind into row 1 and then chooses it. What the screen does next
    // has to come from its own record of the rows and from the database, not from the cells.
    const auto tamper = [&](const QString& key) {
        screen->Grid1->setTextMatrix(1, frm产权人变更处理::kIdColumn, key);
        screen->Grid1->setTextMatrix(1, 3, "迁出");
        chooseRow(1);
    };
    // One key belongs to another existing change and the other isn't a number. In both rounds the
    // dialog must open the first change and show its stored kind 新进户, not the 迁出 from the cell.
    for (const QString& key : {QString::number(second), QString("垃圾")}) {
        SCOPED_TRACE(key.toStdString());
        tamper(key);
        screen->Command1_Click();
        D* dialog = screen->changeDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Combo2->Text(), "新进户");
        // The key is part of the text, so the two rounds save different values and a second round
        // that stored nothing would be noticed.
        fill(*dialog, {{D::kEmployer, "乙厂" + key}});
        dialog->Command1_Click();
        EXPECT_EQ(changeRow(first).text("工作单位"), "乙厂" + key);
        EXPECT_EQ(changeRow(first).text("说明"), "新进户");
        EXPECT_TRUE(changeRow(second).isNull("工作单位"));
        EXPECT_EQ(cell(1, frm产权人变更处理::kIdColumn), QString::number(first)) << "the row is drawn again";
    }

    tamper(QString::number(second));
    messages_.answer(vb::vbYes);
    // Row 1 claims to be the second change, but the first one has to be deleted.
    screen->Command3_Click();
    EXPECT_EQ(count("业主信息变更", "ID = ?", {first}), 0);
    EXPECT_EQ(count("业主信息变更", "ID = ?", {second}), 1);
    ASSERT_EQ(screen->Grid1->rows(), 2);

    // The rows stay in step after the delete: the one left is the second change.
    tamper("垃圾");
    messages_.answer(vb::vbYes);
    screen->Command3_Click();
    EXPECT_EQ(count("业主信息变更", "S_ID = ?", {room101}), 0);
    EXPECT_EQ(screen->Grid1->rows(), 1);
}

TEST_F(HouseholdChangeScreenTest, PastChangesAppendedWhileTheirRoomIsShown)
{
    addChange(room101, "2022-01-01", "更名", "王芳");
    open(room101);
    screen->Command4_Click();
    D* dialog = screen->changeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "业户变更数据输入-> 输入历史数据");
    fill(*dialog, {{D::kDocument, "L-1"}, {D::kChangeDate, "2024/3/5"}, {D::kName, "甲"}, {D::kContact, "137"}}, "新进户");
    // The answer is prepared first because the question comes up inside the click on 确定.
    messages_.answer(vb::vbYes);
    dialog->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否要继续输入？"}));
    EXPECT_FALSE(dialog->unloaded());
    // Yes keeps the dialog for another entry: the document number is emptied, while the kind stays
    // for the next change.
    EXPECT_EQ(dialog->boxText(D::kDocument), "");
    EXPECT_EQ(dialog->Combo2->Text(), "新进户");
    ASSERT_EQ(screen->Grid1->rows(), 3);
    // A new entry goes to the end of the list with the next number; sorting by date waits until
    // the room is loaded again.
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(cell(2, 2), "2024-03-05");
    EXPECT_EQ(cell(2, 8), "137");

    // Another room is shown now: the second entry is saved for its own room but not listed here.
    screen->positionOnRoom("01", buildingId, room102);
    // No kind is given here, because the 新进户 kept in the combo satisfies that test.
    fill(*dialog, {{D::kDocument, "L-2"}, {D::kChangeDate, "2010-10-01"}, {D::kName, "乙"}});
    messages_.clear();
    messages_.answer(vb::vbNo);
    dialog->Command1_Click();
    EXPECT_TRUE(dialog->unloaded());
    EXPECT_EQ(screen->Grid1->rows(), 1);
    // The three are the change inserted at the start and the two entries L-1 and L-2. Past changes
    // are stored without a household.
    EXPECT_EQ(count("业主信息变更", "S_ID = ? AND ZH_ID IS NULL", {room101}), 3);
    EXPECT_EQ(count("业主信息变更", "S_ID = ?", {room102}), 0);

    // Reloaded, the room's history is in date order: "2024/3/5" was stored as 2024-03-05.
    screen->positionOnRoom("01", buildingId, room101);
    QStringList dates;
    for (int r = 1; r < screen->Grid1->rows(); ++r) dates << cell(r, 2);
    EXPECT_EQ(dates, QStringList({"2010-10-01", "2022-01-01", "2024-03-05"}));
}

TEST_F(HouseholdChangeScreenTest, NewHouseholdThroughItsMode)
{
    open(room102);
    TreeNode* node = screen->TreeView1->findNode(roomKey(room102));
    // The vacant room comes first and is saved; room 101 is occupied and must be refused. The
    // single change counted after the loop shows that the refusal wrote nothing.
    for (const qint64 room : {room102, room101}) {
        D dialog(screen.get(), screen.get());
        dialog.prepare({ChangeDialogMode::NewHousehold, 0, room, 0, std::nullopt});
        // The kind is deliberately not 新进户. The household gets 新进户 all the same, while the change
        // row keeps the typed 迁出.
        fill(dialog, {{D::kDocument, "N-1"}, {D::kChangeDate, "2024-03-05"}, {D::kName, "孙八"}, {D::kMoveIn, "2024/3/6"},
                      {D::kChargingStart, "2024-04-01"}, {D::kRemark, "入住"}},
             "迁出");
        messages_.clear();
        dialog.Command1_Click();
        if (room == room101) {
            EXPECT_EQ(messages_.texts(), QStringList({"该房间已有业户入住，请重新选择房间"}));
            EXPECT_FALSE(dialog.unloaded());
            continue;
        }
        EXPECT_TRUE(messages_.texts().isEmpty());
        EXPECT_TRUE(dialog.unloaded());
    }
    const Row h = *db().queryOne("SELECT * FROM 业主表 WHERE S_ID = ?", {room102});
    EXPECT_EQ(h.text("说明"), "新进户");
    EXPECT_EQ(h.text("签报文号"), "N-1");
    EXPECT_EQ(h.text("变更日期"), "2024-03-05");
    EXPECT_EQ(h.text("进户日期"), "2024-03-06");
    // The typed 2024-04-01 is stored neither with the household nor with the change, unlike the
    // move-in date next to it.
    EXPECT_TRUE(h.isNull("开始收费日期"));
    const Row c = changeRow(lastChangeId());
    EXPECT_EQ(c.text("说明"), "迁出");
    EXPECT_EQ(c.toLongLong("ZH_ID"), h.toLongLong("ZH_ID"));
    EXPECT_TRUE(c.isNull("开始收费日期"));
    EXPECT_EQ(count("业主信息变更"), 1);
    // The name is appended to the existing label, without the move-in date or the space that a
    // freshly loaded label has.
    EXPECT_EQ(node->text(), "102(孙八)");
    EXPECT_EQ(node->tag(), h.text("ZH_ID"));
    ASSERT_EQ(screen->Grid1->rows(), 2);
    EXPECT_EQ(cell(1, 6), "2024-03-06");
    EXPECT_EQ(cell(1, 12), "");

    // A move-in date that is no date is refused before anything is written.
    exec("DELETE FROM 业主表 WHERE S_ID = ?", {room102});
    // With its household deleted the room is vacant again, so the move-in date is the only reason
    // left for a refusal.
    D dialog(screen.get(), screen.get());
    dialog.prepare({ChangeDialogMode::NewHousehold, 0, room102, 0, std::nullopt});
    fill(dialog, {{D::kDocument, "N-2"}, {D::kChangeDate, "2024-03-05"}, {D::kName, "周九"}, {D::kMoveIn, "三月"}}, "新进户");
    messages_.clear();
    dialog.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"输入了非法的进户日期"}));
    EXPECT_EQ(count("业主表", "S_ID = ?", {room102}), 0);
}
