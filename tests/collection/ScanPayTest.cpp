// Scan-to-pay at the front desk against the stand-in service: the buttons a payment method sets,
// each answer's messages and rows, and the check the confirmation makes before it posts.
#include "ScanPayFixture.h"

#include "collection/outside_acts/frm未应用支付与发票.h"
#include "collection/posting/PostCollection.h"
#include "collection/scanpay/ScanPaySimulator.h"
#include "data/claims/AnswerJournal.h"
#include "data/claims/OutsideActs.h"
#include "data/payments/ScanPayments.h"
#include "data/payments/UnappliedScanApply.h"
#include "data/receivables/ReceivablePayment.h"
#include "data/receivables/ScanPayClaims.h"
#include "platform/FlexGrid.h"
#include "platform/RunIdentity.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"
#include "platform/db/Db.h"
#include "TwoWorkstations.h"

#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <algorithm>
#include <array>

namespace {

class ScanPayTest : public ScanPayFixture {};

TEST_F(ScanPayTest, PaymentMethodSetsTheButtons)
{
    struct Case {
        const char* method;
        bool address;
        bool command26, command1;
    };
    const Case cases[] = {
        {"现金", true, false, true},
        {"微信支付", false, false, true},
        {"支付宝", false, false, true},
        {"微信支付", true, true, false},
        {"支付宝", true, true, false},
        {"微信支付宝", true, true, false},
    };
    auto w = openOnHousehold(b, r, h, {1});
    EXPECT_FALSE(w->Command26->isEnabled()) << "disabled when the window opens";
    const QString url = receipt->mScanPayUrl;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        receipt->mScanPayUrl = c.address ? url : QString();
        receipt->Command26_Click();   // the scan box shows; a method that takes no scan hides it
        chooseMethod(*w, c.method);
        EXPECT_EQ(w->Command26->isEnabled(), c.command26);
        EXPECT_EQ(w->Command1->isEnabled(), c.command1);
        EXPECT_EQ(w->Picture7->isVisibleTo(w.get()), c.command26) << "hidden, or left as it was";
    }
}

TEST_F(ScanPayTest, PaidRecordsThePaymentOnTheSelectedReceivablesAndLetsThemBePosted)
{
    auto w = desk();
    ASSERT_EQ(w->Text1[1]->text(), "80.00");
    receipt->Command26_Click();
    EXPECT_TRUE(w->Picture7->isVisibleTo(w.get()));
    EXPECT_EQ(w->Text12[1]->text(), "80.00");
    EXPECT_TRUE(w->Text12[0]->text().isEmpty());
    // The goods description arrives as the line's item, whatever it holds.
    EditLine(*w, 1, [&](data::receipts::DraftLine& l) { l.item = "物业费&money=0.01+%"; });
    w->Text12[0]->setText(kCode);
    Q_EMIT w->Text12[1]->returnPressed();
    Q_EMIT w->Text12[2]->returnPressed();
    EXPECT_TRUE(service.requests().empty()) << "Enter in the other boxes sends nothing";
    Q_EMIT w->Text12[0]->returnPressed();

    ASSERT_EQ(service.requests().size(), 1u);
    const auto& form = service.requests().front();
    EXPECT_EQ(form.value("type"), "1");
    EXPECT_EQ(form.value("money"), "80.00");
    EXPECT_EQ(form.value("txm"), kCode);
    EXPECT_EQ(form.value("glc"), "01");
    EXPECT_EQ(form.value("spxq"), "物业费&money=0.01+%等");
    EXPECT_EQ(messages_.texts(), QStringList{kPaid});
    EXPECT_EQ(messages_.shown().front().style, 0);

    const auto row = db().queryOne("SELECT * FROM 微信交易记录");
    ASSERT_TRUE(row);
    const QString orderNo = row->text("交易单号");
    EXPECT_FALSE(orderNo.isEmpty());
    EXPECT_EQ(row->text("管理处代号"), "01");
    EXPECT_EQ(Money::fromVariant(row->value("应收金额")), Money::parse(u"80"));
    EXPECT_EQ(Money::fromVariant(row->value("实收金额")), Money::parse(u"80"));
    EXPECT_EQ(row->text("类型"), "微信扫码支付");
    EXPECT_EQ(row->toLongLong("ZH_ID"), h);
    EXPECT_TRUE(row->text("微信号").startsWith("sim_"));
    EXPECT_FALSE(row->text("商户订单号").isEmpty());
    EXPECT_FALSE(row->text("日期").isEmpty());
    EXPECT_EQ(orderNoOf(fee).toString(), orderNo);
    EXPECT_EQ(orderNoOf(water).toString(), orderNo);
    EXPECT_TRUE(orderNoOf(other).isNull());
    EXPECT_FALSE(w->Text12[2]->text().contains("jyddh"));   // the service's reply is not the cashier's to read

    EXPECT_FALSE(w->Picture7->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Combo1->isEnabled());
    EXPECT_FALSE(w->Command26->isEnabled());
    messages_.clear();
    EXPECT_TRUE(receipt->ScanPaymentAllowsPosting());
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ScanPayTest, ConfirmationPostsOnlyWhatThePaymentPaid)
{
    auto w = desk();
    scan(*w);
    ASSERT_EQ(payments(), 1);
    const QString orderNo = db().scalar("SELECT 交易单号 FROM 微信交易记录").toString();
    const QString mismatch = "扫码支付与本次收款不符，请核对\n交易单号：" + orderNo + "\n实收金额：80.00\n本次收款：";

    // Another amount on the receipt; the box showing 80.00 changes nothing.
    const auto paidLines = w->mSession.draft().lines;
    SetLines(*w, {paidLines[0]});
    EditLine(*w, 1, [&](data::receipts::DraftLine& l) { l.amount = Decimal(50); });
    messages_.clear();
    EXPECT_FALSE(receipt->ScanPaymentAllowsPosting());
    EXPECT_EQ(messages_.texts(), QStringList{mismatch + "50.00"});
    SetLines(*w, paidLines);

    // Another selection: one receivable more, then one fewer than the payment paid.
    const auto toggleRows = [&](std::initializer_list<int> rows) {
        for (int row : rows) {
            w->MSFlexGrid1->setRow(row);
            w->MSFlexGrid1->setCol(3);
            w->MSFlexGrid1_Click();
        }
        SetLines(*w, paidLines);   // the amount paid, to look at the selection alone
        messages_.clear();
        return receipt->ScanPaymentAllowsPosting();
    };
    EXPECT_FALSE(toggleRows({3}));
    EXPECT_EQ(messages_.texts(), QStringList{mismatch + "80.00"});
    EXPECT_FALSE(toggleRows({3, 2}));
    EXPECT_TRUE(toggleRows({2}));

    // Another payment method needs no scan payment at all.
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r2).arg(h2)));
    chooseMethod(*w, "现金");
    EXPECT_TRUE(receipt->ScanPaymentAllowsPosting());
}

