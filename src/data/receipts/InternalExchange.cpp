/*
 * Fills receipt rows that replace or reverse others and marks the old receipts as exchanged. A
 * number is taken by one conditional UPDATE, then its lines are added and the export claim behind
 * it is closed; when one of these fails the caller does not commit, so the filled row goes too.
 * The public recording functions own the transaction and the ixch helpers work inside it. A whole
 * exchange runs in the order negatives, new receipts, marks on the old ones. Invoices already
 * printed follow looser rules, as they exist outside the database.
 */
#include "data/receipts/InternalExchange.h"

#include "data/claims/OutsideActs.h"
#include "data/receipts/ClaimedReceipts.h"
#include "data/receipts/InvoiceExportClaims.h"
#include "data/receipts/ReceiptClaims.h"
#include "data/receipts/ReceiptConditions.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace data::receipts {

namespace {

// An exchange leaves 内换日期, 对应调换票据入库单 or both, depending on how the old receipt was marked, so both
// are tested; a voided or refunded receipt is out as well.
const QString kIxchExchangeable = QStringLiteral(
    "COALESCE(内换日期, '') = '' AND COALESCE(对应调换票据入库单, '') = '' AND COALESCE(作废日期, '') = '' "
    "AND COALESCE(退票日期, '') = ''");
// Reversed by a negative invoice not void (on 票据 unaliased).
const QString kIxchReversed = QStringLiteral(
    "EXISTS (SELECT 1 FROM 票据 r WHERE r.红冲票据ID = 票据.ID AND COALESCE(r.作废日期, '') = '')");
// Printed by the file screen: the issue date it stamps and nothing else of an issue.
const QString kIxchStampedOnly = QStringLiteral(
    "(COALESCE(作废日期, '') = '' AND COALESCE(开票人, '') = '' AND 金额 IS NULL)");

// Takes an ID from its text, blanks around it allowed: " 12 " gives 12, while an empty text or
// "A12" gives Null, not 0.
QVariant ixchNumberOrNull(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

QString ixchDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The condition under which a number may be claimed.
QString ixchClaimable(bool printed)
{
    // The outer brackets hold the OR together when the caller puts the book and the number with
    // AND in front; without them a stamped row of another number would match too.
    return printed ? QStringLiteral("((") + kReceiptIsFree + QStringLiteral(") OR ") + kIxchStampedOnly + QLatin1Char(')')
                   : QStringLiteral("(") + kReceiptIsFree + QLatin1Char(')');
}

// Fills the rows the condition names while it still holds (another workstation may have claimed
// one meanwhile); the ID filled, nullopt when none is. The exchanged receipt's book and number are
// kept unless given.
struct IxchMarks {
    // A mark not set is bound as Null. For the reversal, refund and void columns that empties
    // them, so a number filled again carries nothing over from before; only the two old-receipt
    // fields leave the column as it is.
    QVariant reversedId;
    QVariant refundReason;
    QVariant voidDate;
    QVariant voidReason;
    QVariant oldBook;
    QVariant oldNumber;
};

std::optional<qint64> ixchFillWhere(Db& db, const QString& condition, QVariantList conditionParams, const ExchangeReceiptFill& f,
                                    const IxchMarks& m)
{
    // One value for each placeholder below, by position. The issue date serves as 收款日期 too and the
    // issuer as 收款人, so each is given twice.
    QVariantList params{f.payer, textOrNull(f.address), textOrNull(f.taxNumber), textOrNull(f.account), ixchDate(f.issueDate),
                        ixchDate(f.issueDate), f.deptCode, textOrNull(f.payMethod), f.issuer, f.issuer, f.notPrinted ? 1 : 0,
                        ixchNumberOrNull(f.householdId), ixchNumberOrNull(f.parkingRegId), ixchNumberOrNull(f.parkingSpaceId),
                        textOrNull(f.contractNo), textOrNull(f.officeCode), f.amount.toVariant(), f.tax.toVariant(), m.reversedId,
                        m.refundReason, m.voidDate, m.voidReason, m.oldBook, m.oldNumber};
    // The condition stands after the SET list in the statement, so its values must come last.
    params += conditionParams;
    const QVariant id = db.scalar(
        QStringLiteral("UPDATE 票据 SET 付款人 = ?, 地址 = ?, 税号 = ?, 账号 = ?, 开票日期 = ?, 收款日期 = ?, 开票部门编号 = ?, "
                       "收款方式 = ?, 开票人 = ?, 收款人 = ?, 无需打印票据 = ?, ZH_ID = ?, DJ_ID = ?, CW_ID = ?, 合同编号 = ?, "
                       "管理处 = ?, 金额 = ?, 税额 = ?, 红冲票据ID = ?, 退款原因 = ?, 作废日期 = ?, 作废原因 = ?, "
                       "被换票入库单编号 = COALESCE(?, 被换票入库单编号), 被换票票据编号 = COALESCE(?, 被换票票据编号) WHERE ") +
            condition + QStringLiteral(" RETURNING ID"),
        params);
    // No row came back: the condition no longer held or the receipt is not there, and nothing was
    // changed.
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}

bool ixchFill(Db& db, qint64 id, const QString& condition, const ExchangeReceiptFill& f, const IxchMarks& m)
{
    return ixchFillWhere(db, QStringLiteral("ID = ? AND ") + condition, {id}, f, m).has_value();
}

// Claims the number of the book while it may be claimed, filling its row; one statement.
std::optional<qint64> ixchClaim(Db& db, const QString& book, const QString& number, bool printed, const ExchangeReceiptFill& f,
                                const IxchMarks& m)
{
    return ixchFillWhere(db, QStringLiteral("入库单编号 = ? AND 票据编号 = ? AND ") + ixchClaimable(printed), {book, number}, f, m);
}

// A voided negative does not count, so a receipt whose reversal was voided may be reversed again.
bool ixchReversed(Db& db, qint64 receiptId)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ? AND COALESCE(作废日期, '') = ''"), {receiptId})
               .toInt() > 0;
}

// The receipts with their book and number (empty for one gone), in the given order.
std::vector<TakenReceipt> ixchNamed(Db& db, const std::vector<qint64>& ids)
{
    // The slices may return the rows in any order, so they are gathered by ID and then looked up
    // in the caller's order.
    QHash<qint64, TakenReceipt> found;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& row : db.query(QStringLiteral("SELECT ID, 入库单编号, 票据编号 FROM 票据 WHERE ID IN (%1)").arg(idList), bound))
            found.insert(row.toLongLong("ID"), {row.toLongLong("ID"), row.text("入库单编号"), row.text("票据编号")});
    });
    std::vector<TakenReceipt> out;
    for (const qint64 id : ids) out.push_back(found.value(id, {id, QString(), QString()}));
    return out;
}

