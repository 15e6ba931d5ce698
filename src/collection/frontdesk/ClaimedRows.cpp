// Receivables an outside act holds: listed, marked with the claim, never selected for a
// collection or split here until the claim ends. Rows the scan road marks as its own are left to it.
#include "receivables/ClaimedRowText.h"
#include "collection/frontdesk/DebitHeldText.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "receipts/vat_files/ClaimedOriginals.h"
#include "shell/Globals.h"

namespace {

constexpr int kClaimedRemarkCol = 7;

} // namespace

void frm前台收款处理::markClaimed(const std::vector<ListedReceivable>& rows)
{
    mClaimed_.clear();
    std::vector<qint64> ids;
    ids.reserve(rows.size());
    for (const ListedReceivable& o : rows) ids.push_back(o.ZJ_ID);
    const auto claims = ClaimsOnListedReceivables(db(), ids);
    for (int i = 0; i < int(rows.size()); ++i) {
        const qint64 id = rows[size_t(i)].ZJ_ID;
        if (!claims.contains(id) || mScanHeld_.contains(id)) continue;
        const int r = i + 1;
        mClaimed_.insert(id);
        MSFlexGrid1->setTextMatrix(r, kClaimedRemarkCol, data::claims::ClaimedMark(claims.value(id)) + MSFlexGrid1->textMatrix(r, kClaimedRemarkCol));
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setCellForeColor(r, c, kDebitHeldTextColor);
    }
}

bool frm前台收款处理::listedAsClaimed(int row) const
{
    return holdsReceivable(row) && mClaimed_.contains(ListedAt(row).receivable.ZJ_ID);
}

bool frm前台收款处理::refusedAsClaimed(int row, const QString& action)
{
    const qint64 id = ListedAt(row).receivable.ZJ_ID;
    const auto claims = data::claims::OpenClaimsOnIds(db(), data::claims::ObjectKind::Receivable, {id});
    if (!claims.contains(id)) {
        // Marked when listed and ended since: the list is read again, without its mark (the
        // selection starts again with it).
        if (!mClaimed_.contains(id)) return false;
        ReloadPayer();
        return true;
    }
    // An invoice export no longer in flight: a cashier who checked the invoice may release it here.
    if (const data::claims::ActClaim& claim = claims.value(id); claim.kind == data::claims::ActKind::TaxExport && !claim.inFlight) {
        data::receipts::ExportPurpose named{data::receipts::ExportRoad::FrontDesk, {}, {}};
        named.rows.open.push_back({id, ListedAt(row).receivable.amount.value_or(Money())});
        return vat_files::RefuseClaimedOriginals(named);
    }
    // An e-invoice no longer in flight is taken up by asking for the same invoice again: that
    // request offers to store the invoice issued, enter it, or release the claim. Any other
    // collection of the row is still refused by its owner.
    if (const data::claims::ActClaim& claim = claims.value(id);
        claim.kind == data::claims::ActKind::EInvoice && !claim.inFlight && action == QStringLiteral("收款")) {
        MsgBox(QStringLiteral("该应收款正由%1占用。\n请选择与原开票相同的应收款并开具电子发票，以保存或录入已开出的发票，或核实未开出后释放占用。")
                   .arg(data::claims::ClaimText(claim)),
               vb::vbInformation, QStringLiteral("系统提示"));
        return false;
    }
    MsgBox(ClaimedRefusal(claims.value(id), action), vb::vbInformation, QStringLiteral("系统提示"));
    return true;
}
