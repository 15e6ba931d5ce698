#include "collection/posting/ReceiptPosting.h"

ReceiptPosting::ReceiptPosting(DeskSession& session, DeskView& view)
    : session_(session), view_(view)
{
    // A window without receipts has no receipt panel to offer.
    view_.offerReceiptDetails();
}

ReceiptPosting::~ReceiptPosting() = default;
