// The date classes of the one-pass statistics: each line's column changes in order, as tables of
// line, report month and variant.
#include "reports/comprehensive/OnePassClasses.h"

#include <gtest/gtest.h>

using namespace reports::comprehensive;

namespace {

// A line charged in the month, with the other dates it names; every other date is Null (0).
class Line {
public:
    explicit Line(Month charge) { line_.chargeMonth = charge; }
    Line& backDated(Month m) { return set(line_.backDated, m); }
    Line& settled(Month m) { return set(line_.settled, m); }
    Line& adjusted(Month m) { return set(line_.adjusted, m); }
    Line& paid(Month m) { return set(line_.paid, m); }
    Line& refunded(Month m) { return set(line_.refunded, m); }
    // The implicit conversion lets a Case entry be written as a chain of setters where a
    // LineProfile is expected. It returns a copy, so the entry doesn't depend on the temporary
    // Line that built it.
    operator LineProfile() const { return line_; }

private:
    // Returning *this makes the setters chain. On a temporary, as in Line(202405).paid(202403),
    // the reference lives only to the end of the full expression, so the result has to be
    // converted or copied within it and not kept as a Line&.
    Line& set(Month& date, Month m)
    {
        date = m;
        return *this;
    }
    LineProfile line_;
};

// Amount 100.00, 收入 94.00 (tax 6.00) unless the line sets them.
LineProfile P(LineProfile l)
{
    // Both must be zero before the defaults go in: a line with an amount but a zero net is a case
    // of its own and stays as it is. The parameter is a copy, so the table's line keeps its zeros.
    if (l.amount.isZero() && l.net.isZero()) {
        l.amount = Money::fromInteger(100);
        l.net = Money::fromInteger(94);
    }
    return l;
}

// "+7" adds the whole amount to column 7, "-7" subtracts it; "n" marks the net amount, "t" the
// tax, anything else is written out.
QString Changes(const LineProfile& l, const char* month, const ReportVariant& v)
{
    QStringList out;
    // The changes are written in the order they are returned, so an expected text fixes the
    // sequence of the steps as well as their sum.
    for (const OnePassChange& ch : OnePassLineChanges(l, StatsMonth(month), v)) {
        // The sign is split off first so that -94 is recognised as the net just as 94 is; it goes
        // back in front of the column number below.
        const Money size = ch.delta.isNegative() ? -ch.delta : ch.delta;
        QString kind;
        // The order of these tests matters when two sizes coincide. With amount 100 and net 94, a
        // size of 100 prints no mark, 94 prints "n" and 6 prints "t". With net 0 the tax is also
        // 100 and prints unmarked, since the amount is tried first.
        if (size == l.amount) kind = "";
        else if (size == l.net) kind = "n";
        else if (size == l.amount - l.net) kind = "t";
        else kind = ":" + size.toString();
        // The number depends on the variant: the same column can print as 14 for B and 15 for C,
        // so expected texts can't be carried from one to the other unchecked.
        out << (ch.delta.isNegative() ? "-" : "+") + QString::number(OnePassColumnNumber(ch.column, v)) + kind;
    }
    // A line without changes gives an empty text, which is what an expected "" stands for.
    return out.join(' ');
}

struct Case {
    const char* what;
    // The report month is text, as StatsMonth takes it, while the dates in the line are numbers
    // such as 202405.
    const char* month;
    LineProfile line;
    const char* expected;
};

// Fills in the default amounts through P, so the tables need to name nothing but dates. EXPECT_EQ
// goes on after a mismatch, and one run reports each failing case by its label.
void Check(const std::vector<Case>& cases, const ReportVariant& v)
{
    for (const Case& c : cases) EXPECT_EQ(Changes(P(c.line), c.month, v), c.expected) << c.what;
}

} // namespace

