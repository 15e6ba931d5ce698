#include "receivables/older_settlement/OlderSettlementClassification.h"

QString OlderClassText(OlderClass c)
{
    switch (c) {
    case OlderClass::Settled: return QStringLiteral("√");
    case OlderClass::Collect: return QStringLiteral("补收");
    case OlderClass::Close: return QStringLiteral("结账");
    case OlderClass::Refund: return QStringLiteral("退款");
    case OlderClass::Delete: return QStringLiteral("删除");
    case OlderClass::Adjust: return QStringLiteral("调整");
    }
    return {};
}

OlderClassification ClassifyOlderSettlement(const OlderSettlementRows& rows,
                                            const std::vector<OpeningBalance>& openings,
                                            const QString& settlementMonth, const QString& adjustmentMonth)
{
    OlderClassification out;
    OlderSettlementTotals& t = out.totals;
    out.rows.reserve(rows.size());
    for (const OlderSettlementRow& row : rows) {
        const auto& s = row.state;
        const Money amount = s.amount.value_or(Money());
        const bool paid = !s.paidAt.isEmpty();
        OlderClass c;
        if (!s.settledOn.isEmpty()) {
            c = OlderClass::Settled;
        } else if (s.month < settlementMonth) {
            t.receivable += amount;
            if (paid) {
                c = OlderClass::Close;
                t.received += amount;
            } else {
                c = OlderClass::Collect;
                ++t.collectCount;
                t.collectAmount += amount;
            }
        } else if (paid) {
            c = OlderClass::Refund;
            t.received += amount;
            ++t.refundCount;
            t.refundAmount += amount;
        } else if (s.month >= adjustmentMonth) {
            c = OlderClass::Delete;
        } else {
            c = OlderClass::Adjust;
            ++t.adjustCount;
            t.adjustAmount += amount;
        }
        out.rows.push_back(c);
    }

    out.openings.reserve(openings.size());
    for (const OpeningBalance& b : openings) {
        OlderOpeningLine line;
        line.opening = b.opening.value_or(Money());
        line.received = b.received;
        line.remainder = line.opening - line.received;
        t.receivable += line.opening;
        t.received += line.received;
        if (line.remainder > Money()) {
            line.cls = OlderClass::Collect;
            t.openingCollect += line.remainder;
        } else if (line.remainder < Money()) {
            line.cls = OlderClass::Refund;
            t.openingRefund += line.remainder.abs();
        }
        out.openings.push_back(line);
    }
    return out;
}

QString OlderSettlementSummary(const OlderSettlementTotals& t)
{
    const auto plain = [](Money m) { return Decimal(m).toPlainString(); };
    return QStringLiteral("补收单据") + QString::number(t.collectCount) + QStringLiteral("张，补收金额")
           + plain(t.collectAmount) + QStringLiteral("元；退款单据") + QString::number(t.refundCount)
           + QStringLiteral("张，退款金额") + plain(t.refundAmount)
           + QStringLiteral("元；调整单据") + QString::number(t.adjustCount) + QStringLiteral("张，调整金额")
           + plain(t.adjustAmount) + QStringLiteral("元；") + QStringLiteral("期初补收 ") + plain(t.openingCollect)
           + QStringLiteral("元；期初退款") + plain(t.openingRefund) + QStringLiteral("元");
}
