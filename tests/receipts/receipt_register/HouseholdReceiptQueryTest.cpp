// The household receipt query: its office list and household tree, its checks, the receipts it
// lists (days, orders, totals) and the electronic-invoice panel (symbols, clipboard, label).
#include "DbFixture.h"
#include "ReportRunChecks.h"
#include "platform/FlexGrid.h"

#include "platform/FileDialog.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/workbook/Workbook.h"
#include "platform/canvas/SystemPrinter.h"
#include "receipts/ReceiptsScreens.h"
#include "receipts/receipt_register/HouseholdReceiptData.h"
#include "receipts/receipt_register/frm住户票据查询.h"
#include "shell/CurrentUser.h"
#include "shell/MDIForm1.h"
#include "shell/SchemaScripts.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>

using namespace household_receipts;

namespace {

// Every member has a default, so that a case names only the members it sets.
struct ReceiptRow {
    // Together with the fixed dates below, this default puts a row inside the March range that
    // screenWith sets, so a case changes one thing at a time.
    QString book = "B1";
    QString number{};
    // Zero stands for "not set": the whole-days test puts 甲_ in its place. The other tests name a
    // household themselves, since addReceipt stores the value as it is.
    qint64 household = 0;
    QString issued = "2026-03-10 09:00:00";
    // Amounts are text in a QVariant, so a case can give more decimals than are shown ("0.005") or
    // pass QVariant() for NULL.
    QVariant amount = "10.00";
    QVariant tax = "0.60";
    QString department = "D1";
    // Passing QVariant() here gives a receipt that is issued but not yet paid, which the grid
    // shows as 预开 in place of a date.
    QVariant paid = "2026-03-10 09:00:00";
    // An empty QVariant is bound as NULL, so a row counts as not void unless a case gives a date.
    QVariant voided{};
    QVariant address{};
    QVariant pdf{};
    QVariant phone{};
};

// Seeds one small office with buildings, rooms and households whose ids the tests compare against.
// Helpers add receipts and build a screen that is ready to query.
class HouseholdReceiptQueryTest : public DbFixture {
protected:
    // The base fixture goes first because the inserts below need its database. The user must be in
    // place before a test builds a screen, since the office list depends on department and user
    // number.
    void SetUp() override
    {
        DbFixture::SetUp();
        CurrentUser& user = currentUser();
        // currentUser() is shared by the whole process, so a fresh value drops what an earlier
        // test left there, such as the super user of the menu test.
        user = CurrentUser();
        user.gUserId = "E01";
        user.gUserName = "张敏";
        user.gDeptCode = "0101";
        user.gDeptName = "阳光花园管理处";
        user.gPostName = "收费员";
        exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', 'A部'), ('D2', 'B部')");
        // The third value decides which offices are offered: 0 and 2 appear, 1 does not. Of
        // department 0101, offices 10 and 2 are listed and 3 is left out; 5 and 6 belong to
        // another department and could come in through a grant.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES "
             "('10', '十号', 0, '0101'), ('2', '二号', 2, '0101'), ('3', '商铺', 1, '0101'), ('5', '别处', 0, '0999'), "
             "('6', '别处商铺', 1, '0999')");
        // Office 6 is granted but commercial, so it stays out of the list. Office 2 is both
        // granted and of the department, which produces its double entry. The rows go in as 6, 5,
        // 2 while the list shows 2 before 5, so insertion order is not what is expected.
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('E01', '6'), ('E01', '5'), ('E01', '2')");
        // Office 10: building 1号楼 with room 9 (丁), room 101 (甲 and 乙 current, 丙 moved out) and
        // room 102 without a household; building 2号楼 without any.
        b1_ = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('10', '1', '号楼')", {}, "L_ID");
        b2_ = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('10', '2', '号楼')", {}, "L_ID");
        const qint64 r101 = db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, '101', '室')", {b1_}, "S_ID");
        // Room 9 is stored after room 101 and without a suffix. The tree must still put it first,
        // which neither insertion order nor text order would do, and must label it "9" alone.
        const qint64 r9 = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '9')", {b1_}, "S_ID");
        db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, '102', '室')", {b1_}, "S_ID");
        甲_ = household(r101, "甲");
        乙_ = household(r101, "乙");
        丙_ = household(r101, "丙", "迁出");
        丁_ = household(r9, "丁");
    }

    // The main window is a singleton that outlives a test body, so it is destroyed while the base
    // fixture's database still exists.
    void TearDown() override
    {
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }

    // Returns the generated ZH_ID, which the tests use both for ticking and for adding receipts.
    // The state decides whether the household counts as current: 新进户 gets a tree node, 迁出 does
    // not.
    qint64 household(qint64 room, const QString& name, const QString& state = "新进户")
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, ?, ?)", {room, name, state}, "ZH_ID");
    }

    // The receipt with one line of its amount, not from receivables.
    void addReceipt(const ReceiptRow& r)
    {
        // The generated ID is kept because the receipt's line refers to it as well as to book and
        // number.
        const qint64 id = db().insert(
            "INSERT INTO 票据 (入库单编号, 票据编号, ZH_ID, 开票日期, 金额, 税额, 开票部门编号, 收款日期, 作废日期, 地址, "
            "PDFURL, SPURL, 付款人, 开票人, 收款方式, 收款人) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '付款人', '开票人', "
            "'现金', '收款人')",
            {r.book, r.number, r.household, r.issued, r.amount, r.tax, r.department, r.paid, r.voided, r.address, r.pdf,
             r.phone},
            "ID");
        // A receipt with a NULL amount gets no line, so the damaged receipt of the totals test has
        // neither an amount nor anything to derive one from.
        if (!r.amount.isNull())
            exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, ?, ?, '物业费', ?, 1)",
                 {id, r.book, r.number, r.amount});
    }

    // The screen on office 10 with the households given ticked and the dates set.
    std::unique_ptr<frm住户票据查询> screenWith(const std::vector<qint64>& ticked, QDate from = {2026, 3, 1},
                                               QDate to = {2026, 3, 31})
    {
        // The order matters: choosing the office builds the tree, and only then are there nodes to
        // tick. Choosing it afterwards would rebuild the tree and lose the ticks.
        auto screen = std::make_unique<frm住户票据查询>();
        screen->Combo1->setListIndex(0);
        // The "Z" in the comparison keeps ids apart: for household 1 the ending is "Z1", which a
        // key ending in "Z21" does not match, whereas a bare "1" would. An id without a node, such
        // as a moved-out household, is passed over silently.
        for (TreeNode* node : screen->TreeView1->nodes())
            for (qint64 id : ticked)
                if (node->key().endsWith("Z" + QString::number(id))) node->setChecked(true);
        // Fixed dates keep the result independent of the day the tests run.
        screen->DTPicker1->setDate(from);
        screen->DTPicker2->setDate(to);
        return screen;
    }

    // Reads from row 1, past the header, to the end. The totals row is therefore included, and
    // expected lists carry one more entry than there are receipts.
    static QStringList column(const frm住户票据查询& screen, int col)
    {
        QStringList out;
        for (int r = 1; r < screen.MSFlexGrid1->rows(); ++r) out << screen.MSFlexGrid1->textMatrix(r, col);
        return out;
    }

    qint64 b1_ = 0, b2_ = 0, 甲_ = 0, 乙_ = 0, 丙_ = 0, 丁_ = 0;
};

