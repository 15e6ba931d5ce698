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

// Points the demo database's service addresses at the stand-ins running: they listen on free
// ports, so two demos never reach each other's. Throws DbError.
void PointDemoAtStandIns(const QString& databasePath, const StandInServices& standIns);
