/*
 * Supplies the default recovery at opening, passing on the function that stores a found invoice
 * and the exchange print mode.
 */
#include "collection/frontdesk/PostingHalf.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "receipts/exchange/FoundNewReceipt.h"
#include "receipts/exchange/IssuingReceipt.h"
#include "receipts/vat_device/DeviceRecovery.h"

void PostingHalf::RecoverDeviceInvoices()
{
    vat_device::RecoverDeviceInvoicesOnOpen(receipt_exchange::StoreFoundExchangeInvoice, {receipt_exchange::kExchangePrintMode});
}
