/*
 * Follows a fee change request from draft to applied charge and checks what each step leaves in
 * the tables. The first two tests need no database: they derive a state from dates and compute
 * amounts. The others run on the fixture, whose helpers insert rows directly or go through
 * SaveRequest, then read the result back by SQL. A request is saved, submitted, decided and
 * processed in that order, or voided on the way; a step that comes too late answers with done
 * false and the request's present state. A second connection plays the other workstation.
 */
#include "ChangeRequestFixture.h"

#include "charges/standard_changes/NewAmounts.h"

using namespace approval_system;

// The rows fix the precedence: a void date wins over everything, then a missing submit date, then
// a missing decision date, then the approved flag. A process date counts only for an agreed
// request, so the last row, processed but not agreed, is still Rejected. The fourth row has a
// decision and agreement but no submit date, and stays Unsubmitted.
TEST(ChangeRequestStates, TheFirstConditionThatHoldsNamesTheState)
{
    const struct {
        const char *submitted, *decided, *processed, *voided;
        bool agreed;
        RequestState state;
    } cases[] = {
        {"", "", "", "2024-03-01", false, RequestState::Voided},
        {"2024-03-01", "2024-03-02", "", "2024-03-03", true, RequestState::Voided},
        {"", "", "", "", false, RequestState::Unsubmitted},
        {"", "2024-03-02", "", "", true, RequestState::Unsubmitted},
        {"2024-03-01", "", "", "", true, RequestState::InApproval},
        {"2024-03-01", "2024-03-02", "", "", true, RequestState::Approved},
        {"2024-03-01", "2024-03-02", "2024-03-05", "", true, RequestState::Processed},
        {"2024-03-01", "2024-03-02", "", "", false, RequestState::Rejected},
        {"2024-03-01", "2024-03-02", "2024-03-05", "", false, RequestState::Rejected},
    };
    for (const auto& c : cases) {
        ChangeRequestRecord q;
        q.submitDate = c.submitted;
        q.approvalDate = c.decided;
        q.processDate = c.processed;
        q.voidDate = c.voided;
        q.approved = c.agreed;
        EXPECT_EQ(DeriveState(q), c.state) << c.submitted << '|' << c.decided << '|' << c.processed << '|' << c.voided;
    }
    // The text for Approved also says that the request is not yet processed, since a processed one
    // has a state of its own.
    EXPECT_EQ(StateText(RequestState::Approved), "审批通过，未处理");
    EXPECT_EQ(StateText(RequestState::Rejected), "审批未通过");
}

TEST(ChangeRequestAmounts, ProductsAreRoundedOrCutAtTheChosenPrecision)
{
    // The parse result is dereferenced without a check, so each text in the table has to be a
    // valid decimal.
    const auto dec = [](const char* text) { return *Decimal::parse(QString::fromUtf8(text)); };
    const struct {
        const char *price, *area;
        const char* expected[6];   // 元 rounded, 元 cut, 角 rounded, 角 cut, 分 rounded, 分 cut
    } cases[] = {
        {"0.123456", "100", {"12", "12", "12.3", "12.3", "12.35", "12.34"}},
        {"1.2996", "100", {"130", "130", "130.0", "129.9", "129.96", "129.96"}},
        {"1.35", "95.6", {"129", "129", "129.1", "129.0", "129.06", "129.06"}},
        {"0", "95.6", {"0", "0", "0.0", "0.0", "0.00", "0.00"}},
    };
    // The index i walks the six expected texts in pairs: i / 2 is the precision and an even i
    // means rounded. So i = 3 is 角 cut, which for 12.3456 gives 12.3. The cast relies on the
    // enumerators running 元, 角, 分 from zero.
    for (const auto& c : cases)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(NewAmountText(NewAmount(dec(c.price), dec(c.area), AmountPrecision(i / 2), i % 2 == 0)),
                      c.expected[i])
                << c.price << " × " << c.area << " case " << i;
    // A room without an area: "0" rounded, and nothing once cut.
    EXPECT_EQ(NewAmountText(NewAmount(dec("1.5"), std::nullopt, AmountPrecision::Fen, true)), "0");
    EXPECT_FALSE(NewAmount(dec("1.5"), std::nullopt, AmountPrecision::Fen, false).has_value());
    // The difference is new minus old, and a missing new amount counts as zero: 0 − 88.5 = −88.50.
    EXPECT_EQ(AmountDifference(std::nullopt, *Money::parse(u"88.5")).toString(), "-88.50");
    EXPECT_EQ(AmountDifference(Money::fromInteger(130), Money()).toString(), "130.00");
    EXPECT_EQ(PrecisionLabel(AmountPrecision::Yuan, true, "四舍五入"), "金额：元 四舍五入");
    // The wording passed in appears in the label when rounding. When cutting, the label takes its
    // own words, here 去厘, although 四舍五入 was passed.
    EXPECT_EQ(PrecisionLabel(AmountPrecision::Fen, false, "四舍五入"), "金额：分 去厘");
}

