// 票据打印 at the front desk: the entry checks, the screen each receipt kind prints on, what each
// screen is handed, and what follows its reply. The screens are scripted printers.
#include "data/receipts/InvoiceExportClaims.h"
#include "platform/RunIdentity.h"
#include "PostingFixture.h"

#include "collection/posting/PostCollection.h"
#include "output/bill_file/frm打印文件导出.h"
#include "platform/Clock.h"
#include "platform/GbkTextFiles.h"
#include "data/claims/OutsideActs.h"
#include "platform/RunIdentity.h"
#include "platform/db/Db.h"
#include "receipts/vat_device/SimulatedTaxDevice.h"
#include "receipts/vat_device/WorkstationKey.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "receipts/vat_files/ResultWait.h"
#include "receipts/vat_files/SimulatedTaxProgram.h"
#include "receipts/vat_files/frm增值税发票打印.h"
#include "platform/Settings.h"
#include "platform/Paths.h"
#include "platform/db/Transaction.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "receipts/ReceiptsScreens.h"
#include "receipts/custom/frm自定义票据打印.h"

#include <QDir>
#include <QSemaphore>
#include <QThread>

namespace {

// What the scripted printers were asked and what they answer.
struct PrintScript {
    QStringList calls;   // "device", "file", "custom", "bill"
    PrintedReceipt reply;
    std::optional<vat_device::VatInvoicePreparation> device;
    std::optional<vat_files::VatFileInvoicePreparation> file;
    std::optional<CustomReceiptRequest> custom;
    std::optional<bill_file::BillFileSingleRequest> bill;
};

class ScriptedPrinters final : public ReceiptPrinters {
public:
    explicit ScriptedPrinters(PrintScript& s) : s_(s) {}
    PrintedReceipt printVatDevice(QWidget*, const vat_device::VatInvoicePreparation& p) override
    {
        s_.device = p;
        return answer("device");
    }
    PrintedReceipt printVatFile(QWidget*, const vat_files::VatFileInvoicePreparation& p) override
    {
        s_.file = p;
        return answer("file");
    }
    PrintedReceipt printCustom(const CustomReceiptRequest& r) override
    {
        s_.custom = r;
        return answer("custom");
    }
    PrintedReceipt printBillFile(QWidget*, const bill_file::BillFileSingleRequest& r) override
    {
        s_.bill = r;
        return answer("bill");
    }

private:
    PrintedReceipt answer(const QString& call)
    {
        s_.calls << call;
        return s_.reply;
    }
    PrintScript& s_;
};

const QString kDeviceType = "01 增值税专用发票";
const QString kBillType = "04 普通收据";
const QString kBookFormat = "TD 套打收据";
const QString kOwnFormat = "ZD 自定义收据";
const QString kCancelled = "您取消了增值税发票打印操作！";
const QString kPrinted = "增值税发票打印完成！";

class PrintDispatchTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        item("01", "物业费");
        b = building("甲路1");
        r = room(b, "101");
        h = household(r, "王一");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 定额) VALUES ('01', '增值税专用发票', 0, 0),"
             " ('04', '普通收据', 1, 0)");
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D1', '套打收据', 'TD', 1),"
             " ('D1', '自定义收据', 'ZD', 0)");
        engine(QVariant());
    }
    void TearDown() override
    {
        SetPostingCommitHook({});
        PostingFixture::TearDown();
    }
    // The engine setting: an invalid value removes the row.
    void engine(const QVariant& value)
    {
        exec("DELETE FROM 系统设置表 WHERE 名称 = '服务器版打印增票'");
        if (value.isValid()) exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('服务器版打印增票', ?)", {value});
    }
    // The desk on the household with the given rows selected, the type chosen and one receipt
    // line of 100.00 per selected receivable (one other line without any).
    // `shownOnOpen`: what opening the desk said (its recovery of invoices left unstored).
    std::unique_ptr<frm前台收款处理> deskWith(const QString& type, const std::vector<int>& rows, QStringList* shownOnOpen = nullptr)
    {
        auto w = openOnHousehold(b, r, h, rows);
        if (shownOnOpen) *shownOnOpen = messages_.texts();
        receipt->SetReceiptPrinters(std::make_unique<ScriptedPrinters>(script));
        const int index = w->Combo2->findText(type);
        EXPECT_GE(index, 0) << type.toStdString();
        w->Combo2->setListIndex(index);
        const QStringList buyer = {"甲公司", "91310000X", "甲路1号 021-1", "工行 6222", ""};
        for (int i = 0; i < 5; ++i) CashierTypes(w->Text5[i], buyer[i]);
        w->DTPicker1->setDate(QDate(2024, 5, 6));
        w->DTPicker2->setDate(QDate(2024, 5, 7));
        w->ClearReceiptLines();
        for (size_t i = 0; i < std::max<size_t>(rows.size(), 1); ++i) line(*w, "物业费  ", "100.00", rows.empty() ? 0 : 1);
        receipt->ShowReceiptDraft();
        w->Command16->setEnabled(true);
        w->Command4->setEnabled(false);   // as 收款确定 leaves it
        messages_.clear();
        return w;
    }
    void line(frm前台收款处理& w, const QString& item, const QString& amount, qint64 rowData = 0,
              const QString& summary = "2024.01")
    {
        draftLine(w, {{0, item},  {1, summary}, {2, "月"},     {3, "1"},      {4, amount},
                      {5, amount}, {6, "0.06"}, {7, "5.66"},    {9, "5101"},   {10, "01"},
                      {11, "2221"}, {12, "3040502"}, {13, "物业服务"}, {14, "94.339623"}, {15, "94.34"}},
                  rowData == 1);
    }
    qint64 blank(const QString& book, const QString& number)
    {
        return db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {book, number});
    }
    // The receipt as the template screen stores it: issued in cash for the desk's line of 100.00,
    // with that line.
    void storedByTheScreen(const QString& book, const QString& number)
    {
        exec("UPDATE 票据 SET 开票日期 = '2024-05-07', 金额 = 100, 收款方式 = '现金' WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number});
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常)"
             " SELECT ID, 入库单编号, 票据编号, '物业费', 100, 0 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?",
             {book, number});
    }
    int paidReceivables() { return db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(); }
    int issuedReceipts() { return db().scalar("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(); }

    PrintScript script;
    qint64 b = 0, r = 0, h = 0;
};

TEST_F(PrintDispatchTest, EntryChecksEndTheClickBeforeAnyScreen)
{
    receivable(h, "01", "202401", "100");
    auto w = deskWith(kBillType, {});
    w->ClearReceiptLines();
    receipt->Command16_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"没有开票信息，请输入！"});
    messages_.clear();

    line(*w, "物业费", "100.00");
    w->Combo2->setListIndex(-1);
    receipt->Command16_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请选择票据类型！"});
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    messages_.clear();

    w->Combo2->setListIndex(w->Combo2->findText("不记录票据信息"));
    w->ClearReceiptLines();
    line(*w, "物业费", "100.00");
    receipt->Command16_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(script.calls.isEmpty());
}

