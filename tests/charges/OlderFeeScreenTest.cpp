/*
 * Tests the older move-in fee screen from listing households to entering payment dates, saving
 * them and printing reports. Households go straight into the database under offices 10 and 107,
 * and a test opens the screen on one office and calls the handlers that keys and clicks would
 * reach. A household without a payment date is listed as unpaid; one with a date appears under the
 * correcting option, Option5. The report jobs are checked first as plain texts without a database,
 * then by printing them from the screen's panel on a recording canvas.
 */
#include "ChargesFixture.h"

#include "charges/movein_charges/frm新进户收费处理.h"
#include "platform/Clock.h"

class OlderFeeScreenTest : public ChargesFixture {
protected:
    void SetUp() override
    {
        ChargesFixture::SetUp();
        // The clock stands still before a screen is created, so dates the screen takes from it do
        // not depend on the day of the run.
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '十号', 0, 'D1')");
        // The code 107 begins with 10, so matching an office by the start of its code would mix
        // the two.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('107', '一零七', 0, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES ('11', '已停', 0, 'D1', '2020-01-01')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        b10 = db().insert("INSERT INTO 楼表 (管理处, 路, 号) VALUES ('10', '阳光路', '1')", {}, "L_ID");
        b107 = db().insert("INSERT INTO 楼表 (管理处, 路, 号) VALUES ('107', '阳光路', '2')", {}, "L_ID");
    }
    void TearDown() override
    {
        // Released in reverse order of SetUp, before the base fixture is taken down.
        clock_.reset();
        ChargesFixture::TearDown();
    }
    // An empty paidOn is stored as Null, which makes the household unpaid. The fee is 300 and the
    // move-in date 2026-01-02, a date the arrears report filters on later.
    qint64 household(qint64 building, const QString& room, const QString& name, const QString& paidOn = {})
    {
        // The nature '01' has its name in FWXZK, which is how the grid arrives at "01 住宅".
        const qint64 roomId = db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, ?, '01')", {building, room}, "S_ID");
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, ZH_yszf, zh_skrq, 进户日期) VALUES (?, '新进户', ?, 300, ?, '2026-01-02')",
                           {roomId, name, paidOn.isEmpty() ? QVariant() : QVariant(paidOn)}, "ZH_ID");
    }
    std::unique_ptr<frm新进户收费处理> open(const QString& office)
    {
        auto s = std::make_unique<frm新进户收费处理>();
        s->Combo1->setListIndex(s->Combo1->findText(office));
        return s;
    }
    // 13 is the Enter key. It takes the typed text into the grid's current row, so the caller must
    // be on the right row already.
    static void enterDate(frm新进户收费处理& s, const QString& text)
    {
        s.MaskedEdit1->setText(text);
        s.MaskedEdit1_KeyPress(13);
    }
    // Ids of the buildings in offices 10 and 107, filled in SetUp; a household has to hang under
    // one of them.
    qint64 b10 = 0, b107 = 0;
    std::unique_ptr<FixedClock> clock_;
};

TEST_F(OlderFeeScreenTest, OfficesAreCurrentResidentialOnesAndCodesAreTakenWhole)
{
    household(b10, "101", "十号户");
    household(b107, "101", "一零七户");
    auto s = open("10 十号");
    QStringList offices;
    for (int i = 0; i < s->Combo1->ListCount(); ++i) offices << s->Combo1->List(i);
    // 11 is missing because its end date has passed.
    EXPECT_EQ(offices, QStringList({"07 七号管理处", "10 十号", "107 一零七"}));
    ASSERT_EQ(s->Grid1LastRow(), 1);
    EXPECT_EQ(s->Grid1->textMatrix(1, frm新进户收费处理::ColName), "十号户");
    EXPECT_EQ(s->Grid1->textMatrix(1, frm新进户收费处理::ColAddress), "阳光路1号101室");
    EXPECT_EQ(s->Grid1->textMatrix(1, frm新进户收费处理::ColNature), "01 住宅");
    EXPECT_EQ(s->Grid1->textMatrix(1, frm新进户收费处理::ColFee), "300.00");
    // Index 2 is office 107 in the list above. One row afterwards means the grid was refilled, not
    // added to.
    s->Combo1->setListIndex(2);
    ASSERT_EQ(s->Grid1LastRow(), 1);
    EXPECT_EQ(s->Grid1->textMatrix(1, frm新进户收费处理::ColName), "一零七户");
}

