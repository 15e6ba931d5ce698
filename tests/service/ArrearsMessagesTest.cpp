// Composing and queueing the arrears reminders of one send.
#include "ServiceFixture.h"

#include "service/sms/ArrearsMessages.h"

using namespace service;

namespace {

// Month, hour, minute and second each have one digit, so the expected "2026-03-15 09:05:07" also
// proves that the time is padded with zeros.
const QDateTime kNow(QDate(2026, 3, 15), QTime(9, 5, 7));

// Six rows at four addresses. The flag is the tick, and the unticked 水费 row stands between two
// ticked rows of the same address, so grouping has to skip it without splitting the message.
std::vector<ArrearsListRow> rows()
{
    return {{true, "1号楼101室", "物业费", "120.00", "13900000001"},
            {false, "1号楼101室", "水费", "30.00", "13900000001"},
            {true, "1号楼101室", "电费", "45.50", " 13900000002 "},   // the last ticked row's number counts
            {true, "1号楼102室", "物业费", "80.00", "1390000"},        // malformed
            {false, "1号楼103室", "物业费", "60.00", "13900000003"},
            {true, "1号楼104室", "物业费", "60.00", "23900000004"}};   // not beginning with 1
}

TEST(ArrearsMessages, GroupsTickedRowsByAddressAndChecksTheNumbers)
{
    // The text is the address, the front text, one "item amount; " per ticked row, then the back
    // text. 1号楼103室 yields neither a message nor a bad address, because its only row is unticked.
    const ArrearsSend send = PlanArrearsSend(rows(), "您好，您尚欠：\r\n", "请尽快缴纳。", "D1", kNow, {});
    ASSERT_EQ(send.messages.size(), 1u);
    const QueuedMessage& m = send.messages[0];
    EXPECT_EQ(m.text, "1号楼101室您好，您尚欠：\r\n物业费 120.00; 电费 45.50; 请尽快缴纳。");
    EXPECT_EQ(m.phone, "13900000002");
    EXPECT_EQ(m.deptCode, "D1");
    EXPECT_EQ(m.time, "2026-03-15 09:05:07");
    EXPECT_EQ(send.badAddresses, QStringList({"1号楼102室", "1号楼104室"}));

    // Empty texts: the address straight before the items, the message ending "; ".
    const ArrearsSend bare = PlanArrearsSend(rows(), "", "", "D1", kNow, {});
    EXPECT_EQ(bare.messages[0].text, "1号楼101室物业费 120.00; 电费 45.50; ");
}

// The record of a run holds pairs of number and text, so a change of the closing text from "B" to
// "C" is enough to have the message planned again.
TEST(ArrearsMessages, AMessageQueuedInTheSameRunIsLeftOut)
{
    const ArrearsSend first = PlanArrearsSend(rows(), "A", "B", "D1", kNow, {});
    QueuedInRun queued;
    for (const QueuedMessage& m : first.messages) queued.insert({m.phone, m.text});
    EXPECT_TRUE(PlanArrearsSend(rows(), "A", "B", "D1", kNow, queued).messages.empty());
    EXPECT_EQ(PlanArrearsSend(rows(), "A", "C", "D1", kNow, queued).messages.size(), 1u);   // another text
}

// Blanks around the number are trimmed, those inside it make it invalid. What remains must be
// eleven digits beginning with 1, and an empty result means refused.
TEST(ArrearsMessages, MobileNumbers)
{
    struct Case {
        const char* number;
        const char* queued;
    } cases[] = {{"13900000001", "13900000001"}, {" 13900000001 ", "13900000001"}, {"1390000000", ""},
                 {"139000000012", ""},           {"23900000001", ""},             {"1390000000a", ""},
                 {"139 0000 0001", ""},          {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(CheckedMobileNumber(c.number), c.queued) << c.number;
}

using SmsQueueTest = ServiceFixture;

TEST_F(SmsQueueTest, MessagesAreQueuedInOrderWithTheirFourValues)
{
    QueueMessages(db(), {{"D1", "13900000001", "甲", "2026-03-15 09:05:07"}, {"", "13900000002", "乙", "2026-03-15 09:05:08"}});
    const Rows queued = db().query("SELECT 部门代号, 电话号码, 发送内容, 发送时间 FROM 发送短信表 ORDER BY ID");
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].text("发送内容"), "甲");
    EXPECT_EQ(queued[0].text("发送时间"), "2026-03-15 09:05:07");
    EXPECT_EQ(queued[1].text("部门代号"), "");
    EXPECT_EQ(queued[1].text("电话号码"), "13900000002");
    // An empty list is accepted and adds no row, so the count stays at 2.
    QueueMessages(db(), {});
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 发送短信表").toInt(), 2);
}

} // namespace
