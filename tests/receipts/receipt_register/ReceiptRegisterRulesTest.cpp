// The register's pure rules: the state word of a receipt, the buttons an entry enables, and the
// page typed in the page box.
#include "receipts/receipt_register/ReceiptRegisterData.h"

#include <gtest/gtest.h>

using namespace receipt_register;
using data::receipts::ReceiptStateColumns;
using data::receipts::ReceiptStateText;

// Most rows fill several columns at once, so each pins which one wins: 收款凭证编号 beats 税额凭证编号, which
// beats 核销日期, then 作废日期, then the plain dates. With both 2024-04-01 as write-off and 2024-04-02 as
// void the answer is 已核销. Under a tax voucher, 收款日期 alone picks between 已收款 and 预开.
TEST(ReceiptStateTextTest, FirstTestThatHoldsDecidesAndAnExchangeIsAppended)
{
    // 收款凭证编号, 税额凭证编号, 收款日期, 核销日期, 作废日期, 开票日期, 内换日期
    const struct {
        // Filled by position in the order listed above. All seven values are strings, so two
        // swapped dates would still compile and silently test another case.
        ReceiptStateColumns columns;
        const char* state;
    } cases[] = {
        {{"P1", "T1", "2024-03-05", "2024-04-01", "2024-04-02", "2024-03-05", ""}, "已生成凭证[P1]"},
        {{"P1", "", "", "", "2024-04-02", "2024-03-05", ""}, "已生成凭证[P1]"},   // voucher with void: the voucher wins
        {{"", "T1", "2024-03-05", "2024-04-01", "", "2024-03-05", ""}, "已收款 凭证[T1]"},
        {{"", "T1", "", "", "2024-04-02", "2024-03-05", ""}, "预开 凭证[T1]"},
        {{"", "", "2024-03-05", "2024-04-01", "2024-04-02", "2024-03-05", ""}, "已核销"},
        {{"", "", "2024-03-05", "", "2024-04-02", "2024-03-05", ""}, "已作废"},
        {{"", "", "", "", "2024-04-02", "", ""}, "已作废"},
        {{"", "", "", "", "", "", ""}, "未使用"},
        {{"", "", "", "", "", "", "2024-05-01"}, "未使用 换票"},
        {{"", "", "", "", "", "2024-03-05", ""}, "预开"},
        {{"", "", "", "", "", "2024-03-05", "2024-05-01"}, "预开 换票"},
        {{"", "", "2024-03-05", "", "", "2024-03-05", ""}, "已使用"},
        {{"", "", "2024-03-05", "", "", "2024-03-05", "2024-05-01"}, "已使用 换票"},
        {{"P1", "", "2024-03-05", "", "", "2024-03-05", "2024-05-01"}, "已生成凭证[P1] 换票"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReceiptStateText(c.columns), QString::fromUtf8(c.state)) << c.state;
}

// An exchange takes reopening away from 已使用 but changes nothing for 预开. A tax voucher on 预开 leaves
// the confirm button as the only one enabled.
TEST(ReceiptButtonStatesTest, StateWordsDecideVoidConfirmAndReopen)
{
    const struct {
        const char* words;
        bool own;
        // Also positional: {false, true, false} means confirming is allowed while voiding and
        // reopening are not.
        ReceiptButtons buttons;   // 作废, 收款确认, 重开
    } cases[] = {
        {"已使用", true, {true, false, true}},
        {"已使用 换票", true, {true, false, false}},
        {"预开", true, {true, true, true}},
        {"预开 换票", true, {true, true, true}},
        {"预开 凭证[T1]", true, {false, true, false}},
        {"已收款 凭证[T1]", true, {false, false, false}},
        {"已生成凭证[P1]", true, {false, false, false}},
        {"已作废", true, {false, false, false}},
        {"已核销", true, {true, false, false}},
        {"未使用", true, {true, false, false}},
        {"未使用 换票", true, {true, false, false}},
        // Another department's receipt: only a blank one may be voided.
        {"已使用", false, {false, false, false}},
        {"预开", false, {false, false, false}},
        {"已核销", false, {false, false, false}},
        {"未使用", false, {true, false, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReceiptButtonStates(QString::fromUtf8(c.words), c.own), c.buttons) << c.words << ' ' << c.own;
}

// Page ranges are zero-based and half-open, while pages count from 1. With 501 rows page 2 is
// (500, 501), a single row, and page 3 collapses to the empty (501, 501).
TEST(ReceiptRegisterPagesTest, PagesOfFiveHundredAndTheTypedPage)
{
    EXPECT_EQ(PageCount(0), 0);
    EXPECT_EQ(PageCount(1), 1);
    EXPECT_EQ(PageCount(500), 1);
    EXPECT_EQ(PageCount(501), 2);
    EXPECT_EQ(PageRange(1, 501), std::make_pair(0, 500));
    EXPECT_EQ(PageRange(2, 501), std::make_pair(500, 501));
    EXPECT_EQ(PageRange(3, 501), std::make_pair(501, 501));   // never outside the book table

    const struct {
        const char* typed;
        PageJump::Kind kind;
        // Not compared for Ignored entries, where the 0 is only a filler.
        int page;
    } jumps[] = {{"2", PageJump::Go, 2}, {" 1 ", PageJump::Go, 1}, {"3", PageJump::TooLarge, 3},
                 {"0", PageJump::Ignored, 0}, {"-1", PageJump::Ignored, 0}, {"x", PageJump::Ignored, 0},
                 {"1.5", PageJump::Ignored, 0}, {"", PageJump::Ignored, 0}};
    for (const auto& j : jumps) {
        // The 2 is the number of pages, so "3" is TooLarge yet still reports the page typed.
        // Blanks around a number are accepted; a fraction or a sign is not.
        const PageJump got = ParsePageJump(QString::fromUtf8(j.typed), 2);
        EXPECT_EQ(got.kind, j.kind) << j.typed;
        if (j.kind != PageJump::Ignored) { EXPECT_EQ(got.page, j.page) << j.typed; }
    }
}