// Inside the caller's transaction.
NegativeResult ixchStoreNegative(Db& db, const NegativeInvoiceRecord& r)
{
    // The original is locked before the look for an earlier reversal, so of two workstations
    // reversing the same receipt the second waits and then finds the first one's negative.
    locks::LockRowsForWrite(db, QStringLiteral("票据"), QStringLiteral("ID"), {r.reversedId});
    // A negative already issued is stored whatever holds its original: it exists at the tax office.
    if (!r.printed) RefuseClaimedReceipts(db, {r.reversedId});
    const bool reversed = ixchReversed(db, r.reversedId);
    // A negative not yet printed can still be given up, so nothing is written for it. A printed
    // one goes on below and is stored with a void date.
    if (reversed && !r.printed) return {NegativeStatus::AlreadyReversed, 0};
    // An issued second reversal is kept, void, so that it is never lost and can be voided at the tax office.
    const std::optional<qint64> id =
        ixchClaim(db, r.book, r.number, r.printed, r.fill,
                  {r.reversedId, QStringLiteral("红冲 ") + r.reversedBook + QLatin1Char(' ') + r.reversedNumber,
                   reversed ? QVariant(ixchDate(r.fill.issueDate)) : QVariant(),
                   reversed ? QVariant(QStringLiteral("重复红冲")) : QVariant(), QVariant(), QVariant()});
    if (!id) return {NegativeStatus::NumberTaken, 0};
    AddReceiptLines(db, *id, r.book, r.number, r.lines);
    // The row and its lines are already written at this point. The ID 0 tells the caller not to
    // commit, which takes them back.
    if (!CloseStoredExportClaim(db, r.exportClaimId, r.book, r.number)) return {NegativeStatus::NumberTaken, 0};
    // AlreadyReversed with an ID means stored but void; with 0 it means nothing was stored.
    return {reversed ? NegativeStatus::AlreadyReversed : NegativeStatus::Stored, *id};
}

} // namespace

