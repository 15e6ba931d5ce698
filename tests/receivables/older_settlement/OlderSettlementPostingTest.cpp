/*
 * Posts classified settlements to the database and reads back what was written. A test adds rows
 * and opening balances, takes a snapshot with classified(), may change the tables behind it, and
 * hands the snapshot to PostOlderSettlement. The outcome is Done, or Changed or OnReceipt with the
 * rows concerned and nothing written. Tests that expect no writing compare everything() from just
 * before and just after the posting.
 */
#include "OlderSettlementFixture.h"

namespace {

class OlderSettlementPostingTest : public OlderSettlementFixture {
protected:
    // S March, A May: 补收, 结账, 退款, 调整, 删除 and a settled row, and three opening balances.
    void addEveryClass()
    {
        collect = addRow("001", "202601", "100");
        close = addRow("001", "202602", "100", "2026-02-03");
        refund = addRow("001", "202603", "100", "2026-03-02");
        adjust = addRow("001", "202604", "100");
        remove = addRow("001", "202605", "100");
        // Unpaid and before S, so it would be 补收 without its settlement date; it shows that the
        // date alone keeps a row out of the posting.
        settled = addRow("001", "202512", "100", "", "2025-12-31");
        // The remainders are 300 - 100 = 200 to collect, 50 - 50 = 0, and 20 - 32.5 = -12.5 to
        // refund.
        owed = addOpening("001", "300");
        addReceipt(owed, "100");
        even = addOpening("002", "50");
        addReceipt(even, "50");
        over = addOpening("003", "20");
        addReceipt(over, "32.5");
    }
    QStringList receiptsAdded()
    {
        QStringList out;
        // addReceipt books its receipts under 202501, so leaving that month out keeps the receipts
        // that the posting added. The posting uses the month of the settlement date, here 202603.
        for (const Row& r : db().query("SELECT QC_ID, sz_cny, SZ_szrq, SZ_Je, Updatedate FROM WYSZ WHERE sz_cny <> '202501' "
                                       "ORDER BY SZ_ID"))
            out << QStringList{r.text("QC_ID"), r.text("sz_cny"), r.text("SZ_szrq"),
                               Money::fromVariant(r.value("SZ_Je"))->toString(), r.text("Updatedate")}
                       .join('|');
        return out;
    }
    // What another workstation does between the classification and the posting.
    void changeMeanwhile(int which)
    {
        // The numbers are those of the `change` field in the test of changed rows and balances.
        // Cases 0 to 2 touch WYZJ, 3 and the default touch the opening balances. It needs the ids
        // set by addEveryClass().
        switch (which) {
        case 0: exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-14 09:00:00' WHERE ZJ_ID = ?", {collect}); break;
        case 1: exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {adjust}); break;
        case 2: addRow("002", "202601", "30"); break;
        case 3: {
            auto other = Db::open(connectionString());
            other->exec("INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je) VALUES (?, '202602', '2026-02-01', 1)", {owed});
            break;
        }
        default: addOpening("004", "10");
        }
    }
    // The line a posted receipt should give: month and day come from the settlement date, the last
    // field from the posting's `today`.
    QString receipt(qint64 balance, const char* amount)
    {
        return QString::number(balance) + "|202603|2026-03-31|" + amount + "|2026-03-15";
    }

    qint64 collect = 0, close = 0, refund = 0, adjust = 0, remove = 0, settled = 0;
    qint64 owed = 0, even = 0, over = 0;
};