TEST(OnePassClasses, ColumnTableFollowsTheLegend)
{
    for (const OnePassColumnEntry& e : OnePassColumnTable()) {
        // Compares addresses: the lookup must hand back the table's own element, which also shows
        // that no two entries share a column. The loop has to bind by reference for this to hold.
        // For the numbering below, B's 7 stays 7, 11 becomes 12, 14 becomes 15, and 16 becomes 18.
        EXPECT_EQ(&OnePassEntry(e.column), &e) << e.caption;
        // C numbers as B with the tax columns 11 and 16 inserted, up to 历年退款累计.
        if (e.b >= 0 && e.b <= 16) { EXPECT_EQ(e.c, e.b + (e.b >= 15 ? 2 : e.b >= 11 ? 1 : 0)) << e.caption; }
    }
    EXPECT_FALSE(HasTaxColumns(VariantB()));
    EXPECT_TRUE(HasTaxColumns(VariantC()));
    // The rule in the loop ends at B's column 16, so these two later columns are pinned by hand:
    // 24 becomes 30 and 25 becomes 31, a shift of six instead of two.
    EXPECT_EQ(OnePassColumnNumber(OnePassColumn::BookCollected, VariantB()), 24);
    EXPECT_EQ(OnePassColumnNumber(OnePassColumn::BookCollected, VariantC()), 30);
    EXPECT_EQ(OnePassColumnNumber(OnePassColumn::Overpaid, VariantB()), 25);
    EXPECT_EQ(OnePassColumnNumber(OnePassColumn::Overpaid, VariantC()), 31);
}

// Charge month × payment: current, earlier this year, advance, old arrears; unpaid, before the
// year, earlier this year, in the month, after it. The closing step adds 账面累计实收 for a payment
// in the year up to the month.
TEST(OnePassClasses, PlainLinesInBothVariants)
{
    const char* M = "202405";
    // Reading one entry: charged and paid in 202405, the line first adds its receivable (2, 4, 6),
    // then the payment (7, 11, 14), and closes with 24. A charge of 202402 drops column 2, and one
    // of 202311 takes 5 in place of 4. A payment of 202312 lies before the year and gets no 24. A
    // Null charge month fits no band, yet its payment still closes.
    Check({{"current unpaid", M, Line(202405), "+2 +4 +6"},
           {"current paid before the year", M, Line(202405).paid(202312), "+2 +4 +6 +12 +14"},
           {"current paid earlier", M, Line(202405).paid(202403), "+2 +4 +6 +12 +14 +24"},
           {"current paid in the month", M, Line(202405).paid(202405), "+2 +4 +6 +7 +11 +14 +24"},
           {"current paid later", M, Line(202405).paid(202406), "+2 +4 +6"},
           {"earlier unpaid", M, Line(202402), "+4 +6"},
           {"earlier paid before the year", M, Line(202402).paid(202311), "+4 +6 +14"},
           {"earlier paid earlier", M, Line(202402).paid(202402), "+4 +6 +14 +24"},
           {"earlier paid in the month", M, Line(202402).paid(202405), "+4 +6 +8 +11 +14 +24"},
           {"earlier paid later", M, Line(202402).paid(202501), "+4 +6"},
           {"advance unpaid", M, Line(202407), ""},
           {"advance paid before the year", M, Line(202407).paid(202312), "+13"},
           {"advance paid earlier", M, Line(202407).paid(202404), "+13 +24"},
           {"advance paid in the month", M, Line(202407).paid(202405), "+10 +11 +13 +24"},
           {"advance paid later", M, Line(202407).paid(202407), ""},
           {"old unpaid", M, Line(202311), "+5 +6"},
           {"old paid before the year", M, Line(202311).paid(202312), ""},
           {"old paid earlier", M, Line(202311).paid(202401), "+5 +6 +15 +24"},
           {"old paid in the month", M, Line(202311).paid(202405), "+5 +6 +9 +11 +15 +24"},
           {"old paid later", M, Line(202311).paid(202602), "+5 +6"},
           {"January: an older charge is old", "202401", Line(202312).paid(202401), "+5 +6 +9 +11 +15 +24"},
           {"January: current", "202401", Line(202401), "+2 +4 +6"},
           {"Null charge month", M, Line(0).paid(202405), "+24"}},
          VariantB());
    // C: the tax step first, 收入 to the collection columns, 账面累计实收 in 30.
    Check({{"current unpaid", M, Line(202405), "+2 +4 +6"},
           {"current paid before the year", M, Line(202405).paid(202312), "+2 +4 +6 +13 +15n"},
           {"current paid earlier", M, Line(202405).paid(202403), "+16t +2 +4 +6 +13 +15n +30"},
           {"current paid in the month", M, Line(202405).paid(202405),
            "+11t +16t +2 +4 +6 +7n +12n +15n +30"},
           {"current paid later", M, Line(202405).paid(202406), "+2 +4 +6"},
           {"earlier unpaid", M, Line(202402), "+4 +6"},
           {"earlier paid before the year", M, Line(202402).paid(202311), "+4 +6 +15n"},
           {"earlier paid earlier", M, Line(202402).paid(202402), "+16t +4 +6 +15n +30"},
           {"earlier paid in the month", M, Line(202402).paid(202405),
            "+11t +16t +4 +6 +8n +12n +15n +30"},
           {"earlier paid later", M, Line(202402).paid(202501), "+4 +6"},
           {"advance unpaid", M, Line(202407), ""},
           {"advance paid before the year", M, Line(202407).paid(202312), "+14"},
           {"advance paid earlier", M, Line(202407).paid(202404), "+16t +14 +30"},
           {"advance paid in the month", M, Line(202407).paid(202405), "+11t +16t +10n +12n +14 +30"},
           {"advance paid later", M, Line(202407).paid(202407), ""},
           {"old unpaid", M, Line(202311), "+5 +6"},
           {"old paid before the year", M, Line(202311).paid(202312), ""},
           {"old paid earlier", M, Line(202311).paid(202401), "+16t +5 +6 +17n +30"},
           {"old paid in the month", M, Line(202311).paid(202405), "+11t +16t +5 +6 +9n +12n +17n +30"},
           {"old paid later", M, Line(202311).paid(202602), "+5 +6"},
           {"tax paid in January for June", "202406", Line(202401).paid(202401),
            "+16t +4 +6 +15n +30"}},
          VariantC());
}