// A payment taken for one payer and not yet collected belongs to that payer's rows: another payer
// starts with the usual method and is collected as any, and the first payer's rows, chosen again,
// take the payment up from its record and are posted under it.
TEST_F(ScanPayTest, APaymentWaitingForItsPayerLeavesTheNextPayerFreeAndIsPostedOnItsReturn)
{
    const auto openPayer = [&](frm前台收款处理& w, qint64 room, qint64 household) {
        w.TreeView1->clickNode(w.TreeView1->findNode(QStringLiteral("@%1 %2").arg(room).arg(household)));
    };
    const auto clickRow = [&](frm前台收款处理& w, int row) {
        w.MSFlexGrid1->setRow(row);
        w.MSFlexGrid1->setCol(3);
        w.MSFlexGrid1_Click();
    };
    const auto postWithoutRecord = [&](frm前台收款处理& w) {
        receipt->Command17_Click();
        w.Combo2->setListIndex(w.Combo2->ListCount() - 1);   // 不记录票据信息
        messages_.clear();
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
    };
    const auto collected = [&](const QString& where, const QVariantList& values) {
        return db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND " + where, values).toInt();
    };
    auto w = desk();
    scan(*w);
    const QString orderNo = db().scalar("SELECT 交易单号 FROM 微信交易记录").toString();
    ASSERT_FALSE(orderNo.isEmpty());
    receipt->Command17_Click();
    w->Picture4->hide();   // the receipt panel closed without 收款确定

    messages_.clear();
    openPayer(*w, r2, h2);
    EXPECT_EQ(messages_.texts(), QStringList{"交易单号 " + orderNo + " 的扫码支付（实收金额：80.00）尚未完成收款。\n该笔款项仍记在所付的应收款上，"
                                             "再次选择这些应收款即可按该笔支付完成收款，切勿重复收款"});
    EXPECT_EQ(w->Combo1->Text(), "现金");
    EXPECT_TRUE(w->Combo1->isEnabled());
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command26->isEnabled());
    clickRow(*w, 1);
    postWithoutRecord(*w);
    EXPECT_EQ(collected("ZH_ID = ? AND 收款方式 = '现金' AND 交易订单号 IS NULL", {h2}), 1) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(orderNoOf(fee).toString(), orderNo) << "the payment stays on its rows";

    messages_.clear();
    openPayer(*w, r, h);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 7), "【已扫码支付 交易单号 " + orderNo + "】");
    clickRow(*w, 2);
    EXPECT_EQ(messages_.texts(), QStringList{"该应收款已扫码支付，已选择该笔支付的应收款\n交易单号：" + orderNo
                                             + "\n实收金额：80.00\n请按[收款确定]按钮，完成票据处理"});
    EXPECT_EQ(w->Combo1->Text(), "微信支付");
    EXPECT_FALSE(w->Combo1->isEnabled());
    postWithoutRecord(*w);
    EXPECT_EQ(collected("收款方式 = '微信支付' AND 交易订单号 = ?", {orderNo}), 2) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(collected("1 = 1", {}), 3);
    EXPECT_EQ(payments(), 1);
}

// Another workstation posted the paid rows meanwhile: the confirmation is refused naming them as
// collected, and the list shows what is still open.
TEST_F(ScanPayTest, RowsCollectedMeanwhileAreNamedAsSuch)
{
    auto w = desk();
    scan(*w);
    const QString orderNo = db().scalar("SELECT 交易单号 FROM 微信交易记录").toString();
    ASSERT_FALSE(orderNo.isEmpty());
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-06 09:00:00', 收款方式 = '微信支付' WHERE 交易订单号 = ?", {orderNo});
    const int listed = w->MSFlexGrid1->rows();
    messages_.clear();
    EXPECT_FALSE(receipt->ScanPaymentAllowsPosting());
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("下列应收款已被收取或已被修改，请重新选择：")) << messages_.texts()[0].toStdString();
    EXPECT_EQ(w->MSFlexGrid1->rows(), listed - 2);
}

// The money of a scan payment is not in the drawer: after a refused print its receivables keep
// the scan method, and no posting under another method takes them.
TEST_F(ScanPayTest, ARefusedPrintKeepsTheScanMethodAndCashCannotTakeThePaidRows)
{
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES ('08', '电子发票')");
    exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('服务器版打印增票', '1')");
    auto w = desk();
    scan(*w);
    const QString orderNo = db().scalar("SELECT 交易单号 FROM 微信交易记录").toString();
    ASSERT_FALSE(orderNo.isEmpty());

    const int paper = w->Combo2->findText("08 电子发票");
    ASSERT_GE(paper, 0);
    w->Combo2->setListIndex(paper);
    w->Check6->setChecked(false);
    messages_.clear();
    w->Check4->setChecked(false);
    messages_.answer(vb::vbYes);   // 是否要开始打印票据？
    receipt->Command1_Click();
    ASSERT_EQ(messages_.texts().size(), 2) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(messages_.texts()[1], "【电子发票】不是增值税票据类型！\r\n请选择增值税票据类型！");
    EXPECT_EQ(w->Combo1->Text(), "微信支付");
    EXPECT_FALSE(w->Combo1->isEnabled()) << "the method of the payment stays locked";

    // Cash chosen all the same (and no receipt recorded): refused, naming the order.
    chooseMethod(*w, "现金");
    w->Combo2->setListIndex(w->Combo2->ListCount() - 1);   // 不记录票据信息
    messages_.clear();
    messages_.answer(vb::vbYes);   // 确定不记录票据信息？
    receipt->Command1_Click();
    // The list is read again after the refusal, which lets the desk's payment go with a notice.
    const QStringList told = messages_.texts();
    const auto refusal = std::find_if(told.begin(), told.end(),
                                      [](const QString& t) { return t.startsWith("下列应收款已扫码支付，只能按该扫码支付方式收款："); });
    ASSERT_NE(refusal, told.end()) << told.join("|").toStdString();
    EXPECT_TRUE(refusal->contains("交易单号 " + orderNo));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 票据").toInt(), 0);
}

// Under the rows' lock a receivable carrying an open scan order is paid only by that order's
// posting, whatever road the posting comes by.
TEST_F(ScanPayTest, APostingUnderAnotherMethodOrOrderLeavesTheScannedRows)
{
    auto w = desk();
    scan(*w);
    const QString orderNo = db().scalar("SELECT 交易单号 FROM 微信交易记录").toString();
    const auto posting = [&](const QString& method, const QString& order) {
        return PostCollection(db(), postingOfBoth(method, order));
    };
    for (const auto& [method, order] : {std::pair{"现金", QString()}, {"现金", QString("J9")}, {"微信支付", QString("J9")}}) {
        SCOPED_TRACE(method + order.toStdString());
        const PostingOutcome outcome = posting(method, order);
        const auto* taken = std::get_if<ReceivablesTaken>(&outcome);
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->ids, (std::vector<qint64>{fee, water}));
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 0);
    EXPECT_TRUE(std::holds_alternative<Posted>(posting("微信支付", orderNo)));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 交易订单号 = ?", {orderNo}).toInt(), 2);
}

TEST_F(ScanPayTest, ScanMethodWithoutPaymentDoesNotPost)
{
    auto w = desk();
    EXPECT_FALSE(receipt->ScanPaymentAllowsPosting());
    EXPECT_EQ(messages_.texts(), QStringList{"扫码支付与本次收款不符，请核对"});
    receipt->mScanPayUrl.clear();
    EXPECT_TRUE(receipt->ScanPaymentAllowsPosting()) << "without the address the method is an ordinary one";
}

