/*
 * Checks printing from the receivables screen: CmdPrint_Click tests the selection, makes the
 * notices that do not exist yet, copies those to be printed into a work table and passes its name
 * on through ShowMergedBill. The tests put a recorder in place of that hook and read the work
 * table back. The suffix, the bill fields and the hooks are globals that outlive a test, so they
 * are reset around it.
 */
#include "NoticeFixture.h"

#include "receivables/Frm应收款处理.h"
#include "receivables/NoticePrint.h"
#include "shell/MergedBillHandOff.h"

namespace {

class NoticePrintTest : public NoticeFixture {
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        // A suffix left by an earlier test would break the checks that a stopped print sets none.
        gWorkTableSuffix.clear();
        gBillFields = {};
        ShowMergedBill = [this](const MergedBillRequest& r) { shown.push_back(r); };
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it has to go before the fixture is destroyed.
        ShowMergedBill = nullptr;
        NoticeFixture::TearDown();
    }

    // The screen on estate 01 with all its buildings, every household, item 001 and nature 01 selected.
    std::unique_ptr<Frm应收款处理> screenWithSelection(const QString& first = "202601", const QString& last = "202603")
    {
        auto screen = std::make_unique<Frm应收款处理>();
        screen->cobGYD->setListIndex(0);
        screen->Check1->setChecked(true);
        screen->List4->selectAll();
        screen->List2->item(0)->setSelected(true);
        screen->List3->item(0)->setSelected(true);
        screen->Text5[0]->setText(first);
        screen->Text5[1]->setText(last);
        return screen;
    }

    // The work table's notices as "room month amount nature-name" in sequence order.
    QStringList workTable(const QString& suffix)
    {
        QStringList out;
        // The table name changes with each print and cannot be bound as a parameter, so it is
        // joined into the text. A notice for a single month has an empty end month and reads
        // "202601-".
        for (const Row& r : db().query("SELECT DZ, Cny, CNY1, JinE, FWXZ_XZ FROM " + MergedBillWorkTable(suffix)
                                       + " ORDER BY XH"))
            out << QStringLiteral("%1 %2-%3 %4 %5")
                       .arg(r.text("DZ"), r.text("Cny"), r.text("CNY1"),
                            Money::fromVariant(r.value("JinE")).value_or(Money()).toString(), r.text("FWXZ_XZ"));
        return out;
    }

    std::vector<MergedBillRequest> shown;
};

TEST_F(NoticePrintTest, ChecksStopThePrintBeforeAnythingIsMade)
{
    const qint64 a = addHousehold("101", "甲");
    addRow(a, "001", "202601", "10");
    // Each case breaks one thing in an otherwise valid selection. For months, nullptr leaves the
    // merge box unticked, while "" ticks it with no number entered.
    struct Case {
        const char* first;
        const char* last;
        bool items, natures, households;
        const char* months;   // Text7 with 按月份合并 ticked, or nullptr
        const char* message;
    } cases[] = {
        {"2026-1", "202603", true, true, true, nullptr, "年月非法！"},
        {"202601", "202613", true, true, true, nullptr, "年月非法！"},
        {"202601", "202603", false, true, true, nullptr, "请选择收费项目！"},
        {"202601", "202603", true, false, true, nullptr, "请选择房屋性质！"},
        {"202601", "202603", true, true, false, nullptr, "请选择室信息！"},
        {"202601", "202603", true, true, true, "", "合并月份数必须是大于0的整数！"},
        {"202601", "202603", true, true, true, "0", "合并月份数必须是大于0的整数！"},
        {"202601", "202603", true, true, true, "-1", "合并月份数必须是大于0的整数！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto screen = screenWithSelection(c.first, c.last);
        if (!c.items) screen->List2->clearSelection();
        if (!c.natures) screen->List3->clearSelection();
        if (!c.households) screen->List4->clearSelection();
        screen->Check5->setChecked(c.months != nullptr);
        if (c.months) screen->Text7->setText(c.months);
        messages_.clear();
        screen->CmdPrint_Click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].title, "系统提示");
        EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
        // A stopped print leaves no trace: no notice, no request and no work table name.
        EXPECT_TRUE(notices().isEmpty());
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(gWorkTableSuffix.isEmpty());
    }
}

