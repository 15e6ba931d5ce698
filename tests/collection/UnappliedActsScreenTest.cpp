// The one list of unapplied payments and invoices and of open outside acts: what it shows, the
// refund or void a user records with the service's reference, and the release of an open claim
// behind a question that defaults to 否, refused while its request may be in flight.
#include "DbFixture.h"

#include "TwoWorkstations.h"
#include "collection/outside_acts/frm未应用支付与发票.h"
#include "data/payments/UnappliedScanApply.h"
#include "data/claims/OutsideActs.h"
#include "data/claims/AnswerJournal.h"
#include "platform/Paths.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/db/Transaction.h"
#include "shell/CurrentUser.h"

#include <algorithm>
#include <array>
#include <QDir>
#include <QFile>

using namespace data::claims;

namespace {

class UnappliedActsScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        // A scan payment taken for rows paid meanwhile: recorded, not used.
        paid = claim(ActKind::ScanPay, row("190"), {"ws1", "run-a", "王五"});
        {
            Transaction t(db());
            const qint64 record = db().insert("INSERT INTO 微信交易记录 (交易单号, 类型, 实收金额) VALUES ('HA1457380008', '微信扫码支付', 190)",
                                              {}, "ID");
            ASSERT_TRUE(RecordAnswer(db(), paid, {"HA1457380008", Money::parse(u"190").value(), "2026-07-01 10:00:00", record, {}}, false,
                                     "应收款已由他人收款"));
            t.commit();
        }
        // An export whose answer said nothing, long over; a device request still out at ws2.
        unknown = claim(ActKind::TaxExport, row("95"), {"ws1", "run-a", "王五"});
        MarkUnknown(db(), unknown, "结果不明");
        exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00' WHERE 认领ID = ?", {unknown});
        inFlight = claim(ActKind::TaxDevice, row("50"), {"ws2", "run-b", "李强"}, 600);
    }
    qint64 row(const QString& amount)
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, '01', '202607', ?)", {amount}, "ZJ_ID");
    }
    // A scan claim as the desk makes it: the row at its amount, which is what the request sent.
    qint64 claim(ActKind kind, qint64 receivable, const ActHolder& holder, int seconds = 30)
    {
        Transaction t(db());
        ClaimRequest request{kind, {ActObject::receivable(receivable)}, holder, seconds};
        if (kind == ActKind::ScanPay) {
            const Money amount = Money::fromVariant(db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {receivable})).value();
            request.objects = {ActObject::receivable(receivable, amount)};
            request.amount = amount;
        }
        const auto claimed = ClaimObjects(db(), request);
        t.commit();
        return std::get<qint64>(claimed);
    }
    ActState stateOf(qint64 id) { return ClaimById(db(), id)->state; }
    static int rowOf(const frm未应用支付与发票& w, qint64 id)
    {
        for (size_t i = 0; i < w.acts().size(); ++i)
            if (w.acts()[i].id == id) return int(i) + 1;
        return -1;
    }

    qint64 paid = 0, unknown = 0, inFlight = 0;
};

TEST_F(UnappliedActsScreenTest, ListsTheUnappliedAnswersThenTheOpenClaims)
{
    frm未应用支付与发票 w;
    ASSERT_EQ(w.MSFlexGrid1->rows(), 4);
    const auto cells = [&](int r) {
        QStringList out;
        for (int c = 1; c <= 7; ++c) out << w.MSFlexGrid1->textMatrix(r, c);
        return out;
    };
    EXPECT_EQ(cells(1), QStringList({"扫码支付", "未应用", "190.00", "HA1457380008", "2026-07-01 10:00:00", "ws1", "王五"}));
    EXPECT_EQ(cells(2).mid(0, 3), QStringList({"税控导出", "不明", ""}));
    EXPECT_EQ(cells(3).mid(0, 2), QStringList({"税控设备", "进行中"}));
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 8), QStringLiteral("应收款 %1").arg(w.acts()[0].objects[0].id));
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 9), "应收款已由他人收款");
}

