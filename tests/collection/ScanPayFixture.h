// The scan-to-pay tests' start: the stand-in service listening and its address set, a receipt
// type, and household h (甲路1 101) with 物业费 50.00 and 水费 30.00 of 202401 and 物业费 50.00 of
// 202402, beside household h2 (102) with 物业费 80.00; the desk opened on h with a scan method.
#pragma once
#include "PostingFixture.h"

#include "collection/scanpay/ScanPaySimulator.h"
#include "collection/posting/PostCollection.h"
#include "data/payments/ScanPayments.h"
#include "data/receivables/ReceivablePayment.h"
#include "data/receivables/ScanPayClaims.h"
#include "platform/db/Db.h"

inline constexpr const char* kPaid = "支付成功，请按[收款确定]按钮，完成票据处理";
inline constexpr const char* kUnknown = "支付结果不明，款项可能已扣取，请先核实，切勿重复收款";
inline constexpr const char* kCode = "134567890123456789";

// The service's reply of a status; with the amount it says it took, or with exactly this body.
inline ScanPaySimulator::Answer Reply(const QString& status)
{
    ScanPaySimulator::Answer a;
    a.status = status;
    return a;
}
inline ScanPaySimulator::Answer ReplyReceiving(const QString& status, const QString& received)
{
    ScanPaySimulator::Answer a = Reply(status);
    a.received = received;
    return a;
}
inline ScanPaySimulator::Answer ReplyWithBody(const QString& status, const QByteArray& body)
{
    ScanPaySimulator::Answer a = Reply(status);
    a.body = body;
    return a;
}

class ScanPayFixture : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        ASSERT_TRUE(service.listen());
        // A receipt type, so that the selection makes receipt lines and a total.
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES ('01', '收款收据')");
        exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('扫码支付接口URL', ?)", {service.url()});
        item("01", "物业费");
        item("02", "水费");
        b = building("甲路1");
        r = room(b, "101");
        h = household(r, "王一");
        fee = receivable(h, "01", "202401", "50.00");
        water = receivable(h, "02", "202401", "30.00");
        other = receivable(h, "01", "202402", "50.00");
        r2 = room(b, "102");
        h2 = household(r2, "李二");
        receivable(h2, "01", "202401", "80.00");
    }
    // The household with its first two receivables selected and a scan method chosen.
    std::unique_ptr<frm前台收款处理> desk(const QString& method = "微信支付")
    {
        auto w = openOnHousehold(b, r, h, {1, 2});
        chooseMethod(*w, method);
        messages_.clear();
        return w;
    }
    static void chooseMethod(frm前台收款处理& w, const QString& method)
    {
        w.Combo1->AddItem(method);
        w.Combo1->setListIndex(w.Combo1->ListCount() - 1);
    }
    void scan(frm前台收款处理& w, const QString& code = kCode)
    {
        receipt->Command26_Click();
        w.Text12[0]->setText(code);
        Q_EMIT w.Text12[0]->returnPressed();
    }
    QVariant orderNoOf(qint64 id) { return db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {id}); }
    int payments() { return db().scalar("SELECT count(*) FROM 微信交易记录").toInt(); }
    // The last scan claim as the core tables hold it, and how many rows open claims hold.
    std::optional<Row> lastClaim()
    {
        return db().queryOne("SELECT 认领ID, 状态, 应答单号, 应答记录ID, 处理人, 处理时间, 处理说明 FROM 外部操作认领 ORDER BY 认领ID DESC");
    }
    int holds() { return db().scalar("SELECT count(*) FROM 外部操作占用").toInt(); }
    // Its request can no longer be in flight: the deadline passed long ago.
    static void pastDeadline(Db& on) { on.exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00'"); }
    // The claim names the one 微信交易记录 row, listed unapplied, and holds nothing.
    void expectUnapplied(const QString& why)
    {
        const auto claim = lastClaim();
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->text("状态"), "未应用");
        EXPECT_EQ(claim->toLongLong("应答记录ID"), db().scalar("SELECT MAX(ID) FROM 微信交易记录").toLongLong());
        EXPECT_TRUE(claim->text("处理说明").contains(why)) << claim->text("处理说明").toStdString();
        EXPECT_EQ(holds(), 0);
        EXPECT_TRUE(orderNoOf(fee).isNull());
        EXPECT_TRUE(orderNoOf(water).isNull());
    }
    // A posting of the two selected receivables under a method, settling a scan order or none.
    CollectionPosting postingOfBoth(const QString& method, const QString& order) const
    {
        CollectionPosting p;
        for (const auto& [id, amount] : {std::pair{fee, "50"}, {water, "30"}}) {
            data::receivables::ReceivablePayment pay;
            pay.id = id;
            pay.amount = *Money::parse(QString::fromUtf8(amount));
            pay.paidAt = QStringLiteral("2024-05-06 09:00:00");
            pay.paymentMethod = method;
            pay.updated = *pay.paidAt;
            pay.scanOrder = order;
            p.payments.push_back(pay);
        }
        return p;
    }

    // The rows claimed for a scan of household h, their total sent, and the service's paid answer for it.
    data::payments::ScanPaymentRecord claimedAndPaid(const std::vector<data::receivables::HeldReceivable>& rows, const QString& orderNo)
    {
        data::payments::ScanPaymentRecord answer;
        for (const auto& row : rows) answer.sent += row.amount;
        const auto claimed = data::receivables::ClaimForScanPayment(db(), {rows, "张敏", 60, answer.sent});
        EXPECT_TRUE(std::holds_alternative<qint64>(claimed));
        if (const qint64* id = std::get_if<qint64>(&claimed)) answer.claimId = *id;
        answer.orderNo = orderNo;
        answer.office = "01";
        answer.received = answer.receivable = answer.sent;
        answer.account = "o-payer";
        answer.kind = "微信扫码支付";
        answer.time = "2024-05-06 09:00:00";
        answer.payerId = h;
        answer.receivables = rows;
        answer.by = "张敏";
        return answer;
    }

    ScanPaySimulator service;
    qint64 b = 0, r = 0, h = 0, fee = 0, water = 0, other = 0, r2 = 0, h2 = 0;
};
