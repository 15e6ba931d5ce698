// The collection status screen driven through its controls: the office list of the user's scope,
// the building and item trees with their cascades, the statistic into the grid, the print titles on the recording canvas and the export request.
#include "DbFixture.h"

#include "platform/Clock.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "reports/collection_status/frm租金收缴情况.h"
#include "reports/frame/PrintPreview.h"
#include "shell/ReportRun.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"

#include <QTimer>

namespace {

// Drives the screen by setting a control and then calling its handler directly, as a click would,
// and reads the result back from lists, trees, grid, status bar, message boxes, recorded print
// pages or export requests. SetUp writes offices, grants, items and one household with a paid and
// an unpaid month, and builds the screen last. The order matters in every run: an office is chosen
// first because that loads its buildings, then buildings and items are ticked, then the statistic
// is started. The tests share the helpers that flatten a list or tree into strings, so one
// comparison covers content, order and ticks.
class CollectionStatusScreenTest : public DbFixture {
protected:
    // The user is set before the screen is built because the office list is filled while the
    // screen is constructed, from the department D1 and the grants of 1002.
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
        // The kinds and departments are mixed so that each rule drops something: 31 is in D1 but
        // of kind 1, 30 is granted but of kind 1, and 20 lies outside D1 and can come in through
        // its grant alone.
        const struct { const char* code; const char* name; int kind; const char* dept; } offices[] = {
            {"10", "十号苑", 0, "D1"}, {"9", "九号苑", 2, "D1"}, {"20", "二十号苑", 0, "D2"},
            {"30", "商场", 1, "D2"}, {"31", "商厦", 1, "D1"},
        };
        for (const auto& o : offices)
            exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, ?, ?)",
                 {o.code, o.name, o.kind, o.dept});
        // The grants are written out of code order, so the sorted list in the first test cannot
        // come from insertion order.
        for (const char* granted : {"20", "30", "10"})
            exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', ?)", {granted});
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('01', '物业费', '物业')");
        // The end date reappears in the tree as part of the item's text, 停车费【2023-06-30】.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('02', '停车费', '物业', '2023-06-30')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('1', '住宅')");
        building = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('10', '1', '号楼')", {}, "L_ID");
        db().insert("INSERT INTO 楼表 (管理处) VALUES ('10')", {}, "L_ID");   // no address part at all
        const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, '101', '室')", {building}, "S_ID");
        const qint64 zh = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '陈一')", {room}, "ZH_ID");
        // January is collected and February is not, which gives the grid one month with a mark and
        // one without.
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, FWXZ_DH) VALUES (?, '01', '202401', 100, '2024-01-05', '1')", {zh});
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES (?, '01', '202402', 100, '1')", {zh});
        screen = std::make_unique<frm租金收缴情况>();
    }
    static QStringList entries(const ComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
        return out;
    }
    // One node becomes key=text, with ✓ appended when ticked, for example "X01=物业费✓".
    static QStringList nodes(const KeyedTree& tree)
    {
        QStringList out;
        for (TreeNode* n : tree.nodes()) out << n->key() + "=" + n->text() + (n->checked() ? "✓" : "");
        return out;
    }
    // Setting the index and calling the click handler are two steps: the handler is what loads the
    // office's buildings into the tree.
    void chooseOffice(const QString& entry)
    {
        screen->Combo1->setListIndex(screen->Combo1->findText(entry));
        screen->Combo1_Click();
    }
    // The office comes first because newly loaded buildings start unticked even when the box for
    // all of them is already on. Check3 covers the buildings and Check6 the fee items.
    void tickEverything()
    {
        chooseOffice("10 十号苑");
        for (QCheckBox* box : {screen->Check3, screen->Check6}) box->setChecked(true);
        screen->Check3_Click();
        screen->Check6_Click();
    }
    // Constructed with the fixture, so the clock already stands at 2024-05-20 when SetUp builds
    // the screen; the half-year in the status bar and the date picker follow from it.
    FixedClock clock_{QDateTime(QDate(2024, 5, 20), QTime(9, 0))};
    qint64 building = 0;
    std::unique_ptr<frm租金收缴情况> screen;
};

TEST_F(CollectionStatusScreenTest, OfficesOfTheScopeAndTheTrees)
{
    // The department's residential and mixed offices, then the grants by code less the commercial
    // ones: an office of both is listed twice.
    EXPECT_EQ(entries(*screen->Combo1), QStringList({"9 九号苑", "10 十号苑", "10 十号苑", "20 二十号苑"}));
    // The right is read when a screen is built, so a second screen is needed to see its effect:
    // office 10 is then listed once instead of twice.
    currentUser().gProjectAuditRight = true;
    auto withRight = std::make_unique<frm租金收缴情况>();
    EXPECT_EQ(entries(*withRight->Combo1), QStringList({"9 九号苑", "10 十号苑", "20 二十号苑"}));

    EXPECT_EQ(nodes(*screen->TreeView2), QStringList({"L物业=物业", "X01=物业费", "X02=停车费【2023-06-30】"}));
    EXPECT_EQ(entries(*screen->Combo3).size(), 7);
    EXPECT_EQ(screen->StatusBar1->panelText(2), "2024年上半年");
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2024, 5, 20));

    // Ticking all before an office is chosen leaves the new buildings unticked.
    screen->Check3->setChecked(true);
    screen->Check3_Click();
    chooseOffice("10 十号苑");
    // The second building was inserted straight after the first, hence the key building + 1.
    // Without an address part its text is blank, and it sorts before 1号楼.
    EXPECT_EQ(nodes(*screen->TreeView1), QStringList({"GYD 10=十号苑", QString("L%1=").arg(building + 1), QString("L%1=1号楼").arg(building)}));

    // The cascade passes a tick down, never up.
    TreeNode* category = screen->TreeView2->findNode("L物业");
    category->setChecked(true);
    screen->TreeView_NodeCheck(category);
    // Unticking one item leaves the category ticked, which is the "never up" half of the rule; X01
    // keeps the tick it got from the category.
    screen->TreeView2->findNode("X02")->setChecked(false);
    screen->TreeView_NodeCheck(screen->TreeView2->findNode("X02"));
    EXPECT_EQ(nodes(*screen->TreeView2), QStringList({"L物业=物业✓", "X01=物业费✓", "X02=停车费【2023-06-30】"}));
}

