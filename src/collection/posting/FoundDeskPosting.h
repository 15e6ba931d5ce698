// The front desk's posting of a device invoice as its request keeps it (开票内容), and the store of
// one the device issued but the desk never posted (found after a crash or a failed posting): the
// collection is posted as the desk would have posted it, on the invoice's book and number.
#pragma once
#include "collection/posting/PostCollection.h"

#include <optional>

class Db;
class DeskSession;

namespace vat_device {
struct UnstoredDeviceInvoice;
}

// The road of the desk's device invoices (用途).
inline const QString kDeskDeviceRoad = QStringLiteral("前台收款");

QString DeskPostingContent(const CollectionPosting& posting);
// What the desk's session would post for a device invoice, asked before the request leaves; empty
// when its selection cannot be shared over its lines (recovery then keeps the invoice to be checked).
QString DeskDeviceContent(const DeskSession& session);
std::optional<CollectionPosting> DeskPostingOfContent(const QString& content);

// Inside the recovery's transaction: posts a found front-desk invoice; false when it was asked by
// another road, its content cannot be read, or the posting is refused (its receivables or its
// receipt were taken meanwhile).
bool StoreFoundDeskInvoice(Db& db, const vat_device::UnstoredDeviceInvoice& found);