TEST(OnePassClasses, NullIncomeCountsZeroInC)
{
    // The net is left at zero and Changes is called directly. The tax is then 100 - 0 = 100, so
    // "+11 +16" appear without "t", and "+7n" is a change of zero that is still listed.
    LineProfile l = Line(202405).paid(202405);
    l.amount = Money::fromInteger(100);
    EXPECT_EQ(Changes(l, "202405", VariantC()), "+11 +16 +2 +4 +6 +7n +12n +15n +30");
}

// Unpaid adjusted and settled lines: case (settlement after the charge; adjusted in the month,
// earlier in the year, after the month, before the year) × band (current, earlier, open old).
TEST(OnePassClasses, AdjustedSettledLines)
{
    const char* M = "202406";
    // The number in a label is the case. In case 1 the settlement is later than the charge and the
    // line counts like a plain one. A settlement in the charge month is not later: charged and
    // settled 202403, the line is taken back when adjusted in 202406 (-3 -4 -6) or in 202404 (-4
    // -6), still counts in full when adjusted in 202408, and adds nothing when adjusted in 202312.
    const std::vector<Case> cases{
        {"1 current", M, Line(202406).settled(202407).adjusted(202406), "+2 +4 +6"},
        {"1 earlier", M, Line(202403).settled(202405).adjusted(202406), "+4 +6"},
        {"1 old", M, Line(202311).settled(202312).adjusted(202406), "+5 +6"},
        {"2 current", M, Line(202406).settled(202406).adjusted(202406), ""},
        {"2 earlier", M, Line(202403).settled(202403).adjusted(202406), "-3 -4 -6"},
        {"2 old", M, Line(202311).settled(202311).adjusted(202406), "-5 -6"},
        {"3 current", M, Line(202406).settled(202405).adjusted(202404), ""},
        {"3 earlier", M, Line(202403).settled(202403).adjusted(202404), "-4 -6"},
        {"3 old", M, Line(202311).settled(202310).adjusted(202401), "-5 -6"},
        {"4 current", M, Line(202406).settled(202406).adjusted(202408), "+2 +4 +6"},
        {"4 earlier", M, Line(202403).settled(202403).adjusted(202408), "+4 +6"},
        {"4 old", M, Line(202311).settled(202311).adjusted(202501), "+5 +6"},
        {"5 current", M, Line(202406).settled(202406).adjusted(202312), ""},
        {"5 earlier", M, Line(202403).settled(202403).adjusted(202312), ""},
        {"5 old", M, Line(202311).settled(202311).adjusted(202312), ""},
        {"no band: advance", M, Line(202407).settled(202408).adjusted(202406), ""},
        {"no band: old paid before the year, counted only as overpaid", M,
         Line(202311).settled(202311).adjusted(202406).paid(202312), "+25"},
        {"only one of the two dates", M, Line(202403).adjusted(202406), ""},
        {"Null charge month", M, Line(0).settled(202405).adjusted(202406), ""},
    };
    // Pins B's values against the table first, so that the comparison below measures C against
    // checked results. The paid line is left out there because 累计溢收 is column 25 in B but 31 in C.
    Check(cases, VariantB());
    // Unpaid, so nothing but columns 2 to 6: C leaves the same values there.
    for (const Case& c : cases)
        if (!c.line.paid) { EXPECT_EQ(Changes(P(c.line), M, VariantC()), Changes(P(c.line), M, VariantB())) << c.what; }
}

