#include "data/receivables/ReceivablePayment.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "data/claims/HeldRowGuard.h"
#include "data/claims/OutsideActs.h"
#include "data/receivables/ClaimedReceivables.h"
#include "data/receivables/DebitOrderHolds.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace data::receivables {

namespace {

void paySet(QStringList& sets, QVariantList& params, const char* column, const std::optional<QString>& value)
{
    if (!value) return;
    sets << QString::fromUtf8(column) + QStringLiteral(" = ?");
    params << textOrNull(*value);
}

// The columns that are the same for every receivable of one posting, bound once.
void sharedSets(const ReceivablePayment& p, QStringList& sets, QVariantList& params)
{
    paySet(sets, params, "ZJ_Skrq", p.paidAt);
    paySet(sets, params, "收款方式", p.paymentMethod);
    paySet(sets, params, "收款人", p.payee);
    paySet(sets, params, "发票号码", p.invoiceNumber);
    paySet(sets, params, "票据入库单编号", p.receiptIntake);
    paySet(sets, params, "Updatedate", p.updated);
    paySet(sets, params, "CzyDh", p.operatorCode);
    paySet(sets, params, "收款人ID", p.payeeId);
}

bool sameSharedColumns(const ReceivablePayment& a, const ReceivablePayment& b)
{
    return a.paidAt == b.paidAt && a.paymentMethod == b.paymentMethod && a.payee == b.payee
           && a.invoiceNumber == b.invoiceNumber && a.receiptIntake == b.receiptIntake && a.updated == b.updated
           && a.operatorCode == b.operatorCode && a.payeeId == b.payeeId && a.income.has_value() == b.income.has_value()
           && a.newAmount.has_value() == b.newAmount.has_value();
}

// "CASE ZJ_ID WHEN ? THEN … END": one column's value for each receivable of a group.
template <typename ValueOf>
QString perReceivable(const std::vector<const ReceivablePayment*>& group, QVariantList& params, const QString& then,
                      ValueOf valueOf)
{
    QString sql = QStringLiteral("CASE ZJ_ID");
    for (const ReceivablePayment* p : group) {
        sql += QStringLiteral(" WHEN ? THEN ") + then;
        params << p->id << valueOf(*p);
    }
    return sql + QStringLiteral(" END");
}

// One statement for payments whose shared columns agree: a posting's receivables go together, with
// the net income and a split's new amount chosen per receivable.
void writeGroup(Db& db, const std::vector<const ReceivablePayment*>& group)
{
    QStringList sets;
    QVariantList params;
    const ReceivablePayment& first = *group.front();
    sharedSets(first, sets, params);
    const QString amount = QStringLiteral("CAST(? AS NUMERIC(18,4))");
    if (first.income)
        sets << QStringLiteral("收入 = ") + perReceivable(group, params, amount, [](const ReceivablePayment& p) {
                    return p.income->toVariant();
                });
    if (first.newAmount) {
        sets << QStringLiteral("ZJ_JE = ") + perReceivable(group, params, amount, [](const ReceivablePayment& p) {
                    return p.newAmount->toVariant();
                });
        sets << QStringLiteral("ZJ_DX = ") + perReceivable(group, params, QStringLiteral("?"), [](const ReceivablePayment& p) {
                    return QVariant(AmountInCapitalsOfRow(*p.newAmount));
                });
    }
    if (sets.isEmpty()) return;
    QString marks;
    for (const ReceivablePayment* p : group) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << p->id;
    }
    db.exec(QStringLiteral("UPDATE WYZJ SET %1 WHERE ZJ_ID IN (%2)").arg(sets.join(QStringLiteral(", ")), marks), params);
}

