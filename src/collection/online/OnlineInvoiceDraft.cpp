/*
 * Finds a ticked order by scanning for its order number; an empty list gives false.
 */
#include "collection/online/OnlineInvoiceDraft.h"

#include <algorithm>

namespace online {

bool OnlineInvoiceDraft::isTicked(const QString& orderNumber) const
{
    return std::any_of(ticked.begin(), ticked.end(), [&](const TickedOrder& t) { return t.order.orderNumber == orderNumber; });
}

} // namespace online
