/*
 * Turns the rows that matching pays into entries of one CollectionPosting: each correction row
 * becomes a payment on its existing receivable and, when it carries a difference, also a new
 * receivable row beside it. The function only appends to the posting's two lists and writes
 * nothing itself. It reads the posting's receipt kind to decide on the receipt columns, so that
 * kind has to be set before the call.
 */
#include "collection/majorowner/MajorOwnerCollection.h"

namespace major_owner {

namespace {

namespace am = amount_matching;
namespace recv = data::receivables;

// An empty id text fails the conversion and gives nullopt, so a row without a rented or owned
// space carries no space id rather than 0.
std::optional<qint64> mocId(const QString& text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

void AddMatchedRows(CollectionPosting& p, const std::vector<am::CorrectionRow>& rows, const PaymentValues& values)
{
    p.openTest = recv::OpenReceivable::Untouched;
    const bool withReceipt = p.receipt != CollectionPosting::Receipt::None;
    const bool preIssued = values.preIssued;
    const QString& paidOn = values.paidOn;
    const QString& method = values.method;
    const QString& payee = values.payee;
    const QString& now = values.now;
    for (const am::CorrectionRow& c : rows) {
        recv::ReceivablePayment pay;
        pay.id = c.receivableId;
        // The listed amount travels beside the new one so that posting can check the row is
        // unchanged. A row listed at 100 and split with 60 paid now has amount 100, newAmount 60
        // and a difference of 40.
        pay.amount = c.listed;
        pay.newAmount = c.amount;
        pay.income = c.income;
        pay.updated = now;
        // Pre-issued rows still get their new amount and income above; just the date, method and
        // payee stay unset.
        if (!preIssued) {
            pay.paidAt = paidOn;
            pay.paymentMethod = method;
            pay.payee = payee;
        }
        // Without a receipt record the receipt columns are cleared; with one, the posting fills them.
        if (!withReceipt) {
            pay.invoiceNumber = QString();
            pay.receiptIntake = QString();
        }
        p.payments.push_back(std::move(pay));
        // A row whose amount needed no change has no second row.
        if (c.difference.isZero()) continue;
        recv::ReceivableCorrection add;
        add.householdId = c.householdId;
        add.month = c.month;
        add.item = c.itemCode;
        add.nature = c.houseNature;
        add.amount = c.difference;
        // The date is set for pre-issued rows and open remainders too, where paidOn of the new row
        // stays unset.
        add.madeOn = paidOn;
        add.updated = now;
        add.registrationId = mocId(c.rentedSpaceId);
        add.ownedSpaceId = mocId(c.ownedSpaceId);
        if (c.split) {
            // The open remainder: no receipt, no payment, no income; the estate of its row.
            add.onReceipt = false;
            add.copyEstateFrom = c.receivableId;
        } else {
            // The whole difference counts as income of the new row; the tax share is carried by
            // the paid row.
            add.income = c.difference;
            if (!preIssued) {
                add.paidOn = paidOn;
                add.paymentMethod = method;
                add.payee = payee;
            }
        }
        p.corrections.push_back(std::move(add));
    }
}

} // namespace major_owner
