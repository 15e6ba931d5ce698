// The device requests as exact texts, the reading of replies, and the library call's failures.
#include "platform/NumberedError.h"
#include "receipts/vat_device/SimulatedTaxDevice.h"
#include "receipts/vat_device/TaxExchange.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <thread>

using namespace vat_device;

namespace {

QString vxCrlf(const QStringList& lines) { return lines.join("\r\n"); }

TaxExchangeContext vxContext()
{
    TaxExchangeContext c;
    c.TaxKeyId = "K-01";
    c.TaxKeyPassword = "pw9";
    c.ServerDomain = "kp.example.cn";
    c.ServerPort = "8001";
    c.SellerTaxId = "9144S";
    c.SellerName = "示范物业";
    c.SellerAddrPhone = "广州 020-1";
    c.SellerBankAccount = "工行 62";
    c.RequestSerial = "0101202500000001";
    return c;
}

InvoiceLine vxLine(const QString& name, const QString& amount, const QString& tax)
{
    return {name, "规格", "月", "1", amount, amount, "0.06", tax, "3040"};
}

QStringList vxGroup(int k, const InvoiceLine& l)
{
    return {QString("    <group xh = \"%1\">").arg(k), "      <fphxz>0</fphxz>", "      <spmc>" + l.name + "</spmc>",
            "      <spsm></spsm>", "      <ggxh>规格</ggxh>", "      <dw>月</dw>", "      <spsl>1</spsl>",
            "      <dj>" + l.unitPrice + "</dj>", "      <je>" + l.amount + "</je>", "      <sl>0.06</sl>",
            "      <se>" + l.tax + "</se>", "      <hsbz>0</hsbz>", "      <spbm>3040</spbm>", "      <zxbm></zxbm>",
            "      <yhzcbs>0</yhzcbs>", "      <lslbs></lslbs>", "      <zzstsgl></zzstsgl>", "    </group>"};
}

} // namespace

TEST(VatRequests, ShortRequestsAsExactTexts)
{
    const TaxExchangeContext c = vxContext();
    const QString head = "<?xml version=\"1.0\" encoding=\"gbk\"?>";
    EXPECT_EQ(BuildServerParamsRequest(c),
              vxCrlf({head, "<business id=\"20001\" comment=\"参数设置\">", "<body yylxdm=\"1\">", "  <servletip>kp.example.cn</servletip>",
                    "  <servletport>8001</servletport>", "  <keypwd>pw9</keypwd>", "  <servlettype></servlettype>", "</body>",
                    "</business>"}));
    EXPECT_EQ(BuildQueryRequest(c, DeviceTypeCode("增值税普通发票")),
              vxCrlf({head, "<business id=\"10004\" comment=\"查询当前未开票号\">", "<body yylxdm=\"1\">", "  <kpzdbs>K-01</kpzdbs>",
                    "  <fplxdm>007</fplxdm>", "</body>", "</business>"}));
    EXPECT_EQ(BuildMarginsRequest(DeviceTypeCode("增值税专用发票"), -3, 0),
              vxCrlf({head, "<business id=\"20003\" comment=\"页边距设置\">", "<body yylxdm=\"1\">", "  <fplxdm>004</fplxdm>",
                    "  <top>-3</top>", "  <left>0</left>", "</body>", "</business>"}));
    EXPECT_EQ(BuildPrintRequest(c, "004", "4400", "00000012"),
              vxCrlf({head, "<business id=\"20004\" comment=\"发票打印\">", "<body yylxdm=\"1\">", "  <kpzdbs>K-01</kpzdbs>",
                    "  <fplxdm>004</fplxdm>", "  <fpdm>4400</fpdm>", "  <fphm>00000012</fphm>", "  <dylx>0</dylx>",
                    "  <dyfs>0</dyfs>", "  <printername></printername>", "</body>", "</business>"}));
    EXPECT_EQ(BuildVoidRequest(c, "007", "4400", "00000012", "106.00", "张敏"),
              vxCrlf({head, "<business id=\"10009\" comment=\"发票作废\">", "<body yylxdm=\"1\">", "  <kpzdbs>K-01</kpzdbs>",
                    "  <fplxdm>007</fplxdm>", "  <zflx>1</zflx>", "  <fpdm>4400</fpdm>", "  <fphm>00000012</fphm>",
                    "  <hjje>106.00</hjje>", "  <zfr>张敏</zfr>", "</body>", "</business>"}));
}

