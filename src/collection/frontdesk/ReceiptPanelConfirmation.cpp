// 收款确定, 下一步 and 票据打印 on the receipt panel, and what the confirmation, the print and the
// VAT hand-over show.
#include "collection/frontdesk/DeskView.h"
#include "collection/frontdesk/PostingHalf.h"
#include "collection/frontdesk/ReceiptPanel.h"
#include "collection/frontdesk/frm前台收款处理.h"

void ReceiptPanel::connectConfirmation()
{
    // Command1 stays under the audit-right rule the window applies to it. Command18 closes the
    // window through the window's own connection, which a window without receipts needs as well.
    QObject::connect(w_.Command16, &QPushButton::clicked, w_.Command16, [this] { posting_->Command16_Click(); });
    QObject::connect(w_.Command1, &QPushButton::clicked, w_.Command1, [this] { posting_->Command1_Click(); });
    QObject::connect(w_.Command17, &QPushButton::clicked, w_.Command17, [this] { posting_->Command17_Click(); });
}

void ReceiptPanel::enableConfirmation(bool enabled) { w_.Command1->setEnabled(enabled); }

void ReceiptPanel::enableOtherItemsReceipt(bool enabled) { w_.Command4->setEnabled(enabled); }

void ReceiptPanel::offerReceiptDetails() { w_.Command17->setEnabled(true); }

void ReceiptPanel::showReceiptPanel()
{
    // A narrow box would otherwise show the end of its text.
    for (QLineEdit* box : {w_.Text5[2], w_.Text5[3]}) box->setCursorPosition(0);
    w_.Picture4->show();
    w_.Picture4->raise();
}

void ReceiptPanel::hideReceiptPanel() { w_.Picture4->hide(); }

void ReceiptPanel::reloadPayerOrHideReceiptPanel()
{
    // The tree's selection as it is now, which may no longer be the node last clicked.
    const KeyedTree* tree = w_.mSession.options().householdPayer ? w_.TreeView1 : w_.TreeView2;
    if (!tree->selectedNode()) w_.Picture4->hide();
    else w_.ReloadPayer();
}

void ReceiptPanel::chooseNoReceiptType() { w_.Combo2->setListIndex(-1); }

void ReceiptPanel::tickRecordPayer(bool ticked) { w_.Check4->setChecked(ticked); }

void ReceiptPanel::enableRecordPayer(bool enabled) { w_.Check4->setEnabled(enabled); }

void ReceiptPanel::focusOn(InputPlace place)
{
    switch (place) {
    case InputPlace::ReceiptType: w_.Combo2->setFocus(); break;
    case InputPlace::PayerName: w_.Text5[0]->setFocus(); break;
    case InputPlace::PayerTaxNumber: w_.Text5[1]->setFocus(); break;
    case InputPlace::PayerAddress: w_.Text5[2]->setFocus(); break;
    case InputPlace::PayerAccount: w_.Text5[3]->setFocus(); break;
    }
}
