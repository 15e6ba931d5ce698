#include "collection/posting/ReceiptPosting.h"

// Placeholder until the charge items arrive.
void ReceiptPosting::connectChargeItems() {}
void ReceiptPosting::收费项目设置刷新() {}
Decimal ReceiptPosting::查找当前税率(const QString&) { return {}; }
