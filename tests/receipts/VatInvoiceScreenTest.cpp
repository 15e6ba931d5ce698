// The tax-control invoice screen against the simulated device, with scripted device faults.
#include "data/claims/OutsideActs.h"
#include "platform/Clock.h"
#include "platform/RunIdentity.h"
#include "platform/db/Transaction.h"
#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "receipts/vat_device/SimulatedTaxDevice.h"
#include "receipts/vat_device/WorkstationKey.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "support/DbFixture.h"
#include "support/TaxDeviceDesk.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <QStringEncoder>
#include <mutex>
#include <thread>

using namespace vat_device;

namespace {

// The simulated device, with replies a test scripts per business number.
class VsDevice : public TaxDeviceAdapter {
public:
    // Answers each request that has no script. Scripts may call it as well, so that its stock and
    // print counts move on while the reply is altered.
    SimulatedTaxDevice sim;
    // A scripted reply for a business number; it gets the request and the simulator.
    std::map<QString, std::function<QString(const QString& request)>> script;

    // Decodes the request, logs it, then takes the answer from the script or the simulator and
    // encodes it as GBK again. The logging comes first, so a request counts as sent even if its
    // answer is late.
    void PostAndRecvEx(const QByteArray& request, TaxReplyBuffer& reply) override
    {
        const QString text = QStringDecoder("GBK").decode(request);
        static const QRegularExpression business(QStringLiteral("<business id=\"(\\d+)\""));
        const QString id = business.match(text).captured(1);
        {
            // Requests arrive on a worker thread while the test reads the log on its own. The lock
            // ends with this block, before the answer is made, so a slow script does not hold up
            // sent().
            const std::lock_guard lock(mutex_);
            sent_ << id;
            requests_ << text;
        }
        // The map is read without the lock, so set or erase scripts between two actions of the
        // screen, not while a request is under way.
        const auto scripted = script.find(id);
        const QString answer = scripted != script.end() ? scripted->second(text) : sim.answer(text);
        const QByteArray bytes = QStringEncoder("GBK").encode(answer);
        // Copies the answer's bytes and nothing more, so a scripted answer has to fit the caller's
        // buffer.
        std::copy(bytes.begin(), bytes.end(), reply.begin());
    }
    QStringList sent() const
    {
        const std::lock_guard lock(mutex_);
        return sent_;
    }
    QString lastRequest(const QString& id) const
    {
        const std::lock_guard lock(mutex_);
        // Searches from the end because a business number can be sent more than once, as 20003 is
        // for a reprint. Both lists grow together under the lock, so one index serves for both.
        for (qsizetype i = sent_.size() - 1; i >= 0; --i)
            if (sent_[i] == id) return requests_[i];
        return {};
    }

private:
    mutable std::mutex mutex_;
    QStringList sent_;
    QStringList requests_;
};

// A reply with nothing but a message: even a text of success carries no invoice code or number
// unless the test appends them.
QString vsReply(const QString& message) { return "<business><body><returnmsg>" + message + "</returnmsg></body></business>"; }

class VatInvoiceScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Three papers are in stock and the device's blank invoice is 12, shown as 00000012, so
        // the paper check of a normal issue finds its match in the middle one.
        PlantTaxDeviceDesk(db(), {"00000011", "00000012", "00000013"});
        device->sim.addKey("K-01", "pw9");
        device->sim.addBlankInvoices("K-01", "004", "4400", 12);
        screen = std::make_unique<frm百旺增值税发票打印>();
        screen->prepare(preparation());
    }
    void TearDown() override
    {
        // The screen goes before the base class takes the database down, and the user is reset so
        // that the next test does not inherit it.
        screen.reset();
        currentUser() = CurrentUser();
        DbFixture::TearDown();
    }

    // The figures agree with each other: 100.00 + 10.01 = 110.01, 6.00 + 0.60 = 6.60, and together
    // 116.61. Tests compare the totals in requests and rows with these, so change them together.
    static VatInvoicePreparation preparation()
    {
        VatInvoicePreparation p;
        p.mode = "前台收款";
        p.invoiceType = "增值税专用发票";
        p.issueDate = "2025-03-01";
        p.payee = "张敏";
        p.checker = "李强";
        p.issuer = "张敏";
        p.remark = "三月";
        p.totalWithTax = "116.61";
        p.buyer = {"买方公司", "9144B", "深圳 0755", "建行 88"};
        p.lines = {{"物业费", "", "月", "1", "100.00", "100.00", "0.06", "6.00", "3040"},
                   {"水费", "", "吨", "1", "10.01", "10.01", "0.06", "0.60", "1100"}};
        p.totalAmount = "110.01";
        p.totalTax = "6.60";
        return p;
    }

    // The first activation sends 20001 and 10004, the two requests sentAfterActivation() skips.
    // Its messages are cleared so that a test sees only those of its own action.
    void activate()
    {
        screen->Form_Activate();
        messages_.clear();
    }
    // Runs an issue with the answers given to its questions (warning box, two questions, print check).
    void issue(std::initializer_list<int> answers)
    {
        // The answers are queued before the click because the click returns only when the whole
        // dialogue is over. A shorter list fits a flow that ends early.
        for (int a : answers) messages_.answer(a);
        screen->Command2_Click();
    }
    // One digit each for issue, reprint and void: 100 means only issuing is possible, 011 an
    // issued invoice to reprint or void, 001 only voiding.
    QString buttons() const
    {
        return QString("%1%2%3").arg(screen->Command2->isEnabled()).arg(screen->Command3->isEnabled()).arg(screen->Command8->isEnabled());
    }
    QStringList sentAfterActivation() const { return device->sent().mid(2); }
    bool anyShown(const QString& part) const
    {
        for (const ShownMessage& m : messages_.shown())
            if (m.text.contains(part)) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the screen goes before the adapter, the disk
    // number and the clock it works with. Keep it below them.
    FixedClock clock{QDateTime(QDate(2025, 3, 1), QTime(10, 15, 0))};
    // The tables hold this number as BA21, the two characters of each pair swapped; rows inserted
    // by tests must use that form.
    WorkstationKeyOverride disk{QStringLiteral("AB12")};
    std::shared_ptr<VsDevice> device = std::make_shared<VsDevice>();
    TaxDeviceAdapterOverride installed{device};
    std::unique_ptr<frm百旺增值税发票打印> screen;
    const int Y = vb::vbYes, N = vb::vbNo, OK = vb::vbOK;
};

