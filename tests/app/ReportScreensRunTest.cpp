// The report screens of the main menu that read in a worker, opened from the menu, each run three
// ways after a run that filled its grid: a read failing part-way (the server ending the run's
// connection, or SQLite's statement failing), a cancel by the run's button, and a menu click during
// the run. A run that did not finish leaves its grid empty and says how it ended; the window stays
// live while the worker reads.
#include "DbFixture.h"
#include "app/AllScreens.h"

#include "charges/frm收费标准汇总.h"
#include "collection/online/SimulatedPaymentPlatform.h"
#include "collection/online/frm线上收费查询.h"
#include "meters/MeterKindData.h"
#include "meters/charts/frm能耗分析统计图表.h"
#include "meters/charts/frm能耗同比分析图表.h"
#include "meters/charts/frm能耗环比分析图表.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/StatusBar.h"
#include "receipts/receipt_register/frm住户票据查询.h"
#include "receipts/receipt_register/frm票据使用数量统计.h"
#include "register/reductions/frm签报情况统计.h"
#include "reports/arrears/frm项目欠费统计.h"
#include "reports/collection_summary/frm收款汇总表.h"
#include "reports/comprehensive/frm综合月报表C.h"
#include "reports/daily/frm收款日报表.h"
#include "reports/frame/ReportFrame.h"
#include "reports/graded/frm分等综合月报表.h"
#include "shell/ReportRun.h"
#include "reports/property/frm楼室台帐.h"
#include "reports/property/frm空房情况统计.h"
#include "shell/CurrentUser.h"
#include "shell/MDIForm1.h"
#include "shell/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <functional>

namespace {

// One report screen: how it is reached, what its run reads, where it shows the result.
struct ReportScreen {
    const char* test;   // ends the cases' names (letters and digits)
    const char* menu;   // the main menu's item
    // Rows of its own beyond the common ones (ReportScreensRunTest::SetUp), before it opens.
    std::function<void(Db&)> seed;
    // The run's conditions on the open screen.
    std::function<void(QWidget&)> fill;
    // Starts the run; returns once it has ended.
    std::function<void(QWidget&)> start;
    // The button that reads "取消" during the run.
    std::function<QAbstractButton*(QWidget&)> button;
    std::function<const FlexGrid*(QWidget&)> grid;
    int headerRows = 1;   // the grid's rows with nothing read
    // False where a failing read is told by its own box and the run goes on (a year of the
    // year-on-year chart).
    bool failsWhole = true;
};

void PrintTo(const ReportScreen& s, std::ostream* os) { *os << s.test; }

template <class Screen>
Screen& as(QWidget& w)
{
    return static_cast<Screen&>(w);
}

TreeNode* nodeStarting(const KeyedTree& tree, const QString& keyStart)
{
    for (TreeNode* n : tree.nodes())
        if (n->key().startsWith(keyStart)) return n;
    return nullptr;
}

// A receipt of 王芳's issued by D1 on 10 June in book B1 of type PT, one line of its amount.
void SeedReceipt(Db& db)
{
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '一部')");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES ('PT', '普通')");
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', 'PT')");
    db.exec("UPDATE 业主表 SET 说明 = '新进户'");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, ZH_ID, 开票部门编号, 开票日期, 收款日期, 预开, 金额, 税额, 收款方式) "
            "SELECT 'B1', '0001', ZH_ID, 'D1', '2024-06-10', '2024-06-10', 0, 10, 0, '现金' FROM 业主表 WHERE 姓名 = '王芳'");
    db.exec("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 收费项目代号, 金额, 税率, 税额, 不含税金额, 非日常) "
            "SELECT 票据编号, 入库单编号, ID, '物业费', '01', 10, 0, 0, 10, 1 FROM 票据");
}

// Office 01's electricity: master M1 (总表) over A (分户), read in April to June.
void SeedMeters(Db& db)
{
    InsertMeterKind(db, "电表", {});
    db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES ('0001', '总表', 0, 1, '电表'), "
            "('0002', '分户', 1, 2, '电表')");
    db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表, 属性, 状态, 初始数, 倍率) VALUES "
            "('M1', '01', '电表', 1, NULL, '0001', 1, 0, 1), ('A', '01', '电表', 2, 'M1', '0002', 1, 0, 1)");
    for (const char* month : {"202404", "202405", "202406"})
        db.exec("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 耗量, 倍率) VALUES "
                "('01', ?, '电表', 'M1', 500, 1), ('01', ?, '电表', 'A', 120, 1)",
                {month, month});
}

