#include "data/claims/Lifecycle.h"

#include "data/claims/KindRecords.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"

#include <QJsonDocument>
#include <algorithm>

namespace data::claims {

namespace {

bool names(const ActClaim& claim, const std::vector<ActObject>& objects)
{
    return std::any_of(claim.objects.begin(), claim.objects.end(),
                       [&](const ActObject& o) { return std::find(objects.begin(), objects.end(), o) != objects.end(); });
}

QString noteOf(const JournalEntry& e, bool replayed)
{
    const QString why = e.payload.value(QStringLiteral("why")).toString();
    if (!replayed) return why;
    return QStringLiteral("应答于重新连接后补记") + (why.isEmpty() ? QString() : QStringLiteral("；") + why);
}

} // namespace

// The answer as the claim keeps it: its number, its amount and time where the entry names them,
// and its own fields whole.
ActAnswer AnswerOfEntry(const JournalEntry& e)
{
    ActAnswer answer;
    answer.number = e.number;
    if (const QString amount = e.payload.value(QStringLiteral("amount")).toString(); !amount.isEmpty())
        answer.amount = Money::parse(amount);   // nullopt when it is not an amount
    answer.at = e.payload.value(QStringLiteral("at")).toString();
    answer.content = QString::fromUtf8(QJsonDocument(e.payload).toJson(QJsonDocument::Compact));
    return answer;
}

std::vector<ActClaim> ClaimsBarring(Db& db, const std::vector<ActObject>& objects)
{
    if (objects.empty()) return {};
    std::vector<ActClaim> found = OpenClaimsOn(db, objects);
    // An invoice issued and not stored, also one answered after its claim was released (it holds
    // nothing then): the rows it was for are not asked for again until it is stored or settled.
    for (const ActKind kind : {ActKind::TaxExport, ActKind::TaxDevice, ActKind::EInvoice})
        for (ActClaim& c : ClaimsOfKind(db, kind, {ActState::Unapplied}))
            if (names(c, objects) && std::none_of(found.begin(), found.end(), [&](const ActClaim& f) { return f.id == c.id; }))
                found.push_back(std::move(c));
    return found;
}

std::variant<qint64, std::vector<ActClaim>> Claim(Db& db, const ClaimRequest& request, const ClaimSteps& steps)
{
    Transaction transaction(db);
    if (steps.lockRows && !steps.lockRows(db)) return std::vector<ActClaim>{};
    if (std::vector<ActClaim> barring = ClaimsBarring(db, request.objects); !barring.empty()) return barring;
    auto claimed = ClaimObjects(db, request);
    if (!std::holds_alternative<qint64>(claimed)) return claimed;
    if (steps.detail) steps.detail(db, std::get<qint64>(claimed));
    transaction.commit();
    return claimed;
}

namespace {

RecordedAnswer recordJournalled(Db& db, const JournalEntry& e, bool replayed)
{
    Transaction transaction(db);
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {e.claimId});
    // Its answer set aside by a user (refunded, voided): nothing more is recorded on the claim.
    const std::optional<ActClaim> was = ClaimById(db, e.claimId);
    const RecordedAnswer recorded = was && was->answerSetAside() ? RecordedAnswer{} : RecordOfKind(db, e, noteOf(e, replayed));
    if (!recorded.recorded && replayed && !e.number.isEmpty()) {
        // The claim was answered meanwhile with another number (entered by hand, or a second
        // answer of the service): this one is an answer of its own, listed apart as unapplied.
        const std::optional<ActClaim> claim = ClaimById(db, e.claimId);
        if (claim && claim->answerNumber != e.number) {
            JournalEntry apart = e;
            apart.claimId = std::get<qint64>(ClaimObjects(db, {e.kind, {}, claim->holder, 0}));
            RecordOfKind(db, apart, QStringLiteral("认领%1已记录%2，本应答于重新连接后另行补记").arg(e.claimId).arg(claim->answerNumber));
        }
    }
    transaction.commit();
    return recorded;
}

// What a kept answer's claim says back as the entry it came from.
std::optional<JournalEntry> entryKeptOn(const ActClaim& c)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(c.answerContent.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    JournalEntry e;
    e.claimId = c.id;
    e.kind = c.kind;
    e.number = c.answerNumber;
    e.payload = doc.object();
    e.runId = c.holder.runId;
    return e;
}

} // namespace