TEST_F(ScanPayTest, AnswersOtherThanPaidStoreNothing)
{
    struct Case {
        const char* name;
        std::optional<ScanPaySimulator::Answer> answer;
        bool reachable;
        QStringList messages;
        bool panelOpen;
        QString barcode;
        QString shown;   // the service's message in the reply box
        QString claim;   // how the request's claim ended: 已失败 frees the rows, 不明 keeps them
    };
    ScanPaySimulator::Answer cut;
    cut.cutShort = true;
    const Case cases[] = {
        {"102", Reply("102"), true, {"支付失败，请改用现金支付方式"}, true, kCode, "支付失败", "已失败"},
        {"103", Reply("103"), true, {"支付失败，请正确扫码，或改用现金支付方式"}, true, "", "付款码无效", "已失败"},
        {"another status", Reply("101"), true, {kUnknown}, true, kCode, "支付失败", "不明"},
        {"no content", ReplyWithBody("100", QByteArray("{\"code\":100}")), true, {kUnknown}, true, kCode, "", "不明"},
        {"empty reply", ReplyWithBody("100", QByteArray()), true, {kUnknown}, true, kCode, "", "不明"},
        {"reply cut short", cut, true, {kUnknown}, true, kCode, "", "不明"},
        {"no service", std::nullopt, false, {"", "支付失败，可能是服务器没有工作，请改用现金支付方式"}, true, kCode, "", "已失败"},
    };
    auto w = desk();
    const QString url = receipt->mScanPayUrl;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer) service.queue(*c.answer);
        // Port 1 of 127.0.0.1 refuses the connection: nothing was sent.
        receipt->mScanPayUrl = c.reachable ? url : QStringLiteral("http://127.0.0.1:1/scanpay");
        messages_.clear();
        scan(*w);
        QStringList texts = messages_.texts();
        if (!c.reachable && !texts.isEmpty()) texts[0].clear();   // the network layer's own words
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(w->Picture7->isVisibleTo(w.get()), c.panelOpen);
        EXPECT_EQ(w->Text12[0]->text(), c.barcode);
        if (c.reachable) { EXPECT_EQ(w->Text12[2]->text(), c.shown); }
        EXPECT_FALSE(w->Command1->isEnabled());
        EXPECT_EQ(payments(), 0);
        EXPECT_TRUE(orderNoOf(fee).isNull());
        const auto claim = lastClaim();
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->text("状态"), c.claim);
        EXPECT_EQ(holds(), c.claim == "不明" ? 2 : 0);
        // The next case starts on free rows, as after a cashier released the claim once its
        // request could no longer be in flight.
        pastDeadline(db());
        if (c.claim == "不明") {
            EXPECT_EQ(data::receivables::ReleaseScanPayClaim(db(), claim->toLongLong("认领ID"), "张敏"), data::claims::ReleaseOutcome::Released);
        }
    }
}

// A payment of another amount than the rows' total pays none of them: recorded unapplied, for a
// refund at the service, and the rows are free again. The payer's list says so when it is chosen.
TEST_F(ScanPayTest, AnotherAmountIsRecordedUnappliedAndTheRowsAreReleased)
{
    auto w = desk("支付宝");
    service.queue(ReplyReceiving("100", QStringLiteral("70.00")));
    scan(*w);
    const QString orderNo = db().scalar("SELECT 交易单号 FROM 微信交易记录").toString();
    EXPECT_EQ(messages_.texts(), QStringList{"扫码支付的实收金额与发送金额不符。\n款项已记录为未应用的扫码支付，所选应收款未记入该笔支付。\n"
                                             "所选应收款已释放，请在扫码支付平台为付款人退款后重新收款\n交易单号："
                                             + orderNo + "\n发送金额：80.00\n实收金额：70.00\n应收款合计：80.00"});
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 实收金额 FROM 微信交易记录")), Money::parse(u"70"));
    EXPECT_EQ(db().scalar("SELECT 类型 FROM 微信交易记录").toString(), "支付宝扫码支付");
    expectUnapplied("实收金额 70.00 与发送金额 80.00 不符（应收款合计 80.00）");
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command26->isEnabled());
    messages_.clear();
    EXPECT_FALSE(receipt->ScanPaymentAllowsPosting()) << "nothing to post under it";

    // Chosen again, the payer hears of it once; the rows are listed free.
    w.reset();
    messages_.clear();
    auto again = openOnHousehold(b, r, h, {});
    ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join("|").toStdString();
    EXPECT_TRUE(messages_.texts().front().startsWith("该付款人有未应用的扫码支付（款项已扣取，未记入任何应收款）：\n交易单号：" + orderNo
                                                     + "  实收金额：70.00"))
        << messages_.texts().front().toStdString();
    EXPECT_FALSE(again->MSFlexGrid1->textMatrix(1, 7).contains("扫码支付"));
    messages_.clear();
    again->ReloadPayer();
    EXPECT_TRUE(messages_.texts().isEmpty());
    messages_.clear();
    auto otherPayer = openOnHousehold(b, r2, h2, {});
    EXPECT_TRUE(messages_.texts().isEmpty()) << "another household's list says nothing of it";
    EXPECT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), postingOfBoth("现金", {}))));
}

// A paid answer without an order number is still a payment: recorded with 交易单号 empty, on no
// receivable, the rows free again.
TEST_F(ScanPayTest, APaidAnswerWithoutAnOrderNumberIsRecordedOnNoReceivable)
{
    auto w = desk();
    service.queue(ReplyWithBody("100", QByteArray("{\"code\":100,\"content\":{\"ssje\":\"80.00\",\"openid\":\"o-1\"}}")));
    scan(*w);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().startsWith("扫码支付平台报告支付成功，但未返回交易单号。\n款项已记录为未应用的扫码支付"))
        << messages_.texts().front().toStdString();
    EXPECT_TRUE(messages_.texts().front().contains("交易单号：（无）\n发送金额：80.00\n实收金额：80.00\n应收款合计：80.00"));
    ASSERT_EQ(payments(), 1);
    EXPECT_TRUE(db().scalar("SELECT 交易单号 FROM 微信交易记录").toString().isEmpty());
    EXPECT_EQ(db().scalar("SELECT 微信号 FROM 微信交易记录").toString(), "o-1");
    expectUnapplied("未返回交易单号");
    EXPECT_FALSE(w->mSession.scanPayment());
    // A second one for another household shares no number with it on any row.
    auto other = openOnHousehold(b, r2, h2, {1});
    chooseMethod(*other, "微信支付");
    service.queue(ReplyWithBody("100", QByteArray("{\"code\":100,\"content\":{\"ssje\":\"80.00\"}}")));
    scan(*other);
    EXPECT_EQ(payments(), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE 交易订单号 IS NOT NULL").toInt(), 0);
}

// The service's fields are kept as they came, of any length: a time with its zone, an order
// number and a payer account of 120 characters are recorded whole on both engines, the rows carry
// the order, and the claim never frees with the payment recorded nowhere.
TEST_F(ScanPayTest, ALongAnswerIsRecordedWhole)
{
    auto w = desk();
    const QString order = "HA" + QString(118, u'7'), account = "o" + QString(119, u'x');
    const QString time = "2026-12-28T23:40:42.000+08:00";
    service.queue(ReplyWithBody("100", QStringLiteral("{\"code\":100,\"content\":{\"shddh\":\"S1\",\"jysj\":\"%1\",\"jyddh\":\"%2\","
                                                     "\"ssje\":\"80.00\",\"openid\":\"%3\"}}")
                                          .arg(time, order, account)
                                          .toUtf8()));
    scan(*w);
    EXPECT_EQ(messages_.texts(), QStringList{kPaid});
    const auto row = db().queryOne("SELECT 交易单号, 微信号, 日期 FROM 微信交易记录");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("交易单号"), order);
    EXPECT_EQ(row->text("微信号"), account);
    EXPECT_EQ(row->text("日期"), time);
    EXPECT_EQ(orderNoOf(fee).toString(), order);
    EXPECT_EQ(orderNoOf(water).toString(), order);
    const auto claim = lastClaim();
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->text("应答单号"), order);
    EXPECT_EQ(db().scalar("SELECT 服务时间 FROM 外部操作认领 WHERE 认领ID = ?", {claim->toLongLong("认领ID")}).toString(), time)
        << "the service's own time, as it gave it";
    EXPECT_TRUE(data::claims::ReadAnswerJournal(db()).empty());
    messages_.clear();
    EXPECT_TRUE(receipt->ScanPaymentAllowsPosting());

    pastDeadline(db());
    EXPECT_NE(data::receivables::ReleaseScanPayClaim(db(), claim->toLongLong("认领ID"), "李强"), data::claims::ReleaseOutcome::Released);
    EXPECT_EQ(payments(), 1);
}

