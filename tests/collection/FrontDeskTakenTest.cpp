#include "FrontDeskFixture.h"
#include "PlantedClaims.h"

#include "platform/db/Db.h"

// Selecting reserves nothing: another workstation may collect or split a selected receivable
// meanwhile, and the re-read of the selected ids names those rows before anything is posted.
class FrontDeskTakenTest : public FrontDeskFixture {
protected:
    // The desk on the household's receivables, a receipt type chosen.
    std::unique_ptr<frm前台收款处理> listed(qint64 b, qint64 r, qint64 h)
    {
        auto w = open();
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
        w->Combo2->setListIndex(1);
        return w;
    }
    static void click(frm前台收款处理& w, int row)
    {
        w.MSFlexGrid1->setRow(row);
        w.MSFlexGrid1->setCol(3);
        w.MSFlexGrid1_Click();
    }
};

TEST_F(FrontDeskTakenTest, RowsTakenByAnotherWorkstationAreNamedAndThePayerReloaded)
{
    item("01", "物业费");
    const qint64 b = building("甲路1");
    const qint64 r = room(b, "101");
    const qint64 h = household(r, "王一");
    std::vector<qint64> ids;
    for (const char* month : {"202401", "202402", "202403", "202404"}) ids.push_back(receivable(h, "01", month, "33.3333"));
    auto w = listed(b, r, h);
    for (int row : {1, 2, 3}) click(*w, row);
    // The exact sum of three 33.3333, not three rounded amounts.
    EXPECT_EQ(w->Text1[0]->text(), "100.00");
    EXPECT_EQ(w->SelectedTotal(), Money::fromRaw(999999));
    EXPECT_FALSE(w->ReportTakenReceivables());
    EXPECT_TRUE(messages_.shown().empty());

    {
        auto other = Db::open(connectionString());
        other->exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-01', 发票号码 = 'B7' WHERE ZJ_ID = ?", {ids[0]});
        other->exec("UPDATE WYZJ SET ZJ_JE = 20 WHERE ZJ_ID = ?", {ids[1]});
        other->exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '01', '202402', 13.3333)", {h});
    }
    EXPECT_TRUE(w->ReportTakenReceivables());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text,
              "下列应收款已被收取或已被修改，请重新选择：\n物业费 202401 33.3333\n物业费 202402 33.3333");
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    // Reloaded: the rest listed, none selected.
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"20", "13.3333", "33.3333", "33.3333"}));
    EXPECT_TRUE(w->SelectedReceivables().empty());
    EXPECT_EQ(w->Text1[0]->text(), "0");
}

TEST_F(FrontDeskTakenTest, RowsAPostingFindsClaimedAreNamedWithTheClaim)
{
    item("01", "物业费");
    const qint64 b = building("甲路1");
    const qint64 r = room(b, "101");
    const qint64 h = household(r, "王一");
    receivable(h, "01", "202401", "30");
    const qint64 second = receivable(h, "01", "202402", "40");
    auto w = listed(b, r, h);
    for (int row : {1, 2}) click(*w, row);
    // Claimed by an e-invoice request at another desk after the cashier selected it: the posting's
    // lock passes it over as taken, and the message says who holds it.
    PlantClaim(*Db::open(connectionString()), data::claims::ActObject::receivable(second), data::claims::ActKind::EInvoice);
    EXPECT_TRUE(w->ReportTakenReceivables({second}, QString()));
    ASSERT_EQ(messages_.shown().size(), 1u);
    const QString text = messages_.shown()[0].text;
    EXPECT_TRUE(text.startsWith("下列应收款正由外部操作占用，待其了结后方可收款：\n物业费 202402 40 电子发票（工作站：ws2，经办人：李强"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("202401"));
}

// A click on a row a claim holds is refused, the cashier's selection kept; once the claim has
// ended, the next click reads the list again without its mark, and the row is selected like any other.
TEST_F(FrontDeskTakenTest, AClaimedRowLosesItsMarkOnceTheClaimEnds)
{
    item("01", "物业费");
    const qint64 b = building("甲路1");
    const qint64 r = room(b, "101");
    const qint64 h = household(r, "王一");
    receivable(h, "01", "202401", "30");
    const qint64 held = receivable(h, "01", "202402", "40");
    auto planter = Db::open(connectionString());
    const qint64 claim = PlantClaim(*planter, data::claims::ActObject::receivable(held), data::claims::ActKind::EInvoice);
    ASSERT_NE(claim, 0);
    auto w = listed(b, r, h);
    const auto marked = [&](int row) { return w->MSFlexGrid1->textMatrix(row, 7).contains("占用中】"); };
    ASSERT_TRUE(marked(2));
    click(*w, 1);
    messages_.clear();
    click(*w, 2);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(marked(2));
    ASSERT_EQ(w->SelectedReceivables().size(), 1u);

    {
        Transaction t(*planter);
        data::claims::RecordAnswer(*planter, claim, {"E1", Money::fromRaw(400000), {}, {}, {}}, true);
        t.commit();
    }
    ASSERT_EQ(data::claims::ClaimById(*planter, claim)->state, data::claims::ActState::Done);
    // Another desk added a row meanwhile: the new reading shows it.
    planter->exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '01', '202403', 50)", {h});
    messages_.clear();
    click(*w, 2);
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"30", "40", "50"}));
    EXPECT_TRUE(w->SelectedReceivables().empty());
    click(*w, 2);
    ASSERT_EQ(w->SelectedReceivables().size(), 1u);
    EXPECT_EQ(w->SelectedReceivables()[0].ZJ_ID, held);
}
