// The receipt exchange printed through the VAT print screens: the route, what each engine is
// handed for a new receipt and for the negative invoice, their answers, and the confirmation
// storing each invoice as it comes back, taken up again after a stop or a failed store.
#include "ReceiptExchangeScreenFixture.h"
#include "TestCopies.h"
#include "platform/FlexGrid.h"
#include "platform/GbkTextFiles.h"
#include "platform/Paths.h"
#include "receipts/exchange/NewReceiptLines.h"
#include "receipts/vat_device/DeviceRecovery.h"
#include "receipts/vat_device/PrintRoute.h"
#include "data/invoices/RequestSerialData.h"
#include "receipts/vat_device/SimulatedTaxDevice.h"
#include "receipts/vat_device/VatDeviceDemo.h"
#include "receipts/vat_device/WorkstationKey.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "receipts/vat_files/ResultWait.h"
#include "receipts/vat_files/SimulatedTaxProgram.h"
#include "receipts/vat_files/VatFilesDemo.h"
#include "shell/SchemaScripts.h"
#include "receipts/vat_files/frm增值税发票打印.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

namespace receipt_exchange {
namespace {

using internal_exchange::IssuedPrint;

// Prints from the book's first blank number; the file screen stamps its issue date, the device
// screen answers with its status. Scripted answers in order: "" prints, "none" leaves without
// an answer, "void" voids the printed number.
class FakeReceiptPrinters : public internal_exchange::ExchangePrinters {
public:
    IssuedPrint printVatFile(QWidget*, const vat_files::VatFileInvoicePreparation& p) override
    {
        files.push_back(p);
        return answer(true);
    }
    IssuedPrint printVatDevice(QWidget*, const vat_device::VatInvoicePreparation& p) override
    {
        devices.push_back(p);
        IssuedPrint printed = answer(false);
        if (unrecorded && printed.issued()) {
            // Issued under a request whose row the screen could not complete.
            data::invoices::RequestCompletion c;
            c.at = QDateTime(QDate(2024, 5, 6), QTime(10, 0));
            c.bookNo = printed.book;
            c.invoiceCode = "044001";
            c.invoiceNumber = printed.number;
            c.issueKind = vat_device::IssueKindText(p.kind);
            c.negative = p.kind == vat_device::IssueKind::Negative;
            c.reversedCode = p.reversedCode;
            c.reversedNumber = p.reversedNumber;
            c.totalAmount = *Money::parse(p.totalAmount);
            c.totalTax = *Money::parse(p.totalTax);
            printed.unrecorded = data::invoices::PendingRequest{data::invoices::ClaimRequestSerial(db(), "0101", "007", 2024), c};
        }
        return printed;
    }
    IssuedPrint printCustom(const CustomReceiptRequest&) override
    {
        ADD_FAILURE() << "no custom receipt in an exchange";
        return {};
    }

    QStringList answers;
    bool unrecorded = false;
    std::function<void(const IssuedPrint&)> afterPrint;
    std::vector<vat_files::VatFileInvoicePreparation> files;
    std::vector<vat_device::VatInvoicePreparation> devices;

private:
    IssuedPrint answer(bool file)
    {
        const QString a = answers.isEmpty() ? QString() : answers.takeFirst();
        if (a == "none") return {};
        const auto free = data::receipts::LoadFreeReceipts(db(), "ZP1");
        if (free.empty()) return {};
        IssuedPrint p{"ZP1", free.front().number, free.front().id, file ? QString() : QStringLiteral("打印成功")};
        if (a == "void") {
            data::receipts::VoidBlankReceipt(db(), "ZP1", p.number, "李四", "纸质发票打印作废", QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
            p.status = "发票作废";
        } else if (file) {
            data::receipts::StampReceiptIssued(db(), p.receiptId, QDate(2024, 5, 6));
        }
        if (afterPrint) afterPrint(p);
        return p;
    }
};

QStringList lineTexts(const vat_device::InvoiceLine& l)
{
    return {l.name, l.model, l.unit, l.quantity, l.unitPrice, l.amount, l.taxRate, l.tax, l.goodsCode};
}
QStringList lineTexts(const vat_files::VatInvoiceLine& l)
{
    return {l.name, l.modelSize, l.unit, l.quantity, l.unitPriceIncludingTax, l.amountIncludingTax, l.rate, l.tax, l.goodsCode};
}

TEST(ReceiptExchangePreparations, NewReceiptOnEachEngine)
{
    NewReceiptEntry e;
    e.payer = "张三";
    e.taxNumber = "T1";
    e.address = "北路";
    e.account = "工行1";
    e.remark = "备注";
    e.amount = *Money::parse(u"106");
    e.tax = *Money::parse(u"6");
    e.lines = {{.项目 = "物业费", .摘要 = "五月", .单位 = "月", .数量 = Decimal::parse(u"2"), .单价 = Money::parse(u"50.00"),
                .金额 = Money::parse(u"100.00"), .科目代号 = "6001", .收费项目代号 = "01", .税率 = *Decimal::parse(u"0.06"),
                .税额 = *Money::parse(u"5.66"), .应税科目 = "222101", .SKDH = "3040502", .SKXM = "物业服务费",
                .不含税单价 = *Decimal::parse(u"47.169811"), .不含税金额 = *Money::parse(u"94.34"), .OldSKDH = ""},
               {.项目 = "停车费", .摘要 = "", .单位 = "次", .数量 = Decimal::parse(u"2.5"), .单价 = Money::parse(u"2.40"), .金额 = Money::parse(u"6.00"),
                .科目代号 = "6002", .收费项目代号 = "02", .税率 = *Decimal::parse(u"0.06"), .税额 = *Money::parse(u"0.34"),
                .应税科目 = "222101", .SKDH = "3040503", .SKXM = "停车服务费", .不含税单价 = *Decimal::parse(u"2.264151"),
                .不含税金额 = *Money::parse(u"5.66"), .OldSKDH = ""}};
    const ExchangePrintValues v{"ZP 增值税普通发票", "ZP 增值税普通发票", "A1 阳光花园", "2024-05-06", "李四"};
    const IssuingReceipt r = IssuingReceiptOf(e);

    const vat_device::VatInvoicePreparation d = NewDevicePreparation(r, v);
    EXPECT_EQ(QStringList({d.mode, d.invoiceType, d.issueDate, d.payee, d.checker, d.issuer, d.remark}),
              QStringList({"票据调换", "增值税普通发票", "2024-05-06", "李四", "", "李四", "备注"}));
    EXPECT_EQ(d.kind, vat_device::IssueKind::Positive);
    EXPECT_EQ(QStringList(d.buyer.begin(), d.buyer.end()), QStringList({"张三", "T1", "北路", "工行1"}));
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_EQ(lineTexts(d.lines[0]), QStringList({"物业费", "五月", "月", "2", "47.169811", "94.34", "0.06", "5.66", "3040502"}));
    // The quantity keeps its decimals, so quantity × price stays the amount.
    EXPECT_EQ(d.lines[1].quantity, "2.5");
    EXPECT_EQ(QStringList({d.totalAmount, d.totalTax, d.totalWithTax}), QStringList({"100.00", "6.00", "106.00"}));

    const vat_files::VatFileInvoicePreparation f = NewFilePreparation(r, v);
    EXPECT_EQ(QStringList({f.mode, f.officeText, f.titleText, f.totalsText}),
              QStringList({"票据调换", "A1 阳光花园", "票据调换新发票打印", "价税合计：106.00元     税额：6.00元"}));
    EXPECT_FALSE(f.cancelAllowed);
    EXPECT_EQ(lineTexts(f.lines[0]), QStringList({"物业服务费", "五月", "月", "2", "50", "100", "0.06", "5.66", "3040502"}));
    EXPECT_EQ(QStringList({f.buyer.name, f.buyer.taxNumber, f.buyer.addressPhone, f.buyer.bankAccount, f.buyer.remark}),
              QStringList({"张三", "T1", "北路", "工行1", "备注"}));
}

TEST(ReceiptExchangePreparations, NegativeInvoiceOnEachEngine)
{
    OldReceiptLine a;
    a.项目 = "物业费";
    a.摘要 = "五月";
    a.单位 = "月";
    a.数量 = Decimal(2);
    a.单价 = *Money::parse(u"10.60");
    a.金额 = *Money::parse(u"21.20");
    a.税率 = Decimal::parse(u"0.06");
    a.税额 = *Money::parse(u"1.20");
    a.不含税单价 = Decimal::parse(u"10.000000");
    a.不含税金额 = *Money::parse(u"20.00");
    a.SKDH = "3040502";
    a.SKXM = "物业服务费";
    OldReceiptLine b = a;
    b.项目 = "水费";
    b.数量 = Decimal::parse(u"2.5");
    b.SKXM.clear();
    const std::vector<InvoiceLine> lines = NegativeLinesOf({a, b});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].数量->toPlainString(), "-2");
    EXPECT_EQ(lines[1].数量->toPlainString(), "-2.5");
    EXPECT_EQ(QStringList({lines[0].单价->format(2), lines[0].金额->format(2), lines[0].税率.toPlainString(), lines[0].税额.format(2),
                           lines[0].不含税单价.toPlainString(), lines[0].不含税金额.format(2)}),
              QStringList({"10.60", "-21.20", "0.06", "-1.20", "10", "-20.00"}));