NegativeResult RecordNegativeInvoice(Db& db, const NegativeInvoiceRecord& record)
{
    Transaction t(db);
    const NegativeResult result = ixchStoreNegative(db, record);
    // The ID decides, not the status: an issued second reversal comes back as AlreadyReversed with
    // an ID and must be committed to be kept.
    if (result.id != 0) t.commit();
    return result;
}

InternalExchangeResult RecordInternalExchange(Db& db, const InternalExchangeRecord& r)
{
    Transaction t(db);
    InternalExchangeResult result;
    // Any return before a commit drops all of it: with negatives for receipts 5 and 6 where the
    // number for 6 is taken, the one for 5 is not kept either.
    for (const NegativeInvoiceRecord& n : r.negatives) {
        const NegativeResult stored = ixchStoreNegative(db, n);
        if (stored.status == NegativeStatus::NumberTaken) return {ExchangeStatus::NumberTaken, {}, n.book, n.number, 0, false};
        if (stored.status == NegativeStatus::AlreadyReversed)
            return {ExchangeStatus::ReceiptsTaken, {{n.reversedId, n.reversedBook, n.reversedNumber}}, QString(), QString(), 0, false};
    }
    result.book = r.book;
    result.number = r.number;
    switch (r.kind) {
    // The number is not known beforehand: the call creates the row and gives its number and ID,
    // and the row is filled after the switch. From here on result.number is the one to use, not
    // r.number.
    case NewReceiptKind::SelfNumbered: {
        const CustomNumberedReceipt made = AddCustomNumberedReceipt(db, r.book, r.fill.deptCode);
        result.number = made.number;
        result.newId = made.id;
        break;
    }
    case NewReceiptKind::BookNumber: {
        const std::optional<qint64> id = ixchClaim(db, r.book, r.number, r.printed, r.fill, {});
        if (!id) return {ExchangeStatus::NumberTaken, {}, r.book, r.number, 0, false};
        result.newId = *id;
        break;
    }
    // The row is expected to be there with its lines, so only the pay method, the amounts and the
    // print flag are set. A missing row is reported like a taken number.
    case NewReceiptKind::CustomPrinted: {
        const std::optional<Row> row =
            db.queryOne(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {r.book, r.number});
        if (!row) return {ExchangeStatus::NumberTaken, {}, r.book, r.number, 0, false};
        result.newId = row->toLongLong("ID");
        db.exec(QStringLiteral("UPDATE 票据 SET 收款方式 = ?, 无需打印票据 = 0, 金额 = ?, 税额 = ? WHERE ID = ?"),
                {textOrNull(r.fill.payMethod), r.fill.amount.toVariant(), r.fill.tax.toVariant(), result.newId});
        break;
    }
    }
    // The row was made in this transaction, so no condition on its state is needed. Finding none
    // is no ordinary refusal, hence the exception.
    if (r.kind == NewReceiptKind::SelfNumbered && !ixchFill(db, result.newId, QStringLiteral("1 = 1"), r.fill, {}))
        throw std::runtime_error("self-numbered receipt lost");
    if (r.kind != NewReceiptKind::CustomPrinted) SaveReceiptLines(db, result.newId, r.book, result.number, r.lines);
    // Set back to false below when the marks fail and nothing is committed. The result still
    // carries the number and newId of the undone row then, so this flag is what tells.
    result.newStored = true;
    // Its claim's invoice stored or voided meanwhile: the number is not stored for it again.
    if (!CloseStoredExportClaim(db, r.exportClaimId, r.book, result.number)) return {ExchangeStatus::NumberTaken, {}, r.book, result.number, 0, false};

    // The listed receipts, read again under the write lock.
    std::vector<qint64> ids;
    for (const ListedReceipt& l : r.listed) ids.push_back(l.id);
    // With false a reversal does not count against a receipt, as the negatives stored above may
    // just have reversed the listed ones.
    const std::vector<qint64> taken = LockExchangeableReceipts(db, ids, false);
    // A receipt an outside act holds is not marked; what a print screen issued is still stored.
    if (!r.printed && r.kind != NewReceiptKind::CustomPrinted) RefuseClaimedReceipts(db, ids);
    // Claimed receipts are among the taken as well. One taken receipt is enough to leave all the
    // listed ones unmarked, the free ones too.
    if (!taken.empty()) {
        result.status = ExchangeStatus::ReceiptsTaken;
        result.taken = ixchNamed(db, taken);
        // What a print screen issued is stored whatever the marks; otherwise nothing is.
        if (r.printed || r.kind == NewReceiptKind::CustomPrinted) t.commit();
        else result.newStored = false;
        return result;
    }
    const QString exchangeDate = ixchDate(r.exchangeDate);
    for (const ListedReceipt& l : r.listed) {
        // A receipt marked by reversal gets only the book and number of the new receipt; any other
        // also gets 内换日期 and 内换票据编号. Both forms test the condition again.
        const int marked = l.reversalMarked
                               ? db.exec(QStringLiteral("UPDATE 票据 SET 对应调换票据入库单 = ?, 对应调换票据编号 = ? WHERE ID = ? AND ") +
                                             kIxchExchangeable,
                                         {r.book, result.number, l.id})
                               : db.exec(QStringLiteral("UPDATE 票据 SET 内换日期 = ?, 内换票据编号 = ?, 对应调换票据入库单 = ?, "
                                                        "对应调换票据编号 = ? WHERE ID = ? AND ") +
                                             kIxchExchangeable,
                                         {exchangeDate, result.number, r.book, result.number, l.id});
        // The locks were taken above, so a row that does not change is an error and undoes
        // everything. The listed IDs must be distinct: a second pass over the same receipt finds
        // it already marked and ends here.
        if (marked != 1) throw std::runtime_error("exchanged receipt changed under its lock");
    }
    t.commit();
    return result;
}