// A request released from another desk while still out: refused. Released once it can no
// longer be in flight and paid after all, the late answer is recorded, unapplied, and the claim
// says so.
TEST_F(ScanPayTest, ALatePaidAnswerForAReleasedClaimIsRecordedUnapplied)
{
    auto w = desk();
    ScanPaySimulator::Answer late;
    late.meanwhile = [&] {
        auto other = Db::open(connectionString());
        const qint64 claim = other->scalar("SELECT MAX(认领ID) FROM 外部操作认领").toLongLong();
        EXPECT_EQ(data::receivables::ReleaseScanPayClaim(*other, claim, "李强"), data::claims::ReleaseOutcome::InFlight);
        pastDeadline(*other);
        EXPECT_EQ(data::receivables::ReleaseScanPayClaim(*other, claim, "李强"), data::claims::ReleaseOutcome::Released);
        // The payer pays the rows in cash at that desk.
        EXPECT_TRUE(std::holds_alternative<Posted>(PostCollection(*other, postingOfBoth("现金", {}))));
    };
    service.queue(late);
    scan(*w);
    ASSERT_EQ(payments(), 1);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().startsWith("扫码支付已成功，但该笔扫码支付在收到结果前已被释放。\n款项已记录为未应用的扫码支付"))
        << messages_.texts().front().toStdString();
    expectUnapplied("已释放后收到应答");
    EXPECT_EQ(lastClaim()->text("处理人"), "李强");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 收款方式 = '现金'").toInt(), 2);
    EXPECT_FALSE(w->Command1->isEnabled());
}

// The answer cannot be recorded: the cashier is told in words of the program's own (never the
// driver's), the journal keeps the answer and a new connection records it unapplied, once. A
// lock held past the wait leaves it for the next connection; a lost connection is opened again
// at once and records it then.
TEST_F(ScanPayTest, AnAnswerThatCannotBeRecordedIsRecordedOnTheNextConnection)
{
    struct Case {
        const char* name;
        bool closeConnection;
        const char* told;
    };
    const Case cases[] = {
        {"lock held past the wait", false, "该笔支付已保存在本机，重新连接数据库后将自动补记为未应用的扫码支付。"},
        {"connection lost", true, "已重新连接数据库，该笔支付已补记为未应用的扫码支付，所选应收款未记入该笔支付。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = desk();
        db().setLockWait(1);
        const int before = payments();
        std::unique_ptr<Db> blocker;
        std::unique_ptr<Transaction> holding;
        ScanPaySimulator::Answer answer;
        answer.meanwhile = [&] {
            if (c.closeConnection) return CloseConnection();
            blocker = Db::open(connectionString());
            holding = std::make_unique<Transaction>(*blocker);
            const qint64 claim = blocker->scalar("SELECT MAX(认领ID) FROM 外部操作认领").toLongLong();
            locks::LockRowsForWrite(*blocker, "外部操作认领", "认领ID", {claim});
        };
        service.queue(answer);
        scan(*w);
        holding.reset();
        blocker.reset();
        ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join("|").toStdString();
        const QString told = messages_.texts().front();
        EXPECT_TRUE(told.startsWith(QStringLiteral("扫码支付已成功，但未能记录：数据库暂时不能使用（连接中断或正忙）。\n") + c.told))
            << told.toStdString();
        EXPECT_FALSE(told.contains("数据库连接未打开"));
        EXPECT_FALSE(w->mSession.scanPayment());
        EXPECT_EQ(data::claims::ReadAnswerJournal(db()).size(), c.closeConnection ? 0u : 1u);

        ASSERT_TRUE(ReopenConnection());
        EXPECT_TRUE(data::claims::ReadAnswerJournal(db()).empty());
        ASSERT_EQ(payments(), before + 1);
        expectUnapplied("应答于重新连接后补记");
        ASSERT_TRUE(ReopenConnection());
        EXPECT_EQ(payments(), before + 1) << "recorded once";
        // Refunded at the service: the next case's desk has nothing of it to apply.
        ASSERT_EQ(data::claims::SettleUnapplied(db(), lastClaim()->toLongLong("认领ID"), "张敏", "已退款：T1"), data::claims::SettleOutcome::Settled);
    }
}

// A copy killed after the service's paid answer reached its journal and before its record
// committed: the claim is left in flight, nothing in 微信交易记录. The next run's first connection
// records the payment, unapplied and listed for the payer, once: an entry that comes back (a crash
// after the record, before the entry went) records nothing more.
TEST_F(ScanPayTest, ACopyKilledBetweenTheAnswerAndItsRecordIsRecordedOnceOnTheNextStart)
{
    namespace pay = data::payments;
    struct RunBack {
        QString id = ThisRunId();
        ~RunBack() { setThisRunId(id); }
    } killedRun;
    const pay::ScanPaymentRecord answer = claimedAndPaid({{fee, *Money::parse(u"50")}, {water, *Money::parse(u"30")}}, "HA1457380008");
    ASSERT_NE(answer.claimId, 0);
    const data::claims::JournalEntry noted = pay::ScanPaymentEntry(answer);
    const QString journal = data::claims::WriteAnswerJournal(db(), noted.claimId, noted.kind, noted.number, noted.payload);
    ASSERT_FALSE(journal.isEmpty());
    QFile kept(journal);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray entry = kept.readAll();
    kept.close();
    // Killed here: the record never ran and the connection went with the process.
    CloseConnection();
    {
        auto look = Db::open(connectionString());
        ASSERT_EQ(look->scalar("SELECT count(*) FROM 微信交易记录").toInt(), 0);
        ASSERT_EQ(look->scalar("SELECT 状态 FROM 外部操作认领 WHERE 认领ID = ?", {answer.claimId}).toString(), "在途");
    }

    // Started again before the claim's deadline: the killed copy may still be recording it.
    setThisRunId(killedRun.id + "-next");
    ASSERT_TRUE(ReopenConnection());
    ASSERT_EQ(data::claims::ReadAnswerJournal(db()).size(), 1u);
    EXPECT_EQ(data::claims::ReadAnswerJournal(db()).front().standing, data::claims::JournalStanding::InFlight);
    ASSERT_EQ(payments(), 0);
    // Once it can no longer be in flight, the next connection records it.
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00' WHERE 认领ID = ?", {answer.claimId});
    ASSERT_TRUE(ReopenConnection());
    EXPECT_TRUE(data::claims::ReadAnswerJournal(db()).empty());
    ASSERT_EQ(payments(), 1);
    expectUnapplied("应答于重新连接后补记");
    const Row recorded = *db().queryOne("SELECT 交易单号, 实收金额, ZH_ID, 类型 FROM 微信交易记录");
    EXPECT_EQ(recorded.text("交易单号"), "HA1457380008");
    EXPECT_EQ(recorded.value("实收金额").toDouble(), 80.0);
    EXPECT_EQ(recorded.toLongLong("ZH_ID"), h);
    EXPECT_EQ(recorded.text("类型"), "微信扫码支付");
    const auto listed = pay::UnappliedScanPaymentsOf(db(), "ZH_ID", {h});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].payment.orderNo, "HA1457380008");

    QFile back(journal);
    ASSERT_TRUE(back.open(QIODevice::WriteOnly));
    back.write(entry);
    back.close();
    ASSERT_EQ(data::claims::ReadAnswerJournal(db()).size(), 1u);
    ASSERT_TRUE(ReopenConnection());
    EXPECT_TRUE(data::claims::ReadAnswerJournal(db()).empty());
    EXPECT_EQ(payments(), 1) << "recorded once";
    expectUnapplied("应答于重新连接后补记");
}

