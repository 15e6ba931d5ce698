#include "collection/posting/ReceiptPosting.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/FoundDeskPosting.h"
#include "collection/posting/LineFigures.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receipts/exchange/FoundNewReceipt.h"
#include "receipts/exchange/IssuingReceipt.h"
#include "receipts/vat_device/DeviceRecovery.h"
#include "receipts/vat_device/PrintRoute.h"
#include "receipts/vat_files/ClaimedOriginals.h"
#include "shell/Globals.h"

namespace {

const QString pdTitle = QStringLiteral("系统提示");

void pdInform(const QString& text) { MsgBox(text, vb::vbInformation, pdTitle); }

// The parking payer as the custom receipt's hand-off names it: "DJ_ID=" or "CW_ID=" and the id.
QString customReceiptParkingPayer(const HistoryPayer& payer)
{
    return (payer.column == PayerColumn::DJ_ID ? QStringLiteral("DJ_ID=") : QStringLiteral("CW_ID=")) + QString::number(payer.id);
}

} // namespace

void ReceiptPosting::Command16_Click()
{
    RunHandler([this] {
        if (session_.draft().lines.empty()) {
            pdInform(QStringLiteral("没有开票信息，请输入！"));
            return;
        }
        if (ReceiptLinesRefused()) return;
        const std::optional<ReceiptKind> kind = ChosenReceiptKind();
        if (!kind) {
            pdInform(QStringLiteral("请选择票据类型！"));
            view_.focusOn(DeskView::InputPlace::ReceiptType);
            return;
        }
        switch (*kind) {
        case ReceiptKind::Numbered: printVatInvoice(); break;
        case ReceiptKind::CustomOwnNumbers:
        case ReceiptKind::CustomFromBooks: printCustomLayout(*kind); break;
        case ReceiptKind::PrintFile: printBillFile(); break;
        case ReceiptKind::NoRecord: break;
        }
    });
}

// Money taken meanwhile would be printed on a receipt the posting then refuses.
bool ReceiptPosting::receivablesTakenBeforePrint()
{
    return !session_.otherItemsReceipt() && view_.reportTakenReceivables();
}

void ReceiptPosting::afterStored(bool stored, bool endOtherItems)
{
    // Disabled even after a failed store: the receipt is printed and must not be printed again.
    view_.enablePrinting(false);
    if (!stored) return;
    if (endOtherItems) {
        Command4_Click();   // ends the other-items receipt
        return;
    }
    view_.reloadPayerOrHideReceiptPanel();
    view_.enableOtherItemsReceipt(true);
}

void ReceiptPosting::RecoverDeviceInvoices()
{
    // The desk's own are posted; an exchange's, found here first, stored as the exchange would.
    vat_device::RecoverDeviceInvoicesOnOpen(
        [](Db& db, const vat_device::UnstoredDeviceInvoice& found) {
            return found.road == kDeskDeviceRoad ? StoreFoundDeskInvoice(db, found) : receipt_exchange::StoreFoundExchangeInvoice(db, found);
        },
        {kDeskDeviceRoad, receipt_exchange::kExchangePrintMode});
}

void ReceiptPosting::printVatInvoice()
{
    if (!CheckVatInvoiceLines()) return;
    const bool device = vat_device::DeviceRouteChosen(db());
    std::optional<vat_device::VatInvoicePreparation> devicePreparation;
    if (device) {
        devicePreparation = PrepareVatDeviceInvoice();
        if (!devicePreparation) return;
    }
    if (receivablesTakenBeforePrint()) return;
    // What another invoice under way or left unstored holds gets no second one from the device
    // either (the import-file screen refuses it itself).
    if (device && vat_files::RefuseClaimedOriginals(PrepareVatFileInvoice().purpose)) return;
    // Kept with the device's request: a crash before the posting leaves it to the next open.
    if (device) devicePreparation->storeContent = DeskDeviceContent(session_);
    mIssuedReceipt = PrintedReceipt{};
    const PrintedReceipt printed = device ? printers_->printVatDevice(view_.dialogParent(), *devicePreparation)
                                          : printers_->printVatFile(view_.dialogParent(), PrepareVatFileInvoice());
    // Collected meanwhile: nothing was invoiced; they are named and the payer read again.
    if (!printed.taken.receivables.empty()) {
        view_.reportTakenReceivables(printed.taken.receivables, QString());
        return;
    }
    if (!printed.issued() && printed.result.isEmpty()) {
        pdInform(QStringLiteral("您取消了增值税发票打印操作！"));
        return;
    }
    mIssuedReceipt = printed;
    if (device && !CheckVatInvoiceReply(printed.bookNo, printed.number, printed.result)) return;
    if (!printed.issued()) return;
    const bool forReceivables = !session_.otherItemsReceipt();
    const bool stored = SavePrintedReceipt();
    if (stored && device) pdInform(QStringLiteral("增值税发票打印完成！"));
    afterStored(stored, !forReceivables);
}

