// Electronic invoices: the request, the service's reply and the invoice stored with its collection.
#include "collection/posting/ReceiptPosting.h"

#include "collection/posting/EInvoiceClaimed.h"
#include "collection/posting/EInvoicePanel.h"
#include "collection/posting/ReceiptTypeEntries.h"
#include "collection/posting/SessionPostings.h"
#include "data/reference/SystemSettings.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/PrintedReceiptVoid.h"

#include <QDate>

void ReceiptPosting::获取电子发票接口设置()
{
    const auto url = data::reference::EInvoiceServiceUrl(db());
    if (!url) return;
    mEInvoiceUrl = url->value;
    view_.offerElectronicInvoices();
}

void ReceiptPosting::Option2_Click(int index)
{
    const bool electronic = index == 0;
    view_.offerPaperReceiptTicks(!electronic);
}

einvoice::EInvoiceRequest ReceiptPosting::eInvoiceRequestOfPanel() const
{
    return EInvoiceRequestOfDraft(session_.payer(), session_.draft());
}

namespace {

void deskTell(const QString& text) { MsgBox(text); }

} // namespace

std::vector<data::claims::ActObject> ReceiptPosting::eInvoiceObjects() const
{
    std::vector<qint64> ids;
    if (!session_.otherItemsReceipt())
        for (const SelectedReceivable& s : session_.selected()) ids.push_back(s.ZJ_ID);
    return data::receipts::EInvoiceObjects(ids, QString());
}

bool ReceiptPosting::电子发票处理()
{
    // An earlier request for these rows, its fate open or its invoice not stored, is named first.
    if (const auto earlier = data::claims::ClaimsBarring(db(), eInvoiceObjects()); !earlier.empty())
        return 保存已开电子发票(earlier);
    auto posting = eInvoicePostingOfPanel();
    if (!posting) return false;
    data::receipts::EInvoiceClaimRequest request;
    request.rows = RowsAsPostedOf(*posting);
    request.holder = data::claims::ThisRunHolder(currentUser().gUserName);
    request.requestSeconds = EInvoiceRequestSeconds();
    // Claimed and committed before the request leaves: no second desk, run or retry asks for these rows.
    const QString body = einvoice::BuildEInvoiceBody(eInvoiceRequestOfPanel());
    const EInvoiceAsked asked = AskEInvoiceService(*eInvoiceService_, mEInvoiceUrl, body, request, session_.draft().amount(), true, deskTell);
    if (asked.result == EInvoiceAsked::Result::Refused) {
        if (!asked.refused.taken.empty()) view_.reportTakenReceivables(asked.refused.taken.receivables, QString());
        return !asked.refused.claims.empty() && 保存已开电子发票(asked.refused.claims);
    }
    if (asked.result != EInvoiceAsked::Result::Issued) return false;
    posting->appliedClaimId = asked.claimId;
    posting->appliedBy = currentUser().gUserName;
    return 保存电子发票信息(asked.invoice, std::move(*posting));
}

bool ReceiptPosting::保存已开电子发票(const std::vector<data::claims::ActClaim>& claims)
{
    const auto chosen = OfferClaimedEInvoice(claims, eInvoiceObjects(), session_.draft().amount(), deskTell);
    if (!chosen) return false;
    // Recorded, the claim holds the rows no more: the posting is built as for a new invoice.
    auto posting = eInvoicePostingOfPanel();
    if (!posting) return false;
    posting->appliedClaimId = chosen->claimId;
    posting->appliedBy = currentUser().gUserName;
    return 保存电子发票信息(chosen->invoice, std::move(*posting));
}

namespace {

const QString kEinvShareFailed = QStringLiteral("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");

} // namespace

std::optional<CollectionPosting> ReceiptPosting::eInvoicePostingOfPanel()
{
    std::vector<data::receivables::ReceivablePayment> payments;
    if (!session_.otherItemsReceipt()) {
        if (view_.reportTakenReceivables()) return std::nullopt;
        payments = 处理WYZJ数据();
        if (payments.empty()) {
            MsgBox(kEinvShareFailed);
            return std::nullopt;
        }
    }
    // Dated by the clock, not the collection date: the day the service issues it.
    return EInvoicePostingOfSession(session_, std::move(payments), QDate::currentDate());
}

bool ReceiptPosting::保存电子发票信息(const einvoice::EInvoiceAccepted& invoice, CollectionPosting posting)
{
    CompleteEInvoicePosting(posting, invoice);
    mIssuedReceipt = PrintedReceipt{invoice.code, invoice.number, 0, {}};
    const QString notStored =
        QStringLiteral("电子发票【") + invoice.code + QStringLiteral(" ") + invoice.number + QStringLiteral("】已开具但未能保存，请作废该发票");
    const auto store = [](const CollectionPosting& p) {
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
        posting.appliedClaimId = 0;   // its answer stays unapplied: the invoice is to be voided
        const auto alone = store(posting);
        const auto* posted = alone ? std::get_if<Posted>(&*alone) : nullptr;
        if (posted) mIssuedReceipt.id = posted->id;
        const bool voided = posted && VoidPrintedReceipt(posting.bookNo, posting.number);
        view_.reportTakenReceivables(taken->ids, voided ? data::receipts::UnpostedPrintVoidNotice(posting.bookNo, posting.number) : QString());
        MsgBox(posted ? kEinvShareFailed : notStored);
        return false;
    }
    mIssuedReceipt.id = std::get<Posted>(*outcome).id;
    if (!session_.otherItemsReceipt()) view_.removePaidReceivables();
    view_.clearReceiptLines();
    session_.endCollection();
    view_.zeroTotals();
    StartNextCollection();
    return true;
}
