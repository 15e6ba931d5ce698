// A scan payment pays the receipt it was sent for: the receipt's total, other items (a deposit)
// and rounding of fractions of a cent included, at once or applied later from what its claim
// kept; an answer of another amount pays nothing and says what was sent, taken and owed.
#include "ScanPayFixture.h"

#include "collection/outside_acts/frm未应用支付与发票.h"
#include "data/claims/OutsideActs.h"
#include "data/payments/UnappliedScanApply.h"
#include "platform/FlexGrid.h"

namespace {

class ScanPayReceiptTest : public ScanPayFixture {
protected:
    void SetUp() override
    {
        ScanPayFixture::SetUp();
        item("03", "停车费");
        exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目, 押金) VALUES ('09', '装修押金', '2241', 1)");
        for (const char* number : {"0001", "0002"}) db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {number});
    }
    struct Payer {
        qint64 room = 0, household = 0, receivable = 0;
    };
    // A household of its own room with 停车费 95.00.
    Payer parkingPayer(const QString& roomNo)
    {
        Payer p;
        p.room = room(b, roomNo);
        p.household = household(p.room, "张三");
        p.receivable = receivable(p.household, "03", "202401", "95.00");
        return p;
    }
    // A household of its own room with 物业费 50.005 and 水费 30.00.
    Payer subCentPayer(const QString& roomNo)
    {
        Payer p;
        p.room = room(b, roomNo);
        p.household = household(p.room, "赵四");
        p.receivable = receivable(p.household, "01", "202401", "50.005");
        receivable(p.household, "02", "202401", "30.00");
        return p;
    }
    // The desk with its payment methods listed, then the payer chosen: an unapplied payment of
    // theirs is applied, and one applied is taken up, as the payer is shown.
    std::unique_ptr<frm前台收款处理> openWithScanMethod(const Payer& p)
    {
        auto w = openPosting();
        for (auto [list, text] : {std::pair{w->Combo1, "现金"}, {w->Combo1, "微信支付"}, {w->Combo6, "张敏"}, {w->Combo7, "李收"}}) {
            list->AddItem(text);
            list->setListIndex(list->ListCount() - 1);
        }
        w->Combo1->setListIndex(0);
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(p.room).arg(p.household)));
        return w;
    }
    // 下一步, the receipt type and book B1 with 无需打印票据, then a scan method unless the
    // payment taken up chose it.
    void fillPanel(frm前台收款处理& w, const QString& type = "01 收款收据", bool scanMethod = true)
    {
        w.DTPicker1->setDate(QDate(2024, 5, 6));
        w.DTPicker2->setDate(QDate(2024, 5, 7));
        receipt->Command17_Click();
        const int index = w.Combo2->findText(type);
        ASSERT_GE(index, 0) << type.toStdString();
        w.Combo2->setListIndex(index);
        w.Check6->setChecked(true);
        if (type == "01 收款收据") {
            w.Combo5->AddItem("B1 收款收据");
            w.Combo5->setListIndex(0);
        }
        if (scanMethod) chooseMethod(w, "微信支付");
        messages_.clear();
    }
    // The payer's 停车费 95.00 ticked and 装修押金 20.00 added with 添加其它项目.
    std::unique_ptr<frm前台收款处理> deskWithDeposit(const Payer& p)
    {
        auto w = openOnHousehold(b, p.room, p.household, {1});
        fillPanel(*w);
        receipt->Command2_Click();
        EditLine(*w, 2, [](data::receipts::DraftLine& l) {
            l.item = "装修押金";
            l.quantity = Decimal(1);
            l.unitPrice = Decimal(20);
            l.amount = Decimal::fromScaled(2000, 2);   // typed as "20.00"
            l.rate = Decimal::fromScaled(0, 2);
            l.tax = Money();
            l.netUnitPrice = Decimal::fromScaled(20'000'000, 6);
            l.netAmount = Money::fromInteger(20);
            l.account = "2241";
            l.itemCode = "09";
        });
        receipt->Command2_Click();
        receipt->ShowReceiptDraft();
        messages_.clear();
        return w;
    }
    // 收款确定 on the paper receipt, agreeing not to print.
    void confirm()
    {
        messages_.clear();
        messages_.answer(vb::vbYes);
        receipt->Command1_Click();
    }
    // The issued receipts and their lines: "book|number|amount|item|amount|非日常".
    QString issued()
    {
        return rows("SELECT p.入库单编号, p.票据编号, p.金额, l.项目, l.金额 AS 行金额, l.非日常 FROM 票据 p JOIN 票据开票数据 l ON l.票据ID = p.ID "
                    "ORDER BY p.ID, l.ID",
                    {"入库单编号", "票据编号", "金额", "项目", "行金额", "非日常"});
    }
    // The receipt of 停车费 95.00 and 装修押金 20.00 on blank receipt `number` of B1.
    static QString bothLines(const QString& number)
    {
        return QStringLiteral("B1|%1|115|停车费  |95|0\nB1|%1|115|装修押金|20|1").arg(number);
    }
    QString lastOrder() { return db().scalar("SELECT 交易单号 FROM 微信交易记录 ORDER BY ID DESC").toString(); }
    // The scan claim as it was made: the amount sent, its rows at their amounts, its other lines.
    QString claimKept(qint64 claim)
    {
        return rows("SELECT 申请金额 FROM 外部操作认领 WHERE 认领ID = " + QString::number(claim), {"申请金额"}) + "/"
             + rows("SELECT 对象ID, 金额 FROM 外部操作对象 WHERE 认领ID = " + QString::number(claim) + " ORDER BY 对象ID", {"对象ID", "金额"})
             + "/" + rows("SELECT 项目, 金额, 收费项目代号 FROM 外部操作项目 WHERE 认领ID = " + QString::number(claim) + " ORDER BY 序号",
                          {"项目", "金额", "收费项目代号"});
    }
    qint64 claimId() { return lastClaim()->toLongLong("认领ID"); }
};