TEST_F(VatInvoiceScreenTest, LineColumnsFitTheirValues)
{
    VatInvoicePreparation p = preparation();
    // Long values in name, unit, price and amount, so that columns sized for the short sample
    // would be too narrow.
    p.lines[0] = {"物业服务费（住宅）", "", "平方米", "1.000000", "104.33962264", "104.33962264", "0.06", "6.26", "3040"};
    screen->prepare(p);
    const TextMeasure measure = windowTextMeasure(*screen->MSFlexGrid2);
    const FlexGrid& g = *screen->MSFlexGrid2;
    // Starts at row 0, so the headings have to fit as well. The text is measured with the grid's
    // own measure, not a fixed width per character.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < g.rows(); ++r)
            EXPECT_GE(g.colWidth(c), measure(g.textMatrix(r, c))) << r << "," << c << " " << g.textMatrix(r, c).toStdString();
}

TEST_F(VatInvoiceScreenTest, WithoutAKeyRowNothingIsSent)
{
    // A key row with a deletion date counts as absent. The check comes before the first request,
    // so the device hears nothing.
    exec("UPDATE 开票部门对应税控钥匙设置 SET 删除日期 = '2025-01-01'");
    screen->Form_Activate();
    ASSERT_EQ(messages_.texts(), QStringList{"开票部门【阳光花园管理处】\r\n对应的税控钥匙在当前电脑上未被激活！\r\n请与系统管理员联系！"});
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(buttons(), "000");
    EXPECT_TRUE(device->sent().isEmpty());
}

TEST_F(VatInvoiceScreenTest, WithoutSettingsRowPrintingStaysOff)
{
    exec("DELETE FROM 开票服务器及纳税人设置");
    screen->Form_Activate();
    EXPECT_EQ(messages_.texts(), QStringList{"开票服务器及纳税人信息没有设置！"});
    EXPECT_EQ(buttons(), "000");
    EXPECT_TRUE(device->sent().isEmpty());
}

TEST_F(VatInvoiceScreenTest, ActivationRunsOnceAndShowsTheBlankInvoiceSellerAndSigners)
{
    QFile ini(tempPath("开票人配置.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The name is far longer than usual to show that it reaches the box uncut. The payee and
    // issuer in the file replace the caller's names, while the checker, absent from it, does not.
    const QString longName = QString(300, u'王');
    ini.write(QStringEncoder("GBK").encode("[开票人]\r\n收款人=" + longName + "\r\n开票人=赵六\r\n"));
    ini.close();

    screen->show();
    // Activation comes through the event loop after show(), so events are processed until both
    // requests are out, five rounds at most, lest a failure hang the test.
    for (int i = 0; i < 5 && device->sent().size() < 2; ++i) QApplication::processEvents();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(device->sent(), (QStringList{"20001", "10004"}));
    EXPECT_EQ(screen->Text1[1]->text(), "4400");
    EXPECT_EQ(screen->Text1[2]->text(), "00000012");
    EXPECT_EQ(buttons(), "100");
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(0, 2), "示范物业");
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(1, 2), "9144S");
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(3, 2), "工行 62");
    EXPECT_EQ(screen->Text1[4]->text(), longName);
    EXPECT_EQ(screen->Text1[5]->text(), "李强");   // no default: the caller's name stays
    EXPECT_EQ(screen->Text1[6]->text(), "赵六");

    // Boxes and a second showing never activate it again (that would re-enable printing).
    MsgBox("x");
    // A message box and a second showing can both activate the window again; neither they nor a
    // direct call may add to the two requests.
    screen->hide();
    screen->show();
    QApplication::processEvents();
    screen->Form_Activate();
    EXPECT_EQ(device->sent().size(), 2);
}

TEST_F(VatInvoiceScreenTest, IssuePrintedAndConfirmed)
{
    activate();
    // The answers go, in order, to the printer warning, the comparison of numbers, the final
    // confirmation and the check of the printed sheet.
    issue({OK, Y, Y, Y});
    EXPECT_EQ(messages_.texts(),
              (QStringList{"请检查打印机是否已连接，并且电源已打开！",
                           "请检查当前打印的发票\r\n【代码：4400 ， 号码：00000012】\r\n是否与打印机中的第一张发票号码一致？",
                           "您确定要打印发票吗？",
                           "请检查发票打印是否正确？\r\n如果正确，程序将继续做票据最终处理！\r\n如果不正确，请选择【发票重打】或者【发票作废】操作！"}));
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbExclamation);
    // The order is fixed: parameters, margins, issue, print. Margins go out before the issue, so a
    // bad margin stops the run while nothing has been issued yet.
    EXPECT_EQ(sentAfterActivation(), (QStringList{"20001", "20003", "10008", "20004"}));
    ASSERT_TRUE(screen->outcome());
    const qint64 id = db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '00000012'").toLongLong();
    EXPECT_EQ(screen->outcome()->bookNo, "RK-VAT");
    EXPECT_EQ(screen->outcome()->invoiceNumber, "00000012");
    EXPECT_EQ(screen->outcome()->receiptId, id);
    EXPECT_EQ(screen->outcome()->result, "打印成功");
    EXPECT_EQ(screen->result(), QDialog::Accepted);

    const Row r = *db().queryOne("SELECT * FROM 发票请求流水号");
    // The serial is the department 0101, the year 2025 and a count of eight digits, here 00000001.
    EXPECT_EQ(r.text("发票请求流水号"), "0101202500000001");
    EXPECT_EQ(r.text("发票请求日期"), "2025-03-01 10:15:00");
    EXPECT_EQ(r.text("入库单编号"), "RK-VAT");
    EXPECT_EQ(r.text("发票代码"), "4400");
    EXPECT_EQ(r.text("发票号码"), "00000012");
    EXPECT_EQ(r.text("开票类型"), "正数票开具");
    // Compared as Money, so the way the column writes a decimal does not matter.
    EXPECT_EQ(*Money::fromVariant(r.value("合计金额")), *Money::parse(u"110.01"));
    EXPECT_EQ(*Money::fromVariant(r.value("合计税额")), *Money::parse(u"6.60"));
    EXPECT_TRUE(r.isNull("原发票代码"));
    EXPECT_TRUE(device->lastRequest("10008").contains("<fyxm count = \"2\">"));
    EXPECT_TRUE(device->lastRequest("10008").contains("<ghdwmc>买方公司</ghdwmc>"));
    EXPECT_EQ(device->sim.margins("K-01", "004"), "0,0");
}

