/*
 * Adds, saves and deletes single receivables, and sets payment dates or amounts over a marked
 * batch. Changes to existing rows share one path: open a transaction, lock the rows, read them
 * again, compare them with the ReceivableState the caller listed, and write only when they agree.
 * Panel input passes twice: CheckReceivablePanel words the first refusal for the user, and
 * readPanel turns the panel into stored values when it is written. The early returns all come
 * before the first write, so an outcome of Changed or a failed panel leaves the rows as they were.
 */
#include "data/receivables/ReceivableAdjustment.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "data/meters/ReadingData.h"
#include "data/reference/ClosedPeriods.h"
#include "data/receivables/ClaimedReceivables.h"
#include "data/receivables/ReceivableData.h"
#include "platform/VbConvert.h"
#include "platform/db/Amounts.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

#include <QHash>
#include <functional>

namespace data::receivables {

namespace {

// Filled by position, so the order must follow the members of ReceivableState. What is compared is
// what counts as a change: a remark edited elsewhere does not make the listed row stale, a new
// amount does.
ReceivableState stateOf(const Receivable& r)
{
    return {r.id,       r.month,          r.item,          r.amount,     r.paidAt,
            r.invoiceNumber, r.receiptIntake, r.settledOn, r.adjustedOn, r.noticeId};
}

// Inside the caller's transaction: locks the listed row and reads it again; nullopt when it is gone
// or no longer as listed. A claimed row is refused.
std::optional<Receivable> lockRow(Db& db, const ReceivableState& listed)
{
    // The whole row is read, not just the compared columns, because a save starts from the stored
    // record and lays the panel's values over it.
    const Rows rows = locks::LockAndReadRows(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), {listed.id},
                                             QStringLiteral("A.*"));
    if (rows.empty()) return std::nullopt;
    // Comes before the comparison: a claimed row is refused as claimed even when it has changed as
    // well.
    RefuseClaimedReceivables(db, {listed.id});
    Receivable row = ReceivableFromRow(rows.front());
    if (stateOf(row) != listed) return std::nullopt;
    return row;
}

// The same for many rows, reading only what the listing compared: fills `stored` (by id) and
// returns the ids gone or no longer as listed, in the listed order.
std::vector<qint64> lockStates(Db& db, const std::vector<ReceivableState>& listed, QHash<qint64, ReceivableState>& stored)
{
    std::vector<qint64> ids;
    ids.reserve(listed.size());
    for (const ReceivableState& s : listed) ids.push_back(s.id);
    // Rows that no longer exist never reach the callback, so they are missing from `stored`; the
    // loop below takes that as changed.
    locks::LockAndReadRows(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), ids,
                           ReceivableStateColumns(QStringLiteral("A")), [&](const ResultReader& r) {
                               ReceivableState state = ReceivableStateAt(r);
                               stored.insert(state.id, std::move(state));
                           });
    RefuseClaimedReceivables(db, ids);
    std::vector<qint64> changed;
    for (const ReceivableState& s : listed) {
        const auto it = stored.constFind(s.id);
        if (it == stored.constEnd() || *it != s) changed.push_back(s.id);
    }
    return changed;
}

AdjustmentOutcome changedOutcome(std::vector<qint64> changed)
{
    AdjustmentOutcome out;
    out.kind = AdjustmentOutcome::Changed;
    out.changed = std::move(changed);
    return out;
}

// `at` is the index in the marked list of the row that stopped a batch; -1 stands for a refusal of
// a single row.
AdjustmentOutcome refusedOutcome(AdjustmentOutcome::Refusal refusal, int at = -1, int written = 0)
{
    AdjustmentOutcome out;
    out.kind = AdjustmentOutcome::Refused;
    out.refusal = refusal;
    out.refusedAt = at;
    out.written = written;
    return out;
}

AdjustmentOutcome failedOutcome(AdjustmentOutcome::Kind kind)
{
    AdjustmentOutcome out;
    out.kind = kind;
    return out;
}