TEST_F(PrintDispatchTest, TheButtonOpensThePrintScreen)
{
    receivable(h, "01", "202401", "100");
    auto w = deskWith(kBillType, {1});
    w->Command16->click();
    EXPECT_EQ(script.calls, QStringList{"bill"});
}

TEST_F(PrintDispatchTest, OnlyTheSettingOneChoosesTheDeviceEngine)
{
    receivable(h, "01", "202401", "100");
    const std::vector<std::pair<QVariant, QString>> cases = {
        {QVariant(), "file"}, {QVariant(QMetaType::fromType<QString>()), "file"}, {"0", "file"}, {"2", "file"}, {"1", "device"}};
    for (const auto& [value, expected] : cases) {
        engine(value);
        auto w = deskWith(kDeviceType, {1});
        script = {};
        receipt->Command16_Click();
        EXPECT_EQ(script.calls, QStringList{expected}) << value.toString().toStdString();
        // Closed without printing.
        EXPECT_EQ(messages_.texts(), QStringList{kCancelled}) << value.toString().toStdString();
        EXPECT_TRUE(w->Command16->isEnabled());
        EXPECT_EQ(paidReceivables(), 0);
    }
    EXPECT_EQ(script.device->payee, "李收");
}

TEST_F(PrintDispatchTest, PrintFileGetsUpToFiveLinesAndTheirPlainTotal)
{
    auto w = deskWith(kBillType, {});
    w->ClearReceiptLines();
    const QStringList amounts = {"1000.00", "200", "12.50", "", "22"};
    for (int i = 0; i < 5; ++i) line(*w, QStringLiteral("项目%1").arg(i), amounts[i], 0, QStringLiteral("摘要%1").arg(i));
    receipt->Command16_Click();
    ASSERT_EQ(script.calls, QStringList{"bill"});
    const bill_file::BillFileSingleRequest& bill = *script.bill;
    EXPECT_EQ(bill.payerName, "甲公司");
    EXPECT_EQ(bill.total, "1234.5");
    EXPECT_EQ(bill.receiptTypeCode, "04");
    EXPECT_EQ(bill.receiptTypeName, "普通收据");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bill.lines[size_t(i)].item, QStringLiteral("项目%1").arg(i));
        EXPECT_EQ(bill.lines[size_t(i)].amount, amounts[i]);
        EXPECT_EQ(bill.lines[size_t(i)].remark, QStringLiteral("摘要%1").arg(i));
    }
    EXPECT_TRUE(messages_.shown().empty());   // nothing printed, nothing said
    EXPECT_TRUE(w->Command16->isEnabled());

    line(*w, "项目5", "1");
    script = {};
    receipt->Command16_Click();
    EXPECT_TRUE(script.calls.isEmpty());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "票据项目超过5行，不能打印该票据");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
}

TEST_F(PrintDispatchTest, CustomLayoutsGetThePanelAndOnlyBookFormatsTheType)
{
    receivable(h, "01", "202401", "100");
    for (const QString& type : {kBookFormat, kOwnFormat}) {
        auto w = deskWith(type, {1});
        const bool book = type == kBookFormat;
        ChoosePayer(*w, [&](DeskChosenPayer& c) { c.parking = HistoryPayer{book ? PayerColumn::DJ_ID : PayerColumn::CW_ID, 15}; });
        script = {};
        receipt->Command16_Click();
        ASSERT_EQ(script.calls, QStringList{"custom"});
        EXPECT_EQ(script.custom->receiptType, type == kBookFormat ? type : QString());
        const auto& v = std::get<FrontDeskReceiptValues>(script.custom->values);
        EXPECT_EQ(v.Combo2, type);
        EXPECT_EQ(v.Text5_0, "甲公司");
        EXPECT_EQ(v.Combo1, "现金");
        EXPECT_TRUE(v.Option3_0);
        EXPECT_EQ(v.Text2_0Tag, QString::number(h));
        EXPECT_EQ(v.Text2_5Tag, book ? "DJ_ID=15" : "CW_ID=15");
        ASSERT_EQ(v.lines.size(), 1u);
        EXPECT_EQ(v.lines[0].金额, Money::fromInteger(100));
        EXPECT_EQ(v.lines[0].非日常, 0);
        EXPECT_TRUE(messages_.shown().empty());
        EXPECT_TRUE(w->Command16->isEnabled());
    }
}

TEST_F(PrintDispatchTest, DeviceRepliesThatNameNoReceiptStoreNothing)
{
    receivable(h, "01", "202401", "100");
    engine("1");
    const std::vector<std::pair<PrintedReceipt, QString>> cases = {
        {{"", "", 0, "发票作废"}, "本次票据打印失败，请重新做【收款确定】操作！"},
        {{"B9", "0009", 0, "打印成功"}, "打印的发票未做票据入库及领用处理！\r\n请先去做发票入库及领用操作！"},
    };
    for (const auto& [reply, message] : cases) {
        auto w = deskWith(kDeviceType, {1});
        script = {};
        script.reply = reply;
        receipt->Command16_Click();
        EXPECT_EQ(messages_.texts(), QStringList{message});
        EXPECT_FALSE(w->Command16->isEnabled());
        EXPECT_EQ(paidReceivables() + issuedReceipts(), 0);
        EXPECT_EQ(w->SelectedReceivables().size(), 1u);
    }
}

