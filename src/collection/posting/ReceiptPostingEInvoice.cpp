// Electronic invoices: the request, the service's reply and the invoice stored with its collection.
#include "collection/posting/ReceiptPosting.h"

#include "collection/posting/EInvoicePanel.h"
#include "collection/posting/ReceiptTypeEntries.h"
#include "collection/posting/SessionPostings.h"
#include "data/reference/SystemSettings.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/PrintedReceiptVoid.h"

#include <QDate>

namespace {

const QString kEinvServerDown = QStringLiteral("电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具");
const QString kEinvRefused = QStringLiteral("电子发票开具失败，可能是设置参数不正确，请改用纸质发票开具");
const QString kEinvUnknown = QStringLiteral("电子发票开具结果不明，发票可能已开出，请先核实，切勿重复开具");

} // namespace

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

bool ReceiptPosting::电子发票处理()
{
    auto posting = eInvoicePostingOfPanel();
    if (!posting) return false;
    const QString body = einvoice::BuildEInvoiceBody(eInvoiceRequestOfPanel());
    const HttpOutcome outcome = eInvoiceService_->Issue(mEInvoiceUrl, body);
    if (outcome.kind == HttpOutcome::Kind::Unknown) {
        // The service may have issued it: the cashier checks before anything is issued again.
        einvoice::WriteEInvoiceLog(QString(), body);
        MsgBox(kEinvUnknown);
        return false;
    }
    if (outcome.kind == HttpOutcome::Kind::NotSent || outcome.text.isEmpty()) {
        if (!outcome.description.isEmpty()) MsgBox(outcome.description);
        MsgBox(kEinvServerDown);
        return false;
    }
    // A log that cannot be written does not stand in the way of an issued invoice.
    einvoice::WriteEInvoiceLog(outcome.text, body);
    if (!einvoice::IsSuccessReply(outcome.text)) {
        MsgBox(kEinvRefused);
        return false;
    }
    return 电子发票开具成功处理(outcome.text, std::move(*posting));
}

bool ReceiptPosting::电子发票开具成功处理(const QString& reply, CollectionPosting posting)
{
    const einvoice::EInvoiceReply read = einvoice::ReadEInvoiceReply(reply);
    if (const auto* invoice = std::get_if<einvoice::EInvoiceAccepted>(&read)) return 保存电子发票信息(*invoice, std::move(posting));
    MsgBox(kEinvUnknown);
    return false;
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
