// Print screens replaced by a recorder: each print keeps what it was handed, runs what the screen
// would do meanwhile and answers with the reply set.
#pragma once
#include "collection/posting/ReceiptPrinters.h"

#include <functional>
#include <optional>

class RecordingPrinters final : public ReceiptPrinters {
public:
    PrintedReceipt reply;
    std::optional<vat_files::VatFileInvoicePreparation> file;
    std::optional<CustomReceiptRequest> custom;
    std::function<void()> whilePrinting;   // what the print screen does (stamping the receipt)

    PrintedReceipt printVatDevice(QWidget*, const vat_device::VatInvoicePreparation&) override { return {}; }
    PrintedReceipt printVatFile(QWidget*, const vat_files::VatFileInvoicePreparation& p) override
    {
        file = p;
        if (whilePrinting) whilePrinting();
        return reply;
    }
    PrintedReceipt printCustom(const CustomReceiptRequest& r) override
    {
        custom = r;
        if (whilePrinting) whilePrinting();
        return reply;
    }
    PrintedReceipt printBillFile(QWidget*, const bill_file::BillFileSingleRequest&) override { return {}; }
};
