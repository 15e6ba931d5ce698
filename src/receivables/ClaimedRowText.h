// How the collection lists show a receivable an outside act holds (a scan charge, an invoice the
// tax program, the tax device or the e-invoice service is issuing): marked and greyed as a row a
// debit order holds, never selected, and refused with the claim named when it is clicked.
#pragma once
#include "data/claims/OutsideActs.h"

#include <QHash>
#include <QString>
#include <vector>

class Db;

// The open claims holding any of the listed receivables, by ZJ_ID: the ids are asked in slices and
// the claims read only for the rows held.
QHash<qint64, data::claims::ActClaim> ClaimsOnListedReceivables(Db& db, const std::vector<qint64>& ids);
// A taken row's amount as its message shows it, followed by the claim that holds the row, if any:
// a posting's lock passes claimed rows over as taken.
QString TakenAmountText(const QString& amountText, const QHash<qint64, data::claims::ActClaim>& claims, qint64 id);
// Said when the cashier tries to `action` ("收款", "拆分") a claimed receivable.
QString ClaimedRefusal(const data::claims::ActClaim& claim, const QString& action);