// The kind and office 01 chosen on a chart screen.
void ChooseMeters(EnergyChartFrame& chart)
{
    chart.Combo1->setListIndex(0);
    chart.Combo2->setListIndex(chart.Combo2->findData(QStringLiteral("01")));
}

// The common rows (ReportScreensRunTest::SetUp) are read for June 2024.
const ReportScreen kScreens[] = {
    {"CollectionSummary", "收款汇总表",
     {},
     [](QWidget& w) {
         auto& s = as<frm收款汇总表>(w);
         for (QCheckBox* all : {s.Check1, s.Check2}) all->setChecked(true);
         s.Check1_Click();
         s.Check2_Click();
         s.DTPicker1->setDate({2024, 6, 1});
     },
     [](QWidget& w) { as<frm收款汇总表>(w).Command1[0]->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm收款汇总表>(w).Command1[0]; },
     [](QWidget& w) -> const FlexGrid* { return as<frm收款汇总表>(w).MSFlexGrid1; }},

    {"RoomLedger", "楼室台帐",
     {},
     [](QWidget& w) {
         auto& s = as<frm楼室台帐>(w);
         s.Combo1->setListIndex(0);
         s.Combo1_Click();
         s.TreeView1->clickNode(nodeStarting(*s.TreeView1, "L"));
     },
     [](QWidget& w) {
         auto& s = as<frm楼室台帐>(w);
         s.TreeView1->clickNode(nodeStarting(*s.TreeView1, "S"));
     },
     [](QWidget& w) -> QAbstractButton* { return as<frm楼室台帐>(w).Command2; },
     [](QWidget& w) -> const FlexGrid* { return as<frm楼室台帐>(w).Grid2; }, 2},

    {"DailyCollection", "收款日报表",
     {},
     [](QWidget& w) {
         auto& s = as<frm收款日报表>(w);
         s.Combo1->setListIndex(0);
         s.Combo1_Click();
         for (QCheckBox* all : {s.Check1, s.Check2}) all->setChecked(true);
         s.Check1_Click();
         s.Check2_Click();
         s.DTPicker1->setDate({2024, 6, 1});
     },
     [](QWidget& w) { as<frm收款日报表>(w).Command1[0]->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm收款日报表>(w).Command1[0]; },
     [](QWidget& w) -> const FlexGrid* { return as<frm收款日报表>(w).MSFlexGrid1; }},

    {"HouseholdArrears", "项目欠费统计",
     {},
     [](QWidget& w) {
         auto& s = as<frm项目欠费统计>(w);
         reports::TickAll(*s.List1, true);
         reports::TickAll(*s.List2, true);
     },
     [](QWidget& w) { as<frm项目欠费统计>(w).Command1->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm项目欠费统计>(w).Command1; },
     [](QWidget& w) -> const FlexGrid* { return as<frm项目欠费统计>(w).MSFlexGrid1; }},

    {"ComprehensiveC", "综合月报表C",
     {},
     [](QWidget& w) {
         using reports::comprehensive::ComprehensiveSelectionPanel;
         auto& s = as<frm综合月报表C>(w);
         ComprehensiveSelectionPanel& p = *s.Panel;
         p.Combo1->setSelected(0, true);
         p.TreeView2->findNode("X01")->setChecked(true);
         reports::TickAll(*p.List1, true);
         s.Text1->setText("202406");
         ComprehensiveSelectionPanel::setOption(p.Option3[0], true);
         ComprehensiveSelectionPanel::setOption(p.Option1[2], true);
     },
     [](QWidget& w) { as<frm综合月报表C>(w).Panel->Command1->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm综合月报表C>(w).Panel->Command1; },
     [](QWidget& w) -> const FlexGrid* { return as<frm综合月报表C>(w).MSFlexGrid1; }, 3},

    {"Graded", "分等综合月报表",
     [](Db& db) {
         db.exec("INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 金额, 比例, 执行年月) "
                 "VALUES ('G1', 'P1', '保洁', 10, 60, 202001), ('G1', 'P2', '保安', 10, 40, 202001)");
         db.exec("INSERT INTO WYDJ (ZH_ID, DH, StDate, 分等标准, Histroy) SELECT ZH_ID, '01', '2024-01-01', 'G1', 0 FROM 业主表");
     },
     [](QWidget& w) {
         auto& s = as<frm分等综合月报表>(w);
         s.Combo1->setListIndex(0);
         s.Combo2->setListIndex(s.Combo2->findText("01 物业费"));
         s.Check7->setChecked(true);
         s.Check7_Click();
         s.Text1->setText("202406");
     },
     [](QWidget& w) { as<frm分等综合月报表>(w).Command1->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm分等综合月报表>(w).Command1; },
     [](QWidget& w) -> const FlexGrid* { return as<frm分等综合月报表>(w).MSFlexGrid1; }, 3},

    {"VacantRooms", "空房情况统计",
     {},
     [](QWidget& w) {
         auto& s = as<frm空房情况统计>(w);
         s.Combo1->setListIndex(0);
         s.Combo1_Click();
         s.Check1->setChecked(true);
         s.Check1_Click();
     },
     [](QWidget& w) { as<frm空房情况统计>(w).Command2->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm空房情况统计>(w).Command2; },
     [](QWidget& w) -> const FlexGrid* { return as<frm空房情况统计>(w).MSFlexGrid1; }},

    {"StandardsSummary", "住户台帐",
     {},
     [](QWidget& w) {
         auto& s = as<frm收费标准汇总>(w);
         for (QCheckBox* all : {s.Check1, s.Check2}) all->setChecked(true);
         s.Check1_Click();
         s.Check2_Click();
     },
     [](QWidget& w) { as<frm收费标准汇总>(w).Command1->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm收费标准汇总>(w).Command1; },
     [](QWidget& w) -> const FlexGrid* { return as<frm收费标准汇总>(w).MSFlexGrid1; }},

    {"Reductions", "签报情况统计",
     [](Db& db) {
         db.exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('减免性质', '困难减免')");
         db.exec("INSERT INTO 签报情况表 (文号字, 签报类型, 类型详细, 签报性质, 数据修改日期) "
                 "VALUES ('D-1', '减免', '物业费', '困难减免', '2024-01-10')");
         db.exec("INSERT INTO 签报减免信息 (文号, ZH_ID, 项目名称, 减免开始日期, 减免结束日期, OLD应收金额, 应收金额, 减免金额, 减免日期) "
                 "SELECT 'D-1', ZH_ID, '物业管理费', '2024-01-01', '2024-06-30', 100, 60, 40, '2024-06-01' FROM 业主表");
     },
     [](QWidget& w) {
         auto& s = as<frm签报情况统计>(w);
         s.Check1->setChecked(true);
         s.Check1_Click();
         s.List2->item(0)->setCheckState(Qt::Checked);
         s.DTPicker1->setDate({2024, 1, 1});
         s.DTPicker2->setDate({2024, 12, 31});
     },
     [](QWidget& w) { as<frm签报情况统计>(w).Command1->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm签报情况统计>(w).Command1; },
     [](QWidget& w) -> const FlexGrid* { return as<frm签报情况统计>(w).MSFlexGrid1; }},

    {"OnlinePayments", "线上收费查询",
     [](Db& db) {
         // Each household's May paid online on 10 June.
         online::SimulatedPaymentPlatform platform(db);
         for (const Row& r : db.query("SELECT ZJ_ID, ZH_ID FROM WYZJ WHERE ZJ_CNY = '202405'")) {
             const qint64 household = r.value("ZH_ID").toLongLong();
             ASSERT_EQ(platform.notify({"P" + QString::number(household), household, {r.value("ZJ_ID").toLongLong()},
                                        "2024-06-10 09:00:00", "微信"}),
                       data::receivables::OnlinePaymentOutcome::Recorded);
         }
     },
     [](QWidget& w) {
         auto& s = as<frm线上收费查询>(w);
         s.DTPicker1->setDate({2024, 6, 1});
         s.DTPicker2->setDate({2024, 6, 30});
         s.Check1->setChecked(true);
         s.Check1_Click();
     },
     [](QWidget& w) { as<frm线上收费查询>(w).Command3->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm线上收费查询>(w).Command3; },
     [](QWidget& w) -> const FlexGrid* { return as<frm线上收费查询>(w).MSFlexGrid1; }},

    {"HouseholdReceipts", "住户票据查询",
     SeedReceipt,
     [](QWidget& w) {
         auto& s = as<frm住户票据查询>(w);
         s.Combo1->setListIndex(s.Combo1->findData(QStringLiteral("01")));
         s.Check1->setChecked(true);
         s.Check1_Click();
         s.DTPicker1->setDate({2024, 6, 1});
         s.DTPicker2->setDate({2024, 6, 30});
     },
     [](QWidget& w) { as<frm住户票据查询>(w).Command3->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm住户票据查询>(w).Command3; },
     [](QWidget& w) -> const FlexGrid* { return as<frm住户票据查询>(w).MSFlexGrid1; }},

    {"ReceiptUsage", "票据使用数量统计",
     [](Db& db) {
         SeedReceipt(db);
         // The screen lists the offices of the posts the user holds: one of D1.
         db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P1', '收费员', 'D1')");
         db.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号) VALUES (?, 'P1')", {currentUser().gUserId});
     },
     [](QWidget& w) {
         auto& s = as<frm票据使用数量统计>(w);
         for (QCheckBox* all : {s.Check1, s.Check2}) all->setChecked(true);
         s.Check1_Click();
         s.Check2_Click();
         s.DTPicker1->setDate({2024, 6, 1});
         s.DTPicker2->setDate({2024, 6, 30});
     },
     [](QWidget& w) { as<frm票据使用数量统计>(w).Command4->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm票据使用数量统计>(w).Command4; },
     [](QWidget& w) -> const FlexGrid* { return as<frm票据使用数量统计>(w).MSFlexGrid1; }},

    {"EnergyShares", "能耗分析统计图表",
     SeedMeters,
     [](QWidget& w) {
         auto& s = as<frm能耗分析统计图表>(w);
         ChooseMeters(s);
         s.TreeView1->findNode("L1M1")->setChecked(true);
     },
     [](QWidget& w) { as<frm能耗分析统计图表>(w).Command3->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm能耗分析统计图表>(w).Command3; },
     [](QWidget& w) -> const FlexGrid* { return as<frm能耗分析统计图表>(w).MSFlexGrid1; }},

    {"EnergyYearOnYear", "能耗同比分析图表",
     SeedMeters,
     [](QWidget& w) {
         auto& s = as<frm能耗同比分析图表>(w);
         ChooseMeters(s);
         s.List3->setListIndex(1);
         s.List1->setSelected(1, true);
         s.Combo4->setEditText("06");
         s.Combo5->setEditText("06");
     },
     [](QWidget& w) { as<frm能耗同比分析图表>(w).Command3->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm能耗同比分析图表>(w).Command3; },
     [](QWidget& w) -> const FlexGrid* { return as<frm能耗同比分析图表>(w).MSFlexGrid1; }, 1, false},

    {"EnergyMonthOnMonth", "能耗环比分析图表",
     SeedMeters,
     [](QWidget& w) {
         auto& s = as<frm能耗环比分析图表>(w);
         ChooseMeters(s);
         s.List2->setListIndex(1);
         s.List1->setSelected(1, true);
         s.Combo4->setEditText("04");
         s.Combo5->setEditText("06");
     },
     [](QWidget& w) { as<frm能耗环比分析图表>(w).Command3->click(); },
     [](QWidget& w) -> QAbstractButton* { return as<frm能耗环比分析图表>(w).Command3; },
     [](QWidget& w) -> const FlexGrid* { return as<frm能耗环比分析图表>(w).MSFlexGrid1; }},
};