TEST_F(OlderSettlementPostingTest, EachClassWritesItsColumnsAndOpeningBalancesTheirRemainder)
{
    addEveryClass();
    // Kept from before the posting, since the settled row must come out with every compared column
    // unchanged.
    const QString settledBefore = written(settled);
    const OlderPostingOutcome out = PostOlderSettlement(db(), classified());
    EXPECT_EQ(out.kind, OlderPostingOutcome::Done);
    // ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, 收款人ID, CZY_ID, interacted, updatedate
    EXPECT_EQ(written(collect), "2026-05-10|2026-03-31|2026-05-10||1001||0|2026-03-15");
    EXPECT_TRUE(db().scalar("SELECT 收入 FROM WYZJ WHERE ZJ_ID = ?", {collect}).isNull());   // left alone
    // A row already paid gets its settlement and adjustment dates but no collector: 收款人ID is
    // filled where the posting itself collects or refunds.
    EXPECT_EQ(written(close), "2026-02-03|2026-03-31|2026-05-10||||0|2026-03-15");
    // The payment date stays; the refund is recorded beside it in ZJ_TKRQ with the adjustment
    // date.
    EXPECT_EQ(written(refund), "2026-03-02|2026-03-31|2026-05-10|2026-05-10|1001||0|2026-03-15");
    EXPECT_EQ(written(adjust), "|2026-03-31|2026-05-10||||0|2026-03-15");
    EXPECT_EQ(written(remove), "gone");
    EXPECT_EQ(written(settled), settledBefore);
    // The balance received in full gets no receipt, and the overpaid one gets a negative receipt
    // that brings 32.5 back to 20.
    EXPECT_EQ(receiptsAdded(), QStringList({receipt(owed, "200.00"), receipt(over, "-12.50")}));

    // Classified again, every row left is settled and every opening balance received in full.
    const OlderSettlementPosting again = classified();
    // Guards against posting twice: a second run over the same household finds nothing left to
    // collect, refund or delete.
    for (OlderClass c : again.classification.rows) EXPECT_EQ(c, OlderClass::Settled);
    for (const OlderOpeningLine& l : again.classification.openings) EXPECT_EQ(l.cls, OlderClass::Settled);
}

TEST_F(OlderSettlementPostingTest, ClearingOptionsLeaveRowsUnpaidOrUnrefunded)
{
    struct Case {
        bool collectOn;
        bool refundOn;
        const char* collected;
        const char* refunded;
        int receipts;
    };
    // An option that is off does not keep a row out of the settlement. The row still gets ZJ_JZRQ
    // and ZJ_TZRQ, but no payment or refund date and no collector. With collection on, both
    // opening receipts are written, 200 and -12.5; with it off, none.
    const std::vector<Case> cases{
        {false, true, "|2026-03-31|2026-05-10||||0|2026-03-15",
         "2026-03-02|2026-03-31|2026-05-10|2026-05-10|1001||0|2026-03-15", 0},
        // Opening refunds follow "补收清账" alone.
        {true, false, "2026-05-10|2026-03-31|2026-05-10||1001||0|2026-03-15",
         "2026-03-02|2026-03-31|2026-05-10||||0|2026-03-15", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collectOn ? "退款 not cleared" : "补收 not cleared");
        // Each case starts from empty tables, receipts going before the balances they point to.
        // addEveryClass() then stores the new ids in the members that written() is called with.
        exec("DELETE FROM WYZJ");
        exec("DELETE FROM WYSZ");
        exec("DELETE FROM WYZQ");
        addEveryClass();
        // classified() leaves both options at their defaults, and the first test shows these to
        // collect and refund.
        OlderSettlementPosting p = classified();
        p.collect = c.collectOn;
        p.refund = c.refundOn;
        EXPECT_EQ(PostOlderSettlement(db(), p).kind, OlderPostingOutcome::Done);
        EXPECT_EQ(written(collect), c.collected);
        EXPECT_EQ(written(refund), c.refunded);
        EXPECT_EQ(receiptsAdded().size(), c.receipts);
    }
}

