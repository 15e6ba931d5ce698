/*
 * Lists, stores and deletes a household's move-in receivables. Store and delete share one gate,
 * lockTakenRows, which locks the rows, reads them again and names those that may no longer change;
 * both call it inside their own transaction, before the first write, and go on only when it names
 * none. The writes that follow can therefore go by ZJ_ID alone.
 */
#include "data/receivables/MoveInReceivables.h"

#include "data/receivables/ClaimedReceivables.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

#include <QSet>
#include <algorithm>

namespace data::receivables {

namespace {

QVariant optionalMoney(const std::optional<Money>& value) { return value ? value->toVariant() : QVariant(); }

// The ids among `ids` that are not open rows (of the household, when one is given), locked for
// write as they are read again. A claimed row is refused.
std::vector<qint64> lockTakenRows(Db& db, std::vector<qint64> ids, std::optional<qint64> householdId)
{
    // Ascending ids give two stores with overlapping rows the same lock order, so one waits for
    // the other instead of each waiting for the other. Removing duplicates also keeps an id from
    // being reported twice.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // The database judges openness in the very read that takes the lock, so the answer holds until
    // the transaction ends.
    const QString columns = QStringLiteral("ZJ_ID, ZH_ID, CASE WHEN %1 THEN 1 ELSE 0 END AS 可改")
                                .arg(OpenReceivableCondition(OpenReceivable::Open));
    QSet<qint64> open;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), columns,
                                                 QStringLiteral("ZJ_ID IN (%1)").arg(idList), bound))
            if (r.toInt(QStringLiteral("可改")) == 1 && (!householdId || r.toLongLong(QStringLiteral("ZH_ID")) == *householdId))
                open.insert(r.toLongLong(QStringLiteral("ZJ_ID")));
    });
    // A claim does not come back among the taken ids: this call deals with it, ahead of any answer
    // to the caller.
    RefuseClaimedReceivables(db, ids);
    std::vector<qint64> taken;
    // Built from the ids asked for, not from the rows found: a deleted row yields no row above and
    // so counts as taken.
    for (qint64 id : ids)
        if (!open.contains(id)) taken.push_back(id);
    return taken;
}

} // namespace

std::vector<MoveInReceivable> MoveInReceivablesOf(Db& db, qint64 householdId)
{
    std::vector<MoveInReceivable> out;
    // Both joins are inner: a row whose item has no matching account in 财务科目 is left out of the
    // list. Rows of one item follow each other by id.
    for (const Row& r : db.query("SELECT W.ZJ_ID, W.ZJ_CNY, W.ZJ_LX, W.ZJ_JE, W.ZJ_SKRQ, W.票据类型, W.发票号码, W.单价, W.实耗数, "
                                 "S.XM, K.科目代号, K.科目名称 FROM WYZJ W "
                                 "INNER JOIN SETUPSFXM S ON W.ZJ_LX = S.DH "
                                 "INNER JOIN 财务科目 K ON S.对应科目 = K.科目代号 "
                                 "WHERE S.收费类别 = '进户收费' AND W.ZH_ID = ? ORDER BY W.ZJ_LX, W.ZJ_ID",
                                 {householdId})) {
        MoveInReceivable m;
        m.id = r.toLongLong("ZJ_ID");
        m.month = r.text("ZJ_CNY");
        m.item = r.text("ZJ_LX");
        m.itemName = r.text("XM");
        m.quantity = OptionalAmount(r, "WYZJ", "实耗数");
        m.unitPrice = OptionalAmount(r, "WYZJ", "单价");
        m.amount = OptionalAmount(r, "WYZJ", "ZJ_JE");
        m.paidAt = r.text("ZJ_SKRQ");
        m.receiptKind = r.text("票据类型");
        m.invoiceNumber = r.text("发票号码");
        m.accountCode = r.text("科目代号");
        m.accountName = r.text("科目名称");
        out.push_back(std::move(m));
    }
    return out;
}

MoveInStoreResult StoreMoveInReceivables(Db& db, qint64 householdId, const QString& month,
                                         const std::vector<MoveInReceivableRow>& rows)
{
    Transaction batch(db);
    std::vector<qint64> stored;
    // New rows have nothing to lock yet; with new rows alone the list stays empty and nothing can
    // be taken.
    for (const MoveInReceivableRow& row : rows)
        if (row.id != 0) stored.push_back(row.id);
    MoveInStoreResult result;
    result.taken = lockTakenRows(db, stored, householdId);
    // One taken row stops the whole store, new rows included; ids stays empty, which tells the
    // caller that nothing was written.
    if (!result.taken.empty()) return result;

    std::vector<Receivable> added;
    for (const MoveInReceivableRow& row : rows) {
        const QString capitals = AmountInCapitalsOfRow(row.amount);
        if (row.id != 0) {
            // The month is not among the columns set, so the `month` argument reaches new rows
            // only. Household and openness need no test here, as the gate has checked both on the
            // locked row.
            db.exec("UPDATE WYZJ SET ZJ_LX = ?, 实耗数 = ?, 单价 = ?, ZJ_JE = ?, 票据类型 = ?, ZJ_DX = ? WHERE ZJ_ID = ?",
                    {textOrNull(row.item), optionalMoney(row.quantity), optionalMoney(row.unitPrice),
                     row.amount.toVariant(), textOrNull(row.receiptKind), capitals, row.id});
            continue;
        }
        Receivable r;
        r.householdId = householdId;
        r.month = month;
        r.item = row.item;
        r.consumption = row.quantity;
        r.unitPrice = row.unitPrice;
        r.amount = row.amount;
        r.receiptKind = row.receiptKind;
        r.amountInCapitals = capitals;
        added.push_back(std::move(r));
    }
    const std::vector<qint64> newIds = InsertReceivables(db, added, ExistingRows::Ignore);
    batch.commit();

    // New ids are dealt out in the order the new rows were collected, so the insert must return
    // one id per row in that order. Rows with ids 7, 0, 9, 0 and new ids 51, 52 give 7, 51, 9, 52.
    auto next = newIds.begin();
    for (const MoveInReceivableRow& row : rows) result.ids.push_back(row.id != 0 ? row.id : *next++);
    return result;
}

bool DeleteMoveInReceivable(Db& db, qint64 id)
{
    Transaction batch(db);
    // Without a household the gate tests openness alone, so the caller answers for the id
    // belonging to the household on screen.
    if (!lockTakenRows(db, {id}, std::nullopt).empty()) return false;
    db.exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {id});
    batch.commit();
    return true;
}

} // namespace data::receivables
