// Posting a collection on the shared connection from a screen's handler. A posting whose receipt
// was printed before it (CollectionPosting::printedBefore) and that then fails, refused for
// receivables taken meanwhile or ended by an error, voids that receipt: it stands for nothing.
#pragma once
#include "collection/posting/PostCollection.h"
#include "platform/HandlerErrors.h"

#include <optional>

// The outcome, or nullopt after an error shown in `box`. After an error the notice that the printed
// receipt is void follows the error's box; after receivables taken the outcome says whether it was
// voided, for the message that names them (PrintedReceiptVoidNotice).
std::optional<PostingOutcome> PostCollectionInHandler(const CollectionPosting& posting, const ErrorBox& box = ErrorBox::numbered());

// The notice for the message that names the receivables taken: empty unless the receipt printed
// for them was voided.
QString PrintedReceiptVoidNotice(const CollectionPosting& posting, const ReceivablesTaken& taken);

// A posting that is given up before it is sent (its sharing failed): its printed receipt, if any, is
// voided and the user told.
void VoidPrintedReceiptOf(const CollectionPosting& posting, const ErrorBox& box = ErrorBox::numbered());
