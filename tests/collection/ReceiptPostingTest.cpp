/*
 * A window from openPosting must carry the very posting object that receipt points to.
 */
#include "PostingFixture.h"

#include <gtest/gtest.h>

class ReceiptPostingTest : public PostingFixture {};

TEST_F(ReceiptPostingTest, OpensWithTheRealPostingHalf)
{
    auto w = openPosting();
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(&w->posting(), receipt);
}