// Answers noted on this workstation that cannot be read or recorded are listed with their file and
// what they say, until a user records what was done: then they are set aside, never deleted.
TEST_F(UnappliedActsScreenTest, AnAnswerTheJournalCannotRecordIsListedUntilAUserRecordsWhatWasDone)
{
    const QString nowhere = WriteAnswerJournal(db(), 999, ActKind::EInvoice, "00000009", {{"amount", "10.00"}});
    const QString torn = QDir(privateDataFolder()).filePath("外部应答/20261228000000000-7-abcdef12.json");
    {
        QFile f(torn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"claim\":\"7\",\"kind\":\"扫码");
    }
    frm未应用支付与发票 w;
    ASSERT_EQ(w.notes().size(), 2u);
    ASSERT_EQ(w.MSFlexGrid2->rows(), 3);
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 1), torn);
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 2), "应答记录文件不完整或已损坏");
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 3), QStringLiteral("{\"claim\":\"7\",\"kind\":\"扫码"));
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(2, 1), nowhere);
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(2, 2), "本数据库中没有认领999");
    // The claims are listed as before.
    EXPECT_EQ(w.MSFlexGrid1->rows(), 4);

    w.MSFlexGrid2->setRow(1);
    messages_.answerInput("   ");
    w.Command5_Click();
    EXPECT_EQ(messages_.texts().last(), "请输入对该笔应答的处理！");
    EXPECT_TRUE(QFile::exists(torn));
    messages_.answerInput("已在服务方核实，未收款");
    w.Command5_Click();
    EXPECT_FALSE(QFile::exists(torn));
    const QString aside = QDir(privateDataFolder()).filePath("外部应答/已处理/" + QFileInfo(torn).fileName());
    EXPECT_TRUE(QFile::exists(aside));
    QFile note(aside + ".处理说明.txt");
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(note.readAll()).contains("张敏：已在服务方核实，未收款"));
    ASSERT_EQ(w.notes().size(), 1u);
    EXPECT_EQ(w.notes()[0].file, nowhere);
}

// An answer noted at another place of this database (a copy's, or from before the database was
// moved) is listed and never recorded, until a user who knows says the database was moved from
// there, behind a question whose default is 否; then it is recorded here.
TEST_F(UnappliedActsScreenTest, AnAnswerNotedElsewhereIsRecordedOnceTheUserSaysTheDatabaseWasMoved)
{
    const qint64 einvoice = claim(ActKind::EInvoice, row("10"), ThisRunHolder("张敏"));
    const QString file = WriteAnswerJournal(*Db::open(copyOfDatabase("former")), einvoice, ActKind::EInvoice, "00000009", {{"amount", "10.00"}});
    frm未应用支付与发票 w;
    ASSERT_EQ(w.notes().size(), 1u);
    EXPECT_EQ(w.notes()[0].standing, JournalStanding::Elsewhere);
    EXPECT_TRUE(w.MSFlexGrid2->textMatrix(1, 2).startsWith("本数据库在别处")) << w.MSFlexGrid2->textMatrix(1, 2).toStdString();
    w.MSFlexGrid2->setRow(1);
    messages_.answer(vb::vbNo);
    w.Command6_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_TRUE(messages_.texts()[0].contains("若本数据库是副本，请选择“否”"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(stateOf(einvoice), ActState::InFlight);

    messages_.answer(vb::vbYes);
    w.Command6_Click();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(w.notes().empty());
    EXPECT_EQ(ClaimById(db(), einvoice)->answerNumber, "00000009");
}

TEST_F(UnappliedActsScreenTest, ARefundIsRecordedWithTheServicesReferenceAndLeavesTheList)
{
    frm未应用支付与发票 w;
    // Only an unapplied answer can be settled.
    w.MSFlexGrid1->setRow(rowOf(w, unknown));
    w.Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList({"请先选择一条未应用的支付或发票！"}));

    w.MSFlexGrid1->setRow(rowOf(w, paid));
    const struct {
        std::optional<QString> typed;
        QStringList said;
    } refusals[] = {{std::nullopt, {}}, {QString("  "), {"请输入服务方的退款单号！"}}};
    for (const auto& r : refusals) {
        messages_.clear();
        messages_.answerInput(r.typed);
        w.Command1->click();
        ASSERT_EQ(messages_.shown().size(), size_t(1 + r.said.size()));
        EXPECT_TRUE(messages_.shown()[0].text.contains("HA1457380008 190.00 已在服务方退款")) << messages_.shown()[0].text.toStdString();
        EXPECT_EQ(messages_.texts().mid(1), r.said);
        EXPECT_EQ(stateOf(paid), ActState::Unapplied);
    }

    messages_.clear();
    messages_.answerInput(QString(" TK20260701001 "));
    w.Command1->click();
    const ActClaim settled = *ClaimById(db(), paid);
    EXPECT_EQ(settled.state, ActState::Settled);
    EXPECT_EQ(settled.handledBy, "张敏");
    EXPECT_FALSE(settled.handledAt.isEmpty());
    EXPECT_EQ(settled.note, "已退款：TK20260701001");
    EXPECT_EQ(rowOf(w, paid), -1);
    EXPECT_EQ(w.MSFlexGrid1->rows(), 3);
}

TEST_F(UnappliedActsScreenTest, AReleaseAsksWithNoAsItsDefaultAndIsRefusedInFlight)
{
    frm未应用支付与发票 w;
    w.MSFlexGrid1->setRow(rowOf(w, paid));
    w.Command2->click();
    EXPECT_EQ(messages_.texts(), QStringList({"请先选择一条结果尚未确定的外部操作！"}));

    // Enter on the question keeps the claim.
    messages_.clear();
    w.MSFlexGrid1->setRow(rowOf(w, unknown));
    w.Command2->click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.contains("税控导出（工作站：ws1，经办人：王五")) << messages_.shown()[0].text.toStdString();
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(stateOf(unknown), ActState::Unknown);
    EXPECT_EQ(w.MSFlexGrid1->row(), rowOf(w, unknown));   // still the one chosen

    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command2->click();
    const ActClaim released = *ClaimById(db(), unknown);
    EXPECT_EQ(released.state, ActState::Released);
    EXPECT_EQ(released.handledBy, "张敏");
    EXPECT_EQ(rowOf(w, unknown), -1);
    EXPECT_TRUE(ClaimedIds(db(), ObjectKind::Receivable, {released.objects[0].id}).empty());

    // A request still out: no question, the holder and when it frees.
    messages_.clear();
    w.MSFlexGrid1->setRow(rowOf(w, inFlight));
    w.Command2->click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    const QString said = messages_.shown()[0].text;
    EXPECT_TRUE(said.startsWith("该外部操作可能仍在进行，不能释放：\n税控设备（工作站：ws2，经办人：李强")) << said.toStdString();
    EXPECT_TRUE(said.contains("后方可处理")) << said.toStdString();
    EXPECT_EQ(stateOf(inFlight), ActState::InFlight);
}