TEST_F(ScanPayReceiptTest, AReceiptWithAnOtherItemIsPaidWithItAndPostedOnceWithBothLines)
{
    const Payer p = parkingPayer("204");
    auto w = deskWithDeposit(p);
    ASSERT_EQ(w->Text1[1]->text(), "115.00");
    scan(*w);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests().front().value("money"), "115.00");
    EXPECT_EQ(messages_.texts(), QStringList{kPaid});
    const QString order = lastOrder();
    EXPECT_EQ(claimKept(claimId()), QStringLiteral("115/%1|95/装修押金|20.00|09").arg(p.receivable));
    EXPECT_EQ(lastClaim()->text("状态"), "已完成");
    EXPECT_EQ(rows("SELECT 应收金额, 实收金额 FROM 微信交易记录", {"应收金额", "实收金额"}), "115|115");
    EXPECT_EQ(orderNoOf(p.receivable).toString(), order);

    confirm();
    EXPECT_EQ(messages_.texts().last(), "收款记录处理完成！") << messages_.texts().join("|").toStdString();
    EXPECT_EQ(issued(), bothLines("0001"));
    EXPECT_EQ(rows("SELECT 收款方式, 交易订单号, 发票号码 FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL", {"收款方式", "交易订单号", "发票号码"}),
              "微信支付|" + order + "|0001");
    // Posted once: nothing is left for a second confirmation to post.
    confirm();
    EXPECT_EQ(issued(), bothLines("0001"));
}

// Lost before its record, the payment is recorded unapplied on the next connection and applied
// later: from the list of unapplied payments, or when the payer is opened at a desk. Either way the
// desk takes the receipt's other line from the claim, keeps it when the receipt type is chosen
// after, and posts both lines under the payment.
TEST_F(ScanPayReceiptTest, APaymentAppliedLaterPostsTheOtherItemsItsClaimKept)
{
    const struct {
        const char* name;
        bool fromTheList;
        const char* room;
        const char* number;   // the blank receipt it is posted on
    } ways[] = {{"from the list", true, "204", "0001"}, {"when the payer is opened", false, "205", "0002"}};
    QStringList receipts;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const bool fromTheList = way.fromTheList;
        const Payer p = parkingPayer(way.room);
        QStringList deposit;   // the other line as the receipt showed it
        {
            auto w = deskWithDeposit(p);
            deposit = drafts::ShownCells(w->mSession.draft().lines.at(1));
            ScanPaySimulator::Answer lost;
            lost.meanwhile = [&] { CloseConnection(); };
            service.queue(lost);
            scan(*w);
            ASSERT_TRUE(messages_.texts().value(0).startsWith("扫码支付已成功，但未能记录")) << messages_.texts().join("|").toStdString();
        }
        ASSERT_TRUE(ReopenConnection());
        const qint64 claim = claimId();
        ASSERT_EQ(lastClaim()->text("状态"), "未应用");
        const QString order = lastOrder();

        messages_.clear();
        if (fromTheList) {
            frm未应用支付与发票 list;
            const auto& acts = list.acts();
            const auto at = std::find_if(acts.begin(), acts.end(), [&](const data::claims::ActClaim& a) { return a.id == claim; });
            ASSERT_NE(at, acts.end());
            list.MSFlexGrid1->setRow(int(at - acts.begin()) + 1);
            messages_.answer(vb::vbYes);
            list.Command4->click();
            EXPECT_EQ(messages_.texts().value(1), "已记入其所付的应收款：在前台收款处理中打开该付款人，按[收款确定]完成收款。");
        }
        auto w = openWithScanMethod(p);
        if (fromTheList) {
            w->MSFlexGrid1->setRow(1);
            w->MSFlexGrid1->setCol(3);
            w->MSFlexGrid1_Click();
        }
        EXPECT_EQ(lastClaim()->text("状态"), "已完成");
        EXPECT_EQ(messages_.texts().value(fromTheList ? 2 : 0),
                  "该应收款已扫码支付，已选择该笔支付的应收款\n交易单号：" + order + "\n实收金额：115.00\n请按[收款确定]按钮，完成票据处理");
        ASSERT_EQ(w->mSession.draft().lines.size(), 2u);
        EXPECT_EQ(drafts::ShownCells(w->mSession.draft().lines[1]), deposit);
        EXPECT_EQ(w->mSession.draft().amount(), Money::fromInteger(115));
        fillPanel(*w, "01 收款收据", false);
        EXPECT_EQ(w->Text1[1]->text(), "115.00") << "the other line stays when the type is chosen";
        confirm();
        EXPECT_EQ(messages_.texts().last(), "收款记录处理完成！") << messages_.texts().join("|").toStdString();
        receipts << bothLines(way.number);
        EXPECT_EQ(issued(), receipts.join('\n'));
        EXPECT_EQ(orderNoOf(p.receivable).toString(), order);
    }
}

