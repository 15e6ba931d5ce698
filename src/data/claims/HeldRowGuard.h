// The database's own guard of the rows open outside acts hold: the one list of what it guards,
// which the triggers of both engines are made from (HeldRowTriggers.h), how the program names
// what it refused, and the one write it lets pass.
#pragma once
#include "data/claims/OutsideActs.h"

#include <QStringList>
#include <functional>

class HeldRowRefused;

namespace data::claims {

// A table whose rows open acts hold.
struct GuardedTable {
    ObjectKind kind;
    QString table;
    QString key;                 // the object's id
    QStringList otherUniqueKey;  // the table's other unique key, empty when it has none
    // What pays, invoices or changes the amount of a row, or moves it to another payer or month (a
    // receipt's issue, payment, void and exchange): no write of them reaches a held row.
    QStringList columns;
};
const std::vector<GuardedTable>& GuardedTables();
// What an update of a held row may not write: its keys and its guarded columns.
QStringList GuardedColumns(const GuardedTable& table);

// At each opening of the database (from the schema's upgrade): the guard's triggers made again
// where one is missing or differs; on SQLite a pass left committed is deleted and the connection
// keeps the guard's checks (Db::keepHeldRowGuard).
void KeepHeldRowGuard(Db& db);

// After the refused write's transaction ended: the refusal the owners' writers throw for the row,
// naming the claims that hold it now (the one the database named, when it has ended since).
ClaimedObjectsRefused RefusalOfHeldRow(Db& db, const HeldRowRefused& refused);

// Inside the caller's transaction: `write` records what an outside party already did to
// `objects` (the online platform took the money), which no claim can refuse. The database lets
// `write` alone through the rows the claims holding `objects` hold: on PostgreSQL by a setting of
// this transaction, on SQLite by a row of 外部操作放行 for each claim that this transaction inserts
// and deletes again (no other connection sees it, and no transaction commits while one is left).
// `what` says why.
void WriteWhatWasDoneOutside(Db& db, const std::vector<ActObject>& objects, const QString& what,
                             const std::function<void()>& write);

} // namespace data::claims