// A journal that cannot be written (its folder blocked by a file) stops no record: the issue is
// recorded and printed as it would be.
TEST_F(VatInvoiceScreenTest, AnUnwritableJournalStillRecordsTheIssue)
{
    // A plain file takes the name the journal folder needs, so the folder cannot be made and each
    // journal write fails.
    QFile blocker(QDir(privateDataFolder()).filePath("外部应答"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    activate();
    issue({OK, Y, Y, Y});
    EXPECT_FALSE(anyShown("开票记录未能保存")) << messages_.texts().join("|").toStdString();
    ASSERT_TRUE(screen->outcome());
    EXPECT_EQ(screen->outcome()->result, "打印成功");
    EXPECT_FALSE(screen->outcome()->unrecorded);
    EXPECT_EQ(db().scalar("SELECT 发票请求日期 FROM 发票请求流水号").toString(), "2025-03-01 10:15:00");
    EXPECT_EQ(db().scalar("SELECT 应答单号 FROM 外部操作认领").toString(), "00000012");
}

TEST_F(VatInvoiceScreenTest, CellsAlteredBehindTheScreensBackChangeNeitherTheRequestNorTheRecord)
{
    activate();
    // Overwrites the cells outside the heading row and first column, and then the total box. The
    // request and the row must come from the preparation the screen was given, not from what its
    // controls show.
    for (int r = 1; r < screen->MSFlexGrid2->rows(); ++r)
        for (int c = 1; c < screen->MSFlexGrid2->cols(); ++c) screen->MSFlexGrid2->setTextMatrix(r, c, "999.99");
    screen->Text1[8]->setText("999.99");
    issue({OK, Y, Y, Y});
    ASSERT_TRUE(screen->outcome());
    const Row r = *db().queryOne("SELECT 合计金额, 合计税额 FROM 发票请求流水号");
    EXPECT_EQ(*Money::fromVariant(r.value("合计金额")), *Money::parse(u"110.01"));
    EXPECT_EQ(*Money::fromVariant(r.value("合计税额")), *Money::parse(u"6.60"));
    EXPECT_FALSE(device->lastRequest("10008").contains("999.99"));
    // The absence of 999.99 alone would also hold for an empty request; the second line's own
    // amount shows that the real lines were sent.
    EXPECT_TRUE(device->lastRequest("10008").contains("10.01"));
}

TEST_F(VatInvoiceScreenTest, NoToAQuestionSendsNothing)
{
    // The first list says no to the comparison of numbers, the second to the final confirmation.
    // Activation runs once per screen, so the second round adds no requests and skipping two of
    // them still holds.
    for (const auto& answers : {std::vector<int>{OK, N}, std::vector<int>{OK, Y, N}}) {
        activate();
        for (int a : answers) messages_.answer(a);
        screen->Command2_Click();
        // As many messages as answers: nothing more is asked after a no.
        EXPECT_EQ(messages_.texts().size(), qsizetype(answers.size()));
        EXPECT_TRUE(sentAfterActivation().isEmpty());
        EXPECT_EQ(buttons(), "100");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 发票请求流水号").toInt(), 0);
    }
}

TEST_F(VatInvoiceScreenTest, NoPaperStockStopsBeforeTheDevice)
{
    activate();
    // The paper is written off after activation, so the stock has to be looked up at the click. No
    // answers are queued, because the refusal comes before the first question.
    exec("UPDATE 票据 SET 核销日期 = '2025-01-01' WHERE 票据编号 = '00000012'");
    issue({});
    ASSERT_EQ(messages_.texts(), QStringList{"发票号码【00000012】\r\n未做票据入库及领用处理！\r\n请先进行发票入库及领用操作！"});
    EXPECT_EQ(messages_.shown()[0].icon(), 0);
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    EXPECT_EQ(buttons(), "000");
    EXPECT_TRUE(sentAfterActivation().isEmpty());
}

TEST_F(VatInvoiceScreenTest, FirstFreePaperOfTheNumberByBook)
{
    // The same number now lies in two books. RK-A is added later but sorts before RK-VAT, and that
    // order decides.
    exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES ('00000012', 'RK-A')");
    activate();
    issue({OK, Y, Y, Y});
    ASSERT_TRUE(screen->outcome());
    EXPECT_EQ(screen->outcome()->bookNo, "RK-A");
}

TEST_F(VatInvoiceScreenTest, RefusedIssueKeepsItsRowAndTheRetryTakesANewSerial)
{
    activate();
    // This refusal does not reach the simulator, so its blank invoice 00000012 is still there for
    // the retry.
    device->script["10008"] = [](const QString&) { return vsReply("开具不成功：税局拒绝"); };
    issue({OK, Y, Y});
    EXPECT_EQ(messages_.texts().last(), "发票开具报文返回错误信息：\r\n【开具不成功：税局拒绝】\r\n\r\n发票【00000012】开具失败！");
    EXPECT_EQ(buttons(), "100");
    EXPECT_FALSE(screen->outcome());
    device->script.erase("10008");
    messages_.clear();
    issue({OK, Y, Y, Y});
    ASSERT_TRUE(screen->outcome());
    // The count goes on from the refused row, which keeps its serial: the retry gets 00000002 and
    // not 00000001 again.
    const Rows rows = db().query("SELECT 发票请求流水号, 入库单编号, 发票号码 FROM 发票请求流水号 ORDER BY 流水号");
    ASSERT_EQ(rows.size(), 2u);
    // The refused request no longer names the invoice it asked for.
    EXPECT_EQ(rows[0].text("入库单编号") + rows[0].text("发票号码"), "");
    EXPECT_EQ(rows[1].text("发票请求流水号"), "0101202500000002");
    EXPECT_EQ(rows[1].text("发票号码"), "00000012");
}

TEST_F(VatInvoiceScreenTest, PrintRejectedThenReprintedReturnsTheSameReceipt)
{
    activate();
    issue({OK, Y, Y, N});
    EXPECT_EQ(buttons(), "011");
    EXPECT_FALSE(screen->outcome());
    // The number is on record although the printout was rejected: the row is completed when the
    // device accepts the issue, not when the paper is approved.
    EXPECT_EQ(db().queryOne("SELECT 发票号码 FROM 发票请求流水号")->text("发票号码"), "00000012");
    messages_.clear();
    messages_.answer(Y);
    messages_.answer(Y);
    screen->Command3_Click();
    EXPECT_TRUE(messages_.texts()[0].startsWith("【发票重打】说明：\r\n"));
    // A reprint sends margins and print again but no 10008, so no second invoice is issued. The
    // simulator counts two prints of the one number.
    EXPECT_EQ(device->sent().mid(device->sent().size() - 2), (QStringList{"20003", "20004"}));
    ASSERT_TRUE(screen->outcome());
    EXPECT_EQ(screen->outcome()->result, "打印成功");
    EXPECT_EQ(screen->outcome()->receiptId, db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '00000012'").toLongLong());
    EXPECT_EQ(device->sim.printCount("4400", "00000012"), 2);
}

TEST_F(VatInvoiceScreenTest, FailedPrintOffersReprintAndVoid)
{
    activate();
    device->script["20004"] = [](const QString&) { return vsReply("打印机缺纸"); };
    // Three answers are enough: when printing fails, the error takes the place of the question
    // about the printed sheet.
    issue({OK, Y, Y});
    EXPECT_EQ(messages_.texts().last(),
              "发票打印报文返回错误信息：\r\n【打印机缺纸】\r\n\r\n发票【00000012】打印失败！\r\n请选择【发票重打】或者【发票作废】操作！");
    EXPECT_EQ(buttons(), "011");
}

TEST_F(VatInvoiceScreenTest, VoidMarksBothRowsAndReturnsVoided)
{
    activate();
    issue({OK, Y, Y, N});
    messages_.clear();
    // The first yes goes to the explanation of voiding, the second to the question naming the
    // invoice.
    messages_.answer(Y);
    messages_.answer(Y);
    screen->Command8_Click();
    EXPECT_EQ(messages_.texts().mid(1),
              (QStringList{"当前已开具发票：\r\n【代码：4400 ， 号码：00000012】\r\n\r\n您确定要作废当前已开具的发票吗？",
                           "当前已开具发票：\r\n【代码：4400 ， 号码：00000012】已作废成功！"}));
    EXPECT_TRUE(device->lastRequest("10009").contains("<hjje>110.01</hjje>\r\n  <zfr>张敏</zfr>"));
    ASSERT_TRUE(screen->outcome());
    EXPECT_EQ(screen->outcome()->result, "发票作废");
    EXPECT_EQ(screen->outcome()->bookNo, "RK-VAT");
    EXPECT_TRUE(device->sim.isVoided("4400", "00000012"));
    // The request row and the paper's row must carry the same time and reason, so that either one
    // shows the void.
    const Row r = *db().queryOne("SELECT * FROM 发票请求流水号");
    EXPECT_EQ(r.text("发票作废日期"), "2025-03-01 10:15:00");
    EXPECT_EQ(r.text("作废原因"), "纸质发票打印作废");
    const Row p = *db().queryOne("SELECT * FROM 票据 WHERE 票据编号 = '00000012'");
    EXPECT_EQ(p.text("作废日期"), "2025-03-01 10:15:00");
    EXPECT_EQ(p.text("作废人"), "张敏");
    EXPECT_EQ(p.text("作废原因"), "纸质发票打印作废");
}

TEST_F(VatInvoiceScreenTest, RefusedVoidLeavesOnlyVoid)
{
    activate();
    issue({OK, Y, Y, N});
    device->script["10009"] = [](const QString&) { return vsReply("作废未成功"); };
    messages_.clear();
    messages_.answer(Y);
    messages_.answer(Y);
    screen->Command8_Click();
    EXPECT_EQ(messages_.texts().last(), "发票作废报文返回错误信息：\r\n【作废未成功】\r\n\r\n当前已开具发票：\r\n"
                                        "【代码：4400 ， 号码：00000012】作废失败！\r\n请重新操作！");
    // A refused void also switches reprinting off, and there is no outcome, since the invoice
    // still stands on the device.
    EXPECT_EQ(buttons(), "001");
    EXPECT_FALSE(screen->outcome());
}

TEST_F(VatInvoiceScreenTest, VoidRecordFailureStillReturnsVoided)
{
    activate();
    issue({OK, Y, Y, N});
    // The paper now belongs to a receipt, so it cannot be marked void and the record fails after
    // the device has already voided the invoice. The outcome follows the device, while the request
    // row stays unmarked together with the paper.
    PlantIssuedReceipt(db(), "RK-VAT", "00000012", "2025-03-01");   // used meanwhile
    messages_.clear();
    messages_.answer(Y);
    messages_.answer(Y);
    screen->Command8_Click();
    EXPECT_EQ(messages_.texts().last(), "发票【代码：4400 ， 号码：00000012】已作废，但作废记录未能保存！\r\n请与系统管理员联系！");
    ASSERT_TRUE(screen->outcome());
    EXPECT_EQ(screen->outcome()->result, "发票作废");
    EXPECT_TRUE(db().queryOne("SELECT 发票作废日期 FROM 发票请求流水号")->isNull("发票作废日期"));   // both or neither
}

TEST_F(VatInvoiceScreenTest, ParameterFailureNamesTheKeyNeverThePassword)
{
    // The password is wrong only in the table, so the refusal comes from the device's reply to
    // 20001. Neither message may repeat the password, though the second does name the key.
    exec("UPDATE 开票部门对应税控钥匙设置 SET 税控钥匙密码 = 'wrong-pw'");
    screen->Form_Activate();
    EXPECT_EQ(messages_.texts(), (QStringList{"参数设置报文返回错误信息：\r\n【税控钥匙密码错误】",
                                              "获取税控服务器信息失败！\r\n请检查是否插入税控钥匙！\r\n税控钥匙标识是【K-01】"}));
    EXPECT_EQ(buttons(), "000");
    for (const QString& t : messages_.texts()) EXPECT_FALSE(t.contains("wrong-pw"));
}

TEST_F(VatInvoiceScreenTest, MissingLibraryIsARunTimeFailure)
{
    // Replaces the fixture's adapter with none for this scope. The failure is shown as error 48,
    // followed by a second message, and issuing stays off.
    TaxDeviceAdapterOverride none(nullptr);
    screen->Form_Activate();
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[0].startsWith("错误代码：48 错误描述："));
    EXPECT_EQ(buttons(), "000");
}

TEST_F(VatInvoiceScreenTest, TypeWithNeitherWordIsRefusedAfterParametersAndMargins)
{
    // The type is examined only when the issue request is due, so 20001 and 20003 have gone out by
    // then, but no 10008.
    VatInvoicePreparation p = preparation();
    p.invoiceType = "收据";
    screen->prepare(p);
    activate();
    issue({OK, Y, Y});
    EXPECT_EQ(messages_.texts().last(), "发票类型不正确！\r\n程序只支持百旺金赋增值税发票打印!");
    EXPECT_EQ(sentAfterActivation(), (QStringList{"20001", "20003"}));
}

TEST_F(VatInvoiceScreenTest, NegativeInvoiceRecordsTheReversedInvoiceAndNeedsIt)
{
    VatInvoicePreparation p = preparation();
    p.kind = IssueKind::Negative;
    screen->prepare(p);
    activate();
    // Without the code and number of the reversed invoice the click ends before the first
    // question, so no answers are queued.
    issue({});
    EXPECT_EQ(messages_.texts(), QStringList{"负数票开具必须给出原发票代码和原发票号码！"});
    EXPECT_TRUE(sentAfterActivation().isEmpty());

    // The invoice it reverses was issued before.
    device->sim.addBlankInvoices("K-01", "007", "4499", 3);
    // Issues the original straight on the simulator, bypassing the screen: blank 3 under code 4499
    // becomes 00000003. The parameters request goes first, as it does when the screen issues.
    TaxExchangeContext c;
    c.TaxKeyId = "K-01";
    c.TaxKeyPassword = "pw9";
    c.RequestSerial = "earlier";
    device->sim.answer(BuildServerParamsRequest(c));
    IssueInvoice original;
    original.lines = {{"物业费", "", "", "", "", "1.00", "", "0.06", ""}};
    original.totalAmount = "1.00";
    original.totalTax = "0.06";
    original.totalWithTax = "1.06";
    ASSERT_TRUE(IsSuccessReply(device->sim.answer(BuildIssueRequest(c, "007", original))));
    p.reversedCode = "4499";
    p.reversedNumber = "00000003";
    // Preparing the same screen again is enough; it was activated above and needs no second
    // activation.
    screen->prepare(p);
    EXPECT_EQ(screen->Text1[9]->text(), "负数票开具");
    messages_.clear();
    issue({OK, Y, Y, Y});
    ASSERT_TRUE(screen->outcome()) << messages_.texts().join("|").toStdString();
    const Row r = *db().queryOne("SELECT * FROM 发票请求流水号");
    EXPECT_EQ(r.text("开票类型"), "负数票开具");
    EXPECT_EQ(r.text("原发票代码"), "4499");
    EXPECT_EQ(r.text("原发票号码"), "00000003");
}

TEST_F(VatInvoiceScreenTest, IssueTimeOutLeavesTheRequestAndReadsTheBlankInvoiceAgain)
{
    // One second, so that the scripted delay of up to 300 × 10 ms = 3 s runs past the limit. It
    // has to be set before the issue.
    QSettings(installationSettingsFile(), QSettings::IniFormat).setValue("Limits/TaxDeviceSeconds", 1);
    activate();
    // Shared and captured by value, because the device thread may still be reading the flag after
    // this test has returned.
    auto released = std::make_shared<std::atomic<bool>>(false);
    device->script["10008"] = [released](const QString&) {
        for (int i = 0; i < 300 && !*released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return vsReply("发票开具成功");
    };
    issue({OK, Y, Y});
    *released = true;
    const QStringList texts = messages_.texts();
    // Three questions, the time-out error and the notice of doubt. The notice names both serial
    // and invoice, so that someone can look the invoice up on the device.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_TRUE(texts[3].startsWith("错误代码：5 错误描述："));
    EXPECT_EQ(texts[4], "发票请求流水号【0101202500000001】的开具结果不明！\r\n请核对发票【代码：4400 ， 号码：00000012】是否已经开具！");
    // After the time-out the parameters and the blank invoice are read again. The device may have
    // used the number by now, so the old one cannot be relied on for the next issue.
    EXPECT_EQ(sentAfterActivation(), (QStringList{"20001", "20003", "10008", "20001", "10004"}));
    EXPECT_EQ(buttons(), "100");
    // The row keeps the invoice it asked for, not accepted: the next open shows it to be checked.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 发票请求流水号 WHERE 发票请求日期 IS NULL AND 入库单编号 = 'RK-VAT' "
                          "AND 发票号码 = '00000012' AND 开票机器硬盘ID = 'BA21'").toInt(), 1);
    EXPECT_FALSE(screen->outcome());
}

TEST_F(VatInvoiceScreenTest, AcceptedIssueWithoutNumberIsInDoubt)
{
    activate();
    // A success message with a code but no number. The invoice may exist, so this counts neither
    // as issued nor as refused, and nothing is printed.
    device->script["10008"] = [](const QString&) { return vsReply("发票开具成功") + "<fpdm>4400</fpdm>"; };
    issue({OK, Y, Y});
    EXPECT_TRUE(messages_.texts().last().contains("开具结果不明"));
    EXPECT_FALSE(device->sent().contains("20004"));
}

TEST_F(VatInvoiceScreenTest, IssueUnderAnotherNumberPrintsNothingAndOffersOnlyVoid)
{
    activate();
    device->script["10008"] = [this](const QString& request) {
        // The simulator really issues 00000012; only the number in its reply is changed.
        return device->sim.answer(request).replace("<fphm>00000012</fphm>", "<fphm>00000099</fphm>");
    };
    issue({OK, Y, Y});
    EXPECT_EQ(messages_.texts().last(), "税控设备开具的发票【代码：4400 ， 号码：00000099】\r\n与打印机中的发票【代码：4400 ， 号码：00000012】"
                                        "不一致，未打印！\r\n请选择【发票作废】操作！");
    // Printing would put invoice 99 on the paper numbered 12, so reprinting is not offered either.
    // The row takes the number the device reported, since that is the one to void.
    EXPECT_EQ(buttons(), "001");
    EXPECT_FALSE(device->sent().contains("20004"));
    EXPECT_EQ(db().queryOne("SELECT 发票号码 FROM 发票请求流水号")->text("发票号码"), "00000099");
}

TEST_F(VatInvoiceScreenTest, FailedCompletionIsReportedAndPrintingGoesOn)
{
    activate();
    device->script["10008"] = [this](const QString& request) {
        // The script runs on the device thread, but the database belongs to the main one. The
        // blocking call makes sure the row is gone before the reply arrives; on the main thread
        // itself it would deadlock.
        QMetaObject::invokeMethod(qApp, [this] { exec("DELETE FROM 发票请求流水号"); }, Qt::BlockingQueuedConnection);
        return device->sim.answer(request);
    };
    // The fourth answer closes the notice that the record could not be saved; the fifth approves
    // the printed sheet.
    issue({OK, Y, Y, OK, Y});
    EXPECT_TRUE(anyShown("发票【代码：4400 ， 号码：00000012】已开具，但开票记录未能保存！"));
    ASSERT_TRUE(screen->outcome());
    EXPECT_EQ(screen->outcome()->result, "打印成功");
    // The completion the row missed goes with the outcome, for whoever stores the invoice.
    ASSERT_TRUE(screen->outcome()->unrecorded);
    const data::invoices::PendingRequest& r = *screen->outcome()->unrecorded;
    EXPECT_EQ(r.serial, "0101202500000001");
    // Everything the lost row would have held, including the time of the issue, so that it can be
    // written later without asking the device again.
    EXPECT_EQ(QStringList({r.completion.at.toString("yyyy-MM-dd HH:mm"), r.completion.bookNo, r.completion.invoiceCode,
                           r.completion.invoiceNumber, r.completion.issueKind, r.completion.totalAmount.format(2),
                           r.completion.totalTax.format(2)}),
              QStringList({"2025-03-01 10:15", "RK-VAT", "4400", "00000012", "正数票开具", "110.01", "6.60"}));
}

TEST_F(VatInvoiceScreenTest, CompletedIssueHandsNoCompletionOn)
{
    activate();
    issue({OK, Y, Y, Y});
    ASSERT_TRUE(screen->outcome());
    EXPECT_FALSE(screen->outcome()->unrecorded);
}

TEST_F(VatInvoiceScreenTest, NoRequestSerialSaysSoAndSendsNothing)
{
    // The largest 32-bit signed count is already taken for this department and year, so the next
    // one cannot be formed.
    exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号, 发票请求年度) VALUES ('X', '0101', 2147483647, 2025)");
    activate();
    issue({OK, Y, Y});
    ASSERT_GE(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[messages_.texts().size() - 2].startsWith("发票请求流水号函数出错！"));
    EXPECT_EQ(messages_.texts().last(), "发票请求流水号生成失败，请重新打印！");
    // The serial is drawn after parameters and margins but before 10008, so its failure leaves
    // nothing issued.
    EXPECT_EQ(sentAfterActivation(), (QStringList{"20001", "20003"}));
    EXPECT_FALSE(screen->outcome());
}

