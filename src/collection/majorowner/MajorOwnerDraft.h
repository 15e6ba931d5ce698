// What the major-owner window is collecting, as typed values: the listed receivables with their
// ticks, the receipt line and the receipt amount. The grids show it; the matching, the prints and
// the posting read it.
#pragma once
#include "collection/drafts/DraftLines.h"
#include "collection/drafts/FollowedText.h"
#include "collection/majorowner/AmountMatching.h"
#include "collection/majorowner/MajorOwnerList.h"

#include <QSet>
#include <optional>
#include <vector>

namespace major_owner {

struct MajorOwnerDraft {
    QString listedItem;                     // the charge item listed, "code name"
    std::vector<ListedReceivable> listed;   // in list order
    std::vector<bool> ticked;               // by position in `listed`
    std::vector<drafts::DraftLine> lines;   // the receipt line
    // 合计 as the line gives it or as typed; none when the box was left blank.
    std::optional<Money> receiptAmount;
    drafts::PayerDetails payer;

    void setListed(std::vector<ListedReceivable> rows);
    bool isTicked(size_t index) const { return index < ticked.size() && ticked[index]; }
    // Held by a debit order: never ticked, and no matching pays it.
    // Held by a debit order or claimed by an outside act: never ticked.
    bool isHeld(size_t index) const
    {
        return index < listed.size() && (listed[index].debitOrder.has_value() || listed[index].claim.has_value());
    }
    // The exact sum of the ticked receivables' amounts.
    Money selectedTotal() const;
    // The rows matching reads: the list without the held rows.
    std::vector<amount_matching::ListedRow> listedRows() const;
    // Takes the posted receivables off the list.
    void removeListed(const QSet<qint64>& receivableIds);
    Money listTotal() const;
    // The receipt line's amount as 合计 after a change of the line.
    void amountFollowsLines() { receiptAmount = drafts::TotalsOf(lines).gross; }
};

} // namespace major_owner
