/*
 * Keeps each outside act as a claim row, the objects it was made for, and one hold row an object
 * while the claim bars others from it. ClaimObjects writes all three; RecordAnswer, MarkApplied,
 * endOpen and SettleUnapplied then move the state on with an UPDATE that names the state it
 * expects, and free the holds when the claim ends or its answer is used. Reading goes from holds
 * to claim ids to whole claims through readClaims, which judges by the database's clock whether an
 * act may still be in flight. Functions that decide from a claim before changing it lock its row
 * first in a Transaction, and a return before commit() leaves it as it was.
 */
#include "data/claims/OutsideActs.h"

#include "data/claims/AnswerJournal.h"
#include "data/claims/ClaimWatch.h"

#include "platform/RunIdentity.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/DbClock.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <tuple>

namespace data::claims {

namespace {

// Has to name what claimOf reads from the row by column name; a field added there needs its column
// here too.
const QString kColumns = QStringLiteral("认领ID, 类别, 工作站, 运行ID, 经办人, 申请时间, 截止时间, 心跳时间, 申请金额, 状态, 应答单号, "
                                        "应答金额, 应答时间, 服务时间, 应答内容, 应答记录ID, 处理人, 处理时间, 处理说明");

// fromText searches these lists. A value added to an enum and not here could be written to the
// database, but reading it back would throw.
constexpr ActKind kKinds[] = {ActKind::ScanPay, ActKind::TaxExport, ActKind::TaxDevice, ActKind::EInvoice};
constexpr ActState kStates[] = {ActState::InFlight, ActState::Unknown, ActState::Unapplied, ActState::Done,
                                ActState::Failed,   ActState::Released, ActState::Settled};
constexpr ObjectKind kObjectKinds[] = {ObjectKind::Receivable, ObjectKind::Receipt, ObjectKind::Order};

// Text the database holds that names no kind or state is an error: never read as some default.
template <typename E, size_t N>
E fromText(const E (&all)[N], QString (*text)(E), const QString& t, const char* what)
{
    // Runs the writing function over every value, so the stored text is spelled in one place and
    // reading cannot drift from writing.
    for (const E e : all)
        if (text(e) == t) return e;
    throw NumberedError(5, QStringLiteral("外部操作认领的%1“%2”无法识别").arg(QString::fromUtf8(what), t));
}

// HoldsObjects in SQL: the two have to name the same states. The texts stand in the SQL itself, so
// a caller adds no parameters for them.
QString openStatesSql()
{
    return QStringLiteral("状态 IN ('%1', '%2')").arg(ActStateText(ActState::InFlight), ActStateText(ActState::Unknown));
}

QString minus(const QString& at, int seconds) { return ShiftedTime(at, -seconds); }

// The one rule: open, while its deadline has not passed or its holder's heartbeat is fresh; answered
// and not used yet, while its holder's heartbeat is fresh (a screen still storing its invoice).
bool inFlightAt(const ActClaim& c, const QString& now)
{
    // Times are compared as text, so all of them have to share one format that sorts by time. Were
    // kHeartbeatSeconds 60, an open claim with deadline 10:05:00 and last heartbeat 10:04:50 would
    // be in flight through 10:05:49 and no longer at 10:05:50.
    if (!NotEnded(c.state)) return false;
    if (HoldsObjects(c.state) && now < c.deadline) return true;
    return !c.heartbeat.isEmpty() && c.heartbeat > minus(now, kHeartbeatSeconds);
}

// `now` comes from the caller, so all claims of one read are judged at the same moment. The
// objects are left empty here; readClaims fills them in.
ActClaim claimOf(const Row& r, const QString& now)
{
    ActClaim c;
    c.id = r.toLongLong("认领ID");
    c.kind = fromText(kKinds, &ActKindText, r.text("类别"), "类别");
    c.holder = {r.text("工作站"), r.text("运行ID"), r.text("经办人")};
    c.at = r.text("申请时间");
    c.deadline = r.text("截止时间");
    c.heartbeat = r.text("心跳时间");
    c.amountSent = OptionalAmount(r, QStringLiteral("外部操作认领"), QStringLiteral("申请金额"));
    c.state = fromText(kStates, &ActStateText, r.text("状态"), "状态");
    c.answerNumber = r.text("应答单号");
    c.answerAmount = OptionalAmount(r, QStringLiteral("外部操作认领"), QStringLiteral("应答金额"));
    c.answerAt = r.text("应答时间");
    c.answerServiceAt = r.text("服务时间");
    c.answerContent = r.text("应答内容");
    // Stays unset when the column is null, so that "no record" is not read as record 0.
    if (!r.isNull("应答记录ID")) c.answerRecordId = r.toLongLong("应答记录ID");
    c.handledBy = r.text("处理人");
    c.handledAt = r.text("处理时间");
    c.note = r.text("处理说明");
    c.inFlight = inFlightAt(c, now);
    return c;
}

// Reads the claims of `where` (with `params`) and their objects: two statements.
std::vector<ActClaim> readClaims(Db& db, const QString& where, const QVariantList& params)
{
    // `where` is joined into the SQL as it stands: values belong in `params`, in the order of
    // their marks.
    const QString now = DatabaseNow(db);
    std::vector<ActClaim> claims;
    for (const Row& r : db.query(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM 外部操作认领 WHERE ") + where
                                     + QStringLiteral(" ORDER BY 认领ID"),
                                 params))
        claims.push_back(claimOf(r, now));
    if (claims.empty()) return claims;
    std::vector<qint64> ids;
    // From claim id to place in `claims`, so the rows of the second statement find their claim
    // without a search.
    QHash<qint64, size_t> at;
    for (size_t i = 0; i < claims.size(); ++i) {
        ids.push_back(claims[i].id);
        at.insert(claims[i].id, i);
    }
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT 认领ID, 对象类别, 对象ID, 对象键, 金额 FROM 外部操作对象 WHERE 认领ID IN (%1) "
                                                    "ORDER BY 认领ID, 对象类别, 对象ID, 对象键")
                                         .arg(idList),
                                     bound))
            claims[at.value(r.toLongLong("认领ID"))].objects.push_back(
                {fromText(kObjectKinds, &ObjectKindText, r.text("对象类别"), "对象类别"), r.toLongLong("对象ID"),
                 r.text("对象键"), OptionalAmount(r, QStringLiteral("外部操作对象"), QStringLiteral("金额"))});
    });
    return claims;
}

