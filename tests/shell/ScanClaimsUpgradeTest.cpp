// The scan requests of an older program (扫码支付申请, 扫码支付占用) become claims of the one owner
// of outside acts on upgrade: how each ended is kept, an open one keeps its holds and is held by any
// run of its workstation, and its request can no longer be in flight.
#include "DbFixture.h"

#include "data/claims/OutsideActs.h"
#include "platform/db/Schema.h"
#include "SchemaScriptsBefore.h"
#include "shell/SchemaScripts.h"

namespace {

constexpr int kScanClaimsStep = 561;

} // namespace

class ScanClaimsUpgradeTest : public DbFixture {};

TEST_F(ScanClaimsUpgradeTest, OpenRequestsKeepTheirHoldsAndEndedOnesHowTheyEnded)
{
    using namespace data::claims;
    auto conn = Db::open(emptyDatabase("older"));
    upgradeSchema(*conn, scriptsBefore(kScanClaimsStep));
    const auto request = [&](const char* state, const QVariant& order, const QVariant& by) {
        return conn->insert("INSERT INTO 扫码支付申请 (工作站, 收款人, 申请时间, 金额, 渠道, 状态, 交易单号, 处理人, 处理时间)"
                            " VALUES ('ws1', '张敏', '2024-05-06 09:00:00', 80, '微信', ?, ?, ?, ?)",
                            {state, order, by, by.isNull() ? QVariant() : QVariant("2024-05-06 10:00:00")}, "申请ID");
    };
    const qint64 record = conn->insert("INSERT INTO 微信交易记录 (交易单号, 类型, 实收金额) VALUES ('J1', '微信扫码支付', 80)", {}, "ID");
    request("已支付", "J1", {});
    request("已释放", {}, "李强");
    request("失败", {}, {});
    const qint64 waiting = request("等待", {}, {});
    const qint64 unknown = request("不明", {}, {});
    for (const auto& [zj, claim] : {std::pair{11, waiting}, {12, waiting}, {13, unknown}})
        conn->exec("INSERT INTO 扫码支付占用 (ZJ_ID, 申请ID) VALUES (?, ?)", {zj, claim});

    upgradeSchema(*conn, shellSchemaScripts());
    EXPECT_FALSE(conn->tableExists("扫码支付申请"));
    EXPECT_FALSE(conn->tableExists("扫码支付占用"));
    const std::vector<ActClaim> claims = ClaimsOfKind(
        *conn, ActKind::ScanPay,
        {ActState::InFlight, ActState::Unknown, ActState::Done, ActState::Failed, ActState::Released, ActState::Unapplied});
    ASSERT_EQ(claims.size(), 5u);
    EXPECT_EQ(claims[0].state, ActState::Done);
    EXPECT_EQ(claims[0].answerNumber, "J1");
    EXPECT_EQ(claims[0].answerRecordId, record);
    EXPECT_EQ(claims[0].answerAmount, Money::fromInteger(80));
    EXPECT_EQ(claims[1].state, ActState::Released);
    EXPECT_EQ(claims[1].handledBy, "李强");
    EXPECT_EQ(claims[2].state, ActState::Failed);
    EXPECT_EQ(claims[3].state, ActState::InFlight);
    EXPECT_EQ(claims[4].state, ActState::Unknown);
    for (const ActClaim& c : claims) {
        EXPECT_EQ(c.holder.workstation, "ws1");
        EXPECT_EQ(c.holder.by, "张敏");
        EXPECT_EQ(c.at, "2024-05-06 09:00:00");
        EXPECT_FALSE(c.inFlight);
    }
    EXPECT_EQ(claims[3].objects, Receivables({11, 12}));
    EXPECT_EQ(claims[4].objects, Receivables({13}));
    EXPECT_EQ(ClaimedIds(*conn, ObjectKind::Receivable, {11, 12, 13, 14}), (std::vector<qint64>{11, 12, 13}));
    // Any run of that workstation holds them; a release needs no wait.
    EXPECT_TRUE(claims[3].heldBy({"ws1", "a-later-run", "王五"}));
    EXPECT_FALSE(claims[3].heldBy({"ws2", "a-later-run", "王五"}));
    EXPECT_EQ(Release(*conn, claims[3].id, "李强"), ReleaseOutcome::Released);
    EXPECT_EQ(ClaimedIds(*conn, ObjectKind::Receivable, {11, 12, 13}), std::vector<qint64>{13});
}

// Scan claims made before the amount sent was kept: an applied one sent what it took, any other
// what its receivables come to at the upgrade; the receivables keep no amount of their own, so a
// payment applied later takes them at their amounts then. Other kinds send no amount.
TEST_F(ScanClaimsUpgradeTest, ClaimsMadeBeforeTheAmountSentWasKeptSentWhatTheirRowsCameTo)
{
    using namespace data::claims;
    auto conn = Db::open(emptyDatabase("older"));
    upgradeSchema(*conn, scriptsBefore(590));
    const auto row = [&](const char* amount) {
        return conn->insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, '01', '202405', ?)", {amount}, "ZJ_ID");
    };
    const auto claim = [&](const char* kind, const char* state, const QVariant& answered, const std::vector<qint64>& rows) {
        const qint64 id = conn->insert("INSERT INTO 外部操作认领 (类别, 工作站, 运行ID, 申请时间, 截止时间, 状态, 应答金额)"
                                       " VALUES (?, 'ws1', '', '2024-05-06 09:00:00', '2024-05-06 09:02:00', ?, ?)",
                                       {kind, state, answered}, "认领ID");
        for (const qint64 r : rows)
            conn->exec("INSERT INTO 外部操作对象 (认领ID, 对象类别, 对象ID, 对象键) VALUES (?, '应收款', ?, '')", {id, r});
        return id;
    };
    const qint64 applied = claim("扫码支付", "已完成", 80, {row("50"), row("30")});
    const qint64 unapplied = claim("扫码支付", "未应用", 70, {row("45.5"), row("24.5")});
    const qint64 open = claim("扫码支付", "不明", {}, {row("12.345")});
    const qint64 exported = claim("税控导出", "在途", {}, {row("10")});

    upgradeSchema(*conn, shellSchemaScripts());
    EXPECT_EQ(ClaimById(*conn, applied)->amountSent, Money::fromInteger(80));
    EXPECT_EQ(ClaimById(*conn, unapplied)->amountSent, Money::fromInteger(70));
    EXPECT_EQ(ClaimById(*conn, open)->amountSent, Money::parse(u"12.345"));
    EXPECT_EQ(ClaimById(*conn, exported)->amountSent, std::nullopt);
    for (const ActObject& o : ClaimById(*conn, unapplied)->objects) EXPECT_EQ(o.amount, std::nullopt);
}
