// Invoices the device issued that were never stored (a crash, a lost server, a failed save):
// found from their request rows and claims the next time a screen that issues through the device
// opens, before anything is sent, and stored once as their road stores them. One that cannot be
// stored stays listed unapplied, and what it was for gets no second device invoice, until it is
// stored or recorded voided; one whose answer never came keeps its claim holding its rows; one
// another run may still be working on is named and left alone.
#pragma once
#include "data/claims/AnswerJournal.h"
#include "data/claims/OutsideActs.h"
#include "platform/Money.h"

#include <QString>
#include <QStringList>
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
    qint64 claimId = 0;      // 认领ID; 0 for a request made before requests were claimed
    QString road;            // 用途: the mode of the screen that asked
    QString content;         // 开票内容: what the road's store records
    std::optional<data::claims::ActClaim> claim;   // read when recovering
    bool accepted() const { return !acceptedAt.isEmpty(); }
    bool negative() const;
};

// The department's requests, not voided, that name a paper invoice (book and number) not issued in
// 票据: those whose claim is open, and those made before claims from this workstation (or from one
// not recorded), in request order. One statement.
std::vector<UnstoredDeviceInvoice> FindUnstoredDeviceInvoices(Db& db, const QString& deptCode, const QString& workstation);

// Stores an accepted invoice as printed when its record can be made from the request row alone;
// false when it cannot be matched. Throws when the database refuses.
using FoundInvoiceStore = std::function<bool(Db& db, const UnstoredDeviceInvoice& found)>;

struct DeviceRecovery {
    std::vector<UnstoredDeviceInvoice> stored;
    std::vector<UnstoredDeviceInvoice> toCheck;
    std::vector<UnstoredDeviceInvoice> inFlight;   // another run may still be storing them
    bool empty() const { return stored.empty() && toCheck.empty() && inFlight.empty(); }
};
// First records the device's answers its journal kept; a found invoice is stored with its answer
// applied in the store's transaction.
// `roads`: the modes whose claimed invoices this screen stores (all when empty); those of other
// roads are left to their own screens.
DeviceRecovery RecoverDeviceInvoices(Db& db, const QString& deptCode, const QString& workstation, const FoundInvoiceStore& store,
                                     const QStringList& roads = {});
// What was stored, and for each of the rest what the user must check.
QString DeviceRecoveryText(const DeviceRecovery& recovery);

// A screen's open path: on the device route, recovers the current department's invoices of this
// workstation and shows the notice when anything was found.
void RecoverDeviceInvoicesOnOpen(const FoundInvoiceStore& store, const QStringList& roads);

} // namespace vat_device