TEST(VatRequests, IssueRequestPositiveAndNegative)
{
    IssueInvoice inv;
    inv.buyer = {"买方 A&B<1>", "9144B", "深圳 0755", "建行 88"};
    inv.lines = {vxLine("物业费", "100.00", "6.00"), vxLine("停车费", "50.00", "3.00"), vxLine("水费", "10.00", "0.60")};
    inv.totalAmount = "160.00";
    inv.totalTax = "9.60";
    inv.totalWithTax = "169.60";
    inv.remark = "三月";
    inv.payee = "甲";
    inv.checker = "乙";
    inv.issuer = "丙";
    inv.reversedCode = "not sent";   // a positive invoice sends no reversed invoice
    QStringList expected{"<?xml version=\"1.0\" encoding=\"gbk\"?>", "<business id=\"10008\" comment=\"发票开具\">",
                         "<body yylxdm=\"1\">", "  <kpzdbs>K-01</kpzdbs>", "  <fplxdm>004</fplxdm>",
                         "  <fpqqlsh>0101202500000001</fpqqlsh>", "  <kplx>0</kplx>", "  <tspz>00</tspz>",
                         "  <xhdwsbh>9144S</xhdwsbh>", "  <xhdwmc>示范物业</xhdwmc>", "  <xhdwdzdh>广州 020-1</xhdwdzdh>",
                         "  <xhdwyhzh>工行 62</xhdwyhzh>", "  <ghdwsbh>9144B</ghdwsbh>", "  <ghdwmc>买方 A&amp;B&lt;1&gt;</ghdwmc>",
                         "  <ghdwdzdh>深圳 0755</ghdwdzdh>", "  <ghdwyhzh>建行 88</ghdwyhzh>", "  <qdbz>0</qdbz>",
                         "  <zsfs>0</zsfs>", "  <fyxm count = \"3\">"};
    for (int k = 0; k < 3; ++k) expected += vxGroup(k + 1, inv.lines[size_t(k)]);
    expected += QStringList{"  </fyxm>", "  <hjje>160.00</hjje>", "  <hjse>9.60</hjse>", "  <jshj>169.60</jshj>", "  <kce></kce>",
                            "  <bz>三月</bz>", "  <skr>甲</skr>", "  <fhr>乙</fhr>", "  <kpr>丙</kpr>", "  <tzdbh></tzdbh>",
                            "  <yfpdm></yfpdm>", "  <yfphm></yfphm>", "</body>", "</business>"};
    EXPECT_EQ(BuildIssueRequest(vxContext(), "004", inv), vxCrlf(expected));

    inv.kind = IssueKind::Negative;
    inv.reversedCode = "4399";
    inv.reversedNumber = "00000007";
    const QString negative = BuildIssueRequest(vxContext(), "007", inv);
    EXPECT_TRUE(negative.contains("\r\n  <kplx>1</kplx>\r\n"));
    EXPECT_TRUE(negative.contains("\r\n  <fplxdm>007</fplxdm>\r\n"));
    EXPECT_TRUE(negative.endsWith("\r\n  <yfpdm>4399</yfpdm>\r\n  <yfphm>00000007</yfphm>\r\n</body>\r\n</business>"));
}

TEST(VatRequests, ValueGbkCannotHoldIsRefusedNamingTheField)
{
    IssueInvoice inv;
    inv.lines = {vxLine("物业费😀", "1.00", "0.06")};
    try {
        BuildIssueRequest(vxContext(), "004", inv);
        FAIL() << "sent";
    } catch (const TaxRequestRefused& e) {
        EXPECT_EQ(e.message(), "【项目】含有税控设备不能接收的字符“😀”！");
    }
    TaxExchangeContext c = vxContext();
    c.TaxKeyPassword = "secret😀";
    try {
        BuildServerParamsRequest(c);
        FAIL() << "sent";
    } catch (const TaxRequestRefused& e) {
        EXPECT_FALSE(e.message().contains("secret"));
        EXPECT_FALSE(e.message().contains("😀"));
    }
}

