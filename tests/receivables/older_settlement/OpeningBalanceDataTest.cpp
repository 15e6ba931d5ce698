/*
 * Checks how opening balances are read, locked and given receipts against the fixture's database.
 * The tests seed WYZQ with balances and WYSZ with receipts through plain SQL, then compare whole
 * result vectors, so row order, a missing amount and the fourth decimal all count. Appending is
 * tried first without a transaction and then inside a committed one, after which the stored rows
 * are read back in SZ_ID order.
 */
#include "../ReceivablesFixture.h"

#include "receivables/OpeningBalanceData.h"

namespace {

class OpeningBalanceDataTest : public ReceivablesFixture {
protected:
    // Returns the new QC_ID, which links receipts to the balance. A default QVariant as amount
    // stores NULL.
    qint64 addOpening(qint64 household, const QString& item, const QVariant& amount)
    {
        return db().insert("INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH) VALUES (?, ?, ?, '01')",
                           {household, item, amount}, "QC_ID");
    }
    void addReceipt(qint64 balance, const QString& amount)
    {
        exec("INSERT INTO WYSZ (QC_ID, sz_cny, SZ_szrq, SZ_Je) VALUES (?, '202501', '2025-01-10', ?)", {balance, amount});
    }
    // Dereferences the parse result unchecked, so pass nothing but valid number literals.
    static Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }
};

TEST_F(OpeningBalanceDataTest, BalancesOfAHouseholdWithTheirReceiptsByItem)
{
    const qint64 h = addHousehold("101", "甲");
    const qint64 other = addHousehold("102", "乙");
    // Inserted as 002, 001, 003, so the ids do not follow the item order that the expected list
    // demands.
    const qint64 parking = addOpening(h, "002", "50");
    const qint64 fees = addOpening(h, "001", "100");
    const qint64 none = addOpening(h, "003", QVariant());
    addOpening(other, "001", "70");
    // Three times 33.3333 is 99.9999, so rounding to two decimals or up to 100 would be noticed.
    for (const char* a : {"33.3333", "33.3333", "33.3333"}) addReceipt(fees, a);
    addReceipt(parking, "-5");

    const std::vector<OpeningBalance> all = OpeningBalancesOfHousehold(db(), h, std::nullopt);
    // A balance without an amount stays nullopt, while its received sum is a zero Money, not a
    // missing value.
    const std::vector<OpeningBalance> expected{{fees, "001", m("100"), m("99.9999")},
                                               {parking, "002", m("50"), m("-5")},
                                               {none, "003", std::nullopt, Money()}};
    EXPECT_EQ(all, expected);
    EXPECT_EQ(OpeningBalancesOfHousehold(db(), h, QString("002")), std::vector<OpeningBalance>{expected[1]});
    EXPECT_TRUE(OpeningBalancesOfHousehold(db(), h, QString("009")).empty());
}

TEST_F(OpeningBalanceDataTest, ReceiptsAreAppendedExactlyInsideTheCallersTransaction)
{
    const qint64 h = addHousehold("101", "甲");
    const qint64 fees = addOpening(h, "001", "100");
    const qint64 parking = addOpening(h, "002", "20");
    const std::vector<OpeningBalanceReceipt> receipts{{fees, "202603", "2026-03-31", m("99.9999"), "2026-03-15"},
                                                      {parking, "202603", "2026-03-31", m("-12.5"), "2026-03-15"}};
    // No transaction is open here, so the call throws. The read further down finds exactly two
    // rows, which shows that this attempt stored none.
    EXPECT_THROW(AddOpeningBalanceReceipts(db(), receipts), std::logic_error);
    {
        Transaction t(db());
        EXPECT_EQ(LockOpeningBalancesOfHousehold(db(), h, std::nullopt), OpeningBalancesOfHousehold(db(), h, std::nullopt));
        AddOpeningBalanceReceipts(db(), receipts);
        t.commit();
    }
    QStringList stored;
    for (const Row& r : db().query("SELECT QC_ID, sz_cny, SZ_szrq, SZ_Je, CZY_ID, interacted, Updatedate FROM WYSZ "
                                   "ORDER BY SZ_ID"))
        stored << QStringList{r.text("QC_ID"), r.text("sz_cny"), r.text("SZ_szrq"),
                              Money::fromVariant(r.value("SZ_Je"))->format(4), r.text("CZY_ID"), r.text("interacted"),
                              r.text("Updatedate")}
                      .join('|');
    // The gap between the two bars is CZY_ID, which reads as empty text. Formatting with four
    // decimals turns -12.5 into -12.5000.
    EXPECT_EQ(stored, QStringList({QString::number(fees) + "|202603|2026-03-31|99.9999||0|2026-03-15",
                                   QString::number(parking) + "|202603|2026-03-31|-12.5000||0|2026-03-15"}));
    EXPECT_EQ(OpeningBalancesOfHousehold(db(), h, std::nullopt)[0].received, m("99.9999"));
}

} // namespace
