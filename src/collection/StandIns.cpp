#include "collection/StandIns.h"

#include "data/reference/SystemSettings.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Db.h"

StandInServices StartInstalledStandIns()
{
    StandInServices standIns;
    standIns.scanPay = StartInstalledScanPaySimulator();
    standIns.eInvoice = einvoice::StartConfiguredEInvoiceSimulator();
    return standIns;
}

void PointDemoAtStandIns(const QString& databasePath, const StandInServices& standIns)
{
    ConnectionString cs;
    cs.set("Provider", "SQLite");
    cs.set("Data Source", databasePath);
    auto db = Db::open(cs.toString());
    if (standIns.scanPay) data::reference::SetScanPayServiceUrl(*db, standIns.scanPay->url());
    if (standIns.eInvoice) data::reference::SetEInvoiceServiceUrl(*db, standIns.eInvoice->url());
}