// The claim ends or is used up: its objects are free, which the lists showing them are told.
void freeHolds(Db& db, qint64 claimId)
{
    // Deletes by claim, not by object, so a hold another claim has is not touched. The object list
    // in 外部操作对象 stays, and an ended claim still shows what it was for.
    db.exec(QStringLiteral("DELETE FROM 外部操作占用 WHERE 认领ID = ?"), {claimId});
    TellClaimsChanged();
}

// Ends an open claim as `state`, freeing its holds. False when it was not open, or carries an
// answer: that one is never freed but by its record or a user's set-aside.
bool endOpen(Db& db, qint64 claimId, ActState state, const QString& by, const QString& why)
{
    // The test and the change are one statement, so an answer kept on the claim in between makes
    // it match no row instead of being lost. The note is replaced, not added to.
    const int ended = db.exec(QStringLiteral("UPDATE 外部操作认领 SET 状态 = ?, 处理人 = ?, 处理时间 = ") + DatabaseNowSql(db)
                                  + QStringLiteral(", 处理说明 = ? WHERE 认领ID = ? AND 应答内容 IS NULL AND ") + openStatesSql(),
                              {ActStateText(state), textOrNull(by), textOrNull(why), claimId});
    if (ended != 1) return false;
    freeHolds(db, claimId);
    return true;
}

} // namespace

// These texts are what the 类别 column stores. Changing one makes the rows already written
// unreadable: fromText throws on the old text.
QString ActKindText(ActKind kind)
{
    switch (kind) {
    case ActKind::ScanPay: return QStringLiteral("扫码支付");
    case ActKind::TaxExport: return QStringLiteral("税控导出");
    case ActKind::TaxDevice: return QStringLiteral("税控设备");
    case ActKind::EInvoice: return QStringLiteral("电子发票");
    }
    return QString();
}

// Stored in the 状态 column and read back by fromText. openStatesSql and NotEndedSql also put these
// texts between single quotes in SQL, so none may contain a quote.
QString ActStateText(ActState state)
{
    switch (state) {
    case ActState::InFlight: return QStringLiteral("在途");
    case ActState::Unknown: return QStringLiteral("不明");
    case ActState::Unapplied: return QStringLiteral("未应用");
    case ActState::Done: return QStringLiteral("已完成");
    case ActState::Failed: return QStringLiteral("已失败");
    case ActState::Released: return QStringLiteral("已释放");
    case ActState::Settled: return QStringLiteral("已处理");
    }
    return QString();
}

// Tells by state alone. An invoice answered and not applied can still have hold rows though this
// is false for it (KeepsHoldsUnapplied), so whether an object is held is asked of 外部操作占用.
bool HoldsObjects(ActState state) { return state == ActState::InFlight || state == ActState::Unknown; }

// Unapplied counts as not ended: its answer still waits to be used or settled, and its screen may
// still send heartbeats.
bool NotEnded(ActState state) { return HoldsObjects(state) || state == ActState::Unapplied; }