TEST_F(NoticePrintTest, PrintMakesTheNoticesAndListsTheSelectionInAddressRoomAndMonthOrder)
{
    // Rooms 1001 and 99 tell numeric order from text order, since as text "1001" would come before
    // "99".
    const qint64 far = addHousehold("1001", "远");
    const qint64 near = addHousehold("99", "近");
    const qint64 shop = addHousehold("5", "铺", QVariant(), "02");
    const qint64 gone = addHousehold("7", "退", QVariant(), "01", "已退户");
    const qint64 other = addHousehold("12", "外", QVariant(), "01", "新进户", addBuilding("01", "长江路", "12"));
    // February is added before January, so the month order expected below cannot come from the
    // order of insertion.
    for (qint64 h : {far, near, shop, gone, other}) {
        addRow(h, "001", "202602", "20");
        addRow(h, "001", "202601", "10");
    }
    // Notices of other items, of a month outside the range and of a moved-out household stay out.
    exec("INSERT INTO HBDD (ZH_ID, S_sh, ZJ_CNY, JinE, LXTJ, FWXZ_DH) VALUES (?, '99', '202601', 5, '001,002', '01')",
         {near});
    exec("INSERT INTO HBDD (ZH_ID, S_sh, ZJ_CNY, JinE, LXTJ, FWXZ_DH) VALUES (?, '99', '202604', 5, '001', '01')",
         {near});
    exec("INSERT INTO HBDD (ZH_ID, S_sh, ZJ_CNY, JinE, LXTJ, FWXZ_DH) VALUES (?, '7', '202601', 5, '001', '01')",
         {gone});

    auto screen = screenWithSelection();
    screen->CmdPrint_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // Three were stored above; eight are new, two months for each of four households. The
    // moved-out one gets none. The shop gets its two although its nature is not selected, and they
    // are merely left out of the print.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM HBDD").toInt(), 3 + 8);   // the shop's notices too
    ASSERT_EQ(shown.size(), 1u);
    // Made of the post code P1 and the time 2026-03-15 10:30:00.
    EXPECT_EQ(shown[0].workTableSuffix, "_P120260315103000");
    EXPECT_EQ(gWorkTableSuffix, shown[0].workTableSuffix);
    EXPECT_EQ(workTable(gWorkTableSuffix),
              (QStringList{"甲路5号99室 202601- 10.00 住宅", "甲路5号99室 202602- 20.00 住宅",
                           "甲路5号1001室 202601- 10.00 住宅", "甲路5号1001室 202602- 20.00 住宅",
                           "长江路12号12室 202601- 10.00 住宅", "长江路12号12室 202602- 20.00 住宅"}));
    EXPECT_EQ(screen->StatusBar1->panelText(7), "就绪");

    // A second print of the same selection in the same second makes nothing new, takes a table of
    // its own and drops the first.
    const QString first = gWorkTableSuffix;
    screen->CmdPrint_Click();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM HBDD").toInt(), 11);
    ASSERT_EQ(shown.size(), 2u);
    // The clock has not moved on, so the plain name is taken and a counter is added.
    EXPECT_EQ(gWorkTableSuffix, first + "_2");
    EXPECT_EQ(workTable(gWorkTableSuffix).size(), 6);
    EXPECT_FALSE(db().tableExists(MergedBillWorkTable(first)));
}

TEST_F(NoticePrintTest, MergedNoticesArePrintedByTheirFirstMonth)
{
    const qint64 a = addHousehold("101", "甲");
    addRow(a, "001", "202602", "20");
    addRow(a, "001", "202604", "30");
    auto screen = screenWithSelection("202601", "202604");
    screen->Check5->setChecked(true);
    screen->Text7->setText("3");
    screen->CmdPrint_Click();
    // Blocks of three months are counted from the start of the range, so the February row prints
    // as 202601-202603. The next block is cut off at the end of the range and covers 202604 alone.
    EXPECT_EQ(workTable(gWorkTableSuffix),
              (QStringList{"甲路5号101室 202601-202603 20.00 住宅", "甲路5号101室 202604-202604 30.00 住宅"}));
}

TEST_F(NoticePrintTest, HeaderValuesComeFromTheOfficeAndAreEmptiedWhenItIsMissing)
{
    exec("UPDATE 设置管理处 SET 办公地址 = '甲路1号', 联系电话1 = '111', 联系电话2 = NULL WHERE GYD_DH = '01'");
    BillFields fields;
    // Only the first six fields belong to the notice; this seventh one must come through both
    // calls unchanged.
    fields[6] = {"X", "kept"};
    SetNoticeBillFields(db(), "01", QDate(2026, 3, 15), fields);
    // A NULL phone number becomes an empty text, and the print date carries no leading zeros.
    const std::pair<QString, QString> expected[6] = {{"GLC", "一号管理处"}, {"GLCDZ", "甲路1号"}, {"YWDH", "111"},
                                                     {"BXDH", ""},          {"JKRQ", ""},         {"DYRQ", "打印日期:2026-3-15"}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(fields[size_t(i)].key, expected[i].first);
        EXPECT_EQ(fields[size_t(i)].value, expected[i].second);
    }
    // No office has this code. The keys stay but the values are emptied, the print date too, so
    // nothing of the previous office is left on the bill.
    SetNoticeBillFields(db(), "99", QDate(2026, 3, 15), fields);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(fields[size_t(i)].key, expected[i].first);
        EXPECT_EQ(fields[size_t(i)].value, "");
    }
    EXPECT_EQ(fields[6].value, "kept");
}

TEST_F(NoticePrintTest, SuffixKeepsOnlyPlainPostCodes)
{
    const QDateTime at(QDate(2026, 3, 15), QTime(10, 30, 0));
    EXPECT_EQ(NoticeWorkTableSuffix(db(), "P_1", at), "_P_120260315103000");
    // The suffix becomes part of a table name in SQL text. A code with other characters is
    // therefore replaced as a whole by "post", not trimmed, and so is an empty one.
    EXPECT_EQ(NoticeWorkTableSuffix(db(), "P'1; DROP TABLE HBDD", at), "_post20260315103000");
    EXPECT_EQ(NoticeWorkTableSuffix(db(), "", at), "_post20260315103000");
}

TEST_F(NoticePrintTest, ThePrinterIsChosenBeforeAnyNoticeIsNumberedAndACancelMakesNone)
{
    const qint64 a = addHousehold("101", "甲");
    addRow(a, "001", "202601", "10");
    // The cancel runs first: it leaves no notices behind, so the second pass also starts without
    // any.
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        int asked = 0;
        ReadyMergedBill = [&] {
            ++asked;
            // Checked inside the hook, at the moment the printer is asked for; after the print it
            // would be too late to tell the order.
            EXPECT_TRUE(notices().isEmpty());
            return chosen;
        };
        auto screen = screenWithSelection();
        screen->CmdPrint_Click();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(notices().isEmpty(), !chosen);
        EXPECT_EQ(shown.size(), chosen ? 1u : 0u);
        EXPECT_EQ(gWorkTableSuffix.isEmpty(), !chosen);
    }
    // The hook refers to local variables of the loop, so it must not stay set after them.
    ReadyMergedBill = nullptr;
}

} // namespace
