// The four screens that print the front desk's receipt. Each method prepares its screen, shows it
// modally and hands back the receipt it issued; a receipt without a book means nothing was issued.
// Tests install scripted printers in place of the screens.
#pragma once
#include "collection/posting/PrintedReceipt.h"
#include "output/bill_file/BillFileHandOff.h"
#include "receipts/vat_device/VatInvoiceHandOff.h"
#include "receipts/vat_files/VatFileInvoice.h"
#include "shell/CustomReceiptHandOff.h"

#include <memory>

class QWidget;

class ReceiptPrinters {
public:
    virtual ~ReceiptPrinters() = default;
    // The tax-control device engine; a voided invoice comes back with its result "发票作废".
    virtual PrintedReceipt printVatDevice(QWidget* parent, const vat_device::VatInvoicePreparation& preparation) = 0;
    // The import-file engine.
    virtual PrintedReceipt printVatFile(QWidget* parent, const vat_files::VatFileInvoicePreparation& preparation) = 0;
    // The custom-layout screen, which stores the receipt with its lines itself.
    virtual PrintedReceipt printCustom(const CustomReceiptRequest& request) = 0;
    // The bill print-file screen.
    virtual PrintedReceipt printBillFile(QWidget* parent, const bill_file::BillFileSingleRequest& request) = 0;
};

// The printers that show the real screens.
std::unique_ptr<ReceiptPrinters> MakeScreenReceiptPrinters();