    ReversedReceipt old;
    old.buyer = {"张三", "T1", "北路", "工行1"};
    old.remark = "换票";
    old.book = "ZP1";
    old.number = "00000901";
    old.reversedCode = "044031900332";
    old.total = *Money::parse(u"21.20");
    old.tax = *Money::parse(u"1.20");
    old.income = *Money::parse(u"20.00");
    const ExchangePrintValues v{"ZP 增值税普通发票", "ZP 增值税普通发票", "A1 阳光花园", "2024-05-06", "李四"};

    const vat_device::VatInvoicePreparation d = NegativeDevicePreparation(lines, old, v);
    EXPECT_EQ(d.kind, vat_device::IssueKind::Negative);
    EXPECT_EQ(QStringList({d.reversedCode, d.reversedNumber, d.remark, d.invoiceType}),
              QStringList({"044031900332", "00000901", "换票", "增值税普通发票"}));
    EXPECT_EQ(lineTexts(d.lines[0]), QStringList({"物业费", "五月", "月", "-2", "10.000000", "-20", "0.06", "-1.20", "3040502"}));
    EXPECT_EQ(QStringList({d.totalAmount, d.totalTax, d.totalWithTax}), QStringList({"-20.00", "-1.20", "-21.20"}));

    const vat_files::VatFileInvoicePreparation f = NegativeFilePreparation(lines, old, v);
    EXPECT_EQ(QStringList({f.titleText, f.totalsText, f.buyer.remark}),
              QStringList({"票据调换负发票打印", "价税合计：21.20元     税额：1.20元", "换票"}));
    EXPECT_FALSE(f.cancelAllowed);
    EXPECT_EQ(lineTexts(f.lines[0]), QStringList({"物业服务费", "五月", "月", "-2", "10.6", "-21.2", "0.06", "-1.2", "3040502"}));
    // Without a device item name the goods name is the item.
    EXPECT_EQ(f.lines[1].name, "水费");
    EXPECT_EQ(f.lines[1].quantity, "-2.5");
}

class ReceiptExchangeRouteTest : public InternalExchangeFixture {};

TEST_F(ReceiptExchangeRouteTest, OnlyOneChoosesTheDevice)
{
    const std::pair<QVariant, bool> cases[] = {{QVariant(), false}, {QVariant(QMetaType::fromType<QString>()), false},
                                               {QVariant("0"), false}, {QVariant("1"), true}};
    for (const auto& [value, device] : cases) {
        exec("DELETE FROM 系统设置表 WHERE 名称 = '服务器版打印增票'");
        if (value.isValid()) exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('服务器版打印增票', ?)", {value});
        EXPECT_EQ(vat_device::DeviceRouteChosen(db()), device) << value.toString().toStdString();
    }
}

class ReceiptExchangePrintTest : public ReceiptExchangeConfirmTest {
protected:
    // The old receipt ZP1/00000901 (239.00) loaded, two new ZP receipts composed for printing
    // (物业费 and 停车费, 209.00 with 20.50 tax; 水费 30.00), the second one shown.
    frm票据调换处理& printedExchange(bool negative)
    {
        if (!oldAdded_) {
            loaded();
            oldAdded_ = true;
        } else {
            frm票据调换处理& w = open();
            loadByNumber(w, "ZP 增值税普通发票", "00000901", oldId());
        }
        frm票据调换处理& w = *screen_;
        auto fake = std::make_unique<FakeReceiptPrinters>();
        printers = fake.get();
        w.setPrinters(std::move(fake));
        pick(*w.Combo4, "ZP 增值税普通发票");
        takeOver(w, 1);
        takeOver(w, 2);
        w.Command3_Click(0);
        takeOver(w, 3);
        w.Command3_Click(0);
        w.Command3_Click(1);
        if (negative) {
            w.Check5->setChecked(true);
            w.Check5_Click();
        }
        messages_.clear();
        return w;
    }
    // The device route; the old receipt issued on the device under code 0440999 unless told otherwise.
    void useDevice(bool oldIssuedOnDevice = true)
    {
        exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('服务器版打印增票', '1')");
        if (oldIssuedOnDevice) recordOldIssuedOnDevice();
    }
    void confirm(frm票据调换处理& w, int yes = 1)
    {
        for (int i = 0; i < yes; ++i) messages_.answer(vb::vbYes);
        w.Command4_Click();
    }
    QString oldMark() { return cell("SELECT COALESCE(对应调换票据入库单 || ' ' || 对应调换票据编号, 内换日期) FROM 票据 WHERE ID = ?", {oldId()}); }
    QString payerOf(const QString& number)
    {
        return cell("SELECT 付款人 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = ?", {number});
    }

    FakeReceiptPrinters* printers = nullptr;
    bool oldAdded_ = false;
};

TEST_F(ReceiptExchangePrintTest, FileRouteNegativeFirstThenEachReceipt)
{
    frm票据调换处理& w = printedExchange(true);
    confirm(w, 2);
    EXPECT_EQ(shownTexts(), QStringList({"您确定新换票据的票据类型是【ZP 增值税普通发票吗】？", "开始打印负数票发票！\n\n您确定打印负票吗？",
                                         "继续打印新换票票据（正数票发票）", "本次票据调换处理已成功完成！"}));
    ASSERT_EQ(printers->files.size(), 3u);
    EXPECT_TRUE(printers->devices.empty());
    EXPECT_EQ(printers->files[0].titleText, "票据调换负发票打印");
    EXPECT_EQ(printers->files[0].totalsText, "价税合计：239.00元     税额：0.00元");
    EXPECT_EQ(printers->files[1].totalsText, "价税合计：209.00元     税额：20.50元");
    EXPECT_EQ(printers->files[2].totalsText, "价税合计：30.00元     税额：0.00元");
    // The negative on the first number, the new receipts on the next two, each with its lines.
    EXPECT_EQ(cell("SELECT 票据编号 || ' ' || 退款原因 || ' ' || 无需打印票据 FROM 票据 WHERE 红冲票据ID = ?", {oldId()}),
              "00000001 红冲 ZP1 00000901 0");
    EXPECT_EQ(cell("SELECT SUM(金额) FROM 票据开票数据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'").toDouble(), -239.0);
    EXPECT_EQ(cell("SELECT 被换票票据编号 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000003'"), "00000901");
    EXPECT_EQ(cell("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000002'").toDouble(), 209.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID WHERE p.入库单编号 = 'ZP1' "
                    "AND p.票据编号 IN ('00000002', '00000003') AND l.非日常 = 1"),
              3);
    EXPECT_EQ(oldMark(), "ZP1 00000001");
    EXPECT_TRUE(w.MSFlexGrid3.empty());
}

