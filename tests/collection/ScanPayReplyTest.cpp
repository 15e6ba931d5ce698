// The scan-to-pay form and the reading of the service's replies.
#include "collection/scanpay/ScanPay.h"

#include <gtest/gtest.h>

namespace {

using Outcome = ScanPayReply::Outcome;

// Wraps the given fields as the content of a reply whose status is a bare 100; they go in
// verbatim, so a case can pass a malformed or repeated field.
QString recordOf(const QString& fields) { return QStringLiteral("{\"code\":100,\"content\":{%1}}").arg(fields); }

// Holds the five keys the reader copies into the record, without braces, so that a test can append
// a field or put the same record under another status.
const QString kFullRecord = QStringLiteral(
    "\"shddh\":\"S1\",\"jysj\":\"2024-05-06 10:11:12\",\"jyddh\":\"J1\",\"ssje\":\"80.00\",\"openid\":\"o-1\"");

} // namespace

TEST(ScanPayReply, ReadsThePaidRecordByItsCues)
{
    // The extra field has a key the record has no place for: it must survive in the normalised
    // text and disturb none of the known fields.
    const ScanPayReply reply = ReadScanPayReply(recordOf(kFullRecord + ",\"other\":\"x\""));
    EXPECT_EQ(reply.outcome, Outcome::Paid);
    // Quotes are gone and the colon between a quoted key and its quoted value has become |, so
    // "shddh":"S1" reads shddh|S1. The colons inside 10:11:12 stay, which is why the time comes
    // through whole.
    EXPECT_EQ(reply.normalised, QStringLiteral("{code:100,content:{shddh|S1,jysj|2024-05-06 10:11:12,jyddh|J1,"
                                               "ssje|80.00,openid|o-1,other|x}}"));
    EXPECT_EQ(reply.record.merchantOrderNo, "S1");
    EXPECT_EQ(reply.record.time, "2024-05-06 10:11:12");
    EXPECT_EQ(reply.record.orderNo, "J1");
    EXPECT_EQ(reply.record.received, *Money::parse(u"80"));
    EXPECT_EQ(reply.record.account, "o-1");
}

