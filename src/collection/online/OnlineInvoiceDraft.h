// What the online invoicing screen is collecting, as typed values: the estate's open orders, the
// orders ticked for invoicing with the buyer details typed for them, and the order in hand with
// its receipt panel. The grids and boxes show it; the saves and hand-overs read it.
#pragma once
#include "collection/drafts/FollowedText.h"
#include "collection/online/OnlineOrderData.h"
#include "collection/online/OnlineReceiptLines.h"

#include <array>
#include <vector>

namespace online {

// An order ticked for invoicing and what was typed for its receipt.
struct TickedOrder {
    OnlineOrder order;
    // The ticked grid's columns 5-9: mobile, e-mail, account, tax number, remark.
    std::array<QString, 5> details;
    static constexpr int FirstDetailColumn = 5;
};

struct OnlineInvoiceDraft {
    std::vector<OnlineOrder> listed;    // the open orders, in list order
    std::vector<TickedOrder> ticked;    // in ticking order
    OrderDraft order;                   // the order in hand
    drafts::PayerDetails payer;
    QString mobile;
    QString email;
    QString paidOn;                     // as shown, "yyyy-MM-dd"
    QString method;                     // 收款方式

    bool isTicked(const QString& orderNumber) const;
};

} // namespace online
