// The exchanges' receipt lists mark a receipt an outside act holds (an invoice being issued for or
// against it) as the collection lists mark a held receivable: greyed, the act named before its text.
#pragma once
#include <QHash>
#include <QString>
#include <vector>

class Db;
class TreeNode;

// The marks of the receipts (票据.ID) that open acts hold, by id; one read for the holds, one for
// the acts.
QHash<qint64, QString> ClaimedReceiptMarks(Db& db, const std::vector<qint64>& receiptIds);
// Shows the node's receipt as held when `marks` holds its id.
void MarkReceiptNode(TreeNode* node, qint64 receiptId, const QHash<qint64, QString>& marks);
