// The receipt lines of an online order built from its receivables: merging, summaries, figures
// and totals, and the estate's item lookup.
#include "collection/online/OnlineReceiptLines.h"
#include "collection/drafts/DraftLines.h"

#include <gtest/gtest.h>

using namespace online;

namespace {

// Feeds lists of receivables through the line builder and compares the shown cells and the totals
// with expected figures. build() fills a draft, takes each receivable through the tax lookup,
// AddReceiptLine and SummariseLine in that order, and totals the finished lines. The table of
// cases and the hundred-month test share that path, while the last test drives ItemTaxLookup
// directly. No database is involved.
struct Receivable {
    const char* item;
    const char* month;
    const char* amount;
};

// Builds the lines of the receivables, in order, at the rate (percent) of every item.
struct Built {
    OrderDraft draft;
    drafts::LineTotals totals;
};
// Appends to the draft it is given, so each case needs a fresh Built.
void build(Built& b, const std::vector<Receivable>& rows, const char* percent)
{
    for (const Receivable& r : rows) {
        OrderReceivable o;
        o.itemName = QString::fromUtf8(r.item);
        o.month = r.month;
        o.amount = Money::parse(QString::fromUtf8(r.amount)).value();
        // The code is the same for every row, parking included, so one lookup entry gives all
        // lines their rate.
        o.itemCode = "101";
        b.draft.receivables.push_back(o);
    }
    ItemTaxLookup lookup;
    lookup.reset({{"101", "物业费", "5101", "", Decimal::parse(QString::fromUtf8(percent)).value(), "2221", "SK1", "物业服务"}});
    for (size_t i = 0; i < b.draft.receivables.size(); ++i) {
        // find() also leaves the hit's tax item in the lookup, which is then handed on with the
        // rate, so it has to run before the line is added.
        const Decimal rate = lookup.find("101");
        // AddReceiptLine gives the index of the line the receivable went to, new or merged, and
        // that line's month summary is rebuilt after each addition.
        SummariseLine(b.draft, AddReceiptLine(b.draft, i, rate, lookup));
    }
    b.totals = drafts::TotalsOf(b.draft.lines);
}

QStringList lineTexts(const drafts::DraftLine& l)
{
    const QStringList cells = drafts::ShownCells(l);
    QStringList out;
    // Picks the columns in the order of Case::lines; 14 and 15 are the net price and net amount.
    for (int c : {0, 1, 3, 4, 5, 6, 7, 14, 15}) out << cells[c];
    return out;
}

TEST(OnlineReceiptLinesTest, LinesAndTotals)
{
    struct Case {
        const char* what;
        std::vector<Receivable> rows;
        const char* percent;
        std::vector<QStringList> lines;   // item, summary, quantity, price, amount, rate, tax, net price, net amount
        const char* gross;
        const char* tax;
        const char* net;
    };
    // Tax is taken out of a gross amount: 300.00 at 6 % holds 300 × 0.06 / 1.06 = 16.98, leaving
    // 283.02. In the third case the 100.00 rows merge across the parking row, while the 80.00 rows
    // get a line of their own because the price differs. A repeated month counts twice in the
    // quantity but appears once in the summary.
    const Case cases[] = {
        {"three months of one item",
         {{"物业费", "202401", "100.00"}, {"物业费", "202402", "100.00"}, {"物业费", "202403", "100.00"}}, "6",
         {{"物业费", "202401-202403", "3", "100.00", "300.00", "0.06", "16.98", "94.339623", "283.02"}},
         "300.00", "16.98", "283.02"},
        {"one receivable", {{"物业费", "202403", "100.00"}}, "6",
         {{"物业费", "202403", "1", "100.00", "100.00", "0.06", "5.66", "94.339623", "94.34"}}, "100.00", "5.66", "94.34"},
        {"two amounts, one item apart, gaps and a repeated month",
         {{"物业费", "202401", "100.00"}, {"停车费", "202401", "20.00"}, {"物业费", "202402", "100.00"},
          {"物业费", "202405", "100.00"}, {"物业费", "202406", "80.00"}, {"物业费", "202406", "80.00"}},
         "6",
         {{"物业费", "202401-202402,202405", "3", "100.00", "300.00", "0.06", "16.98", "94.339623", "283.02"},
          {"停车费", "202401", "1", "20.00", "20.00", "0.06", "1.13", "18.867925", "18.87"},
          {"物业费", "202406", "2", "80.00", "160.00", "0.06", "9.06", "75.471698", "150.94"}},
         "480.00", "27.17", "452.83"},
        {"rate 0", {{"物业费", "202401", "100.00"}, {"物业费", "202403", "100.00"}}, "0",
         {{"物业费", "202401,202403", "2", "100.00", "200.00", "0.00", "0.00", "100.000000", "200.00"}}, "200.00", "0.00",
         "200.00"},
    };
    for (const Case& c : cases) {
        Built b;
        build(b, c.rows, c.percent);
        // Stops here on a different count, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(b.draft.lines.size(), c.lines.size()) << c.what;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(lineTexts(b.draft.lines[i]), c.lines[i]) << c.what << " line " << i;
            EXPECT_TRUE(b.draft.lines[i].fromReceivables) << c.what;
            EXPECT_EQ(b.draft.lines[i].unit, "月");
        }
        EXPECT_EQ(b.totals.gross.toString(), c.gross) << c.what;
        EXPECT_EQ(b.totals.tax.toString(), c.tax) << c.what;
        EXPECT_EQ(b.totals.net().toString(), c.net) << c.what;
    }
}

