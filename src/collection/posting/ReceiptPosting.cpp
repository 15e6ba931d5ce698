#include "collection/posting/ReceiptPosting.h"

#include "collection/frontdesk/frm前台收款处理.h"

ReceiptPosting::ReceiptPosting(DeskSession& session, DeskView& view)
    : session_(session), view_(view), w_(view.window())
{
    connectReceiptLines();
    connectLineEditing();
    connectOtherItems();
    connectPrintDispatch();
    connectEInvoices();
    connectScanPay();
    connectConfirmation();
    connectFixedValue();
}

ReceiptPosting::~ReceiptPosting() = default;
