/*
 * Turns the holds on listed receipts into mark texts by id, then greys a held receipt's node and
 * names the act before its text.
 */
#include "receipts/exchange/ClaimedReceiptNodes.h"

#include "data/claims/OutsideActs.h"
#include "platform/KeyedTree.h"
#include "platform/Twips.h"

QHash<qint64, QString> ClaimedReceiptMarks(Db& db, const std::vector<qint64>& receiptIds)
{
    QHash<qint64, QString> marks;
    const auto claims = data::claims::ClaimsOnListed(db, data::claims::ObjectKind::Receipt, receiptIds);
    for (auto it = claims.cbegin(); it != claims.cend(); ++it) marks.insert(it.key(), data::claims::ClaimedMark(it.value()));
    return marks;
}

void MarkReceiptNode(TreeNode* node, qint64 receiptId, const QHash<qint64, QString>& marks)
{
    const auto it = marks.constFind(receiptId);
    if (!node || it == marks.cend()) return;
    // Prepends to the present text, so a second call would show the mark twice.
    node->setText(*it + node->text());
    node->setForeColor(vbRgb(128, 128, 128));
}