using ChangeRequestDataTest = ChangeRequestFixture;

// Each request differs from its neighbours in one respect, so a wrong condition shows up as one
// letter too many or too few. G belongs to another office and H has an item code that is not added
// here; neither may appear in any list.
TEST_F(ChangeRequestDataTest, RegisterFiltersAroundTheMonthsEnd)
{
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('09', '旧项目', '日常收费', '2023-12-31')");
    const QVariant none;
    const qint64 a = insertRequest("A", "2024-03-01");
    const qint64 b = insertRequest("B", "2024-02-29", "2024-02-29");
    const qint64 c = insertRequest("C", "2024-02-29", "2024-02-29", "2024-02-29", 1);
    const qint64 d = insertRequest("D", "2024-02-01", "2024-02-29", "2024-03-01", 0);
    const qint64 e = insertRequest("E", "2024-01-10", none, none, none, none, "2024-01-11");
    insertRequest("F", "2024-04-01", "2024-04-01", "2024-04-01", 1, "2024-04-02");
    insertRequest("G", "2024-03-01", none, none, none, none, none, "08");
    insertRequest("H", "2024-03-01", none, none, none, none, none, "07", "99");
    const qint64 i = insertRequest("I", "2024-02-10", none, none, none, none, none, "07", "09");
    // J is inserted like A and then given another 签报类型, so its type alone has to keep it out of
    // the lists.
    exec("UPDATE 签报情况表 SET 签报类型 = '其他' WHERE ID = ?", {insertRequest("J", "2024-03-01")});

    const QDate today(2024, 3, 31);
    // The ids are collected in the order the query returns them, so the comparisons below check
    // the sorting as well as the selection.
    const auto ids = [&](RequestFilter f, QDate from = {}, QDate to = {}) {
        std::vector<qint64> out;
        for (const ChangeRequestRecord& q : RequestsOfOffice(db(), "07", f, today, from, to)) out.push_back(q.id);
        return out;
    };
    EXPECT_EQ(ids(RequestFilter::Default), (std::vector<qint64>{a, b, d, e, i}));
    // E is voided but was never submitted, and this filter still lists it.
    EXPECT_EQ(ids(RequestFilter::Unsubmitted), (std::vector<qint64>{a, e, i}));
    EXPECT_EQ(ids(RequestFilter::InApproval), (std::vector<qint64>{b}));
    EXPECT_EQ(ids(RequestFilter::Unprocessed), (std::vector<qint64>{c}));
    // The range goes by the draft date and includes both ends: B and C lie on the first day and A
    // on the last. D was submitted and decided inside the range but drafted on 2024-02-01, so it
    // is left out.
    EXPECT_EQ(ids(RequestFilter::DateRange, {2024, 2, 29}, {2024, 3, 1}), (std::vector<qint64>{a, b, c}));
    // A missing start date gives an empty list, not a range open to the past.
    EXPECT_TRUE(ids(RequestFilter::DateRange, {}, {2024, 3, 1}).empty());
    const auto listed = RequestsOfOffice(db(), "07", RequestFilter::Unsubmitted, today);
    EXPECT_EQ(DeriveState(listed[1]), RequestState::Voided);
    EXPECT_EQ(listed[2].itemName, "旧项目");
}