// What the journal holds of scan answers it records as the service gave them: two answers for one
// claim are two payments (the second listed apart, with its own row), one order on two claims one
// payment applied once, and the answer's own time kept whole on its claim.
TEST_F(ScanPayTest, JournalledScanAnswersAreRecordedEachOnceAndAppliedOnce)
{
    namespace pay = data::payments;
    namespace claims = data::claims;
    const auto claimOf = [&](qint64 row, const char* amount) {
        const std::vector<data::receivables::HeldReceivable> rows{{row, *Money::parse(QString::fromLatin1(amount))}};
        const auto claimed = data::receivables::ClaimForScanPayment(db(), {rows, "张敏", 60, rows.front().amount});
        EXPECT_TRUE(std::holds_alternative<qint64>(claimed));
        return std::pair{std::get<qint64>(claimed), rows};
    };
    const auto note = [&](qint64 claim, const std::vector<data::receivables::HeldReceivable>& rows, const char* order, const char* amount,
                          const QString& time) {
        pay::ScanPaymentRecord r;
        r.orderNo = QString::fromLatin1(order);
        r.office = "01";
        r.receivable = r.received = r.sent = *Money::parse(QString::fromLatin1(amount));
        r.kind = "微信扫码支付";
        r.time = time;
        r.receivables = rows;
        r.claimId = claim;
        r.by = "张敏";
        const claims::JournalEntry e = pay::ScanPaymentEntry(r);
        claims::WriteAnswerJournal(db(), e.claimId, e.kind, e.number, e.payload);
    };
    const QString serviceTime = "2026-12-28T23:40:42.000+08:00";
    const auto [twice, waterRows] = claimOf(water, "30");
    note(twice, waterRows, "O-1", "30", serviceTime);
    note(twice, waterRows, "O-2", "30", serviceTime);
    const auto [first, feeRows] = claimOf(fee, "50");
    const auto [second, otherRows] = claimOf(other, "50");
    note(first, feeRows, "O-3", "50", "2026-12-28 23:41:00");
    note(second, otherRows, "O-3", "50", "2026-12-28 23:41:00");

    EXPECT_EQ(claims::ReplayAnswerJournal(db()).recorded, 4);
    EXPECT_TRUE(claims::ReadAnswerJournal(db()).empty());
    EXPECT_EQ(payments(), 3) << "O-1, O-2 and O-3 once";
    const claims::ActClaim c = *claims::ClaimById(db(), twice);
    EXPECT_EQ(c.answerNumber, "O-1");
    EXPECT_EQ(c.answerServiceAt, serviceTime);
    EXPECT_TRUE(c.answerContent.contains(serviceTime));
    EXPECT_EQ(db().scalar("SELECT 日期 FROM 微信交易记录 WHERE 交易单号 = 'O-1'").toString(), serviceTime);
    const std::vector<claims::ActClaim> unapplied = claims::UnappliedAnswers(db());
    ASSERT_EQ(unapplied.size(), 4u);
    const auto apart = std::find_if(unapplied.begin(), unapplied.end(), [](const claims::ActClaim& u) { return u.answerNumber == "O-2"; });
    ASSERT_NE(apart, unapplied.end());
    EXPECT_TRUE(apart->objects.empty());
    EXPECT_TRUE(apart->note.contains("O-1")) << apart->note.toStdString();
    EXPECT_EQ(claims::ClaimById(db(), second)->answerRecordId, claims::ClaimById(db(), first)->answerRecordId);

    // Applied as the desk applies one: written on its receivable, so the books hold the order.
    EXPECT_EQ(pay::ApplyUnappliedScanPayment(db(), first, "张敏").outcome, pay::UnappliedScanApply::Applied);
    EXPECT_NE(pay::ApplyUnappliedScanPayment(db(), second, "张敏").outcome, pay::UnappliedScanApply::Applied) << "one order is paid once";
    EXPECT_EQ(claims::ClaimById(db(), second)->state, claims::ActState::Unapplied);
    EXPECT_EQ(db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {fee}).toString(), "O-3");
    EXPECT_TRUE(db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {other}).isNull());
}

TEST_F(ScanPayTest, TakenReceivablesAreNeitherPaidForNorRecorded)
{
    auto w = desk();
    // Paid at another workstation before the request: nothing is sent.
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-06 09:00:00' WHERE ZJ_ID = ?", {water});
    scan(*w);
    EXPECT_TRUE(service.requests().empty());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.texts().front().startsWith("下列应收款已被收取或已被修改，请重新选择："));

    // Paid while the request was out (the online platform, the one write no claim refuses): the
    // payment is recorded all the same, unapplied, and the rows carry no scan order.
    exec("UPDATE WYZJ SET ZJ_SKRQ = NULL WHERE ZJ_ID = ?", {water});
    auto w2 = desk();
    ScanPaySimulator::Answer changed;
    changed.meanwhile = [&] {
        EXPECT_EQ(data::receivables::RecordOnlinePayment(db(), {"DEMO01000001", h, {water}, "2024-05-06 09:30:00", "支付宝网上"}),
                  data::receivables::OnlinePaymentOutcome::Recorded);
    };
    service.queue(changed);
    scan(*w2);
    ASSERT_EQ(payments(), 1);
    const QString orderNo = db().scalar("SELECT 交易单号 FROM 微信交易记录").toString();
    const QStringList texts = messages_.texts();
    ASSERT_EQ(texts.size(), 2) << texts.join("|").toStdString();
    EXPECT_TRUE(texts[0].startsWith("下列应收款已被收取或已被修改，请重新选择："));
    EXPECT_TRUE(texts[0].contains("扫码支付已成功，但所选应收款已被收取或已被修改。\n款项已记录为未应用的扫码支付")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("交易单号：" + orderNo));
    EXPECT_TRUE(texts[1].startsWith("该付款人有未应用的扫码支付")) << texts[1].toStdString();
    const auto claim = lastClaim();
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->text("状态"), "未应用");
    EXPECT_EQ(claim->toLongLong("应答记录ID"), db().scalar("SELECT MAX(ID) FROM 微信交易记录").toLongLong());
    EXPECT_EQ(holds(), 0);
    EXPECT_TRUE(orderNoOf(fee).isNull());
    EXPECT_EQ(orderNoOf(water).toString(), "DEMO01000001");
}

TEST_F(ScanPayTest, TransactionRowNamesThePayerCheck4Names)
{
    auto w = desk();
    struct Case {
        bool ticked;
        DeskRecordedPayer recorded;
        QVariant payer;
    };
    ChoosePayer(*w, [&](DeskChosenPayer& c) { c.parking = HistoryPayer{PayerColumn::DJ_ID, 7}; });
    const Case cases[] = {
        {false, DeskRecordedPayer::Household, QVariant()},
        {true, DeskRecordedPayer::Household, h},
        {true, DeskRecordedPayer::Parking, 7},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        w->Check4->setChecked(c.ticked);
        w->mSession.recordPayerAs(c.recorded);
        scan(*w);
        const QString orderNo = db().scalar("SELECT 交易单号 FROM 微信交易记录 ORDER BY ID DESC").toString();
        ASSERT_EQ(orderNoOf(fee).toString(), orderNo) << messages_.texts().join("|").toStdString();
        exec("UPDATE WYZJ SET 交易订单号 = NULL");   // a receivable takes one scan payment only
        waiveLedgerRule(LedgerRule::ScanOrderRows, {LedgerOrder(orderNo)}, "its rows freed for the next case's payment");
        const QVariant stored = db().scalar("SELECT ZH_ID FROM 微信交易记录 WHERE 交易单号 = ?", {orderNo});
        EXPECT_EQ(stored.isNull(), c.payer.isNull()) << n;
        if (!c.payer.isNull()) { EXPECT_EQ(stored.toLongLong(), c.payer.toLongLong()) << n; }
    }
}

TEST_F(ScanPayTest, LeavingTheTotalWithNoAmountEmptiesIt)
{
    auto w = desk("现金");
    const std::tuple<int, const char*, bool> cases[] = {
        {1, "12a", true}, {1, "12.50", false}, {1, "", false}, {2, "12a", false},
    };
    for (const auto& [index, text, refused] : cases) {
        SCOPED_TRACE(text);
        messages_.clear();
        w->Text1[index]->setText(text);
        QFocusEvent left(QEvent::FocusOut);
        QCoreApplication::sendEvent(w->Text1[index], &left);
        EXPECT_EQ(messages_.texts(), refused ? QStringList{"只能输入金额"} : QStringList{});
        if (refused) { EXPECT_EQ(messages_.shown().front().style, vb::vbInformation | vb::vbYesNo); }
        EXPECT_EQ(w->Text1[index]->text(), refused ? "" : text);
    }
}

