// The one lifecycle of an outside act, the same for every road (scan, tax program, tax device,
// e-invoice): claim → heartbeat → answer (journal, then record) → apply, or fail, release, settle.
// Heartbeat, Release and SettleUnapplied are in OutsideActs.h; the roads keep only what is theirs
// (what they send, how they post). What recording an answer writes besides the claim (the scan's
// 微信交易记录 row, the device's request row) is chosen by the act's kind (KindRecords.h).
#pragma once
#include "data/claims/AnswerJournal.h"
#include "data/claims/OutsideActs.h"

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class Db;

namespace data::claims {

// What a road adds to the claim's transaction.
struct ClaimSteps {
    // Before the holds are asked: locks the rows the road will write and checks them; false refuses
    // (the road knows why), and nothing is written.
    std::function<bool(Db&)> lockRows;
    // After the claim is made: the road's own detail of it.
    std::function<void(Db&, qint64 claimId)> detail;
};
// Claim: in one committed transaction (a savepoint inside the caller's), the road's steps and the
// claim of every object, or nothing. Barred by the open claims holding any of the objects and by an
// invoice issued for any of them and not stored yet (returned; empty when the road refused).
std::variant<qint64, std::vector<ActClaim>> Claim(Db& db, const ClaimRequest& request, const ClaimSteps& steps = {});
// The claims that bar a new act on the objects (as Claim reads them).
std::vector<ActClaim> ClaimsBarring(Db& db, const std::vector<ActObject>& objects);

struct RecordedAnswer {
    bool recorded = false;               // written now; false: the claim held an answer already
    bool claimWasOpen = false;           // it still held its objects when recorded
    std::optional<qint64> recordId;      // the kind's own record (new, or the one already there)
};
// Answer: noted in the journal (for this run and database; `entry.file` says where, empty when it
// could not be written, which never stops the record), then recorded as its kind records it in its
// own committed transaction, and the note dropped. Throws when the record fails: the note stays.
// An entry noted already (NoteAnswer) is not noted again.
RecordedAnswer Answer(Db& db, JournalEntry& entry);
// The journal's half of Answer, for a road that keeps the answer before it tries the database
// (whose connection may be gone by then): `entry.database` names the database (DatabaseIdentity,
// read when the claim was made). Never throws: `entry.file` is empty when it could not be written.
void NoteAnswer(JournalEntry& entry);
// The record alone, as Answer and the replay make it. `replayed`: it comes from the journal, not
// from the screen that asked; a second answer of another number is then recorded apart, listed.
// A record that fails keeps the answer whole on its claim (KeepUnrecordedAnswer) and throws; an
// answer a user set aside is not recorded.
RecordedAnswer RecordJournalledAnswer(Db& db, const JournalEntry& entry, bool replayed);
// The answers kept on their claims after their record failed, whichever workstation noted them
// (the claim's only, when given; not those in `triedNow`): each recorded again in its own committed
// transaction once its claim cannot be in flight, or once it is this run's. Returns how many were.
int RecordKeptAnswers(Db& db, std::optional<qint64> claimId = std::nullopt, const std::vector<qint64>& triedNow = {});

// The answer as a claim keeps it: its number, amount and time where the entry names them, and
// its own fields whole.
ActAnswer AnswerOfEntry(const JournalEntry& entry);

// Apply: inside the caller's transaction, before it writes what the claim is for. The answer is
// used now: recorded first when its record had failed (also on a claim released meanwhile), then
// marked applied, its holds freed. False (nothing written) when it is applied or settled already,
// or when its order number is applied on another claim.
[[nodiscard]] bool Apply(Db& db, qint64 claimId, const ActAnswer& answer, const QString& by);

// Fail: in one committed transaction (a savepoint inside the caller's): nothing was done (not
// sent, refused). The claim ends, its holds freed, and what its kind made for it (the device's
// request row) no longer names the invoice asked for. A claim that carries an answer is left as
// it is.
void Fail(Db& db, qint64 claimId);

} // namespace data::claims