// A number is the year, the month and a running part padded to six digits. Both the stored 流水号 and
// the numbers already in use have to be respected, or two requests could share one.
TEST_F(ChangeRequestDataTest, NumbersTakeTheFirstFreeRunningNumber)
{
    EXPECT_EQ(NextRequestNumber(db(), 2024, "03"), "2024-03-000001");
    insertRequest("2024-03-000001", "2024-03-01");
    insertRequest("2024-03-000002", "2024-03-01");
    EXPECT_EQ(NextRequestNumber(db(), 2024, "03"), "2024-03-000003");
    // With 流水号 at 4 and the number ending in 000005 taken, the next is 000006. The unused 000003
    // and 000004 are not filled in.
    exec("UPDATE 签报情况表 SET 流水号 = 4 WHERE 文号字 = '2024-03-000001'");
    insertRequest("2024-03-000005", "2024-03-01");
    EXPECT_EQ(NextRequestNumber(db(), 2024, "03"), "2024-03-000006");
    // Six digits are a minimum width: after 999999 the running part grows to seven digits and
    // neither wraps nor is cut.
    exec("UPDATE 签报情况表 SET 流水号 = 999999 WHERE 文号字 = '2024-03-000001'");
    EXPECT_EQ(NextRequestNumber(db(), 2024, "03"), "2024-03-1000000");
}

TEST_F(ChangeRequestDataTest, SavingTwiceKeepsOneRequestAndUpdatesItsLines)
{
    const SaveAnswer first =
        saveNew({line(roomId, "80.00", "88.3", "8.30", "1.0", "A1"), line(room2, "0", "60.0", "60.00", "1.0")});
    // The size has to be asserted before lineIds[1] is used below. The ids come back in the order
    // of the lines passed in, which is how the caller matches them.
    ASSERT_EQ(first.lineIds.size(), 2u);
    const ChangeRequestRecord& q = *first.request;
    EXPECT_EQ(q.number, "2024-03-000001");
    EXPECT_EQ(q.draftDate, "2024-03-15");
    EXPECT_EQ(q.department, "01");
    EXPECT_EQ(q.drafter, "张敏");
    EXPECT_EQ(q.effectiveDate, "2024-04-01");
    EXPECT_EQ(DeriveState(q), RequestState::Unsubmitted);

    // Another workstation deleted the second line meanwhile: it is written again.
    exec("DELETE FROM 日常收费标准调整签报明细 WHERE ID = ?", {first.lineIds[1]});
    std::vector<LineToSave> lines{line(roomId, "80.00", "90", "10.00", "1.0", "A1"), line(room2, "0", "61", "61")};
    // A line with an id is meant as an update of that row. The first id still exists and is kept;
    // the second points to the deleted row, so the save has to insert the line and answer with a
    // new id.
    lines[0].id = first.lineIds[0];
    lines[1].id = first.lineIds[1];
    RequestToSave again = request(lines, q.id);
    again.title = "调价二";
    // A request saved again without a calculation mode keeps the stored one, as the check on
    // 建筑面积×单价 below shows.
    again.calculation.reset();
    const SaveAnswer second = SaveRequest(db(), again);
    ASSERT_TRUE(second.done);
    EXPECT_EQ(second.lineIds[0], first.lineIds[0]);
    EXPECT_NE(second.lineIds[1], first.lineIds[1]);
    EXPECT_EQ(count("签报情况表"), 1);
    EXPECT_EQ(count("日常收费标准调整签报明细"), 2);
    EXPECT_EQ(second.request->title, "调价二");
    EXPECT_EQ(second.request->calculation, "建筑面积×单价");
    const auto saved = LinesOfRequest(db(), q.number);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].newAmount.toString(), "90.00");
    // A price saved as 1.0 reads back as 1, without trailing zeros. The second line was saved
    // without a price this time and reads back with none, not with zero.
    EXPECT_EQ(saved[0].unitPrice->toPlainString(), "1");
    EXPECT_EQ(saved[0].gradeCode, "A1");
    EXPECT_EQ(saved[1].difference.toString(), "61.00");
    EXPECT_FALSE(saved[1].unitPrice);

    // A new request saved without a mode keeps 计算方式 empty.
    RequestToSave noMode = request({line(room3, "0", "1", "1")});
    noMode.calculation.reset();
    EXPECT_TRUE(SaveRequest(db(), noMode).done);
    EXPECT_TRUE(db().scalar("SELECT 计算方式 FROM 签报情况表 WHERE 文号字 = '2024-03-000002'").isNull());
}

