#include "collection/posting/ReceiptPosting.h"

#include "collection/frontdesk/frm前台收款处理.h"

ReceiptPosting::ReceiptPosting(DeskSession& session, DeskView& view)
    : session_(session), view_(view), w_(view.window())
{
    // A window without receipts has no receipt panel to offer.
    view_.offerReceiptDetails();
}

ReceiptPosting::~ReceiptPosting() = default;
