// The desk's receivables list and the list of unapplied payments read again on the replay tick
// and after an act ended a claim, with what the cashier ticked and typed kept.
#include "ScanPayFixture.h"

#include "collection/outside_acts/frm未应用支付与发票.h"
#include "data/claims/OutsideActs.h"
#include "platform/FlexGrid.h"
#include "shell/Globals.h"

#include <QApplication>

namespace {

class DeskListRereadTest : public ScanPayFixture {
protected:
    // The list's row of a receivable, 0 when it is not listed.
    static int rowOf(const frm前台收款处理& w, qint64 id)
    {
        for (size_t i = 0; i < w.mSession.listed().size(); ++i)
            if (w.mSession.listed()[i].receivable.ZJ_ID == id) return int(i) + 1;
        return 0;
    }
    static QString remarkOf(const frm前台收款处理& w, qint64 id) { return w.MSFlexGrid1->textMatrix(rowOf(w, id), 7); }
    static QString stateOf(const frm未应用支付与发票& list, qint64 claim)
    {
        for (size_t i = 0; i < list.acts().size(); ++i)
            if (list.acts()[i].id == claim) return list.MSFlexGrid1->textMatrix(int(i) + 1, 2);
        return QString();
    }
};

TEST_F(DeskListRereadTest, TheReplayTickReadsTheListsAgainKeepingTicksAndLines)
{
    auto w = openOnHousehold(b, r, h, {});
    frm未应用支付与发票 acts;
    w->MSFlexGrid1->setRow(rowOf(*w, fee));
    w->MSFlexGrid1->setCol(3);
    w->MSFlexGrid1_Click();
    ASSERT_EQ(w->mSession.selectedIds(), std::vector<qint64>{fee});
    EditLine(*w, 1, [](data::receipts::DraftLine& l) { l.summary = "二〇二四年一月物业费（手写）"; });
    const auto lines = w->mSession.draft().lines;

    // Another desk claims 水费 for a scan and posts the other 物业费.
    const auto claimed = data::receivables::ClaimForScanPayment(db(), {{{water, *Money::parse(u"30")}}, "李强", 60, *Money::parse(u"30")});
    ASSERT_TRUE(std::holds_alternative<qint64>(claimed));
    const qint64 claim = std::get<qint64>(claimed);
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-06 09:00:00', 收款方式 = '现金', 收款人 = '李强' WHERE ZJ_ID = ?", {other});
    EXPECT_NE(rowOf(*w, other), 0) << "nothing read yet";

    ASSERT_TRUE(ReplayJournalWhenIdle());
    EXPECT_EQ(rowOf(*w, other), 0);
    EXPECT_TRUE(remarkOf(*w, water).contains("请求可能仍在进行")) << remarkOf(*w, water).toStdString();
    EXPECT_EQ(stateOf(acts, claim), "进行中");
    EXPECT_EQ(w->mSession.selectedIds(), std::vector<qint64>{fee});
    EXPECT_EQ(w->MSFlexGrid1->cellPicture(rowOf(*w, fee), 1).cacheKey(), w->Image2->pixmap().cacheKey());
    EXPECT_EQ(w->Text1[0]->text(), "50.00");
    ASSERT_EQ(w->mSession.draft().lines.size(), lines.size());
    EXPECT_EQ(w->mSession.draft().lines[0].summary, lines[0].summary);
    EXPECT_EQ(w->MSFlexGrid2->rows(), int(lines.size()) + 1);

    // Its request can no longer be in flight: the next tick says so.
    pastDeadline(db());
    ASSERT_TRUE(ReplayJournalWhenIdle());
    EXPECT_TRUE(remarkOf(*w, water).contains("扫码支付"));
    EXPECT_FALSE(remarkOf(*w, water).contains("请求可能仍在进行")) << remarkOf(*w, water).toStdString();
    EXPECT_EQ(stateOf(acts, claim), "在途");
    EXPECT_EQ(w->mSession.selectedIds(), std::vector<qint64>{fee});

    // A ticked row taken meanwhile leaves the list as it is: the confirmation names it.
    exec("UPDATE WYZJ SET ZJ_JE = 55 WHERE ZJ_ID = ?", {fee});
    const QString waterRemark = remarkOf(*w, water);
    data::claims::Release(db(), claim, "李强", QString());
    ASSERT_TRUE(ReplayJournalWhenIdle());
    EXPECT_EQ(remarkOf(*w, water), waterRemark);
    EXPECT_EQ(w->mSession.selectedIds(), std::vector<qint64>{fee});
}

// A claim ended here (released from the list of unapplied payments) is read again on both lists
// as soon as the program is idle, not at the next tick.
TEST_F(DeskListRereadTest, AnEndedClaimIsReadAgainOnceIdle)
{
    const auto claimed = data::receivables::ClaimForScanPayment(db(), {{{water, *Money::parse(u"30")}}, "李强", 60, *Money::parse(u"30")});
    ASSERT_TRUE(std::holds_alternative<qint64>(claimed));
    const qint64 claim = std::get<qint64>(claimed);
    pastDeadline(db());
    auto w = openOnHousehold(b, r, h, {});
    frm未应用支付与发票 acts;
    ASSERT_TRUE(remarkOf(*w, water).contains("扫码支付"));
    ASSERT_FALSE(stateOf(acts, claim).isEmpty());

    ASSERT_EQ(data::claims::Release(db(), claim, "李强", QString()), data::claims::ReleaseOutcome::Released);
    EXPECT_TRUE(remarkOf(*w, water).contains("扫码支付")) << "read later, once idle";
    // Two turns of the event loop: the writer's word reaches this thread, which then reads again.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(remarkOf(*w, water).contains("扫码支付")) << remarkOf(*w, water).toStdString();
    EXPECT_TRUE(stateOf(acts, claim).isEmpty());
}

} // namespace