// The panel's values as stored: the amount parsed strictly, dates in the stored form.
struct PanelValues {
    Money amount;
    QString paidAt, settledOn, adjustedOn, refundedOn, backDatedOn, invoicedOn;
};

// Nullopt means success here; a value is the kind of failure. On failure `v` may be filled in part
// and is not to be used.
std::optional<AdjustmentOutcome::Kind> readPanel(const ReceivablePanel& panel, PanelValues& v)
{
    if (!panel.amount.value) return AdjustmentOutcome::NotANumber;
    v.amount = *panel.amount.value;
    // The settlement, adjustment, refund and back-dating columns hold a date alone: a time typed
    // with it would not fit them.
    struct Date {
        const QString* typed;
        QString* stored;
        bool dayOnly;
    };
    // The payment date alone keeps a typed time. "2024-03-05 14:30" is stored as "2024-03-05
    // 14:30:00" in paidAt, but cut to its first ten characters, "2024-03-05", in the other four.
    const Date dates[] = {
        {&panel.paidAt, &v.paidAt, false},        {&panel.settledOn, &v.settledOn, true},
        {&panel.adjustedOn, &v.adjustedOn, true}, {&panel.refundedOn, &v.refundedOn, true},
        {&panel.backDatedOn, &v.backDatedOn, true},
    };
    for (const Date& d : dates) {
        // An empty field is no failure: it comes back as an empty text, which a save stores as
        // Null and so clears the date.
        const auto date = StoredDateText(*d.typed);
        if (!date) return AdjustmentOutcome::NotADate;
        *d.stored = d.dayOnly ? date->left(10) : *date;
    }
    // A panel without this field leaves the optional unset, which differs from a field left empty:
    // unset keeps the stored date, empty clears it.
    if (panel.invoicedOn) {
        const auto date = StoredDateText(*panel.invoicedOn);
        if (!date) return AdjustmentOutcome::NotADate;
        v.invoicedOn = *date;
    }
    return std::nullopt;
}

// The columns every save writes, from the panel.
void setPanelColumns(Receivable& r, const ReceivablePanel& panel, const PanelValues& v, const AdjustmentAuthor& author)
{
    r.month = panel.month;
    r.number = panel.number;
    r.amount = v.amount;
    r.amountInCapitals = AmountInCapitalsOfRow(v.amount);
    r.paidAt = v.paidAt;
    r.settledOn = v.settledOn;
    r.adjustedOn = v.adjustedOn;
    r.refundedOn = v.refundedOn;
    r.backDatedOn = v.backDatedOn;
    r.receiptIntake = panel.receiptIntake;
    r.invoiceNumber = panel.invoiceNumber;
    r.mark = panel.mark;
    r.nature = panel.nature;
    // From here the optional fields: one the panel does not have leaves what the record already
    // holds, which in a save is the value read under lock.
    if (panel.paymentMethod) r.paymentMethod = *panel.paymentMethod;
    if (panel.clearNotice) r.noticeId.reset();
    if (panel.invoicedOn) r.invoicedOn = v.invoicedOn;
    if (panel.remark) r.remark = *panel.remark;
    // A save empties the operator and sets interacted back to 0, whatever the row held before.
    r.operatorId.clear();
    r.interacted = 0;
    r.updated = author.today.toString(QStringLiteral("yyyy-MM-dd"));
}

// Fills one of the two payee columns and leaves the other as it was; which one is the caller's
// choice.
void namePayee(Receivable& r, PayeeColumn payee, const AdjustmentAuthor& author)
{
    if (payee == PayeeColumn::UserId) r.payeeId = author.userId;
    else r.payee = author.userName;
}

} // namespace

