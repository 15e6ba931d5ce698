// Invoices the device issued that were never stored (a crash, a lost server, a failed save):
// found from their request rows the next time a screen that issues through the device opens,
// before anything is sent, and stored as printed where the row tells what they were for.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Db;

namespace vat_device {

struct UnstoredDeviceInvoice {
    QString serial;
    QString deptCode;
    QString bookNo;          // 入库单编号 of the paper invoice
    QString invoiceCode;
    QString invoiceNumber;
    QString issueKind;       // 开票类型
    QString reversedCode;    // negative invoices: the invoice reversed
    QString reversedNumber;
    std::optional<Money> totalAmount;
    std::optional<Money> totalTax;
    QString acceptedAt;      // 发票请求日期; empty: the device's answer was never recorded
    bool accepted() const { return !acceptedAt.isEmpty(); }
    bool negative() const;
};

// The department's requests, not voided, that name a paper invoice (book and number) not issued in
// 票据: asked from this workstation (or from one not recorded), in request order. One statement.
std::vector<UnstoredDeviceInvoice> FindUnstoredDeviceInvoices(Db& db, const QString& deptCode, const QString& workstation);

// Stores an accepted invoice as printed when its record can be made from the request row alone;
// false when it cannot be matched. Throws when the database refuses.
using FoundInvoiceStore = std::function<bool(Db& db, const UnstoredDeviceInvoice& found)>;

struct DeviceRecovery {
    std::vector<UnstoredDeviceInvoice> stored;
    std::vector<UnstoredDeviceInvoice> toCheck;
    bool empty() const { return stored.empty() && toCheck.empty(); }
};
DeviceRecovery RecoverDeviceInvoices(Db& db, const QString& deptCode, const QString& workstation, const FoundInvoiceStore& store);
// What was stored, and for each of the rest what the user must check.
QString DeviceRecoveryText(const DeviceRecovery& recovery);

// A screen's open path: on the device route, recovers the current department's invoices of this
// workstation and shows the notice when anything was found.
void RecoverDeviceInvoicesOnOpen(const FoundInvoiceStore& store);

} // namespace vat_device