std::vector<ActState> NotEndedStates()
{
    std::vector<ActState> out;
    for (const ActState s : kStates)
        if (NotEnded(s)) out.push_back(s);
    return out;
}

// For the column 状态 this gives: 状态 IN ('在途', '不明', '未应用'). The column name goes in as it stands.
QString NotEndedSql(const QString& column)
{
    QStringList texts;
    for (const ActState s : NotEndedStates()) texts << QLatin1Char('\'') + ActStateText(s) + QLatin1Char('\'');
    return column + QStringLiteral(" IN (") + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// RecordAnswer asks this when an answer is recorded but not used yet: a scanned payment frees its
// objects then, while an invoice keeps them until it is applied or settled, so its rows are not
// claimed again meanwhile.
bool KeepsHoldsUnapplied(ActKind kind) { return kind != ActKind::ScanPay; }

// Written to both the object list and the holds, and matched as text when holds are looked up.
QString ObjectKindText(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Receivable: return QStringLiteral("应收款");
    case ObjectKind::Receipt: return QStringLiteral("票据");
    case ObjectKind::Order: return QStringLiteral("订单");
    }
    return QString();
}

// Receivables and receipts are known by id with an empty key, orders by key with id 0.
// OpenClaimsOn looks for exactly these forms, so an object built otherwise would be held and not
// found.
ActObject ActObject::receivable(qint64 id) { return {ObjectKind::Receivable, id, QString()}; }
ActObject ActObject::receivable(qint64 id, Money amount) { return {ObjectKind::Receivable, id, QString(), amount}; }
ActObject ActObject::receipt(qint64 id) { return {ObjectKind::Receipt, id, QString()}; }
ActObject ActObject::order(const QString& number) { return {ObjectKind::Order, 0, number}; }

std::vector<ActObject> Receivables(const std::vector<qint64>& ids)
{
    std::vector<ActObject> out;
    for (const qint64 id : ids) out.push_back(ActObject::receivable(id));
    return out;
}

std::vector<ActObject> Receipts(const std::vector<qint64>& ids)
{
    std::vector<ActObject> out;
    for (const qint64 id : ids) out.push_back(ActObject::receipt(id));
    return out;
}

ActHolder ThisRunHolder(const QString& by) { return {ThisWorkstation(), ThisRunId(), by}; }

// A claim stored without a run id belongs to any run on its workstation; one with a run id only to
// that run. The person (`by`) is not compared.
bool ActClaim::heldBy(const ActHolder& h) const
{
    if (holder.workstation != h.workstation) return false;
    return holder.runId.isEmpty() || holder.runId == h.runId;
}

// KeepUnrecordedAnswer stores the content and leaves 应答时间 null; RecordAnswer sets that time, and
// from then on this is false. UnrecordedAnswers asks the same in SQL, so the two change together.
bool ActClaim::carriesAnswer() const { return !answerContent.isEmpty() && answerAt.isEmpty() && state != ActState::Settled; }

// What SettleUnapplied leaves of a carried answer: the content is there, the time was never set. A
// replay that finds this records nothing more.
bool ActClaim::answerSetAside() const { return !answerContent.isEmpty() && answerAt.isEmpty() && state == ActState::Settled; }

