/*
 * Runs PostCollection under the handler's error box and voids a receipt printed beforehand when
 * the posting fails.
 */
#include "collection/posting/PostCollectionInHandler.h"

#include "shell/Globals.h"
#include "shell/PrintedReceiptVoid.h"

std::optional<PostingOutcome> PostCollectionInHandler(const CollectionPosting& posting, const ErrorBox& box)
{
    std::optional<PostingOutcome> outcome;
    RunHandler([&] { outcome = PostCollection(db(), posting); }, box);
    // No outcome means PostCollection threw and RunHandler has already dealt with the error.
    if (!outcome) {
        VoidPrintedReceiptOf(posting, box);
    } else if (auto* taken = std::get_if<ReceivablesTaken>(&*outcome); taken && posting.printedBefore) {
        // Recorded in the outcome itself, where PrintedReceiptVoidNotice reads it. A ReceiptTaken
        // outcome enters neither branch and voids nothing.
        taken->printedReceiptVoided = VoidPrintedReceipt(posting.bookNo, posting.number, box);
    }
    return outcome;
}

QString PrintedReceiptVoidNotice(const CollectionPosting& posting, const ReceivablesTaken& taken)
{
    return taken.printedReceiptVoided ? data::receipts::UnpostedPrintVoidNotice(posting.bookNo, posting.number) : QString();
}

void VoidPrintedReceiptOf(const CollectionPosting& posting, const ErrorBox& box)
{
    if (posting.printedBefore) VoidPrintedReceiptAndTell(posting.bookNo, posting.number, box);
}
