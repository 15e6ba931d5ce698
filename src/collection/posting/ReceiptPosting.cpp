#include "collection/posting/ReceiptPosting.h"

#include "collection/frontdesk/frm前台收款处理.h"

ReceiptPosting::ReceiptPosting(frm前台收款处理& window) : w_(window)
{
    // The session follows the panel first, so that every handler reads it up to date.
    connectPosting();
    connectChargeItems();
    connectReceiptLines();
    connectLineEditing();
    connectReceiptTypes();
    connectPanelLists();
    connectOtherItems();
    connectPrintDispatch();
    connectEInvoices();
    connectScanPay();
    connectConfirmation();
    connectFixedValue();
}

ReceiptPosting::~ReceiptPosting() = default;

std::unique_ptr<PostingHalf> MakeReceiptPosting(frm前台收款处理& window)
{
    return std::make_unique<ReceiptPosting>(window);
}