// Opens no transaction of its own: claim, objects and holds stand or fall together only inside the
// caller's. Returns the new claim's id, or the claims in the way, with nothing written.
std::variant<qint64, std::vector<ActClaim>> ClaimObjects(Db& db, const ClaimRequest& request)
{
    std::vector<ActObject> objects = request.objects;
    // std::unique drops only equal neighbours, so the objects are sorted first: receivables 7, 3,
    // 7 become 3, 7. A duplicate left in would make two holds with the same key, and the insert
    // would fail.
    std::sort(objects.begin(), objects.end(), [](const ActObject& a, const ActObject& b) {
        return std::tuple(int(a.kind), a.id, a.key) < std::tuple(int(b.kind), b.id, b.key);
    });
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    if (std::vector<ActClaim> held = OpenClaimsOn(db, objects); !held.empty()) return held;
    // One reading of the clock serves both the request time and the deadline counted from it.
    const QString now = DatabaseNow(db);
    // An amount not given is stored as null, which reads back as none and not as zero.
    const auto amountOrNull = [](const std::optional<Money>& amount) {
        return amount ? amount->toVariant() : QVariant(QMetaType(QMetaType::QString));
    };
    // The deadline is the request's own time plus a margin, a negative request time counting as 0:
    // with requestSeconds 30 and a margin of 60 it would be 90 seconds from now. No heartbeat is
    // written, so until the first one the deadline alone keeps the claim in flight.
    const qint64 id = db.insert(QStringLiteral("INSERT INTO 外部操作认领 (类别, 工作站, 运行ID, 经办人, 申请时间, 截止时间, 申请金额, 状态) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {ActKindText(request.kind), request.holder.workstation, request.holder.runId,
                                 textOrNull(request.holder.by), now,
                                 ShiftedTime(now, std::max(0, request.requestSeconds) + kDeadlineMarginSeconds),
                                 amountOrNull(request.amount), ActStateText(ActState::InFlight)},
                                QStringLiteral("认领ID"));
    // Two lists from the same objects: `items` records what was asked for, with amounts, and
    // outlives the claim's end; `holds` is deleted when the objects are freed.
    std::vector<QVariantList> items, holds;
    for (const ActObject& o : objects) {
        items.push_back({id, ObjectKindText(o.kind), o.id, o.key, amountOrNull(o.amount)});
        holds.push_back({ObjectKindText(o.kind), o.id, o.key, id});
    }
    // A claim may have no objects: recordJournalled makes such a one to list a second answer
    // apart. It bars nobody.
    if (!items.empty()) {
        const QStringList objectColumns{QStringLiteral("对象类别"), QStringLiteral("对象ID"), QStringLiteral("对象键")};
        db.insertRows(QStringLiteral("外部操作对象"), QStringList{QStringLiteral("认领ID")} + objectColumns + QStringList{QStringLiteral("金额")},
                      items);
        // The primary key refuses a hold taken meanwhile by a transaction this one did not wait for.
        db.insertRows(QStringLiteral("外部操作占用"), objectColumns + QStringList{QStringLiteral("认领ID")}, holds);
    }
    return id;
}

// Goes by the hold rows and not by state, so an invoice answered and not applied yet is found too
// while it keeps its holds.
std::vector<ActClaim> OpenClaimsOn(Db& db, const std::vector<ActObject>& objects)
{
    // A set, because one claim often holds several of the objects asked for and is to be returned
    // once.
    QSet<qint64> ids;
    QStringList orders;
    QVariantList orderKeys{ObjectKindText(ObjectKind::Order)};
    // Receivable 5 and receipt 5 are different objects, so each kind's ids are asked for with that
    // kind's text.
    for (const ObjectKind kind : {ObjectKind::Receivable, ObjectKind::Receipt}) {
        std::vector<qint64> of;
        for (const ActObject& o : objects)
            if (o.kind == kind) of.push_back(o.id);
        ForEachIdSlice(db, of, [&](const QString& idList, const QVariantList& bound) {
            for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT 认领ID FROM 外部操作占用 WHERE 对象类别 = ? AND 对象ID IN (%1)").arg(idList),
                                         QVariantList{ObjectKindText(kind)} + bound))
                ids.insert(r.toLongLong("认领ID"));
        });
    }
    for (const ActObject& o : objects)
        if (o.kind == ObjectKind::Order) {
            // The marks and the values grow together; `orderKeys` already starts with the kind's
            // text, which the first mark of the statement takes.
            orders << QStringLiteral("?");
            orderKeys << o.key;
        }
    // An online invoice names one order: a few keys at most.
    if (!orders.isEmpty())
        for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT 认领ID FROM 外部操作占用 WHERE 对象类别 = ? AND 对象ID = 0 AND 对象键 IN (%1)")
                                         .arg(orders.join(u',')),
                                     orderKeys))
            ids.insert(r.toLongLong("认领ID"));
    if (ids.isEmpty()) return {};
    // Sorted before slicing: readClaims orders within one slice, and ascending slices make the
    // whole result ascend by claim id.
    std::vector<qint64> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<ActClaim> claims;
    ForEachIdSlice(db, sorted, [&](const QString& idList, const QVariantList& bound) {
        for (ActClaim& c : readClaims(db, QStringLiteral("认领ID IN (%1)").arg(idList), bound)) claims.push_back(std::move(c));
    });
    return claims;
}

// Ids that nothing holds are missing from the result. An id maps to one claim, as the holds allow
// an object no second one.
QHash<qint64, ActClaim> OpenClaimsOnIds(Db& db, ObjectKind kind, const std::vector<qint64>& ids)
{
    QHash<qint64, ActClaim> out;
    std::vector<ActObject> objects;
    for (const qint64 id : ids) objects.push_back({kind, id, QString()});
    const QSet<qint64> asked(ids.begin(), ids.end());
    // A claim comes back with all its objects, also those not asked for. If claim 12 holds
    // receivables 3 and 7 and only 3 was asked for, only 3 goes into the result.
    for (const ActClaim& c : OpenClaimsOn(db, objects))
        for (const ActObject& o : c.objects)
            if (o.kind == kind && asked.contains(o.id)) out.insert(o.id, c);
    return out;
}