// The bad amount stands on the second line, behind a good one, so a save that wrote line by line
// would leave traces. The message names the line counted from one, 第 2 行, for the user to find it.
TEST_F(ChangeRequestDataTest, ALineWithoutANewAmountFailsBeforeAnythingIsWritten)
{
    for (const char* bad : {"", "-", "1-2", "12元"}) {
        try {
            SaveRequest(db(), request({line(roomId, "80.00", "88", "8"), line(room2, "0", bad, "0.00")}));
            ADD_FAILURE() << "saved " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("第 2 行")) << e.what();
        }
    }
    EXPECT_EQ(count("签报情况表"), 0);
    EXPECT_EQ(count("日常收费标准调整签报明细"), 0);
}

// The index refuses a second line for the same room, so the save fails after the request and its
// first line were already accepted. Both must be rolled back, otherwise a retry would leave a
// second request behind.
TEST_F(ChangeRequestDataTest, AFailingLastLineLeavesNothingAndTheNextSaveInsertsOneRequest)
{
    refuseDuplicates("日常收费标准调整签报明细", "签报编号, S_ID");
    const auto lines = std::vector<LineToSave>{line(roomId, "80", "88", "8"), line(roomId, "80", "90", "10")};
    EXPECT_THROW(SaveRequest(db(), request(lines)), DbError);
    EXPECT_EQ(count("签报情况表"), 0);
    EXPECT_EQ(count("日常收费标准调整签报明细"), 0);
    exec("DROP INDEX test_refuse_duplicates");
    const SaveAnswer saved = saveNew(lines);
    // The failed save used up no number: the retry still gets 000001.
    EXPECT_EQ(saved.request->number, "2024-03-000001");
    EXPECT_EQ(count("签报情况表"), 1);
    EXPECT_EQ(count("日常收费标准调整签报明细"), 2);
}

TEST_F(ChangeRequestDataTest, EditsAfterAnotherWorkstationSubmittedWriteNothing)
{
    const SaveAnswer saved = saveNew({line(roomId, "80", "88", "8"), line(room2, "0", "60", "60")});
    // A flow in force is needed here. Without one, submitting would approve the request at once,
    // and the state seen below would be Approved instead of InApproval.
    AddFlow(db(), "F1", "01", "2024-01-01", "", {{"D1", "P1", 1}});
    {
        auto other = secondConnection();
        ASSERT_TRUE(SubmitRequest(*other, saved.request->id, "01", QDate(2024, 3, 16)).done);
    }
    std::vector<LineToSave> lines{line(roomId, "80", "99", "19")};
    lines[0].id = saved.lineIds[0];
    // This workstation still believes the request is open. The save must go by the stored state,
    // refuse, and hand that state back so the form can show it.
    const SaveAnswer edit = SaveRequest(db(), request(lines, saved.request->id));
    EXPECT_FALSE(edit.done);
    EXPECT_EQ(edit.state(), RequestState::InApproval);
    const RequestAnswer deleted = DeleteLines(db(), saved.request->id, {saved.lineIds[1]});
    EXPECT_FALSE(deleted.done);
    EXPECT_EQ(deleted.state(), RequestState::InApproval);
    const auto stored = LinesOfRequest(db(), saved.request->number);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].newAmount.toString(), "88.00");

    // While unsubmitted the deletes land.
    const SaveAnswer open = saveNew({line(roomId, "80", "88", "8"), line(room2, "0", "60", "60")});
    EXPECT_TRUE(DeleteLines(db(), open.request->id, {open.lineIds[1]}).done);
    EXPECT_EQ(LinesOfRequest(db(), open.request->number).size(), 1u);
}

