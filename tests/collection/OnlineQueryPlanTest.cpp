// The online invoicing and query screens reach WYZJ, 票据 and 票据开票数据 only through an index:
// the order list, an order's receivables, the paper and no-print saves with their postings, and
// the payment query's read in each of its orders.
#include "OnlineScreenFixture.h"
#include "QueryPlanWatch.h"
#include "RecordingPrinters.h"

#include "collection/online/frm线上收费查询.h"

namespace {

class OnlineQueryPlanTest : public OnlineScreenFixture {
protected:
    void SetUp() override
    {
        OnlineScreenFixture::SetUp();
        if (onPostgres()) GTEST_SKIP() << "query plans are checked on SQLite";
    }
};

TEST_F(OnlineQueryPlanTest, BothScreensUseIndexes)
{
    stockBook({"1", "2", "3"});
    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    paidOrder("A1", wang, {"100", "50"});
    paidOrder("A2", li, {"100"});
    PlanWatch watch(db());
    ASSERT_TRUE(watch.attached());
    {
        frm线上收费开票处理 w;
        auto owned = std::make_unique<RecordingPrinters>();
        RecordingPrinters* printers = owned.get();
        w.SetReceiptPrinters(std::move(owned));
        choose(w, "01 阳光花园");
        w.Combo7->setListIndex(0);
        clickCell(w.MSFlexGrid1, 1, 6, [&] { w.MSFlexGrid1_Click(); });   // the detail panel
        // A1 without printing.
        clickCell(w.MSFlexGrid1, 1, 4, [&] { w.MSFlexGrid1_Click(); });
        w.Option3[2]->setChecked(true);
        messages_.answer(vb::vbYes);
        w.Command3->click();
        w.Combo3->setListIndex(0);
        w.Combo3_Click();
        w.Combo5->setListIndex(0);
        messages_.answer(vb::vbYes);
        w.Command16->click();
        ASSERT_EQ(value("SELECT count(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt(), 2);
        // A2 on paper.
        clickCell(w.MSFlexGrid1, 1, 4, [&] { w.MSFlexGrid1_Click(); });
        w.Option3[1]->setChecked(true);
        printers->whilePrinting = [&] {
            exec("UPDATE 票据 SET 开票日期 = '2024-05-06' WHERE 入库单编号 = 'RK1' AND 票据编号 = '2'");
            printers->reply = {"RK1", "2", value("SELECT ID FROM 票据 WHERE 票据编号 = '2'").toLongLong(), {}};
        };
        messages_.answer(vb::vbYes);
        w.Command3->click();
        ASSERT_EQ(value("SELECT count(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt(), 3);
    }
    frm线上收费查询 q;
    q.DTPicker1->setDate({2024, 5, 1});
    q.Check1->click();
    for (QRadioButton* sort : q.Option1) sort->click();
    ASSERT_EQ(q.MSFlexGrid1->rows(), 5);
    // The query reads on a connection of its own: its reads again here, where the watch sees them.
    const QString last = q.DTPicker2->date().toString(Qt::ISODate);
    for (online::PaymentSort sort : {online::PaymentSort::PaidAtAscending, online::PaymentSort::PaidAtDescending,
                                     online::PaymentSort::ByItem, online::PaymentSort::ByAddress})
        EXPECT_EQ(online::OnlinePayments(db(), q.选中小区(), "2024-05-01", last, sort).size(), 3u);
    EXPECT_TRUE(watch.unindexedScans().isEmpty()) << watch.unindexedScans().join("\n").toStdString();
    EXPECT_EQ(watch.watchedTablesSeen(), (QSet<QString>{"票据", "票据开票数据", "WYZJ"}));
}

} // namespace