// For a caller already inside a slice: `idList` holds the marks and `bound` their values, and both
// have to come from the same slice. Reads the holds alone, no claims. Not for orders, whose holds
// all have id 0.
std::vector<qint64> ClaimedIdsAmong(Db& db, ObjectKind kind, const QString& idList, const QVariantList& bound)
{
    std::vector<qint64> out;
    for (const Row& r : db.query(QStringLiteral("SELECT 对象ID FROM 外部操作占用 WHERE 对象类别 = ? AND 对象ID IN (%1)").arg(idList),
                                 QVariantList{ObjectKindText(kind)} + bound))
        out.push_back(r.toLongLong("对象ID"));
    return out;
}

std::vector<qint64> ClaimedIds(Db& db, ObjectKind kind, const std::vector<qint64>& ids)
{
    std::vector<qint64> out;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const qint64 id : ClaimedIdsAmong(db, kind, idList, bound)) out.push_back(id);
    });
    return out;
}

// Finds the claim in whatever state, ended ones too, and takes no lock: a caller that will act on
// what it reads locks the row before.
std::optional<ActClaim> ClaimById(Db& db, qint64 claimId)
{
    std::vector<ActClaim> found = readClaims(db, QStringLiteral("认领ID = ?"), {claimId});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::vector<ActClaim> ClaimsOfKind(Db& db, ActKind kind, const std::vector<ActState>& states)
{
    QStringList marks;
    QVariantList params{ActKindText(kind)};
    for (const ActState s : states) {
        marks << QStringLiteral("?");
        params << ActStateText(s);
    }
    // No states asked for means no claims; going on would build an empty IN ().
    if (marks.isEmpty()) return {};
    return readClaims(db, QStringLiteral("类别 = ? AND 状态 IN (%1)").arg(marks.join(u',')), params);
}

// Recorded answers only. One whose record failed is kept on a claim in another state and comes
// from UnrecordedAnswers.
std::vector<ActClaim> UnappliedAnswers(Db& db)
{
    return readClaims(db, QStringLiteral("状态 = ?"), {ActStateText(ActState::Unapplied)});
}

std::vector<ActClaim> UnrecordedAnswers(Db& db, std::optional<qint64> claimId)
{
    // The condition of the partial index that finds them among all claims.
    QString where = QStringLiteral("应答时间 IS NULL AND 应答内容 IS NOT NULL AND 状态 <> ?");
    QVariantList params{ActStateText(ActState::Settled)};
    if (claimId) {
        where += QStringLiteral(" AND 认领ID = ?");
        params << *claimId;
    }
    return readClaims(db, where, params);
}

// Uses the database's clock, as inFlightAt does when it judges the heartbeat; a workstation's own
// clock could make a live claim look stale. False means the claim has ended or is gone, and there
// is nothing left to keep alive.
bool Heartbeat(Db& db, qint64 claimId)
{
    return db.exec(QStringLiteral("UPDATE 外部操作认领 SET 心跳时间 = ") + DatabaseNowSql(db) + QStringLiteral(" WHERE 认领ID = ? AND ")
                       + NotEndedSql(QStringLiteral("状态")),
                   {claimId})
           == 1;
}

// The moment inFlightAt turns false if no further heartbeat comes: for an open claim the later of
// its deadline and its last heartbeat plus kHeartbeatSeconds, otherwise the heartbeat's alone.
// With no heartbeat `beat` is empty and sorts before any deadline, so std::max gives the deadline;
// an unapplied claim without one gives an empty text.
QString FreesAt(const ActClaim& c)
{
    const QString beat = c.heartbeat.isEmpty() ? QString() : ShiftedTime(c.heartbeat, kHeartbeatSeconds);
    return HoldsObjects(c.state) ? std::max(c.deadline, beat) : beat;
}

// An unapplied claim is out of flight at once; an open one still waits for its deadline.
void StopHeartbeat(Db& db, qint64 claimId)
{
    db.exec(QStringLiteral("UPDATE 外部操作认领 SET 心跳时间 = NULL WHERE 认领ID = ?"), {claimId});
}

// The result of endOpen is dropped: a claim already ended or carrying an answer stays as it is.
void CloseAsFailed(Db& db, qint64 claimId) { endOpen(db, claimId, ActState::Failed, {}, {}); }

// The holds stay, since the act may have been done. With the heartbeat cleared only the deadline
// can keep the claim in flight. The note of a kept answer says why its record failed and is not
// overwritten; an empty `why` leaves the old note.
void MarkUnknown(Db& db, qint64 claimId, const QString& why)
{
    db.exec(QStringLiteral("UPDATE 外部操作认领 SET 状态 = ?, 心跳时间 = NULL, "
                           "处理说明 = CASE WHEN 应答内容 IS NULL THEN COALESCE(?, 处理说明) ELSE 处理说明 END WHERE 认领ID = ? AND ")
                + openStatesSql(),
            {ActStateText(ActState::Unknown), textOrNull(why), claimId});
    TellClaimsChanged();
}

// An open claim becomes Done when the answer is used at once, otherwise Unapplied. A claim that
// was released or failed becomes Unapplied even with `used` true, because its objects were freed
// and others may have taken them. 应答时间 marks the answer as recorded and is set once: a second call
// returns false.
bool RecordAnswer(Db& db, qint64 claimId, const ActAnswer& answer, bool used, const QString& why)
{
    Transaction transaction(db);
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {claimId});
    const std::optional<Row> r = db.queryOne(QStringLiteral("SELECT 类别, 状态, 应答时间 FROM 外部操作认领 WHERE 认领ID = ?"), {claimId});
    // No such claim, or an answer is recorded already: the first one stands.
    if (!r || !r->isNull("应答时间")) return false;
    const ActState state = fromText(kStates, &ActStateText, r->text("状态"), "状态");
    const ActKind kind = fromText(kKinds, &ActKindText, r->text("类别"), "类别");
    // Settled without one recorded: a user set its answer aside, refunded or voided.
    if (state == ActState::Settled) return false;
    // An answer for a claim that ended without one (released, failed) is still kept, as unapplied.
    const bool open = HoldsObjects(state);
    const ActState next = open && used ? ActState::Done : ActState::Unapplied;
    QString note = why;
    // On a released claim with `why` "x" the note becomes: 已释放后收到应答：x.
    if (!open) note = QStringLiteral("%1后收到应答").arg(ActStateText(state)) + (why.isEmpty() ? QString() : QStringLiteral("：") + why);
    // An answer the claim carried whole stays where this one says less (a store applies by number).
    const int recorded = db.exec(
        QStringLiteral("UPDATE 外部操作认领 SET 状态 = ?, 应答单号 = COALESCE(?, 应答单号), 应答金额 = COALESCE(?, 应答金额), 应答时间 = ")
            + DatabaseNowSql(db)
            + QStringLiteral(", 服务时间 = COALESCE(?, 服务时间), 应答内容 = COALESCE(?, 应答内容), 应答记录ID = ?, "
                             "处理说明 = COALESCE(?, 处理说明) WHERE 认领ID = ? AND 应答时间 IS NULL AND 状态 = ?"),
        {ActStateText(next), textOrNull(answer.number),
         answer.amount ? answer.amount->toVariant() : QVariant(QMetaType(QMetaType::QString)), textOrNull(answer.at),
         textOrNull(answer.content), answer.recordId ? QVariant(*answer.recordId) : QVariant(QMetaType(QMetaType::LongLong)),
         textOrNull(note), claimId, ActStateText(state)});
    // The update asks again for the state read above and for no recorded answer, so it cannot
    // overwrite a change it did not see.
    if (recorded != 1) return false;
    // Holds are kept in one case: an open claim for an invoice whose answer is not used yet. For a
    // claim that had ended there are none left to delete, but the lists are still told.
    if (!(open && next == ActState::Unapplied && KeepsHoldsUnapplied(kind))) freeHolds(db, claimId);
    transaction.commit();
    return true;
}

