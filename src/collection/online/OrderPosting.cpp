#include "collection/online/OrderPosting.h"

#include "collection/online/OnlineReceiptLines.h"
#include "collection/posting/LineFigures.h"
#include "platform/FlexGrid.h"

namespace online {

using namespace receipt_lines;

int MatchingLine(const FlexGrid& lines, const QString& itemName, const QString& amountText)
{
    const Decimal amount = LeadingDecimal(amountText);
    for (int r = 1; r < lines.rows(); ++r)
        if (lines.textMatrix(r, ItemCol) == itemName && LeadingDecimal(lines.textMatrix(r, UnitPriceCol)).minus(amount).isZero())
            return r;
    return 0;
}

std::vector<Money> IncomeShares(Money net, int n)
{
    if (n <= 0) return {};
    const Money share = net.dividedBy(n, 2, Rounding::HalfAwayFromZero);
    std::vector<Money> shares(size_t(n), share);
    shares.back() = net - share * (n - 1);
    return shares;
}

std::variant<data::receivables::AlreadyPaidReceivables, PostingRefused>
OrderPayments(const FlexGrid& lines, const FlexGrid& work, const OrderPaymentValues& values)
{
    std::vector<std::vector<int>> rowsOfLine(size_t(std::max(1, lines.rows())));
    for (int b = 1; b < work.rows(); ++b) {
        const int line = MatchingLine(lines, work.textMatrix(b, WorkItemName), work.textMatrix(b, WorkAmount));
        if (line == 0) return PostingRefused{QStringLiteral("票据记录与所选择收费项目不符，请核对")};
        rowsOfLine[size_t(line)].push_back(b);
    }
    data::receivables::AlreadyPaidReceivables paid;
    paid.condition = QStringLiteral("交易订单号 = ? AND ZH_ID = ?");
    paid.params = {values.orderNumber, values.householdId};
    for (int d = 1; d < lines.rows(); ++d) {
        if (lines.rowData(d) != 1) continue;
        const auto& rows = rowsOfLine[size_t(d)];
        if (rows.empty()) return PostingRefused{QStringLiteral("您没有选择任何应收，不需要做收费！")};
        const Money net = Money::parse(lines.textMatrix(d, NetAmountCol).trimmed()).value_or(Money());
        const std::vector<Money> shares = IncomeShares(net, int(rows.size()));
        for (size_t k = 0; k < rows.size(); ++k) {
            data::receivables::ReceivablePayment p;
            p.id = work.textMatrix(rows[k], WorkKey).toLongLong();
            p.amount = Money::parse(work.textMatrix(rows[k], WorkAmount).trimmed()).value_or(Money());
            p.paidAt = values.paidOn;
            p.paymentMethod = values.method;
            p.payee = values.payee;
            p.updated = values.updated;
            p.income = shares[k];
            paid.ids.push_back(p.id);
            paid.columns.push_back(p);
        }
    }
    return paid;
}

} // namespace online
