// The one owner of acts asked of an outside party that cannot be undone here: a scan charge, an
// invoice from the tax device, the tax program's files or the e-invoice service (外部操作认领,
// 外部操作对象, 外部操作占用). Before the request leaves, a claim is committed naming what the act
// is for (receivables, receipts, an order: one row each, held while the claim is open, so no
// second act takes them) and who holds it (the workstation and this run of the program). The
// answer is recorded on the claim, in its own committed transaction, before it is used; an answer
// whose use failed stays listed as unapplied until a user settles it. A claim whose request may
// still be in flight (its deadline not passed, or its holder's heartbeat fresh, both by the
// database's clock) is never released or recovered by anyone else.
#pragma once
#include "platform/Money.h"
#include "platform/NumberedError.h"

#include <QHash>
#include <functional>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

class Db;

namespace data::claims {

enum class ActKind {
    ScanPay,     // "扫码支付": the scan-to-pay service takes money
    TaxExport,   // "税控导出": the tax program issues an invoice from an import file
    TaxDevice,   // "税控设备": the tax device issues an invoice
    EInvoice,    // "电子发票": the e-invoice service issues an invoice
};
QString ActKindText(ActKind kind);

enum class ActState {
    InFlight,    // "在途": the request is out (or about to be) and no answer is recorded
    Unknown,     // "不明": the answer did not say what was done, or could not be recorded (then it is
                 // kept whole on the claim: ActClaim::carriesAnswer)
    Unapplied,   // "未应用": the answer is recorded (money taken, invoice issued) but not used
    Done,        // "已完成": the answer is recorded and used
    Failed,      // "已失败": nothing was done (not sent, refused)
    Released,    // "已释放": a user who checked freed it without an answer
    Settled,     // "已处理": an unapplied answer, or one kept unrecorded, refunded or voided at the
                 // service, as a user recorded
};
QString ActStateText(ActState state);
// Open claims hold their objects: in flight, unknown.
bool HoldsObjects(ActState state);
// Not ended: open, or answered and not used yet (unapplied). The one list of those states.
bool NotEnded(ActState state);
std::vector<ActState> NotEndedStates();
// "<column> IN (…)" of the states not ended, for a statement's condition.
QString NotEndedSql(const QString& column);
// An invoice issued and not stored yet keeps holding what it was for, until it is stored or recorded
// voided: whatever else were made of those rows would leave the invoice outside the books. Money
// taken and not used holds nothing: its rows are refused by the payment's own record or are free.
bool KeepsHoldsUnapplied(ActKind kind);

enum class ObjectKind {
    Receivable,   // "应收款": WYZJ.ZJ_ID
    Receipt,      // "票据": 票据.ID
    Order,        // "订单": an online order number
};
QString ObjectKindText(ObjectKind kind);

struct ActObject {
    ObjectKind kind = ObjectKind::Receivable;
    qint64 id = 0;   // a receivable's or receipt's id; 0 for an order
    QString key;     // an order's number; empty otherwise
    // A receivable's amount as the act was asked for it (a scan's); none for other objects and for
    // receivables claimed before amounts were kept.
    std::optional<Money> amount{};