// Each kind stores the receipt the screen issued, posts the receivable once and reloads the payer
// (a receivable added meanwhile shows up).
TEST_F(PrintDispatchTest, AnIssuedReceiptIsStoredPostedAndThePayerReloaded)
{
    struct Case {
        QString type;
        QVariant engine;
        QString call;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {kDeviceType, "1", "device", {kPrinted}},
        {kDeviceType, "0", "file", {}},
        {kBillType, QVariant(), "bill", {}},
        {kOwnFormat, QVariant(), "custom", {}},
        {kBookFormat, QVariant(), "custom", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString month = QStringLiteral("2024%1").arg(++n * 2, 2, 10, QChar('0'));
        const qint64 id = receivable(h, "01", month, "100");
        engine(c.engine);
        auto w = deskWith(c.type, {1});
        const QString number = QStringLiteral("000%1").arg(n);
        const qint64 receiptId = blank("B1", number);
        if (c.call == "custom") storedByTheScreen("B1", number);
        const qint64 later = receivable(h, "01", "2025" + month.right(2), "7");   // shows once the payer is reloaded
        script = {};
        script.reply = {"B1", number, receiptId, c.call == "device" ? "打印成功" : ""};
        receipt->Command16_Click();
        EXPECT_EQ(script.calls, QStringList{c.call}) << c.type.toStdString();
        EXPECT_EQ(messages_.texts(), c.messages) << c.type.toStdString();
        EXPECT_EQ(db().scalar("SELECT 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {id}).toString(), number) << c.type.toStdString();
        EXPECT_FALSE(w->Command16->isEnabled());
        EXPECT_TRUE(w->Command4->isEnabled());
        EXPECT_EQ(w->MSFlexGrid1->rows(), 2) << c.type.toStdString();
        EXPECT_EQ(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {later}).isNull(), true);
        exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-06' WHERE ZJ_ID = ?", {later});
    }
    EXPECT_EQ(paidReceivables(), int(cases.size()) * 2);   // each posted once, each later one by hand
}

TEST_F(PrintDispatchTest, WithoutASelectedPayerNodeThePanelIsHidden)
{
    receivable(h, "01", "202401", "100");
    auto w = deskWith(kBillType, {1});
    blank("B1", "0001");
    w->TreeView1->setSelectedNode(nullptr);
    w->Picture4->show();
    script.reply = {"B1", "0001", 0, ""};
    receipt->Command16_Click();
    EXPECT_EQ(paidReceivables(), 1);
    EXPECT_TRUE(w->Picture4->isHidden());
}

TEST_F(PrintDispatchTest, AnOtherItemsReceiptFromAVatEngineEndsThroughCommand4)
{
    for (const auto& [type, setting, ends] : {std::tuple{kDeviceType, QVariant("1"), true}, {kDeviceType, QVariant("0"), true},
                                              {kBillType, QVariant(), false}}) {
        engine(setting);
        auto w = deskWith(type, {});
        receipt->Command4_Click();   // starts the other-items receipt
        ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
        w->ClearReceiptLines();
        line(*w, "物业费  ", "100.00");
        receipt->ShowReceiptDraft();
        blank("B1", "0001");
        exec("DELETE FROM 票据 WHERE 开票日期 IS NOT NULL");
        const qint64 id = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'").toLongLong();
        const qint64 later = receivable(h, "01", "202401", "5");   // listed only by a payer refresh
        script = {};
        script.reply = {"B1", "0001", id, "打印成功"};
        receipt->Command16_Click();
        EXPECT_EQ(issuedReceipts(), 1) << type.toStdString();
        // Either way back to the daily collection: by ending the receipt, or by the payer refresh.
        EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据") << type.toStdString();
        EXPECT_TRUE(w->Picture1->isHidden()) << type.toStdString();
        EXPECT_EQ(w->MSFlexGrid1->rows(), ends ? 1 : 2) << type.toStdString();
        if (!ends) { EXPECT_TRUE(w->Command4->isEnabled()) << type.toStdString(); }
        exec("DELETE FROM 票据");
        exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {later});
    }
}

TEST_F(PrintDispatchTest, AReceivableTakenBeforePrintingShowsNoScreen)
{
    for (const QString& type : {kDeviceType, kBillType, kOwnFormat}) {
        const qint64 id = receivable(h, "01", "202401", "100");
        auto w = deskWith(type, {1});
        exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-01' WHERE ZJ_ID = ?", {id});
        script = {};
        receipt->Command16_Click();
        EXPECT_TRUE(script.calls.isEmpty()) << type.toStdString();
        ASSERT_EQ(messages_.shown().size(), 1u) << type.toStdString();
        EXPECT_TRUE(messages_.shown()[0].text.startsWith("下列应收款已被收取或已被修改")) << type.toStdString();
        EXPECT_EQ(issuedReceipts(), 0);
    }
}

// A receivable an open VAT export of another workstation holds gets no invoice from the tax device
// either: refused before the device's screen, naming the export, its holder and when it frees.
TEST_F(PrintDispatchTest, AReceivableAnExportClaimHoldsIsNotInvoicedThroughTheDevice)
{
    const qint64 id = receivable(h, "01", "202401", "100");
    engine("1");
    auto w = deskWith(kDeviceType, {1});
    // Claimed at another workstation after the cashier ticked it.
    data::receipts::ExportClaimRequest request;
    request.documentNo = "700000031";
    request.purpose = {data::receipts::ExportRoad::MajorOwner, {}, {}};
    request.purpose.rows.open = {{id, Money::fromInteger(100)}};
    request.holder = {"WS2", "R2", "张三"};
    ASSERT_TRUE(std::holds_alternative<qint64>(data::receipts::ClaimExport(db(), request)));
    script = {};
    receipt->Command16_Click();
    EXPECT_TRUE(script.calls.isEmpty());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.texts()[0].startsWith("所选票据、应收款或订单已有增值税发票正在开具或已开具未保存：\n"
                                                "大业主收款的发票开票结果不明（导出单据号700000031，工作站：WS2，经办人：张三，时间："))
        << messages_.texts()[0].toStdString();
    // In flight: told when it frees, and no release is offered.
    EXPECT_TRUE(messages_.texts()[0].contains("请求可能仍在进行"));
    EXPECT_EQ(messages_.shown()[0].buttons(), vb::vbOKOnly);
    EXPECT_EQ(paidReceivables() + issuedReceipts(), 0);
}

