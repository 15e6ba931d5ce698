/*
 * Gives connectOtherItems and five button handlers empty bodies, so calling them changes nothing.
 */
#include "collection/posting/ReceiptPosting.h"

#include "collection/frontdesk/frm前台收款处理.h"

void ReceiptPosting::connectOtherItems() {}
void ReceiptPosting::Command2_Click() {}
void ReceiptPosting::Command4_Click() {}
void ReceiptPosting::Command5_Click() {}
void ReceiptPosting::Command6_Click() {}
void ReceiptPosting::Command7_Click() {}
