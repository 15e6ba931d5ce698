/*
 * Builds the posting of an electronic invoice from the panel and, once the service has issued the
 * invoice, stores it together with the payments of the selected receivables. The first method runs
 * before the code and number are known, so it leaves them blank; the second takes that posting by
 * value, fills them in and posts it. Both read the caption of Command4 to tell a receipt for
 * receivables from one for other items, so it must not change between the two calls.
 */
#include "collection/posting/ReceiptPosting.h"
#include "collection/posting/ReceiptTypeEntries.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/PrintedReceiptVoid.h"

#include <QDate>

namespace {

const QString kEinvForReceivables = QStringLiteral("开具其他收费项目票据");
const QString kEinvShareFailed = QStringLiteral("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");

// Empty text gives no id rather than 0: "" becomes nullopt and "15" becomes 15. Text that is not a
// number becomes 0, as toLongLong reports no error here.
std::optional<qint64> einvId(const QString& id)
{
    if (id.isEmpty()) return std::nullopt;
    return id.toLongLong();
}

} // namespace

std::optional<CollectionPosting> ReceiptPosting::eInvoicePostingOfPanel()
{
    const bool forReceivables = w_.Command4->text() == kEinvForReceivables;
    CollectionPosting p;
    p.receipt = CollectionPosting::Receipt::EInvoice;
    if (forReceivables) {
        // Rows already taken end the build before any share is worked out. A nullopt from this
        // method means the user has been told.
        if (w_.ReportTakenReceivables()) return std::nullopt;
        p.payments = 处理WYZJ数据();
        if (p.payments.empty()) {
            MsgBox(kEinvShareFailed);
            return std::nullopt;
        }
    }
    p.eInvoiceType = EInvoiceTypeCode(*w_.Combo2);
    const data::receipts::IssuedReceipt panel = receiptOfPanel();
    data::receipts::EInvoiceReceipt& r = p.eInvoice;
    r.deptCode = panel.deptCode;
    r.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    r.payer = panel.payer;
    r.amount = panel.amount;
    r.issuer = panel.issuer;
    r.collector = w_.mSession.payer.collector;
    r.payMethod = panel.payMethod;
    r.officeCode = panel.officeCode;
    r.address = panel.address;
    r.parkingRegId = einvId(panel.parkingRegId);
    r.householdId = einvId(panel.householdId);
    r.parkingSpaceId = einvId(panel.parkingSpaceId);
    r.tax = panel.tax;
    r.taxNumber = panel.taxNumber;
    r.account = panel.account;
    r.mobile = w_.mSession.payer.mobile;
    r.email = w_.mSession.payer.email;
    p.fill.lines = w_.mReceiptDraft.storedLines();
    for (auto& line : p.fill.lines) {
        // An invoice line's figures are numbers: an empty cell is 0.
        for (auto* figure : {&line.数量, &line.单价, &line.金额})
            if (!*figure) *figure = Money();
        if (!forReceivables) line.非日常 = 1;
    }
    return p;
}

bool ReceiptPosting::保存电子发票信息(const einvoice::EInvoiceAccepted& invoice, CollectionPosting posting)
{
    // The code and number go on the posting as well as on its invoice, because the voiding below
    // finds the receipt by the posting's pair.
    posting.bookNo = posting.eInvoice.code = invoice.code;
    posting.number = posting.eInvoice.number = invoice.number;
    posting.eInvoice.pdfLink = invoice.pdfLink;
    posting.eInvoice.link = invoice.link;
    for (auto& payment : posting.payments) {
        payment.invoiceNumber = invoice.number;
        payment.receiptIntake = invoice.code;
    }
    // Set before storing, with id 0 until a row exists, so a failed store still leaves the issued
    // code and number here.
    mIssuedReceipt = PrintedReceipt{invoice.code, invoice.number, 0, {}};
    const QString notStored =
        QStringLiteral("电子发票【") + invoice.code + QStringLiteral(" ") + invoice.number + QStringLiteral("】已开具但未能保存，请作废该发票");
    const auto store = [](const CollectionPosting& p) {
        // Stays empty when the handler catches an error, which the caller treats as nothing
        // stored.
        std::optional<PostingOutcome> outcome;
        RunHandler([&] { outcome = PostCollection(db(), p); });
        return outcome;
    };
    const auto outcome = store(posting);
    if (!outcome || std::holds_alternative<ReceiptTaken>(*outcome)) {
        MsgBox(notStored);
        return false;
    }
    if (const auto* taken = std::get_if<ReceivablesTaken>(&*outcome)) {
        // The invoice exists at the service: its number is kept, on a receipt void as a failed print,
        // for the cashier to void the invoice there too.
        posting.payments.clear();
        // Without payments the second attempt claims no receivables, so the rows taken elsewhere
        // cannot stop it.
        const auto alone = store(posting);
        const auto* posted = alone ? std::get_if<Posted>(&*alone) : nullptr;
        if (posted) mIssuedReceipt.id = posted->id;
        const bool voided = posted && VoidPrintedReceipt(posting.bookNo, posting.number);
        w_.ReportTakenReceivables(taken->ids, voided ? data::receipts::UnpostedPrintVoidNotice(posting.bookNo, posting.number) : QString());
        MsgBox(posted ? kEinvShareFailed : notStored);
        return false;
    }
    // The other outcomes have returned above, so Posted is the one left; std::get would throw on
    // another.
    mIssuedReceipt.id = std::get<Posted>(*outcome).id;
    if (w_.Command4->text() == kEinvForReceivables) w_.RemovePaidReceivables();
    w_.ClearReceiptLines();
    w_.mDailyCollectionActive = false;
    for (int i = 0; i < 4; ++i) w_.Text1[i]->setText(QStringLiteral("0"));
    StartNextCollection();
    return true;
}
