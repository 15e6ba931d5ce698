#include "collection/posting/ReceiptPosting.h"

// Placeholder until the receipt types arrive.
void ReceiptPosting::connectReceiptTypes() {}
void ReceiptPosting::LoadReceiptTypes(const QString&, bool) {}
void ReceiptPosting::ReceiptTypeChosen() {}