TEST_F(VatInvoiceScreenTest, ClosingInDoubtAsksFirst)
{
    activate();
    // Leaves an invoice that is issued but not approved on paper: the state in which closing has
    // to ask.
    issue({OK, Y, Y, N});
    messages_.clear();
    screen->show();
    messages_.answer(N);
    screen->Command1_Click();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(messages_.texts()[0].startsWith("发票【代码：4400 ， 号码：00000012】已开具"));
    messages_.answer(Y);
    screen->Command1_Click();
    EXPECT_FALSE(screen->isVisible());
    // Closing on a yes neither voids the invoice nor reports it as printed, so the caller gets no
    // outcome.
    EXPECT_FALSE(screen->outcome());
}

TEST_F(VatInvoiceScreenTest, OtherModesGetNoOutcome)
{
    VatInvoicePreparation p = preparation();
    // Only the outcome depends on the mode here: the invoice is still issued, printed and
    // recorded, and the dialog ends as accepted.
    p.mode = "其他";
    screen->prepare(p);
    activate();
    issue({OK, Y, Y, Y});
    EXPECT_FALSE(screen->outcome());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_EQ(db().queryOne("SELECT 发票号码 FROM 发票请求流水号")->text("发票号码"), "00000012");
}

TEST_F(VatInvoiceScreenTest, MarginPanelSavesAndTheNextIssueSendsThem)
{
    // A retired row of another key on the same machine, to show which rows the saving reaches.
    exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 开票机器硬盘ID, 税控钥匙标识, 删除日期, 打印上边距) "
         "VALUES ('0101', 'BA21', 'OLD', '2024-01-01', 7)");
    activate();
    screen->show();
    screen->Command5_Click();
    EXPECT_TRUE(screen->Picture3->isVisible());
    EXPECT_FALSE(screen->Picture1->isEnabled());
    EXPECT_TRUE(screen->Command6->isEnabled());
    EXPECT_EQ(screen->Text4[1]->text(), "前台一号机");

    // Both boxes are wrong, yet there is one message and the focus goes to the first of them.
    // Checking comes before writing, so neither margin is stored.
    screen->Text3[0]->setText("12a");
    screen->Text3[1]->setText("x");
    screen->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"必须输入数字！"});
    EXPECT_EQ(screen->focusWidget(), screen->Text3[0]);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 打印左边距 IS NOT NULL").toInt(), 0);

    messages_.clear();
    // Blanks around a number are dropped and negative margins are allowed.
    screen->Text3[0]->setText(" -3 ");
    screen->Text3[1]->setText("2.5");
    screen->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"打印页边距设置已保存！"});
    EXPECT_TRUE(screen->Picture3->isVisible());
    // Retired rows are saved too.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 打印上边距 = -3").toInt(), 2);
    screen->Command7_Click();
    EXPECT_FALSE(screen->Picture3->isVisible());
    EXPECT_TRUE(screen->Picture1->isEnabled());

    messages_.clear();
    issue({OK, Y, Y, Y});
    // The new margins go out with the next issue without another activation. The request takes
    // whole numbers, so 2.5 leaves as 2.
    EXPECT_TRUE(device->lastRequest("20003").contains("  <top>-3</top>\r\n  <left>2</left>"));
}