TEST_F(OlderFeeScreenTest, DatesAreCopiedDownWithTheArrowKeysAndSaved)
{
    const qint64 a = household(b10, "101", "甲");
    const qint64 b = household(b10, "102", "乙");
    const qint64 c = household(b10, "103", "丙");
    auto s = open("10 十号");
    ASSERT_EQ(s->Grid1LastRow(), 3);
    enterDate(*s, "2026-3-1");   // a hyphen date stays as typed
    // No row has been selected by hand: the listing starts on row 1, and Down moves the editing to
    // the next row.
    s->MaskedEdit1_KeyDown(Qt::Key_Down);
    enterDate(*s, "2026/03/02");
    s->MaskedEdit1_KeyDown(Qt::Key_Down);
    // February has no 30th, so the date is refused and row 3 stays empty.
    enterDate(*s, "2026/02/30");
    EXPECT_EQ(messages_.texts(), QStringList({"非法日期"}));
    s->MaskedEdit1_KeyDown(Qt::Key_Down);
    EXPECT_EQ(s->Grid1->row(), 3) << "the down arrow on the last row does nothing";
    EXPECT_EQ(s->Grid1->textMatrix(1, frm新进户收费处理::ColPaid), "2026-3-1");
    EXPECT_EQ(s->Grid1->textMatrix(3, frm新进户收费处理::ColPaid), "");

    // A collection recorded elsewhere after the listing is kept and named.
    exec("UPDATE 业主表 SET zh_skrq = '2026-03-10' WHERE ZH_ID = ?", {b});
    messages_.clear();
    s->Command2_Click();
    // 乙 was listed without a date but has one by the time of saving, so the row is skipped and
    // named. The other two rows of the same save still go through.
    EXPECT_EQ(messages_.texts(), QStringList({"下列业户的收款日期已被修改，未保存：\n乙"}));
    const Rows rows = db().query("SELECT zh_skrq, CZY_ID FROM 业主表 WHERE ZH_ID IN (?, ?, ?) ORDER BY ZH_ID", {a, b, c});
    // The typed 2026-3-1 is stored in the padded form, although the grid kept it as typed.
    EXPECT_EQ(rows[0].text("zh_skrq"), "2026-03-01");
    EXPECT_EQ(rows[0].text("CZY_ID"), "1001");
    EXPECT_EQ(rows[1].text("zh_skrq"), "2026-03-10");
    EXPECT_TRUE(rows[2].isNull("zh_skrq"));
    EXPECT_EQ(rows[2].text("CZY_ID"), "1001") << "every listed row is written";
    EXPECT_EQ(s->Grid1LastRow(), 1) << "the refresh lists the unpaid household only";
}

TEST_F(OlderFeeScreenTest, CollectedListingChecksItsDates)
{
    household(b10, "101", "甲", "2026-03-01");
    auto s = open("10 十号");
    // setChecked emits no clicked signal, so the handler is called by hand below.
    s->Option5->setChecked(true);
    s->Text1[0]->setText("2026/02/30");
    s->Option5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"查询日期非法"}));
    // The second date is left as the screen filled it; the household appears because 2026-03-01
    // lies within that range.
    s->Text1[0]->setText("2026/03/01");
    s->Option5_Click();
    ASSERT_EQ(s->Grid1LastRow(), 1);
    EXPECT_EQ(s->Grid1->textMatrix(1, frm新进户收费处理::ColPaid), "2026/03/01");
    messages_.clear();
    // Clicking a collected row asks before its date may be changed. After No the edit still holds
    // x, so the row's date was not loaded.
    messages_.answer(vb::vbNo);
    s->MaskedEdit1->setText("x");
    s->Grid1->setRow(1);
    s->Grid1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确定要修改所选定的收款日期?"}));
    EXPECT_EQ(s->MaskedEdit1->text(), "x");
}

#include "charges/movein_charges/OlderFeeReports.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"