// Answered between the list's read and the release (its holder stored the invoice's number
// meanwhile): told it is listed unapplied now, not that it ended; nothing released.
TEST_F(UnappliedActsScreenTest, AClaimAnsweredSinceTheListIsToldItIsUnappliedNotEnded)
{
    frm未应用支付与发票 w;
    w.MSFlexGrid1->setRow(rowOf(w, unknown));
    {
        Transaction t(db());
        ASSERT_TRUE(RecordAnswer(db(), unknown, {"00000501", Money::parse(u"95").value(), "2026-07-01 10:10:00", std::nullopt, {}}, false));
        t.commit();
    }
    w.Command2->click();
    EXPECT_EQ(messages_.texts(), QStringList({"该外部操作已有应答，已列为未应用，请重新查看。"}));
    EXPECT_EQ(stateOf(unknown), ActState::Unapplied);
    EXPECT_NE(rowOf(w, unknown), -1);   // listed again, as unapplied
}

// A scan payment whose rows are still open and of its amount is written on them once: a second
// list read before it was applied is told it is done; otherwise it stays for a refund.
TEST_F(UnappliedActsScreenTest, AScanPaymentIsAppliedToItsRowsOnceOrStaysForARefund)
{
    const qint64 receivable = ClaimById(db(), paid)->objects[0].id;
    frm未应用支付与发票 w, stale;
    w.MSFlexGrid1->setRow(rowOf(w, unknown));
    w.Command4->click();
    EXPECT_EQ(messages_.texts(), QStringList({"请先选择一条未应用的扫码支付！"}));

    messages_.clear();
    w.MSFlexGrid1->setRow(rowOf(w, paid));
    messages_.answer(vb::vbNo);
    w.Command4->click();
    EXPECT_EQ(messages_.texts(), QStringList({QStringLiteral("将扫码支付 HA1457380008（190.00）记入其所付的应收款（应收款 %1）吗？").arg(receivable)}));
    EXPECT_EQ(stateOf(paid), ActState::Unapplied);

    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command4->click();
    EXPECT_EQ(messages_.texts().mid(1), QStringList({"已记入其所付的应收款：在前台收款处理中打开该付款人，按[收款确定]完成收款。"}));
    const ActClaim applied = *ClaimById(db(), paid);
    EXPECT_EQ(applied.state, ActState::Done);
    EXPECT_EQ(applied.handledBy, "张敏");
    EXPECT_EQ(db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {receivable}).toString(), "HA1457380008");
    EXPECT_EQ(rowOf(w, paid), -1);

    messages_.clear();
    stale.MSFlexGrid1->setRow(rowOf(stale, paid));
    messages_.answer(vb::vbYes);
    stale.Command4->click();
    EXPECT_EQ(messages_.texts().mid(1), QStringList({"该笔扫码支付已由他人处理。"}));
    EXPECT_EQ(ClaimById(db(), paid)->handledBy, "张敏");

    // Rows changed since, or another amount than its request sent: nothing is written, the payment
    // stays listed.
    const struct {
        const char* name;
        const char* change;
        QString said;
    } refused[] = {
        {"amount", "UPDATE WYZJ SET ZJ_JE = 100 WHERE ZJ_ID = ?", "扫码支付交易单号 HA2（实收金额 95.00）所付应收款已收款、已更改或已被占用，不能应用，请在扫码支付平台退款后登记。"},
        {"sent", "UPDATE 外部操作认领 SET 申请金额 = 100 WHERE 认领ID IN (SELECT 认领ID FROM 外部操作对象 WHERE 对象ID = ?)",
         "扫码支付交易单号 HA2（实收金额 95.00）与发送金额 100.00 不符（所付应收款现合计 95.00），不能应用，请在扫码支付平台退款后登记。"},
        {"paid", "UPDATE WYZJ SET ZJ_SKRQ = '2026-07-02' WHERE ZJ_ID = ?", "扫码支付交易单号 HA2（实收金额 95.00）所付应收款已收款、已更改或已被占用，不能应用，请在扫码支付平台退款后登记。"},
        {"gone", "DELETE FROM WYZJ WHERE ZJ_ID = ?", "扫码支付交易单号 HA2（实收金额 95.00）所付应收款已收款、已更改或已被占用，不能应用，请在扫码支付平台退款后登记。"},
    };
    // A payment of 95.00 recorded unapplied for a row of its own.
    const auto unapplied = [&](qint64 receivable, const QString& orderNo) {
        const qint64 id = claim(ActKind::ScanPay, receivable, {"ws1", "run-a", "王五"});
        Transaction t(db());
        const qint64 record = db().insert("INSERT INTO 微信交易记录 (交易单号, 类型, 实收金额) VALUES (?, '微信扫码支付', 95)", {orderNo}, "ID");
        EXPECT_TRUE(RecordAnswer(db(), id, {orderNo, Money::parse(u"95").value(), "2026-07-01 10:05:00", record, {}}, false));
        t.commit();
        return id;
    };
    const auto refusedAt = [&](qint64 id, const QString& said) {
        w.列出();
        w.MSFlexGrid1->setRow(rowOf(w, id));
        messages_.clear();
        messages_.answer(vb::vbYes);
        w.Command4->click();
        EXPECT_EQ(messages_.texts().mid(1), QStringList({said}));
        EXPECT_EQ(stateOf(id), ActState::Unapplied);
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        const qint64 row95 = row("95");
        const qint64 id = unapplied(row95, "HA2");
        exec(r.change, {row95});
        refusedAt(id, r.said);
        EXPECT_TRUE(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 交易订单号 = 'HA2'").toInt() == 0);
        exec("UPDATE 外部操作认领 SET 状态 = '已处理' WHERE 认领ID = ?", {id});
    }

    // One order is used once: its number already stands on a row posted under another claim.
    waiveLedgerRule(LedgerRule::ScanOrderRows, {LedgerOrder("HA3")}, "plants one order paid under two claims");
    const qint64 posted = row("95");
    exec("UPDATE WYZJ SET 交易订单号 = 'HA3', ZJ_SKRQ = '2026-07-01' WHERE ZJ_ID = ?", {posted});
    const qint64 free = row("95");
    const qint64 again = unapplied(free, "HA3");
    refusedAt(again, "扫码支付交易单号 HA3（实收金额 95.00）所付应收款已收款、已更改或已被占用，不能应用，请在扫码支付平台退款后登记。");
    EXPECT_TRUE(db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {free}).isNull());
}

