/*
 * Holds the listed receivables and their ticks as two vectors matched by position, so loading and
 * removing change both together. Totals read a Null amount as 0, and matching gets its own reduced
 * copy of the list.
 */
#include "collection/majorowner/MajorOwnerDraft.h"

namespace major_owner {

void MajorOwnerDraft::setListed(std::vector<ListedReceivable> rows)
{
    listed = std::move(rows);
    ticked.assign(listed.size(), false);
}

Money MajorOwnerDraft::selectedTotal() const
{
    Money total;
    for (size_t i = 0; i < listed.size(); ++i)
        if (isTicked(i)) total += listed[i].amount.value_or(Money());
    return total;
}

std::vector<amount_matching::ListedRow> MajorOwnerDraft::listedRows() const
{
    std::vector<amount_matching::ListedRow> rows;
    for (size_t i = 0; i < listed.size(); ++i) {
        // Skipping held rows shifts positions: with row 0 held, listed row 1 becomes row 0 of the
        // result. Results are therefore traced back by receivableId, not by index.
        if (isHeld(i)) continue;
        const ListedReceivable& l = listed[i];
        rows.push_back({isTicked(i), l.month, l.amount.value_or(Money()), l.parkingKey, l.householdId, l.houseNature,
                        l.itemCode, l.receivableId});
    }
    return rows;
}

void MajorOwnerDraft::removeListed(const QSet<qint64>& receivableIds)
{
    // Runs from the end so that an erase moves only rows already checked; an empty list ends the
    // loop at once.
    for (size_t i = listed.size(); i-- > 0;)
        if (receivableIds.contains(listed[i].receivableId)) {
            listed.erase(listed.begin() + std::ptrdiff_t(i));
            ticked.erase(ticked.begin() + std::ptrdiff_t(i));
        }
}

Money MajorOwnerDraft::listTotal() const
{
    Money total;
    for (const ListedReceivable& l : listed) total += l.amount.value_or(Money());
    return total;
}

} // namespace major_owner
