// The posting of an online order's receivables: each receivable of the draft on its receipt line,
// the line's amount excluding tax split over its receivables, and the payment columns each
// receivable gets while it still belongs to the order and has no receipt.
#pragma once
#include "data/receivables/ReceivablePayment.h"

#include <QString>
#include <variant>
#include <vector>

class Money;

namespace online {

struct OrderDraft;

// A line's amount excluding tax over n receivables: the cent-rounded share each, the last taking
// what is left.
std::vector<Money> IncomeShares(Money net, int n);

struct OrderPaymentValues {
    QString orderNumber;   // 交易订单号 the receivables must still carry
    qint64 householdId = 0;
    QString paidOn;        // ZJ_Skrq, "yyyy-MM-dd"
    QString method;        // 收款方式
    QString payee;         // 收款人
    QString updated;       // updatedate, "yyyy-MM-dd HH:mm:ss"
};

// The message that stops the posting ("票据记录与所选择收费项目不符，请核对" or
// "您没有选择任何应收，不需要做收费！").
struct PostingRefused {
    QString message;
};
// The draft's receivables as an already-paid part of a posting: in line order, within a line in
// the order read, each with its income; the condition keeps them to the order and household. The
// receipt columns are the posting's.
std::variant<data::receivables::AlreadyPaidReceivables, PostingRefused>
OrderPayments(const OrderDraft& draft, const OrderPaymentValues& values);

} // namespace online
