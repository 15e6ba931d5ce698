// What a journal entry names must agree with its claim before it is recorded: an entry edited
// with its checksum recomputed could otherwise pay another claim's rows, answer another request,
// or state another amount than was asked.
#pragma once
#include "data/claims/AnswerJournal.h"

#include <QString>

class Db;

namespace data::claims {

// Empty when the entry agrees with its claim; otherwise why not, for a user. Compared: the kind;
// the objects the entry names (a scan payment's receivables, a device answer's request); and the
// amount it carries with the amount the claim asked for, where the claim keeps one (a device
// request's total and tax).
QString DisagreementWithClaim(Db& db, const ActClaim& claim, const JournalEntry& entry);

} // namespace data::claims