// A flow counts from its start date up to, but not including, its end date: one ending on
// 2024-03-16 is already over that day, one ending on the 17th still holds. An empty end date
// leaves it open. With no flow in force the request is approved on submission.
TEST_F(ChangeRequestDataTest, SubmissionTakesTheFlowInForceToday)
{
    const QDate today(2024, 3, 16);
    const struct {
        const char* name;
        const char *from, *until;
        int order;
        bool approvedAtOnce;
    } cases[] = {
        {"no flow", nullptr, nullptr, 0, true},
        {"ended today", "2024-01-01", "2024-03-16", 1, true},
        {"starts tomorrow", "2024-03-17", "", 1, true},
        {"starts today", "2024-03-16", "", 1, false},
        {"ends tomorrow, first step 5", "2023-01-01", "2024-03-17", 5, false},
    };
    for (const auto& c : cases) {
        // The cases share one database, so the flows of the case before have to go first.
        exec("DELETE FROM 签报流程");
        exec("DELETE FROM 签报流程设置");
        if (c.from) {
            // The later step is listed first, so taking the first row would wrongly pick P7. The
            // step with the lowest order, P1, is expected even when that order is 5, and it is
            // written with 顺序 1.
            AddFlow(db(), "F1", "01", c.from, c.until, {{"D1", "P7", c.order + 2}, {"D1", "P1", c.order}});
            // This flow is in force throughout but belongs to department 02, so a submission from
            // department 01 must pass it over.
            AddFlow(db(), "F2", "02", "2020-01-01", "", {{"D9", "P9", 0}});
        }
        const SaveAnswer saved = saveNew({line(roomId, "80", "88", "8")});
        const SubmitAnswer a = SubmitRequest(db(), saved.request->id, "01", today);
        ASSERT_TRUE(a.done) << c.name;
        EXPECT_EQ(a.approvedAtOnce, c.approvedAtOnce) << c.name;
        const Rows steps = db().query("SELECT 部门编号, 岗位编号, 顺序, 流程序, 附加流程, 日期 FROM 签报流转情况表 WHERE 签报文号 = ?",
                                      {saved.request->number});
        const ChangeRequestRecord& q = *a.request;
        EXPECT_EQ(q.submitDate, "2024-03-16") << c.name;
        if (c.approvedAtOnce) {
            EXPECT_TRUE(steps.empty()) << c.name;
            EXPECT_EQ(q.approvalDate, "2024-03-16") << c.name;
            EXPECT_EQ(DeriveState(q), RequestState::Approved) << c.name;
        } else {
            ASSERT_EQ(steps.size(), 1u) << c.name;
            EXPECT_EQ(steps[0].text("岗位编号"), "P1") << c.name;
            EXPECT_EQ(steps[0].toInt("顺序"), 1) << c.name;
            EXPECT_EQ(steps[0].toInt("流程序"), 1) << c.name;
            EXPECT_EQ(steps[0].toInt("附加流程"), 0) << c.name;
            EXPECT_TRUE(steps[0].isNull("日期")) << c.name;
            EXPECT_EQ(DeriveState(q), RequestState::InApproval) << c.name;
        }
        // Submitting again finds it submitted and writes nothing more.
        const SubmitAnswer twice = SubmitRequest(db(), saved.request->id, "01", today.addDays(1));
        EXPECT_FALSE(twice.done);
        EXPECT_EQ(twice.request->submitDate, "2024-03-16");
    }
    // Two of the five cases find a flow and write one step each. The repeated submissions add
    // none.
    EXPECT_EQ(count("签报流转情况表"), 2);
}

TEST_F(ChangeRequestDataTest, AVoidedRequestIsNeverSubmittedOrProcessed)
{
    AddFlow(db(), "F1", "01", "2024-01-01", "", {{"D1", "P1", 1}});
    const SaveAnswer saved = saveNew({line(roomId, "80", "88", "8")});
    {
        auto other = secondConnection();
        EXPECT_TRUE(VoidRequest(*other, saved.request->id, "李", QDate(2024, 3, 16)).done);
    }
    const SubmitAnswer submit = SubmitRequest(db(), saved.request->id, "01", QDate(2024, 3, 16));
    EXPECT_FALSE(submit.done);
    EXPECT_EQ(submit.state(), RequestState::Voided);
    EXPECT_EQ(count("签报流转情况表"), 0);
    // Approved by the outside system all the same: still voided, nothing processed.
    DecideRequest(db(), saved.request->number, "2024-03-17", 1);
    // The update needs no condition because the table holds this one request. With a submit date
    // and a favourable decision it would count as Approved, so the void date alone has to stop the
    // processing.
    exec("UPDATE 签报情况表 SET 提交日期 = '2024-03-16'");
    const RequestAnswer process = ProcessRequest(db(), saved.request->id, "张敏", QDate(2024, 3, 18));
    EXPECT_FALSE(process.done);
    EXPECT_EQ(process.state(), RequestState::Voided);
    EXPECT_EQ(count("WYZJ_TZ"), 0);
    EXPECT_EQ(count("WYDJ"), 0);
}