TEST_F(PrintDispatchTest, AFailedStoreAfterPrintingIsNotReportedAsSuccess)
{
    receivable(h, "01", "202401", "100");
    engine("1");
    auto w = deskWith(kDeviceType, {1});
    const qint64 id = blank("B1", "0001");
    script.reply = {"B1", "0001", id, "打印成功"};
    SetPostingCommitHook([](Db& db) { db.exec("UPDATE no_such_table SET x = 1"); });
    receipt->Command16_Click();
    SetPostingCommitHook({});
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误代码："));
    EXPECT_EQ(paidReceivables() + issuedReceipts(), 0);
    EXPECT_FALSE(w->Command16->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(w->SelectedReceivables().size(), 1u);
}

} // namespace

namespace {

// The real print screens, driven as a cashier would; the template screen is a stand-in that stores
// the receipt as that screen does.
class PrintDispatchScreensTest : public PrintDispatchTest {
protected:
    void SetUp() override
    {
        PrintDispatchTest::SetUp();
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '01'), ('B4', '04')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D1')");
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1'), ('L1', 'B4')");
        for (const char* book : {"B1", "B4"}) {
            blank(book, "0001");
            blank(book, "0002");
        }
    }
    void TearDown() override
    {
        ShowCustomReceiptPrint = nullptr;
        PrintDispatchTest::TearDown();
    }
    // The real template screen, both layouts on a page with a line's item and amount and the
    // receipt's number; the book layout prints on book RK2024101.
    void useTheTemplateScreen()
    {
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2024101', 'TD')");
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'RK2024101')");
        exec("UPDATE 票据自定义格式 SET 高 = 140, 宽 = 210");
        for (const auto& [field, line] : {std::pair{"项目", 1}, {"金额", 1}, {"票据编号", 0}})
            exec("INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体)"
                 " SELECT ID, ?, 10, 40, 30, ?, '宋体', 9, 0 FROM 票据自定义格式",
                 {QString::fromUtf8(field), line});
        ShowCustomReceiptPrint = nullptr;
        RegisterReceiptsScreens();
    }
    // Plays the template screen as the cashier does: its first blank number on a book, printed,
    // answered as printed well.
    void printWell(frm自定义票据打印& s)
    {
        s.Form_Activate();
        if (s.mBookManaged) s.Command5_Click();
        messages_.answer(vb::vbYes);
        s.Command1_Click();
    }
    // Prints one receivable on the type through the real screens and checks it was posted on the
    // receipt and the payer reloaded.
    void printsAndPosts(const QString& type, const QString& book, const QStringList& messages, const QString& number = "0001")
    {
        const qint64 id = receivable(h, "01", "202401", "100");
        auto w = deskWith(type, {1});
        receipt->SetReceiptPrinters(MakeScreenReceiptPrinters());
        const qint64 later = receivable(h, "01", "202402", "7");
        receipt->Command16_Click();
        EXPECT_EQ(messages_.texts(), messages);
        const Row paid = *db().queryOne("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {id});
        EXPECT_EQ(paid.text("发票号码") + paid.text("票据入库单编号"), number + book);
        EXPECT_FALSE(paid.isNull("ZJ_SKRQ"));
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), 1);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 1);
        ASSERT_EQ(w->MSFlexGrid1->rows(), 2);   // reloaded: the later receivable alone
        EXPECT_TRUE(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {later}).isNull());
        EXPECT_FALSE(w->Command16->isEnabled());
    }
    // The file interface of estate 01 with the simulated program answering from 0001.
    struct FileEngine {
        std::unique_ptr<vat_files::SimulatedTaxProgram> program;
        QDateTime now{QDate(2024, 5, 7), QTime(9, 0)};
        ~FileEngine() { vat_files::setWaitClock({}); }
    };
    std::unique_ptr<FileEngine> useTheFileEngine()
    {
        engine("0");
        exec("UPDATE 设置管理处 SET 编号字 = 7, 起始编号 = 12 WHERE GYD_DH = '01'");
        for (const char* f : {"out", "back", "bak", "manual"}) QDir(tempPath("")).mkdir(f);
        vat_files::WriteGbkLines(tempPath("一号管理处.Cfg"), {tempPath("out"), tempPath("back"), tempPath("bak"), tempPath("manual")});
        vat_files::WriteBesideProgramLine(vat_files::kVatReceiptTypeFile, kDeviceType);
        auto e = std::make_unique<FileEngine>();
        e->program = std::make_unique<vat_files::SimulatedTaxProgram>(tempPath("out"), tempPath("back"), "0001");
        FileEngine* r = e.get();
        vat_files::setWaitClock({[r] { return r->now; }, [r](int ms) {
                                     r->now = r->now.addMSecs(ms);
                                     r->program->processPending();
                                 }});
        return e;
    }
    // The device engine on this workstation (disk AB12, key K-01 of D1), the simulated device
    // issuing type 004 from 4400/00000001 on B1's first blank number.
    struct DeviceEngine {
        FixedClock clock{QDateTime(QDate(2024, 5, 7), QTime(10, 15, 0))};
        vat_device::WorkstationKeyOverride disk{QStringLiteral("AB12")};
        std::shared_ptr<vat_device::SimulatedTaxDevice> device = std::make_shared<vat_device::SimulatedTaxDevice>();
        vat_device::TaxDeviceAdapterOverride installed{device};
    };
    std::unique_ptr<DeviceEngine> useTheDevice()
    {
        engine("1");
        exec("INSERT INTO 开票服务器及纳税人设置 VALUES ('kp.example.cn', '8001', '9144S', '示范物业', '广州 020-1', '工行 62')");
        exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 开票机器硬盘ID, 开票机器地点, 税控钥匙标识, 税控钥匙密码) "
             "VALUES ('D1', '一处', 'BA21', '前台一号机', 'K-01', 'pw9')");
        exec("UPDATE 票据 SET 票据编号 = '00000001' WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'");
        auto e = std::make_unique<DeviceEngine>();
        e->device->addKey("K-01", "pw9");
        e->device->addBlankInvoices("K-01", "004", "4400", 1);
        return e;
    }
    // The device screen issues and prints, `printedWell` the answer to whether it printed well.
    int printOnDevice(QWidget& screen, int printedWell)
    {
        auto& s = dynamic_cast<frm百旺增值税发票打印&>(screen);
        s.Form_Activate();
        for (int answer : {int(vb::vbOK), int(vb::vbYes), int(vb::vbYes), printedWell}) messages_.answer(answer);
        s.Command2_Click();
        messages_.clear();   // the screen's own questions
        return s.result();
    }
    // The household the one issued receipt is recorded against (票据记录对应业户信息 ticked).
    qint64 recordedHousehold() { return db().scalar("SELECT ZH_ID FROM 票据 WHERE 开票日期 IS NOT NULL").toLongLong(); }
};