TEST_F(ScanPayTest, GoodsDescriptionIsTheFirstLineWithMoreMarked)
{
    auto w = desk();
    w->ClearReceiptLines();
    EXPECT_EQ(receipt->商品名称(), "");
    draftLine(*w, {{0, "物业费  "}});
    EXPECT_EQ(receipt->商品名称(), "物业费  ");
    draftLine(*w, {});
    EXPECT_EQ(receipt->商品名称(), "物业费  等");
}

TEST_F(ScanPayTest, FailingRecordLeavesNoOrderNumber)
{
    auto w = desk();
    // The transaction row cannot be added: nothing of the answer is written, the journal keeps
    // it and the claim keeps the rows, its fate unknown.
    exec("DROP TABLE 微信交易记录");
    scan(*w);
    EXPECT_TRUE(orderNoOf(fee).isNull());
    EXPECT_TRUE(orderNoOf(water).isNull());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.texts().front().startsWith("扫码支付已成功，但未能记录")) << messages_.texts().front().toStdString();
    EXPECT_FALSE(w->mSession.scanPayment());
    EXPECT_EQ(data::claims::ReadAnswerJournal(db()).size(), 1u);
    EXPECT_EQ(lastClaim()->text("状态"), "不明");
    EXPECT_EQ(holds(), 2);
}

// A paid answer whose record fails for a reason that does not pass by itself is kept whole on its
// claim, where every workstation sees it: its rows stay held past the deadline, no workstation
// releases them or takes them in cash, and the list shows the answer. It ends when a user records
// its refund, or when its record succeeds once the fault is mended. A merchant order of 150
// characters is recorded whole.
TEST_F(ScanPayTest, APaidAnswerWhoseRecordFailsHoldsItsRowsUntilRecordedOrRefunded)
{
    const QString merchant = "SH" + QString(148, u'5');
    const auto paid = [&](const QString& order) {
        return ReplyWithBody("100", QStringLiteral("{\"code\":100,\"content\":{\"shddh\":\"%1\",\"jyddh\":\"%2\",\"ssje\":\"80.00\","
                                                   "\"openid\":\"o-1\",\"jysj\":\"2026-01-05 09:00:00\"}}")
                                        .arg(merchant, order)
                                        .toUtf8());
    };
    {
        auto second = openOnHousehold(b, r2, h2, {1});
        chooseMethod(*second, "微信支付");
        service.queue(paid("HB0000000001"));
        scan(*second);
        EXPECT_EQ(db().scalar("SELECT 商户订单号 FROM 微信交易记录 WHERE 交易单号 = 'HB0000000001'").toString(), merchant);
    }
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_scan_record() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused for the test'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_scan_record BEFORE INSERT ON 微信交易记录 FOR EACH ROW EXECUTE FUNCTION refuse_scan_record()");
    } else {
        exec("CREATE TRIGGER refuse_scan_record BEFORE INSERT ON 微信交易记录 BEGIN SELECT RAISE(ABORT, 'refused for the test'); END");
    }
    const QString ownRun = ThisRunId();
    const struct {
        const char* end;
        QString order;
    } ends[] = {{"refunded", "HA0000000001"}, {"mended", "HA0000000002"}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.end);
        setThisRunId(ownRun);
        auto w = desk();
        service.queue(paid(e.order));
        scan(*w);
        const QString told = messages_.texts().value(0);
        EXPECT_TRUE(told.startsWith("扫码支付已成功，但未能记录")) << told.toStdString();
        // The database is there and refused it: kept on the claim and listed, not left to a reconnection.
        EXPECT_TRUE(told.contains("“未应用支付与发票”")) << told.toStdString();
        EXPECT_FALSE(told.contains("重新连接")) << told.toStdString();
        w.reset();
        const qint64 claim = lastClaim()->toLongLong("认领ID");
        const auto kept = data::claims::ClaimById(db(), claim);
        ASSERT_TRUE(kept->carriesAnswer());
        EXPECT_EQ(kept->state, data::claims::ActState::Unknown);
        EXPECT_EQ(kept->answerNumber, e.order);
        EXPECT_TRUE(kept->answerContent.contains(merchant));
        EXPECT_TRUE(kept->note.contains("refused for the test")) << kept->note.toStdString();
        EXPECT_EQ(holds(), 2);

        // Long past its deadline, at another workstation: never released, never taken in cash.
        pastDeadline(db());
        setThisRunId("run-b");
        const auto refused = RunOnTwoWorkstations(connectionString(), [&](Db& ws, int i) {
            if (i == 0) EXPECT_EQ(data::receivables::ReleaseScanPayClaim(ws, claim, "李强"), data::claims::ReleaseOutcome::Answered);
            else EXPECT_TRUE(std::holds_alternative<ReceivablesTaken>(PostCollection(ws, postingOfBoth("现金", {}))));
        });
        EXPECT_EQ(refused, (std::array<std::string, 2>{}));
        EXPECT_EQ(holds(), 2);
        EXPECT_EQ(payments(), 1);

        frm未应用支付与发票 list;
        const auto row = std::find_if(list.acts().begin(), list.acts().end(), [&](const auto& a) { return a.id == claim; });
        ASSERT_NE(row, list.acts().end());
        const int at = int(row - list.acts().begin()) + 1;
        EXPECT_EQ(list.MSFlexGrid1->textMatrix(at, 2), "应答未记录");
        EXPECT_EQ(list.MSFlexGrid1->textMatrix(at, 4), e.order);
        EXPECT_TRUE(list.MSFlexGrid1->textMatrix(at, 10).contains(merchant)) << "the answer's fields whole";
        list.MSFlexGrid1->setRow(at);
        messages_.clear();
        list.Command2_Click();
        EXPECT_TRUE(messages_.texts().value(0).startsWith("该外部操作已收到应答，但未能记入数据库，不能释放")) << messages_.texts().join("|").toStdString();
        EXPECT_EQ(holds(), 2);

        if (QString(e.end) == "refunded") {
            messages_.answerInput(QString("TK20260105001"));
            list.Command1_Click();
            const auto settled = data::claims::ClaimById(db(), claim);
            EXPECT_EQ(settled->state, data::claims::ActState::Settled);
            EXPECT_EQ(settled->note, "已退款：TK20260105001");
            EXPECT_EQ(settled->handledBy, "张敏");
            EXPECT_EQ(payments(), 1) << "refunded: recorded nowhere";
        } else {
            exec("DROP TRIGGER refuse_scan_record" + QString(onPostgres() ? " ON 微信交易记录" : ""));
            list.列出();
            EXPECT_EQ(data::claims::ClaimById(db(), claim)->state, data::claims::ActState::Unapplied);
            EXPECT_EQ(db().scalar("SELECT 商户订单号 FROM 微信交易记录 WHERE 交易单号 = ?", {e.order}).toString(), merchant);
        }
        // Either way the journal's entry is gone: its answer is in the database, or set aside there.
        EXPECT_TRUE(data::claims::ReadAnswerJournal(db()).empty());
        EXPECT_EQ(holds(), 0);
    }
    setThisRunId(ownRun);
}

