/*
 * Lets every posting through, as no scan payment is checked.
 */
#include "collection/posting/ReceiptPosting.h"

// Placeholder until scan-to-pay lands.
void ReceiptPosting::connectScanPay() {}
void ReceiptPosting::获取扫码支付接口设置() {}
bool ReceiptPosting::ScanPaymentAllowsPosting() { return true; }