TEST_F(ReceiptExchangePrintTest, DeviceRouteTotalsAndTheReversedInvoicesCode)
{
    useDevice(false);
    frm票据调换处理& w = printedExchange(true);
    // The device reverses an invoice by its code: without a request that holds one, nothing is sent.
    exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号, 发票请求年度, 发票请求日期, 入库单编号, 发票代码, 发票号码, 发票作废日期) "
         "VALUES ('S1', '0101', 1, 2024, '2024-05-01', 'ZP1', '0440999', '00000901', '2024-05-03'), "
         "('S3', '0101', 3, 2024, '2024-05-01', 'ZP1', NULL, '00000901', NULL), "
         "('S4', '0101', 4, 2024, NULL, 'ZP1', '0440777', '00000901', NULL)");
    confirm(w, 1);
    EXPECT_EQ(shownTexts().last(), "原发票【ZP1 00000901】在发票请求流水号中没有税控设备开具的发票代码，不能开具负票！\n"
                                   "请核对该发票是否由税控设备开具。");
    EXPECT_TRUE(printers->devices.empty());
    // The device names the invoice by the code of its accepted request not voided.
    exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号, 发票请求年度, 发票请求日期, 入库单编号, 发票代码, 发票号码) "
         "VALUES ('S2', '0101', 2, 2024, '2024-05-02 10:00:00', 'ZP1', '0440123', '00000901')");
    // Left without an answer: nothing is stored.
    printers->answers = {"none"};
    messages_.clear();
    confirm(w, 2);
    EXPECT_EQ(shownTexts().last(), "您取消了负票打印操作！");
    ASSERT_EQ(printers->devices.size(), 1u);
    EXPECT_EQ(printers->devices[0].totalWithTax, "-239.00");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 0);
    messages_.clear();
    confirm(w, 2);
    ASSERT_EQ(printers->devices.size(), 4u);
    EXPECT_EQ(printers->devices[0].reversedCode, "0440123");
    EXPECT_EQ(printers->devices[1].reversedCode, "0440123");
    EXPECT_EQ(QStringList({printers->devices[2].totalAmount, printers->devices[2].totalTax, printers->devices[2].totalWithTax}),
              QStringList({"188.50", "20.50", "209.00"}));
    EXPECT_EQ(QStringList({printers->devices[3].totalAmount, printers->devices[3].totalTax, printers->devices[3].totalWithTax}),
              QStringList({"30.00", "0.00", "30.00"}));
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
    EXPECT_EQ(oldMark(), "ZP1 00000001");
}

TEST_F(ReceiptExchangePrintTest, PrintScreenAnswers)
{
    useDevice();
    struct Case {
        const char* name;
        bool negative;
        QStringList answers;
        QStringList lastMessages;
        int exclamations;
    } cases[] = {
        {"new receipt left", false, {"none"}, {"您确定新换票据的票据类型是【ZP 增值税普通发票吗】？"}, 0},
        {"new receipt voided", false, {"void"}, {"本次票据打印失败，请重新做【确定/打印】操作！"}, 1},
        {"negative voided", true, {"void"}, {"本次负票打印失败，请重新做【确定/打印】操作！", "您取消了负票打印操作！"}, 1},
    };
    for (const Case& c : cases) {
        frm票据调换处理& w = printedExchange(c.negative);
        printers->answers = c.answers;
        confirm(w, c.negative ? 2 : 1);
        EXPECT_EQ(shownTexts().mid(shownTexts().size() - c.lastMessages.size()), c.lastMessages) << c.name;
        int exclamations = 0;
        for (const ShownMessage& m : messages_.shown()) exclamations += (m.style & vb::vbExclamation) == vb::vbExclamation ? 1 : 0;
        EXPECT_EQ(exclamations, c.exclamations) << c.name;
        EXPECT_EQ(c.negative, w.Check5->isChecked()) << c.name;   // a stopped new receipt unticks it
        EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 被换票票据编号 = '00000901' OR 红冲票据ID = ?", {oldId()}), 0) << c.name;
        EXPECT_EQ(oldMark(), "") << c.name;
    }
}

TEST_F(ReceiptExchangePrintTest, MoreThanFiveDeviceLinesAreRefusedBeforeAnyPrint)
{
    useDevice();
    frm票据调换处理& w = printedExchange(false);
    // Zero lines of an item change none of its sums: a quantity of 0 typed on its line.
    InvoiceLine zero = w.MSFlexGrid3[0].lines[0];
    SetLineQuantity(zero, Decimal());
    PriceNetFigures(zero, zero.税率);
    for (int i = 0; i < 4; ++i) w.MSFlexGrid3[0].lines.push_back(zero);
    confirm(w);
    EXPECT_EQ(shownTexts().last(), "第【1】份票据开票项目超过5行，增值税发票开票项目最多5行！");
    EXPECT_TRUE(printers->devices.empty());
    // The file route takes them.
    exec("DELETE FROM 系统设置表");
    confirm(w);
    EXPECT_EQ(printers->files.size(), 2u);
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
}

TEST_F(ReceiptExchangePrintTest, StoppedRunIsTakenUpPrintingOnlyTheRest)
{
    frm票据调换处理& w = printedExchange(true);
    printers->answers = {"", "", "none"};
    confirm(w, 2);
    EXPECT_EQ(shownTexts().last(), "继续打印新换票票据（正数票发票）");
    // The negative and the first receipt are stored; the old receipt is not marked yet.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 1);
    EXPECT_EQ(payerOf("00000002"), "张三");
    EXPECT_EQ(oldMark(), "");
    EXPECT_FALSE(w.Check5->isChecked());
    EXPECT_FALSE(w.Check5->isEnabled());
    // The printed receipt keeps its number and refuses changes.
    w.Command3_Click(1);
    ASSERT_EQ(w.Command3Tag, 1);
    EXPECT_EQ(w.Text4->text(), "00000002");
    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command8_Click();
    w.MSFlexGrid2->setCol(3);
    w.MSFlexGrid2_Click();
    w.Command7_Click();
    EXPECT_EQ(shownTexts(), QStringList(3, "该票据已开具，不能修改！"));
    EXPECT_EQ(w.MSFlexGrid3.size(), 2u);
    EXPECT_TRUE(w.Text5->isHidden());
    // The repeat prints the second receipt only, and marks with the negative stored before.
    messages_.clear();
    confirm(w);
    EXPECT_EQ(printers->files.size(), 4u);
    EXPECT_EQ(printers->files[3].totalsText, "价税合计：30.00元     税额：0.00元");
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
    EXPECT_EQ(oldMark(), "ZP1 00000001");
    EXPECT_EQ(payerOf("00000003"), "张三");
}

TEST_F(ReceiptExchangePrintTest, FailedStoreKeepsThePrintForTheRetry)
{
    frm票据调换处理& w = printedExchange(false);
    bool once = true;
    printers->afterPrint = [&](const IssuedPrint& p) {
        if (once) exec("UPDATE 票据 SET 开票人 = '王五' WHERE ID = ?", {p.receiptId});
        once = false;
    };
    confirm(w);
    EXPECT_EQ(shownTexts().last(), "发票【ZP1 00000001】已开具但未能保存：\n票据已被使用\n请再次点击【确定/打印】保存，切勿重复开具");
    EXPECT_EQ(printers->files.size(), 1u);
    // Nothing drops the printed receipt before it is stored.
    w.Command1_Click();
    EXPECT_EQ(shownTexts().last(), "发票【ZP1 00000001】已开具但未能保存，请再次点击【确定/打印】保存，切勿重复开具");
    EXPECT_EQ(w.MSFlexGrid3.size(), 2u);
    exec("UPDATE 票据 SET 开票人 = NULL WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'");
    messages_.clear();
    confirm(w);
    EXPECT_EQ(printers->files.size(), 2u);
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
    EXPECT_EQ(payerOf("00000001"), "张三");
    EXPECT_EQ(oldMark(), "2024-05-06");
}