// Whatever came of a first scan for these rows, a second one is refused before anything is sent:
// at another window listed before it, and at a window opened after it.
TEST_F(ScanPayTest, ASecondScanForTheSameRowsIsRefusedBeforeAnythingIsSent)
{
    ScanPaySimulator::Answer cut;
    cut.cutShort = true;
    const std::pair<const char*, ScanPaySimulator::Answer> firsts[] = {
        {"paid", ScanPaySimulator::Answer{}}, {"fate unknown", Reply("101")}, {"reply cut short", cut}};
    for (const auto& [name, answer] : firsts) {
        SCOPED_TRACE(name);
        exec("DELETE FROM 外部操作占用");
        exec("UPDATE WYZJ SET 交易订单号 = NULL");
        exec("DELETE FROM 外部操作对象");
        exec("DELETE FROM 外部操作认领");
        exec("DELETE FROM 微信交易记录");
        const size_t before = service.requests().size();
        auto first = desk();
        auto second = desk();   // listed and ticked before the first scan
        service.queue(answer);
        scan(*first);
        ASSERT_EQ(service.requests().size(), before + 1);
        messages_.clear();
        scan(*second);
        EXPECT_EQ(service.requests().size(), before + 1) << "nothing sent for the second";
        ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join("|").toStdString();
        const QString refusal = messages_.texts().front();
        if (QString(name) == "paid") {
            EXPECT_TRUE(refusal.startsWith("下列应收款已扫码支付，只能按该扫码支付方式收款：")) << refusal.toStdString();
        } else {
            EXPECT_TRUE(refusal.startsWith("下列应收款正由扫码支付占用，请先与付款人核实：")) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains("扫码支付（工作站：" + ThisWorkstation() + "，经办人：张敏，时间：")) << refusal.toStdString();
        }
        // Reopened: the rows are listed as held and a click takes nothing without a new scan.
        first.reset();
        second.reset();
        messages_.clear();
        auto reopened = openOnHousehold(b, r, h, {1});
        EXPECT_FALSE(reopened->mSession.anySelected());
        const QString remark = reopened->MSFlexGrid1->textMatrix(1, 7);
        EXPECT_TRUE(remark.startsWith(QString(name) == "paid" ? "【已扫码支付 交易单号 " : "【扫码支付（工作站："))
            << remark.toStdString();
        EXPECT_EQ(service.requests().size(), before + 1);
    }
}

// Two desks sending for the same rows at the same moment: one claim, so one charge.
TEST_F(ScanPayTest, TwoDesksClaimingTheSameRowsAtOnceGetOneClaim)
{
    for (int round = 0; round < 4; ++round) {
        // The last round's claim ends, its rows free again.
        for (const Row& r : db().query("SELECT 认领ID FROM 外部操作认领 WHERE 状态 = '在途'")) {
            Transaction t(db());
            data::claims::CloseAsFailed(db(), r.toLongLong("认领ID"));
            t.commit();
        }
        std::array<std::optional<qint64>, 2> claims;
        const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& db, int i) {
            data::receivables::ScanPayClaimRequest request;
            request.held = {{fee, *Money::parse(u"50"), {}}, {water, *Money::parse(u"30"), {}}};
            request.cashier = QStringLiteral("收款员%1").arg(i);
            const auto claimed = data::receivables::ClaimForScanPayment(db, request);
            if (const qint64* id = std::get_if<qint64>(&claimed)) claims[size_t(i)] = *id;
            else EXPECT_EQ(std::get<data::receivables::ScanPayClaimRefused>(claimed).claimed.size(), 2);
        });
        EXPECT_EQ(errors[0], "");
        EXPECT_EQ(errors[1], "");
        EXPECT_EQ(int(claims[0].has_value()) + int(claims[1].has_value()), 1) << round;
        EXPECT_EQ(db().scalar("SELECT count(DISTINCT 认领ID) FROM 外部操作占用").toInt(), 1);
    }
}

// A claim whose answer never came holds its rows against every road. While its request may still
// be in flight no desk may release it and the cashier is told when it frees; after that a cashier
// who checked with the payer releases it (the question defaults to 否); who and when stay.
TEST_F(ScanPayTest, AnUnknownClaimHoldsTheRowsUntilACashierReleasesIt)
{
    auto w = desk();
    service.queue(Reply("101"));
    scan(*w);
    w.reset();
    const qint64 claim = lastClaim()->toLongLong("认领ID");

    // A cash posting of the claimed rows is refused under their lock.
    const CollectionPosting cash = postingOfBoth("现金", {});
    EXPECT_TRUE(std::holds_alternative<ReceivablesTaken>(PostCollection(db(), cash)));
    {
        Transaction t(db());
        EXPECT_EQ(data::receivables::HoldForDebit(db(), {{1, fee, *Money::parse(u"50")}}), std::vector<qint64>{fee})
            << "nor put on a bank debit order";
    }

    // In flight: a click asks nothing, another workstation cannot release it either.
    messages_.clear();
    auto reopened = openOnHousehold(b, r, h, {1});
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().startsWith("该应收款正由扫码支付（工作站：" + ThisWorkstation() + "，经办人：张敏，时间："))
        << messages_.texts().front().toStdString();
    EXPECT_TRUE(messages_.texts().front().contains("请求可能仍在进行，"));
    EXPECT_TRUE(messages_.texts().front().endsWith("后方可处理）占用，暂不能收款，请稍后再试"));
    EXPECT_EQ(messages_.shown().front().style & vb::vbYesNo, 0);
    EXPECT_FALSE(reopened->mSession.anySelected());
    auto other = Db::open(connectionString());
    EXPECT_EQ(data::receivables::ReleaseScanPayClaim(*other, claim, "李强"), data::claims::ReleaseOutcome::InFlight);
    EXPECT_EQ(holds(), 2);

    pastDeadline(*other);
    messages_.clear();
    messages_.answer(vb::vbNo);
    reopened->MSFlexGrid1->setRow(1);
    reopened->MSFlexGrid1->setCol(3);
    reopened->MSFlexGrid1_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().startsWith("该应收款正由扫码支付（工作站："));
    EXPECT_TRUE(messages_.texts().front().contains("，结果不明）占用。"));
    EXPECT_TRUE(messages_.texts().front().contains("确认付款人未被扣款，释放该笔扫码支付？"));
    EXPECT_EQ(messages_.shown().front().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(holds(), 2);

    messages_.clear();
    messages_.answer(vb::vbYes);
    reopened->MSFlexGrid1_Click();
    EXPECT_EQ(holds(), 0);
    const auto released = lastClaim();
    ASSERT_TRUE(released);
    EXPECT_EQ(released->text("状态"), "已释放");
    EXPECT_EQ(released->text("处理人"), "张敏");
    EXPECT_FALSE(released->text("处理时间").isEmpty());
    EXPECT_FALSE(reopened->MSFlexGrid1->textMatrix(1, 7).contains("扫码支付")) << "listed again, free";
    EXPECT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), cash)));
}

// The window that took a payment was closed before the collection: a new one takes the payment
// from its record, locks the method to its channel and posts its rows under it.
TEST_F(ScanPayTest, AReopenedDeskPostsTheRowsAScanPaidUnderThatPayment)
{
    auto w = desk();
    scan(*w);
    const QString orderNo = db().scalar("SELECT 交易单号 FROM 微信交易记录").toString();
    ASSERT_FALSE(orderNo.isEmpty());
    w.reset();

    messages_.clear();
    auto reopened = openOnHousehold(b, r, h, {});
    reopened->Combo1->AddItem("微信支付");
    EXPECT_EQ(reopened->MSFlexGrid1->textMatrix(1, 7), "【已扫码支付 交易单号 " + orderNo + "】");
    reopened->MSFlexGrid1->setRow(2);
    reopened->MSFlexGrid1->setCol(3);
    reopened->MSFlexGrid1_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_EQ(messages_.texts().front(), "该应收款已扫码支付，已选择该笔支付的应收款\n交易单号：" + orderNo
                                             + "\n实收金额：80.00\n请按[收款确定]按钮，完成票据处理");
    std::vector<qint64> selected = reopened->mSession.selectedIds();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<qint64>{fee, water}));
    EXPECT_EQ(reopened->Combo1->Text(), "微信支付");
    EXPECT_FALSE(reopened->Combo1->isEnabled());
    EXPECT_FALSE(reopened->Command26->isEnabled()) << "no second scan";
    EXPECT_TRUE(reopened->Command1->isEnabled());

    receipt->Command17_Click();
    reopened->Combo2->setListIndex(reopened->Combo2->ListCount() - 1);   // 不记录票据信息
    messages_.clear();
    messages_.answer(vb::vbYes);
    receipt->Command1_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 收款方式 = '微信支付' AND 交易订单号 = ?", {orderNo})
                  .toInt(),
              2)
        << messages_.texts().join("|").toStdString();
}