TEST_F(VatInvoiceScreenTest, EmptyMarginsStoreNullAndSendZero)
{
    exec("UPDATE 开票部门对应税控钥匙设置 SET 打印上边距 = 5, 打印左边距 = 6");
    activate();
    screen->Command5_Click();
    EXPECT_EQ(screen->Text3[0]->text(), "5");
    // A cleared box and one holding only blanks both store NULL, not zero; the zero appears only
    // when the margins are sent.
    screen->Text3[0]->clear();
    screen->Text3[1]->setText("  ");
    screen->Command6_Click();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 打印上边距 IS NULL AND 打印左边距 IS NULL").toInt(), 1);
    issue({OK, Y, Y, Y});
    EXPECT_EQ(device->sim.margins("K-01", "004"), "0,0");
}

TEST_F(VatInvoiceScreenTest, MarginPanelWithoutARowCannotSave)
{
    exec("DELETE FROM 开票部门对应税控钥匙设置");
    // Opened without activation: the panel reads the key row by itself, and with no row to update,
    // saving is off.
    screen->Command5_Click();
    EXPECT_FALSE(screen->Command6->isEnabled());
    EXPECT_EQ(screen->Text4[0]->text(), "");
}

TEST_F(VatInvoiceScreenTest, MarginOutOfRangeIsNotSent)
{
    // The value is planted in the table, past the panel's own check. The range is tested again
    // before sending, so 20003 stays unsent and nothing is issued.
    exec("UPDATE 开票部门对应税控钥匙设置 SET 打印左边距 = 40000");
    activate();
    issue({OK, Y, Y});
    EXPECT_EQ(messages_.texts().mid(3), (QStringList{"打印页边距【40000】超出范围（-32768～32767）！",
                                                     "打印页边距设置失败！请重新设置打印页边距！"}));
    EXPECT_EQ(sentAfterActivation(), QStringList{"20001"});
}

