// What each kind of act writes besides its claim: its record of an answer (the scan's
// 微信交易记录 row, the device's request row, the export's detail), and what it undoes when its
// act failed. Chosen at compile time by the act's kind. Declared here for the lifecycle and
// defined above the kinds' owners (data/acts/KindRecords.cpp), which include the lifecycle: the
// lifecycle includes none of them back.
#pragma once
#include <QString>

class Db;

namespace data::claims {

struct ActClaim;
struct JournalEntry;
struct RecordedAnswer;

// The kind's record of the entry's answer, in its own committed transaction under the claim's lock.
RecordedAnswer RecordOfKind(Db& db, const JournalEntry& entry, const QString& note);
// Inside the caller's transaction: the act was not done; what its kind made for it is undone.
void UndoOfKind(Db& db, const ActClaim& claim);

} // namespace data::claims