// Whether the screen shows `text` in a status-bar panel, a progress bar or a label.
bool Shows(const QWidget& screen, const QString& text)
{
    for (const StatusBar* bar : screen.findChildren<StatusBar*>())
        for (int p = 1; p <= bar->panelCount(); ++p)
            if (bar->panelText(p) == text) return true;
    for (const QProgressBar* bar : screen.findChildren<QProgressBar*>())
        if (bar->format() == text) return true;
    for (const QLabel* label : screen.findChildren<QLabel*>())
        if (label->text() == text) return true;
    return false;
}

// The menu item a click during a run opens: a screen of no report run.
const QString kOtherMenu = QStringLiteral("房屋性质变更");
const QString kOtherScreen = QStringLiteral("frm房屋性质变更");

class ReportScreensRunTest : public DbFixture, public ::testing::WithParamInterface<ReportScreen> {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        RegisterAllScreens();
        currentUser() = CurrentUser::superUser();
        currentUser().gDeptCode = "D1";
        currentUser().gProjectAuditRight = true;
        // Offices 01 and 02 of D1, each with a building: 阳光路1号 with room 101 of 王芳 and the
        // vacant 102, 月光路9号 with room 901 of 李雷. Item 01 物业费: each household's June paid in
        // cash without a receipt, its May unpaid.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '阳光花园', 0, 'D1'), "
             "('02', '月光花园', 0, 'D1')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('1', '住宅')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('01', '物业费', '日常收费')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
        const auto building = [&](const char* office, const char* street) {
            return db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES (?, ?, '号')", {office, street}, "L_ID");
        };
        const auto room = [&](qint64 building, const char* number) {
            return db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, number}, "S_ID");
        };
        const qint64 sunny = building("01", "阳光路1");
        const qint64 moon = building("02", "月光路9");
        room(sunny, "102");
        for (const auto& [roomId, name] : {std::pair{room(sunny, "101"), "王芳"}, std::pair{room(moon, "901"), "李雷"}}) {
            const qint64 household = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, ?)", {roomId, name}, "ZH_ID");
            exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, FWXZ_DH) "
                 "VALUES (?, '01', '202406', 100, '2024-06-05 10:00:00', '现金', '张敏', '1')",
                 {household});
            exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES (?, '01', '202405', 80, '1')", {household});
        }

        if (GetParam().seed) GetParam().seed(db());
        MDIForm1::instance().show();
        screen = MDIForm1::instance().openMenuScreen(QString::fromUtf8(GetParam().menu));
        ASSERT_NE(screen, nullptr);
        GetParam().fill(*screen);
    }
    void TearDown() override
    {
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }

    // A run that fills the grid.
    void filled()
    {
        messages_.clear();
        GetParam().start(*screen);
        ASSERT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
        ASSERT_GT(grid().rows(), GetParam().headerRows);
    }
    // Starts the run, `during` to run once the run's button reads "取消" (the run under way, the
    // window taking events); false when it never did.
    bool runWith(const std::function<void()>& during)
    {
        bool ran = false;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (button().text() != "取消") return;
            poll.stop();
            ran = true;
            during();
        });
        poll.start();
        GetParam().start(*screen);
        return ran;
    }
    const FlexGrid& grid() { return *GetParam().grid(*screen); }
    QAbstractButton& button() { return *GetParam().button(*screen); }

    FixedClock clock_{QDateTime(QDate(2024, 6, 20), QTime(9, 0))};
    QPointer<QWidget> screen;
};

