#include "collection/posting/ReceiptPosting.h"

// Placeholder until the panel lists arrive.
void ReceiptPosting::connectPanelLists() {}
void ReceiptPosting::LoadPaymentMethods() {}
void ReceiptPosting::LoadDepartmentStaff(const QString&) {}
