// The stand-in of the online-payment platform for the demo and the tests. In a real installation
// the platform itself writes 交易订单号, ZJ_SKRQ and 收款方式 of the receivables a household pays
// online; this program only reads them. The stand-in makes no network call: it records a payment
// notification through the receivables' owner module.
#pragma once
#include "data/receivables/ReceivablePayment.h"

#include <QString>

class Db;

namespace online {

class SimulatedPaymentPlatform {
public:
    explicit SimulatedPaymentPlatform(Db& db) : db_(db) {}
    // One notification: the household paid these receivables in the order at `paidAt`.
    data::receivables::OnlinePaymentOutcome notify(const data::receivables::OnlinePayment& payment);

private:
    Db& db_;
};

// On the demo database at `databasePath`: open receivables of a few households of two estates
// paid online in orders; made once.
void CreateOnlinePaymentDemo(const QString& databasePath);

} // namespace online
