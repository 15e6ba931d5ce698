// The stand-in services an installation runs in place of outside ones (the demo's scan-to-pay and
// invoicing services), listening for as long as the object lives.
#pragma once
#include "collection/scanpay/ScanPaySimulator.h"
#include "receipts/einvoice/EInvoiceSimulator.h"

#include <QString>
#include <memory>

struct StandInServices {
    std::unique_ptr<ScanPaySimulator> scanPay;
    std::unique_ptr<einvoice::EInvoiceSimulator> eInvoice;
};

// Starts those the installation names. Throws std::runtime_error naming one that cannot listen.
StandInServices StartInstalledStandIns();

// The demo's stand-ins. Where the demo database's address of a service leads to a stand-in that
// answers (another copy of the program runs on this database), this copy uses it and starts none
// of its own, so the other copy's requests keep reaching theirs; otherwise it starts its own on a
// free port and points the address there. Throws std::runtime_error as StartInstalledStandIns,
// and DbError.
StandInServices StartDemoStandIns(const QString& databasePath);
