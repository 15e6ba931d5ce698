/*
 * Reads and writes the move-in charge lists and their items in two tables, which are linked by the
 * list's code (代号), not by its ID. Adding and updating an item share itemValues, so their column
 * order is fixed in one place. Adding a list checks the code and inserts within one transaction;
 * the other writes are single statements.
 */
#include "charges/movein_charges/MoveInListData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

namespace movein {

namespace {

QVariant amountValue(const std::optional<Money>& amount) { return amount ? amount->toVariant() : QVariant(); }
QVariant quantityValue(const std::optional<Decimal>& quantity)
{
    // Passed as text, so the decimals do not go through a floating-point number.
    return quantity ? QVariant(quantity->toString()) : QVariant();
}

QVariantList itemValues(const MoveInListItem& item)
{
    // The placeholders are positional: these nine values must keep the column order of both the
    // INSERT and the UPDATE below, or figures land in the wrong columns.
    return {item.itemCode, item.itemName, item.accountName, item.accountCode, amountValue(item.amount),
            item.byArea ? 1 : 0, item.byQuantity ? 1 : 0, quantityValue(item.defaultQuantity), item.receiptKind};
}

} // namespace

std::vector<MoveInList> MoveInListsOf(Db& db, const QString& officeCode)
{
    std::vector<MoveInList> out;
    for (const Row& r : db.query("SELECT ID, 管理处, 代号, 名称 FROM 进户收费清单 WHERE 管理处 = ? ORDER BY 代号, ID",
                                 {officeCode}))
        out.push_back({r.toLongLong("ID"), r.text("管理处"), r.text("代号"), r.text("名称")});
    return out;
}

bool MoveInListCodeTaken(Db& db, const QString& code)
{
    // Looks across all estates, so two estates cannot share a list code.
    return db.scalar("SELECT count(*) FROM 进户收费清单 WHERE 代号 = ?", {code}).toInt() > 0;
}

std::optional<qint64> AddMoveInList(Db& db, const MoveInList& list)
{
    // Read before `batch` opens its own transaction; afterwards the depth would no longer tell
    // whether the caller had one.
    const bool outer = db.transactionDepth() > 0;
    try {
        // Lives inside the try block, so it has ended before the handler queries the table again.
        Transaction batch(db);
        if (MoveInListCodeTaken(db, list.code)) return std::nullopt;
        const qint64 id = db.insert("INSERT INTO 进户收费清单 (管理处, 代号, 名称) VALUES (?, ?, ?)",
                                    {list.officeCode, list.code, list.name});
        // Returning early or throwing before this point leaves the batch uncommitted.
        batch.commit();
        return id;
    } catch (const DbError&) {
        // The unique index refused it: another workstation added the code after the check.
        if (!outer && MoveInListCodeTaken(db, list.code)) return std::nullopt;
        // Reached when the code is not taken, so the failure has another cause, or when the caller
        // has a transaction open, whose handling is left to the caller.
        throw;
    }
}

void DeleteMoveInList(Db& db, qint64 id) { db.exec("DELETE FROM 进户收费清单 WHERE ID = ?", {id}); }

std::vector<MoveInListItem> MoveInListItems(Db& db, const QString& listCode)
{
    std::vector<MoveInListItem> out;
    for (const Row& r : db.query("SELECT ID, 代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 按面积, 按数量, 默认数量, "
                                 "票据类型 FROM 进户收费清单明细 WHERE 代号 = ? ORDER BY ID",
                                 {listCode})) {
        MoveInListItem item;
        item.id = r.toLongLong("ID");
        item.listCode = r.text("代号");
        item.itemCode = r.text("项目编号");
        item.itemName = r.text("项目名称");
        item.accountName = r.text("对应科目");
        item.accountCode = r.text("对应科目编号");
        // A Null amount or default quantity stays absent instead of becoming 0, which lets pricing
        // refuse the item rather than charge nothing.
        item.amount = OptionalAmount(r, "进户收费清单明细", "金额");
        item.byArea = r.toBool("按面积");
        item.byQuantity = r.toBool("按数量");
        item.defaultQuantity = Decimal::fromVariant(r.value("默认数量"));
        item.receiptKind = r.text("票据类型");
        out.push_back(std::move(item));
    }
    return out;
}

qint64 AddMoveInListItem(Db& db, const MoveInListItem& item)
{
    // The list code goes first, as the INSERT names it ahead of the nine shared columns.
    QVariantList params{item.listCode};
    params += itemValues(item);
    return db.insert("INSERT INTO 进户收费清单明细 (代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 按面积, 按数量, "
                     "默认数量, 票据类型) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     params);
}

bool SaveMoveInListItem(Db& db, const MoveInListItem& item)
{
    QVariantList params = itemValues(item);
    // Goes last to meet the placeholder in WHERE. The list code is not among the updated columns,
    // so saving does not move an item to another list.
    params << item.id;
    // False when no row was affected, for instance because the item has been deleted meanwhile.
    return db.exec("UPDATE 进户收费清单明细 SET 项目编号 = ?, 项目名称 = ?, 对应科目 = ?, 对应科目编号 = ?, 金额 = ?, "
                   "按面积 = ?, 按数量 = ?, 默认数量 = ?, 票据类型 = ? WHERE ID = ?",
                   params) > 0;
}

void DeleteMoveInListItem(Db& db, qint64 id) { db.exec("DELETE FROM 进户收费清单明细 WHERE ID = ?", {id}); }

} // namespace movein
