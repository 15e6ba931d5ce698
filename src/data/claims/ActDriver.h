// One outside act driven through its lifecycle, the same for every road: claim, send (the road's
// own call), what the reply says (the road's parse), then fail, mark unknown or answer, and use.
// One policy for a database that fails after the request left: the answer is noted in the
// journal before anything else is tried, nothing the database does stops the road from getting
// its outcome, and a claim whose write failed keeps its rows until its deadline (and a user who
// checked) says otherwise. The road shows one kind of message per outcome.
#pragma once
#include "data/claims/Lifecycle.h"

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class Db;

namespace data::claims {

// What the outside party's reply said, as the road's parse reads it.
struct ActReply {
    enum class Kind {
        NotSent,    // not sent, or refused: nothing was done
        Lost,       // no reply that says what was done: it may have been done
        Answered,   // done: `answer` says what
    };
    Kind kind = Kind::NotSent;
    QString why;          // Lost: kept on the claim
    JournalEntry answer;  // Answered: its kind, number and payload (the driver names the claim)

    static ActReply notSent() { return {}; }
    static ActReply lost(const QString& why) { return {Kind::Lost, why, {}}; }
    static ActReply answered(JournalEntry answer) { return {Kind::Answered, QString(), std::move(answer)}; }
};

// What a road's use of its answer found: `used`, or refused with the rows taken meanwhile (empty:
// refused for the road's own reason, which it knows).
struct ActUse {
    bool used = true;
    std::vector<qint64> taken;
};

// Keeps a claim in flight while its holder still waits on it (heartbeat), until let go.
using ActHoldFactory = std::function<std::shared_ptr<const void>(qint64 claimId)>;

struct ActRoad {
    // The connection, asked again at each step (a lost one may have been opened anew meanwhile).
    std::function<Db&()> db;
    // The road's claim, in its own committed transaction: the claim's id, or the claims that bar
    // it (empty: the road's own check refused, and the road has said why).
    std::function<std::variant<qint64, std::vector<ActClaim>>(Db&)> claim;
    // The road's send and parse, once, after the claim is committed. What it throws counts as a
    // reply that was lost.
    std::function<ActReply(qint64 claimId)> send;
    // Empty: the answer is used later (an invoice stored by the screen that asked), and the claim
    // kept in flight by `hold` until then. Otherwise, inside Apply's transaction before Apply: the
    // road writes what the answer is for.
    std::function<ActUse(Db&, qint64 claimId)> use;
    ActHoldFactory hold;
    QString by;
    // Told each database failure met after the send, as it is met (a lost connection opened anew).
    std::function<void(const std::exception&)> dbFailed;
};

struct ActOutcome {
    enum class Kind {
        Barred,          // not claimed: `barring` holds what it is for, or the road refused
        NotSent,         // nothing was done: the claim failed, its rows free
        Lost,            // its fate is open: the claim keeps its rows, 不明
        // With these four, `held` keeps the claim in flight until the road lets it go (with a use,
        // the road's own only after AnsweredBefore and EndedBefore).
        Answered,        // recorded, for the road to use
        NotRecorded,     // done, but the record failed: kept in the journal, the claim keeps its rows
        AnsweredBefore,  // the claim held an answer already: this one is recorded apart or not at all
        EndedBefore,     // the claim had ended (released, failed) before the answer: listed unapplied
        Applied,         // recorded and used
        ApplyRefused,    // recorded, its use refused (`taken`): listed unapplied
        ApplyFailed,     // recorded, its use failed (the database): listed unapplied
    };
    Kind kind = Kind::Barred;
    qint64 claimId = 0;
    std::vector<ActClaim> barring;
    ActReply reply;                      // as the road's parse read it
    RecordedAnswer recorded;
    std::vector<qint64> taken;           // ApplyRefused
    QString journal;                     // where the answer is kept on this machine; empty: nowhere
    QString error;                       // the database's failure, when one was met
    std::shared_ptr<const void> held;    // see Answered
};

// Runs the road's act. Throws only while claiming (nothing was sent then).
ActOutcome DriveAct(const ActRoad& road);

// The half after the send, for a road whose reply comes apart from its request (the tax
// program's result file): the reply concluded on the committed claim as DriveAct does.
ActOutcome ConcludeAct(const ActRoad& road, qint64 claimId, ActReply reply);

} // namespace data::claims