// The device issued each invoice but its screen could not complete the request row; the first
// invoice's store fails too. Whichever store keeps the invoice (first try or retry) completes the
// row as a normal issue does.
TEST_F(ReceiptExchangePrintTest, TheStoreCompletesTheDevicesRequestRows)
{
    useDevice();
    frm票据调换处理& w = printedExchange(true);
    printers->unrecorded = true;
    bool once = true;
    printers->afterPrint = [&](const IssuedPrint& p) {
        if (once) exec("UPDATE 票据 SET 开票日期 = '2024-05-06', 开票人 = '王五' WHERE ID = ?", {p.receiptId});
        once = false;
    };
    confirm(w, 2);
    ASSERT_TRUE(shownTexts().last().startsWith("发票【ZP1 00000001】已开具但未能保存：")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号 WHERE 发票请求日期 IS NOT NULL AND 发票号码 = '00000001'"), 0);
    exec("UPDATE 票据 SET 开票人 = NULL WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'");
    messages_.clear();
    confirm(w);
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
    QStringList rows;
    for (const Row& r : db().query("SELECT * FROM 发票请求流水号 WHERE 发票请求流水号 <> 'S0' ORDER BY 流水号"))
        rows << QStringList{r.text("发票请求日期"), r.text("入库单编号"), r.text("发票代码"), r.text("发票号码"), r.text("开票类型"),
                            Money::fromVariant(r.value("合计金额"))->format(2), Money::fromVariant(r.value("合计税额"))->format(2),
                            r.text("原发票代码"), r.text("原发票号码")}
                    .join(' ');
    EXPECT_EQ(rows, QStringList({"2024-05-06 10:00:00 ZP1 044001 00000001 负数票开具 -239.00 0.00 0440999 00000901",
                                 "2024-05-06 10:00:00 ZP1 044001 00000002 正数票开具 188.50 20.50  ",
                                 "2024-05-06 10:00:00 ZP1 044001 00000003 正数票开具 30.00 0.00  "}));
}

// A program killed after the device issued the negative invoice and before it was stored leaves
// the accepted request row and a blank paper invoice. The next open stores it as printed before
// anything is sent, and the exchange then reverses nothing twice.
TEST_F(ReceiptExchangePrintTest, AfterACrashTheIssuedNegativeIsStoredOnOpen)
{
    useDevice();
    vat_device::WorkstationKeyOverride disk(QStringLiteral("AB12"));
    beforeLoad = [this](qint64 old) {
        const Row r = *db().queryOne("SELECT 金额, 税额 FROM 票据 WHERE ID = ?", {old});
        const Money tax = Money::fromVariant(r.value("税额")).value_or(Money());
        exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号, 发票请求年度, 发票请求日期, 入库单编号, 发票代码, 发票号码, 开票类型, "
             "原发票代码, 原发票号码, 合计金额, 合计税额, 开票机器硬盘ID) VALUES ('S9', '0101', 9, 2024, '2024-05-06 10:00:00', 'ZP1', "
             "'044001', '00000001', '负数票开具', '0440999', '00000901', ?, ?, ?)",
             {(-(*Money::fromVariant(r.value("金额")) - tax)).toVariant(), (-tax).toVariant(), vat_device::GetHardDiskInfo(0, 2)});
        // A new receipt issued in the same run: what it was for is not in its row; shown to be checked.
        exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号, 发票请求年度, 发票请求日期, 入库单编号, 发票代码, 发票号码, 开票类型, "
             "合计金额, 合计税额, 开票机器硬盘ID) VALUES ('S10', '0101', 10, 2024, '2024-05-06 10:01:00', 'ZP1', '044001', '00000002', "
             "'正数票开具', 188.5, 20.5, ?)",
             {vat_device::GetHardDiskInfo(0, 2)});
    };
    frm票据调换处理& w = printedExchange(true);
    EXPECT_EQ(vat_device::FindUnstoredDeviceInvoices(db(), "0101", vat_device::GetHardDiskInfo(0, 2)).size(), 1u);   // S10 only
    EXPECT_EQ(cell("SELECT 票据编号 || ' ' || 退款原因 || ' ' || substr(开票日期, 1, 10) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}),
              "00000001 红冲 ZP1 00000901 2024-05-06");
    EXPECT_EQ(cell("SELECT SUM(金额) FROM 票据开票数据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'").toDouble(), -239.0);
    // The exchange goes on against the stored negative: no second one is issued.
    messages_.clear();
    confirm(w, 1);
    for (const vat_device::VatInvoicePreparation& d : printers->devices) EXPECT_EQ(d.kind, vat_device::IssueKind::Positive);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 1);
}

