// Receivables on a debit order that is not confirmed yet: listed, marked as held by the order,
// never selected for a collection or split here. Deleting the order or a failed debit frees them.
#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/frontdesk/DebitHeldText.h"
#include "data/receivables/DebitOrderHolds.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

namespace {

constexpr int kHeldRemarkCol = 7;

} // namespace

void frm前台收款处理::markDebitHeld(const std::vector<ListedReceivable>& rows)
{
    mDebitHeld_.clear();
    for (int i = 0; i < int(rows.size()); ++i) {
        const ListedReceivable& o = rows[size_t(i)];
        if (!o.debitOrder) continue;
        const int r = i + 1;
        mDebitHeld_.insert(o.ZJ_ID, *o.debitOrder);
        MSFlexGrid1->setTextMatrix(r, kHeldRemarkCol, DebitHeldMark(*o.debitOrder) + MSFlexGrid1->textMatrix(r, kHeldRemarkCol));
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setCellForeColor(r, c, kDebitHeldTextColor);
    }
}

bool frm前台收款处理::listedAsDebitHeld(int row) const
{
    return holdsReceivable(row) && mDebitHeld_.contains(ListedAt(row).receivable.ZJ_ID);
}

bool frm前台收款处理::refusedAsDebitHeld(int row, const QString& action)
{
    const auto order = data::receivables::DebitOrderHolding(db(), ListedAt(row).receivable.ZJ_ID);
    if (!order) return false;
    MsgBox(DebitHeldRefusal(*order, action), vb::vbInformation, QStringLiteral("系统提示"));
    return true;
}
