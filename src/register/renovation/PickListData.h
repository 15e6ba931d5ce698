// The user-editable pick lists (编辑列表信息): entries of a list by its name (Index_Text). Only
// the renovation violations write it, for their list of natures.
#pragma once
#include <QString>
#include <vector>

class Db;

namespace picklist {

inline const QString kViolationNatures = QStringLiteral("装修违章性质");

struct PickEntry {
    qint64 id = 0;
    QString text;   // NewAdd_Text
};
// The list's entries in ID order.
std::vector<PickEntry> PickList(Db& db, const QString& listName);
// Stores the text as given (blanks kept); the new ID.
qint64 AddPickEntry(Db& db, const QString& listName, const QString& text);
void RenamePickEntry(Db& db, qint64 id, const QString& text);

} // namespace picklist
