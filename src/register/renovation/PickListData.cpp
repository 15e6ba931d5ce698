/*
 * Reads, adds and renames the entries of named pick lists that share one table, where Index_Text
 * tells the lists apart; an entry is addressed by the ID that AddPickEntry returns.
 */
#include "register/renovation/PickListData.h"

#include "platform/db/Db.h"

namespace picklist {

std::vector<PickEntry> PickList(Db& db, const QString& listName)
{
    std::vector<PickEntry> list;
    for (const Row& r : db.query(QStringLiteral("SELECT ID, NewAdd_Text FROM 编辑列表信息 WHERE Index_Text = ? ORDER BY ID"), {listName}))
        list.push_back({r.toLongLong("ID"), r.text("NewAdd_Text")});
    return list;
}

qint64 AddPickEntry(Db& db, const QString& listName, const QString& text)
{
    return db.insert(QStringLiteral("INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES (?, ?)"), {listName, text});
}

// An id without a row matches nothing, so nothing changes.
void RenamePickEntry(Db& db, qint64 id, const QString& text)
{
    db.exec(QStringLiteral("UPDATE 编辑列表信息 SET NewAdd_Text = ? WHERE ID = ?"), {text, id});
}

} // namespace picklist
