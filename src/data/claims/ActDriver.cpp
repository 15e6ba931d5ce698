#include "data/claims/ActDriver.h"

#include "data/claims/ClaimWatch.h"
#include "platform/Money.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace data::claims {

namespace {

// A write after the request left is worth a try only: whatever the database says, the road gets
// its outcome, and the first failure is kept for its message.
template <typename Write>
void tried(const ActRoad& road, ActOutcome& out, Write write)
{
    try {
        write();
    } catch (const std::exception& e) {
        if (out.error.isEmpty()) out.error = QString::fromUtf8(e.what());
        if (road.dbFailed) road.dbFailed(e);
    }
}

ActAnswer answerOf(const JournalEntry& e, const RecordedAnswer& recorded)
{
    ActAnswer a = AnswerOfEntry(e);
    a.recordId = recorded.recordId;
    return a;
}

void used(const ActRoad& road, ActOutcome& out)
{
    try {
        Db& db = road.db();
        Transaction transaction(db);
        const ActUse use = road.use(db, out.claimId);
        if (!use.used) {
            out.kind = ActOutcome::Kind::ApplyRefused;
            out.taken = use.taken;
        } else if (!Apply(db, out.claimId, answerOf(out.reply.answer, out.recorded), road.by)) {
            out.kind = ActOutcome::Kind::ApplyRefused;
        } else {
            transaction.commit();
            out.kind = ActOutcome::Kind::Applied;
        }
    } catch (const std::exception& e) {
        out.kind = ActOutcome::Kind::ApplyFailed;
        out.error = QString::fromUtf8(e.what());
        if (road.dbFailed) road.dbFailed(e);
    }
    // Used, nothing waits on it; not used here, it is listed for any desk to apply or settle.
    out.held.reset();
    if (out.kind != ActOutcome::Kind::Applied) tried(road, out, [&] { StopHeartbeat(road.db(), out.claimId); });
}

void answered(const ActRoad& road, ActOutcome& out)
{
    JournalEntry& entry = out.reply.answer;
    entry.claimId = out.claimId;
    // Noted first: before the heartbeat or the record can wait on a busy database.
    if (entry.database.isEmpty()) tried(road, out, [&] { entry.database = DatabaseIdentity(road.db()); });
    NoteAnswer(entry);
    out.journal = entry.file;
    if (road.hold) tried(road, out, [&] { out.held = road.hold(out.claimId); });
    try {
        out.recorded = Answer(road.db(), entry);
    } catch (const std::exception& e) {
        out.kind = ActOutcome::Kind::NotRecorded;
        out.error = QString::fromUtf8(e.what());
        if (road.dbFailed) road.dbFailed(e);
        // The claim keeps its rows until the journal's replay records the answer.
        tried(road, out, [&] { MarkUnknown(road.db(), out.claimId, QStringLiteral("应答未能记入数据库：") + out.error); });
        return;
    }
    out.journal.clear();   // recorded: the entry is gone
    if (!out.recorded.recorded) {
        out.kind = ActOutcome::Kind::AnsweredBefore;
        return;
    }
    if (!out.recorded.claimWasOpen) {
        out.kind = ActOutcome::Kind::EndedBefore;
        return;
    }
    out.kind = ActOutcome::Kind::Answered;
    if (road.use) used(road, out);
}

} // namespace

ActOutcome ConcludeAct(const ActRoad& road, qint64 claimId, ActReply reply)
{
    ActOutcome out;
    out.claimId = claimId;
    out.reply = std::move(reply);
    switch (out.reply.kind) {
    case ActReply::Kind::NotSent:
        out.kind = ActOutcome::Kind::NotSent;
        // Not freed when this fails: the claim holds its rows until its deadline and a user.
        tried(road, out, [&] { Fail(road.db(), claimId); });
        break;
    case ActReply::Kind::Lost:
        out.kind = ActOutcome::Kind::Lost;
        // Still in flight when this fails: it holds the rows all the same.
        tried(road, out, [&] { MarkUnknown(road.db(), claimId, out.reply.why); });
        break;
    case ActReply::Kind::Answered: answered(road, out); break;
    }
    return out;
}

ActOutcome DriveAct(const ActRoad& road)
{
    const ActUnderWay underWay;
    // Read before the claim: its answer is noted for this database while the database waits.
    const QString database = DatabaseIdentity(road.db());
    auto made = road.claim(road.db());
    if (auto* barring = std::get_if<std::vector<ActClaim>>(&made)) {
        ActOutcome out;
        out.barring = std::move(*barring);
        return out;
    }
    const qint64 claimId = std::get<qint64>(made);
    ActReply reply;
    try {
        reply = road.send(claimId);
    } catch (const std::exception& e) {
        reply = ActReply::lost(QString::fromUtf8(e.what()));
    }
    if (reply.kind == ActReply::Kind::Answered) reply.answer.database = database;
    return ConcludeAct(road, claimId, std::move(reply));
}

} // namespace data::claims