TEST_F(PrintDispatchScreensTest, ThePrintFileScreenConfirmsAReceiptThatIsPosted)
{
    ModalScript drive([](QWidget& screen) {
        auto& s = dynamic_cast<frm打印文件导出&>(screen);
        s.Command1_Click();
        s.Combo1->setListIndex(0);
        s.Command10_Click();
        return s.result();
    });
    printsAndPosts(kBillType, "B4", {"打印处理完成！"});
    EXPECT_EQ(recordedHousehold(), h);
}

TEST_F(PrintDispatchScreensTest, TheImportFileEngineExportsToTheSimulatedProgramAndIsPosted)
{
    const auto program = useTheFileEngine();
    ModalScript drive([](QWidget& screen) {
        auto& s = dynamic_cast<frm增值税发票打印&>(screen);
        s.Command1_Click();
        s.Command2_Click();
        return s.result();
    });
    printsAndPosts(kDeviceType, "B1", {"请核对票据入库单编号"});
    EXPECT_EQ(recordedHousehold(), h);
    EXPECT_EQ(db().scalar("SELECT c.状态 || '|' || d.发票入库单编号 || '|' || d.发票号码 FROM 外部操作认领 c"
                          " INNER JOIN 发票导出认领 d ON d.认领ID = c.认领ID").toString(),
              "已完成|B1|0001");
}

