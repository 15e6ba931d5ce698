// The front desk's session without a window: the selection by receivable id, the receipt lines
// it makes under a receipt type's rules, the payment method's lock around a scan payment, and
// what a posted collection and another payer leave.
#include "collection/frontdesk/DeskSession.h"

#include <gtest/gtest.h>

namespace {

Money dsMoney(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

DeskListedRow dsRow(qint64 id, const QString& item, const QString& month, const char* amount)
{
    ListedReceivable r;
    r.ZJ_ID = id;
    r.itemCode = item == QStringLiteral("物业费  ") ? QStringLiteral("01") : QStringLiteral("02");
    r.itemName = item.trimmed();
    r.month = month;
    r.amount = dsMoney(amount);
    r.amountText = QString::fromLatin1(amount);
    return {r, item};
}

// Two months of one item and price, a third month at another price, and another item.
std::vector<DeskListedRow> dsFourRows()
{
    return {dsRow(11, "物业费  ", "202401", "100"), dsRow(12, "物业费  ", "202402", "100"),
            dsRow(13, "物业费  ", "202403", "120"), dsRow(14, "水费  ", "202401", "35.5")};
}

DeskLineRules dsRules(int limit = 200, bool fixedValue = false)
{
    DeskLineRules r;
    r.lineLimit = limit;
    r.fixedValue = fixedValue;
    r.settingsOf = [](const QString& code) {
        drafts::ItemTaxSettings s;
        s.rate = code == QStringLiteral("01") ? *Decimal::parse(u"0.06") : Decimal();
        return s;
    };
    return r;
}

// Each line as "item|summary|quantity|amount|receivable line".
QStringList dsLines(const DeskSession& s)
{
    QStringList out;
    for (const auto& l : s.draft().lines)
        out << QStringList{l.item.trimmed(), l.summary, l.quantity ? l.quantity->toString() : QString(),
                           l.amount ? l.amount->toString() : QString(), l.fromReceivables ? "1" : "0"}
                   .join('|');
    return out;
}

// A click as the window hands it on: the lines, then the mark, then the line's summary.
bool dsSelect(DeskSession& s, size_t index, bool selected, const DeskLineRules& rules)
{
    int line = 0;
    if (!s.changeLines(index, selected, rules, line)) return false;
    s.setSelected(index, selected);
    if (line > 0) s.summarise(line);
    return true;
}

std::vector<qint64> dsIds(std::initializer_list<qint64> l) { return l; }

TEST(DeskSessionTest, SelectingJoinsLinesByItemAndPriceAndUnselectingTakesThemOff)
{
    DeskSession s;
    s.list(dsFourRows());
    for (size_t i : {0, 1, 2, 3}) ASSERT_TRUE(dsSelect(s, i, true, dsRules()));
    EXPECT_EQ(dsLines(s), QStringList({"物业费|202401-202402|2|200.00|1", "物业费|202403|1|120|1", "水费|202401|1|35.5|1"}));
    EXPECT_EQ(s.selectedIds(), dsIds({11, 12, 13, 14}));
    EXPECT_EQ(s.selectedTotal(), dsMoney("355.5"));
    EXPECT_EQ(s.draft().amount(), dsMoney("355.5"));

    ASSERT_TRUE(dsSelect(s, 0, false, dsRules()));
    EXPECT_EQ(dsLines(s).front(), "物业费|202402|1|100.00|1");
    ASSERT_TRUE(dsSelect(s, 1, false, dsRules()));
    EXPECT_EQ(dsLines(s), QStringList({"物业费|202403|1|120|1", "水费|202401|1|35.5|1"}));
    EXPECT_EQ(s.selectedIds(), dsIds({13, 14}));
    EXPECT_EQ(s.selectedTotal(), dsMoney("155.5"));
    // The grid rows the marks are drawn on.
    const auto selected = s.selected();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].row, 3);
    EXPECT_EQ(selected[1].row, 4);
    EXPECT_FALSE(s.isSelected(0));
    EXPECT_TRUE(s.isSelected(3));
}

TEST(DeskSessionTest, ANewLineBeyondTheLimitChangesNothing)
{
    DeskSession s;
    s.list(dsFourRows());
    ASSERT_TRUE(dsSelect(s, 0, true, dsRules(1)));
    ASSERT_TRUE(dsSelect(s, 1, true, dsRules(1)));   // joins the line it has
    EXPECT_FALSE(dsSelect(s, 3, true, dsRules(1)));
    EXPECT_FALSE(s.isSelected(3));
    EXPECT_EQ(dsLines(s), QStringList({"物业费|202401-202402|2|200.00|1"}));
    EXPECT_EQ(s.selectedTotal(), dsMoney("200"));
}

