// The other-items panel's buttons and the invoice form's choice, and what the posting half draws
// of an other-items receipt.
#include "collection/frontdesk/ReceiptPanel.h"

#include "collection/frontdesk/PostingHalf.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"

#include <utility>

void ReceiptPanel::connectOtherItems()
{
    // These handlers take no argument and share one connection loop. Command6 is connected apart
    // because its handler needs the grid's row at the moment of the click.
    const std::pair<QPushButton*, void (PostingHalf::*)()> actions[] = {
        {w_.Command2, &PostingHalf::Command2_Click},
        {w_.Command4, &PostingHalf::Command4_Click},
        {w_.Command5, &PostingHalf::Command5_Click},
        {w_.Command7, &PostingHalf::Command7_Click},
    };
    // The lambda copies the member pointer, since the table is gone by the time a button is
    // clicked.
    for (const auto& [button, action] : actions)
        QObject::connect(button, &QPushButton::clicked, &w_, [this, action] { RunHandler([this, action] { (posting_->*action)(); }); });
    QObject::connect(w_.Command6, &QPushButton::clicked, &w_,
                     [this] { RunHandler([this] { posting_->Command6_Click(w_.MSFlexGrid2->row()); }); });
    // A choice made in code runs the same as the cashier's click.
    for (int i = 0; i < 2; ++i)
        QObject::connect(w_.Option2[i], &QRadioButton::toggled, &w_, [this, i](bool chosen) {
            // A button that loses the choice toggles too, with false. Button 0 therefore sets and
            // clears Electronic, while Option2_Click runs only for the button now chosen.
            if (i == 0) w_.mSession.tick(DeskOption::Electronic, chosen);
            if (chosen) RunHandler([this, i] { posting_->Option2_Click(i); });
        });
}

void ReceiptPanel::showOtherItemsPanel()
{
    w_.Picture1->show();
    w_.Picture1->raise();
    // The receivables grid stays disabled until hideOtherItemsPanel enables it again. Picture1's
    // visibility also decides which line cells the editor opens.
    w_.MSFlexGrid1->setEnabled(false);
}

void ReceiptPanel::hideOtherItemsPanel()
{
    w_.MSFlexGrid1->setEnabled(true);
    w_.Picture1->hide();
}

void ReceiptPanel::enableOtherItemsReceiptButtons(bool printed)
{
    w_.Command1->setEnabled(false);
    w_.Command2->setEnabled(false);
    enableLineRowButtons(false);
    w_.Check4->setEnabled(true);
    w_.Check3->setEnabled(true);
    // Only Command16 depends on printed; the other controls get the same state either way.
    w_.Command16->setEnabled(printed);
}

void ReceiptPanel::leaveOtherItemsReceipt()
{
    w_.Check4->setEnabled(false);
    // Check4 is disabled in any case, but Check3 is reset only if the fixed-value panel was open.
    if (w_.Picture2->isHidden()) return;
    w_.Picture2->hide();
    w_.Check3->setChecked(false);
    // setChecked sends no clicked signal, so the handler is called directly, after the panel is
    // hidden and the tick is gone.
    w_.Check3_Click();
}

void ReceiptPanel::enableLineRowButtons(bool enabled)
{
    for (QPushButton* rowButton : w_.Command15) rowButton->setEnabled(enabled);
}

// The item tree is left as it is; closeLineEditor hides that as well.
void ReceiptPanel::hideLineEditBoxAndItemButton()
{
    w_.Command8->hide();
    w_.Text4->hide();
}

void ReceiptPanel::zeroTotals()
{
    for (int i = 0; i < 4; ++i) w_.Text1[i]->setText(QStringLiteral("0"));
}

void ReceiptPanel::offerElectronicInvoices()
{
    for (QRadioButton* option : w_.Option2) option->setEnabled(true);
}

void ReceiptPanel::offerPaperReceiptTicks(bool paper)
{
    for (QCheckBox* box : {w_.Check2, w_.Check6}) {
        // Both ticks are cleared even when paper is true; paper decides only whether they can be
        // set again.
        box->setChecked(false);
        box->setEnabled(paper);
    }
}
