#include "collection/posting/ReceiptPosting.h"

// Placeholder until the receipt lines arrive.
void ReceiptPosting::connectReceiptLines() {}
bool ReceiptPosting::UpdateReceiptLines(int, bool, int& line)
{
    line = 0;
    return true;
}
void ReceiptPosting::摘要处理(const QString&, const QString&, int) {}
