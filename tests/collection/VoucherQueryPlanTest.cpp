// The gathering, the list and the void reach 票据, 票据开票数据 and WYZJ only through an index.
#include "IncomeGatheringFixture.h"
#include "QueryPlanWatch.h"

#include "data/vouchers/VoucherData.h"

namespace {

using namespace data::vouchers;

class VoucherQueryPlanTest : public IncomeGatheringFixture {
protected:
    void SetUp() override
    {
        IncomeGatheringFixture::SetUp();
        // A skip in SetUp also keeps the test body from running, so neither the rows below nor the
        // watch is needed on PostgreSQL.
        if (onPostgres()) GTEST_SKIP() << "query plans are checked on SQLite";
        // The rows differ on purpose: returned, with a daily line, plain, and exchanged with
        // voucher numbers already set. The ZZ receipt belongs to a format of the department's own.
        receiptWithLine("B1", "0001", "106", "6", {{"退票日期", "2016-06-12"}});
        dailyLine(receipt("B1", "0002", "100", "0"), "201606", "100", 0);
        receiptWithLine("B2", "001", "10", "0");
        receiptWithLine("B1", "0003", "53", "3", {{"内换日期", "2016-06-12"}, {"收款凭证编号", "I1"}, {"税额凭证编号", "I1"}});
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D1', '自制', 'ZZ', 0)");
        receiptWithLine("ZZ", "1", "5", "0");
    }
};

TEST_F(VoucherQueryPlanTest, GatheringListAndVoidUseIndexes)
{
    // Attached before the first call, as statements run earlier would go unseen.
    PlanWatch watch(db());
    ASSERT_TRUE(watch.attached());
    IncomeGatheringRequest req = cash();
    req.fee = IncomeFeeAccount{"F1", "手续费"};
    req.feeValue = *Decimal::parse(u"0.006");
    const IncomeGathering g = GatherIncomeVoucher(db(), req);
    EXPECT_FALSE(g.pages.empty());
    ListVouchers(db(), {"D1", VoucherListFilter::Default, QDate(2016, 6, 15), {}, {}});
    VoucherRecord v;
    v.deptCode = "D1";
    v.date = QDate(2016, 6, 15);
    v.paymentMethod = "现金";
    // Each voucher is committed before the voids, which look it up by the id returned here.
    Transaction t(db());
    const AddedVoucher added = AddVoucher(db(), v);
    t.commit();
    VoucherRecord transfer = v;
    transfer.kind = VoucherKind::Transfer;
    Transaction t2(db());
    const AddedVoucher addedTransfer = AddVoucher(db(), transfer);
    t2.commit();
    EXPECT_EQ(VoidVoucher(db(), added.id, QDate(2016, 6, 15)), VoucherChange::Done);
    EXPECT_EQ(VoidVoucher(db(), addedTransfer.id, QDate(2016, 6, 15)), VoucherChange::Done);
    EXPECT_TRUE(watch.unindexedScans().isEmpty()) << watch.unindexedScans().join("\n").toStdString();
    // Guards against an empty pass: without statements on these three tables the list of unindexed
    // scans would be empty too.
    EXPECT_EQ(watch.watchedTablesSeen(), (QSet<QString>{"票据", "票据开票数据", "WYZJ"}));
}

} // namespace