// Paid adjusted settled lines whose receivable case adds nothing (settled in the charge month,
// adjusted before the year): step 1 by payment and charge, step 2 into 累计溢收.
TEST(OnePassClasses, PaymentsOfAdjustedSettledLines)
{
    const char* M = "202405";
    // A settlement of -1 means "in the charge month", which leaves 0 free for Null. The return
    // type is deduced as Line, not Line&, so the temporary is copied out before it ends.
    const auto L = [](Month c, Month p, Month r = 0, Month s = -1) {
        return Line(c).settled(s < 0 ? c : s).adjusted(202312).paid(p).refunded(r);
    };
    // Column 25 needs a settlement not later than the charge and no refund up to the month: a
    // refund in 202406 leaves it in, one in 202405 or 202404 keeps it out. It comes before the
    // closing 24 and, unlike it, also counts a payment of 202312. An advance paid earlier adds 14
    // besides 13, which a plain line doesn't.
    Check({{"current in the month", M, L(202405, 202405), "+7 +11 +14 +25 +24"},
           {"current earlier", M, L(202405, 202403), "+12 +14 +25 +24"},
           {"current before the year", M, L(202405, 202312), "+25"},
           {"current later", M, L(202405, 202406), ""},
           {"earlier in the month", M, L(202402, 202405), "+8 +11 +14 +25 +24"},
           {"earlier earlier", M, L(202402, 202403), "+14 +25 +24"},
           {"old in the month", M, L(202311, 202405), "+9 +11 +15 +25 +24"},
           {"old earlier", M, L(202311, 202402), "+15 +25 +24"},
           {"old before the year", M, L(202311, 202312), "+25"},
           {"advance in the month", M, L(202407, 202405), "+10 +11 +13 +25 +24"},
           {"advance earlier", M, L(202407, 202403), "+13 +14 +25 +24"},
           {"advance later", M, L(202407, 202406), ""},
           {"refunded in the month", M, L(202405, 202405, 202405), "+7 +11 +14 -7 -11 -14 +24 -24"},
           {"refunded after the month", M, L(202405, 202405, 202406), "+7 +11 +14 +25 +24"},
           {"refunded earlier in the year", M, L(202402, 202402, 202404), "+14 -14 +24 -24"},
           {"charged before the settlement", M, L(202404, 202405, 0, 202405), "+4 +6 +8 +11 +14 +24"}},
          VariantB());
    // B's 13, 14, 25 and 24 show here as 14, 15, 31 and 30, after the tax step. Of these only 15
    // takes the net amount.
    Check({{"C: net to collections, gross to balances and 累计溢收", M, L(202407, 202403),
            "+16t +14 +15n +31 +30"},
           {"C: in the month", M, L(202405, 202405), "+11t +16t +7n +12n +15n +31 +30"}},
          VariantC());
}

