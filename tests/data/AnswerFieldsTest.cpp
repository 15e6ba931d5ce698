// Every field an outside party's answer carries, of every kind, reaches its columns whole, longer
// than any bound a column had; a field that does not fit the receipt's own keys is kept whole on its
// claim and listed unapplied, never cut.
#include "DbFixture.h"

#include "data/claims/ActDriver.h"
#include "data/claims/Lifecycle.h"
#include "data/invoices/RequestSerialData.h"
#include "data/payments/ScanPayments.h"
#include "data/receipts/EInvoiceClaims.h"
#include "data/receipts/EInvoiceReceipts.h"
#include "data/receipts/InvoiceExportClaims.h"
#include "data/receivables/ScanPayClaims.h"
#include "platform/db/Transaction.h"

#include <functional>

using namespace data::claims;

namespace {

class AnswerFieldsTest : public DbFixture {
protected:
    qint64 receivable()
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, '01', '202601', 80)", {}, "ZJ_ID");
    }
    // A scan payment of one receivable, its answer's `field` set to `value`; applied when it fits.
    qint64 scan(const std::function<void(data::payments::ScanPaymentRecord&)>& field)
    {
        const qint64 row = receivable();
        const auto claimed = data::receivables::ClaimForScanPayment(db(), {{{row, Money::fromInteger(80), {}}}, "张敏", 60, Money::fromInteger(80)});
        data::payments::ScanPaymentRecord r;
        r.claimId = std::get<qint64>(claimed);
        r.orderNo = "HA" + QString::number(r.claimId);
        r.office = "01";
        r.receivable = r.received = r.sent = Money::fromInteger(80);
        r.account = "o-payer";
        r.kind = "微信扫码支付";
        r.time = "2026-01-05 09:00:00";
        r.merchantOrderNo = "SIM" + QString::number(r.claimId);
        r.receivables = {{row, Money::fromInteger(80), {}}};
        r.by = "张敏";
        field(r);
        ActRoad road;
        road.db = [this]() -> Db& { return db(); };
        road.use = [&](Db& on, qint64) { return data::payments::UseScanPayment(on, r); };
        road.by = r.by;
        EXPECT_EQ(ConcludeAct(road, r.claimId, ActReply::answered(data::payments::ScanPaymentEntry(r))).kind, ActOutcome::Kind::Applied);
        return r.claimId;
    }
    // The tax device's issued invoice, one of its fields set.
    qint64 device(const std::function<void(data::invoices::RequestCompletion&)>& field)
    {
        const auto made = data::invoices::ClaimDeviceRequest(db(), "0101", "004", 2026, {}, "CD34", {{}, ThisRunHolder("张敏"), 60, "前台收款", "{}"});
        const auto request = std::get<data::invoices::ClaimedRequest>(made);
        data::invoices::RequestCompletion issued;
        issued.at = QDateTime(QDate(2026, 1, 5), QTime(9, 30));
        issued.bookNo = "RK1";
        issued.invoiceCode = "C1";
        issued.invoiceNumber = "0000" + QString::number(request.claimId);
        issued.issueKind = "正数票开具";
        issued.negative = true;
        issued.reversedCode = "C0";
        issued.reversedNumber = "00000001";
        issued.totalAmount = Money::fromInteger(95);
        field(issued);
        JournalEntry entry = data::invoices::DeviceAnswerEntry(request.claimId, request.serial, issued);
        Answer(db(), entry);
        return request.claimId;
    }
    // The tax program's result: its invoice number.
    qint64 exported(const QString& number)
    {
        data::receipts::ExportClaimRequest request;
        request.documentNo = QString::number(700000000 + ++documents_);
        request.purpose.road = data::receipts::ExportRoad::FrontDesk;
        request.purpose.rows.open = {{receivable(), Money::fromInteger(80), {}}};
        request.holder = ThisRunHolder("张敏");
        const qint64 id = std::get<qint64>(data::receipts::ClaimExport(db(), request));
        JournalEntry entry = data::receipts::ExportResultEntry(id, number, number);
        EXPECT_TRUE(Answer(db(), entry).recorded);
        StopHeartbeat(db(), id);
        return id;
    }
    // The e-invoice service's issued invoice for an order, one of its fields set.
    qint64 einvoice(const std::function<void(data::receipts::IssuedEInvoice&)>& field, bool fitsTheReceipt)
    {
        data::receipts::EInvoiceClaimRequest request;
        request.order = "O" + QString::number(++documents_);
        request.holder = ThisRunHolder("张敏");
        const qint64 id = std::get<qint64>(data::receipts::ClaimForEInvoice(db(), request));
        data::receipts::IssuedEInvoice issued{"EC" + QString::number(id), "E" + QString::number(id), "https://pdf", "https://sp"};
        field(issued);
        JournalEntry entry = data::receipts::IssuedEInvoiceEntry(id, issued, Money::fromInteger(95));
        EXPECT_TRUE(Answer(db(), entry).recorded);
        EXPECT_EQ(data::receipts::EInvoiceDoesNotFit(issued).isEmpty(), fitsTheReceipt);
        return id;
    }
    // What its store writes of the invoice the claim recorded, read back before it is undone: the
    // receipt row's links.
    QString storedLink(qint64 claim, const char* column)
    {
        const auto issued = data::receipts::IssuedEInvoiceOf(*ClaimById(db(), claim));
        if (!issued) return {};
        Transaction t(db());
        data::receipts::EInvoiceReceipt r;
        r.code = issued->code;
        r.number = issued->number;
        r.date = "2026-01-05";
        r.amount = Money::fromInteger(95);
        r.pdfLink = issued->pdfLink;
        r.link = issued->link;
        const qint64 id = data::receipts::AddEInvoiceReceipt(db(), r);
        return db().scalar(QStringLiteral("SELECT %1 FROM 票据 WHERE ID = ?").arg(QString::fromUtf8(column)), {id}).toString();
    }
    int documents_ = 0;
};