// Reads by column name, for rows that carry more than the state columns. It must fill the same
// fields as stateAt, or a row listed one way would look changed when read the other way.
ReceivableState ReceivableStateFromRow(const Row& row)
{
    ReceivableState s;
    s.id = row.toLongLong(QStringLiteral("ZJ_ID"));
    s.month = row.text(QStringLiteral("ZJ_CNY"));
    s.item = row.text(QStringLiteral("ZJ_LX"));
    s.amount = OptionalAmount(row, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE"));
    s.paidAt = row.text(QStringLiteral("ZJ_SKRQ"));
    s.invoiceNumber = row.text(QStringLiteral("发票号码"));
    s.receiptIntake = row.text(QStringLiteral("票据入库单编号"));
    s.settledOn = row.text(QStringLiteral("ZJ_JZRQ"));
    s.adjustedOn = row.text(QStringLiteral("ZJ_TZRQ"));
    // A Null notice stays unset instead of becoming 0, so "no notice" and a notice id are told
    // apart in the comparison.
    if (!row.isNull(QStringLiteral("HBDJHM"))) s.noticeId = row.toLongLong(QStringLiteral("HBDJHM"));
    return s;
}

namespace {

// One body for both result types, reading by position: 0 to 9 are the columns in the order
// ReceivableStateColumns lists them. Changing one without the other would put values into the
// wrong fields.
template <class Result>
ReceivableState stateAt(const Result& r)
{
    ReceivableState s;
    s.id = r.value(0).toLongLong();
    s.month = r.text(1);
    s.item = r.text(2);
    s.amount = OptionalAmount(r.value(3), QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE"));
    s.paidAt = r.text(4);
    s.invoiceNumber = r.text(5);
    s.receiptIntake = r.text(6);
    s.settledOn = r.text(7);
    s.adjustedOn = r.text(8);
    if (const QVariant notice = r.value(9); !notice.isNull()) s.noticeId = notice.toLongLong();
    return s;
}

} // namespace

ReceivableState ReceivableStateAt(const ResultReader& result) { return stateAt(result); }
ReceivableState ReceivableStateAt(const Row& row) { return stateAt(row); }

// The order of the names is the contract with stateAt. For alias "A" the text starts "A.ZJ_ID,
// A.ZJ_CNY, A.ZJ_LX".
QString ReceivableStateColumns(const QString& alias)
{
    QStringList columns;
    for (const char* c : {"ZJ_ID", "ZJ_CNY", "ZJ_LX", "ZJ_JE", "ZJ_SKRQ", "发票号码", "票据入库单编号", "ZJ_JZRQ", "ZJ_TZRQ",
                          "HBDJHM"})
        columns << alias + u'.' + QString::fromUtf8(c);
    return columns.join(QStringLiteral(", "));
}

// Stops at the first fault, and the order matters: the refund comparison relies on the date checks
// before it. Nullopt means the panel may be written.
std::optional<PanelRefusal> CheckReceivablePanel(const ReceivablePanel& panel, PanelKind kind, bool natureChosen,
                                                 bool itemChosen)
{
    const QString& month = panel.month;
    // The month is tested as the first day of that month: "202413" becomes "2024-13-01", which is
    // no date. The length test comes first, so left and right cannot overlap or skip characters.
    if (month.size() != 6 || !vbIsDate(month.left(4) + u'-' + month.right(2) + QStringLiteral("-01")))
        return PanelRefusal{month + QStringLiteral("为非法年月!"), PanelField::Month};
    // Tested on the text, so that an empty field gets its own message and not the one for a number
    // that cannot be read.
    if (panel.amountText.trimmed().isEmpty()) return PanelRefusal{QStringLiteral("请输入应收金额!"), PanelField::Amount};
    if (!panel.amount.value)
        return PanelRefusal{TypedAmountMessage(QStringLiteral("应收金额"), panel.amountText, panel.amount.fault, kReceivableDecimals),
                            PanelField::Amount};

    std::vector<std::pair<const QString*, PanelField>> dates = {
        {&panel.paidAt, PanelField::PaidAt},         {&panel.settledOn, PanelField::SettledOn},
        {&panel.adjustedOn, PanelField::AdjustedOn}, {&panel.refundedOn, PanelField::RefundedOn},
        {&panel.backDatedOn, PanelField::BackDatedOn},
    };
    // A household panel's invoice date is not checked here, even when the panel carries one.
    if (kind != PanelKind::Household && panel.invoicedOn) dates.emplace_back(&*panel.invoicedOn, PanelField::InvoicedOn);
    for (const auto& [text, field] : dates)
        if (!text->isEmpty() && !vbIsDate(*text)) return PanelRefusal{*text + QStringLiteral("为非法日期"), field};

    // Besides refusing a refund without payment, this guarantees a payment date for the comparison
    // below, which parses both texts without testing the result.
    if (panel.paidAt.isEmpty() && !panel.refundedOn.isEmpty())
        return PanelRefusal{QStringLiteral("单据未收过款，不能做退款处理！"), PanelField::RefundedOn};
    // A refund is dated by the day: one on the day of the payment is in order.
    if (!panel.refundedOn.isEmpty() && parseVbDate(panel.refundedOn)->date() < parseVbDate(panel.paidAt)->date())
        return PanelRefusal{QStringLiteral("退款日期") + panel.refundedOn + QStringLiteral("早于收款日期") + panel.paidAt
                                + QStringLiteral("，不能做退款处理！"),
                            PanelField::RefundedOn};
    // The other panel kinds pass without a nature; the two that need one differ in wording and in
    // the flag handed back.
    if (!natureChosen) {
        if (kind == PanelKind::Household) return PanelRefusal{QStringLiteral("请选择房屋性质")};
        if (kind == PanelKind::ParkingOwner) return PanelRefusal{QStringLiteral("请选择房屋性质!"), PanelField::None, true};
    }
    if (!itemChosen) return PanelRefusal{QStringLiteral("请选择收费项目")};
    return std::nullopt;
}

// Three answers: an empty text for a blank field, nullopt for something that is no date, otherwise
// the date in stored form.
std::optional<QString> StoredDateText(const QString& typed)
{
    if (typed.trimmed().isEmpty()) return QString();
    const auto at = parseVbDate(typed);
    if (!at) return std::nullopt;
    // A time typed with the date is kept; a date alone stays a date.
    const bool timed = typed.contains(u':');
    // The colon decides: "2024-3-5" becomes "2024-03-05", "2024-3-5 8:05" becomes "2024-03-05
    // 08:05:00".
    return at->toString(timed ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
}

AdjustmentOutcome AddReceivable(Db& db, const NewReceivableOwner& owner, const ReceivablePanel& panel, PayeeColumn payee,
                                const AdjustmentAuthor& author)
{
    PanelValues values;
    // The panel is read before the transaction opens, so bad input costs no lock.
    if (const auto failed = readPanel(panel, values)) return failedOutcome(*failed);
    Receivable r;
    r.householdId = owner.householdId;
    r.item = owner.item;
    r.registrationId = owner.registrationId;
    r.ownedSpaceId = owner.ownedSpaceId;
    setPanelColumns(r, panel, values, author);
    // A payee belongs to a payment: a receivable added unpaid names none.
    if (!r.paidAt.isEmpty()) namePayee(r, payee, author);

    Transaction transaction(db);
    const std::vector<qint64> ids = InsertReceivables(db, {r}, ExistingRows::Ignore);
    NumberReceivables(db, ids);
    transaction.commit();
    AdjustmentOutcome out;
    out.id = ids.front();
    return out;
}

AdjustmentOutcome SaveReceivable(Db& db, const ReceivableState& listed, const ReceivablePanel& panel,
                                 PayeeColumn payee, const AdjustmentAuthor& author)
{
    PanelValues values;
    if (const auto failed = readPanel(panel, values)) return failedOutcome(*failed);

    Transaction transaction(db);
    const auto locked = lockRow(db, listed);
    if (!locked) return changedOutcome({listed.id});
    Receivable r = *locked;
    // Has to be noted before the panel overwrites paidAt, or the change from unpaid to paid could
    // not be seen any more.
    const bool wasUnpaid = r.paidAt.isEmpty();
    setPanelColumns(r, panel, values, author);
    // The author becomes payee when this save records the payment. Correcting the date of a row
    // already paid keeps the payee who took the money.
    if (!r.paidAt.isEmpty() && wasUnpaid) namePayee(r, payee, author);

    QStringList sets;
    QVariantList params;
    // Adds a column and its value together, so placeholders and parameters cannot drift apart when
    // a column is added.
    const auto set = [&](const char* column, const QVariant& value) {
        sets << QString::fromUtf8(column) + QStringLiteral(" = ?");
        params << value;
    };
    set("ZJ_CNY", textOrNull(r.month));
    set("ZJ_HM", textOrNull(r.number));
    set("ZJ_JE", r.amount->toVariant());
    set("ZJ_DX", textOrNull(r.amountInCapitals));
    set("ZJ_SKRQ", textOrNull(r.paidAt));
    set("ZJ_JZRQ", textOrNull(r.settledOn));
    set("ZJ_TZRQ", textOrNull(r.adjustedOn));
    set("ZJ_TKRQ", textOrNull(r.refundedOn));
    set("ZJ_BDRQ", textOrNull(r.backDatedOn));
    set("票据入库单编号", textOrNull(r.receiptIntake));
    set("发票号码", textOrNull(r.invoiceNumber));
    set("ZJ_BZ", textOrNull(r.mark));
    set("FWXZ_DH", textOrNull(r.nature));
    set("收款方式", textOrNull(r.paymentMethod));
    set("收款人", textOrNull(r.payee));
    set("收款人ID", textOrNull(r.payeeId));
    set("HBDJHM", r.noticeId ? QVariant(*r.noticeId) : QVariant());
    set("开票日期", textOrNull(r.invoicedOn));
    set("备注", textOrNull(r.remark));
    set("CZY_ID", QVariant());
    set("interacted", 0);
    set("Updatedate", r.updated);
    // The id goes last, as its placeholder in the WHERE follows those of all the columns.
    params << listed.id;
    db.exec(QStringLiteral("UPDATE WYZJ SET %1 WHERE ZJ_ID = ?").arg(sets.join(QStringLiteral(", "))), params);
    transaction.commit();
    AdjustmentOutcome out;
    out.id = listed.id;
    return out;
}

// The guards run on the row as locked and read again, not as listed. Closing, allocation and
// voucher are tested when the caller asks for them; the receipt test is not optional.
AdjustmentOutcome DeleteReceivable(Db& db, const ReceivableState& listed, const DeleteGuards& guards)
{
    Transaction transaction(db);
    const auto locked = lockRow(db, listed);
    if (!locked) return changedOutcome({listed.id});
    const Receivable& r = *locked;
    if (guards.closingDept) {
        // The receivable's month and its payment date are tested separately: a row of an open
        // month can still have been paid in a closed period. An empty value skips its test.
        if (!r.month.isEmpty() && reference::DepartmentClosedFromMonth(db, *guards.closingDept, r.month))
            return refusedOutcome(AdjustmentOutcome::ClosedMonth);
        if (!r.paidAt.isEmpty() && reference::DepartmentClosedOnOrAfter(db, *guards.closingDept, r.paidAt))
            return refusedOutcome(AdjustmentOutcome::ClosedDate);
    }
    // Looks for an allocated reading that points to this row in its month, among the meter kinds
    // set up for the row's item; one hit is enough to refuse.
    if (guards.allocation
        && db.queryOne(QStringLiteral("SELECT 1 AS allocated FROM 单元抄表信息 WHERE 分摊 = 1 AND 年月 = ? AND 单据ID = ? "
                                      "AND 表具种类 IN (SELECT 表具种类 FROM 单元表具设置 WHERE 项目ID = ?)"),
                       {r.month, r.id, r.item}))
        return refusedOutcome(AdjustmentOutcome::Allocated);
    if (guards.voucher && !r.voucher.isEmpty()) return refusedOutcome(AdjustmentOutcome::OnVoucher);
    // Its receipt would keep lines for a receivable that no longer exists.
    if (!r.invoiceNumber.isEmpty()) return refusedOutcome(AdjustmentOutcome::OnReceipt);

    // Readings are detached first, in the same transaction, so that none is left pointing to a
    // deleted id.
    meters::UnlinkReadingsFromReceivables(db, {r.id});
    db.exec(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {r.id});
    transaction.commit();
    AdjustmentOutcome out;
    out.id = r.id;
    return out;
}

namespace {

// Walks the marked rows from the top, collecting the ids to write until `refuse` names a refusal.
template <typename Refuse>
AdjustmentOutcome batchOver(Db& db, const std::vector<ReceivableState>& marked, const BatchRules& rules, Refuse refuse,
                            const std::function<void(const std::vector<qint64>&)>& write)
{
    Transaction transaction(db);
    QHash<qint64, ReceivableState> stored;
    // All or nothing as far as changes go: one stale row stops the batch before any row is judged.
    // Past this line `stored` holds every marked id, so the lookup in the loop always finds its
    // row.
    if (auto changed = lockStates(db, marked, stored); !changed.empty()) return changedOutcome(std::move(changed));
    std::vector<qint64> ids;
    AdjustmentOutcome out;
    for (int i = 0; i < int(marked.size()); ++i) {
        const ReceivableState& r = stored[marked[size_t(i)].id];
        AdjustmentOutcome::Refusal refusal = AdjustmentOutcome::NoRefusal;
        // The closed month itself is included: closed through 202403 refuses 202403 and lets
        // 202404 pass. An empty month sorts before any other and is refused too.
        if (rules.closedThrough && r.month <= *rules.closedThrough) refusal = AdjustmentOutcome::ClosedMonth;
        else refusal = refuse(r);
        if (refusal != AdjustmentOutcome::NoRefusal) {
            // A refusal ends the walk but does not undo it: rows above it are still written. If
            // the third of five rows is refused, refusedAt is 2 and up to two rows are written.
            out = refusedOutcome(refusal, i);
            break;
        }
        // Comes after the refusals, so a row on a receipt book is passed over quietly only when
        // nothing else stops it. Skipped rows are not counted as written.
        if (rules.skipReceiptBook && !r.receiptIntake.isEmpty()) continue;
        ids.push_back(r.id);
    }
    if (!ids.empty()) write(ids);
    transaction.commit();
    // Set last because a refusal replaces the whole outcome, its count included.
    out.written = int(ids.size());
    return out;
}

} // namespace

AdjustmentOutcome SetPaymentDates(Db& db, const std::vector<ReceivableState>& marked, const QString& date,
                                  const BatchRules& rules)
{
    const auto at = parseVbDate(date);
    // A blank date is a request to clear the payment; any other text that cannot be read as a date
    // fails before a row is locked.
    if (!date.trimmed().isEmpty() && !at) return failedOutcome(AdjustmentOutcome::NotADate);
    return batchOver(
        db, marked, rules, [](const ReceivableState&) { return AdjustmentOutcome::NoRefusal; },
        [&](const std::vector<qint64>& ids) {
            // Setting a date drops a typed time and leaves payee and method alone; clearing it
            // empties those two as well, since they describe a payment that no longer stands.
            if (at)
                ExecOverIds(db, QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID IN (%1)"), ids,
                            {at->date().toString(QStringLiteral("yyyy-MM-dd"))});
            else
                ExecOverIds(db, QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款人 = NULL, 收款方式 = NULL WHERE ZJ_ID IN (%1)"),
                            ids);
        });
}

AdjustmentOutcome SetAmounts(Db& db, const std::vector<ReceivableState>& marked, Money amount, const BatchRules& rules)
{
    return batchOver(
        db, marked, rules,
        [](const ReceivableState& r) { return r.paidAt.isEmpty() ? AdjustmentOutcome::NoRefusal : AdjustmentOutcome::Paid; },
        [&](const std::vector<qint64>& ids) {
            // Figure and capitals are written in one statement from the same amount, so they
            // cannot disagree.
            ExecOverIds(db, QStringLiteral("UPDATE WYZJ SET ZJ_JE = ?, ZJ_DX = ? WHERE ZJ_ID IN (%1)"), ids,
                        {amount.toVariant(), textOrNull(AmountInCapitalsOfRow(amount))});
        });
}

} // namespace data::receivables