// The fallback when the full record fails: stores the answer on the claim and leaves 应答时间 null, so
// that RecordAnswer can still complete it later. The holds are not touched, and endOpen then
// refuses to free them.
bool KeepUnrecordedAnswer(Db& db, qint64 claimId, const ActAnswer& answer, const QString& why)
{
    Transaction transaction(db);
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {claimId});
    const std::optional<Row> r = db.queryOne(QStringLiteral("SELECT 状态, 应答时间 FROM 外部操作认领 WHERE 认领ID = ?"), {claimId});
    if (!r || !r->isNull("应答时间")) return false;
    const ActState state = fromText(kStates, &ActStateText, r->text("状态"), "状态");
    if (state == ActState::Settled) return false;
    // Open, it is no longer merely in flight: the answer came. Ended, it stays ended, listed.
    const ActState next = HoldsObjects(state) ? ActState::Unknown : state;
    // An open claim takes the reason as it is; an ended one gets its old state in front, since its
    // state does not change and would not show that an answer came.
    const QString note = HoldsObjects(state) ? why : QStringLiteral("%1后收到应答：%2").arg(ActStateText(state), why);
    // Empty content is stored as "{}": a kept answer is recognised by having content, and
    // entryKeptOn can read that back as an empty object.
    const int kept = db.exec(QStringLiteral("UPDATE 外部操作认领 SET 状态 = ?, 应答单号 = ?, 应答金额 = ?, 服务时间 = ?, 应答内容 = ?, "
                                            "处理说明 = ? WHERE 认领ID = ? AND 应答时间 IS NULL AND 状态 = ?"),
                             {ActStateText(next), textOrNull(answer.number),
                              answer.amount ? answer.amount->toVariant() : QVariant(QMetaType(QMetaType::QString)), textOrNull(answer.at),
                              answer.content.isEmpty() ? QStringLiteral("{}") : answer.content, textOrNull(note), claimId,
                              ActStateText(state)});
    if (kept != 1) return false;
    transaction.commit();
    TellClaimsChanged();
    return true;
}