TEST(OnlineReceiptLinesTest, HundredMonthsAtNinePercentBalance)
{
    std::vector<Receivable> rows;
    // Receivable holds bare pointers, so this vector owns the month texts and must outlive the
    // call to build().
    std::vector<QByteArray> months;
    // Counts through calendar months: i = 12 gives 200101, and i = 99 gives 200001 + 800 + 3 =
    // 200804.
    for (int i = 0; i < 100; ++i) months.push_back(QByteArray::number(200001 + (i / 12) * 100 + i % 12));
    for (const QByteArray& m : months) rows.push_back({"物业费", m.constData(), "5.82"});
    Built b;
    build(b, rows, "9");
    ASSERT_EQ(b.draft.lines.size(), 1u);
    const QStringList cells = drafts::ShownCells(b.draft.lines[0]);
    EXPECT_EQ(cells[3], "100");
    EXPECT_EQ(cells[5], "582.00");
    // Tax comes from the merged amount: 582.00 × 0.09 / 1.09 = 48.06. Rounding each month first
    // would give 100 × 0.48 = 48.00.
    EXPECT_EQ(cells[7], "48.06");
    // The net amount is the amount less the tax, so the line balances to the cent.
    EXPECT_EQ(cells[15], "533.94");
    EXPECT_EQ(cells[1], "200001-200804");
    EXPECT_EQ(cells[13], "物业服务");
    EXPECT_EQ(cells[11], "2221");
}

TEST(OnlineReceiptLinesTest, ItemLookupExactCodesAndKeptValues)
{
    ItemTaxLookup lookup;
    // A lookup without items still lists one entry, both when new and after reset({}).
    EXPECT_EQ(lookup.items().size(), 1u);
    EXPECT_TRUE(lookup.find("101").isZero());
    lookup.reset({{"101", "物业费", "5101", "A", Decimal::parse(u"13").value(), "2221", "SK1", "物业服务"},
                  {"105", "停车费", "5105", "A", Decimal(), "", "", ""}});
    EXPECT_EQ(lookup.find("101").toPlainString(), "0.13");
    EXPECT_EQ(lookup.taxItemName, "物业服务");
    EXPECT_TRUE(lookup.find("101 ").isZero());   // no trimming
    EXPECT_TRUE(lookup.find("999").isZero());
    EXPECT_EQ(lookup.taxItemCode, "SK1");        // a miss keeps the last hit's values
    // This is a hit whose rate is zero, not a miss: the kept values change to those of 105, as the
    // next two checks show. A zero rate alone does not tell the two apart.
    EXPECT_TRUE(lookup.find("105").isZero());
    EXPECT_EQ(lookup.taxItemCode, "");
    EXPECT_EQ(lookup.itemAccount, "5105");
    lookup.reset({});
    EXPECT_EQ(lookup.items().size(), 1u);
}

} // namespace
