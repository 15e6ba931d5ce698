/*
 * Exercises the move-in statement from its database view up to the printed page: the view over
 * WYZF rows, the window that prints from that view, the job that names it and the refusals of the
 * report runner. The fixture tests start from one household with two WYZF rows, 200 and 30.5, and
 * SetUp registers the statement's layout before a test body runs. Printing is checked on a
 * recording canvas, whose documents and texts can be read back.
 */
#include "ReceivablesFixture.h"

#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/report/ReportEngine.h"
#include "receivables/movein_receipts/Frm进户收费.h"
#include "receivables/movein_receipts/MoveInStatement.h"
#include "shell/MergedBillHandOff.h"

class MoveInStatementTest : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        RegisterMoveInStatementLayout();
        // The lane is '0' and the sub-lane NULL, and neither may show: the address expected below
        // is 阳光路12号301室.
        const qint64 building = db().insert("INSERT INTO 楼表 (管理处, 路, 弄, 支弄, 号) VALUES ('01', '阳光路', '0', NULL, '12')", {},
                                            "L_ID");
        const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '301')", {building}, "S_ID");
        household = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (?, '新进户', '王五')", {room}, "ZH_ID");
        exec("INSERT INTO WYZF (ZH_ID, ZF_xm, ZF_je) VALUES (?, '装修押金', 200)", {household});
        exec("INSERT INTO WYZF (ZH_ID, ZF_xm, ZF_je) VALUES (?, '垃圾费', 30.5)", {household});
    }
    void TearDown() override
    {
        // The suffix is a global that outlives a test. Left at "_run", it would give the windows
        // of later tests that fixed view name.
        gWorkTableSuffix.clear();
        ReceivablesFixture::TearDown();
    }
    qint64 household = 0;
};

TEST_F(MoveInStatementTest, TheViewListsTheOlderItemsWithTheAddress)
{
    // Here the lane and sub-lane are filled and the room has no number, so the address becomes
    // 甲路100弄2支弄3号 and ends without a room part.
    const qint64 lane = db().insert("INSERT INTO 楼表 (管理处, 路, 弄, 支弄, 号) VALUES ('01', '甲路', '100', '2', '3')", {}, "L_ID");
    const qint64 other = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (?, '新进户', '李四')",
                                     {db().insert("INSERT INTO 室表 (L_ID) VALUES (?)", {lane}, "S_ID")}, "ZH_ID");
    exec("INSERT INTO WYZF (ZH_ID, ZF_xm, ZF_je) VALUES (?, '门禁卡', 20)", {other});
    // Household and office must both match: the first household under office 02 gives no rows. The
    // last office code contains quotes and an OR, and its empty result shows that it is compared
    // as one plain value.
    const struct {
        qint64 household;
        const char* office;
        QStringList rows;
    } cases[] = {{household, "01", {"阳光路12号301室 王五 垃圾费", "阳光路12号301室 王五 装修押金"}},
                 {other, "01", {"甲路100弄2支弄3号 李四 门禁卡"}},
                 {household, "02", {}},
                 {household, "0' OR '1' = '1", {}}};
    for (const auto& c : cases) {
        // Each case uses the same view name, so the call has to replace the view left by the case
        // before.
        CreateMoveInStatementView(db(), "进户收费_t", c.office, c.household);
        QStringList rows;
        for (const Row& r : db().query("SELECT DZ, 姓名, ZF_xm FROM 进户收费_t ORDER BY ZF_xm"))
            rows << r.text("DZ") + ' ' + r.text("姓名") + ' ' + r.text("ZF_xm");
        // Sorted again in Qt's order, because the database's order of Chinese text depends on its
        // collation.
        rows.sort();
        EXPECT_EQ(rows, c.rows) << c.office;
    }
    // A name that is more than an identifier has to throw instead of reaching the database as a
    // second statement.
    EXPECT_THROW(CreateMoveInStatementView(db(), "进户收费 x; DROP TABLE WYZJ", "01", household), DbError);
}

TEST_F(MoveInStatementTest, TheScreenPrintsTheStatementOfItsOwnView)
{
    RecordingCanvas printer;
    PrinterOverride over(printer);
    Frm进户收费 first, second;
    // Both windows are prepared and shown for the same household before either prints, so a shared
    // view name would show up in the count below.
    first.prepare({household, "01", "80"});
    second.prepare({household, "01", "80"});
    first.show();
    second.show();
    first.Command4_Click();
    second.Command4_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    ASSERT_EQ(printer.documents().size(), 2u);
    // The total of the two WYZF rows: 200 + 30.5, printed with two decimals.
    EXPECT_TRUE(printer.texts().contains("230.50"));
    EXPECT_TRUE(printer.texts().contains("阳光路12号301室"));
    const QString views = onPostgres() ? "SELECT count(*) FROM information_schema.views WHERE table_name LIKE '进户收费%'"
                                       : "SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name LIKE '进户收费%'";
    EXPECT_EQ(db().scalar(views).toInt(), 2) << "two windows at once print views of their own";

    // With a suffix set the view has a predictable name, which lets the test query it directly.
    gWorkTableSuffix = "_run";
    first.Command4_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 进户收费_run").toInt(), 2);

    // Without WYZF rows the statement is empty, whatever is stored.
    exec("DELETE FROM WYZF");
    // A WYZJ row for the same household shows that this table does not feed the statement.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_CNY, ZJ_LX, ZJ_JE) VALUES (?, '202601', '001', 5)", {household});
    printer.clear();
    first.Command4_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 进户收费_run").toInt(), 0);
}

TEST(MoveInStatementJob, HandsOverTheFileTheLogOnAndTheView)
{
    const ReportJob job = MoveInStatementJob("进户收费_P1", "D:\\prog");
    EXPECT_EQ(job.reportFile, "D:\\prog\\进户收费.rpt");
    EXPECT_EQ(job.connectText, "DSN = Tesmaro;UID = ;PWD =");
    EXPECT_EQ(job.tableLocation, "进户收费_P1");
    EXPECT_TRUE(job.formulas.empty());
    EXPECT_TRUE(job.selectionFormula.isEmpty());
    EXPECT_EQ(job.action, 1);
}

TEST_F(MoveInStatementTest, AJobIsRefusedOutsideTheGrammarOrWithAnUnknownReport)
{
    RecordingCanvas printer;
    ReportJob job;
    job.reportFile = "C:\\prog\\进户收费.rpt";
    job.tableLocation = "进户收费_t";
    job.action = 1;
    CreateMoveInStatementView(db(), "进户收费_t", "01", household);
    // Each refusal changes one property of a job that otherwise runs and is undone before the
    // next, so each throw has a single cause. Even a formula on an existing column is refused.
    job.selectionFormula = "{进户收费_t.ZF_je} > 0";
    EXPECT_THROW(RunReport(db(), job, printer), ReportError);
    job.selectionFormula.clear();
    job.tableLocation = "进户收费_t WHERE 1=1";
    EXPECT_THROW(RunReport(db(), job, printer), ReportError);
    job.tableLocation = "进户收费_t";
    job.reportFile = "无此报表.rpt";
    EXPECT_THROW(RunReport(db(), job, printer), ReportError);
    job.reportFile = "进户收费.rpt";
    // Action 0 checks the job but draws nothing; action 1 prints and returns 2, matching the
    // household's two WYZF rows. The report is found by its bare file name, without a folder.
    job.action = 0;
    EXPECT_EQ(RunReport(db(), job, printer), 0);
    EXPECT_TRUE(printer.documents().empty());
    job.action = 1;
    EXPECT_EQ(RunReport(db(), job, printer), 2);
}