// A payment recorded unapplied after a reconnect is applied when its payer is opened at a desk,
// once, and posted under it as after a scan; one whose rows changed stays for a refund.
TEST_F(ScanPayTest, AnUnappliedPaymentIsAppliedWhenItsPayerIsOpened)
{
    namespace pay = data::payments;
    const auto unapplied = [&](const std::vector<data::receivables::HeldReceivable>& rows, const QString& orderNo) {
        const pay::ScanPaymentRecord answer = claimedAndPaid(rows, orderNo);
        const data::claims::JournalEntry noted = pay::ScanPaymentEntry(answer);
        EXPECT_FALSE(data::claims::WriteAnswerJournal(db(), noted.claimId, noted.kind, noted.number, noted.payload).isEmpty());
        // Lost before its record: the next connection records it, unapplied.
        CloseConnection();
        EXPECT_TRUE(ReopenConnection());
        EXPECT_EQ(lastClaim()->text("状态"), "未应用");
        return answer.claimId;
    };
    const auto open = [&] {
        auto w = openPosting();
        w->Combo1->AddItem("微信支付");
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
        for (auto [list, text] : {std::pair{w->Combo6, "张敏"}, {w->Combo7, "李收"}}) {
            list->AddItem(text);
            list->setListIndex(list->ListCount() - 1);
        }
        return w;
    };

    const qint64 claim = unapplied({{fee, *Money::parse(u"50")}, {water, *Money::parse(u"30")}}, "HA2354400005");
    messages_.clear();
    auto w = open();
    EXPECT_EQ(messages_.texts(), QStringList({"该应收款已扫码支付，已选择该笔支付的应收款\n交易单号：HA2354400005\n实收金额：80.00\n"
                                              "请按[收款确定]按钮，完成票据处理"}));
    EXPECT_EQ(db().scalar("SELECT 状态 FROM 外部操作认领 WHERE 认领ID = ?", {claim}).toString(), "已完成");
    std::vector<qint64> selected = w->mSession.selectedIds();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<qint64>{fee, water}));
    EXPECT_EQ(w->Combo1->Text(), "微信支付");
    EXPECT_FALSE(w->Command26->isEnabled()) << "no fresh scan";
    EXPECT_TRUE(w->Command1->isEnabled());

    // Applied once: a second apply, from any desk or list, is refused.
    EXPECT_EQ(pay::ApplyUnappliedScanPayment(db(), claim, "李强").outcome, pay::UnappliedScanApply::NotUnapplied);

    receipt->Command17_Click();
    w->Combo2->setListIndex(w->Combo2->ListCount() - 1);   // 不记录票据信息
    messages_.clear();
    messages_.answer(vb::vbYes);
    receipt->Command1_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 收款方式 = '微信支付' AND 交易订单号 = 'HA2354400005'")
                  .toInt(),
              2)
        << messages_.texts().join("|").toStdString();
    w.reset();

    // Its row changed since: written on nothing, told as unapplied.
    const qint64 changed = unapplied({{other, *Money::parse(u"50")}}, "HA2354400006");
    exec("UPDATE WYZJ SET ZJ_JE = 55 WHERE ZJ_ID = ?", {other});
    messages_.clear();
    auto third = open();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("该付款人有未应用的扫码支付")) << messages_.texts()[0].toStdString();
    EXPECT_EQ(db().scalar("SELECT 状态 FROM 外部操作认领 WHERE 认领ID = ?", {changed}).toString(), "未应用");
    EXPECT_TRUE(orderNoOf(other).isNull());
    EXPECT_FALSE(third->mSession.anySelected());
}

TEST_F(ScanPayTest, ARowWhoseOrderHasNoRecordIsNotCollected)
{
    waiveLedgerRule(LedgerRule::OnlineOrderRows, {LedgerOrder("J404")}, "plants rows of a scan order that has no record");
    exec("UPDATE WYZJ SET 交易订单号 = 'J404' WHERE ZJ_ID IN (?, ?)", {fee, water});
    messages_.clear();
    auto w = openOnHousehold(b, r, h, {1});
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 7), "【交易单号 J404 无扫码支付记录】");
    EXPECT_FALSE(w->mSession.anySelected());
    EXPECT_EQ(messages_.texts(), QStringList{"该应收款带有交易单号 J404，但没有该笔扫码支付的记录，不能收款，请先核实"});
}

// Without a receipt record there are no lines: the request and the check take the ticked rows.
TEST_F(ScanPayTest, WithoutAReceiptRecordTheTickedRowsArePaid)
{
    auto w = openOnHousehold(b, r, h, {});
    w->Combo2->setListIndex(w->Combo2->ListCount() - 1);   // 不记录票据信息
    for (int row : {1, 2}) {
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(3);
        w->MSFlexGrid1_Click();
    }
    chooseMethod(*w, "微信支付");
    scan(*w);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests().front().value("money"), "80.00");
    messages_.clear();
    EXPECT_TRUE(receipt->ScanPaymentAllowsPosting()) << messages_.texts().join("|").toStdString();
}

// A payment taken and written on its rows is not yet a collection: until the rows are posted they
// carry no collector, in the table and in the payer's history; both the desk's scan and an
// unapplied payment applied later.
TEST_F(ScanPayTest, RowsAScanPaidAreNotCollectedBeforeTheyArePosted)
{
    const auto noCollectorOnOpenRows = [&](frm前台收款处理& w) {
        for (const qint64 id : {fee, water}) {
            const auto row = db().queryOne("SELECT ZJ_SKRQ, 收款人, 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {id});
            ASSERT_TRUE(row);
            EXPECT_FALSE(row->isNull("交易订单号"));
            EXPECT_TRUE(row->isNull("ZJ_SKRQ"));
            EXPECT_TRUE(row->text("收款人").isEmpty()) << row->text("收款人").toStdString();
        }
        w.Command20_Click();
        for (int r = 1; r < w.MSFlexGrid3->rows(); ++r)
            if (w.MSFlexGrid3->textMatrix(r, 1).isEmpty()) {
                EXPECT_TRUE(w.MSFlexGrid3->textMatrix(r, 7).isEmpty()) << "row " << r << ": " << w.MSFlexGrid3->textMatrix(r, 7).toStdString();
            }
    };
    {
        auto w = desk();
        scan(*w);
        ASSERT_EQ(payments(), 1);
        noCollectorOnOpenRows(*w);
        receipt->Command17_Click();
        w->Combo2->setListIndex(w->Combo2->ListCount() - 1);   // 不记录票据信息
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
        EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 收款人 IS NOT NULL").toInt(), 2);
    }
    // Recorded unapplied, then applied from the list of unapplied payments.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '01', '202403', 50)", {h});
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '02', '202403', 30)", {h});
    fee = db().scalar("SELECT ZJ_ID FROM WYZJ WHERE ZH_ID = ? AND ZJ_LX = '01' AND ZJ_CNY = '202403'", {h}).toLongLong();
    water = db().scalar("SELECT ZJ_ID FROM WYZJ WHERE ZH_ID = ? AND ZJ_LX = '02' AND ZJ_CNY = '202403'", {h}).toLongLong();
    const data::payments::ScanPaymentRecord answer = claimedAndPaid({{fee, *Money::parse(u"50")}, {water, *Money::parse(u"30")}}, "HA2354400007");
    const data::claims::JournalEntry noted = data::payments::ScanPaymentEntry(answer);
    ASSERT_FALSE(data::claims::WriteAnswerJournal(db(), noted.claimId, noted.kind, noted.number, noted.payload).isEmpty());
    CloseConnection();
    ASSERT_TRUE(ReopenConnection());
    ASSERT_EQ(data::payments::ApplyUnappliedScanPayment(db(), answer.claimId, "张敏").outcome, data::payments::UnappliedScanApply::Applied);
    auto w = openOnHousehold(b, r, h, {});
    noCollectorOnOpenRows(*w);
}

} // namespace