// Voiding is open before submission and again between approval and processing. In the refused
// cases the request must also keep its own state.
TEST_F(ChangeRequestDataTest, VoidingTakesOnlyUnsubmittedOrApprovedRequests)
{
    const QVariant none;
    const struct {
        const char* name;
        QVariant submitted, decided, agreed, processed;
        bool voids;
    } cases[] = {
        {"unsubmitted", none, none, none, none, true},
        {"in approval", "2024-03-01", none, none, none, false},
        {"approved", "2024-03-01", "2024-03-02", 1, none, true},
        {"rejected", "2024-03-01", "2024-03-02", 0, none, false},
        {"processed", "2024-03-01", "2024-03-02", 1, "2024-03-03", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const qint64 id = insertRequest(QString::number(++n), "2024-03-01", c.submitted, c.decided, c.agreed, c.processed);
        const RequestAnswer a = VoidRequest(db(), id, "张敏", QDate(2024, 3, 20));
        EXPECT_EQ(a.done, c.voids) << c.name;
        EXPECT_EQ(a.state() == RequestState::Voided, c.voids) << c.name;
        // The person who voids is stored in the same field that ProcessRequest fills with the
        // person who processes.
        if (c.voids) { EXPECT_EQ(a.request->processor, "张敏"); }
    }
}

TEST_F(ChangeRequestDataTest, TheTrailShowsPostsWithTheirApproverOrHolder)
{
    exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '物业部')");
    exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E1', '钱七')");
    exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P1', '经理', 'E1')");
    exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称) VALUES ('P2', '主管')");
    // The steps are inserted out of order to show that the trail sorts them by 顺序. PX has no row
    // in 岗位信息new, so its step drops out and three of four remain.
    for (const auto& [post, order] : std::vector<std::pair<QString, int>>{{"P2", 2}, {"P1", 1}, {"P1", 3}, {"PX", 4}})
        exec("INSERT INTO 签报流转情况表 (签报文号, 部门编号, 岗位编号, 顺序) VALUES ('N1', 'D1', ?, ?)", {post, order});
    DecideStep(db(), "N1", 1, "", "2024-03-02", "可以", true);
    DecideStep(db(), "N1", 2, "孙八", "2024-03-03", "", false);
    const auto trail = ApprovalTrail(db(), "N1");
    ASSERT_EQ(trail.size(), 3u);
    // The first step was decided without an approver's name, so the holder of the post stands in,
    // after a blank. A recorded approver, as in the second step, follows the post name directly.
    EXPECT_EQ(trail[0].approverText(), "物业部 经理 [钱七]");
    EXPECT_EQ(trail[0].opinion, "可以");
    EXPECT_TRUE(trail[0].agreed);
    EXPECT_EQ(trail[1].approverText(), "物业部 主管[孙八]");
    EXPECT_FALSE(trail[1].agreed);
    EXPECT_EQ(trail[2].order, 3);
    EXPECT_TRUE(trail[2].date.isEmpty());
    ApprovalStep bare;
    bare.order = 1;
    bare.departmentName = "物业部";
    bare.postName = "主管";
    // With neither approver nor holder the brackets are left out altogether.
    EXPECT_EQ(bare.approverText(), "物业部 主管");
}

