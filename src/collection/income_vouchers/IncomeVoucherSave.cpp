/*
 * Takes a gathered income voucher through check, insert and booking inside a single transaction.
 * The record and the bookings are computed from the same gathering without touching the database,
 * so both describe what was gathered. Locked receipts are compared with their gathered state
 * before the first write, and a difference ends the save with a list of receipts instead of a
 * voucher. The number that AddVoucher yields is what links the receipts to it.
 */
#include "collection/income_vouchers/IncomeVoucherSave.h"

#include "platform/db/Transaction.h"

#include <map>

using namespace data::vouchers;
using data::receipts::VoucherBooking;
using data::receipts::VoucherMark;

namespace {

std::function<void(Db&)>& saveHook()
{
    static std::function<void(Db&)> hook;
    return hook;
}

} // namespace

void SetIncomeVoucherSaveHook(std::function<void(Db&)> hook) { saveHook() = std::move(hook); }

VoucherRecord IncomeVoucherRecord(const IncomeGathering& g, const IncomeVoucherHeader& header)
{
    VoucherRecord v;
    v.kind = VoucherKind::Income;
    v.deptCode = header.deptCode;
    v.date = header.date;
    v.paymentMethod = header.paymentMethod;
    v.preparer = header.preparer.trimmed();
    // The first page's first slot supplies the summary; if there is no page or that slot is empty,
    // the summary stays unset.
    if (!g.pages.empty() && g.pages.front().lines[0]) v.summary = g.pages.front().lines[0]->summary;
    for (const VoucherPage& page : g.pages)
        for (const auto& line : page.lines)
            if (line) {
                v.lines.push_back(*line);
                v.amount += line->credit.value_or(Money());
            }
    for (const IncomeAttachmentRow& a : g.attachments) v.attachments.push_back(a.shown);
    return v;
}

std::vector<VoucherBooking> IncomeVoucherBookings(const IncomeGathering& g)
{
    // Dates are compared as text, so the limit is the following day: with cut-off 2024-03-31 the
    // limit is "2024-04-01", and "2024-03-31 15:20:00" still falls below it, which it would not
    // against "2024-03-31".
    const QString nextDay = g.cutOff.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    std::vector<VoucherBooking> bookings;
    bookings.reserve(g.receipts.size());
    for (const GatheredReceipt& r : g.receipts) {
        VoucherBooking b;
        b.id = r.id;
        // The first match wins: a receipt both exchanged and refunded is booked as Exchanged, and
        // a pre-issued one that was refunded as Refunded.
        b.mark = !r.exchanged.trimmed().isEmpty()  ? VoucherMark::Exchanged
                 : !r.refunded.trimmed().isEmpty() ? VoucherMark::Refunded
                 : r.preIssued                     ? VoucherMark::PreIssued
                                                   : VoucherMark::None;
        b.collectionBooked = !r.collectionVoucher.isEmpty();
        // The gathering credits a collection paid by the cut-off day and not yet booked.
        b.collectionCredited = !b.collectionBooked && !r.paid.trimmed().isEmpty() && r.paid < nextDay;
        bookings.push_back(b);
    }
    return bookings;
}

IncomeVoucherSaveResult SaveIncomeVoucher(Db& db, const IncomeGathering& g, const IncomeVoucherHeader& header)
{
    IncomeVoucherSaveResult result;
    Transaction t(db);
    std::vector<qint64> ids;
    ids.reserve(g.receipts.size());
    for (const GatheredReceipt& r : g.receipts) ids.push_back(r.id);
    std::map<qint64, data::receipts::VoucherReceiptState> now;
    for (auto& s : data::receipts::LockVoucherReceipts(db, ids)) now.emplace(s.id, std::move(s));
    for (const GatheredReceipt& r : g.receipts) {
        const auto it = now.find(r.id);
        // A receipt that is gone counts as changed. The loop runs to the end so that the refusal
        // can name every one.
        if (it == now.end() || !(it->second == r)) result.changed.push_back(r);
    }
    if (!result.changed.empty()) return result;
    const AddedVoucher added = AddVoucher(db, IncomeVoucherRecord(g, header));
    data::receipts::BookVoucherLinks(db, added.number, IncomeVoucherBookings(g));
    // Runs before the commit, so an exception from the hook leaves without committing.
    if (const auto hook = saveHook()) hook(db);
    t.commit();
    result.saved = added;
    return result;
}

QString IncomeVoucherRefusalText(const std::vector<GatheredReceipt>& changed)
{
    QString text = QStringLiteral("下列票据已被其他凭证获取或已被修改，请重新获取数据：");
    for (const GatheredReceipt& r : changed) text += u'\n' + r.bookNo + u' ' + r.number;
    return text;
}