TEST_F(VatInvoiceScreenTest, CancelledPrinterSetup)
{
    // Has to exist before the click, because the printer dialog blocks until something answers it.
    ModalScript cancel([](QWidget&) { return int(QDialog::Rejected); });
    screen->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"取消打印机设置!"});
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
}

TEST_F(VatInvoiceScreenTest, BuyerEditorWalksDownColumnTwo)
{
    screen->show();
    QApplication::processEvents();
    messages_.clear();
    screen->MSFlexGrid1->setRow(2);
    screen->MSFlexGrid1->setCol(2);
    screen->MSFlexGrid1_Click();
    ASSERT_TRUE(screen->Text5->isVisible());
    EXPECT_EQ(screen->Text5->text(), "深圳 0755");
    screen->Text5->setText("深圳 0755-1");
    // Key 13 is Enter: it stores the text in the cell and opens the editor on the next row. From
    // row 3, the last, it stores and closes instead.
    screen->Text5_KeyPress(13);
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(2, 2), "深圳 0755-1");
    EXPECT_EQ(screen->Text5->text(), "建行 88");
    screen->Text5->setText("建行 99");
    screen->Text5_KeyPress(13);
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(3, 2), "建行 99");
    EXPECT_FALSE(screen->Text5->isVisible());

    // In the seller's grid row 1, the tax number, does not open the editor, while row 3, the bank
    // account, does.
    screen->MSFlexGrid3->setRow(1);
    screen->MSFlexGrid3->setCol(2);
    screen->MSFlexGrid3_Click();
    EXPECT_FALSE(screen->Text6->isVisible());
    screen->MSFlexGrid3->setRow(3);
    screen->MSFlexGrid3_Click();
    EXPECT_TRUE(screen->Text6->isVisible());
}

