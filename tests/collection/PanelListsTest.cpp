/*
 * Checks how the front-desk window fills its payment and staff lists, and when two of its buttons
 * hand over to other windows. The tests open the window through the posting fixture, then compare
 * list texts in order or record calls to the global hand-off functions. Those functions outlive a
 * test, so one that sets them relies on the teardown to clear them.
 */
#include "PostingFixture.h"

#include "shell/InvoicingItemSettingsHandOff.h"
#include "shell/ReceiptRegisterHandOff.h"

class PanelListsTest : public PostingFixture {
protected:
    void TearDown() override
    {
        // The tests assign lambdas that capture their locals by reference; left set, a later click
        // would call into variables that no longer exist.
        ShowInvoicingItemSettings = nullptr;
        ShowReceiptRegister = nullptr;
        PostingFixture::TearDown();
    }
    static QStringList entries(const ComboBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i) texts << list.List(i);
        return texts;
    }
};

TEST_F(PanelListsTest, BothPaymentListsHoldEveryMethodAndStartOnTheLastCashMethod)
{
    auto empty = openPosting();
    for (ComboBox* list : {empty->Combo1, empty->Combo9}) {
        EXPECT_EQ(list->ListCount(), 0);
        EXPECT_EQ(list->ListIndex(), -1);
    }

    // Two of the three names contain 现金, the first and the last, so index 2 shows that the later
    // one wins.
    const qint64 cash = db().insert("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')", {}, "ID");
    const qint64 transfer = db().insert("INSERT INTO 收款方式列表 (收款方式) VALUES ('银行转账')", {}, "ID");
    const qint64 cheque = db().insert("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金支票')", {}, "ID");
    auto w = openPosting();
    for (ComboBox* list : {w->Combo1, w->Combo9}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(entries(*list), QStringList({"现金", "银行转账", "现金支票"}));
        EXPECT_EQ(list->ItemData(0).toLongLong(), cash);
        EXPECT_EQ(list->ItemData(1).toLongLong(), transfer);
        EXPECT_EQ(list->ItemData(2).toLongLong(), cheque);
        EXPECT_EQ(list->ListIndex(), 2);
    }
}

TEST_F(PanelListsTest, StaffListsStartWithTheUserAndHoldOneNamePerPostOfTheDepartment)
{
    // Posts are inserted out of order: P1 李华, P2 张敏, P3 张敏 must follow the user's own entry by
    // post code. P4 belongs to another department, and P5's number 9999 has no staff record, so
    // neither adds a name.
    exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张敏'), ('1002', '李华'), ('1003', '赵强')");
    exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P3', 'D1', '1001'), ('P1', 'D1', '1002'),"
         " ('P2', 'D1', '1001'), ('P4', 'D2', '1003'), ('P5', 'D1', '9999')");
    office("02", "二号管理处", 0, "D3");
    grant("02");
    auto w = openPosting();
    // Empty until an office is chosen.
    EXPECT_EQ(w->Combo6->ListCount(), 0);
    EXPECT_EQ(w->Combo7->ListCount(), 0);

    struct Case {
        const char* office;
        QStringList names;
    } cases[] = {
        {"01 一号管理处", {"张敏", "李华", "张敏", "张敏"}},   // the user holds two of D1's posts
        {"02 二号管理处", {"张敏"}},                           // D3 has no posts
    };
    // One window serves both cases, so the second choice must replace the first office's names,
    // not add to them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.office);
        choose(*w, c.office);
        for (ComboBox* list : {w->Combo6, w->Combo7}) {
            EXPECT_EQ(entries(*list), c.names);
            EXPECT_EQ(list->ListIndex(), 0);
        }
    }
}

TEST_F(PanelListsTest, InvoicingItemsOpenTheSettingsEvenWithoutLines)
{
    QStringList calls;
    ShowInvoicingItemSettings = [&] { calls << "show"; };
    auto w = openPosting();
    w->Command22->click();
    EXPECT_EQ(calls, QStringList({"show"}));
    // Only the header row is there, so the call above came without a receipt line.
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
}

TEST_F(PanelListsTest, TheRegisterButtonAsksForUsedReceiptsOnceTheRegisterIsThere)
{
    EXPECT_FALSE(openPosting()->Command3->isEnabled());

    // The hook is set before the second window opens; the first, opened without it, has the button
    // disabled.
    std::vector<ReceiptRegisterRequest> requests;
    ShowReceiptRegister = [&](const ReceiptRegisterRequest& r) { requests.push_back(r); };
    auto w = openPosting();
    ASSERT_TRUE(w->Command3->isEnabled());
    w->Command3->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].usedOnly);
}
