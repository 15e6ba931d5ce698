/*
 * Turns receipt lines into an issue plan. GroupReceiptLines sorts the lines into groups, or
 * reports the row that blocks the issue; IssueOrder then arranges those groups. LinesPerReceipt
 * and ReceiptBatches work out how a group's rows are cut into single receipts.
 */
#include "register/renovation/RenovationIssue.h"

#include <algorithm>

namespace renovation {

Grouping GroupReceiptLines(const std::vector<IssueLine>& lines)
{
    Grouping out;
    for (const IssueLine& l : lines) {
        // Tested before the skip below, so a line already issued also stops the run. Clearing the
        // groups keeps a half-built plan from being issued.
        if (l.mark == LineMark::NotPrinted && l.number.isEmpty()) {
            out.groups.clear();
            out.missingNumberRow = l.row;
            return out;
        }
        if (l.mark == LineMark::Printed || l.mark == LineMark::Saved || l.issued) continue;
        // The Print mark wins over the number: a Print line holding kAutoNumber is still Print,
        // and that number only sets `custom` on a group it starts.
        const IssueKind kind = l.mark == LineMark::Print ? IssueKind::Print
                               : l.number == kAutoNumber ? IssueKind::Automatic
                                                         : IssueKind::HandWritten;
        const auto same = [&](const ReceiptGroup& g) {
            return g.receiptType == l.receiptType && g.kind == kind
                   && (kind != IssueKind::HandWritten || (g.book == l.book && g.number == l.number));
        };
        const auto group = std::find_if(out.groups.begin(), out.groups.end(), same);
        if (group != out.groups.end()) {
            group->rows.push_back(l.row);
            continue;
        }
        ReceiptGroup g{l.receiptType, kind, kind == IssueKind::Print && l.number == kAutoNumber, {}, {}, {l.row}};
        if (kind == IssueKind::HandWritten) {
            g.book = l.book;
            g.number = l.number;
        }
        out.groups.push_back(g);
    }
    return out;
}

std::vector<ReceiptGroup> IssueOrder(const Grouping& grouping)
{
    // Three separate passes rather than a sort, so groups of equal rank keep their order of
    // creation.
    std::vector<ReceiptGroup> order;
    for (const ReceiptGroup& g : grouping.groups)
        if (g.kind == IssueKind::Print && !g.custom) order.push_back(g);
    for (const ReceiptGroup& g : grouping.groups)
        if (g.kind == IssueKind::Print && g.custom) order.push_back(g);
    for (const ReceiptGroup& g : grouping.groups)
        if (g.kind != IssueKind::Print) order.push_back(g);
    return order;
}

int LinesPerReceipt(std::optional<int> machineLines) { return machineLines && *machineLines > 0 ? *machineLines : 12; }

std::vector<std::vector<int>> ReceiptBatches(const std::vector<int>& rows, int perReceipt)
{
    // Needs perReceipt above zero, as LinesPerReceipt returns. With 30 rows and 12 per receipt the
    // batches hold 12, 12 and 6; no rows give no batches.
    std::vector<std::vector<int>> batches;
    for (size_t i = 0; i < rows.size(); i += size_t(perReceipt))
        batches.emplace_back(rows.begin() + qsizetype(i), rows.begin() + qsizetype(std::min(rows.size(), i + size_t(perReceipt))));
    return batches;
}

} // namespace renovation