TEST(VatRequests, TypeCodes)
{
    const struct {
        const char* kind;
        const char* device;
        const char* issue;
    } cases[] = {
        {"增值税普通发票", "007", "007"},
        {"增值税专用发票", "004", "004"},
        {"专用发票普通发票", "007", "007"},
        {"收据", "004", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceTypeCode(c.kind), c.device) << c.kind;
        EXPECT_EQ(IssueTypeCode(c.kind).value_or(""), c.issue) << c.kind;
    }
}

TEST(VatReplies, SuccessAndValuesAsTables)
{
    const struct {
        const char* reply;
        bool success;
        const char* message;
        const char* code;     // fpdm
        const char* number;   // fphm
    } cases[] = {
        {"<body><returnmsg>发票开具成功</returnmsg><yfpdm>1</yfpdm><yfphm>2</yfphm><fpdm>4400</fpdm><fphm>0012</fphm></body>", true,
         "发票开具成功", "4400", "0012"},
        {"<body><returnmsg>注意【重要】成功</returnmsg>\r\n<fpdm>44\r\n00</fpdm><fphm>0012</fphm></body>", true, "注意【重要】成功",
         "44\r\n00", "0012"},
        {"<body><returnmsg>开具不成功</returnmsg></body>", false, "开具不成功", "", ""},
        {"<body><returnmsg>未成功</returnmsg><fpdm>4400</fpdm></body>", false, "未成功", "4400", ""},
        {"<body><returncode>0</returncode><fphm>1</fphm></body>", false, "", "", "1"},
        {"<body><returnmsg>A&amp;B</returnmsg><fpdm attr=\"x\">9</fpdm><fphm/></body>", false, "A&B", "9", ""},
        {"成功", true, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(IsSuccessReply(c.reply), c.success);
        EXPECT_EQ(ParseReturnMsg(c.reply), c.message);
        TaxExchangeContext ctx;
        ctx.InvoiceCode = "old";
        ctx.InvoiceNumber = "old";
        EXPECT_EQ(ParseIssuedInvoiceNo(c.reply, ctx), *c.code && *c.number);
        EXPECT_EQ(ctx.InvoiceCode, QString(c.code).trimmed());
        EXPECT_EQ(ctx.InvoiceNumber, c.number);
    }
    TaxExchangeContext ctx;
    EXPECT_TRUE(ParseCurrentInvoiceNo("<fpdm>x</fpdm><dqfpdm>4400</dqfpdm><dqfphm>00000003</dqfphm>", ctx));
    EXPECT_EQ(ctx.InvoiceCode, "4400");
    EXPECT_EQ(ctx.InvoiceNumber, "00000003");
    EXPECT_FALSE(ParseCurrentInvoiceNo("<dqfpdm>4400</dqfpdm>", ctx));
    EXPECT_EQ(ctx.InvoiceNumber, "");
}

namespace {

// Scripted adapters for the library's own failures.
class VxAdapter : public TaxDeviceAdapter {
public:
    std::function<void(const QByteArray&, TaxReplyBuffer&)> onCall;
    void PostAndRecvEx(const QByteArray& request, TaxReplyBuffer& reply) override { onCall(request, reply); }
};

void vxWrite(TaxReplyBuffer& buffer, const QByteArray& bytes) { std::copy(bytes.begin(), bytes.end(), buffer.begin()); }

} // namespace

TEST(VatLibrary, ReplyOrErrorNeverBoth)
{
    EXPECT_THROW(TaxDeviceLibrary::PostAndRecvEx("x", std::chrono::seconds(1)), NumberedError);   // nothing installed: not loadable

    auto adapter = std::make_shared<VxAdapter>();
    TaxDeviceAdapterOverride installed(adapter);
    QByteArray seen;
    adapter->onCall = [&](const QByteArray& request, TaxReplyBuffer& reply) {
        seen = request;
        vxWrite(reply, QStringEncoder("GBK").encode(QString("<returnmsg>成功</returnmsg>")) + QByteArray("\0tail", 5));
    };
    EXPECT_EQ(TaxDeviceLibrary::PostAndRecvEx("请求", std::chrono::seconds(5)), "<returnmsg>成功</returnmsg>");
    EXPECT_EQ(seen, QStringEncoder("GBK").encode(QString("请求")));

    adapter->onCall = [](const QByteArray&, TaxReplyBuffer& reply) { reply.fill('a'); };   // no end within the buffer
    EXPECT_THROW(TaxDeviceLibrary::PostAndRecvEx("x", std::chrono::seconds(5)), NumberedError);
    adapter->onCall = [](const QByteArray&, TaxReplyBuffer& reply) { vxWrite(reply, "\x81\x20"); };   // no GBK text
    EXPECT_THROW(TaxDeviceLibrary::PostAndRecvEx("x", std::chrono::seconds(5)), NumberedError);
    adapter->onCall = [](const QByteArray&, TaxReplyBuffer&) { throw std::runtime_error("device gone"); };
    EXPECT_THROW(TaxDeviceLibrary::PostAndRecvEx("x", std::chrono::seconds(5)), NumberedError);

    auto released = std::make_shared<std::atomic<bool>>(false);
    adapter->onCall = [released](const QByteArray&, TaxReplyBuffer& reply) {
        for (int i = 0; i < 300 && !*released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        vxWrite(reply, "成功");
    };
    try {
        TaxDeviceLibrary::PostAndRecvEx("x", std::chrono::milliseconds(200));
        FAIL() << "a hang gave a reply";
    } catch (const NumberedError& e) {
        EXPECT_TRUE(e.description().contains("没有应答"));
    }
    *released = true;
}

TEST(VatSimulator, AnswersTheSixRequests)
{
    SimulatedTaxDevice device;
    device.addKey("K-01", "pw9");
    device.addBlankInvoices("K-01", "004", "4400", 12);
    TaxExchangeContext c = vxContext();

    EXPECT_FALSE(IsSuccessReply(device.answer(BuildQueryRequest(c, "004"))));   // no 20001 yet
    c.TaxKeyPassword = "wrong";
    const QString refused = device.answer(BuildServerParamsRequest(c));
    EXPECT_FALSE(IsSuccessReply(refused));
    c.TaxKeyPassword = "pw9";
    EXPECT_TRUE(IsSuccessReply(device.answer(BuildServerParamsRequest(c))));
    ASSERT_TRUE(ParseCurrentInvoiceNo(device.answer(BuildQueryRequest(c, "004")), c));
    EXPECT_EQ(c.InvoiceNumber, "00000012");
    EXPECT_TRUE(IsSuccessReply(device.answer(BuildMarginsRequest("004", -3, 2))));
    EXPECT_EQ(device.margins("K-01", "004"), "-3,2");

    IssueInvoice inv;
    inv.lines = {vxLine("物业费", "100.00", "6.00"), vxLine("水费", "10.01", "0.60")};
    inv.totalAmount = "110.01";
    inv.totalTax = "6.60";
    inv.totalWithTax = "116.61";
    struct Refusal {
        const char* what;
        std::function<void(IssueInvoice&, TaxExchangeContext&)> change;
    };
    const std::vector<Refusal> refusals{
        {"amounts", [](IssueInvoice& i, TaxExchangeContext&) { i.totalAmount = "110.00"; }},
        {"taxes", [](IssueInvoice& i, TaxExchangeContext&) { i.totalTax = "6.61"; }},
        {"total", [](IssueInvoice& i, TaxExchangeContext&) { i.totalWithTax = "116.60"; }},
        {"unknown original", [](IssueInvoice& i, TaxExchangeContext&) {
             i.kind = IssueKind::Negative;
             i.reversedCode = "4400";
             i.reversedNumber = "00000099";
         }},
        {"other key", [](IssueInvoice&, TaxExchangeContext& ctx) { ctx.TaxKeyId = "K-02"; }},
    };
    for (const Refusal& r : refusals) {
        IssueInvoice changed = inv;
        TaxExchangeContext ctx = c;
        r.change(changed, ctx);
        EXPECT_FALSE(IsSuccessReply(device.answer(BuildIssueRequest(ctx, "004", changed)))) << r.what;
    }
    QString count = BuildIssueRequest(c, "004", inv);
    count.replace("count = \"2\"", "count = \"3\"");
    EXPECT_FALSE(IsSuccessReply(device.answer(count)));
    EXPECT_EQ(device.nextNumber("K-01", "004"), "00000012");

    const QString issued = device.answer(BuildIssueRequest(c, "004", inv));
    ASSERT_TRUE(IsSuccessReply(issued));
    ASSERT_TRUE(ParseIssuedInvoiceNo(issued, c));
    EXPECT_EQ(c.InvoiceNumber, "00000012");
    EXPECT_EQ(device.nextNumber("K-01", "004"), "00000013");
    EXPECT_FALSE(IsSuccessReply(device.answer(BuildIssueRequest(c, "004", inv))));   // the serial was used

    EXPECT_TRUE(IsSuccessReply(device.answer(BuildPrintRequest(c, "004", "4400", "00000012"))));
    EXPECT_FALSE(IsSuccessReply(device.answer(BuildPrintRequest(c, "004", "4400", "00000013"))));
    EXPECT_TRUE(IsSuccessReply(device.answer(BuildVoidRequest(c, "004", "4400", "00000012", "110.01", "丙"))));
    EXPECT_TRUE(device.isVoided("4400", "00000012"));
    EXPECT_FALSE(IsSuccessReply(device.answer(BuildVoidRequest(c, "004", "4400", "00000012", "110.01", "丙"))));
    EXPECT_FALSE(IsSuccessReply(device.answer(BuildPrintRequest(c, "004", "4400", "00000012"))));
}

TEST(VatSimulator, KeepsItsStateInItsFile)
{
    const QString file = QDir::temp().filePath(QString("vx-sim-%1.json").arg(QCoreApplication::applicationPid()));
    QFile::remove(file);
    {
        SimulatedTaxDevice device(file);
        device.addKey("K-01", "pw9");
        device.addBlankInvoices("K-01", "007", "044", 5);
    }
    SimulatedTaxDevice reopened(file);
    EXPECT_EQ(reopened.nextNumber("K-01", "007"), "00000005");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("pw9"));   // the device keeps the password; no log or reply shows it
    f.close();
    QFile::remove(file);
}

// A state file that cannot be read, or whose next blank number is no eight-digit number, is refused
// with a message naming the file, and left as it was: an empty state would issue its numbers again.
TEST(VatSimulator, RefusesAStateItCannotUseAndLeavesIt)
{
    const QString file = QDir::temp().filePath(QString("vx-bad-%1.json").arg(QCoreApplication::applicationPid()));
    const QByteArray states[] = {
        "{not json",
        R"({"keys": {"K-01": {"password": "pw9", "blanks": {"004": {"code": "4400", "next": -1}}}}})",
        R"({"keys": {"K-01": {"password": "pw9", "blanks": {"004": {"code": "4400", "next": 999999909}}}}})",
        R"({"keys": {"K-01": {"password": "pw9", "blanks": {"004": {"code": "4400", "next": 12.5}}}}})",
    };
    for (const QByteArray& state : states) {
        SCOPED_TRACE(state.toStdString());
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(state);
        }
        SimulatedTaxDevice device(file);
        TaxExchangeContext c = vxContext();
        c.TaxKeyPassword = "pw9";
        const QString reply = device.answer(BuildServerParamsRequest(c));
        EXPECT_FALSE(IsSuccessReply(reply));
        EXPECT_TRUE(reply.contains(file)) << reply.toStdString();
        device.addKey("K-02", "x");   // changes nothing on disk
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), state);
    }
    QFile::remove(file);
    EXPECT_THROW(SimulatedTaxDevice().addBlankInvoices("K-01", "004", "4400", 100000000), std::invalid_argument);
}
