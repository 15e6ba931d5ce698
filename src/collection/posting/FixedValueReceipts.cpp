#include "collection/posting/ReceiptPosting.h"

// Placeholder until the fixed-value receipts land.
void ReceiptPosting::connectFixedValue() {}
