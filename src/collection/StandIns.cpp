/*
 * Starts the local scan-to-pay and e-invoicing simulators and returns them in one object that owns
 * them. The demo start first probes the address stored in the database for each service and, where
 * it starts a simulator, writes that simulator's URL back.
 */
#include "collection/StandIns.h"

#include "data/reference/SystemSettings.h"
#include "platform/Http.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Db.h"

#include <QUrl>
#include <chrono>

namespace {

// A stand-in of this machine replies at the address: any reply, even a refusal of the empty form.
bool standInAnswers(const std::optional<data::reference::TextSetting>& address)
{
    if (!address || address->value.isEmpty()) return false;
    const QUrl url(address->value);
    // Another host is never contacted: it counts as not answering, so the demo start replaces the
    // address with its own simulator's.
    if (url.host() != QStringLiteral("127.0.0.1") && url.host() != QStringLiteral("localhost")) return false;
    return HttpExchange(address->value, QString(), std::chrono::seconds(3)).replied();
}

} // namespace

StandInServices StartInstalledStandIns()
{
    StandInServices standIns;
    standIns.scanPay = StartInstalledScanPaySimulator();
    standIns.eInvoice = einvoice::StartConfiguredEInvoiceSimulator();
    return standIns;
}

StandInServices StartDemoStandIns(const QString& databasePath)
{
    ConnectionString cs;
    cs.set("Provider", "SQLite");
    cs.set("Data Source", databasePath);
    auto db = Db::open(cs.toString());
    StandInServices standIns;
    if (!standInAnswers(data::reference::ScanPayServiceUrl(*db))) {
        standIns.scanPay = StartInstalledScanPaySimulator();
        // When no simulator was started the pointer is null and the stored address stays as it is.
        if (standIns.scanPay) data::reference::SetScanPayServiceUrl(*db, standIns.scanPay->url());
    }
    if (!standInAnswers(data::reference::EInvoiceServiceUrl(*db))) {
        standIns.eInvoice = einvoice::StartConfiguredEInvoiceSimulator();
        if (standIns.eInvoice) data::reference::SetEInvoiceServiceUrl(*db, standIns.eInvoice->url());
    }
    return standIns;
}