RecordedAnswer RecordJournalledAnswer(Db& db, const JournalEntry& e, bool replayed)
{
    try {
        return recordJournalled(db, e, replayed);
    } catch (const std::exception& failed) {
        // Kept on the claim, where every workstation sees it and nobody frees its rows; a database
        // away keeps it in the journal alone.
        try {
            KeepUnrecordedAnswer(db, e.claimId, AnswerOfEntry(e), QStringLiteral("应答未能记入数据库：") + QString::fromUtf8(failed.what()));
        } catch (const std::exception&) {
        }
        throw;
    }
}

int RecordKeptAnswers(Db& db, std::optional<qint64> claimId, const std::vector<qint64>& triedNow)
{
    int recorded = 0;
    const ActHolder self = ThisRunHolder({});
    for (const ActClaim& c : UnrecordedAnswers(db, claimId)) {
        if (std::find(triedNow.begin(), triedNow.end(), c.id) != triedNow.end()) continue;
        // Its holder may still be recording it: left to it while the claim may be in flight.
        if (c.inFlight && !c.heldBy(self)) continue;
        const std::optional<JournalEntry> e = entryKeptOn(c);
        if (!e) continue;
        try {
            if (RecordJournalledAnswer(db, *e, true).recorded) ++recorded;
        } catch (const std::exception&) {
            // Still kept on its claim, with why, for the next time.
        }
    }
    return recorded;
}

void NoteAnswer(JournalEntry& entry)
{
    try {
        entry.file = WriteAnswerJournal(entry);
    } catch (const std::exception&) {
        entry.file.clear();   // no note on disk: the database's record is still the one that counts
    }
}

RecordedAnswer Answer(Db& db, JournalEntry& entry)
{
    if (entry.file.isEmpty()) {
        try {
            if (entry.database.isEmpty()) entry.database = DatabaseIdentity(db);
        } catch (const std::exception&) {
        }
        NoteAnswer(entry);
    }
    try {
        const RecordedAnswer recorded = RecordJournalledAnswer(db, entry, false);
        DropAnswerJournal(entry.file);
        return recorded;
    } catch (const std::exception& e) {
        NoteAnswerNotRecorded(entry.file, QStringLiteral("应答未能记入数据库：") + QString::fromUtf8(e.what()));
        throw;
    }
}

bool Apply(Db& db, qint64 claimId, const ActAnswer& answer, const QString& by)
{
    if (claimId == 0) return false;
    Transaction transaction(db);
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {claimId});
    std::optional<ActClaim> claim = ClaimById(db, claimId);
    if (!claim) return false;
    if (claim->answerAt.isEmpty()) {
        // Its record failed before: recorded now, used at once while the claim is open.
        if (!RecordAnswer(db, claimId, answer, true)) return false;
        claim = ClaimById(db, claimId);
        if (claim->state == ActState::Done) {
            transaction.commit();
            return true;
        }
    }
    // An order is paid once: never applied on a second claim.
    if (claim->kind == ActKind::ScanPay && !claim->answerNumber.isEmpty()
        && db.queryOne(QStringLiteral("SELECT 1 FROM 外部操作认领 WHERE 类别 = ? AND 应答单号 = ? AND 状态 = ? AND 认领ID <> ?"),
                       {ActKindText(claim->kind), claim->answerNumber, ActStateText(ActState::Done), claimId}))
        return false;
    if (!MarkApplied(db, claimId, by)) return false;
    transaction.commit();
    return true;
}

void Fail(Db& db, qint64 claimId)
{
    if (claimId == 0) return;
    Transaction transaction(db);
    const std::optional<ActClaim> claim = ClaimById(db, claimId);
    // An answer came after all and is kept on the claim: nothing of it is undone.
    if (!claim || claim->carriesAnswer()) return;
    UndoOfKind(db, *claim);
    CloseAsFailed(db, claimId);
    transaction.commit();
}

} // namespace data::claims