TEST_F(HouseholdReceiptQueryTest, OfficeListAndHouseholdTree)
{
    frm住户票据查询 screen;
    // Residential and mixed offices of the department by code as text, then the non-commercial
    // grants in grant order; a granted office of the department is listed twice.
    QStringList offices;
    // The whole list is compared rather than its length, so a wrong order or a missing duplicate
    // shows up in the failure text.
    for (int i = 0; i < screen.Combo1->ListCount(); ++i) offices << screen.Combo1->List(i);
    EXPECT_EQ(offices, (QStringList{"10 十号", "2 二号", "2 二号", "5 别处"}));
    // Nothing is preselected, which is why the tree is still empty until an office is chosen.
    EXPECT_EQ(screen.Combo1->ListIndex(), -1);
    EXPECT_TRUE(screen.TreeView1->nodes().empty());

    // Setting the index is enough to fill the tree; no handler is called by hand here.
    screen.Combo1->setListIndex(0);
    // Each node becomes one line: two blanks if it has a parent, then key, text and image number.
    // Buildings carry image 1 and households image 2.
    QStringList tree;
    for (const TreeNode* node : screen.TreeView1->nodes())
        tree << (node->parentNode() ? "  " : "") + node->key() + " " + node->text() + " " + QString::number(node->image());
    const QString b1 = "L" + QString::number(b1_);
    // A household's key chains the ids of building, room and household: ids 1, 2 and 4 give
    // "L1S2Z4". Room 102 and the moved-out 丙 have no line, while building 2 appears although it is
    // empty.
    EXPECT_EQ(tree, (QStringList{b1 + " 1号楼 1",
                                 QStringLiteral("  %1S%2Z%3 9 丁 2").arg(b1).arg(db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {丁_}).toLongLong()).arg(丁_),
                                 QStringLiteral("  %1S%2Z%3 101室 甲 2").arg(b1).arg(db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {甲_}).toLongLong()).arg(甲_),
                                 QStringLiteral("  %1S%2Z%3 101室 乙 2").arg(b1).arg(db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {乙_}).toLongLong()).arg(乙_),
                                 "L" + QString::number(b2_) + " 2号楼 1"}));
    // isVisibleTo asks whether the label would show if its screen did. The screen is not shown in
    // this test, so isVisible would be false regardless.
    EXPECT_TRUE(screen.Label1[8]->isVisibleTo(&screen));
    EXPECT_EQ(screen.Label1[8]->text(), "十号");
}

TEST_F(HouseholdReceiptQueryTest, TicksPassFromBuildingsAndSelectAllButNotBack)
{
    frm住户票据查询 screen;
    // "全选" without an office does nothing.
    screen.Check1->setChecked(true);
    screen.Check1_Click();
    EXPECT_TRUE(screen.ChosenHouseholds().empty());

    screen.Combo1->setListIndex(0);
    EXPECT_FALSE(screen.Check1->isChecked());
    TreeNode* building = screen.TreeView1->findNode("L" + QString::number(b1_));
    // A building's tick reaches its households through TreeView1_NodeCheck, so the test sets the
    // state and then calls the handler itself.
    building->setChecked(true);
    screen.TreeView1_NodeCheck(building);
    // The ids come back in tree order, not by id: 丁 was inserted last but sits in room 9, the
    // first room. The building itself contributes nothing.
    EXPECT_EQ(screen.ChosenHouseholds(), (std::vector<qint64>{丁_, 甲_, 乙_}));
    TreeNode* first = building->childNode(0);
    first->setChecked(false);
    screen.TreeView1_NodeCheck(first);
    // Clearing one household leaves the building ticked, so a ticked building does not mean that
    // its households are chosen.
    EXPECT_TRUE(building->checked());
    EXPECT_EQ(screen.ChosenHouseholds(), (std::vector<qint64>{甲_, 乙_}));

    screen.Check1->setChecked(true);
    screen.Check1_Click();
    // This includes building 2, which has no households; "全选" covers buildings as well as
    // households.
    for (const TreeNode* node : screen.TreeView1->nodes()) EXPECT_TRUE(node->checked()) << node->key().toStdString();
    // Choosing an office again rebuilds the tree without ticks and clears "全选".
    screen.Combo1->setListIndex(1);
    // Going by way of another office makes the return to index 0 a real change of selection.
    screen.Combo1->setListIndex(0);
    EXPECT_FALSE(screen.Check1->isChecked());
    EXPECT_TRUE(screen.ChosenHouseholds().empty());
}