// While the first print's store failed (the negative invoice, or the first new receipt), 退出, the
// window's close and every change of what the retry takes (types, book, number, office, date,
// checks, the new receipt's boxes, lines and pages, the old receipt, the department) are refused
// with the notice and put back; the retry stores every invoice as it was printed, then the
// department switch and 退出 work.
class ReceiptExchangeLeaveTest : public ReceiptExchangePrintTest {
protected:
    void leaveWhileUnstored(bool negative)
    {
        useDevice();   // its preparation carries the date the invoice is issued with
        frm票据调换处理& w = printedExchange(negative);
        w.show();
        for (NewReceiptEntry& e : w.MSFlexGrid3) {
            e.address = "北路 " + e.lines.front().项目;
            e.account = "工行1";
            e.taxNumber = "T1";
        }
        w.MonthView1_DblClick(QDate(2024, 5, 4));
        w.TreeView1->setSelectedNode(w.TreeView1->findNode("P" + QString::number(oldId())));   // as the user's click left it
        QStringList printed;   // the numbers, in the order printed
        printers->afterPrint = [&](const IssuedPrint& p) {
            if (printed.isEmpty()) exec("UPDATE 票据 SET 开票日期 = '2024-05-06', 开票人 = '王五' WHERE ID = ?", {p.receiptId});
            printed << p.number;
        };
        confirm(w, negative ? 2 : 1);
        ASSERT_TRUE(shownTexts().last().startsWith("发票【ZP1 00000001】已开具但未能保存：\n"));
        const auto enter = [&](int col, const QString& text) {
            w.MSFlexGrid2->setRow(1);
            w.MSFlexGrid2->setCol(col);
            w.Text5->setText(text);
            int key = 13;
            w.Text5_KeyPress(key);
        };
        std::vector<std::pair<std::string, std::function<void()>>> actions = {
            {"退出", [&] { w.Command6_Click(); }},
            {"关闭", [&] { w.close(); }},
            {"检索", [&] { w.Command1_Click(); }},
            {"原票据类型", [&] { pick(*w.Combo2, "SJ 内部收据"); }},
            {"原票据", [&] { w.TreeView1->clickNode(w.TreeView1->findNode("RZP1")); }},
            {"切换部门", [&] { w.Combo5->setListIndex(1); }},
            {"新票据类型", [&] { pick(*w.Combo4, "SJ 内部收据"); }},
            {"票据簿", [&] { pick(*w.Combo1, "ZP1"); }},
            {"票据编号", [&] {
                 w.List1->AddItem("00000009", 9);
                 w.List1->setListIndex(w.List1->ListCount() - 1);
             }},
            {"税率标准", [&] { w.Combo6->setListIndex(-1); }},
            {"换票日期", [&] { w.MonthView1_DblClick(QDate(2024, 5, 1)); }},
            {"无需打印", [&] {
                 w.Check4->setChecked(true);
                 w.Check4_Click();
             }},
            {"开具负票", [&] {
                 w.Check5->setChecked(!w.Check5->isChecked());
                 w.Check5_Click();
             }},
            {"取原票据行", [&] { takeOver(w, 1); }},
            {"摘要", [&] { enter(1, "改"); }},
            {"数量", [&] { enter(3, "9"); }},
            {"删除一行", [&] { w.Command7_Click(); }},
            {"删除一张", [&] { w.Command8_Click(); }},
            {"上一张", [&] { w.Command3_Click(1); }},
            {"下一张", [&] { w.Command3_Click(0); }},
        };
        for (int box : {6, 15, 16, 17, 21, 22})
            actions.push_back({"Text3(" + std::to_string(box) + ")", [&w, box] { QTest::keyClicks(w.Text3[size_t(box)], "X"); }});
        const auto state = [&] {
            QStringList s{QString::number(w.isVisible()), currentUser().gDeptCode, w.StatusBar1->panelText(4), w.Text4->text(),
                          w.Text4Tag, QString::number(w.Check4->isChecked()), QString::number(w.Check5->isChecked()),
                          w.TreeView1->selectedNode() ? w.TreeView1->selectedNode()->key() : QString(), QString::number(w.Command3Tag)};
            for (ComboBox* c : {w.Combo1, w.Combo2, w.Combo4, w.Combo5, w.Combo6}) s << QString::number(c->ListIndex()) + c->Text();
            for (QLineEdit* t : w.Text3) s << t->text();
            for (FlexGrid* g : {w.MSFlexGrid1, w.MSFlexGrid2})
                for (int r = 0; r < g->rows(); ++r)
                    for (int c = 0; c < g->cols(); ++c) s << g->textMatrix(r, c);
            for (const NewReceiptEntry& e : w.MSFlexGrid3)
                s << e.book + e.number + e.payer + e.address + e.issueDate + QString::number(e.lines.size()) + e.amount.format(2);
            return s.join('|').toStdString();
        };
        const std::string before = state();
        for (const auto& [name, act] : actions) {
            SCOPED_TRACE(name);
            messages_.clear();
            messages_.answer(vb::vbYes);   // a question asked would go ahead
            act();
            EXPECT_EQ(shownTexts(), QStringList{"发票【ZP1 00000001】已开具但未能保存，请再次点击【确定/打印】保存，切勿重复开具"});
            EXPECT_EQ(state(), before);
        }
        exec("UPDATE 票据 SET 开票人 = NULL WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'");
        messages_.clear();
        confirm(w);
        EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
        EXPECT_EQ(cell("SELECT 开票部门编号 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'"), "0101");
        // Every invoice is stored as it was printed: date, printed, buyer, totals and lines.
        ASSERT_EQ(printed.size(), 3 - (negative ? 0 : 1));
        ASSERT_EQ(printers->devices.size(), size_t(printed.size()));
        for (int i = 0; i < printed.size(); ++i) {
            SCOPED_TRACE(printed[i].toStdString());
            const vat_device::VatInvoicePreparation& d = printers->devices[size_t(i)];
            QStringList asPrinted{d.issueDate, "0"};
            asPrinted << QStringList(d.buyer.begin(), d.buyer.end()) << Money::parse(d.totalWithTax)->format(2)
                      << Money::parse(d.totalTax)->format(2);
            for (const vat_device::InvoiceLine& l : d.lines)
                asPrinted << l.model + ' ' + Decimal::parse(l.quantity)->toPlainString() + ' ' + Money::parse(l.amount)->format(2) + ' ' +
                                 Money::parse(l.tax)->format(2);
            const Row row = *db().queryOne("SELECT ID, 开票日期, 无需打印票据, 付款人, 税号, 地址, 账号, 金额, 税额 FROM 票据 "
                                           "WHERE 入库单编号 = 'ZP1' AND 票据编号 = ?",
                                           {printed[i]});
            const auto money = [](const Row& r, const char* c) { return Money::fromVariant(r.value(c)).value_or(Money()).format(2); };
            QStringList stored{row.text("开票日期").left(10), QString::number(row.toBool("无需打印票据"))};
            for (const char* c : {"付款人", "税号", "地址", "账号"}) stored << row.text(c);
            stored << money(row, "金额") << money(row, "税额");
            for (const Row& l : db().query("SELECT 摘要, 数量, 不含税金额, 税额 FROM 票据开票数据 WHERE 票据ID = ? ORDER BY ID",
                                           {row.toLongLong("ID")}))
                stored << l.text("摘要") + ' ' + Decimal::fromVariant(l.value("数量"))->toPlainString() + ' ' + money(l, "不含税金额") +
                              ' ' + money(l, "税额");
            EXPECT_EQ(stored, asPrinted);
            EXPECT_EQ(d.issueDate, "2024-05-04");
        }
        messages_.clear();
        messages_.answer(vb::vbYes);
        w.Combo5->setListIndex(2);
        EXPECT_EQ(shownTexts(), QStringList{"您确定要切换到部门【0202 二部】吗？"});
        EXPECT_EQ(currentUser().gDeptCode, "0202");
        messages_.clear();
        w.Command6_Click();
        EXPECT_TRUE(shownTexts().isEmpty());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(currentUser().gDeptCode, "0101");
    }
};

TEST_F(ReceiptExchangeLeaveTest, RefusedWhileTheNegativeInvoiceIsUnstored) { leaveWhileUnstored(true); }

TEST_F(ReceiptExchangeLeaveTest, RefusedWhileANewReceiptIsUnstored) { leaveWhileUnstored(false); }

TEST_F(ReceiptExchangePrintTest, OldReceiptTakenByAnotherWorkstation)
{
    // Before the first print: named, nothing printed.
    frm票据调换处理& w = printedExchange(true);
    exec("UPDATE 票据 SET 内换日期 = '2024-05-05' WHERE ID = ?", {oldId()});
    confirm(w, 2);
    EXPECT_EQ(shownTexts().last(), "下列票据已被换票、作废或退票，请重新选择：\nZP1 00000901");
    EXPECT_TRUE(printers->files.empty());
    // After the last print: every invoice stays stored and is named to be voided; no success.
    exec("UPDATE 票据 SET 内换日期 = NULL WHERE ID = ?", {oldId()});
    frm票据调换处理& again = printedExchange(true);
    printers->afterPrint = [&](const IssuedPrint& p) {
        if (p.number == "00000003") exec("UPDATE 票据 SET 作废日期 = '2024-05-06' WHERE ID = ?", {oldId()});
    };
    confirm(again, 2);
    EXPECT_EQ(shownTexts().last(), "下列票据已被换票、作废或退票，请重新选择：\nZP1 00000901\n\n下列已开具的发票请作废：\n"
                                   "ZP1 00000001\nZP1 00000002\nZP1 00000003");
    EXPECT_FALSE(shownTexts().contains("本次票据调换处理已成功完成！"));
    EXPECT_EQ(payerOf("00000003"), "张三");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 1);
    EXPECT_EQ(oldMark(), "");
    EXPECT_TRUE(again.MSFlexGrid3.empty());
}

