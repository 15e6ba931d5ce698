// The electronic-invoice exchange without a service: the request document and body, the reading
// of replies, and the log of a reply.
#include "platform/Paths.h"
#include "receipts/einvoice/EInvoiceReply.h"
#include "receipts/einvoice/EInvoiceRequest.h"
#include "receipts/einvoice/EInvoiceService.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// Inside the namespace: the tests of the tax device have names of their own alike.
namespace einvoice {

namespace {

// Checks the text side of the exchange without a network: a filled EInvoiceRequest goes through
// BuildEInvoiceDocument or BuildEInvoiceBody, a reply string through ReadEInvoiceReply, and
// WriteEInvoiceLog puts a reply and a body into a file. The helpers make the inputs and take the
// results apart: elements reads values back through an XML parser, and content wraps invoice XML
// in GBK and Base64 as a reply carries it. The tests don't depend on each other. The log test
// changes process-wide state, the program folders, and puts it back on leaving.
EInvoiceLine lineOf(const QString& name, const QString& price, const QString& net, const QString& rate)
{
    // The values are positional and all text: item, period, unit, quantity, price, net amount,
    // rate, tax. Reordering the members of EInvoiceLine would still compile and would shift them
    // into the wrong elements.
    return {name, "2024.01-2024.03", "月", "3", price, net, rate, "5.66"};
}

// The text of every element `name` in the document, in order.
QStringList elements(const QString& document, const QString& name)
{
    // The built document carries only the closing tag of its root, so the opening one is put in
    // front here. Without it the parser would see several roots and stop with an error.
    QXmlStreamReader xml("<REQUEST_COMMON_FPKJ>" + document);
    QStringList texts;
    // readElementText moves the reader to the matching end tag and fails on child elements, so
    // this works for elements holding plain text only. atEnd is also true after a parse error,
    // which is why the error is checked after the loop.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name) texts << xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

QString base64Gbk(const QString& text)
{
    QStringEncoder gbk("GBK");
    return QString::fromLatin1(QByteArray(gbk.encode(text)).toBase64());
}

QString content(const QString& text) { return "<content>" + base64Gbk(text) + "</content>"; }

} // namespace

// The body is compared as one string, so the order of the elements, the empty ones and the single
// blank before KPLX all count.
TEST(EInvoiceRequestTest, TheBodyIsTheDocumentElementByElement)
{
    EInvoiceRequest r;
    // Line breaks inside the tax number and the name are dropped ("9131\r\n0000" becomes
    // 91310000), while the remark further down keeps its own.
    r.buyerTaxNumber = "9131\r\n0000";
    r.buyerName = "王\r\n一";
    r.buyerAddress = "甲路1号";
    r.buyerAccount = "工行 6222";
    r.issuer = "张敏";
    // The cashier fills two elements, SKR and FHR.
    r.cashier = "李收";
    r.total = "100.00";
    r.net = "94.34";
    r.tax = "5.66";
    r.remark = "第一行\r\n第二行";
    r.mobile = "13800000000";
    r.email = "a@b.cn";
    r.lines = {lineOf("物业服务", "33.02", "94.34", "0.1")};
    const QString expected =
        "nextContent=<GMF_NSRSBH>91310000</GMF_NSRSBH><GMF_MC>王一</GMF_MC><GMF_DZDH>甲路1号</GMF_DZDH>"
        "<GMF_YHZH>工行 6222</GMF_YHZH><KPR>张敏</KPR><SKR>李收</SKR><FHR>李收</FHR> <KPLX>0</KPLX><YFP_DM></YFP_DM>"
        "<YFP_HM></YFP_HM><JSHJ>100.00</JSHJ><HJJE>94.34</HJJE><HJSE>5.66</HJSE><KCE></KCE><BZ>第一行\r\n第二行</BZ>"
        "<GMF_SJH>13800000000</GMF_SJH><GMF_DZYX>a@b.cn</GMF_DZYX><FPT_ZH></FPT_ZH><HYLX>0</HYLX>"
        "<BY1></BY1><BY2></BY2><BY3></BY3><BY4></BY4><BY5></BY5><BY6></BY6><BY7></BY7><BY8></BY8><BY9></BY9><BY10></BY10>"
        "<COMMON_FPKJ_XMXXS class='COMMON_FPKJ_XMXX' size='1'><COMMON_FPKJ_XMXX><FPHXZ>0</FPHXZ>"
        "<SPBM>3070401000000000000</SPBM><ZXBM></ZXBM><YHZCBS></YHZCBS><LSLBS></LSLBS><ZZSTSGL></ZZSTSGL>"
        "<XMMC>物业服务</XMMC><GGXH>2024.01-2024.03</GGXH><DW>月</DW><XMSL>3</XMSL><XMDJ>33.020000</XMDJ>"
        "<XMJE>94.34</XMJE><SL>0.10</SL><SE>5.66</SE><BY1></BY1><BY2></BY2><BY3></BY3><BY4></BY4><BY5></BY5><BY6></BY6>"
        "</COMMON_FPKJ_XMXX></COMMON_FPKJ_XMXXS></REQUEST_COMMON_FPKJ>";
    EXPECT_EQ(BuildEInvoiceBody(r), expected);
}

TEST(EInvoiceRequestTest, EveryGridRowIsALineWithItsFiguresFormatted)
{
    EInvoiceRequest r;
    r.lines = {lineOf("物业服务", "33.02", "94.3", "0.1"), lineOf("", "31.4465406", "", "0.015"),
               lineOf("水费", "abc", "5元", ""), lineOf("电费", "-1.0000005", "1.005", "0.06")};
    const QString document = BuildEInvoiceDocument(r);
    EXPECT_TRUE(document.contains("<COMMON_FPKJ_XMXXS class='COMMON_FPKJ_XMXX' size='4'>"));
    EXPECT_EQ(elements(document, "XMMC"), QStringList({"物业服务", "", "水费", "电费"}));
    // Prices get six decimals. The exact half in -1.0000005 goes away from zero to -1.000001,
    // where rounding half to even would give -1.000000. Text without a leading number, "abc",
    // counts as zero.
    EXPECT_EQ(elements(document, "XMDJ"), QStringList({"33.020000", "31.446541", "0.000000", "-1.000001"}));
    // "5元" is read up to its first non-digit and gives 5.00. 1.005 must become 1.01, which needs
    // decimal arithmetic: the nearest double lies just below 1.005 and would round to 1.00.
    EXPECT_EQ(elements(document, "XMJE"), QStringList({"94.30", "0.00", "5.00", "1.01"}));
    // Two decimals are the minimum for a rate, not a limit: 0.1 is padded to 0.10, but 0.015 keeps
    // its third digit.
    EXPECT_EQ(elements(document, "SL"), QStringList({"0.10", "0.015", "0.00", "0.06"}));
}

// Values holding the characters that the document or the form give a meaning arrive as typed.
TEST(EInvoiceRequestTest, MarkupAndFormCharactersArriveAsTyped)
{
    EInvoiceRequest r;
    // The name holds a literal "%20", so the percent sign has to be escaped as well, or decoding
    // would turn it into a blank.
    r.buyerName = "甲&乙<丙>+%20";
    r.remark = "水费&money=0.01";
    r.lines = {lineOf("A+B 100%", "1", "1", "0.06")};
    const QString body = BuildEInvoiceBody(r);
    ASSERT_TRUE(body.startsWith("nextContent="));
    // 12 is the length of "nextContent=". A bare "&" would end the form value, and the remark's
    // "money=0.01" would arrive as a field of its own; a bare "+" would be decoded as a blank.
    EXPECT_FALSE(body.mid(12).contains('&'));
    EXPECT_FALSE(body.contains('+'));
    const QString document = DecodeFormValue(body.mid(12));
    EXPECT_EQ(document, BuildEInvoiceDocument(r));
    EXPECT_EQ(elements(document, "GMF_MC"), QStringList{"甲&乙<丙>+%20"});
    EXPECT_EQ(elements(document, "BZ"), QStringList{"水费&money=0.01"});
    EXPECT_EQ(elements(document, "XMMC"), QStringList{"A+B 100%"});
}

TEST(EInvoiceReplyTest, RepliesAreRefusedAcceptedOrUnknown)
{
    const QString invoice = "<FPQQLSH>1</FPQQLSH><FP_DM>044</FP_DM><FP_HM>00000001</FP_HM><JYM>9</JYM>"
                            "<PDF_URL><![CDATA[http://s/a.pdf]]></PDF_URL><SP_URL>[http://s/v?a=1&amp;b=2]</SP_URL>";
    struct Case {
        const char* name;
        QString reply;
        std::optional<EInvoiceAccepted> accepted;   // nullopt with `refused` telling which
        bool refused = false;
    };
    // What the first two cases must read from `invoice`: the CDATA wrapper and the square brackets
    // around the links are gone, and "&amp;" has become "&".
    const EInvoiceAccepted first{"044", "00000001", "http://s/a.pdf", "http://s/v?a=1&b=2"};
    // "不成功" and "未成功" contain "成功", so a plain search for the success word would misread them. A
    // reply that reports success but yields no complete code and number is unknown, not refused.
    // With repeated contents or elements the last one counts: A/1, then B/2 and 3, gives B and 3.
    const std::vector<Case> cases = {
        {"plain", "<returnMessage>开票成功</returnMessage>" + content(invoice), first},
        {"in a sentence", "发票已经开具成功，请查收" + content(invoice), first},
        {"不成功", "不成功" + content(invoice), std::nullopt, true},
        {"开票不成功", "<returnMessage>开票不成功：金额不符</returnMessage>", std::nullopt, true},
        {"未成功", "未成功", std::nullopt, true},
        {"garbage without success", "<html>502 Bad Gateway</html>", std::nullopt, true},
        {"code in CDATA", "成功" + content("<FP_DM><![CDATA[044]]></FP_DM><FP_HM>7</FP_HM>"), EInvoiceAccepted{"044", "7", "", ""}},
        {"last content, last element",
         "成功" + content("<FP_DM>A</FP_DM><FP_HM>1</FP_HM>") + content("<FP_DM>B</FP_DM><FP_HM>2</FP_HM><FP_HM>3</FP_HM>"),
         EInvoiceAccepted{"B", "3", "", ""}},
        {"content without its tag", "成功", std::nullopt},
        {"no number", "成功" + content("<FP_DM>044</FP_DM><FP_HM></FP_HM>"), std::nullopt},
        {"unclosed number", "成功" + content("<FP_DM>044</FP_DM><FP_HM>1"), std::nullopt},
        {"garbage content", "成功<content>!!@@##$$</content>", std::nullopt},
    };
    for (const Case& c : cases) {
        const EInvoiceReply reply = ReadEInvoiceReply(c.reply);
        // The success check goes by the wording alone, so it also holds for the unknown cases,
        // whose content can't be read.
        EXPECT_EQ(IsSuccessReply(c.reply), !c.refused) << c.name;
        if (c.refused) {
            EXPECT_TRUE(std::holds_alternative<EInvoiceRefused>(reply)) << c.name;
        } else if (!c.accepted) {
            EXPECT_TRUE(std::holds_alternative<EInvoiceUnknown>(reply)) << c.name;
        } else {
            const auto* got = std::get_if<EInvoiceAccepted>(&reply);
            // An assertion that stops the test, since got is dereferenced next.
            ASSERT_NE(got, nullptr) << c.name;
            EXPECT_EQ(QStringList({got->code, got->number, got->pdfLink, got->link}),
                      QStringList({c.accepted->code, c.accepted->number, c.accepted->pdfLink, c.accepted->link}))
                << c.name;
        }
    }
}

TEST(EInvoiceLogTest, OneGbkFilePerSecondHoldingReplyAndBody)
{
    QTemporaryDir folder;
    const QString program = programFolder(), data = dataFolder();
    setProgramFolders(folder.path(), folder.path());
    // Declared after the temporary folder and so run before it is removed: the program folders
    // never point at a deleted directory.
    const auto restore = qScopeGuard([&] { setProgramFolders(program, data); });
    const QDateTime at(QDate(2024, 1, 31), QTime(15, 30, 5));
    const QString path = WriteEInvoiceLog("开票成功", "nextContent=<GMF_MC>王一</GMF_MC>", at);
    EXPECT_EQ(path, QDir(folder.path()).filePath("电子发票20240131153005.Log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringEncoder gbk("GBK");
    // Three line ends after the reply leave two blank lines before the body, and one more closes
    // the file.
    EXPECT_EQ(file.readAll(), QByteArray(gbk.encode("开票成功\r\n\r\n\r\nnextContent=<GMF_MC>王一</GMF_MC>\r\n")));
    file.close();
    // The same second again: the file holds the later exchange.
    WriteEInvoiceLog("", "nextContent=2", at);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An empty reply still leaves its three line ends, and nothing of the longer first exchange
    // remains behind the new text.
    EXPECT_EQ(file.readAll(), QByteArray("\r\n\r\n\r\nnextContent=2\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList({"电子发票*.Log"}).size(), 1);
    // The buyer's details are the owner's only, the overwritten log included.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace einvoice