TEST_F(HouseholdReceiptQueryTest, ChecksComeInOrderAndQueryNothing)
{
    // Without this receipt, a grid left with its header alone would prove little; a query for 甲_
    // in March would list it.
    addReceipt({.number = "0001", .household = 甲_});
    // The second case breaks two rules at once and fixes the order: dates are checked before the
    // office. The later cases have valid dates and reach the office check, then the one for ticked
    // households.
    struct Case {
        const char* what;
        bool office;
        bool tickBuildingWithoutHouseholds;
        bool tickHousehold;
        QDate from;
        QString message;
    } cases[] = {
        {"start after end", true, false, true, {2026, 4, 1}, "开始日期不能大于终止日期，请重新选择！"},
        {"start after end before no office", false, false, false, {2026, 4, 1}, "开始日期不能大于终止日期，请重新选择！"},
        {"no office", false, false, false, {2026, 3, 1}, "请选择区域!"},
        {"nothing ticked", true, false, false, {2026, 3, 1}, "请勾选小区住户!"},
        {"building without households", true, true, false, {2026, 3, 1}, "请勾选小区住户!"},
    };
    for (const Case& c : cases) {
        // The query button and a sort option both start a query, so both must pass the same
        // checks. A new screen per round keeps one case's ticks and office out of the next.
        for (int button = 0; button < 2; ++button) {
            SCOPED_TRACE(std::string(c.what) + (button ? " (sort option)" : " (开始查询)"));
            frm住户票据查询 screen;
            if (c.office) screen.Combo1->setListIndex(0);
            // Ticking a building that has no households leaves the choice empty, so it must give
            // the same message as ticking nothing.
            if (c.tickBuildingWithoutHouseholds) {
                TreeNode* empty = screen.TreeView1->findNode("L" + QString::number(b2_));
                empty->setChecked(true);
                screen.TreeView1_NodeCheck(empty);
            }
            // Node 2 is 甲: building 1 is node 0 and 丁 in room 9 is node 1.
            if (c.tickHousehold) screen.TreeView1->nodes()[2]->setChecked(true);
            screen.DTPicker1->setDate(c.from);
            screen.DTPicker2->setDate({2026, 3, 31});
            // The message log belongs to the fixture and spans the rounds, so it is emptied just
            // before the click for the count of one to hold.
            messages_.clear();
            button ? screen.Option1_Click(1) : screen.Command3_Click();
            ASSERT_EQ(messages_.shown().size(), 1u);
            EXPECT_EQ(messages_.shown()[0].text, c.message);
            EXPECT_EQ(messages_.shown()[0].title, "系统提示");
            EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
            EXPECT_EQ(screen.MSFlexGrid1->rows(), 1);
        }
    }
}

TEST_F(HouseholdReceiptQueryTest, WholeDaysOfCurrentChosenHouseholdsWithoutVoidOrUnknownDepartment)
{
    // The name doubles as the receipt number, so a failing comparison names the rule that broke.
    // Both ends of the range are 10 March: 00:00:00 and 23:59:59 on that day are in, one second
    // before or after is out.
    struct Case {
        const char* number;
        ReceiptRow row;
        bool listed;
    } cases[] = {
        {"first second", {.issued = "2026-03-10 00:00:00"}, true},
        {"last second", {.issued = "2026-03-10 23:59:59"}, true},
        {"day before", {.issued = "2026-03-09 23:59:59"}, false},
        {"day after", {.issued = "2026-03-11 00:00:00"}, false},
        {"void", {.voided = "2026-03-10 12:00:00"}, false},
        {"department unknown", {.department = "D9"}, false},
        {"another household", {.household = 乙_}, false},
        {"moved out", {.household = 丙_}, false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        ReceiptRow row = c.row;
        row.number = c.number;
        // Rows that name no household belong to 甲_, the one asked for, so they are judged by their
        // date, void mark or department alone.
        if (!row.household) row.household = 甲_;
        addReceipt(row);
        if (c.listed) expected << c.number;
    }
    // The moved-out household has no node, so even asked for directly only ticked ids count.
    const auto listed = HouseholdReceipts(db(), {{2026, 3, 10}, {2026, 3, 10}, {甲_}, ReceiptOrder::IssueAscending});
    QStringList numbers;
    for (const HouseholdReceipt& r : listed) numbers << r.number;
    // The two listed rows were added in order of issue, so the expected list also holds for
    // IssueAscending.
    EXPECT_EQ(numbers, expected);

    auto screen = screenWith({甲_}, {2026, 3, 10}, {2026, 3, 10});
    screen->Command3_Click();
    // The screen must agree with the direct query. The extra blank entry is the totals row, which
    // has no receipt number.
    EXPECT_EQ(column(*screen, frm住户票据查询::ColNumber), expected + QStringList{QString()});
}

TEST_F(HouseholdReceiptQueryTest, FourOrdersEachSettleTiesByBookAndNumber)
{
    addReceipt({.book = "B2", .number = "0001", .household = 甲_, .issued = "2026-03-05 10:00:00", .department = "D1", .address = "C"});
    addReceipt({.book = "B1", .number = "0002", .household = 乙_, .issued = "2026-03-05 10:00:00", .department = "D2", .address = "A"});
    addReceipt({.book = "B1", .number = "0001", .household = 甲_, .issued = "2026-03-07 10:00:00", .department = "D1", .address = "A"});
    addReceipt({.book = "B1", .number = "0003", .household = 丁_, .issued = "2026-03-01 08:00:00", .department = "D2", .address = "B"});
    // Option 0 sorts by issue time, 1 by issue time backwards, 2 by department and 3 by address.
    // Two receipts share 5 March 10:00, and B1 0002 comes before B2 0001 in both directions of
    // time. Within a department or an address the earlier issue comes first: for D1 that is B2
    // 0001 of 5 March, then B1 0001 of 7 March.
    const struct {
        int option;
        QStringList order;
    } cases[] = {
        {0, {"B1 0003", "B1 0002", "B2 0001", "B1 0001"}},
        {1, {"B1 0001", "B1 0002", "B2 0001", "B1 0003"}},
        {2, {"B2 0001", "B1 0001", "B1 0003", "B1 0002"}},
        {3, {"B1 0002", "B1 0001", "B1 0003", "B2 0001"}},
    };
    auto screen = screenWith({甲_, 乙_, 丁_});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        screen->Option1[size_t(c.option)]->setChecked(true);
        // The click runs the query again, so the same screen serves all four orders.
        screen->Option1_Click(c.option);
        QStringList order;
        // Stopping one row early leaves out the totals row.
        for (int r = 1; r + 1 < screen->MSFlexGrid1->rows(); ++r)
            order << screen->MSFlexGrid1->textMatrix(r, 1) + " " + screen->MSFlexGrid1->textMatrix(r, 2);
        EXPECT_EQ(order, c.order);
        // The running number follows the displayed order and starts at 1 after each sort; the
        // totals row has none.
        EXPECT_EQ(column(*screen, frm住户票据查询::ColNo), (QStringList{"1", "2", "3", "4", ""}));
    }
}