// Processing turns each line into a new current standard for the room and, where it has one, for
// its household, and marks the earlier standard of the same charge as superseded. Histroy is 0 for
// current and 1 for superseded. Room 1 also has a standard for charge 02, which must stay current.
TEST_F(ChangeRequestDataTest, ProcessingSupersedesAndRewritesRoomAndHouseholdStandards)
{
    const qint64 oldRoom1 = addRoomStandard(roomId, "01", "80");
    const qint64 oldRoom1Other = addRoomStandard(roomId, "02", "5");
    addStandard(householdId, "01", "2023-01-01", "80");
    addStandard(household2, "01", "2023-01-01", "50");
    // An empty Histroy is neither current nor superseded here: it stays as it is.
    const qint64 emptyHistory = db().insert(
        "INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_JE, Histroy) VALUES (?, '01', 30, NULL)", {room3}, "TZ_ID");
    const SaveAnswer saved = approvedRequest({line(roomId, "80.00", "130", "50.00", "1.47", "A1"),
                                              line(room2, "50.00", "99.50", "49.50", "1.6583"),
                                              line(room3, "30.00", "50", "20")});
    const RequestAnswer a = ProcessRequest(db(), saved.request->id, "张敏", QDate(2024, 3, 20));
    ASSERT_TRUE(a.done);
    EXPECT_EQ(a.state(), RequestState::Processed);
    EXPECT_EQ(a.request->processDate, "2024-03-20");
    EXPECT_EQ(a.request->processor, "张敏");

    const QString number = saved.request->number;
    const Rows rooms = db().query("SELECT S_ID, TZ_JE, TZ_sszj, TZ_BZJETZS, TZ_TZRQ, 分等标准, TZ_SM, Histroy FROM WYZJ_TZ "
                                  "WHERE WENHAO = ? ORDER BY S_ID",
                                  {number});
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(Money::fromVariant(rooms[0].value("TZ_JE"))->toString(), "130.00");
    EXPECT_EQ(Money::fromVariant(rooms[0].value("TZ_sszj"))->toString(), "130.00");
    EXPECT_EQ(Money::fromVariant(rooms[0].value("TZ_BZJETZS"))->toString(), "50.00");
    EXPECT_EQ(rooms[0].text("TZ_TZRQ"), "2024-04-01");
    EXPECT_EQ(rooms[0].text("分等标准"), "A1");
    // A line without a grade stores NULL in 分等标准, not an empty text.
    EXPECT_TRUE(rooms[1].isNull("分等标准"));
    EXPECT_TRUE(rooms[0].isNull("TZ_SM"));
    for (const Row& r : rooms) EXPECT_EQ(r.toInt("Histroy"), 0);
    EXPECT_EQ(db().scalar("SELECT Histroy FROM WYZJ_TZ WHERE TZ_ID = ?", {oldRoom1}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Histroy FROM WYZJ_TZ WHERE TZ_ID = ?", {oldRoom1Other}).toInt(), 0);
    EXPECT_TRUE(db().scalar("SELECT Histroy FROM WYZJ_TZ WHERE TZ_ID = ?", {emptyHistory}).isNull());

    const Rows households = db().query("SELECT ZH_ID, JE, BZ, StDate, 分等标准, TZ_ID, Histroy FROM WYDJ WHERE WenHao = ? "
                                       "ORDER BY ZH_ID",
                                       {number});
    // Three rooms were changed but room3 has no household, so two rows are written here.
    ASSERT_EQ(households.size(), 2u);
    EXPECT_EQ(households[0].toLongLong("ZH_ID"), householdId);
    EXPECT_EQ(households[1].toLongLong("ZH_ID"), household2);
    EXPECT_EQ(Money::fromVariant(households[1].value("JE"))->toString(), "99.50");
    EXPECT_EQ(Money::fromVariant(households[1].value("BZ"))->toString(), "99.50");
    EXPECT_EQ(households[0].text("StDate"), "2024-04-01");
    EXPECT_EQ(households[0].text("分等标准"), "A1");
    EXPECT_TRUE(households[1].isNull("分等标准"));
    EXPECT_TRUE(households[0].isNull("TZ_ID"));
    // Each household ends with one current standard for charge 01. Without superseding the two
    // older rows, the count would be four.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE Histroy = 0 AND DH = '01'").toInt(), 2);

    // Processed: a second press and a void find it so.
    EXPECT_FALSE(ProcessRequest(db(), saved.request->id, "张敏", QDate(2024, 3, 21)).done);
    auto other = secondConnection();
    const RequestAnswer voided = VoidRequest(*other, saved.request->id, "李", QDate(2024, 3, 21));
    EXPECT_FALSE(voided.done);
    EXPECT_EQ(voided.state(), RequestState::Processed);
    // Three rows stood before and the request added three. The refused second press must not add
    // to them.
    EXPECT_EQ(count("WYZJ_TZ"), 6);
}

TEST_F(ChangeRequestDataTest, ARoomListedTwiceEndsWithItsLastLineAndAFailureAppliesNothing)
{
    addStandard(householdId, "01", "2023-01-01", "80");
    const SaveAnswer saved = approvedRequest({line(roomId, "80", "100", "20"), line(roomId, "80", "120", "40")});
    // The second line of the household fails: nothing of the first stays.
    refuseDuplicates("WYDJ", "ZH_ID, DH, WenHao");
    EXPECT_THROW(ProcessRequest(db(), saved.request->id, "张敏", QDate(2024, 3, 20)), DbError);
    EXPECT_EQ(count("WYZJ_TZ"), 0);
    EXPECT_EQ(count("WYDJ"), 1);
    // The request must still be Approved after the failure, or it could not be processed again.
    EXPECT_EQ(DeriveState(*RequestById(db(), saved.request->id)), RequestState::Approved);

    exec("DROP INDEX test_refuse_duplicates");
    ASSERT_TRUE(ProcessRequest(db(), saved.request->id, "张敏", QDate(2024, 3, 20)).done);
    // Both lines leave a row in each table, and WYDJ also keeps the standard from 2023, hence 2
    // and 3. The second line supersedes the first, so the current amount is 120 and not 100.
    EXPECT_EQ(count("WYZJ_TZ"), 2);
    EXPECT_EQ(count("WYDJ"), 3);
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT TZ_JE FROM WYZJ_TZ WHERE Histroy = 0"))->toString(), "120.00");
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT JE FROM WYDJ WHERE Histroy = 0"))->toString(), "120.00");
}

TEST_F(ChangeRequestDataTest, LinesAreNamedAfterTheRoomsCurrentHousehold)
{
    // The room now has two household records. The line is expected to name the one with the lower
    // id, 王五, and the assertion on the ids makes sure that the new record is the higher one.
    const qint64 later = addHousehold(roomId, "后来户");
    ASSERT_GT(later, householdId);
    const SaveAnswer saved = saveNew({line(room2, "0", "60", "60", "1.000000"), line(roomId, "0", "0", "0", "0"),
                                      line(room3, "0", "5", "5", "0.123456")});
    const auto lines = LinesOfRequest(db(), saved.request->number);
    ASSERT_EQ(lines.size(), 3u);
    // The lines come back in another order than saved: room2 was passed first but is read second.
    EXPECT_EQ(lines[0].roomId, roomId);
    EXPECT_EQ(lines[0].householdName, "王五");
    EXPECT_EQ(lines[0].address, "甲路5号101");
    // A price of zero is a value of its own and reads back as 0, unlike a price that was never
    // given.
    EXPECT_EQ(lines[0].unitPrice->toPlainString(), "0");
    EXPECT_EQ(lines[1].householdName, "李四");
    EXPECT_EQ(lines[1].householdId, household2);
    EXPECT_EQ(lines[1].unitPrice->toPlainString(), "1");
    EXPECT_FALSE(lines[2].householdId);
    EXPECT_EQ(lines[2].unitPrice->toPlainString(), "0.123456");
}

TEST_F(ChangeRequestDataTest, TickedRoomsComeOncePerHouseholdRecordInAddressOrder)
{
    addRoomStandard(roomId, "01", "80.5");
    std::vector<qint64> ids{room3, room2, roomId};
    // With over 600 ids a query per room would be plain to see. The count of statements is taken
    // as a difference, because the fixture and the inserts have already sent some.
    for (int i = 0; i < 600; ++i) ids.push_back(addRoom(QString::number(200 + i), "10"));
    const qint64 before = db().statementsSent();
    const auto rooms = RoomsToList(db(), ids, "01");
    EXPECT_LE(db().statementsSent() - before, 2);
    // 603 rooms give 604 rows: room2 has two household records and appears once for each. A room
    // without a household, like room3, still gets its row, with no name.
    ASSERT_EQ(rooms.size(), 604u);
    EXPECT_EQ(rooms[0].roomId, roomId);
    EXPECT_EQ(rooms[0].currentAmount->toString(), "80.50");
    EXPECT_EQ(*rooms[0].householdName, "王五");
    EXPECT_EQ(rooms[1].roomId, room2);
    EXPECT_EQ(rooms[2].roomId, room2);
    EXPECT_FALSE(rooms[1].currentAmount);
    EXPECT_EQ(rooms[3].roomId, room3);
    EXPECT_FALSE(rooms[3].householdName);
    EXPECT_EQ(rooms[4].address, "甲路5号200");
    EXPECT_EQ(rooms.back().address, "甲路5号799");
}