// Two workstations applying the same payment at once: the claim's lock and its conditional state
// change let one of them apply it.
TEST_F(UnappliedActsScreenTest, TwoWorkstationsApplyingOnePaymentAtOnceApplyItOnce)
{
    std::array<data::payments::UnappliedScanApply, 2> outcomes{};
    const auto threw = RunOnTwoWorkstations(connectionString(), [&](Db& on, int i) {
        outcomes[size_t(i)] = data::payments::ApplyUnappliedScanPayment(on, paid, i == 0 ? "张敏" : "李强").outcome;
    });
    EXPECT_EQ(threw, (std::array<std::string, 2>{}));
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::array{data::payments::UnappliedScanApply::Applied, data::payments::UnappliedScanApply::NotUnapplied}));
    EXPECT_EQ(stateOf(paid), ActState::Done);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 交易订单号 = 'HA1457380008'").toInt(), 1);
}

TEST_F(UnappliedActsScreenTest, AClaimEndedElsewhereMeanwhileIsSaidSo)
{
    frm未应用支付与发票 w;
    exec("UPDATE 外部操作认领 SET 状态 = '已处理', 处理人 = '李强', 处理时间 = '2026-07-01 11:00:00' WHERE 认领ID = ?", {paid});
    w.MSFlexGrid1->setRow(rowOf(w, paid));
    messages_.answerInput(QString("TK1"));
    w.Command1->click();
    EXPECT_EQ(messages_.texts().mid(1), QStringList({"该记录已由他人处理。"}));
    EXPECT_EQ(ClaimById(db(), paid)->handledBy, "李强");
    EXPECT_EQ(rowOf(w, paid), -1);
}

} // namespace
