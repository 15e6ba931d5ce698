#include "collection/posting/ReceiptPosting.h"

// Placeholder until the electronic invoices land.
void ReceiptPosting::connectEInvoices() {}
void ReceiptPosting::获取电子发票接口设置() {}
bool ReceiptPosting::电子发票处理() { return false; }