TEST_F(CollectionStatusScreenTest, TheStatisticChecksFillsAndKeepsTheHeaderWhenNothingIsTicked)
{
    screen->Command3D3_Click();
    EXPECT_TRUE(messages_.shown().empty()) << "no office: silent";
    chooseOffice("10 十号苑");
    screen->Command3D3_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "您没有选择收费项目，无法进行统计！");

    tickEverything();
    screen->Command3D3_Click();
    // Six rows are the header, one household and four summary rows. The 17 columns are 3 fixed
    // ones, 6 months with two columns each, and 2 totals, so column 4 belongs to January and
    // columns 5 and 6 to February.
    ASSERT_EQ(screen->Grid1->rows(), 6);
    EXPECT_EQ(screen->Grid1->cols(), 17);
    EXPECT_EQ(screen->Grid1->fixedCols(), 3);
    EXPECT_EQ(screen->Grid1->textMatrix(1, 2), "陈一");
    EXPECT_EQ(screen->Grid1->textMatrix(1, 4), "√");
    EXPECT_EQ(screen->Grid1->textMatrix(1, 5), "100.00");
    EXPECT_EQ(screen->Grid1->textMatrix(1, 6), "") << "nothing collected";
    EXPECT_TRUE(screen->StatusBar1->panelText(6).startsWith("统计完成!耗时"));

    // Unticking the buildings leaves the header only.
    screen->Check3->setChecked(false);
    screen->Check3_Click();
    screen->Command3D3_Click();
    EXPECT_EQ(screen->Grid1->rows(), 1);
}

TEST_F(CollectionStatusScreenTest, ACancelledRunLeavesTheHeaderOnly)
{
    tickEverything();
    screen->Command3D3_Click();
    // A filled grid is needed first: only then does a single row after the cancel prove that the
    // earlier result was cleared.
    ASSERT_EQ(screen->Grid1->rows(), 6);
    // The button reads "取消" while the run is under way; its click cancels it.
    const reports::ReportRunsWaitForCancel cancelLandsInside;
    // The timer is queued before the blocking call, so it fires once the run handles events and
    // the click lands inside it. Set up after the call, it would start a new run instead of
    // cancelling this one.
    QTimer::singleShot(0, screen->Command3D3, [&] { screen->Command3D3->click(); });
    screen->Command3D3_Click();
    EXPECT_EQ(screen->Grid1->rows(), 1);
    EXPECT_EQ(screen->Grid1->textMatrix(0, 1).trimmed(), "地址");
    // The button's caption and the frame must return to their idle state after a cancel too, or
    // the user could not start again.
    EXPECT_EQ(screen->Command3D3->text(), "统计开始");
    EXPECT_TRUE(screen->Frame2->isEnabled());
}

TEST_F(CollectionStatusScreenTest, PrintTitlesAndTheExportRequest)
{
    std::vector<ExcelExportRequest> exports;
    const auto saved = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { exports.push_back(r); };
    RecordingCanvas rec;
    PrinterOverride over(rec);
    // The preview is modal and would block the test; the script answers it with 1, the print
    // button's result.
    ModalScript printFromPreview([](QWidget&) { return 1; });

    // No node selected: the error box, nothing printed.
    chooseOffice("10 十号苑");
    screen->Command3D2_Click();
    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(rec.documents().empty());

    tickEverything();
    screen->Command3D3_Click();
    // The subtitle depends on the current tree node: the office node gives the office and year,
    // while a building node adds the word 统计 between them.
    screen->TreeView1->setCurrentItem(screen->TreeView1->findNode("GYD 10"));
    EXPECT_EQ(screen->PrintSubtitle(), "【十号苑】 统计年份: 2024");
    screen->TreeView1->setCurrentItem(screen->TreeView1->findNode(QString("L%1").arg(building)));
    EXPECT_EQ(screen->PrintSubtitle(), "【十号苑】 统计 统计年份: 2024");
    screen->Command3D2_Click();
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_NE(rec.findText("10 十号苑收缴情况统计"), nullptr);
    EXPECT_NE(rec.findText("【十号苑】 统计 统计年份: 2024"), nullptr);

    // Cleared so that index 0 below is the export question. The first answer, No, must produce no
    // request, and the second, Yes, exactly one.
    messages_.clear();
    messages_.answer(vb::vbNo);
    screen->Command2_Click();
    EXPECT_TRUE(exports.empty());
    messages_.answer(vb::vbYes);
    screen->Command2_Click();
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].sheetName, "收款情况");
    EXPECT_EQ(exports[0].mainTitle, "收款情况表");
    EXPECT_EQ(messages_.shown()[0].text, "是否要输出到Execl文件?");
    ShowExcelExport = saved;
}

} // namespace
