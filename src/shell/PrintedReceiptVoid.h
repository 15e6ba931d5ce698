// A receipt that a print screen issued for a posting that then failed stands for nothing: it is
// voided as a failed print, so that no numbered receipt stays issued without what it was issued for.
#pragma once
#include "platform/HandlerErrors.h"

#include <QString>

// Voids the receipt of that book and number on the shared connection, as the current user today,
// unless it is no longer issued or something was posted on it. Runs in a handler of its own, after
// the failed posting's handler has opened a lost connection again; an error is shown in `box`.
// True when it was voided; the caller tells the user (data::receipts::UnpostedPrintVoidNotice).
bool VoidPrintedReceipt(const QString& bookNo, const QString& number, const ErrorBox& box = ErrorBox::numbered());
// The same, the user told in a box of its own when it was voided.
bool VoidPrintedReceiptAndTell(const QString& bookNo, const QString& number, const ErrorBox& box = ErrorBox::numbered());