// Back-dated lines unpaid or with a payment step that adds nothing, by the mark month.
TEST(OnePassClasses, BackDatedLines)
{
    const char* M = "202405";
    // The argument order differs between the L helpers of these tests; here it is mark, charge,
    // payment, settlement. They are all Month, so swapped arguments would compile.
    const auto L = [](Month b, Month c, Month p = 0, Month s = 0) {
        return Line(c).backDated(b).settled(s).paid(p);
    };
    // A mark in the month puts the charge in column 3, even one of the same month that would be in
    // 2 on a plain line. Settlement is compared with the charge month: for a charge of 202402, a
    // settlement in 202402 removes the receivable and one in 202403 leaves it.
    Check({{"in the month, charge this year", M, L(202405, 202402), "+3 +4 +6"},
           {"in the month, old charge", M, L(202405, 202311), "+5 +6"},
           {"in the month, charge this month", M, L(202405, 202405), "+3 +4 +6"},
           {"earlier, charge this year", M, L(202403, 202402), "+4 +6"},
           {"earlier, old charge", M, L(202403, 202311), "+5 +6"},
           {"earlier, advance charge", M, L(202403, 202406), "+6"},
           {"after the month", M, L(202406, 202402), ""},
           {"before the year, unpaid", M, L(202312, 202311), "+5 +6"},
           {"before the year, paid before it", M, L(202312, 202311, 202312), ""},
           {"before the year, paid in January", M, L(202312, 202311, 202401), "+5 +6 +15 +24"},
           {"before the year, paid later", M, L(202312, 202311, 202406), "+5 +6"},
           {"settled in the charge month", M, L(202405, 202402, 0, 202402), ""},
           {"settled after the charge month", M, L(202405, 202402, 0, 202403), "+3 +4 +6"},
           {"Null charge month", M, L(202405, 0), "+6"},
           {"Null charge month with a settlement", M, L(202405, 0, 0, 202403), ""},
           {"January: mark in the month", "202401", L(202401, 202401), "+3 +4 +6"},
           {"January: mark the December before", "202401", L(202312, 202312), "+5 +6"}},
          VariantB());
    Check({{"C takes the gross amount", M, L(202405, 202402), "+3 +4 +6"}}, VariantC());
}

// Back-dated lines marked after the month (no receivable change), by payment and charge; then
// the settlement-date test.
TEST(OnePassClasses, BackDatedPayments)
{
    const char* M = "202405";
    // The fixed mark of 202406 lies one month after the report month, which keeps columns 2 to 6
    // out of the expected texts. Arguments are charge, payment, settlement, refund.
    const auto L = [](Month c, Month p, Month s = 0, Month r = 0) {
        return Line(c).backDated(202406).settled(s).paid(p).refunded(r);
    };
    // Labels with "month" are paid in 202405, "A" earlier in the year and "B" before it; B
    // therefore lacks the closing 24. Column 25 appears for a settlement of 202402 with a charge
    // of 202402 or 202403, but not with a charge of 202401 or Null.
    Check({{"month: current", M, L(202405, 202405), "+7 +11 +14 +24"},
           {"month: earlier", M, L(202401, 202405), "+8 +11 +14 +24"},
           {"month: old", M, L(202312, 202405), "+9 +11 +15 +24"},
           {"month: advance", M, L(202406, 202405), "+10 +11 +13 +24"},
           {"month: Null charge", M, L(0, 202405), "+24"},
           {"A: current", M, L(202405, 202403), "+12 +14 +24"},
           {"A: earlier", M, L(202402, 202403), "+14 +24"},
           {"A: old", M, L(202311, 202403), "+15 +24"},
           {"A: advance", M, L(202407, 202403), "+13 +14 +24"},
           {"A: Null charge", M, L(0, 202403), "+24"},
           {"B: current", M, L(202405, 202312), "+12 +14"},
           {"B: earlier", M, L(202404, 202312), "+14"},
           {"B: advance", M, L(202408, 202312), "+13 +14"},
           {"B: old", M, L(202311, 202312), ""},
           {"after the month", M, L(202405, 202406), ""},
           {"January: December before is B", "202401", L(202401, 202312), "+12 +14"},
           {"settled before the charge", M, L(202403, 202401, 202402), "+14 +25 +24"},
           {"settled in the charge month", M, L(202402, 202401, 202402), "+14 +25 +24"},
           {"settled after the charge", M, L(202401, 202401, 202402), "+14 +24"},
           {"settled, paid in the month", M, L(202403, 202405, 202402), "+8 +11 +14 +25 +24"},
           {"settled, refunded after the month", M, L(202403, 202405, 202402, 202407), "+8 +11 +14 +25 +24"},
           {"settled, refunded in the month", M, L(202403, 202405, 202402, 202405),
            "+8 +11 +14 -8 -11 -14 +24 -24"},
           {"settled, Null charge month", M, L(0, 202403, 202402), "+24"}},
          VariantB());
    // Column 25 of C is not 累计溢收, which is 31 here. The last two cases tell them apart: a refund
    // date of 202407, though after the month, drops the +25 and leaves the +31.
    Check({{"C: advance earlier", M, L(202407, 202403), "+16t +14 +15n +30"},
           {"C: old earlier", M, L(202311, 202403), "+16t +17n +30"},
           {"C: month advance", M, L(202406, 202405), "+11t +16t +10n +12n +14 +30"},
           {"C: settled, not refunded", M, L(202403, 202401, 202402), "+16t +15n +25 +31 +30"},
           {"C: settled, refunded later", M, L(202403, 202401, 202402, 202407), "+16t +15n +31 +30"}},
          VariantC());
}