// The program is killed after the tax program issued the desk's invoice and before it was posted:
// the next opening stores the invoice as printed, and its receivables are refused, naming it, until
// a cashier who checked it releases them.
TEST_F(PrintDispatchScreensTest, ReceivablesOfAnInvoiceIssuedBeforeAKillAreRefusedUntilReleased)
{
    struct Killed {};
    const auto program = useTheFileEngine();
    const qint64 id = receivable(h, "01", "202401", "100");
    {
        auto w = deskWith(kDeviceType, {1});
        receipt->SetReceiptPrinters(MakeScreenReceiptPrinters());
        ModalScript kill([](QWidget& screen) -> int {
            dynamic_cast<frm增值税发票打印&>(screen).Command1_Click();   // exported, issued and located
            throw Killed{};
        });
        EXPECT_THROW(receipt->Command16_Click(), Killed);
    }
    const auto claim = [this] {
        return db().scalar("SELECT c.状态 || '|' || COALESCE(d.发票入库单编号, '') || '|' || COALESCE(d.发票号码, '') || '|' || h.对象ID"
                           " FROM 外部操作认领 c INNER JOIN 发票导出认领 d ON d.认领ID = c.认领ID"
                           " LEFT JOIN 外部操作占用 h ON h.认领ID = c.认领ID ORDER BY c.认领ID LIMIT 1").toString();
    };
    // Its number was recorded as soon as the result was read.
    ASSERT_EQ(claim(), "未应用||0001|" + QString::number(id));
    // The killed run's heartbeat as it left it.
    ASSERT_TRUE(data::claims::Heartbeat(db(), db().scalar("SELECT 认领ID FROM 外部操作认领").toLongLong()));
    // Reopened at once, by another run: the claim may still be in flight, and is left to its holder.
    const QString killedRun = ThisRunId();
    struct RunBack { QString run; ~RunBack() { setThisRunId(run); } } runBack{killedRun};
    setThisRunId("reopened");
    { auto early = deskWith(kDeviceType, {1}); }
    EXPECT_EQ(claim(), "未应用||0001|" + QString::number(id));
    // Its deadline and last heartbeat past:
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = '2000-01-01 00:00:00'");

    auto w = deskWith(kDeviceType, {});   // reopened: the invoice is found and stored as printed
    EXPECT_EQ(claim(), "未应用|B1|0001|" + QString::number(id));
    EXPECT_FALSE(db().scalar("SELECT 开票日期 FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'").isNull());
    // Its receivable is refused when ticked, naming the invoice; the release is asked, 否 first.
    const auto tick = [&w] {
        w->MSFlexGrid1->setRow(1);
        w->MSFlexGrid1->setCol(3);
        w->MSFlexGrid1_Click();
    };
    messages_.clear();
    tick();   // answered by the question's default
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("所选票据、应收款或订单已有增值税发票正在开具或已开具未保存：\n"
                                                "发票【B1 0001】已由开票程序开具，但未按前台收款保存（导出单据号700000012，"))
        << messages_.texts()[0].toStdString();
    EXPECT_TRUE(messages_.texts()[0].endsWith("解除占用吗？"));
    EXPECT_EQ(messages_.shown()[0].style & vb::vbDefaultButton2, vb::vbDefaultButton2);
    EXPECT_TRUE(w->SelectedReceivables().empty());
    EXPECT_EQ(paidReceivables(), 0);
    ModalScript drive([](QWidget& screen) {
        auto& s = dynamic_cast<frm增值税发票打印&>(screen);
        s.Command1_Click();
        s.Command2_Click();
        return s.result();
    });

    // Settled by the cashier who checked it was voided: who and when stay, and the receivable is
    // invoiced anew.
    messages_.clear();
    messages_.answer(vb::vbYes);
    tick();
    EXPECT_EQ(w->SelectedReceivables().size(), 1u);
    w = deskWith(kDeviceType, {1});
    receipt->SetReceiptPrinters(MakeScreenReceiptPrinters());
    receipt->Command16_Click();
    EXPECT_EQ(drive.count(), 1);
    const Row released = *db().queryOne("SELECT c.状态, c.处理人, c.处理时间 FROM 外部操作认领 c INNER JOIN 发票导出认领 d"
                                        " ON d.认领ID = c.认领ID WHERE d.单据号 = '700000012' ORDER BY c.认领ID LIMIT 1");
    EXPECT_EQ(released.text(0), "已处理");
    EXPECT_FALSE(released.text(1).isEmpty());
    EXPECT_FALSE(released.text(2).isEmpty());
    EXPECT_EQ(db().scalar("SELECT 票据入库单编号 || '/' || 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {id}).toString(), "B1/0002");
}

TEST_F(PrintDispatchScreensTest, TheDeviceEngineIssuesOnTheSimulatedDeviceAndIsPosted)
{
    const auto device = useTheDevice();
    ModalScript drive([this](QWidget& screen) { return printOnDevice(screen, vb::vbYes); });
    printsAndPosts(kDeviceType, "B1", {kPrinted}, "00000001");
    EXPECT_EQ(recordedHousehold(), h);
    EXPECT_TRUE(device->device->isIssued("4400", "00000001"));
    EXPECT_EQ(db().scalar("SELECT 状态 FROM 外部操作认领").toString(), "已完成");
}

// The desk's device invoice issued, its answer recorded (unapplied), and the run killed at the
// question whether it printed well, before the collection was posted. Another run opening the desk
// while the claim may still be in flight takes nothing up and gets no second invoice for the
// receivable; once it can no longer be in flight, the next open posts the collection on that
// invoice, once, and the device issues nothing more.
TEST_F(PrintDispatchScreensTest, ADeviceInvoiceIssuedBeforeAKillIsPostedOnceOnTheNextOpen)
{
    struct Killed {};
    const auto device = useTheDevice();
    const qint64 id = receivable(h, "01", "202401", "100");
    struct RunBack {
        QString id = ThisRunId();
        ~RunBack() { setThisRunId(id); }
    } killedRun;
    {
        auto w = deskWith(kDeviceType, {1});
        receipt->SetReceiptPrinters(MakeScreenReceiptPrinters());
        ModalScript kill([this](QWidget& screen) -> int {
            printOnDevice(screen, vb::vbNo);
            throw Killed{};
        });
        EXPECT_THROW(receipt->Command16_Click(), Killed);
    }
    const auto claim = [this] { return db().scalar("SELECT 状态 || ' ' || COALESCE(应答单号, '') FROM 外部操作认领").toString(); };
    ASSERT_TRUE(device->device->isIssued("4400", "00000001"));
    ASSERT_EQ(claim(), "未应用 00000001");
    ASSERT_EQ(paidReceivables() + issuedReceipts(), 0);
    // The killed run's heartbeat as it left it; this is the next run.
    ASSERT_TRUE(data::claims::Heartbeat(db(), db().scalar("SELECT 认领ID FROM 外部操作认领").toLongLong()));
    setThisRunId(killedRun.id + "-next");

    int printed = 0;
    ModalScript drive([&](QWidget& screen) {
        ++printed;
        return printOnDevice(screen, vb::vbYes);
    });
    const QString found = "发票【代码：4400 ， 号码：00000001】";
    {
        QStringList onOpen;
        auto w = deskWith(kDeviceType, {1}, &onOpen);
        ASSERT_EQ(onOpen.size(), 2) << onOpen.join("|").toStdString();
        EXPECT_TRUE(onOpen[0].startsWith("下列税控设备发票可能仍在开具或保存之中，暂不处理：\n" + found)) << onOpen[0].toStdString();
        // The invoice issued for it holds the receivable from every road until it is stored.
        EXPECT_TRUE(onOpen[1].startsWith("该应收款正由税控设备（")) << onOpen[1].toStdString();
        receipt->SetReceiptPrinters(MakeScreenReceiptPrinters());
        receipt->Command16_Click();
        EXPECT_EQ(device->device->nextNumber("K-01", "004"), "00000002");
        EXPECT_EQ(paidReceivables() + issuedReceipts(), 0);
    }
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = NULL");
    messages_.clear();
    {
        QStringList onOpen;
        auto w = deskWith(kDeviceType, {}, &onOpen);
        ASSERT_EQ(onOpen.size(), 1);
        EXPECT_TRUE(onOpen[0].startsWith("下列税控设备已开具但未保存的发票已按开具结果保存：\n" + found)) << onOpen[0].toStdString();
    }
    EXPECT_EQ(claim(), "已完成 00000001");
    const Row paid = *db().queryOne("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {id});
    EXPECT_EQ(paid.text("票据入库单编号") + " " + paid.text("发票号码") + " " + paid.text("收款方式"), "B1 00000001 现金");
    EXPECT_FALSE(paid.isNull("ZJ_SKRQ"));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '00000001'")), Money::parse(u"100"));
    EXPECT_EQ(issuedReceipts(), 1);
    EXPECT_EQ(recordedHousehold(), h);
    // Posted once: the next open finds nothing, and the device issued nothing more.
    messages_.clear();
    QStringList onOpen;
    auto w = deskWith(kDeviceType, {}, &onOpen);
    EXPECT_TRUE(onOpen.isEmpty()) << onOpen.join('|').toStdString();
    EXPECT_EQ(printed, 1);   // the screen refused above, before anything was sent
    EXPECT_EQ(device->device->nextNumber("K-01", "004"), "00000002");
}

// Collected in cash at another workstation while the invoice screen was open: the device is asked
// nothing and no import file is written; the screen closes, the desk names the receivable and reads
// the payer's list again, which no longer shows it.
TEST_F(PrintDispatchScreensTest, AnInvoiceIsNotAskedForReceivablesCollectedMeanwhile)
{
    for (const bool onDevice : {true, false}) {
        SCOPED_TRACE(onDevice ? "device" : "import file");
        const auto device = onDevice ? useTheDevice() : nullptr;
        const auto program = onDevice ? nullptr : useTheFileEngine();
        const qint64 id = receivable(h, "01", "202401", "100");
        const qint64 left = receivable(h, "01", "202402", "50");
        auto w = deskWith(kDeviceType, {1});
        receipt->SetReceiptPrinters(MakeScreenReceiptPrinters());
        ModalScript drive([&](QWidget& screen) {
            auto other = Db::open(connectionString());
            CollectionPosting cash;
            data::receivables::ReceivablePayment paid;
            paid.id = id;
            paid.amount = Money::fromInteger(100);
            paid.paidAt = "2024-05-07 00:00:00";
            paid.paymentMethod = "现金";
            paid.payee = "李四";
            paid.updated = "2024-05-07 09:00:00";
            cash.payments = {paid};
            EXPECT_TRUE(std::holds_alternative<Posted>(PostCollection(*other, cash)));
            if (onDevice) return printOnDevice(screen, vb::vbYes);
            auto& s = dynamic_cast<frm增值税发票打印&>(screen);
            s.Command1_Click();
            return s.result();
        });
        receipt->Command16_Click();
        EXPECT_EQ(drive.count(), 1);
        EXPECT_EQ(messages_.texts(), QStringList({"下列应收款已被收取或已被修改，请重新选择：\n物业费 202401 100"}));
        ASSERT_EQ(w->MSFlexGrid1->rows(), 2);   // read again: the one left open alone
        EXPECT_EQ(w->ListedAt(1).receivable.ZJ_ID, left);
        EXPECT_TRUE(w->SelectedReceivables().empty());
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 外部操作认领").toInt(), 0);
        if (onDevice) EXPECT_FALSE(device->device->isIssued("4400", "00000001"));
        else EXPECT_TRUE(QDir(tempPath("out")).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(issuedReceipts(), 0);
        exec("DELETE FROM WYZJ");
        messages_.clear();
    }
}

// The device issues the invoice, then another connection holds the claim's row (on SQLite the
// database) for a moment: the heartbeat and the record wait. A kill while they wait must find the
// answer on disk already, or the issued invoice is known nowhere but on the device.
TEST_F(PrintDispatchScreensTest, ADeviceAnswerIsOnDiskBeforeTheDatabaseIsWaitedFor)
{
    struct BusyAfterIssue final : vat_device::TaxDeviceAdapter {
        std::shared_ptr<vat_device::SimulatedTaxDevice> device;
        QString connection;
        QString journal;
        std::unique_ptr<QThread> holder;
        std::atomic<int> entriesWhileHeld{-1};
        void PostAndRecvEx(const QByteArray& request, vat_device::TaxReplyBuffer& reply) override
        {
            device->PostAndRecvEx(request, reply);
            if (holder || !device->isIssued("4400", "00000001")) return;
            QSemaphore held;
            holder.reset(QThread::create([this, &held] {
                auto other = Db::open(connection);
                Transaction t(*other);
                other->exec("UPDATE 外部操作认领 SET 处理说明 = 处理说明");
                held.release();
                QThread::msleep(1500);
                entriesWhileHeld = int(QDir(journal).entryList({"*.json", "*.json.part"}, QDir::Files).size());
            }));
            holder->start();
            held.acquire();
        }
    };
    const auto device = useTheDevice();
    auto busy = std::make_shared<BusyAfterIssue>();
    busy->device = device->device;
    busy->connection = connectionString();
    busy->journal = QDir(privateDataFolder()).filePath("外部应答");
    vat_device::TaxDeviceAdapterOverride installed(busy);
    receivable(h, "01", "202401", "100");
    {
        auto w = deskWith(kDeviceType, {1});
        receipt->SetReceiptPrinters(MakeScreenReceiptPrinters());
        ModalScript drive([this](QWidget& screen) { return printOnDevice(screen, vb::vbYes); });
        receipt->Command16_Click();
    }
    ASSERT_TRUE(busy->holder);
    busy->holder->wait();
    EXPECT_EQ(busy->entriesWhileHeld.load(), 1);
    // Once the database is free the invoice is stored as usual and the entry goes.
    EXPECT_EQ(db().scalar("SELECT 状态 || ' ' || 应答单号 FROM 外部操作认领").toString(), "已完成 00000001");
    EXPECT_EQ(issuedReceipts(), 1);
}

TEST_F(PrintDispatchScreensTest, TheTemplateScreensReceiptIsPosted)
{
    ShowCustomReceiptPrint = [this](const CustomReceiptRequest&) {
        storedByTheScreen("B1", "0001");
        return CustomReceiptOutcome{"B1", "0001"};
    };
    printsAndPosts(kBookFormat, "B1", {});
}

// The template screen prints the receipt, and so stores it issued, before the desk posts it. A
// posting that then fails leaves the receipt standing for nothing: it is voided as a failed print,
// and the cashier is told where the taken receivables are named, or after the error's box.
TEST_F(PrintDispatchScreensTest, APostingThatFailsAfterTheTemplatePrintVoidsTheReceipt)
{
    FixedClock clock{QDateTime(QDate(2024, 5, 8), QTime(16, 0))};
    RecordingCanvas paper;
    PrinterOverride printer{paper};
    useTheTemplateScreen();
    blank("RK2024101", "00000002");
    struct Case {
        const char* name;
        QString type, book, number;
        bool takenMeanwhile;   // else the server is gone when the desk posts
    };
    const Case cases[] = {
        {"own numbers, a receivable taken", kOwnFormat, "ZD", "00000001", true},
        {"book receipt, a receivable taken", kBookFormat, "RK2024101", "00000002", true},
        {"own numbers, the connection lost", kOwnFormat, "ZD", "00000002", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM WYZJ");
        const qint64 kept = receivable(h, "01", "202401", "100");
        const qint64 taken = receivable(h, "01", "202402", "100");
        auto w = deskWith(c.type, {1, 2});
        w->ClearReceiptLines();   // one line for both months
        draftLine(*w, {{0, "物业费  "}, {1, "2024.01-2024.02"}, {2, "月"}, {3, "2"}, {4, "100.00"}, {5, "200.00"}, {6, "0.06"},
                       {7, "11.32"}, {9, "5101"}, {10, "01"}, {11, "2221"}, {14, "94.339623"}, {15, "188.68"}},
                  true);
        receipt->SetReceiptPrinters(MakeScreenReceiptPrinters());
        ModalScript drive([&](QWidget& screen) {
            auto& s = dynamic_cast<frm自定义票据打印&>(screen);
            printWell(s);
            if (c.takenMeanwhile) {
                auto other = Db::open(connectionString());
                other->exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-08 15:59:00' WHERE ZJ_ID = ?", {taken});
            }
            return s.result();
        });
        if (!c.takenMeanwhile) SetPostingCommitHook([](Db&) { throw DbError(DbError::kUnspecifiedFailure, "服务器已重新启动"); });
        receipt->Command16_Click();
        SetPostingCommitHook({});

        const QString notice = "已打印的票据【" + c.book + " " + c.number + "】已作废";
        const QStringList told = c.takenMeanwhile
                                     ? QStringList{"下列应收款已被收取或已被修改，请重新选择：\n物业费 202402 100\n\n" + notice}
                                     : QStringList{"错误代码：-2147467259 错误描述：服务器已重新启动", notice};
        EXPECT_EQ(messages_.texts(), QStringList{"是否正常打印票据了？"} + told);
        const Row printed = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {c.book, c.number});
        EXPECT_EQ(printed.text("作废原因"), "打印失败");
        EXPECT_EQ(printed.text("作废日期"), "2024-05-08");
        EXPECT_EQ(printed.text("作废人"), "张敏");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = ? OR 发票号码 = ?", {c.book, c.number}).toInt(), 0);
        EXPECT_TRUE(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {kept}).isNull());
        EXPECT_EQ(paper.documents().size(), size_t(&c - cases + 1));
    }
}

// 票据记录对应业户信息 (or 车主信息) ticked: the template screen's receipt is recorded against
// the payer, on its own numbers and on a book's receipt alike, for receivables and other items.
TEST_F(PrintDispatchScreensTest, TheTemplateScreenRecordsThePayerCheck4Names)
{
    FixedClock clock{QDateTime(QDate(2024, 5, 8), QTime(16, 0))};
    RecordingCanvas paper;
    PrinterOverride printer{paper};
    useTheTemplateScreen();
    for (const char* number : {"00000001", "00000002", "00000003", "00000004", "00000005"}) blank("RK2024101", number);
    const auto parking = [](PayerColumn column, qint64 id) {
        return [column, id](frm前台收款处理& w) {
            w.mSession.recordPayerAs(DeskRecordedPayer::Parking);
            ChoosePayer(w, [&](DeskChosenPayer& c) { c.parking = HistoryPayer{column, id}; });
        };
    };
    const QString household = QString::number(h) + "|NULL|NULL";
    struct Case {
        const char* name;
        QString type, book, number;
        std::function<void(frm前台收款处理&)> panel;
        bool otherItems;
        QString links;   // ZH_ID|DJ_ID|CW_ID
    };
    const Case cases[] = {
        {"own numbers, household", kOwnFormat, "ZD", "00000001", [](frm前台收款处理&) {}, false, household},
        {"book, household", kBookFormat, "RK2024101", "00000001", [](frm前台收款处理&) {}, false, household},
        {"book, rented space", kBookFormat, "RK2024101", "00000002", parking(PayerColumn::DJ_ID, 15), false, "NULL|15|NULL"},
        {"book, owned space", kBookFormat, "RK2024101", "00000003", parking(PayerColumn::CW_ID, 7), false, "NULL|NULL|7"},
        {"book, Check4 clear", kBookFormat, "RK2024101", "00000004", [](frm前台收款处理& w) { w.Check4->setChecked(false); },
         false, "NULL|NULL|NULL"},
        {"book, other items", kBookFormat, "RK2024101", "00000005", [](frm前台收款处理&) {}, true, household},
    };
    int month = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.otherItems) receivable(h, "01", QStringLiteral("2024%1").arg(++month, 2, 10, QLatin1Char('0')), "100");
        auto w = deskWith(c.type, c.otherItems ? std::vector<int>{} : std::vector<int>{1});
        if (c.otherItems) w->mSession.makeOtherItemsReceipt(true);
        c.panel(*w);
        receipt->SetReceiptPrinters(MakeScreenReceiptPrinters());
        ModalScript drive([&](QWidget& screen) {
            auto& s = dynamic_cast<frm自定义票据打印&>(screen);
            printWell(s);
            return s.result();
        });
        receipt->Command16_Click();
        EXPECT_EQ(messages_.texts(), QStringList{"是否正常打印票据了？"});
        const Row r = *db().queryOne("SELECT ZH_ID, DJ_ID, CW_ID, 开票日期 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?",
                                     {c.book, c.number});
        EXPECT_EQ(r.text("开票日期"), "2024-05-06");
        EXPECT_EQ(QStringList({r.isNull("ZH_ID") ? "NULL" : r.text("ZH_ID"), r.isNull("DJ_ID") ? "NULL" : r.text("DJ_ID"),
                               r.isNull("CW_ID") ? "NULL" : r.text("CW_ID")})
                      .join(u'|'),
                  c.links);
    }
    EXPECT_EQ(paidReceivables(), 5);
}

} // namespace
