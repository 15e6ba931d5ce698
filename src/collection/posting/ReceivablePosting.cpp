#include "collection/posting/ReceiptPosting.h"

// Placeholder until the posting arrives.
void ReceiptPosting::connectPosting() {}