void writePaymentColumns(Db& db, const std::vector<ReceivablePayment>& payments)
{
    // Bounded so that a statement keeps well under the engines' parameter limits.
    constexpr size_t kPerStatement = 100;
    QSet<qint64> ids;
    for (const ReceivablePayment& p : payments) ids.insert(p.id);
    const bool listedTwice = size_t(ids.size()) != payments.size();
    std::vector<std::vector<const ReceivablePayment*>> groups;
    for (const ReceivablePayment& p : payments) {
        // A receivable listed twice keeps its writes one by one, the later winning.
        auto it = listedTwice ? groups.end() : std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
            return g.size() < kPerStatement && sameSharedColumns(*g.front(), p);
        });
        if (it == groups.end()) groups.push_back({&p});
        else it->push_back(&p);
    }
    for (const auto& group : groups) writeGroup(db, group);
}

// A row an outside act holds (a scan charge, an invoice being issued) may be charged or invoiced by
// the outside party at any moment: it is not open to another writer. Read in a statement of its
// own, after the rows' lock, so that a claim committed while this transaction waited is seen.
template <typename Rows>
void dropClaimed(Db& db, const QString& idList, const QVariantList& bound, Rows& open)
{
    for (const qint64 id : data::claims::ClaimedIdsAmong(db, data::claims::ObjectKind::Receivable, idList, bound)) open.remove(id);
}

} // namespace

std::vector<qint64> LockOpenReceivables(Db& db, const std::vector<HeldReceivable>& held, OpenReceivable test)
{
    if (held.empty()) return {};
    std::vector<qint64> ids;
    ids.reserve(held.size());
    for (const HeldReceivable& h : held) ids.push_back(h.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // A split or another posting at a second workstation waits for this one or is seen by it; the
    // rows are locked and read again in one statement per slice.
    // A receivable a debit order holds is not open to any other collection.
    const QString columns = QStringLiteral("ZJ_ID, ZJ_JE, 交易订单号, CASE WHEN %1 AND NOT %2 THEN 1 ELSE 0 END AS 可收")
                                .arg(OpenReceivableCondition(test), HeldByDebitOrderCondition());
    struct Open {
        std::optional<Money> amount;
        QString scanOrder;
    };
    QHash<qint64, Open> open;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), columns,
                                                 QStringLiteral("ZJ_ID IN (%1)").arg(idList), bound))
            if (r.toInt(QStringLiteral("可收")) == 1)
                open.insert(r.toLongLong(QStringLiteral("ZJ_ID")),
                            {OptionalAmount(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")), r.text(QStringLiteral("交易订单号"))});
        dropClaimed(db, idList, bound, open);
    });
    std::vector<qint64> taken;
    for (const HeldReceivable& h : held) {
        const auto it = open.constFind(h.id);
        if (it == open.constEnd() || it->amount.value_or(Money()) != h.amount || it->scanOrder != h.scanOrder)
            taken.push_back(h.id);
    }
    return taken;
}

std::vector<HeldReceivable> HeldReceivablesOf(const std::vector<ReceivablePayment>& payments)
{
    std::vector<HeldReceivable> held;
    held.reserve(payments.size());
    for (const ReceivablePayment& p : payments) held.push_back({p.id, p.amount, p.scanOrder});
    return held;
}

std::vector<qint64> PayReceivables(Db& db, const std::vector<ReceivablePayment>& payments, OpenReceivable test)
{
    if (auto taken = LockOpenReceivables(db, HeldReceivablesOf(payments), test); !taken.empty()) return taken;

    writePaymentColumns(db, payments);
    return {};
}

