// One table of an outside act's outcomes, driven through each road's own send with a fake outside
// party: not sent, lost, answered, a record that fails, a use refused. Each road ends each row in
// the same claim state, with the kind of message that row has on every road. The scan road uses
// its answer at once (the order number on its rows); the invoices' answers are used by their
// stores later, so a use refused is the scan road's row alone.
#include "../collection/ScanPayFixture.h"
#include "TaxDeviceDesk.h"

#include "collection/posting/EInvoiceClaimed.h"
#include "data/claims/OutsideActs.h"
#include "data/receipts/InvoiceExportClaims.h"
#include "platform/Clock.h"
#include "receipts/vat_device/SimulatedTaxDevice.h"
#include "receipts/vat_device/WorkstationKey.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "receipts/vat_files/ExportResult.h"
#include "receipts/vat_files/ImportFile.h"
#include "shell/CurrentUser.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

using data::claims::ActKind;

// What the outside party does with the request.
enum class Party { NotSent, Lost, Answered, RecordFails, OtherAmount };

// The e-invoice service as its road sees it: one fixed reply.
class AoService final : public einvoice::EInvoiceService {
public:
    HttpOutcome next;
    HttpOutcome Issue(const QString&, const QString&) override { return next; }
};

// The tax device: the simulator, but for the issue request, whose reply the row gives.
class AoDevice final : public vat_device::TaxDeviceAdapter {
public:
    vat_device::SimulatedTaxDevice sim;
    std::optional<QString> issueReply;
    void PostAndRecvEx(const QByteArray& request, vat_device::TaxReplyBuffer& reply) override
    {
        const QString text = QStringDecoder("GBK").decode(request);
        const bool issue = text.contains(QStringLiteral("<business id=\"10008\""));
        const QByteArray bytes = QStringEncoder("GBK").encode(issue && issueReply ? *issueReply : sim.answer(text));
        std::copy(bytes.begin(), bytes.end(), reply.begin());
    }
};

class ActLifecycleTest : public ScanPayFixture {
protected:
    void SetUp() override
    {
        ScanPayFixture::SetUp();
        cashier = currentUser();
        QStringList blank;
        for (int n = 12; n < 20; ++n) blank << QString("%1").arg(n, 8, 10, QChar('0'));
        PlantTaxDeviceDesk(db(), blank);
        device->sim.addKey("K-01", "pw9");
        device->sim.addBlankInvoices("K-01", "004", "4400", 12);
    }
    void TearDown() override
    {
        currentUser() = CurrentUser();
        ScanPayFixture::TearDown();
    }

    struct Ended {
        qint64 claimId = 0;
        QStringList told;
    };

    Ended eInvoice(Party row, int n)
    {
        HttpOutcome& reply = einvoice.next;
        reply = {};
        if (row == Party::Lost) reply.kind = HttpOutcome::Kind::Unknown;
        if (row == Party::Answered || row == Party::RecordFails) {
            reply.kind = HttpOutcome::Kind::Reply;
            reply.status = 200;
            const QByteArray content = QByteArray("<FP_DM>044001</FP_DM><FP_HM>%1</FP_HM>").replace("%1", QByteArray::number(70 + n));
            reply.text = "<returnMessage>开票成功</returnMessage><content>" + QString::fromLatin1(content.toBase64()) + "</content>";
        }
        data::receipts::EInvoiceClaimRequest request;
        request.order = QString("O-%1").arg(n);
        request.holder = data::claims::ThisRunHolder("张敏");
        Ended e;
        const EInvoiceAsked asked =
            AskEInvoiceService(einvoice, "http://127.0.0.1:9/e", "<body/>", request, Money::fromInteger(12), false, [&](const QString& t) { e.told << t; });
        e.claimId = asked.claimId;
        return e;
    }

    Ended taxDevice(Party row)
    {
        device->issueReply.reset();
        if (row == Party::NotSent) device->issueReply = "<business><body><returnmsg>开具不成功：税局拒绝</returnmsg></body></business>";
        // Said to be done, but naming no invoice: the device may have issued one.
        if (row == Party::Lost) device->issueReply = "<business><body><returnmsg>开具成功</returnmsg></body></business>";
        vat_device::VatInvoicePreparation p;
        p.mode = "前台收款";
        p.invoiceType = "增值税专用发票";
        p.issueDate = "2025-03-01";
        p.payee = p.issuer = "张敏";
        p.checker = "李强";
        p.totalWithTax = "106.00";
        p.buyer = {"买方公司", "9144B", "深圳 0755", "建行 88"};
        p.lines = {{"物业费", "", "月", "1", "100.00", "100.00", "0.06", "6.00", "3040"}};
        p.totalAmount = "100.00";
        p.totalTax = "6.00";
        frm百旺增值税发票打印 screen;
        screen.prepare(p);
        screen.Form_Activate();
        messages_.clear();
        // The warning, the paper's number, the print, and the print's check.
        for (const int a : {vb::vbOK, vb::vbYes, vb::vbYes, vb::vbYes}) messages_.answer(a);
        screen.Command2_Click();
        Ended e;
        e.told = messages_.texts().mid(3);
        e.claimId = db().scalar("SELECT MAX(认领ID) FROM 外部操作认领 WHERE 类别 = ?", {data::claims::ActKindText(ActKind::TaxDevice)}).toLongLong();
        messages_.clear();
        return e;
    }