// Only an Unapplied claim matches, so of two calls for one answer the second returns false. It
// opens no transaction: marking and freeing go together only inside the caller's.
bool MarkApplied(Db& db, qint64 claimId, const QString& by)
{
    const bool applied = db.exec(QStringLiteral("UPDATE 外部操作认领 SET 状态 = ?, 处理人 = COALESCE(?, 处理人), 处理时间 = ") + DatabaseNowSql(db)
                       + QStringLiteral(" WHERE 认领ID = ? AND 状态 = ?"),
                   {ActStateText(ActState::Done), textOrNull(by), claimId, ActStateText(ActState::Unapplied)})
           == 1;
    if (applied) freeHolds(db, claimId);
    return applied;
}

ReleaseOutcome Release(Db& db, qint64 claimId, const QString& by, const QString& why)
{
    // An answer noted on this workstation and not recorded yet is recorded first: then it is
    // not open any more. One that stays in the journal is an answer the books do not hold.
    const JournalReplay replayed = ReplayAnswerJournal(db, claimId);
    // Opened after the replay, which may itself have recorded the answer and changed the state;
    // hence the claim is read anew under the lock.
    Transaction transaction(db);
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {claimId});
    const std::optional<ActClaim> claim = ClaimById(db, claimId);
    if (!claim || !HoldsObjects(claim->state)) return ReleaseOutcome::NotOpen;
    // Money taken or an invoice issued that the books do not hold yet: never freed unrecorded.
    const bool leftInJournal = std::any_of(replayed.left.begin(), replayed.left.end(), [&](const JournalFinding& f) {
        // Counts the notes about this claim made by the run that holds it, and only in the three
        // standings where the answer may still have to be recorded.
        return f.entry && f.entry->claimId == claimId && f.entry->runId == claim->holder.runId
               && (f.standing == JournalStanding::Recordable || f.standing == JournalStanding::NotRecorded
                   || f.standing == JournalStanding::InFlight);
    });
    // The order decides what the user is told. A kept answer comes first because waiting does not
    // clear it, whereas InFlight passes with time.
    if (claim->carriesAnswer()) return ReleaseOutcome::Answered;
    if (claim->inFlight) return ReleaseOutcome::InFlight;
    if (leftInJournal) return ReleaseOutcome::Answered;
    if (!endOpen(db, claimId, ActState::Released, by, why)) return ReleaseOutcome::NotOpen;
    transaction.commit();
    return ReleaseOutcome::Released;
}

// Sets aside an answer the books will not use: one recorded and not applied, or one only kept on
// its claim. `reference` replaces the claim's note.
SettleOutcome SettleUnapplied(Db& db, qint64 claimId, const QString& by, const QString& reference, const std::optional<ActHolder>& holder)
{
    Transaction transaction(db);
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {claimId});
    const std::optional<ActClaim> claim = ClaimById(db, claimId);
    if (!claim || (claim->state != ActState::Unapplied && !claim->carriesAnswer())) return SettleOutcome::NotUnapplied;
    // The holder's screen may still be storing the answer, so others have to wait; the holder
    // itself, passed as `holder`, may settle at once.
    if (claim->inFlight && !(holder && claim->heldBy(*holder))) return SettleOutcome::InFlight;
    // 应答时间 is not filled in for an answer that was only kept. That is what makes answerSetAside
    // true, and RecordAnswer refuses a Settled claim, so a later replay does not bring the answer
    // back.
    const bool settled = db.exec(QStringLiteral("UPDATE 外部操作认领 SET 状态 = ?, 处理人 = ?, 处理时间 = ") + DatabaseNowSql(db)
                                     + QStringLiteral(", 处理说明 = ? WHERE 认领ID = ? AND 状态 = ?"),
                                 {ActStateText(ActState::Settled), textOrNull(by), textOrNull(reference), claimId,
                                  ActStateText(claim->state)})
                         == 1;
    if (!settled) return SettleOutcome::NotUnapplied;
    freeHolds(db, claimId);
    transaction.commit();
    return SettleOutcome::Settled;
}