std::vector<qint64> HoldForDebit(Db& db, const std::vector<DebitHold>& holds)
{
    if (holds.empty()) return {};
    std::vector<qint64> ids;
    ids.reserve(holds.size());
    for (const DebitHold& h : holds) ids.push_back(h.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const QString columns = QStringLiteral("ZJ_ID, ZJ_JE, CASE WHEN %1 AND 扣缴清单ID IS NULL THEN 1 ELSE 0 END AS 可扣")
                                .arg(OpenReceivableCondition(OpenReceivable::Open));
    QHash<qint64, Money> free;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), columns,
                                                 QStringLiteral("ZJ_ID IN (%1)").arg(idList), bound))
            if (r.toInt(QStringLiteral("可扣")) == 1)
                free.insert(r.toLongLong(QStringLiteral("ZJ_ID")), AmountOrZero(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")));
        dropClaimed(db, idList, bound, free);
    });
    std::vector<qint64> taken;
    QSet<qint64> seen;
    for (const DebitHold& h : holds) {
        const auto it = free.constFind(h.id);
        // A receivable listed twice would be held by two lines.
        if (it == free.constEnd() || it.value() != h.amount || seen.contains(h.id)) taken.push_back(h.id);
        seen.insert(h.id);
    }
    if (!taken.empty()) return taken;

    std::vector<qint64> lineIds;
    QHash<qint64, std::vector<qint64>> byLine;
    for (const DebitHold& h : holds) {
        auto& list = byLine[h.lineId];
        if (list.empty()) lineIds.push_back(h.lineId);
        list.push_back(h.id);
    }
    for (qint64 line : lineIds)
        ExecOverIds(db, QStringLiteral("UPDATE WYZJ SET 扣缴清单ID = ? WHERE ZJ_ID IN (%1)"), byLine.value(line), {line});
    return {};
}

void ReleaseDebitHold(Db& db, const std::vector<qint64>& lineIds)
{
    ExecOverIds(db, QStringLiteral("UPDATE WYZJ SET 扣缴清单ID = NULL WHERE 扣缴清单ID IN (%1)"), lineIds);
}

std::vector<DebitHeldReceivable> LockDebitHeld(Db& db, const std::vector<qint64>& lineIds)
{
    std::vector<DebitHeldReceivable> out;
    const QString columns = QStringLiteral("ZJ_ID, 扣缴清单ID, ZJ_JE, CASE WHEN %1 THEN 1 ELSE 0 END AS 可收")
                                .arg(OpenReceivableCondition(OpenReceivable::Open));
    ForEachIdSlice(db, lineIds, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), columns,
                                                 QStringLiteral("扣缴清单ID IN (%1)").arg(idList), bound))
            out.push_back({r.toLongLong(QStringLiteral("ZJ_ID")), r.toLongLong(QStringLiteral("扣缴清单ID")),
                           AmountOrZero(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")),
                           r.toInt(QStringLiteral("可收")) == 1});
    });
    return out;
}

int PayReceivables(Db& db, const HeldByDebitLines& held, const ReceivablePayment& p)
{
    QStringList sets;
    QVariantList params;
    paySet(sets, params, "ZJ_Skrq", p.paidAt);
    paySet(sets, params, "收款方式", p.paymentMethod);
    paySet(sets, params, "收款人", p.payee);
    paySet(sets, params, "收款人ID", p.payeeId);
    paySet(sets, params, "Updatedate", p.updated.isEmpty() ? std::nullopt : std::optional<QString>(p.updated));
    paySet(sets, params, "CzyDh", p.operatorCode);
    if (sets.isEmpty()) return 0;
    ForEachIdSlice(db, held.lineIds, [&](const QString& idList, const QVariantList& bound) {
        LockReceivablesRefusingClaimed(db, QStringLiteral("扣缴清单ID IN (%1)").arg(idList), bound);
    });
    return ExecOverIds(db,
                       QStringLiteral("UPDATE WYZJ SET %1 WHERE 扣缴清单ID IN (%2) AND %3")
                           .arg(sets.join(QStringLiteral(", ")), QStringLiteral("%1"),
                                OpenReceivableCondition(OpenReceivable::Open)),
                       held.lineIds, params);
}