TEST_F(VatInvoiceScreenTest, MoreThanFiveLinesAreRefused)
{
    VatInvoicePreparation p = preparation();
    // Six lines, one more than allowed. The refusal comes from prepare() itself, before the screen
    // could be used to issue.
    p.lines.resize(6, p.lines[0]);
    EXPECT_THROW(screen->prepare(p), std::invalid_argument);
}

TEST_F(VatInvoiceScreenTest, RetiredRowsMarginsAreNotSent)
{
    // Same department, machine and key as the live row but retired, so only the deletion date
    // keeps its margins 7 and 8 from being sent. The live row has none, hence 0,0.
    exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 开票机器硬盘ID, 税控钥匙标识, 税控钥匙密码, 删除日期, 打印上边距, 打印左边距) "
         "VALUES ('0101', 'BA21', 'K-01', 'pw9', '2024-01-01', 7, 8)");
    activate();
    issue({OK, Y, Y, Y});
    EXPECT_EQ(device->sim.margins("K-01", "004"), "0,0");
}

// A request is claimed, naming what the invoice is for, before it leaves; the claim ends as the
// device answers: it fails when nothing was issued, stays unknown (holding) when the answer did
// not say, and records an issued invoice as unapplied, still holding its rows, until its store
// applies it, or settled once voided on the device.
TEST_F(VatInvoiceScreenTest, EachAnswerOfTheDeviceEndsOrKeepsTheRequestsClaim)
{
    struct Case {
        const char* name;
        std::function<void()> script;
        std::vector<int> answers;
        bool voidAfter;
        QString state;     // 状态 应答单号 of the claim
        bool holds;        // its receivable stays held
        bool handedOn;     // the outcome carries the claim to its store
    } cases[] = {
        {"printed", {}, {OK, Y, Y, Y}, false, "未应用 00000012", true, true},
        {"refused", [this] { device->script["10008"] = [](const QString&) { return vsReply("开具不成功"); }; }, {OK, Y, Y}, false,
         "已失败 ", false, false},
        {"unknown", [this] { device->script["10008"] = [](const QString&) { return vsReply("发票开具成功") + "<fpdm>4400</fpdm>"; }; },
         {OK, Y, Y}, false, "不明 ", true, false},
        {"voided", {}, {OK, Y, Y, N}, true, "已处理 00000012", false, false},
    };
    // Each case takes its own receivable, 701 to 704. The first and third stay held, and a shared
    // one would make the following case be refused.
    qint64 receivable = 700;
    for (int id = 701; id <= 704; ++id) exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY) VALUES (?, 0, 'x', '202503')", {id});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->script.clear();
        exec("UPDATE 票据 SET 作废日期 = NULL, 作废人 = NULL, 作废原因 = NULL");
        // Every case works with 00000012, so the simulator is given that blank again.
        device->sim.addBlankInvoices("K-01", "004", "4400", 12);
        VatInvoicePreparation p = preparation();
        p.claimRows.open = {{++receivable, Money()}};
        // A new screen for each case, since activation and outcome belong to one screen and one
        // issue.
        screen = std::make_unique<frm百旺增值税发票打印>();
        screen->prepare(p);
        activate();
        if (c.script) c.script();
        for (int a : c.answers) messages_.answer(a);
        screen->Command2_Click();
        if (c.voidAfter) {
            messages_.answer(Y);
            messages_.answer(Y);
            screen->Command8_Click();
        }
        // Takes the newest claim through its link from the request row. The link has to survive a
        // refusal too, or the second case would find no row.
        const Row claim = *db().queryOne("SELECT c.认领ID, c.类别, c.工作站, c.运行ID, c.状态 || ' ' || COALESCE(c.应答单号, '') AS s, r.用途, "
                                         "r.开票机器硬盘ID FROM 外部操作认领 c JOIN 发票请求流水号 r ON r.认领ID = c.认领ID "
                                         "ORDER BY c.认领ID DESC LIMIT 1");
        EXPECT_EQ(claim.text("s"), c.state);
        EXPECT_EQ(claim.text("类别") + " " + claim.text("用途") + " " + claim.text("开票机器硬盘ID"), "税控设备 前台收款 BA21");
        EXPECT_EQ(claim.text("工作站") + " " + claim.text("运行ID"), ThisWorkstation() + " " + ThisRunId());
        EXPECT_EQ(data::claims::ClaimedIds(db(), data::claims::ObjectKind::Receivable, {receivable}).size(), c.holds ? 1u : 0u);
        // Only the printed case hands its claim on. After a void there is an outcome as well, but
        // its claim is already settled and no longer held.
        EXPECT_EQ(screen->outcome() && screen->outcome()->claimId == claim.toLongLong("认领ID") && screen->outcome()->held, c.handedOn);
        messages_.clear();
        screen.reset();   // what holds an issued invoice lets go: recovery may take it up now
    }
}