// Receivables with fractions of a cent pay as the receipt rounds them: 50.005 + 30.00 is sent, taken
// and posted as 80.01, with a receipt and without a receipt record alike.
TEST_F(ScanPayReceiptTest, SubCentReceivablesArePaidAsTheReceiptRoundsThem)
{
    for (const bool withReceipt : {true, false}) {
        SCOPED_TRACE(withReceipt ? "paper receipt" : "no receipt record");
        const Payer p = subCentPayer(withReceipt ? "204" : "205");
        auto w = openOnHousehold(b, p.room, p.household, withReceipt ? std::vector<int>{1, 2} : std::vector<int>{});
        fillPanel(*w, withReceipt ? QStringLiteral("01 收款收据") : QStringLiteral("不记录票据信息"));
        if (!withReceipt) {
            for (int row : {1, 2}) {
                w->MSFlexGrid1->setRow(row);
                w->MSFlexGrid1->setCol(3);
                w->MSFlexGrid1_Click();
            }
        }
        scan(*w);
        EXPECT_EQ(service.requests().back().value("money"), "80.01");
        EXPECT_EQ(messages_.texts(), QStringList{kPaid});
        EXPECT_EQ(rows("SELECT 申请金额, 应答金额 FROM 外部操作认领 WHERE 认领ID = " + QString::number(claimId()), {"申请金额", "应答金额"}),
                  "80.01|80.01");
        confirm();
        EXPECT_EQ(messages_.texts().last(), withReceipt ? "收款记录处理完成！" : "不记录票据信息收款处理完成！")
            << messages_.texts().join("|").toStdString();
        EXPECT_EQ(rows("SELECT 交易订单号 FROM WYZJ WHERE ZH_ID = " + QString::number(p.household) + " AND ZJ_SKRQ IS NOT NULL", {"交易订单号"}),
                  lastOrder() + "\n" + lastOrder());
        if (withReceipt) {
            EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE 票据编号 = '0001'")), Money::parse(u"80.01"));
        }
    }
}

// A payment of another amount than was sent pays nothing, at the desk or from the list later, and
// says the three figures: sent, taken and what the receivables come to. Its record keeps what it
// took as both amounts.
TEST_F(ScanPayReceiptTest, AnotherAmountThanWasSentStaysUnappliedNamingTheThreeFigures)
{
    const Payer p = parkingPayer("204");
    auto w = deskWithDeposit(p);
    service.queue(ReplyReceiving("100", "100.00"));
    scan(*w);
    const QString order = lastOrder();
    ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join("|").toStdString();
    EXPECT_TRUE(messages_.texts().front().startsWith("扫码支付的实收金额与发送金额不符。\n款项已记录为未应用的扫码支付"))
        << messages_.texts().front().toStdString();
    EXPECT_TRUE(messages_.texts().front().endsWith("\n交易单号：" + order + "\n发送金额：115.00\n实收金额：100.00\n应收款合计：95.00"))
        << messages_.texts().front().toStdString();
    EXPECT_EQ(rows("SELECT 应收金额, 实收金额 FROM 微信交易记录", {"应收金额", "实收金额"}), "100|100");
    EXPECT_EQ(lastClaim()->text("状态"), "未应用");
    EXPECT_EQ(lastClaim()->text("处理说明"), "实收金额 100.00 与发送金额 115.00 不符（应收款合计 95.00）");
    EXPECT_TRUE(orderNoOf(p.receivable).isNull());
    EXPECT_FALSE(w->Command1->isEnabled());

    const data::payments::UnappliedScanApplied later = data::payments::ApplyUnappliedScanPayment(db(), claimId(), "李强");
    EXPECT_EQ(later.outcome, data::payments::UnappliedScanApply::OtherAmount);
    EXPECT_EQ(data::payments::UnappliedScanRefusal(later), "扫码支付交易单号 " + order
                                                               + "（实收金额 100.00）与发送金额 115.00 不符（所付应收款现合计 95.00），"
                                                                 "不能应用，请在扫码支付平台退款后登记。");
    EXPECT_TRUE(orderNoOf(p.receivable).isNull());
}

} // namespace