TEST_F(AnswerFieldsTest, EveryFieldOfEveryKindReachesItsColumnsWhole)
{
    // Longer than any bound: 2,000 characters, each field its own.
    const auto longText = [](QChar c) { return QString("L") + QString(1999, c); };
    struct Field {
        const char* name;
        QString value;
        std::function<qint64(const QString&)> record;
        // Where it lands, each read for the claim (`?`) and holding the value whole.
        QStringList columns;
        bool keptOnClaim = false;   // it does not fit the receipt's keys: on its claim alone, listed
    };
    const Field fields[] = {
        {"scan 交易单号", longText(u'1'), [&](const QString& v) { return scan([&](auto& r) { r.orderNo = v; }); },
         {"SELECT 应答单号 FROM 外部操作认领 WHERE 认领ID = ?",
          "SELECT w.交易单号 FROM 微信交易记录 w JOIN 外部操作认领 c ON c.应答记录ID = w.ID WHERE c.认领ID = ?",
          "SELECT w.交易订单号 FROM WYZJ w JOIN 外部操作对象 o ON o.对象ID = w.ZJ_ID WHERE o.认领ID = ?"}},
        {"scan 微信号", longText(u'2'), [&](const QString& v) { return scan([&](auto& r) { r.account = v; }); },
         {"SELECT w.微信号 FROM 微信交易记录 w JOIN 外部操作认领 c ON c.应答记录ID = w.ID WHERE c.认领ID = ?"}},
        {"scan 日期", longText(u'3'), [&](const QString& v) { return scan([&](auto& r) { r.time = v; }); },
         {"SELECT 服务时间 FROM 外部操作认领 WHERE 认领ID = ?",
          "SELECT w.日期 FROM 微信交易记录 w JOIN 外部操作认领 c ON c.应答记录ID = w.ID WHERE c.认领ID = ?"}},
        {"scan 商户订单号", longText(u'4'), [&](const QString& v) { return scan([&](auto& r) { r.merchantOrderNo = v; }); },
         {"SELECT w.商户订单号 FROM 微信交易记录 w JOIN 外部操作认领 c ON c.应答记录ID = w.ID WHERE c.认领ID = ?"}},
        {"device 发票代码", longText(u'5'), [&](const QString& v) { return device([&](auto& c) { c.invoiceCode = v; }); }, {}, true},
        {"device 发票号码", longText(u'6'), [&](const QString& v) { return device([&](auto& c) { c.invoiceNumber = v; }); },
         {"SELECT 应答单号 FROM 外部操作认领 WHERE 认领ID = ?"}, true},
        {"device 原发票代码", longText(u'7'), [&](const QString& v) { return device([&](auto& c) { c.reversedCode = v; }); }, {}, true},
        {"device 原发票号码", longText(u'8'), [&](const QString& v) { return device([&](auto& c) { c.reversedNumber = v; }); }, {}, true},
        {"tax program 发票号码", longText(u'9'), [&](const QString& v) { return exported(v); },
         {"SELECT 应答单号 FROM 外部操作认领 WHERE 认领ID = ?", "SELECT 发票号码 FROM 发票导出认领 WHERE 认领ID = ?"}},
        {"e-invoice 发票代码", longText(u'a'), [&](const QString& v) { return einvoice([&](auto& i) { i.code = v; }, false); },
         {}, true},
        {"e-invoice 发票号码", longText(u'b'), [&](const QString& v) { return einvoice([&](auto& i) { i.number = v; }, false); },
         {}, true},
        {"e-invoice PDF_URL", longText(u'c'), [&](const QString& v) { return einvoice([&](auto& i) { i.pdfLink = v; }, true); }, {}},
        {"e-invoice SP_URL", longText(u'd'), [&](const QString& v) { return einvoice([&](auto& i) { i.link = v; }, true); }, {}},
    };
    QHash<QString, qint64> claimOf;
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        const qint64 claim = f.record(f.value);
        claimOf.insert(QString::fromUtf8(f.name), claim);
        const std::optional<ActClaim> c = ClaimById(db(), claim);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->answerAt.isEmpty()) << "recorded";
        EXPECT_TRUE(c->answerNumber == f.value || c->answerContent.contains(f.value)) << "its number or its own fields, whole";
        for (const QString& column : f.columns) EXPECT_EQ(db().scalar(column, {claim}).toString(), f.value) << column.toStdString();
        if (f.keptOnClaim) {
            EXPECT_EQ(c->state, ActState::Unapplied);
            EXPECT_TRUE(c->note.contains(f.value)) << "named whole: " << c->note.left(80).toStdString();
        }
    }
    // The links reach the receipt row its store writes, taken from the claim as a later store takes them.
    EXPECT_EQ(storedLink(claimOf.value("e-invoice PDF_URL"), "PDFURL"), longText(u'c'));
    EXPECT_EQ(storedLink(claimOf.value("e-invoice SP_URL"), "SPURL"), longText(u'd'));
    // Nothing that does not fit reached a row it cannot be kept in.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 发票请求流水号 WHERE COALESCE(发票请求日期, '') <> ''").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据").toInt(), 0);
}

} // namespace