TEST_P(ReportScreensRunTest, AReadFailingPartWayLeavesAnEmptyGridAndSaysItFailed)
{
    if (!GetParam().failsWhole) GTEST_SKIP() << "a failing read is told by its own box, the run going on";
    reports::ReportRunStatements statements;
    filled();
    // The run's last statement fails: every read before it went well.
    const qint64 sent = statements.lastRunSent();
    ASSERT_GT(sent, 0);
    statements.failAt(sent);
    messages_.clear();
    GetParam().start(*screen);
    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(grid().rows(), GetParam().headerRows);
    EXPECT_TRUE(Shows(*screen, reports::kReportRunFailed));
}

TEST_P(ReportScreensRunTest, ACancelLeavesAnEmptyGridAndSaysItWasCancelled)
{
    filled();
    const QString caption = button().text();
    const reports::ReportRunsWaitForCancel cancelLandsInside;
    messages_.clear();
    EXPECT_TRUE(runWith([&] { button().click(); }));
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(grid().rows(), GetParam().headerRows);
    EXPECT_TRUE(Shows(*screen, reports::kReportRunCancelled));
    EXPECT_EQ(button().text(), caption);
}

TEST_P(ReportScreensRunTest, AMenuClickDuringTheRunOpensItsScreen)
{
    MDIForm1& main = MDIForm1::instance();
    ASSERT_EQ(main.openScreen(kOtherScreen), nullptr);
    const reports::ReportRunsWaitForCancel runGoesOn;
    bool stillRunning = false;
    QPointer<QWidget> opened;
    EXPECT_TRUE(runWith([&] {
        main.menuItem(kOtherMenu)->trigger();
        opened = main.openScreen(kOtherScreen);
        stillRunning = button().text() == "取消";
        button().click();
    }));
    EXPECT_NE(opened, nullptr);
    EXPECT_TRUE(stillRunning);
    ASSERT_NE(screen, nullptr) << "the report screen stays";
}

INSTANTIATE_TEST_SUITE_P(MenuReports, ReportScreensRunTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ReportScreen>& info) { return std::string(info.param.test); });

} // namespace
