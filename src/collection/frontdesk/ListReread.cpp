// The open-receivables list read again in the background: a row another desk posted leaves it, a
// claim that ended frees its row, one that became 不明 says so; what the cashier ticked stays
// ticked and the receipt lines stay as they are.
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/FlexGrid.h"
#include "receivables/ClaimedRowText.h"
#include "shell/Globals.h"

#include <QHash>

void frm前台收款处理::ReadListAgain()
{
    if (!mListRead_.read || mSession.methodLocked() || mSession.otherItemsReceipt() || Picture7->isVisible()) return;
    try {
        const std::vector<ListedReceivable> rows = mListRead_.read();
        const std::vector<SelectedReceivable> ticked = mSession.selected();
        if (!ticked.empty()) {
            QHash<qint64, const ListedReceivable*> listed;
            for (const ListedReceivable& o : rows) listed.insert(o.ZJ_ID, &o);
            std::vector<qint64> ids;
            for (const SelectedReceivable& s : ticked) {
                const ListedReceivable* o = listed.value(s.ZJ_ID);
                if (!o || o->amount.value_or(Money()) != s.amount || o->debitOrder || !o->scanOrder.isEmpty() || o->scanClaim) return;
                ids.push_back(s.ZJ_ID);
            }
            if (!ClaimsOnListedReceivables(db(), ids).isEmpty()) return;
        }
        const int top = MSFlexGrid1->topRow();
        const int row = MSFlexGrid1->row();
        const int col = MSFlexGrid1->col();
        mListRead_.draw(rows);
        QHash<qint64, int> rowOf;
        for (int i = 0; i < int(rows.size()); ++i) rowOf.insert(rows[size_t(i)].ZJ_ID, i + 1);
        for (const SelectedReceivable& s : ticked) setRowMark(rowOf.value(s.ZJ_ID), true);
        if (MSFlexGrid1->rows() > 1) {
            MSFlexGrid1->setTopRow(std::min(top, MSFlexGrid1->rows() - 1));
            MSFlexGrid1->setRow(std::min(row, MSFlexGrid1->rows() - 1));
            MSFlexGrid1->setCol(col);
        }
    } catch (const std::exception&) {
        // Not read (the connection lost, a statement refused): the list keeps what it shows, and
        // the next tick tries again.
    }
}
