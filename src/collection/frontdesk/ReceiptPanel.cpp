/*
 * Forwards the posting half's calls about the collection to the window, which does the work, and
 * ties the panel's controls to that half through the pointer connect stores.
 */
#include "collection/frontdesk/ReceiptPanel.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "shell/WindowHelpers.h"

void ReceiptPanel::connect(PostingHalf& posting)
{
    // Set before the groups connect, since their handlers dereference it and even a value set in
    // code can run one.
    posting_ = &posting;
    connectLines();
    connectReceiptChoices();
    connectConfirmation();
    connectOtherItems();
    connectFixedValueAndScan();
}

void ReceiptPanel::removePaidReceivables() { w_.RemovePaidReceivables(); }

bool ReceiptPanel::reportTakenReceivables() { return w_.ReportTakenReceivables(); }

bool ReceiptPanel::reportTakenReceivables(const std::vector<qint64>& taken, const QString& notice)
{
    return w_.ReportTakenReceivables(taken, notice);
}

void ReceiptPanel::clearReceiptLines() { w_.ClearReceiptLines(); }

void ReceiptPanel::clearReceivableMarks() { w_.ClearReceivableMarks(); }

void ReceiptPanel::clearDueTick() { w_.ClearDueTick(); }

void ReceiptPanel::drawReceiptPayer() { w_.DrawReceiptPayer(); }

void ReceiptPanel::drawReceiptMode() { w_.DrawReceiptMode(); }

void ReceiptPanel::drawDates() { w_.DrawDates(); }

QWidget* ReceiptPanel::dialogParent() { return &w_; }

