// Every writer of receivables honours the outside acts' claims: a row a scan charge or an invoice
// being issued holds is neither paid, invoiced, split, changed, settled nor deleted until the
// claim ends, whatever its kind. The refusal names each claim (data::claims::ClaimedObjectsRefused).
#pragma once
#include <QString>
#include <QVariantList>
#include <vector>

class Db;

namespace data::receivables {

// Inside the caller's transaction, after the rows' lock: throws data::claims::ClaimedObjectsRefused
// when an open claim holds any of the receivables.
void RefuseClaimedReceivables(Db& db, const std::vector<qint64>& ids);
// Inside the caller's transaction: locks the receivables `condition` selects (the program's own SQL
// on WYZJ, its values bound) and refuses them as above. Returns their ids, ascending.
std::vector<qint64> LockReceivablesRefusingClaimed(Db& db, const QString& condition, const QVariantList& params);
// For a list's statement: the row of WYZJ under `alias` (the program's own name) is held by an open
// claim.
QString ClaimedReceivableCondition(const QString& alias = QStringLiteral("WYZJ"));

} // namespace data::receivables