// What another act holds (a scan, an export, a device invoice found unstored) gets no invoice:
// refused, naming that act, before a serial is used or anything is sent.
TEST_F(VatInvoiceScreenTest, WhatAnotherActHoldsIsRefusedBeforeAnythingIsSent)
{
    for (int id : {7, 8}) exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY) VALUES (?, 0, 'x', '202503')", {id});
    {
        Transaction t(db());
        // Claimed as another workstation's scan payment and committed, as if that act were still
        // open when the screen tries to issue.
        data::claims::ClaimObjects(db(), {data::claims::ActKind::ScanPay, data::claims::Receivables({7}), {"前台二号机", "R-9", "李四"}, 60});
        t.commit();
    }
    VatInvoicePreparation p = preparation();
    // Only 7 is held, and 8 is free: one held row is enough to refuse the whole invoice.
    p.claimRows.open = {{7, Money()}, {8, Money()}};
    screen->prepare(p);
    activate();
    issue({OK, Y, Y});
    ASSERT_FALSE(messages_.texts().isEmpty());
    EXPECT_TRUE(messages_.texts().last().startsWith("下列外部操作尚未了结，其应收款或票据不能更改：\n扫码支付（工作站：前台二号机，经办人：李四，"))
        << messages_.texts().last().toStdString();
    EXPECT_TRUE(messages_.texts().last().endsWith("本次发票未开具，切勿重复开具！"));
    EXPECT_FALSE(device->sent().contains("10008"));
    // No request row exists, so the refusal has used up no serial.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 发票请求流水号").toInt(), 0);
    EXPECT_FALSE(screen->outcome());
}

} // namespace