TEST_F(HouseholdReceiptQueryTest, RowsTotalsAndTheEmptyResult)
{
    // The three receipts differ in what is missing: this one is unpaid, the second has no tax and
    // no links, the third has no amount.
    addReceipt({.number = "0001", .household = 甲_, .issued = "2026-03-02 08:00:00", .amount = "10.5", .tax = "0.63",
                .paid = QVariant(), .address = "1号楼101室", .pdf = "https://fp.example.cn/a.pdf", .phone = "https://fp.example.cn/m/a"});
    addReceipt({.number = "0002", .household = 甲_, .issued = "2026-03-03 08:00:00", .amount = "-3.25", .tax = QVariant(),
                .paid = "2026-03-04 10:00:00"});
    addReceipt({.number = "0003", .household = 乙_, .issued = "2026-03-04 08:00:00", .amount = QVariant(), .tax = "0.10"});
    // The third receipt deliberately breaks three ledger rules, so they are waived for it by name
    // and still hold for the other two.
    for (LedgerRule rule : {LedgerRule::ReceiptHasAmount, LedgerRule::ReceiptTaxIsLines, LedgerRule::ReceiptPaysSomething})
        waiveLedgerRule(rule, {LedgerReceipt("B1", "0003")}, "a damaged receipt issued without an amount, shown blank");
    auto screen = screenWith({甲_, 乙_});
    screen->Option1[0]->setChecked(true);
    screen->Command3_Click();
    FlexGrid& grid = *screen->MSFlexGrid1;
    // Header, three receipts and totals.
    ASSERT_EQ(grid.rows(), 5);
    QStringList first;
    for (int c = 0; c < frm住户票据查询::ColumnCount; ++c) first << grid.textMatrix(1, c);
    // The stored values are formatted on the way: 10.5 becomes "10.50" and the issue time is cut
    // to its day. The last two cells hold the phone link and then the PDF link.
    EXPECT_EQ(first, (QStringList{"1", "B1", "0001", "A部", "2026-03-02", "付款人", "10.50", "0.63", "开票人", "预开", "现金",
                                  "收款人", "1号楼101室", "二维码", "https://fp.example.cn/m/a", "https://fp.example.cn/a.pdf"}));
    EXPECT_EQ(column(*screen, frm住户票据查询::ColPaid), (QStringList{"预开", "2026-03-04", "2026-03-10", ""}));
    // NULL is shown blank and adds nothing, unlike a zero, which would be shown: 10.50 - 3.25 =
    // 7.25. The tax works the same way, 0.63 + 0.10 = 0.73.
    EXPECT_EQ(column(*screen, frm住户票据查询::ColAmount), (QStringList{"10.50", "-3.25", "", "7.25"}));
    EXPECT_EQ(column(*screen, frm住户票据查询::ColTax), (QStringList{"0.63", "", "0.10", "0.73"}));
    EXPECT_EQ(column(*screen, frm住户票据查询::ColInvoice), (QStringList{"二维码", "", "", ""}));
    // The blue of the link column is set on receipt rows even where the cell is blank, so colour
    // does not tell whether an invoice exists.
    for (int r = 1; r < 4; ++r) EXPECT_EQ(grid.cellForeColor(r, frm住户票据查询::ColInvoice), vbRgb(0, 0, 255));
    QStringList totals;
    for (int c = 0; c < frm住户票据查询::ColumnCount; ++c) totals << grid.textMatrix(4, c);
    EXPECT_EQ(totals, (QStringList{"", "合计", "", "", "", "", "7.25", "0.73", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(screen->StatusBar1->panelText(7), "查询完毕!");
    // The links sit in columns of width zero: out of sight, but their text stays in the grid,
    // where the click handler reads it.
    EXPECT_EQ(grid.colWidth(frm住户票据查询::ColPhoneUrl), 0);
    EXPECT_EQ(grid.colWidth(frm住户票据查询::ColPdfUrl), 0);

    // Nothing in the range: the header alone, and a click does nothing.
    screen->DTPicker1->setDate({2025, 1, 1});
    screen->DTPicker2->setDate({2025, 1, 31});
    screen->Command3_Click();
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(screen->StatusBar1->panelText(7), "无票据数据!");
    // With the header alone there is no receipt to open, so the click must leave the invoice panel
    // closed.
    screen->MSFlexGrid1_Click();
    EXPECT_FALSE(screen->Picture6->isVisibleTo(screen.get()));
}

TEST_F(HouseholdReceiptQueryTest, TheTotalsAddTheAmountsAsShown)
{
    // Rounding comes before adding. The amounts show as 0.01, 0.01 and -0.01 and total 0.01,
    // whereas the raw sum of -0.0049 would round to zero. The taxes show as 0.00 three times and
    // total 0.00, whereas the raw 0.012 would give 0.01.
    addReceipt({.number = "0001", .household = 甲_, .amount = "0.005", .tax = "0.004"});
    addReceipt({.number = "0002", .household = 乙_, .amount = "0.005", .tax = "0.004"});
    addReceipt({.number = "0003", .household = 乙_, .amount = "-0.0149", .tax = "0.004"});
    auto screen = screenWith({甲_, 乙_});
    screen->Option1[0]->setChecked(true);
    screen->Command3_Click();
    EXPECT_EQ(column(*screen, frm住户票据查询::ColAmount), (QStringList{"0.01", "0.01", "-0.01", "0.01"}));
    EXPECT_EQ(column(*screen, frm住户票据查询::ColTax), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
}

TEST_F(HouseholdReceiptQueryTest, TheExportWritesTheListedRowsWithTheirTotals)
{
    addReceipt({.number = "0001", .household = 甲_, .issued = "2026-03-02 08:00:00", .amount = "10.5", .tax = "0.63",
                .paid = QVariant(), .address = "1号楼101室"});
    addReceipt({.number = "0002", .household = 乙_, .issued = "2026-03-03 08:00:00", .amount = "2", .tax = QVariant(),
                .paid = "2026-03-04 10:00:00"});
    auto screen = screenWith({甲_, 乙_});
    screen->Option1[0]->setChecked(true);
    screen->Command3_Click();
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 4);
    FileDialogScript files;
    // The scripted answer stands in for the save dialog. It ends in .xls, yet the workbook is
    // opened below as .xlsx, so the export settles the extension itself.
    files.answer(tempPath("住户.xls"));
    screen->Command2_Click();
    ASSERT_EQ(files.requests().size(), 1u);
    // Just the start of the proposed name is checked; what follows it is left open.
    EXPECT_TRUE(files.requests()[0].fileName.startsWith("住户开票数据_")) << files.requests()[0].fileName.toStdString();
    EXPECT_EQ(messages_.texts(), QStringList({"住户开票数据导出成功!"}));
    xl::Workbook book = xl::Workbook::open(tempPath("住户.xlsx"));
    EXPECT_EQ(book.sheet(0).text(5, 3), "0001");   // a number column keeps its leading zeros
    EXPECT_EQ(book.sheet(0).text(5, 10), "预开");
    EXPECT_EQ(book.sheet(0).text(7, 2), "合计");
    // The workbook cells count from 1 and the listing starts lower down: grid row 1 lands in row
    // 5, so the totals of grid row 3 are in row 7. The total must be a real number, 10.5 + 2 =
    // 12.5, and not text that looks like one.
    EXPECT_EQ(book.sheet(0).value(7, 7), xl::CellValue::number(12.5));
}

TEST_F(HouseholdReceiptQueryTest, ThousandsOfHouseholdsReachTheQueryBound)
{
    // More ids than one bound list takes: they go through the connection's own id table, twice in a row.
    std::vector<QVariantList> households;
    // The ids start at 1000000 to stay clear of the fixture's own households. These have no room,
    // which the query must not require.
    for (int i = 0; i < 3100; ++i) households.push_back({qint64(1000000 + i), QStringLiteral("新进户")});
    db().insertRows("业主表", {"ZH_ID", "说明"}, households);
    std::vector<QVariantList> receipts, lines;
    for (int i = 0; i < 3100; ++i) {
        // Padding to five digits makes text order equal to numeric order: "00009" sorts before
        // "00010". The issue times are identical, so the number alone decides the order.
        const QString number = QStringLiteral("%1").arg(i, 5, 10, QChar('0'));
        receipts.push_back({"BX", number, qint64(1000000 + i), "2026-03-10 09:00:00", "1.00", "D1"});
        lines.push_back({"BX", number, "1.00", 1});
    }
    db().insertRows("票据", {"入库单编号", "票据编号", "ZH_ID", "开票日期", "金额", "开票部门编号"}, receipts);
    db().insertRows("票据开票数据", {"入库单编号", "票据编号", "金额", "非日常"}, lines);
    std::vector<qint64> chosen;
    // A hundred of the 3100 households are not asked for, so a query that ignored the ids would
    // return too many rows.
    for (int i = 0; i < 3000; ++i) chosen.push_back(1000000 + i);
    // The second run shows that ids left from the first neither clash with the new ones nor add
    // rows.
    for (int run = 0; run < 2; ++run) {
        const auto listed = HouseholdReceipts(db(), {{2026, 3, 10}, {2026, 3, 10}, chosen, ReceiptOrder::IssueAscending});
        ASSERT_EQ(listed.size(), 3000u);
        EXPECT_EQ(listed.front().number, "00000");
        EXPECT_EQ(listed.back().number, "02999");
    }
    // A short list after the long ones must give 20 rows; ids remaining from the earlier runs
    // would bring back more.
    chosen.resize(20);
    EXPECT_EQ(HouseholdReceipts(db(), {{2026, 3, 10}, {2026, 3, 10}, chosen, ReceiptOrder::IssueAscending}).size(), 20u);
}

TEST_F(HouseholdReceiptQueryTest, AFailingReadIsShownInItsOwnBoxAndTheScreenGoesOn)
{
    // The screen is built while the tables still exist, so the failure falls in the query and not
    // in the office list or the tree.
    auto screen = screenWith({甲_});
    // The tree's failure box says 错误号, the query's 错误码.
    exec("DROP TABLE 职能部门new");
    messages_.clear();
    screen->Command3_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误码: ")) << messages_.shown()[0].text.toStdString();
    EXPECT_TRUE(messages_.shown()[0].text.contains(" 错误描述: "));
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    // Redraw must be on again after a failure, or the grid would stop showing changes.
    EXPECT_TRUE(screen->MSFlexGrid1->redraw());

    exec("DROP TABLE 业主表");
    screen->Combo1->setListIndex(1);   // an office without buildings reads no households
    // Emptied after the switch to the other office, so the count below covers the failing rebuild
    // of the tree alone.
    messages_.clear();
    screen->Combo1->setListIndex(0);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误号: ")) << messages_.shown()[0].text.toStdString();
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    // A failed rebuild must leave the tree visible and no busy cursor behind, or the screen would
    // look stuck.
    EXPECT_TRUE(screen->TreeView1->isVisibleTo(screen.get()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The query reads in a run of its own, which ends cleanly when it fails or is cancelled.
TEST_F(HouseholdReceiptQueryTest, AFailedOrCancelledRunLeavesTheHeaderAlone)
{
    // A receipt that a completed run would list, so a header left alone shows that the run did not
    // finish.
    addReceipt({.number = "0001", .household = 甲_});
    auto screen = screenWith({甲_});
    // The row count and the status text are passed as functions because the helper needs their
    // values at the time it looks, not those from before the click.
    ExpectUnfinishedRunsLeaveTheHeaderAlone({messages_, *screen->Command3, [&] { screen->Command3->click(); },
                                             [&] { return screen->MSFlexGrid1->rows(); },
                                             [&] { return screen->StatusBar1->panelText(7); }});
}

TEST_F(HouseholdReceiptQueryTest, TheMenuOpensOneScreenMaximisedEachTimeItIsActivated)
{
    // The menu is tried as the super user, with the department set again so that it is the one the
    // seeded offices belong to.
    currentUser() = CurrentUser::superUser();
    currentUser().gDeptCode = "0101";
    RegisterReceiptsScreens();
    MDIForm1& m = MDIForm1::instance();
    m.resize(1000, 700);
    m.show();
    QWidget* opened = m.openMenuScreen("住户票据查询");
    auto* screen = dynamic_cast<frm住户票据查询*>(opened);
    ASSERT_NE(screen, nullptr);
    // Lets pending window events run before the state is read.
    QApplication::processEvents();
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());

    // Taking the window out of the maximised state first means that a later maximised state can
    // come only from activating it again.
    frame->showNormal();
    // Another window has to be active in between; otherwise activating the first one would change
    // nothing.
    QMdiSubWindow* other = m.mdiArea->addSubWindow(new QWidget);
    other->showNormal();
    m.mdiArea->setActiveSubWindow(other);
    m.mdiArea->setActiveSubWindow(frame);
    QApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());
    // A second choice of the menu item brings the same screen to the front.
    EXPECT_EQ(m.openMenuScreen("住户票据查询"), opened);
    EXPECT_EQ(screen->windowTitle(), "住户票据查询");
}

// zbar finds nothing in a picture of one pixel per module; the boxes show theirs stretched.
QByteArray zbarDecode(const QImage& picture, const QString& path)
{
    // Failures come back as text in angle brackets, so the comparison in the test prints the cause
    // instead of an empty result.
    if (!picture.save(path, "PNG")) return "<not saved>";
    QProcess zbar;
    // The raw and binary options give the symbol's bytes without a type prefix or a character
    // conversion, which the comparison with GBK bytes depends on.
    zbar.start("zbarimg", {"--quiet", "--raw", "-Sbinary", path});
    if (!zbar.waitForFinished(30000) || zbar.exitCode() != 0) return "<zbarimg failed: " + zbar.readAllStandardError() + ">";
    return zbar.readAllStandardOutput();
}

TEST_F(HouseholdReceiptQueryTest, InvoicePanelShowsBothLinksAsDecodableSymbols)
{
    // The check needs an external program, so its absence stops the test with a clear reason.
    ASSERT_FALSE(QStandardPaths::findExecutable("zbarimg").isEmpty()) << "zbarimg (zbar-tools) is needed";
    // The phone link contains Chinese characters, so its encoding matters: the symbol must hold
    // GBK bytes. The PDF link is plain ASCII, where Latin-1 gives the same bytes.
    const QString phone = QString::fromUtf8("https://fp.example.cn/m/发票?code=044002600111&no=20260118");
    const QString pdf = "https://fp.example.cn/pdf/044002600111-20260118.pdf";
    addReceipt({.number = "0001", .household = 甲_, .pdf = pdf, .phone = phone});
    addReceipt({.number = "0002", .household = 甲_, .issued = "2026-03-11 09:00:00", .pdf = pdf, .phone = QVariant()});
    auto screen = screenWith({甲_});
    screen->Option1[0]->setChecked(true);
    screen->Command3_Click();
    FlexGrid& grid = *screen->MSFlexGrid1;

    // Another column only selects the row.
    grid.setRow(1);
    grid.setCol(frm住户票据查询::ColPayer);
    screen->MSFlexGrid1_Click();
    EXPECT_FALSE(screen->Picture6->isVisibleTo(screen.get()));
    // The click widens the selection to the whole row and moves the current column to 0, so the
    // column has to be set again before each further click.
    EXPECT_EQ(grid.col(), 0);
    EXPECT_EQ(grid.colSel(), frm住户票据查询::ColumnCount - 1);

    grid.setCol(frm住户票据查询::ColInvoice);
    screen->MSFlexGrid1_Click();
    ASSERT_TRUE(screen->Picture6->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->Text1[0]->text(), phone);
    EXPECT_EQ(screen->Text1[1]->text(), pdf);
    // Collects the names of the filled boxes, so a failure tells which symbol is missing.
    const QStringList shown{screen->Picture7->pixmap().toImage().isNull() ? "" : "7",
                            screen->Picture8->pixmap().toImage().isNull() ? "" : "8"};
    ASSERT_EQ(shown, (QStringList{"7", "8"}));
    EXPECT_EQ(zbarDecode(screen->Picture7->pixmap().toImage(), tempPath("phone.png")), QStringEncoder("GBK").encode(phone));
    EXPECT_EQ(zbarDecode(screen->Picture8->pixmap().toImage(), tempPath("pdf.png")), pdf.toLatin1());
    EXPECT_TRUE(messages_.shown().empty());

    // Without SPURL the left box holds an empty version-1 symbol.
    grid.setRow(2);
    grid.setCol(frm住户票据查询::ColInvoice);
    screen->MSFlexGrid1_Click();
    EXPECT_EQ(screen->Text1[0]->text(), "");
    // A version-1 symbol has 21 modules a side; with the quiet zone of 4 on both sides that makes
    // 21 + 8 = 29 pixels at one pixel per module.
    EXPECT_EQ(screen->phoneSymbol().size(), QSize(29, 29));
    EXPECT_EQ(zbarDecode(screen->Picture8->pixmap().toImage(), tempPath("pdf2.png")), pdf.toLatin1());

    // The panel has to be closed before the next step, or a click that opens nothing could not be
    // told from one that does.
    screen->Command15_Click();
    EXPECT_FALSE(screen->Picture6->isVisibleTo(screen.get()));
    // The totals row opens nothing.
    grid.setRow(3);
    grid.setCol(frm住户票据查询::ColInvoice);
    screen->MSFlexGrid1_Click();
    EXPECT_FALSE(screen->Picture6->isVisibleTo(screen.get()));
}

TEST_F(HouseholdReceiptQueryTest, ALinkTooLongForASymbolLeavesItsBoxEmptyAndIsNamed)
{
    frm住户票据查询 screen;
    FlexGrid& grid = *screen.MSFlexGrid1;
    const QString tooLong(2332, 'q');   // 2,331 bytes is the most level M holds
    // The row is typed into the grid by hand; the click handler works from the grid's cells, so no
    // receipt is needed.
    grid.setRows(2);
    grid.setTextMatrix(1, frm住户票据查询::ColInvoice, "二维码");
    grid.setTextMatrix(1, frm住户票据查询::ColPhoneUrl, tooLong);
    // Exactly at the limit, next to a phone link one byte over it. Small letters force byte mode,
    // because the denser alphanumeric mode has capitals only.
    grid.setTextMatrix(1, frm住户票据查询::ColPdfUrl, QString(2331, 'q'));
    grid.setRow(1);
    grid.setCol(frm住户票据查询::ColInvoice);
    screen.MSFlexGrid1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"二维码生成失败：" + tooLong});
    // One failure does not stop the other: the phone symbol stays empty while the PDF symbol is
    // still made.
    EXPECT_TRUE(screen.phoneSymbol().isNull());
    EXPECT_TRUE(screen.Picture7->pixmap().isNull());
    EXPECT_FALSE(screen.pdfSymbol().isNull());

    // The label then carries the one symbol there is.
    RecordingCanvas recorder;
    // Printing goes to the recorder for as long as this object lives.
    PrinterOverride printer(recorder);
    screen.Command4_Click();
    int pictures = 0;
    // The comparison counts as 1 or 0, so the sum is the number of pictures drawn.
    for (const CanvasOp& op : recorder.ops()) pictures += op.kind == CanvasOp::Kind::Picture;
    EXPECT_EQ(pictures, 1);
}

TEST_F(HouseholdReceiptQueryTest, CopyPutsOnlyTheSelectionOnTheClipboard)
{
    frm住户票据查询 screen;
    QClipboard* clipboard = QApplication::clipboard();
    screen.Text1[1]->setText("https://fp.example.cn/a.pdf");
    screen.Text1[0]->setText("https://fp.example.cn/m/a");
    screen.Text1[1]->selectAll();
    screen.Command6_Click();
    EXPECT_EQ(clipboard->text(), "https://fp.example.cn/a.pdf");
    screen.Text1[0]->setSelection(8, 14);
    screen.Command5_Click();
    EXPECT_EQ(clipboard->text(), "fp.example.cn/");
    screen.Text1[1]->deselect();
    screen.Command6_Click();
    // Copying without a selection clears the clipboard instead of leaving the earlier text there.
    EXPECT_EQ(clipboard->text(), "");
}

TEST_F(HouseholdReceiptQueryTest, LabelPrintsBothSymbolsAtTheChosenSize)
{
    addReceipt({.number = "0001", .household = 甲_, .pdf = "https://fp.example.cn/a.pdf", .phone = "https://fp.example.cn/m/a"});
    auto screen = screenWith({甲_});
    screen->Command3_Click();
    screen->MSFlexGrid1->setRow(1);
    screen->MSFlexGrid1->setCol(frm住户票据查询::ColInvoice);
    screen->MSFlexGrid1_Click();
    // The second size has blanks around it, which must be ignored in the caption as well as in the
    // printed size.
    for (const char* size : {"45", " 60 "}) {
        SCOPED_TRACE(size);
        RecordingCanvas recorder;
        PrinterOverride printer(recorder);
        screen->Text4->setText(size);
        screen->Text4_LostFocus();
        EXPECT_EQ(screen->Label1[22]->text(), "×" + QString(size).trimmed() + "毫米");
        screen->Command4_Click();
        ASSERT_EQ(recorder.documents().size(), 1u);
        EXPECT_TRUE(recorder.documents()[0].ended);
        EXPECT_EQ(recorder.documents()[0].pages, 1);
        // The positions are compared in twips: 1440 to the inch and 25.4 mm to the inch give about
        // 56.7 to the millimetre.
        const double mm = 1440 / 25.4;
        // The text height is brought to twips if the canvas measures in millimetres, so the
        // expected caption positions hold in either unit.
        const double h = recorder.TextHeight("打") * (recorder.ScaleMode() == ScaleUnit::Millimeters ? mm : 1);
        // The edge of the symbol: 45 mm is about 2551 twips and 60 mm about 3402, both short of
        // 3968, where the second symbol starts, so the two do not overlap.
        const double s = QString(size).trimmed().toDouble() * mm;
        const CanvasOp* phoneCaption = recorder.findText("微信下载地址");
        const CanvasOp* pdfCaption = recorder.findText("PDF下载地址");
        ASSERT_TRUE(phoneCaption && pdfCaption);
        EXPECT_NEAR(phoneCaption->at.x(), 2 * h, 0.5);
        EXPECT_NEAR(phoneCaption->at.y(), h, 0.5);
        EXPECT_NEAR(pdfCaption->at.x(), 2 * h + 3968, 0.5);
        std::vector<QRectF> pictures;
        for (const CanvasOp& op : recorder.ops())
            if (op.kind == CanvasOp::Kind::Picture) pictures.push_back(QRectF(op.at, op.to));
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_NEAR(pictures[0].left(), 0, 0.5);
        EXPECT_NEAR(pictures[1].left(), 3968, 0.5);
        for (const QRectF& p : pictures) {
            // The top edge and the left edges stay put when the size changes; the symbols grow to
            // the right and downwards.
            EXPECT_NEAR(p.top(), 390, 0.5);
            EXPECT_NEAR(p.width(), s, 0.5);
            EXPECT_NEAR(p.height(), s, 0.5);
        }
    }
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
}

class FailingPrinter : public RecordingCanvas {
protected:
    // Failing at the start of the page puts the error inside the print run, after the size has
    // passed its check.
    void beginPage(bool) override { throw CanvasError("打印机没有响应"); }
};

TEST_F(HouseholdReceiptQueryTest, ALabelSizeThatIsNoPositiveNumberOrAFailingPrinterIsReported)
{
    frm住户票据查询 screen;
    RecordingCanvas recorder;
    PrinterOverride printer(recorder);
    // The whole text must be a number above zero: "4x" is refused although it starts with a digit,
    // and an empty box is treated like a wrong one.
    for (const char* size : {"", "abc", "0", "-5", "4x"}) {
        SCOPED_TRACE(size);
        messages_.clear();
        screen.Text4->setText(size);
        screen.Command4_Click();
        EXPECT_EQ(messages_.texts(), QStringList{"请输入正确的标签尺寸"});
    }
    // The size is checked before printing starts, so a refused label leaves no empty document
    // behind.
    EXPECT_TRUE(recorder.ops().empty());
    EXPECT_TRUE(recorder.documents().empty());

    FailingPrinter failing;
    // Takes over from the recorder for the rest of the test, this time with a valid size so that
    // printing is actually reached.
    PrinterOverride broken(failing);
    messages_.clear();
    screen.Text4->setText("45");
    screen.Command4_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误码: ")) << messages_.shown()[0].text.toStdString();
    // The text of the thrown error must reach the user as the description in the box.
    EXPECT_TRUE(messages_.shown()[0].text.endsWith(" 错误描述: 打印机没有响应")) << messages_.shown()[0].text.toStdString();
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
}

// Built directly on DbFixture, without the offices and households seeded above, so the demo script
// supplies the data.
class HouseholdReceiptDemoTest : public DbFixture {};

TEST_F(HouseholdReceiptDemoTest, TheDemoCompanyHasAnElectronicInvoiceWithBothLinks)
{
    runScript(db(), demoDataScript());
    // The id comes from the script's own inserts, so the household is looked up by name and
    // current state.
    const qint64 household = db().scalar("SELECT ZH_ID FROM 业主表 WHERE 姓名 = '吴海燕' AND 说明 = '新进户'").toLongLong();
    const auto listed = HouseholdReceipts(db(), {{2026, 1, 1}, {2026, 1, 31}, {household}, ReceiptOrder::IssueAscending});
    // Other demo receipts of hers may come and go; one invoice carries both links.
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](const HouseholdReceipt& r) {
        // The conditions must hold for one and the same receipt; a PDF link on one and a phone
        // link on another would not do.
        return r.hasPdf && !r.pdfUrl.isEmpty() && !r.phoneUrl.isEmpty();
    }));
}

} // namespace