// An invoice held unstored while another workstation voids or reverses the old receipt is stored
// at the retry all the same (void when a second reversal) and named to be voided, never dropped.
TEST_F(ReceiptExchangePrintTest, HeldInvoiceOfAReceiptTakenMeanwhileIsStored)
{
    struct Case {
        const char* name;
        bool negative;   // else the first new receipt is held
        bool reversed;   // else voided
        QString stored;  // the held invoice's row: what it reverses or replaces, and a void reason
    };
    const Case cases[] = {
        {"negative, old voided", true, false, "红冲 ZP1 00000901|"},
        {"negative, old reversed", true, true, "红冲 ZP1 00000901|重复红冲"},
        {"new receipt, old voided", false, false, "00000901|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old receipt exchangeable again: not void, what reversed it void.
        exec("UPDATE 票据 SET 作废日期 = NULL WHERE ID = ?", {oldId()});
        exec("UPDATE 票据 SET 作废日期 = '2024-05-06' WHERE 红冲票据ID = ?", {oldId()});
        frm票据调换处理& w = printedExchange(c.negative);
        const QString held = "ZP1 " + data::receipts::LoadFreeReceipts(db(), "ZP1").front().number;
        bool once = true;
        printers->afterPrint = [&](const IssuedPrint& p) {
            if (once) exec("UPDATE 票据 SET 开票人 = '王五' WHERE ID = ?", {p.receiptId});
            once = false;
        };
        confirm(w, c.negative ? 2 : 1);
        ASSERT_TRUE(shownTexts().last().startsWith("发票【" + held + "】已开具但未能保存：\n"));
        if (c.reversed) addNegative(oldId(), "ZP9", "00000950", "2024-05-03");
        else exec("UPDATE 票据 SET 作废日期 = '2024-05-06' WHERE ID = ?", {oldId()});
        exec("UPDATE 票据 SET 开票人 = NULL WHERE 入库单编号 = 'ZP1' AND 票据编号 = ?", {held.mid(4)});
        messages_.clear();
        confirm(w);
        EXPECT_EQ(shownTexts().last(), "下列票据已被换票、作废或退票，请重新选择：\nZP1 00000901\n\n下列已开具的发票请作废：\n" + held);
        EXPECT_EQ(cell("SELECT COALESCE(退款原因, 被换票票据编号) || '|' || COALESCE(作废原因, '') FROM 票据 "
                       "WHERE 入库单编号 = 'ZP1' AND 票据编号 = ?",
                       {held.mid(4)}),
                  c.stored);
        EXPECT_EQ(printers->files.size(), 1u);   // nothing more printed
        EXPECT_TRUE(w.MSFlexGrid3.empty());
        EXPECT_EQ(oldMark(), "");
    }
}

TEST_F(ReceiptExchangePrintTest, ReversedMeanwhileGetsNoSecondNegative)
{
    frm票据调换处理& w = printedExchange(true);
    addNegative(oldId(), "ZP9", "00000950", "2024-05-03");
    confirm(w);
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！");
    ASSERT_EQ(printers->files.size(), 2u);
    EXPECT_EQ(printers->files[0].titleText, "票据调换新发票打印");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 1);
    EXPECT_EQ(oldMark(), "ZP9 00000950");
}

// The real print screens against the simulated engines.
class ReceiptExchangeEndToEndTest : public ReceiptExchangeConfirmTest {
protected:
    // The new receipts of the loaded receipt composed as printedExchange does, on the real screens.
    void compose(frm票据调换处理& w, bool all)
    {
        pick(*w.Combo4, "ZP 增值税普通发票");
        takeOver(w, 1);
        takeOver(w, 2);
        w.Command3_Click(0);
        if (all) {
            takeOver(w, 3);
            w.Command3_Click(0);
        }
        w.Command3_Click(1);
        messages_.clear();
    }
    // One new receipt of all three lines of the loaded receipt.
    void composeOne(frm票据调换处理& w)
    {
        pick(*w.Combo4, "ZP 增值税普通发票");
        for (int row : {1, 2, 3}) takeOver(w, row);
        w.Command3_Click(0);
        w.Command3_Click(1);
        messages_.clear();
    }
    QString receiptOf(const QString& number, const QString& column)
    {
        return cell("SELECT " + column + " FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = ?", {number});
    }
    QString stateFile() const { return QDir(programFolder()).filePath(vat_device::kSimulatedTaxDeviceFile); }
    // The device route: the department's key K-01 on the workstation of disk AB12, and the device's
    // blank invoices from 044001/00000001 in its state file beside the program.
    void useSimulatedDevice()
    {
        exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('服务器版打印增票', '1')");
        exec("INSERT INTO 开票服务器及纳税人设置 VALUES ('kp.example.cn', '8001', '9144S', '示范物业', '广州 020-1', '工行 62')");
        exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 开票机器硬盘ID, 开票机器地点, 税控钥匙标识, 税控钥匙密码) "
             "VALUES ('0101', '收费部', 'BA21', '前台一号机', 'K-01', 'pw9')");
        setTax("A1", "03", "0", "222101", "3070101", "水费");
        vat_device::SimulatedTaxDevice device(stateFile());
        device.addKey("K-01", "pw9");
        device.addBlankInvoices("K-01", "007", "044001", 1);
    }
    // The simulated device as its state file holds it (another run may have used it), in the tax
    // device's place on this workstation.
    struct DeviceRun {
        explicit DeviceRun(const QString& stateFile) : device(std::make_shared<vat_device::SimulatedTaxDevice>(stateFile)), installed(device) {}
        std::shared_ptr<vat_device::SimulatedTaxDevice> device;
        vat_device::TaxDeviceAdapterOverride installed;
        vat_device::WorkstationKeyOverride disk{QStringLiteral("AB12")};
    };
    std::unique_ptr<DeviceRun> runDevice() const { return std::make_unique<DeviceRun>(stateFile()); }
    // The device print screen issues and prints its invoice, every question answered.
    int printOnDevice(QWidget& screen)
    {
        auto& s = dynamic_cast<frm百旺增值税发票打印&>(screen);
        s.Form_Activate();
        for (int a : {vb::vbOK, vb::vbYes, vb::vbYes, vb::vbYes}) messages_.answer(a);
        s.Command2_Click();
        return s.result();
    }
};

