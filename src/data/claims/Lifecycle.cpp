#include "data/claims/Lifecycle.h"

#include "data/claims/KindRecords.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"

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

RecordedAnswer RecordJournalledAnswer(Db& db, const JournalEntry& e, bool replayed)
{
    Transaction transaction(db);
    const RecordedAnswer recorded = RecordOfKind(db, e, noteOf(e, replayed));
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
    if (!claim) return;
    UndoOfKind(db, *claim);
    CloseAsFailed(db, claimId);
    transaction.commit();
}

} // namespace data::claims