std::vector<qint64> LockPaidUninvoiced(Db& db, const AlreadyPaidReceivables& paid)
{
    if (paid.ids.empty()) return {};
    std::vector<qint64> ids = paid.ids;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const QString columns = QStringLiteral("ZJ_ID, ZJ_JE, CASE WHEN (%1) AND 发票号码 IS NULL THEN 1 ELSE 0 END AS 可开")
                                .arg(paid.condition);
    QHash<qint64, Money> ready;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), columns,
                                                 QStringLiteral("ZJ_ID IN (%1)").arg(idList), paid.params + bound))
            if (r.toInt(QStringLiteral("可开")) == 1)
                ready.insert(r.toLongLong(QStringLiteral("ZJ_ID")), AmountOrZero(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")));
    });
    std::vector<qint64> missing;
    for (qint64 id : paid.ids)
        if (!ready.contains(id)) missing.push_back(id);
    for (const ReceivablePayment& p : paid.columns)
        if (ready.contains(p.id) && ready.value(p.id) != p.amount) missing.push_back(p.id);
    return missing;
}

std::vector<qint64> StampPaidReceivables(Db& db, const AlreadyPaidReceivables& paid, const QString& bookNo,
                                         const QString& number)
{
    if (paid.ids.empty()) return {};
    const std::vector<qint64> missing = LockPaidUninvoiced(db, paid);
    std::vector<qint64> ids = paid.ids;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    RefuseClaimedReceivables(db, ids);
    if (!missing.empty()) return missing;
    ExecOverIds(db, QStringLiteral("UPDATE WYZJ SET 发票号码 = ?, 票据入库单编号 = ? WHERE ZJ_ID IN (%1)"), ids,
                {number, bookNo});
    std::vector<ReceivablePayment> payments = paid.columns;
    for (ReceivablePayment& p : payments) {
        p.invoiceNumber.reset();
        p.receiptIntake.reset();
    }
    writePaymentColumns(db, payments);
    return {};
}

void AddDepositReceivables(Db& db, const std::vector<DepositReceivable>& deposits, const QString& bookNo,
                           const QString& number)
{
    if (deposits.empty()) return;
    std::vector<Receivable> rows;
    rows.reserve(deposits.size());
    for (const DepositReceivable& d : deposits) {
        Receivable r;
        r.householdId = d.householdId;
        r.month = d.month;
        r.amount = d.amount;
        r.item = d.item;
        r.nature = d.nature;
        r.remark = QStringLiteral("押金收款");
        r.invoiceNumber = number;
        r.receiptIntake = bookNo;
        r.paymentMethod = d.paymentMethod;
        r.paidAt = d.paidOn;
        r.payee = d.payee;
        r.estate = d.office;
        r.income = d.amount;
        rows.push_back(std::move(r));
    }
    WriteReceivables(db, rows, ExistingRows::Ignore);
}

void AddCorrectionReceivables(Db& db, const std::vector<ReceivableCorrection>& corrections, const QString& bookNo,
                              const QString& number)
{
    if (corrections.empty()) return;
    // The estates of the rows remainders come from, read once.
    std::vector<qint64> sources;
    for (const ReceivableCorrection& c : corrections)
        if (c.copyEstateFrom) sources.push_back(*c.copyEstateFrom);
    QHash<qint64, QString> estates;
    ForEachIdSlice(db, sources, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, GYD FROM WYZJ WHERE ZJ_ID IN (%1)").arg(idList), bound))
            estates.insert(r.toLongLong(QStringLiteral("ZJ_ID")), r.text(QStringLiteral("GYD")));
    });
    std::vector<Receivable> rows;
    rows.reserve(corrections.size());
    for (const ReceivableCorrection& c : corrections) {
        Receivable r;
        r.householdId = c.householdId;
        r.month = c.month;
        r.item = c.item;
        r.nature = c.nature;
        r.amount = c.amount;
        r.amountInCapitals = AmountInCapitalsOfRow(c.amount);
        r.income = c.income;
        r.remark = QStringLiteral("大业主收款处理调整应收账");
        r.backDatedOn = c.madeOn;
        r.updated = c.updated;
        r.registrationId = c.registrationId;
        r.ownedSpaceId = c.ownedSpaceId;
        if (c.onReceipt) {
            r.invoiceNumber = number;
            r.receiptIntake = bookNo;
        }
        if (!c.paidOn.isEmpty()) {
            r.paidAt = c.paidOn;
            r.paymentMethod = c.paymentMethod;
            r.payee = c.payee;
        }
        if (c.copyEstateFrom) r.estate = estates.value(*c.copyEstateFrom);
        rows.push_back(std::move(r));
    }
    WriteReceivables(db, rows, ExistingRows::Ignore);
}

} // namespace data::receivables

