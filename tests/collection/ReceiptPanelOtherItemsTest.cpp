// The other-items panel's buttons and the invoice form's choice reach the posting half's actions:
// 删除收费项目 with the line current when it was clicked, 电子发票 once the session has the tick.
#include "FrontDeskFixture.h"

#include "platform/FlexGrid.h"

namespace {

class OtherItemsActions final : public RecordingPosting {
public:
    explicit OtherItemsActions(frm前台收款处理& w) : RecordingPosting(w), window_(w) {}

    void Command2_Click() override { calls << "Command2"; }
    void Command4_Click() override { calls << "Command4"; }
    void Command5_Click() override { calls << "Command5"; }
    void Command6_Click(int line) override { calls << QStringLiteral("Command6 %1").arg(line); }
    void Command7_Click() override { calls << "Command7"; }
    void Option2_Click(int index) override
    {
        calls << QStringLiteral("Option2 %1 %2").arg(index).arg(window_.mSession.options().electronic ? "electronic" : "paper");
    }

private:
    frm前台收款处理& window_;
};

class ReceiptPanelOtherItemsTest : public FrontDeskFixture {};

TEST_F(ReceiptPanelOtherItemsTest, ButtonsAndTheInvoiceFormCallThePostingHalf)
{
    OtherItemsActions* actions = nullptr;
    auto w = std::make_unique<frm前台收款处理>([&](frm前台收款处理& window) {
        auto p = std::make_unique<OtherItemsActions>(window);
        actions = p.get();
        return p;
    });
    actions->calls.clear();
    for (QPushButton* button : {w->Command2, w->Command4, w->Command5, w->Command7}) Q_EMIT button->clicked();
    w->MSFlexGrid2->setRows(3);
    w->MSFlexGrid2->setRow(2);
    Q_EMIT w->Command6->clicked();
    w->Option2[0]->setChecked(true);   // in code as by a click
    w->Option2[1]->setChecked(true);
    EXPECT_EQ(actions->calls,
              QStringList({"Command2", "Command4", "Command5", "Command7", "Command6 2", "Option2 0 electronic", "Option2 1 paper"}));
}

} // namespace