FrontDeskReceiptValues ReceiptPosting::frontDeskReceiptValues() const
{
    FrontDeskReceiptValues v;
    v.Combo2 = session_.receiptType().text;
    v.Combo1 = session_.draft().payMethod;
    v.DTPicker1 = session_.collectionDate();
    v.Check2 = session_.options().preIssued;
    v.Check4 = session_.options().recordPayer;
    v.Check4Caption = RecordedPayerCaption(session_.recordedPayer());
    const DeskChosenPayer& chosen = session_.chosen();
    if (chosen.householdId) v.Text2_0Tag = QString::number(*chosen.householdId);
    v.Text2_1 = session_.shown().householdName;
    v.Text2_5 = session_.shown().owner;
    if (chosen.parking) v.Text2_5Tag = customReceiptParkingPayer(*chosen.parking);
    v.Option3_0 = session_.options().householdPayer;
    v.Option3_1 = session_.options().parkingPayer;
    v.Text5_0 = session_.draft().payer;
    v.Text5_2 = session_.payer().address;
    v.Text5_4 = session_.payer().remark;
    v.tax = session_.draft().noAmounts() ? Money() : session_.draft().tax();
    v.lines = drafts::CustomReceiptLinesOf(session_.draft().lines);
    return v;
}

void ReceiptPosting::printCustomLayout(ReceiptKind kind)
{
    if (receivablesTakenBeforePrint()) return;
    CustomReceiptRequest request;
    // Printed on a receipt of that type's books; a format of the department numbers its own.
    if (kind == ReceiptKind::CustomFromBooks) request.receiptType = session_.receiptType().text;
    request.values = frontDeskReceiptValues();
    const PrintedReceipt printed = printers_->printCustom(request);
    if (!printed.issued()) return;
    mIssuedReceipt = printed;
    // The screen stored an other-items receipt itself: nothing is left to post.
    const bool forReceivables = !session_.otherItemsReceipt();
    afterStored(!forReceivables || 自定义票据最终处理(), false);
}

void ReceiptPosting::printBillFile()
{
    const auto& lines = session_.draft().lines;
    if (lines.size() > bill_file::BillFileSingleRequest{}.lines.size()) {
        MsgBox(QStringLiteral("票据项目超过5行，不能打印该票据"));
        return;
    }
    bill_file::BillFileSingleRequest request;
    request.payerName = session_.draft().payer;
    Decimal total;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QStringList cells = drafts::ShownCells(lines[i]);
        request.lines[i] = {cells[receipt_lines::ItemCol], cells[receipt_lines::AmountCol], cells[receipt_lines::SummaryCol]};
        total = total.plus(lines[i].amount.value_or(Decimal()));
    }
    request.total = total.toPlainString();
    const QString type = session_.receiptType().text;
    request.receiptTypeCode = type.section(u' ', 0, 0);
    request.receiptTypeName = type.section(u' ', 1, 1);
    if (receivablesTakenBeforePrint()) return;
    const PrintedReceipt printed = printers_->printBillFile(view_.dialogParent(), request);
    if (!printed.issued()) return;
    mIssuedReceipt = printed;
    afterStored(SavePrintedReceipt(), false);
}