// Only looks and takes no lock, so its answer may be out of date by the time of writing. Receipts
// neither taken nor reversed are left out of the result, as is an ID that has no row.
std::vector<ExchangeReceiptState> ExchangeReceiptsTaken(Db& db, const std::vector<qint64>& ids)
{
    std::vector<ExchangeReceiptState> states;
    if (ids.empty()) return states;
    QStringList marks;
    QVariantList params;
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        params << id;
    }
    // Each term goes through COALESCE, so the condition is true or false and never Null, and its
    // NOT names exactly the other rows.
    const QString taken = QStringLiteral("NOT (") + kIxchExchangeable + QLatin1Char(')');
    const QString& reversed = kIxchReversed;
    const Rows rows = db.query(QStringLiteral("SELECT ID, 入库单编号, 票据编号, CASE WHEN ") + taken +
                                   QStringLiteral(" THEN 1 ELSE 0 END AS 已用, CASE WHEN ") + reversed +
                                   QStringLiteral(" THEN 1 ELSE 0 END AS 已红冲 FROM 票据 WHERE ID IN (") + marks.join(',') +
                                   QStringLiteral(") AND (") + taken + QStringLiteral(" OR ") + reversed + QStringLiteral(") ORDER BY ID"),
                               params);
    for (const Row& row : rows)
        states.push_back({row.toLongLong("ID"), row.text("入库单编号"), row.text("票据编号"), row.toInt("已用") != 0,
                          row.toInt("已红冲") != 0});
    return states;
}

// The locks last as long as the caller's transaction, so call it inside the one that writes the
// marks. It returns the IDs that may not be exchanged; an empty result means all may.
std::vector<qint64> LockExchangeableReceipts(Db& db, const std::vector<qint64>& ids, bool unreversed)
{
    if (ids.empty()) return {};
    std::vector<qint64> sorted = ids;
    // Rows are locked in ascending ID order, so two workstations with overlapping lists wait for
    // each other in turn and do not deadlock.
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const QString free = QStringLiteral("(") + kIxchExchangeable + (unreversed ? QStringLiteral(") AND NOT ") + kIxchReversed : QStringLiteral(")"));
    // The condition is read as a flag and not put in the WHERE, so that receipts failing it are
    // locked too.
    const QString columns = QStringLiteral("ID, CASE WHEN %1 THEN 1 ELSE 0 END AS 可换").arg(free);
    // Only rows found and free enter the set, so a deleted receipt counts as taken without a test
    // of its own.
    QSet<qint64> exchangeable;
    ForEachIdSlice(db, sorted, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("票据"), QStringLiteral("ID"), columns,
                                                 QStringLiteral("ID IN (%1)").arg(idList), bound))
            if (r.toInt(QStringLiteral("可换")) == 1) exchangeable.insert(r.toLongLong(QStringLiteral("ID")));
        // Read after the lock: a claim committed while this transaction waited is seen.
        for (const qint64 id : data::claims::ClaimedIdsAmong(db, data::claims::ObjectKind::Receipt, idList, bound)) exchangeable.remove(id);
    });
    std::vector<qint64> taken;
    // Goes through the list as given, not the sorted one: for 7, 3, 7 with 3 already exchanged the
    // rows are locked as 3, 7 and the result is 3; were 7 taken it would appear twice.
    for (const qint64 id : ids)
        if (!exchangeable.contains(id)) taken.push_back(id);
    return taken;
}

