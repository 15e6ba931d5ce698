// The receivables a pre-issued receipt was issued for: they carry its book and number from the
// issue on and are marked paid once the money comes in.
#pragma once
#include <QString>

class Db;

namespace data::receivables {

// Inside the caller's transaction: the unpaid receivables of the receipt (book and number) get
// the payment date, method and cashier; those paid meanwhile keep theirs. Returns the rows marked.
int PayPreIssuedReceivables(Db& db, const QString& bookNo, const QString& number, const QString& paidOn,
                            const QString& method, const QString& cashier);

} // namespace data::receivables