void NoteConflictingWrite(Db& db, ObjectKind kind, const std::vector<qint64>& ids, const QString& what)
{
    std::vector<qint64> claims;
    // Several of the ids may belong to one claim: a write on receivables 3 and 7, both held by
    // claim 12, updates that claim once.
    for (const auto& [id, claim] : OpenClaimsOnIds(db, kind, ids).asKeyValueRange())
        if (std::find(claims.begin(), claims.end(), claim.id) == claims.end()) claims.push_back(claim.id);
    for (const qint64 claim : claims)
        db.exec(QStringLiteral("UPDATE 外部操作认领 SET 处理说明 = ? WHERE 认领ID = ?"), {what, claim});
}

QString ClaimText(const ActClaim& c)
{
    // All four values go into one arg() call, which fills the places in a single pass, so a "%1"
    // inside a name is not taken for a place.
    QString text = QStringLiteral("%1（工作站：%2，经办人：%3，时间：%4").arg(ActKindText(c.kind), c.holder.workstation, c.holder.by, LocalTimeOf(c.at));
    // Asked first because a claim with a kept answer is usually Unknown and may still be in
    // flight; the later branches would call its outcome unknown though the answer came.
    if (c.carriesAnswer()) {
        text += QStringLiteral("，已收到应答但未能记入数据库");
    } else if (c.inFlight && c.state == ActState::Unapplied) {
        text += QStringLiteral("，可能仍在保存，%1后方可处理").arg(LocalTimeOf(FreesAt(c)));
    } else if (c.inFlight) {
        text += QStringLiteral("，请求可能仍在进行，%1后方可处理").arg(LocalTimeOf(FreesAt(c)));
    } else if (c.state == ActState::Unknown) {
        text += QStringLiteral("，结果不明");
    }
    return text + QStringLiteral("）");
}

QString AnswerCarriedText(const ActClaim& claim)
{
    return QStringLiteral("该外部操作已收到应答，但未能记入数据库，不能释放：\n%1\n%2\n"
                          "请在“未应用支付与发票”中查看该应答：故障排除后将自动补记；如已在服务方退款或作废，请在该处登记。")
        .arg(ClaimText(claim), claim.note);
}

// Takes a function for the database so that a failure to get the connection is caught here as
// well. An empty result therefore means either no kept answer or that the claim could not be read.
std::optional<QString> CarriedAnswerText(const std::function<Db&()>& db, qint64 claimId)
{
    try {
        if (const std::optional<ActClaim> claim = ClaimById(db(), claimId); claim && claim->carriesAnswer()) return AnswerCarriedText(*claim);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

QString ClaimedMark(const ActClaim& claim) { return QStringLiteral("【%1占用中】").arg(ClaimText(claim)); }

// Probes the holds first and reads whole claims only for the ids found held, so a list with
// nothing claimed costs no claim reads.
QHash<qint64, ActClaim> ClaimsOnListed(Db& db, ObjectKind kind, const std::vector<qint64>& ids)
{
    const std::vector<qint64> held = ClaimedIds(db, kind, ids);
    if (held.empty()) return {};
    return OpenClaimsOnIds(db, kind, held);
}

QString ClaimedRefusalText(const std::vector<ActClaim>& claims)
{
    QStringList lines{QStringLiteral("下列外部操作尚未了结，其应收款或票据不能更改：")};
    for (const ActClaim& c : claims) lines << ClaimText(c);
    return lines.join(u'\n');
}

// The base class is built before the members, so the text is made from `claims` before it is moved
// into `claims_`.
ClaimedObjectsRefused::ClaimedObjectsRefused(std::vector<ActClaim> claims, std::vector<qint64> ids)
    : NumberedError(5, ClaimedRefusalText(claims)), claims_(std::move(claims)), ids_(std::move(ids))
{
}

// Throws in every case. The claims are read only now, for the message; if they were freed since
// `claimedIds` was read, the refusal stands with its heading line alone.
void RefuseClaimed(Db& db, ObjectKind kind, const std::vector<qint64>& claimedIds)
{
    std::vector<ActObject> objects;
    for (const qint64 id : claimedIds) objects.push_back({kind, id, QString()});
    throw ClaimedObjectsRefused(OpenClaimsOn(db, objects), claimedIds);
}

// Returning normally means none of the ids was held when read. It takes no lock, so it does not
// keep a claim from being made afterwards.
void RefuseIfClaimed(Db& db, ObjectKind kind, const std::vector<qint64>& ids)
{
    if (ids.empty()) return;
    if (std::vector<qint64> claimed = ClaimedIds(db, kind, ids); !claimed.empty()) RefuseClaimed(db, kind, claimed);
}

} // namespace data::claims