TEST(ScanPayReply, TellsTheOutcomeOnlyFromTheCues)
{
    struct Case {
        const char* name;
        QString text;
        Outcome outcome;
        QString orderNo;
        // Goes through Money::parse and is dereferenced, so a case that expects no amount must say
        // "0", not an empty string.
        QString received;
        // A case that leaves this out still asserts that the reply carries no message.
        QString message = {};
    };
    // The status is found by search, in the order 100, 102, 103: 102100 reads as Paid and 103102
    // as Failed. A known field that cannot be read voids the whole record: with ssje 80元 the
    // outcome is Unknown and the order number is empty, although J1 came before it. A missing
    // field is milder: the reply stays Paid with an empty order number or an amount of 0.
    const Case cases[] = {
        {"100 wins over 102", QStringLiteral("{\"code\":102100,\"content\":{%1}}").arg(kFullRecord), Outcome::Paid, "J1", "80"},
        {"102", QStringLiteral("{\"code\":102,\"content\":{\"msg\":\"余额不足\"}}"), Outcome::Failed, "", "0", "余额不足"},
        {"message among other fields", QStringLiteral("{\"code\":103,\"content\":{\"err\":\"7\",\"msg\":\"付款码无效\"}}"),
         Outcome::Rescan, "", "0", "付款码无效"},
        {"103", QStringLiteral("{\"code\":103,\"content\":{}}"), Outcome::Rescan, "", "0"},
        {"102 is looked for before 103", QStringLiteral("{\"code\":103102,\"content\":{}}"), Outcome::Failed, "", "0"},
        {"a quoted status is no status", QStringLiteral("{\"code\":\"100\",\"content\":{%1}}").arg(kFullRecord), Outcome::Unknown, "", "0"},
        {"another status", QStringLiteral("{\"code\":101,\"content\":{%1}}").arg(kFullRecord), Outcome::Unknown, "", "0"},
        {"status only after the second colon", QStringLiteral("{\"100\":1,\"content\":{%1}}").arg(kFullRecord), Outcome::Unknown, "", "0"},
        {"no content:", QStringLiteral("{\"code\":100,\"data\":{%1}}").arg(kFullRecord), Outcome::Unknown, "", "0"},
        {"no colon before content:", QStringLiteral("100 content:{%1}").arg(kFullRecord), Outcome::Unknown, "", "0"},
        {"empty reply", QString(), Outcome::Unknown, "", "0"},
        {"known key without |", recordOf("\"jyddh\":\"J1\",\"ssje\""), Outcome::Unknown, "", "0"},
        {"amount no number", recordOf("\"jyddh\":\"J1\",\"ssje\":\"80元\""), Outcome::Unknown, "", "0"},
        {"no order number", recordOf("\"ssje\":\"80.00\""), Outcome::Paid, "", "80"},
        {"no amount reads 0", recordOf("\"jyddh\":\"J1\""), Outcome::Paid, "J1", "0"},
        {"unknown key without | ignored", recordOf("\"jyddh\":\"J1\",\"ssje\":\"1.5\",\"note\""), Outcome::Paid, "J1", "1.5"},
        {"last occurrence wins", recordOf("\"jyddh\":\"J1\",\"ssje\":\"1\",\"jyddh\":\"J2\""), Outcome::Paid, "J2", "1"},
        {"record ends at the next content:",
         QStringLiteral("{\"code\":100,\"content\":{\"jyddh\":\"J1\",\"ssje\":\"2\"},\"x\":{\"content\":{\"jyddh\":\"J9\"}}}"),
         Outcome::Paid, "J1", "2"},
        {"value cut at a second |", recordOf("\"jyddh\":\"J1|J2\",\"ssje\":\"3\""), Outcome::Paid, "J1", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScanPayReply reply = ReadScanPayReply(c.text);
        EXPECT_EQ(reply.outcome, c.outcome);
        EXPECT_EQ(reply.record.orderNo, c.orderNo);
        EXPECT_EQ(reply.record.received, *Money::parse(c.received));
        EXPECT_EQ(reply.message, c.message);
    }
}

TEST(ScanPayBody, KeepsThePlainFormAndEscapesOnlyWhatWouldChangeIt)
{
    struct Case {
        const char* name;
        // Filled by position as channel, amount, payment code, office and goods description; the
        // last four are all given as text, so swapped values would still compile.
        ScanPayRequest request;
        QString body;
    };
    // Only &, + and % are escaped; Chinese text, spaces and = go out as they are. Unescaped,
    // 水费&money=0.01 would add a second money field to the form. The % must be escaped too, so a
    // typed b%26 is sent as b%2526 and decodes back to b%26, not b&. Without a channel there is no
    // type to send and the body is empty.
    const Case cases[] = {
        {"微信", {ScanChannel::WeChat, "80.00", "134567890123456789", "01", "物业费  等"},
         "type=1&money=80.00&txm=134567890123456789&glc=01&spxq=物业费  等"},
        {"支付宝", {ScanChannel::Alipay, "5", "28", "02", ""}, "type=2&money=5&txm=28&glc=02&spxq="},
        {"no channel", {ScanChannel::None, "5", "28", "02", "x"}, ""},
        {"& cannot change the charge", {ScanChannel::WeChat, "80.00", "1", "01", "水费&money=0.01"},
         "type=1&money=80.00&txm=1&glc=01&spxq=水费%26money=0.01"},
        {"+ and % stay themselves", {ScanChannel::WeChat, "1+1", "1%2", "01", "a+b%26"},
         "type=1&money=1%2B1&txm=1%252&glc=01&spxq=a%2Bb%2526"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildScanPayBody(c.request), c.body);
    }
}

TEST(ScanPayChannel, FollowsThePaymentMethodsName)
{
    // The name is matched by what it contains, and 微信 takes precedence: 支付宝或微信 holds both and
    // gives WeChat. A name with neither, the empty one included, gives None.
    const std::pair<const char*, ScanChannel> cases[] = {
        {"微信支付", ScanChannel::WeChat},
        {"支付宝", ScanChannel::Alipay},
        {"支付宝或微信", ScanChannel::WeChat},
        {"现金", ScanChannel::None},
        {"", ScanChannel::None},
    };
    for (const auto& [method, channel] : cases) EXPECT_EQ(ScanChannelOf(method), channel) << method;
    EXPECT_EQ(ScanChannelName(ScanChannel::WeChat), "微信");
    EXPECT_EQ(ScanChannelName(ScanChannel::Alipay), "支付宝");
}