namespace data::receivables {

OnlinePaymentOutcome RecordOnlinePayment(Db& db, const OnlinePayment& payment)
{
    std::vector<qint64> ids = payment.ids;
    std::sort(ids.begin(), ids.end());
    if (ids.empty() || std::adjacent_find(ids.begin(), ids.end()) != ids.end() || payment.orderNumber.isEmpty())
        return OnlinePaymentOutcome::Refused;
    Transaction transaction(db);
    // Row locks alone let two notifications of one order naming other receivables each miss the
    // other's uncommitted rows; the named lock makes the second wait and then see the first's.
    locks::LockNamed(db, QStringLiteral("交易订单号"));
    // The rows named and the rows already under the order number are locked and read together.
    QStringList marks;
    QVariantList params;
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        params << id;
    }
    params << payment.orderNumber;
    const Rows rows = locks::LockRowsWhere(
        db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"),
        QStringLiteral("ZJ_ID, ZH_ID, 交易订单号, ZJ_SKRQ, 收款方式, CASE WHEN %1 THEN 1 ELSE 0 END AS 可收")
            .arg(OpenReceivableCondition(OpenReceivable::Open)),
        QStringLiteral("ZJ_ID IN (%1) OR 交易订单号 = ?").arg(marks.join(u',')), params);

    std::vector<qint64> underOrder;
    bool sameAsBefore = true;
    bool free = true;
    std::vector<qint64> found;
    for (const Row& r : rows) {
        const qint64 id = r.toLongLong(QStringLiteral("ZJ_ID"));
        const bool named = std::binary_search(ids.begin(), ids.end(), id);
        if (named) found.push_back(id);
        const QString order = r.text(QStringLiteral("交易订单号"));
        if (order == payment.orderNumber) {
            underOrder.push_back(id);
            if (r.toLongLong(QStringLiteral("ZH_ID")) != payment.householdId) sameAsBefore = false;
        }
        if (named && (r.toLongLong(QStringLiteral("ZH_ID")) != payment.householdId || !order.isEmpty()
                      || r.toInt(QStringLiteral("可收")) != 1))
            free = false;
    }
    if (underOrder == ids && sameAsBefore) return OnlinePaymentOutcome::Duplicate;
    if (!underOrder.empty() || found != ids || !free) return OnlinePaymentOutcome::Refused;
    // The platform took the money: no claim can refuse it. An outside act still open on the rows
    // keeps the conflict on record, listed with the open acts, and the books' checker names it.
    const QString taken = QStringLiteral("线上支付平台已收款（交易订单号%1，%2）").arg(payment.orderNumber, payment.paidAt);
    data::claims::WriteWhatWasDoneOutside(db, data::claims::Receivables(ids), taken, [&] {
        for (qint64 id : ids)
            db.exec(QStringLiteral("UPDATE WYZJ SET 交易订单号 = ?, ZJ_SKRQ = ?, 收款方式 = ? WHERE ZJ_ID = ?"),
                    {payment.orderNumber, payment.paidAt, textOrNull(payment.method), id});
    });
    data::claims::NoteConflictingWrite(db, data::claims::ObjectKind::Receivable, ids, taken);
    transaction.commit();
    return OnlinePaymentOutcome::Recorded;
}

} // namespace data::receivables