TEST_F(ReceiptExchangeEndToEndTest, ThroughTheSimulatedTaxProgram)
{
    const auto files = runFileEngine();
    setTax("A1", "03", "0", "222101", "3070101", "水费");
    frm票据调换处理& w = loaded();
    compose(w, true);
    w.Check5->setChecked(true);
    w.Check5_Click();
    for (int i = 0; i < 2; ++i) messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！") << shownTexts().join('|').toStdString();
    EXPECT_EQ(files->titles, QStringList({"票据调换负发票打印", "票据调换新发票打印", "票据调换新发票打印"}));
    EXPECT_EQ(cell("SELECT 票据编号 FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), "00000001");
    EXPECT_EQ(receiptOf("00000002", "被换票票据编号"), "00000901");
    EXPECT_EQ(receiptOf("00000003", "金额").toDouble(), 30.0);
    EXPECT_EQ(cell("SELECT 对应调换票据入库单 || ' ' || 对应调换票据编号 FROM 票据 WHERE ID = ?", {oldId()}), "ZP1 00000001");
}

// A run that ended after the tax program issued the exchange's negative invoice and before it was
// stored: once its claim can no longer be in flight, the exchange's next opening stores the
// invoice as the reversal of the receipt its claim names, as the exchange's retry would.
TEST_F(ReceiptExchangeEndToEndTest, ANegativeFileInvoiceLeftByAnEndedRunIsStoredAsTheReversal)
{
    const auto files = runFileEngine();
    const qint64 old = addOldReceipt();
    ASSERT_EQ(issuedAndEnded(vat_files::kModeExchange, {"水费", "", "吨", "1", "-239", "-239", "0.09", "-19.73", "3070101"},
                             {data::receipts::ExportRoad::ExchangeNegative, data::receipts::ReceiptsToExchange({old}, true), {}}),
              "00000001");   // ended before 打印完成
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00', 心跳时间 = '2000-01-01 00:00:00'");
    messages_.clear();
    open();
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith("已由开票程序开具但未曾保存，现已按其所开的红冲登记。")) << shownTexts()[0].toStdString();
    EXPECT_EQ(cell("SELECT 票据编号 || ' ' || 退款原因 FROM 票据 WHERE 红冲票据ID = ?", {old}), "00000001 红冲 ZP1 00000901");
    EXPECT_EQ(cell("SELECT c.状态 FROM 外部操作认领 c INNER JOIN 发票导出认领 d ON d.认领ID = c.认领ID"), "已完成");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 外部操作占用"), 0);
}

TEST_F(ReceiptExchangeEndToEndTest, ThroughTheSimulatedDevice)
{
    useSimulatedDevice();
    const auto run = runDevice();
    int printed = 0;
    ModalScript drive([&](QWidget& screen) {
        ++printed;
        return printOnDevice(screen);
    });
    // The first exchange issues both new receipts on the device.
    frm票据调换处理& w = loaded();
    compose(w, true);
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    ASSERT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！") << shownTexts().join('|').toStdString();
    EXPECT_EQ(printed, 2);
    EXPECT_TRUE(run->device->isIssued("044001", "00000001"));
    EXPECT_EQ(receiptOf("00000001", "金额").toDouble(), 209.0);
    // The second takes one of them back with a negative invoice, which the device issues against it.
    const qint64 issued = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'").toLongLong();
    frm票据调换处理& again = open();
    loadByNumber(again, "ZP 增值税普通发票", "00000001", issued);
    compose(again, false);
    again.Check5->setChecked(true);
    again.Check5_Click();
    for (int i = 0; i < 2; ++i) messages_.answer(vb::vbYes);
    again.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！") << shownTexts().join('|').toStdString();
    EXPECT_EQ(printed, 4);
    EXPECT_EQ(cell("SELECT 票据编号 FROM 票据 WHERE 红冲票据ID = ?", {issued}), "00000003");
    EXPECT_EQ(cell("SELECT 原发票代码 || ' ' || 原发票号码 FROM 发票请求流水号 WHERE 发票号码 = '00000003'"), "044001 00000001");
    EXPECT_EQ(receiptOf("00000004", "被换票票据编号"), "00000001");
    EXPECT_EQ(receiptOf("00000001", "对应调换票据入库单 || ' ' || 对应调换票据编号"), "ZP1 00000003");
}

// The old receipt voided at another workstation while the device screen was open: the device is
// asked nothing, and the exchange names the receipt to be chosen again.
TEST_F(ReceiptExchangeEndToEndTest, AReceiptVoidedMeanwhileGetsNoInvoice)
{
    useSimulatedDevice();
    const auto run = runDevice();
    ModalScript drive([&](QWidget& screen) {
        voidElsewhere(oldId());
        return printOnDevice(screen);
    });
    frm票据调换处理& w = loaded();
    compose(w, true);
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(drive.count(), 1);
    EXPECT_EQ(shownTexts().last(), "下列票据已被换票、作废或退票，请重新选择：\nZP1 00000901") << shownTexts().join('|').toStdString();
    EXPECT_FALSE(run->device->isIssued("044001", "00000001"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM 外部操作认领"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 被换票票据编号 = '00000901'"), 0);
}

// The copies the tests below kill: on their parent test's database, folders and device, the
// exchange of the old receipt, a negative invoice first, runs until the device has issued what
// the copy's test names, and waits there to be killed.
class KilledDeviceExchangeCopy : public ReceiptExchangeEndToEndTest {
protected:
    void SetUp() override
    {
        if (!attachToParentTest()) GTEST_SKIP() << "run by ReceiptExchangeEndToEndTest's killed copy only";
        signIn();
    }
};

TEST_F(KilledDeviceExchangeCopy, IssuesTheNegativeInvoiceAndAwaitsTheKill)
{
    const auto run = runDevice();
    ModalScript issueThenWait([&](QWidget& screen) -> int {
        const bool printed = printOnDevice(screen) == QDialog::Accepted;
        SayToParentAndAwaitKill(printed ? "issued" : "not issued: " + shownTexts().join('|').replace('\n', ' '));
    });
    frm票据调换处理& w = open();
    loadByNumber(w, "ZP 增值税普通发票", "00000901", oldId());
    compose(w, true);
    w.Check5->setChecked(true);
    w.Check5_Click();
    for (int i = 0; i < 2; ++i) messages_.answer(vb::vbYes);
    w.Command4_Click();
    ADD_FAILURE() << "the exchange ended without printing: " << shownTexts().join('\n').toStdString();
}

// The program (a copy of this test program) is killed after the device issued the exchange's
// negative invoice and before anything stored it: the next open on this workstation stores it as
// printed, reversing the old receipt, and the exchange then issues the new invoices only.
TEST_F(ReceiptExchangeEndToEndTest, ANegativeInvoiceIssuedBeforeAKillIsStoredOnTheNextOpen)
{
    useSimulatedDevice();
    // The old receipt's lines carry the untaxed amounts a negative invoice on the device sends back.
    exec("UPDATE 票据开票数据 SET 不含税单价 = 单价, 不含税金额 = 金额 WHERE 票据ID = ?", {addOldReceipt()});
    recordOldIssuedOnDevice();
    vat_device::SimulatedTaxDevice(stateFile()).addIssuedInvoice("K-01", "007", "0440999", "00000901");
    auto copy = startCopyOnThisTest("KilledDeviceExchangeCopy.IssuesTheNegativeInvoiceAndAwaitsTheKill");
    ASSERT_TRUE(KillCopyWhenItSays(*copy, "issued"));
    ASSERT_EQ(cell("SELECT 开票类型 || ' ' || 发票代码 || ' ' || 发票号码 || ' ' || 原发票号码 FROM 发票请求流水号 WHERE 发票请求流水号 <> 'S0'"),
              "负数票开具 044001 00000001 00000901");
    ASSERT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 0);

    const auto run = runDevice();
    ASSERT_TRUE(run->device->isIssued("044001", "00000001"));
    int printed = 0;
    ModalScript drive([&](QWidget& screen) {
        ++printed;
        return printOnDevice(screen);
    });
    // The killed copy's claim may still be in flight (another run, its heartbeat fresh): named, not taken up.
    open();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("下列税控设备发票可能仍在开具或保存之中，暂不处理：\n发票【代码：044001 ， 号码：00000001】"));
    EXPECT_TRUE(shownTexts()[0].contains("后方可处理")) << shownTexts()[0].toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 0);
    // Once it can no longer be, the next open stores it.
    expireDeviceClaims();
    messages_.clear();
    frm票据调换处理& w = open();
    EXPECT_EQ(shownTexts(), QStringList({"下列税控设备已开具但未保存的发票已按开具结果保存：\n发票【代码：044001 ， 号码：00000001】"
                                         "（入库单编号 ZP1，负数票开具，合计金额 -239.00，合计税额 0.00）"}));
    EXPECT_EQ(cell("SELECT 状态 FROM 外部操作认领 WHERE 类别 = '税控设备' ORDER BY 认领ID LIMIT 1"), "已完成");
    EXPECT_EQ(cell("SELECT 票据编号 || ' ' || 退款原因 || ' ' || substr(开票日期, 1, 10) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}),
              "00000001 红冲 ZP1 00000901 2024-05-06");
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT SUM(金额) FROM 票据开票数据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'")),
              Money::parse(u"-239"));

    loadByNumber(w, "ZP 增值税普通发票", "00000901", oldId());
    compose(w, true);
    EXPECT_FALSE(w.Check5->isEnabled());   // no second negative invoice is offered
    messages_.answer(vb::vbYes);
    w.Command4_Click();
    EXPECT_EQ(shownTexts().last(), "本次票据调换处理已成功完成！") << shownTexts().join('|').toStdString();
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(run->device->nextNumber("K-01", "007"), "00000004");   // one negative and two new invoices in all
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 1);
    EXPECT_EQ(receiptOf("00000002", "被换票票据编号") + " " + receiptOf("00000003", "被换票票据编号"), "00000901 00000901");
    EXPECT_EQ(cell("SELECT 对应调换票据入库单 || ' ' || 对应调换票据编号 FROM 票据 WHERE ID = ?", {oldId()}), "ZP1 00000001");
}