TEST_F(OlderSettlementPostingTest, RowsOrBalancesChangedSinceTheClassificationWriteNothing)
{
    struct Case {
        const char* name;
        int change;
        int rowsNamed;
        int openingsNamed;
    };
    // A row or balance that was added or deleted is named just like one that was modified, so the
    // posting has to compare the whole set and not merely the rows it is about to write.
    const std::vector<Case> cases{
        {"a row paid at the front desk", 0, 1, 0},
        {"a row deleted", 1, 1, 0},
        {"a row added", 2, 1, 0},
        {"a receipt against an opening balance from a second workstation", 3, 0, 1},
        {"an opening balance added", 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM WYZJ");
        exec("DELETE FROM WYSZ");
        exec("DELETE FROM WYZQ");
        addEveryClass();
        const OlderSettlementPosting p = classified();
        changeMeanwhile(c.change);
        // Taken after the other workstation's change, so that any difference found later comes
        // from the posting.
        const QStringList before = everything();
        const OlderPostingOutcome out = PostOlderSettlement(db(), p);
        EXPECT_EQ(out.kind, OlderPostingOutcome::Changed);
        EXPECT_EQ(int(out.changedRows.size()), c.rowsNamed);
        EXPECT_EQ(int(out.changedOpenings.size()), c.openingsNamed);
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(OlderSettlementPostingTest, RowsOnAReceiptAreNeitherCollectedNorDeleted)
{
    // Unpaid and before S, this is 补收, and the next row, at 202606 past A, is 删除. Both already
    // carry an invoice number, which blocks collecting as well as deleting.
    const qint64 preIssued = addRow("001", "202601", "100", "", "", "0000123");
    const qint64 later = addRow("001", "202606", "100", "", "", "0000124");
    addRow("001", "202603", "100", "2026-03-01", "", "0000125");   // 退款: paid with its receipt, allowed
    // Has no receipt and could be posted by itself, but the refusal covers the whole household and
    // it must stay unchanged too.
    addRow("001", "202604", "100");
    const QStringList before = everything();
    const OlderPostingOutcome out = PostOlderSettlement(db(), classified());
    EXPECT_EQ(out.kind, OlderPostingOutcome::OnReceipt);
    ASSERT_EQ(out.onReceipt.size(), 2u);
    EXPECT_EQ(out.onReceipt[0].id, preIssued);
    EXPECT_EQ(out.onReceipt[1].id, later);
    EXPECT_EQ(everything(), before);
}

TEST_F(OlderSettlementPostingTest, AFailurePartWayLeavesNothingWritten)
{
    addEveryClass();
    // The trigger comes after addEveryClass(), whose own receipts are inserts into WYSZ and would
    // fail on it.
    failInserts("WYSZ");
    const QStringList before = everything();
    EXPECT_ANY_THROW(PostOlderSettlement(db(), classified()));
    // Includes WYZJ, so changes to receivables must be undone when a receipt insert fails.
    EXPECT_EQ(everything(), before);
}

TEST_F(OlderSettlementPostingTest, OneItemIsSettledWithoutTouchingTheOthers)
{
    const qint64 fee = addRow("001", "202601", "33.3333");
    const qint64 fee2 = addRow("001", "202602", "33.3333");
    const qint64 parking = addRow("002", "202601", "40");
    const qint64 feeOpening = addOpening("001", "33.3333");
    addOpening("002", "70");
    const QString parkingBefore = written(parking);
    const OlderSettlementPosting p = classified("2026-03-31", "2026-05-10", QString("001"));
    EXPECT_EQ(p.rows.size(), 2u);
    // Two amounts of 33.3333 give 66.6666; rounding each to cents first would give 66.66.
    EXPECT_EQ(p.classification.totals.collectAmount, m("66.6666"));
    EXPECT_EQ(PostOlderSettlement(db(), p).kind, OlderPostingOutcome::Done);
    EXPECT_EQ(written(fee), "2026-05-10|2026-03-31|2026-05-10||1001||0|2026-03-15");
    EXPECT_EQ(written(fee2), written(fee));
    EXPECT_EQ(written(parking), parkingBefore);
    // The posting added a receipt for the full 33.3333, while the balance of item 002 still has
    // nothing received.
    EXPECT_EQ(OpeningBalancesOfHousehold(db(), household, QString("001"))[0].received, m("33.3333"));
    EXPECT_EQ(OpeningBalancesOfHousehold(db(), household, QString("002"))[0].received, Money());
    (void)feeOpening;
}

} // namespace