    static ActObject receivable(qint64 id);
    static ActObject receivable(qint64 id, Money amount);
    static ActObject receipt(qint64 id);
    static ActObject order(const QString& number);
    // The same object, whatever amount it was claimed at.
    friend bool operator==(const ActObject& a, const ActObject& b) { return a.kind == b.kind && a.id == b.id && a.key == b.key; }
};
std::vector<ActObject> Receivables(const std::vector<qint64>& ids);
std::vector<ActObject> Receipts(const std::vector<qint64>& ids);

// Who asks: the workstation, this run of the program, and the user.
struct ActHolder {
    QString workstation;
    QString runId;
    QString by;
};
// This run on this workstation, for the given user.
ActHolder ThisRunHolder(const QString& by);

struct ActClaim {
    qint64 id = 0;               // 认领ID
    ActKind kind = ActKind::ScanPay;
    ActHolder holder;
    QString at;                  // 申请时间, by the database's clock
    QString deadline;            // 截止时间
    QString heartbeat;           // 心跳时间; empty: none
    std::optional<Money> amountSent;   // 申请金额: what the request asked the party to take; none when it names no amount
    ActState state = ActState::InFlight;
    QString answerNumber;        // 应答单号: the order or invoice number answered
    std::optional<Money> answerAmount;
    QString answerAt;            // 应答时间: when the answer was recorded, by the database's clock
    QString answerServiceAt;     // 服务时间: the answer's own time, as the service gave it
    QString answerContent;       // 应答内容: the answer's own fields, whole (JSON)
    std::optional<qint64> answerRecordId;   // 应答记录ID: the kind's own record of the answer
    QString handledBy;
    QString handledAt;
    QString note;                // 处理说明
    std::vector<ActObject> objects;
    // Read with the claim, by the database's clock: its request may still be under way, or its
    // answer, recorded and not used yet, is still being used by its holder.
    bool inFlight = false;
    // The claim belongs to this run (or, carried over from before runs were told apart, to this
    // workstation).
    bool heldBy(const ActHolder& holder) const;
    // An answer came and its record failed: it is kept whole on the claim (应答内容, no 应答时间)
    // until its record succeeds or a user sets it aside. Open, the claim keeps holding its objects
    // and is never freed; ended before the answer came, it is listed all the same.
    bool carriesAnswer() const;
    // Such an answer a user set aside (the refund or void recorded): no answer is recorded on it.
    bool answerSetAside() const;
};

// An open claim counts as in flight while its deadline has not passed or its heartbeat is younger
// than this, one answered and not used yet while its heartbeat is: no one but its holder takes it
// up meanwhile.
constexpr int kHeartbeatSeconds = 120;
// Added to a request's time-out for the deadline.
constexpr int kDeadlineMarginSeconds = 60;

struct ClaimRequest {
    ActKind kind = ActKind::ScanPay;
    std::vector<ActObject> objects;
    ActHolder holder;
    int requestSeconds = 60;     // the request's time-out; the deadline adds the margin
    std::optional<Money> amount{};   // the amount the request sends (a scan's charge), kept as 申请金额
};

// Inside the caller's transaction (the caller has locked the rows it checked): claims every object
// for a new act, or none, returning the open claims that hold any of them. Returns the claim's id.
std::variant<qint64, std::vector<ActClaim>> ClaimObjects(Db& db, const ClaimRequest& request);

// The open claims that hold any of the objects, each read whole; one statement for the holds.
std::vector<ActClaim> OpenClaimsOn(Db& db, const std::vector<ActObject>& objects);
// The open claim holding each of these receivables (or receipts), by id.
QHash<qint64, ActClaim> OpenClaimsOnIds(Db& db, ObjectKind kind, const std::vector<qint64>& ids);
// For the owners' writers, inside their transaction after the rows' lock: the ids (of `idList`, a
// slice of ForEachIdSlice, with `bound`) that an open claim holds. One statement.
std::vector<qint64> ClaimedIdsAmong(Db& db, ObjectKind kind, const QString& idList, const QVariantList& bound);
// The same for a list of ids.
std::vector<qint64> ClaimedIds(Db& db, ObjectKind kind, const std::vector<qint64>& ids);

std::optional<ActClaim> ClaimById(Db& db, qint64 claimId);
// Claims of one kind in the given states, oldest first.
std::vector<ActClaim> ClaimsOfKind(Db& db, ActKind kind, const std::vector<ActState>& states);
// Every answer recorded and not used (money taken, invoice issued), oldest first.
std::vector<ActClaim> UnappliedAnswers(Db& db);
// Every claim that carries an answer whose record failed (ActClaim::carriesAnswer), oldest first;
// the claim's only, when given.
std::vector<ActClaim> UnrecordedAnswers(Db& db, std::optional<qint64> claimId = std::nullopt);

// Its own committed write: the holder is still waiting (a request out, a screen waiting at its
// print or storing the invoice answered) and the claim stays in flight. False when the claim is
// neither open nor answered and unused.
bool Heartbeat(Db& db, qint64 claimId);
// When an in-flight claim can be taken up by others, by the database's clock.
QString FreesAt(const ActClaim& claim);
// Its own committed write: the holder stopped waiting; the deadline alone now counts.
void StopHeartbeat(Db& db, qint64 claimId);

// Inside the caller's transaction: the request was not sent or nothing was done; holds freed.
void CloseAsFailed(Db& db, qint64 claimId);
// Its own committed write: the answer did not say what was done; the holds stay. The note of a
// claim that carries an answer (why its record failed) is kept.
void MarkUnknown(Db& db, qint64 claimId, const QString& why = {});

struct ActAnswer {
    QString number;                  // the order or invoice number; may be empty
    std::optional<Money> amount;
    QString at;                      // the answer's own time as the service gave it; may be empty
    std::optional<qint64> recordId;  // the kind's own record of it
    QString content;                 // the answer's own fields, whole (JSON); may be empty
};
// Inside the caller's transaction, under the claim's lock: the answer is recorded on the claim
// where none is recorded yet (one conditional write: of two recorders, one records). `used`: it
// is used at once (Done, holds freed); otherwise it is listed as unapplied, its holds kept as
// KeepsHoldsUnapplied says until it is applied or settled. A claim released meanwhile records the
// answer as unapplied and says so. What the answer leaves empty keeps what the claim carried. False
// when the claim holds an answer already or its answer was set aside (nothing written).
bool RecordAnswer(Db& db, qint64 claimId, const ActAnswer& answer, bool used, const QString& why = {});
// In its own committed transaction: the answer's record failed (`why`); the answer is kept whole on
// its claim where none is recorded, so that every workstation sees it. An open claim becomes
// unknown and keeps its holds; one ended before the answer came stays ended. False when nothing was
// written (an answer recorded or set aside already, no such claim).
bool KeepUnrecordedAnswer(Db& db, qint64 claimId, const ActAnswer& answer, const QString& why);
// Inside the caller's transaction, before what it is for is written: an unapplied answer is used
// now; its holds are freed. False when it is not listed unapplied.
bool MarkApplied(Db& db, qint64 claimId, const QString& by);

enum class ReleaseOutcome {
    Released,
    InFlight,    // its request may still be under way: refused
    NotOpen,     // it has ended meanwhile
    Answered,    // it carries an answer whose record failed: refused, whoever asks
};
// In its own transaction: a user who checked frees a claim without an answer; who and when kept.
// The claim's answers noted on this workstation are recorded first.
ReleaseOutcome Release(Db& db, qint64 claimId, const QString& by, const QString& why = {});
enum class SettleOutcome {
    Settled,
    InFlight,      // its holder may be using it right now (a screen storing the invoice): refused
    NotUnapplied,  // applied, settled or not answered meanwhile
};
// In its own transaction, under the claim's lock: an unapplied answer, or one kept unrecorded on
// its claim, was refunded or voided at the service; its holds are freed. Refused while it is in flight, except to its own holder (`holder`), who settles
// what its screen voided.
SettleOutcome SettleUnapplied(Db& db, qint64 claimId, const QString& by, const QString& reference,
                              const std::optional<ActHolder>& holder = std::nullopt);

// Inside the caller's transaction: an outside party wrote rows that open claims hold (the online
// platform paid them); each such claim keeps `what` in its 处理说明. Writes nothing when none does.
void NoteConflictingWrite(Db& db, ObjectKind kind, const std::vector<qint64>& ids, const QString& what);

// "扫码支付（工作站：…，经办人：…，时间：…）" and, in flight, when it frees.
QString ClaimText(const ActClaim& claim);
// Why a claim that carries an answer is not released, and where it is dealt with.
QString AnswerCarriedText(const ActClaim& claim);
// After a record that failed: AnswerCarriedText when the claim now carries the answer (the
// database refused the record), nothing when it does not or cannot be read (the database away).
// Never throws: it is asked while a message that must not be lost is being made.
std::optional<QString> CarriedAnswerText(const std::function<Db&()>& db, qint64 claimId);
// How a list marks a row an act holds, before the row's own text: "【扫码支付（…）占用中】".
QString ClaimedMark(const ActClaim& claim);
// For a list: the open claims holding any of the listed ids, by id; the holds are asked in slices
// and the claims read only for the ids held.
QHash<qint64, ActClaim> ClaimsOnListed(Db& db, ObjectKind kind, const std::vector<qint64>& ids);
// The refusal of a write on claimed rows: each claim named.
QString ClaimedRefusalText(const std::vector<ActClaim>& claims);

// What the owners' writers throw when a claim holds a row they were asked to change: the error
// box names each claim's kind, holder and time.
class ClaimedObjectsRefused : public NumberedError {
public:
    ClaimedObjectsRefused(std::vector<ActClaim> claims, std::vector<qint64> ids);
    const std::vector<ActClaim>& claims() const { return claims_; }
    const std::vector<qint64>& ids() const { return ids_; }

private:
    std::vector<ActClaim> claims_;
    std::vector<qint64> ids_;
};
[[noreturn]] void RefuseClaimed(Db& db, ObjectKind kind, const std::vector<qint64>& claimedIds);
// Throws when an open claim holds any of the ids (one statement).
void RefuseIfClaimed(Db& db, ObjectKind kind, const std::vector<qint64>& ids);

} // namespace data::claims
