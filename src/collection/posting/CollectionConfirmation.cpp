#include "collection/posting/ReceiptPosting.h"

// Placeholder until the confirmation lands.
void ReceiptPosting::connectConfirmation() {}
void ReceiptPosting::Command1_Click() {}
void ReceiptPosting::Command17_Click() {}
void ReceiptPosting::Command18_Click() {}