TEST(OnePassClasses, Refunds)
{
    const char* M = "202405";
    const auto L = [](Month c, Month p, Month r) { return Line(c).paid(p).refunded(r); };
    // Labels starting with 1 are refunds in the month, those with 2 refunds earlier in the year. A
    // refund normally takes back what the payment added, but for an old charge (1.6) it reverses 9
    // alone, leaves 11 and 15, and adds to 16. The closing -24 doesn't need a matching +24: 1.3
    // has no payment up to the month, and 2.3 was paid before the year.
    Check({{"1.1", M, L(202405, 202403, 202405), "+2 +4 +6 +12 +14 -12 -14 +24 -24"},
           {"1.2", M, L(202405, 202405, 202405), "+2 +4 +6 +7 +11 +14 -7 -11 -14 +24 -24"},
           {"1.3", M, L(202405, 202406, 202405), "+2 +4 +6 -24"},
           {"1.3 without payment date", M, L(202405, 0, 202405), "+2 +4 +6 -24"},
           {"1.4", M, L(202402, 202405, 202405), "+4 +6 +8 +11 +14 -8 -11 -14 +24 -24"},
           {"1.5", M, L(202407, 202405, 202405), "+10 +11 +13 -10 -11 -13 +24 -24"},
           {"1.6", M, L(202311, 202405, 202405), "+5 +6 +9 +11 +15 +16 -9 +24 -24"},
           {"1.7 Null charge", M, L(0, 202405, 202405), "+24 -24"},
           {"2.1", M, L(202402, 202402, 202403), "+4 +6 +14 -14 +24 -24"},
           {"2.2", M, L(202407, 202402, 202403), "+13 -13 +24 -24"},
           {"2.3", M, L(202311, 202311, 202403), "+16 -24"},
           {"2.4", M, L(202405, 202402, 202403), "+2 +4 +6 +12 +14 -12 -14 +24 -24"},
           {"2.4 paid in the month", M, L(202405, 202405, 202403), "+2 +4 +6 +7 +11 +14 +24 -24"},
           {"after the month", M, L(202405, 202405, 202406), "+2 +4 +6 +7 +11 +14 +24"},
           {"before the year", M, L(202311, 202311, 202312), ""},
           {"January: an earlier refund is no group", "202401", L(202312, 202312, 202312), ""},
           {"January: in the month", "202401", L(202312, 202401, 202401), "+5 +6 +9 +11 +15 +16 -9 +24 -24"}},
          VariantB());
    // The reversals use the same size as the additions, net for 10 and 12 and gross for 14.
    // Columns 11 and 16 get the tax of the payment and no change from the refund. B's 16 is 18
    // here and takes the net.
    Check({{"C 1.5", M, L(202407, 202405, 202405), "+11t +16t +10n +12n +14 -10n -12n -14 +30 -30"},
           {"C 1.6", M, L(202311, 202405, 202405), "+11t +16t +5 +6 +9n +12n +17n +18n -9n +30 -30"},
           {"C 2.3", M, L(202311, 202311, 202403), "+18n -30"}},
          VariantC());
}
