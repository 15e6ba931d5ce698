/*
 * Checks how the lines of a renovation charge form are gathered into receipts, in which order
 * these are issued, and how a long receipt is split into batches. It works on plain values without
 * a database. Lines first become groups, the groups are put into issue order, and the rows of a
 * printed receipt can then be cut to the number of lines the machine takes.
 */
#include "register/renovation/RenovationIssue.h"

#include <gtest/gtest.h>

namespace renovation_tests {
using namespace renovation;

namespace {
IssueLine handWritten(int row, const QString& number, const QString& type = "01 收据")
{
    return {row, LineMark::NotPrinted, type, "B1", number, false};
}
IssueLine automatic(int row, const QString& type = "装修收据") { return {row, LineMark::NotPrinted, type, "ZX", kAutoNumber, false}; }
// A printed line has no book, and an empty number is allowed for it, unlike for a line that is not
// printed.
IssueLine print(int row, const QString& type = "01 收据", const QString& number = QString())
{
    return {row, LineMark::Print, type, QString(), number, false};
}
} // namespace

TEST(RenovationIssueTest, LinesGatherIntoReceiptsByTypeWayAndNumber)
{
    struct Case {
        const char* name;
        std::vector<IssueLine> lines;
        std::vector<std::vector<int>> rowsInIssueOrder;
    };
    // Rows 1 and 3 share a number and form one receipt although row 2 stands between them. In the
    // mixed case the tax-control print of row 3 goes first, then the custom print of row 2, then
    // the unprinted rows 1 and 4.
    const Case cases[] = {
        {"one number, one receipt", {handWritten(1, "7"), handWritten(2, "7"), handWritten(3, "7")}, {{1, 2, 3}}},
        {"two numbers, two receipts", {handWritten(1, "7"), handWritten(2, "8"), handWritten(3, "7")}, {{1, 3}, {2}}},
        {"print before not printed", {handWritten(1, "7"), print(2)}, {{2}, {1}}},
        {"tax-control, then custom, then the rest", {automatic(1), print(2, "装修收据", kAutoNumber), print(3), handWritten(4, "9")},
         {{3}, {2}, {1}, {4}}},
        {"types apart", {automatic(1, "甲"), automatic(2, "乙"), automatic(3, "甲")}, {{1, 3}, {2}}},
        {"saved and issued lines take no part",
         {{1, LineMark::Saved, "01 收据", "B1", "5", false}, {2, LineMark::Printed, "01 收据", "B1", "6", false},
          {3, LineMark::Print, "01 收据", "B1", "6", true}, handWritten(4, "7")},
         {{4}}},
        {"nothing new", {}, {}},
    };
    for (const Case& c : cases) {
        const Grouping g = GroupReceiptLines(c.lines);
        // Zero means that no number is missing, so real rows have to count from 1.
        EXPECT_EQ(g.missingNumberRow, 0) << c.name;
        std::vector<std::vector<int>> rows;
        for (const ReceiptGroup& group : IssueOrder(g)) rows.push_back(group.rows);
        EXPECT_EQ(rows, c.rowsInIssueOrder) << c.name;
    }
}

TEST(RenovationIssueTest, ANotPrintedLineWithoutNumberIssuesNothing)
{
    const Grouping g = GroupReceiptLines({print(1), handWritten(2, "7"), handWritten(3, ""), handWritten(4, "")});
    // Only the first faulty row is reported, 3 and not 4. The valid rows 1 and 2 form no groups
    // either, so nothing is issued in part.
    EXPECT_EQ(g.missingNumberRow, 3);
    EXPECT_TRUE(g.groups.empty());
}

TEST(RenovationIssueTest, AGroupKeepsItsWayAndReceipt)
{
    const Grouping g = GroupReceiptLines({print(1, "装修收据", kAutoNumber), handWritten(2, "7")});
    ASSERT_EQ(g.groups.size(), 2u);
    EXPECT_TRUE(g.groups[0].custom);
    EXPECT_EQ(g.groups[0].kind, IssueKind::Print);
    EXPECT_EQ(g.groups[1].kind, IssueKind::HandWritten);
    EXPECT_EQ(g.groups[1].book, "B1");
    EXPECT_EQ(g.groups[1].number, "7");
}

TEST(RenovationIssueTest, TaxControlBatchesFollowTheMachinesLines)
{
    std::vector<int> twelve;
    for (int r = 1; r <= 12; ++r) twelve.push_back(r);
    struct Case {
        std::optional<int> lines;
        std::vector<size_t> sizes;
    };
    // No limit, zero and a negative limit all keep the twelve rows together. A limit of 5 gives 5,
    // 5 and 2; a limit of 12 fits exactly and adds no empty batch.
    for (const Case& c : {Case{std::nullopt, {12}}, Case{0, {12}}, Case{-3, {12}}, Case{5, {5, 5, 2}}, Case{12, {12}}, Case{20, {12}}}) {
        std::vector<size_t> sizes;
        std::vector<int> all;
        for (const auto& batch : ReceiptBatches(twelve, LinesPerReceipt(c.lines))) {
            sizes.push_back(batch.size());
            all.insert(all.end(), batch.begin(), batch.end());
        }
        EXPECT_EQ(sizes, c.sizes) << c.lines.value_or(-99);
        // The batches joined together must give the same rows in the same order, with none lost or
        // repeated.
        EXPECT_EQ(all, twelve);
    }
}

} // namespace renovation_tests