    // The desk's own scan of a receivable of its own payer, the fake service giving the row's reply.
    Ended scanPay(Party row, int n)
    {
        const CurrentUser taxUser = currentUser();
        currentUser() = cashier;
        const qint64 payer = household(room(b, QString::number(300 + n)), "付款人");
        receivable(payer, "01", "202401", "50.00");
        auto w = openOnHousehold(b, db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {payer}).toLongLong(), payer, {1});
        chooseMethod(*w, "微信支付");
        messages_.clear();
        if (row == Party::NotSent) service.queue(Reply("102"));
        if (row == Party::Lost) service.queue(Reply("101"));
        if (row == Party::Answered || row == Party::RecordFails) service.queue(Reply("100"));
        if (row == Party::OtherAmount) service.queue(ReplyReceiving("100", "40.00"));
        scan(*w);
        Ended e;
        e.told = messages_.texts();
        e.claimId = db().scalar("SELECT MAX(认领ID) FROM 外部操作认领 WHERE 类别 = ?", {data::claims::ActKindText(ActKind::ScanPay)}).toLongLong();
        messages_.clear();
        currentUser() = taxUser;
        return e;
    }

    // The program's send is the import file; the fake program answers with the result file's line.
    Ended taxProgram(Party row, int n)
    {
        const QString documentNo = QString("D%1").arg(n);
        data::receipts::ExportClaimRequest request;
        request.documentNo = documentNo;
        request.holder = data::claims::ThisRunHolder("张敏");
        const auto claimed = data::receipts::ClaimExport(db(), request);
        Ended e;
        e.claimId = std::get<qint64>(claimed);
        const QString folder = tempPath("导出");
        QDir().mkpath(folder);
        vat_files::WriteImportFile(folder, {documentNo, {"买方公司", "9144B", "", "", ""}, "张敏", "1.0",
                                            {{"物业费", "", "月", "1", "106.00", "106.00", "0.06", "6.00", "3040"}}});
        const QString line = row == Party::NotSent ? "单据号：" + documentNo + "：0，开票失败，"
                             : row == Party::Lost  ? "单据号：" + documentNo + "：？"
                                                 : "单据号：" + documentNo + QString("：1，开票成功，%1").arg(50 + n);
        QFile result(QDir(folder).filePath(vat_files::ResultFileName(documentNo)));
        EXPECT_TRUE(result.open(QIODevice::WriteOnly));
        result.write(QStringEncoder("GBK").encode(line));
        result.close();
        const vat_files::ExportResultConcluded c = vat_files::ConcludeExportResult(db(), e.claimId, vat_files::ReadResultFirstLine(result.fileName()));
        e.told << outcomeText(c.outcome.kind);
        return e;
    }
    // The tax program's screen tells the outcome as the other roads' words have it.
    static QString outcomeText(data::claims::ActOutcome::Kind kind)
    {
        using K = data::claims::ActOutcome::Kind;
        switch (kind) {
        case K::NotSent: return "开具失败";
        case K::Lost: return "结果不明";
        case K::NotRecorded: return "未能记录";
        default: return "";
        }
    }

    QString state(qint64 claimId) { return db().scalar("SELECT 状态 FROM 外部操作认领 WHERE 认领ID = ?", {claimId}).toString(); }

    CurrentUser cashier;   // the front desk's, beside the tax device's
    AoService einvoice;
    FixedClock clock{QDateTime(QDate(2025, 3, 1), QTime(10, 15, 0))};
    vat_device::WorkstationKeyOverride disk{QStringLiteral("AB12")};
    std::shared_ptr<AoDevice> device = std::make_shared<AoDevice>();
    vat_device::TaxDeviceAdapterOverride installed{device};
};

TEST_F(ActLifecycleTest, EveryRoadEndsEachOutcomeInOneStateWithOneKindOfMessage)
{
    const struct {
        const char* name;
        Party row;
        QString state;
        QString used;   // the state on a road that uses its answer at once
        QString told;   // what the road's message says, on every road; empty: none but the road's next step
    } rows[] = {
        {"not sent", Party::NotSent, "已失败", "已失败", "(开具|支付)失败"},
        {"lost", Party::Lost, "不明", "不明", "结果不明"},
        {"answered", Party::Answered, "未应用", "已完成", ""},
        {"record fails", Party::RecordFails, "不明", "不明", "未能"},
        // Paid, but not what was sent: recorded, listed unapplied, the rows free again.
        {"apply refused", Party::OtherAmount, "", "未应用", "未应用"},
    };
    int n = 0;
    for (const auto& r : rows) {
        if (r.row == Party::RecordFails) refuseUpdates("外部操作认领", "NEW.应答时间 IS NOT NULL");
        const struct {
            const char* name;
            bool uses;   // uses its answer at once
            std::function<Ended()> run;
        } roads[] = {
            {"e-invoice", false, [&] { return eInvoice(r.row, n); }},
            {"tax device", false, [&] { return taxDevice(r.row); }},
            {"tax program", false, [&] { return taxProgram(r.row, n); }},
            {"scan", true, [&] { return scanPay(r.row, n); }},
        };
        for (const auto& road : roads) {
            const QString& ends = road.uses ? r.used : r.state;
            if (ends.isEmpty()) continue;   // not a row of this road
            SCOPED_TRACE(std::string(r.name) + " / " + road.name);
            ++n;
            const Ended e = road.run();
            ASSERT_GT(e.claimId, 0);
            EXPECT_EQ(state(e.claimId), ends);
            const QStringList told = e.told.filter(QRegularExpression(".+"));
            if (r.told.isEmpty()) EXPECT_TRUE(told.filter(QRegularExpression("失败|不明|未能")).isEmpty()) << told.join('|').toStdString();
            else EXPECT_FALSE(told.filter(QRegularExpression(r.told)).isEmpty()) << told.join('|').toStdString();
        }
        if (r.row == Party::RecordFails) stopRefusingUpdates("外部操作认领");
    }
}

} // namespace