// The copy the test below kills: the exchange of the old receipt, a negative invoice first and one
// new invoice for all its lines, runs until the device has issued and printed the new invoice, and
// waits at the question whether it printed well to be killed.
TEST_F(KilledDeviceExchangeCopy, IssuesTheNewInvoiceAndAwaitsTheKill)
{
    const auto run = runDevice();
    int screens = 0;
    ModalScript issueThenWait([&](QWidget& screen) -> int {
        if (++screens == 1) return printOnDevice(screen);
        auto& s = dynamic_cast<frm百旺增值税发票打印&>(screen);
        s.Form_Activate();
        for (int a : {vb::vbOK, vb::vbYes, vb::vbYes, vb::vbNo}) messages_.answer(a);
        s.Command2_Click();
        SayToParentAndAwaitKill(run->device->isIssued("044001", "00000002") ? "issued"
                                                                              : "not issued: " + shownTexts().join('|').replace('\n', ' '));
    });
    frm票据调换处理& w = open();
    loadByNumber(w, "ZP 增值税普通发票", "00000901", oldId());
    composeOne(w);
    w.Check5->setChecked(true);
    w.Check5_Click();
    for (int i = 0; i < 2; ++i) messages_.answer(vb::vbYes);
    w.Command4_Click();
    ADD_FAILURE() << "the exchange ended without printing: " << shownTexts().join('\n').toStdString();
}

// Killed after the device issued the exchange's new invoice (its answer recorded, unapplied) and
// before it was stored: while the killed copy may still be storing it no other run takes it up,
// nor gets the old receipt another invoice; then the next open stores it once, for the old
// receipt, which it marks exchanged, and the device issues nothing more.
TEST_F(ReceiptExchangeEndToEndTest, ANewInvoiceIssuedBeforeAKillIsStoredOnceForItsReceipt)
{
    useSimulatedDevice();
    exec("UPDATE 票据开票数据 SET 不含税单价 = 单价, 不含税金额 = 金额 WHERE 票据ID = ?", {addOldReceipt()});
    recordOldIssuedOnDevice();
    vat_device::SimulatedTaxDevice(stateFile()).addIssuedInvoice("K-01", "007", "0440999", "00000901");
    auto copy = startCopyOnThisTest("KilledDeviceExchangeCopy.IssuesTheNewInvoiceAndAwaitsTheKill");
    ASSERT_TRUE(KillCopyWhenItSays(*copy, "issued"));
    ASSERT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {oldId()}), 1);
    const QString claimOfNew = "SELECT c.状态 || ' ' || c.应答单号 FROM 外部操作认领 c JOIN 发票请求流水号 r ON r.认领ID = c.认领ID "
                               "WHERE r.发票号码 = '00000002'";
    ASSERT_EQ(cell(claimOfNew), "未应用 00000002");
    ASSERT_EQ(receiptOf("00000002", "COALESCE(开票日期, '')"), "");

    const auto run = runDevice();
    int printed = 0;
    ModalScript drive([&](QWidget& screen) {
        ++printed;
        return printOnDevice(screen);
    });
    const QString found = "发票【代码：044001 ， 号码：00000002】";
    {
        frm票据调换处理& w = open();
        ASSERT_EQ(shownTexts().size(), 1u);
        EXPECT_TRUE(shownTexts()[0].startsWith("下列税控设备发票可能仍在开具或保存之中，暂不处理：\n" + found)) << shownTexts()[0].toStdString();
        EXPECT_EQ(receiptOf("00000002", "COALESCE(开票日期, '')"), "");
        // The old receipt is refused another new invoice before anything is sent.
        loadByNumber(w, "ZP 增值税普通发票", "00000901", oldId());
        composeOne(w);
        messages_.answer(vb::vbYes);
        w.Command4_Click();
        EXPECT_EQ(printed, 1);
        EXPECT_TRUE(shownTexts().join('\n').contains("下列外部操作尚未了结")) << shownTexts().join('|').toStdString();
        EXPECT_EQ(run->device->nextNumber("K-01", "007"), "00000003");
    }
    expireDeviceClaims();
    messages_.clear();
    open();
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_TRUE(shownTexts()[0].startsWith("下列税控设备已开具但未保存的发票已按开具结果保存：\n" + found)) << shownTexts()[0].toStdString();
    EXPECT_EQ(cell(claimOfNew), "已完成 00000002");
    EXPECT_EQ(receiptOf("00000002", "被换票入库单编号 || ' ' || 被换票票据编号"), "ZP1 00000901");
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT SUM(金额) FROM 票据开票数据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000002'")),
              Money::parse(u"239"));
    EXPECT_EQ(cell("SELECT 对应调换票据入库单 || ' ' || 对应调换票据编号 FROM 票据 WHERE ID = ?", {oldId()}), "ZP1 00000001");
    // Stored once: not found again, the old receipt no longer offered, nothing more issued.
    messages_.clear();
    frm票据调换处理& again = open();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    loadByNumber(again, "ZP 增值税普通发票", "00000901", oldId());
    EXPECT_EQ(again.TreeView1->findNode("P" + QString::number(oldId())), nullptr);
    EXPECT_EQ(run->device->nextNumber("K-01", "007"), "00000003");
}

} // namespace
} // namespace receipt_exchange

// The demo company exchanges last month's invoices through its simulated device, a negative
// invoice first, and then through the simulated tax program.
class ReceiptExchangeDemoRunTest : public DbFixture {};

TEST_F(ReceiptExchangeDemoRunTest, ExchangesEndToEndOnBothEngines)
{
    runScript(db(), demoDataScript());
    setInstallationSettingsFile(vat_device::CreateVatDeviceDemo(temp_.path()));
    vat_files::CreateVatFilesDemo(temp_.path());
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "0101", "阳光花园管理处", "P011", "收费员"});
    QStringList screens;
    ModalScript drive([&](QWidget& screen) {
        if (auto* d = dynamic_cast<frm百旺增值税发票打印*>(&screen)) {
            screens << "device";
            d->Form_Activate();
            for (int a : {vb::vbOK, vb::vbYes, vb::vbYes, vb::vbYes}) messages_.answer(a);
            d->Command2_Click();
            return d->result();
        }
        auto& f = dynamic_cast<frm增值税发票打印&>(screen);
        screens << "files";
        f.Combo1->setListIndex(f.Combo1->findText("04 增值税普通发票"));
        f.Command1_Click();
        f.Command2_Click();
        return f.result();
    });
    frm票据调换处理 w;
    const auto exchange = [&](const QString& number, bool negative) {
        w.Combo2->setListIndex(w.Combo2->findText("04 增值税普通发票"));
        w.Check2->setChecked(true);
        w.Text2->setText(number);
        w.Command1_Click();
        TreeNode* book = w.TreeView1->findNode("RZP2026332");
        ASSERT_NE(book, nullptr) << number.toStdString();
        w.TreeView1_NodeClick(book->childNode(0));
        for (int r = 1; r < w.MSFlexGrid1->rows(); ++r) {
            w.MSFlexGrid1->setRow(r);
            w.MSFlexGrid1_Click();
        }
        w.Command3_Click(0);
        w.Command3_Click(1);
        w.Check5->setChecked(negative);
        w.Check5_Click();
        messages_.clear();
        for (int i = 0; i < 2; ++i) messages_.answer(vb::vbYes);
        w.Command4_Click();
        EXPECT_EQ(messages_.texts().last(), "本次票据调换处理已成功完成！") << messages_.texts().join('|').toStdString();
    };
    exchange("00332001", true);
    EXPECT_EQ(screens, QStringList({"device", "device"}));
    const QString reversed = "SELECT COUNT(*) FROM 票据 n JOIN 票据 o ON o.ID = n.红冲票据ID WHERE o.票据编号 = '00332001' "
                             "AND o.对应调换票据入库单 = n.入库单编号 AND o.对应调换票据编号 = n.票据编号";
    EXPECT_EQ(db().scalar(reversed).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 被换票票据编号 = '00332001' AND 金额 = 215").toInt(), 1);

    exec("UPDATE 系统设置表 SET 值 = '0' WHERE 名称 = '服务器版打印增票'");
    exchange("00332002", false);
    EXPECT_EQ(screens.mid(2), QStringList({"files"}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 被换票票据编号 = '00332002' AND 金额 = 106").toInt(), 1);
    EXPECT_FALSE(db().scalar("SELECT 内换日期 FROM 票据 WHERE 票据编号 = '00332002'").toString().isEmpty());
}