TEST(DeskSessionTest, ATypeChangeMakesTheLinesAgainUnderItsRules)
{
    DeskSession s;
    s.list(dsFourRows());
    for (size_t i : {0, 1, 2, 3}) ASSERT_TRUE(dsSelect(s, i, true, dsRules()));

    // Fixed-value receipts: one line per item whatever the amount, its summary the months as they
    // joined it.
    DeskRelined r = s.reline(dsRules(200, true));
    EXPECT_EQ(r.refused, 0);
    EXPECT_EQ(r.lined, dsMoney("355.5"));
    EXPECT_EQ(dsLines(s), QStringList({"物业费|202401,202402,202403|1|320.00|1", "水费|202401|1|35.5|1"}));

    // A type of one line: what does not fit stays selected without a line.
    r = s.reline(dsRules(1));
    EXPECT_EQ(r.refused, 2);
    EXPECT_EQ(r.lined, dsMoney("200"));
    EXPECT_EQ(dsLines(s), QStringList({"物业费|202401-202402|2|200.00|1"}));
    EXPECT_EQ(s.selectedIds(), dsIds({11, 12, 13, 14}));

    // Nothing selected: no lines, nothing lined.
    s.clearSelection();
    r = s.reline(dsRules());
    EXPECT_FALSE(r.anyLined);
    EXPECT_TRUE(s.draft().lines.empty());
}

TEST(DeskSessionTest, ASplitListsItsPartsUnselected)
{
    DeskSession s;
    s.list(dsFourRows());
    ASSERT_TRUE(dsSelect(s, 3, true, dsRules()));
    // The split replaces receivable 13 by two parts; the payer is listed again.
    auto rows = dsFourRows();
    rows.erase(rows.begin() + 2);
    rows.insert(rows.begin() + 2, {dsRow(21, "物业费  ", "202403", "70"), dsRow(22, "物业费  ", "202403", "50")});
    s.list(rows);
    s.clearLines();
    EXPECT_FALSE(s.anySelected());
    EXPECT_EQ(s.selectedTotal(), Money());
    ASSERT_TRUE(dsSelect(s, 3, true, dsRules()));
    EXPECT_EQ(s.selectedIds(), dsIds({22}));
    EXPECT_EQ(dsLines(s), QStringList({"物业费|202403|1|50|1"}));
}

TEST(DeskSessionTest, AScanPaymentLocksItsMethodUntilItIsPosted)
{
    DeskSession s;
    s.list(dsFourRows());
    ASSERT_TRUE(dsSelect(s, 3, true, dsRules()));
    s.choosePayMethod(QStringLiteral("微信支付"));
    s.takeScanPayment(ScanPaymentTaken{QStringLiteral("T0001"), dsMoney("35.5"), ScanChannel::WeChat});
    s.lockMethod();
    EXPECT_TRUE(s.methodLocked());
    EXPECT_EQ(s.scanOrderPosted(), "T0001");

    // A refused print: the payment still waits for its collection.
    s.settleMethodLock(true);
    EXPECT_TRUE(s.methodLocked());
    EXPECT_EQ(s.scanOrderPosted(), "T0001");

    // Posted: the receivables leave and the method is free again.
    EXPECT_EQ(s.removeSelected(), std::vector<size_t>({3}));
    s.clearLines();
    s.settleMethodLock(false);
    EXPECT_FALSE(s.methodLocked());

    // Another method settles no scan order.
    s.choosePayMethod(QStringLiteral("现金"));
    EXPECT_TRUE(s.scanOrderPosted().isEmpty());
}

TEST(DeskSessionTest, APostedCollectionLeavesTheUnselectedAndAnotherPayerNothingSelected)
{
    DeskSession s;
    s.list(dsFourRows());
    for (size_t i : {0, 2}) ASSERT_TRUE(dsSelect(s, i, true, dsRules()));
    EXPECT_EQ(s.removeSelected(), std::vector<size_t>({2, 0}));   // last first, as the grid removes them
    s.clearLines();
    ASSERT_EQ(s.listed().size(), 2u);
    EXPECT_EQ(s.listedAt(0).receivable.ZJ_ID, 12);
    EXPECT_EQ(s.listedAt(1).receivable.ZJ_ID, 14);
    EXPECT_FALSE(s.anySelected());
    EXPECT_TRUE(s.draft().lines.empty());

    // The same receivables listed for another payer click start unselected.
    ASSERT_TRUE(dsSelect(s, 0, true, dsRules()));
    s.list(dsFourRows());
    EXPECT_FALSE(s.anySelected());
    EXPECT_EQ(s.selectedTotal(), Money());
}

} // namespace
