// The claims on outside acts (外部操作认领, 外部操作对象, 外部操作占用) against the books: how each
// ended, what the open ones still hold, and the invoices stored meanwhile. One statement a rule.
#include "LedgerInvariantsBooks.h"

#include "data/claims/AnswerJournal.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

namespace ledger {

namespace {

using data::claims::ActClaim;
using data::claims::ActKind;
using data::claims::ActKindText;
using data::claims::ActState;
using data::claims::ActStateText;
using data::claims::ObjectKind;
using data::claims::ObjectKindText;

QString state(ActState s) { return ActStateText(s); }

// "状态 IN ('在途', '不明')" for the claim alias `c`: the program's own texts, never input.
QString openSql(const QString& alias)
{
    return QStringLiteral("%1.状态 IN ('%2', '%3')").arg(alias, state(ActState::InFlight), state(ActState::Unknown));
}

QString objectName(const QString& kind, const Row& r)
{
    if (kind == ObjectKindText(ObjectKind::Order)) return LedgerOrder(r.text(QStringLiteral("对象键")));
    return kind + u' ' + r.text(QStringLiteral("对象ID"));
}

// Every recorded act is applied, listed unapplied or settled; one without an answer is open or
// says who ended it and when. An answer kept unrecorded (its record failed) is on a claim that
// holds its objects (unknown), one ended before it came, or one a user set aside.
void checkAnswered(Db& db, Faults& faults)
{
    const QStringList states{state(ActState::InFlight), state(ActState::Unknown), state(ActState::Unapplied), state(ActState::Done),
                             state(ActState::Failed),   state(ActState::Released), state(ActState::Settled)};
    const QStringList answered{state(ActState::Done), state(ActState::Unapplied), state(ActState::Settled)};
    const QStringList keepsUnrecorded{state(ActState::Unknown), state(ActState::Failed), state(ActState::Released), state(ActState::Settled)};
    for (const Row& r : db.query(QStringLiteral("SELECT 认领ID, 类别, 状态, 应答时间, 应答单号, 应答内容, 处理人, 处理时间 FROM 外部操作认领 "
                                                "ORDER BY 认领ID"))) {
        const QString name = LedgerOutsideClaim(r.toLongLong(QStringLiteral("认领ID")));
        const QString s = r.text(QStringLiteral("状态"));
        const bool hasAnswer = !r.text(QStringLiteral("应答时间")).isEmpty();
        const bool kept = !hasAnswer && !r.text(QStringLiteral("应答内容")).isEmpty();
        if (!states.contains(s)) {
            faults.add(LedgerRule::OutsideActAnswered, name, QStringLiteral("%1 in state \"%2\"").arg(r.text(QStringLiteral("类别")), s));
        } else if (hasAnswer && !answered.contains(s)) {
            faults.add(LedgerRule::OutsideActAnswered, name,
                       QStringLiteral("answered (%1) yet %2: neither applied nor listed unapplied").arg(r.text(QStringLiteral("应答单号")), s));
        } else if (kept && !keepsUnrecorded.contains(s)) {
            faults.add(LedgerRule::OutsideActAnswered, name,
                       QStringLiteral("carries an unrecorded answer (%1) yet %2").arg(r.text(QStringLiteral("应答单号")), s));
        } else if (kept && s == state(ActState::Settled)) {
            if (r.text(QStringLiteral("处理人")).isEmpty() || r.text(QStringLiteral("处理时间")).isEmpty())
                faults.add(LedgerRule::OutsideActAnswered, name, QStringLiteral("its unrecorded answer set aside without who or when"));
        } else if (!hasAnswer && answered.contains(s)) {
            faults.add(LedgerRule::OutsideActAnswered, name, QStringLiteral("%1 without an answer").arg(s));
        } else if (!hasAnswer && (s == state(ActState::Released) || s == state(ActState::Failed))) {
            if (r.text(QStringLiteral("处理时间")).isEmpty()) faults.add(LedgerRule::OutsideActAnswered, name, QStringLiteral("%1 without when").arg(s));
            if (s == state(ActState::Released) && r.text(QStringLiteral("处理人")).isEmpty())
                faults.add(LedgerRule::OutsideActAnswered, name, QStringLiteral("released without who"));
        }
    }
}

// What an open claim is for is still as it was claimed: the receivable unpaid, uninvoiced and
// there; the receipt there, live, neither reversed nor exchanged by another act. And each of its
// objects is held.
void checkOpenObjects(Db& db, Faults& faults)
{
    const QString sql = QStringLiteral(
        "SELECT o.认领ID, o.对象类别, o.对象ID, o.对象键, h.认领ID AS 占用, "
        "w.ZJ_ID AS 应收, w.ZJ_SKRQ, w.发票号码, w.交易订单号, "
        "p.ID AS 票, p.作废日期, p.退票日期, p.内换日期, p.对应调换票据编号, "
        "(SELECT MIN(n.ID) FROM 票据 n WHERE n.红冲票据ID = p.ID AND COALESCE(n.作废日期, '') = '') AS 红冲 "
        "FROM 外部操作对象 o JOIN 外部操作认领 c ON c.认领ID = o.认领ID "
        "LEFT JOIN 外部操作占用 h ON h.对象类别 = o.对象类别 AND h.对象ID = o.对象ID AND h.对象键 = o.对象键 "
        "LEFT JOIN WYZJ w ON o.对象类别 = ? AND w.ZJ_ID = o.对象ID "
        "LEFT JOIN 票据 p ON o.对象类别 = ? AND p.ID = o.对象ID "
        "WHERE %1 ORDER BY o.认领ID, o.对象类别, o.对象ID, o.对象键").arg(openSql(QStringLiteral("c")));
    const QString receivable = ObjectKindText(ObjectKind::Receivable), receipt = ObjectKindText(ObjectKind::Receipt);
    for (const Row& r : db.query(sql, {receivable, receipt})) {
        const qint64 id = r.toLongLong(QStringLiteral("认领ID"));
        const QString name = LedgerOutsideClaim(id);
        const QString kind = r.text(QStringLiteral("对象类别"));
        const QString object = objectName(kind, r);
        if (r.isNull(QStringLiteral("占用")) || r.toLongLong(QStringLiteral("占用")) != id)
            faults.add(LedgerRule::OutsideClaimHolds, name,
                       r.isNull(QStringLiteral("占用")) ? QStringLiteral("open, does not hold %1").arg(object)
                                                       : QStringLiteral("open on %1, which claim %2 holds").arg(object, r.text(QStringLiteral("占用"))));
        const auto taken = [&](const QString& what) { faults.add(LedgerRule::OutsideClaimOpen, name, QStringLiteral("open on %1, %2").arg(object, what)); };
        if (kind == receivable) {
            if (r.isNull(QStringLiteral("应收"))) taken(QStringLiteral("which is gone"));
            else if (!r.text(QStringLiteral("ZJ_SKRQ")).isEmpty()) taken(QStringLiteral("which is paid"));
            else if (!r.text(QStringLiteral("发票号码")).isEmpty()) taken(QStringLiteral("which names invoice ") + r.text(QStringLiteral("发票号码")));
            else if (!r.text(QStringLiteral("交易订单号")).isEmpty()) taken(QStringLiteral("which carries order ") + r.text(QStringLiteral("交易订单号")));
        } else if (kind == receipt) {
            if (r.isNull(QStringLiteral("票"))) taken(QStringLiteral("which is gone"));
            else if (!r.text(QStringLiteral("作废日期")).isEmpty()) taken(QStringLiteral("which is void"));
            else if (!r.text(QStringLiteral("退票日期")).isEmpty()) taken(QStringLiteral("which is refunded"));
            else if (!r.isNull(QStringLiteral("红冲"))) taken(QStringLiteral("which receipt %1 reverses").arg(r.text(QStringLiteral("红冲"))));
            else if (!r.text(QStringLiteral("内换日期")).isEmpty() || !r.text(QStringLiteral("对应调换票据编号")).isEmpty())
                taken(QStringLiteral("which is exchanged"));
        }
    }
}

// A hold belongs to an open claim, or to an invoice issued and not stored yet, and to one of its objects.
void checkHolds(Db& db, Faults& faults)
{
    const QString sql = QStringLiteral(
        "SELECT h.认领ID, h.对象类别, h.对象ID, h.对象键, c.认领ID AS 认领, c.类别, c.状态, o.认领ID AS 对象 "
        "FROM 外部操作占用 h LEFT JOIN 外部操作认领 c ON c.认领ID = h.认领ID "
        "LEFT JOIN 外部操作对象 o ON o.认领ID = h.认领ID AND o.对象类别 = h.对象类别 AND o.对象ID = h.对象ID AND o.对象键 = h.对象键 "
        "ORDER BY h.认领ID, h.对象类别, h.对象ID, h.对象键");
    for (const Row& r : db.query(sql)) {
        const QString name = LedgerOutsideClaim(r.toLongLong(QStringLiteral("认领ID")));
        const QString object = objectName(r.text(QStringLiteral("对象类别")), r);
        const QString s = r.text(QStringLiteral("状态"));
        if (r.isNull(QStringLiteral("认领"))) faults.add(LedgerRule::OutsideClaimHolds, name, QStringLiteral("holds %1 without its claim").arg(object));
        else if (s != state(ActState::InFlight) && s != state(ActState::Unknown)
                 && !(s == state(ActState::Unapplied) && r.text(QStringLiteral("类别")) != ActKindText(ActKind::ScanPay)))
            faults.add(LedgerRule::OutsideClaimHolds, name, QStringLiteral("%1, still holds %2").arg(s, object));
        if (r.isNull(QStringLiteral("对象"))) faults.add(LedgerRule::OutsideClaimHolds, name, QStringLiteral("holds %1, which it is not for").arg(object));
    }
}

// An invoice asked of the tax program or device, once stored (an issued, live receipt of the
// answered number that is for what the claim is for), has its claim done.
void checkInvoicesStored(Db& db, Faults& faults)
{
    const QString sql = QStringLiteral(
        "SELECT DISTINCT c.认领ID, c.类别, c.状态, c.应答单号, p.入库单编号 "
        "FROM 外部操作认领 c JOIN 外部操作对象 o ON o.认领ID = c.认领ID "
        "JOIN 票据 p ON p.票据编号 = c.应答单号 AND COALESCE(p.开票日期, '') <> '' AND COALESCE(p.作废日期, '') = '' "
        "LEFT JOIN 票据 r ON o.对象类别 = ? AND r.ID = o.对象ID "
        "LEFT JOIN WYZJ w ON o.对象类别 = ? AND w.ZJ_ID = o.对象ID "
        "WHERE c.类别 IN (?, ?) AND c.状态 <> ? AND COALESCE(c.应答单号, '') <> '' "
        "AND (r.ID = p.ID OR p.红冲票据ID = r.ID OR (r.对应调换票据入库单 = p.入库单编号 AND r.对应调换票据编号 = p.票据编号) "
        "OR (w.票据入库单编号 = p.入库单编号 AND w.发票号码 = p.票据编号)) "
        "ORDER BY c.认领ID");
    for (const Row& r : db.query(sql, {ObjectKindText(ObjectKind::Receipt), ObjectKindText(ObjectKind::Receivable), ActKindText(ActKind::TaxExport),
                                       ActKindText(ActKind::TaxDevice), state(ActState::Done)}))
        faults.add(LedgerRule::OutsideInvoiceStored, LedgerOutsideClaim(r.toLongLong(QStringLiteral("认领ID"))),
                   QStringLiteral("%1 still %2, its invoice %3/%4 stored").arg(r.text(QStringLiteral("类别")), r.text(QStringLiteral("状态")),
                                                                             r.text(QStringLiteral("入库单编号")), r.text(QStringLiteral("应答单号"))));
}

// A scan payment applied (its claim done) took the amount its request sent (the receipt's total,
// its other lines and rounding included) and paid receivables still there and of the amounts they
// were claimed at: money taken that the receipt does not state is either owed back or short.
void checkAppliedAmounts(Db& db, Faults& faults)
{
    const QString sql = QStringLiteral(
        "SELECT c.认领ID, c.应答单号, c.应答金额, c.申请金额, o.对象ID, o.金额 AS 认领金额, w.ZJ_ID, w.ZJ_JE "
        "FROM 外部操作认领 c JOIN 外部操作对象 o ON o.认领ID = c.认领ID AND o.对象类别 = ? "
        "LEFT JOIN WYZJ w ON w.ZJ_ID = o.对象ID "
        "WHERE c.类别 = ? AND c.状态 = ? AND c.应答金额 IS NOT NULL ORDER BY c.认领ID, o.对象ID");
    qint64 last = 0;
    for (const Row& r : db.query(sql, {ObjectKindText(ObjectKind::Receivable), ActKindText(ActKind::ScanPay), state(ActState::Done)})) {
        const qint64 id = r.toLongLong(QStringLiteral("认领ID"));
        const QString name = LedgerOutsideClaim(id);
        const std::optional<Money> answer = ReadAmount(r, QStringLiteral("应答金额"), faults, LedgerRule::AppliedAnswerIsRows, name);
        if (!answer) continue;
        const auto fault = [&](const QString& what) { faults.add(LedgerRule::AppliedAnswerIsRows, name, what); };
        if (id != last) {
            last = id;
            const std::optional<Money> sent = ReadAmount(r, QStringLiteral("申请金额"), faults, LedgerRule::AppliedAnswerIsRows, name);
            if (sent != answer)
                fault(QStringLiteral("applied %1 (order %2), its request sent %3")
                          .arg(answer->toString(), r.text(QStringLiteral("应答单号")), sent ? sent->toString() : QStringLiteral("no amount")));
        }
        const QString row = QStringLiteral("WYZJ ") + r.text(QStringLiteral("对象ID"));
        if (r.isNull(QStringLiteral("ZJ_ID"))) {
            fault(QStringLiteral("applied %1, %2 it was for is gone").arg(answer->toString(), row));
            continue;
        }
        const std::optional<Money> claimed = ReadAmount(r, QStringLiteral("认领金额"), faults, LedgerRule::AppliedAnswerIsRows, name);
        const std::optional<Money> now = ReadAmount(r, QStringLiteral("ZJ_JE"), faults, LedgerRule::AppliedAnswerIsRows, name);
        if (claimed && now != claimed)
            fault(QStringLiteral("applied to %1 claimed at %2, which is %3").arg(row, claimed->toString(), now ? now->toString() : QStringLiteral("no amount")));
    }
}

// One payment the service took is used once: an order number applied on two claims posted it twice.
void checkOrdersAppliedOnce(Db& db, Faults& faults)
{
    const QString sql = QStringLiteral(
        "SELECT 应答单号, MIN(认领ID) AS 首, MAX(认领ID) AS 末, COUNT(*) AS 次数 FROM 外部操作认领 "
        "WHERE 类别 = ? AND 状态 = ? AND COALESCE(应答单号, '') <> '' GROUP BY 应答单号 HAVING COUNT(*) > 1 ORDER BY 应答单号");
    for (const Row& r : db.query(sql, {ActKindText(ActKind::ScanPay), state(ActState::Done)}))
        faults.add(LedgerRule::OrderAppliedOnce, LedgerOrder(r.text(QStringLiteral("应答单号"))),
                   QStringLiteral("applied on %1 claims, %2 to %3")
                       .arg(r.text(QStringLiteral("次数")), r.text(QStringLiteral("首")), r.text(QStringLiteral("末"))));
}

// The journal as a replay leaves it: an entry the replay would record now was left behind, and
// no claim has ended while its answer is still in a journal, whether its record failed or not,
// unless the claim recorded that very answer (the replay then only drops the entry): otherwise
// that answer is outside the books.
void checkJournal(Db& db, Faults& faults)
{
    using data::claims::JournalStanding;
    if (!HasTable(db, QStringLiteral("数据库标识"))) return;
    for (const data::claims::JournalFinding& f : data::claims::ReadAnswerJournal(db)) {
        if (!f.entry || f.standing == JournalStanding::OtherDatabase) continue;
        const QString name = LedgerOutsideClaim(f.entry->claimId);
        const std::optional<ActClaim> claim = data::claims::ClaimById(db, f.entry->claimId);
        const bool ended = claim && !data::claims::NotEnded(claim->state);
        const bool recordedHere = claim && !claim->answerAt.isEmpty() && claim->answerNumber == f.entry->number;
        if (ended && !recordedHere)
            faults.add(LedgerRule::AnswerLeftInJournal, name,
                       QStringLiteral("%1, its answer %2 still in the journal (%3)%4")
                           .arg(ActStateText(claim->state), f.entry->number, f.file,
                                f.why.isEmpty() ? QString() : QStringLiteral(", not recorded: ") + f.why));
        else if (!ended && f.standing == JournalStanding::Recordable && f.why.isEmpty())
            faults.add(LedgerRule::AnswerLeftInJournal, name,
                       QStringLiteral("its answer %1 left in the journal (%2), recordable").arg(f.entry->number, f.file));
    }
}

// A scan's answer is its 微信交易记录 row (order and amount), a device's its request row (the
// invoice number, of this claim).
void checkAnswerRecords(Db& db, Faults& faults)
{
    if (!HasTable(db, QStringLiteral("微信交易记录")) || !HasTable(db, QStringLiteral("发票请求流水号"))) return;
    const QString sql = QStringLiteral(
        "SELECT c.认领ID, c.类别, c.应答单号, c.应答金额, c.应答记录ID, w.ID AS 交易, w.交易单号, w.实收金额, "
        "r.ID AS 请求, r.发票号码, r.认领ID AS 请求认领 FROM 外部操作认领 c "
        "LEFT JOIN 微信交易记录 w ON c.类别 = ? AND w.ID = c.应答记录ID "
        "LEFT JOIN 发票请求流水号 r ON c.类别 = ? AND r.ID = c.应答记录ID "
        "WHERE c.应答时间 IS NOT NULL AND (c.类别 = ? OR (c.类别 = ? AND c.应答记录ID IS NOT NULL)) ORDER BY c.认领ID");
    const QString scan = ActKindText(ActKind::ScanPay), device = ActKindText(ActKind::TaxDevice);
    for (const Row& r : db.query(sql, {scan, device, scan, device})) {
        const QString name = LedgerOutsideClaim(r.toLongLong(QStringLiteral("认领ID")));
        const QString number = r.text(QStringLiteral("应答单号"));
        const auto fault = [&](const QString& what) { faults.add(LedgerRule::AnswerIsItsRecord, name, what); };
        if (r.text(QStringLiteral("类别")) == scan) {
            if (r.isNull(QStringLiteral("交易"))) {
                fault(QStringLiteral("scan answer %1 without its 微信交易记录 row").arg(number));
                continue;
            }
            if (r.text(QStringLiteral("交易单号")) != number)
                fault(QStringLiteral("scan answer %1, its 微信交易记录 row says %2").arg(number, r.text(QStringLiteral("交易单号"))));
            const auto answered = OptionalAmount(r, QStringLiteral("外部操作认领"), QStringLiteral("应答金额"));
            const auto received = OptionalAmount(r, QStringLiteral("微信交易记录"), QStringLiteral("实收金额"));
            if (answered && answered != received)
                fault(QStringLiteral("scan answer of %1, its 微信交易记录 row of %2").arg(answered->toString(), received ? received->toString() : QStringLiteral("none")));
        } else if (r.isNull(QStringLiteral("请求"))) {
            fault(QStringLiteral("device answer %1 names request row %2, which is gone").arg(number, r.text(QStringLiteral("应答记录ID"))));
        } else if (r.text(QStringLiteral("发票号码")) != number || r.text(QStringLiteral("请求认领")) != r.text(QStringLiteral("认领ID"))) {
            fault(QStringLiteral("device answer %1, its request row says %2 of claim %3")
                      .arg(number, r.text(QStringLiteral("发票号码")), r.text(QStringLiteral("请求认领"))));
        }
    }
}

} // namespace

void CheckOutsideClaims(Db& db, Faults& faults)
{
    if (!HasTable(db, QStringLiteral("外部操作认领")) || !HasTable(db, QStringLiteral("外部操作对象")) || !HasTable(db, QStringLiteral("外部操作占用")))
        return;
    checkAnswered(db, faults);
    checkOpenObjects(db, faults);
    checkHolds(db, faults);
    checkInvoicesStored(db, faults);
    checkAppliedAmounts(db, faults);
    checkOrdersAppliedOnce(db, faults);
    checkAnswerRecords(db, faults);
    checkJournal(db, faults);
}

} // namespace ledger