namespace {

// Inside the caller's transaction; the new receipt's ID, nullopt when its number is taken.
std::optional<qint64> ixchStoreExchangeReceipt(Db& db, const ExchangeReceiptRecord& r)
{
    // Only the last two marks are given: the new receipt records the book and number it replaces,
    // while its reversal and void columns are emptied.
    const std::optional<qint64> id =
        ixchClaim(db, r.book, r.number, r.printed, r.fill, {QVariant(), QVariant(), QVariant(), QVariant(), r.oldBook, r.oldNumber});
    if (!id) return std::nullopt;
    AddReceiptLines(db, *id, r.book, r.number, r.lines);
    // The number is filled by now, so the caller must not commit on nullopt, or a receipt would
    // stay whose claim had already ended otherwise.
    if (!CloseStoredExportClaim(db, r.exportClaimId, r.book, r.number)) return std::nullopt;
    return id;
}

// Inside the caller's transaction: the old receipt under the write lock, marked while exchangeable.
bool ixchMark(Db& db, qint64 oldId, const ExchangeMark& m)
{
    locks::LockRowsForWrite(db, QStringLiteral("票据"), QStringLiteral("ID"), {oldId});
    RefuseClaimedReceipts(db, {oldId});
    // Without a negative the old receipt gets the day of the exchange; with one it gets the
    // negative's book and number instead. Either mark makes it fail the condition from then on, so
    // it cannot be exchanged twice.
    const int marked = m.negativeBook.isEmpty()
                           ? db.exec(QStringLiteral("UPDATE 票据 SET 内换日期 = ? WHERE ID = ? AND ") + kIxchExchangeable,
                                     {ixchDate(m.exchangeDate), oldId})
                           : db.exec(QStringLiteral("UPDATE 票据 SET 对应调换票据入库单 = ?, 对应调换票据编号 = ? WHERE ID = ? AND ") +
                                         kIxchExchangeable,
                                     {m.negativeBook, m.negativeNumber, oldId});
    // No row changed means it was exchanged, voided or refunded before the lock was had, or is
    // gone.
    return marked == 1;
}

} // namespace

std::optional<qint64> RecordExchangeReceipt(Db& db, const ExchangeReceiptRecord& record)
{
    Transaction t(db);
    const std::optional<qint64> id = ixchStoreExchangeReceipt(db, record);
    if (id) t.commit();
    return id;
}

bool MarkReceiptExchanged(Db& db, qint64 oldId, const ExchangeMark& mark)
{
    Transaction t(db);
    // False leaves the old receipt as it was; a claim on it does not return false but throws from
    // the check inside.
    if (!ixchMark(db, oldId, mark)) return false;
    t.commit();
    return true;
}

ReceiptExchangeResult RecordReceiptExchange(Db& db, const ReceiptExchangeRecord& r)
{
    Transaction t(db);
    // The negative is optional. When present it goes first, so that a receipt reversed by someone
    // else meanwhile ends the exchange before any new number is taken.
    if (r.negative) {
        const NegativeResult stored = ixchStoreNegative(db, *r.negative);
        if (stored.status == NegativeStatus::NumberTaken) return {ReceiptExchangeStatus::NumberTaken, r.negative->book, r.negative->number};
        if (stored.status == NegativeStatus::AlreadyReversed) return {ReceiptExchangeStatus::OldTaken, {}, {}};
    }
    // The new receipts stand or fall together: if the third of three finds its number taken, the
    // first two are undone, and the book and number returned are those of the third.
    for (const ExchangeReceiptRecord& receipt : r.receipts)
        if (!ixchStoreExchangeReceipt(db, receipt)) return {ReceiptExchangeStatus::NumberTaken, receipt.book, receipt.number};
    // The old receipt is marked last, in the same transaction, so it is never shown as exchanged
    // without its new receipts, nor they without its mark.
    if (!ixchMark(db, r.oldId, r.mark)) return {ReceiptExchangeStatus::OldTaken, {}, {}};
    t.commit();
    return {};
}

} // namespace data::receipts