// OlderFeeReportJob builds a job from its arguments alone, so this needs neither fixture nor
// database.
TEST(OlderFeeReports, JobsCarryTheFormulasAndSelections)
{
    // Each report appears with and without a date range. Charged and arrears leave tjrq empty,
    // while the item report fills it with the range or 〖全部〗. Arrears by date filters on 进户日期,
    // because the charge date of those households is Null and could match no range.
    const struct {
        OlderFeeReport report;
        bool byDate;
        const char* file;
        const char* tjrq;
        const char* selection;
    } cases[] = {
        {OlderFeeReport::Charged, false, "D:\\prog\\新进户收费汇总.rpt", "",
         "NOT ISNULL({业主表.ZH_yszf}) AND not isnull({业主表.开始收费日期})"},
        {OlderFeeReport::Charged, true, "D:\\prog\\新进户收费汇总.rpt", "",
         "NOT ISNULL({业主表.ZH_yszf}) AND {业主表.开始收费日期} IN DATE(2026,01,01) TO DATE(2026,01,31)"},
        {OlderFeeReport::InArrears, false, "D:\\prog\\新进户欠帐汇总.rpt", "", "NOT ISNULL({业主表.ZH_yszf}) AND ISNULL({业主表.开始收费日期})"},
        {OlderFeeReport::InArrears, true, "D:\\prog\\新进户欠帐汇总.rpt", "",
         "NOT ISNULL({业主表.ZH_yszf}) AND ISNULL({业主表.开始收费日期}) AND {业主表.进户日期} IN DATE(2026,01,01) TO DATE(2026,01,31)"},
        {OlderFeeReport::ByItem, false, "D:\\prog\\进户收费项目.rpt", "tjrq='〖全部〗'", "NOT ISNULL({业主表.开始收费日期})"},
        {OlderFeeReport::ByItem, true, "D:\\prog\\进户收费项目.rpt", "tjrq='2026,01,01 - 2026,01,31'",
         "NOT ISNULL({业主表.开始收费日期}) AND {业主表.开始收费日期} IN DATE(2026,01,01) TO DATE(2026,01,31)"},
    };
    for (const auto& c : cases) {
        // Both dates are passed even when byDate is false, and then they must not turn up in the
        // selection. Their comma form goes unchanged into DATE(...).
        const ReportJob job = OlderFeeReportJob(c.report, "10 十号", c.byDate, "2026,01,01", "2026,01,31", "D:\\prog");
        EXPECT_EQ(job.reportFile.toStdString(), c.file);
        EXPECT_EQ(job.formulas.at(0), "gyd='【10 十号】'");
        EXPECT_EQ(job.formulas.at(1).toStdString(), c.tjrq);
        EXPECT_EQ(job.selectionFormula.toStdString(), c.selection);
        EXPECT_EQ(job.connectText, "DSN = Tesmaro;UID = ;PWD =");
        EXPECT_EQ(job.action, 1);
        // Matching as text is not enough: the selection must also be accepted by the program's own
        // formula parser.
        EXPECT_NO_THROW(ParseSelectionFormula(job.selectionFormula)) << c.selection;
    }
}

TEST_F(OlderFeeScreenTest, ThePrintPanelRunsTheChosenReportForTheOffice)
{
    // The layouts are registered here before the first report is run.
    RegisterOlderFeeLayouts();
    const qint64 a = household(b10, "101", "甲", "2026-01-05");
    household(b10, "102", "乙");
    household(b107, "101", "别处", "2026-01-06");
    // The charged report selects on 开始收费日期, which the household helper leaves unset; zh_skrq alone
    // would not bring 甲 into it. 乙 keeps Null there and so counts as in arrears.
    exec("UPDATE 业主表 SET 开始收费日期 = '2026-01-10' WHERE ZH_ID = ?", {a});
    RecordingCanvas printer;
    PrinterOverride over(printer);
    auto s = open("10 十号");
    // This button opens the panel, and Command4 does the printing.
    s->Command3_Click();
    EXPECT_FALSE(s->Picture1->isHidden());
    s->Command4_Click();
    EXPECT_TRUE(printer.documents().empty()) << "no option chosen: nothing printed";
    s->Option2->setChecked(true);
    s->Command4_Click();
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.texts().contains("甲"));
    EXPECT_FALSE(printer.texts().contains("乙")) << "charged households only";
    EXPECT_FALSE(printer.texts().contains("别处")) << "the office comes from gyd";
    // Emptied so that the checks below see the second report's texts alone.
    printer.clear();
    // Option1 is the arrears report, Option2 above the charged one. With Check1 the range applies,
    // and it contains 乙's move-in date 2026-01-02.
    s->Option1->setChecked(true);
    s->Check1->setChecked(true);
    s->MaskedEdit2[0]->setText("2026,01,01");
    s->MaskedEdit2[1]->setText("2026,01,31");
    s->Command4_Click();
    EXPECT_TRUE(printer.texts().contains("乙"));
    EXPECT_TRUE(printer.texts().contains("300.00"));
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
}

TEST_F(OlderFeeScreenTest, EnterInTheToDateListsOnlyWhileCorrecting)
{
    household(b10, "101", "甲", "2026-03-01");
    auto s = open("10 十号");
    s->Text1[0]->setText("2026/03/01");
    s->Text1[1]->setText("2026/03/31");
    // The first argument is the index in Text1, here the to-date, and 13 is Enter. The sole
    // household is already paid, so the unpaid listing is empty before and after.
    s->Text1_KeyPress(1, 13);
    EXPECT_EQ(s->Grid1LastRow(), 0) << "under 收费处理 Enter in the to-date does nothing";
    s->Option5->setChecked(true);
    s->Text1_KeyPress(1, 13);
    // The payment date equals the from-date, so the start of the range is included.
    EXPECT_EQ(s->Grid1LastRow(), 1);
}
