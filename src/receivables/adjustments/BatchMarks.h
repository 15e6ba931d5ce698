// The rows a clerk marked "√" for a batch, by receivable id. The adjustment screens draw the mark
// cells from it and their batches take it, never the cells.
#pragma once
#include <QSet>
#include <QString>

class BatchMarks {
public:
    // Marks an unmarked row and unmarks a marked one; true when the row is marked afterwards.
    bool toggle(qint64 id)
    {
        if (ids_.remove(id)) return false;
        ids_.insert(id);
        return true;
    }
    bool contains(qint64 id) const { return ids_.contains(id); }
    void remove(qint64 id) { ids_.remove(id); }
    void clear() { ids_.clear(); }
    // The text of the row's mark cell.
    QString cellText(qint64 id) const { return contains(id) ? QStringLiteral("√") : QString(); }

private:
    QSet<qint64> ids_;
};
