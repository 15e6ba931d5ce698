/*
 * Turns an order draft into the payment columns of its receivables, or into a message that stops
 * the posting. It first checks that the lines cover every receivable, then splits each line's net
 * amount over its members.
 */
#include "collection/online/OrderPosting.h"

#include "collection/online/OnlineReceiptLines.h"

#include <algorithm>

namespace online {

std::vector<Money> IncomeShares(Money net, int n)
{
    if (n <= 0) return {};
    const Money share = net.dividedBy(n, 2, Rounding::HalfAwayFromZero);
    std::vector<Money> shares(size_t(n), share);
    // The last share absorbs the rounding: 100.00 over 3 gives 33.33, 33.33 and 33.34, so the
    // shares add up to the net exactly.
    shares.back() = net - share * (n - 1);
    return shares;
}

std::variant<data::receivables::AlreadyPaidReceivables, PostingRefused>
OrderPayments(const OrderDraft& draft, const OrderPaymentValues& values)
{
    std::vector<bool> onALine(draft.receivables.size(), false);
    for (const std::vector<size_t>& members : draft.members)
        for (size_t index : members)
            if (index < onALine.size()) onALine[index] = true;
    // A receivable on no line would be left unpaid although the receipt is for the whole order.
    if (std::find(onALine.begin(), onALine.end(), false) != onALine.end())
        return PostingRefused{QStringLiteral("票据记录与所选择收费项目不符，请核对")};
    data::receivables::AlreadyPaidReceivables paid;
    paid.condition = QStringLiteral("交易订单号 = ? AND ZH_ID = ?");
    paid.params = {values.orderNumber, values.householdId};
    for (size_t d = 0; d < draft.lines.size(); ++d) {
        if (!draft.lines[d].fromReceivables) continue;
        const std::vector<size_t> rows = d < draft.members.size() ? draft.members[d] : std::vector<size_t>{};
        if (rows.empty()) return PostingRefused{QStringLiteral("您没有选择任何应收，不需要做收费！")};
        const std::vector<Money> shares = IncomeShares(draft.lines[d].netAmount.value_or(Money()), int(rows.size()));
        for (size_t k = 0; k < rows.size(); ++k) {
            const OrderReceivable& o = draft.receivables[rows[k]];
            data::receivables::ReceivablePayment p;
            p.id = o.id;
            p.amount = o.amount;
            p.paidAt = values.paidOn;
            p.paymentMethod = values.method;
            p.payee = values.payee;
            p.updated = values.updated;
            p.income = shares[k];
            // Ids and columns are pushed in step, so an entry in one belongs to the same position
            // in the other.
            paid.ids.push_back(p.id);
            paid.columns.push_back(p);
        }
    }
    return paid;
}

} // namespace online
