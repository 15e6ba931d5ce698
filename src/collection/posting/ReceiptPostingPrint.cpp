#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/drafts/DraftLines.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/posting/LineFigures.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receipts/vat_device/PrintRoute.h"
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

void ReceiptPosting::connectPrintDispatch()
{
    QObject::connect(w_.Command16, &QPushButton::clicked, w_.Command16, [this] { Command16_Click(); });
}

void ReceiptPosting::Command16_Click()
{
    RunHandler([this] {
        if (w_.mSession.draft().lines.empty()) {
            pdInform(QStringLiteral("没有开票信息，请输入！"));
            return;
        }
        if (ReceiptLinesRefused()) return;
        const std::optional<ReceiptKind> kind = ChosenReceiptKind();
        if (!kind) {
            pdInform(QStringLiteral("请选择票据类型！"));
            w_.Combo2->setFocus();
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
    return !w_.mSession.otherItemsReceipt() && w_.ReportTakenReceivables();
}

void ReceiptPosting::afterStored(bool stored, bool endOtherItems)
{
    // Disabled even after a failed store: the receipt is printed and must not be printed again.
    w_.Command16->setEnabled(false);
    if (!stored) return;
    if (endOtherItems) {
        Command4_Click();   // ends the other-items receipt
        return;
    }
    KeyedTree* tree = w_.mSession.options().householdPayer ? w_.TreeView1 : w_.TreeView2;
    if (!tree->selectedNode()) w_.Picture4->hide();
    else w_.ReloadPayer();
    w_.Command4->setEnabled(true);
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
    mIssuedReceipt = PrintedReceipt{};
    const PrintedReceipt printed = device ? printers_->printVatDevice(&w_, *devicePreparation)
                                          : printers_->printVatFile(&w_, PrepareVatFileInvoice());
    if (!printed.issued() && printed.result.isEmpty()) {
        pdInform(QStringLiteral("您取消了增值税发票打印操作！"));
        return;
    }
    mIssuedReceipt = printed;
    if (device && !CheckVatInvoiceReply(printed.bookNo, printed.number, printed.result)) return;
    if (!printed.issued()) return;
    const bool forReceivables = !w_.mSession.otherItemsReceipt();
    const bool stored = SavePrintedReceipt();
    if (stored && device) pdInform(QStringLiteral("增值税发票打印完成！"));
    afterStored(stored, !forReceivables);
}

FrontDeskReceiptValues ReceiptPosting::frontDeskReceiptValues() const
{
    FrontDeskReceiptValues v;
    v.Combo2 = w_.mSession.receiptType().text;
    v.Combo1 = w_.mSession.draft().payMethod;
    v.DTPicker1 = w_.mSession.collectionDate();
    v.Check2 = w_.mSession.options().preIssued;
    v.Check4 = w_.mSession.options().recordPayer;
    v.Check4Caption = RecordedPayerCaption(w_.mSession.recordedPayer());
    const DeskChosenPayer& chosen = w_.mSession.chosen();
    if (chosen.householdId) v.Text2_0Tag = QString::number(*chosen.householdId);
    v.Text2_1 = w_.mSession.shown().householdName;
    v.Text2_5 = w_.mSession.shown().owner;
    if (chosen.parking) v.Text2_5Tag = customReceiptParkingPayer(*chosen.parking);
    v.Option3_0 = w_.mSession.options().householdPayer;
    v.Option3_1 = w_.mSession.options().parkingPayer;
    v.Text5_0 = w_.mSession.draft().payer;
    v.Text5_2 = w_.mSession.payer().address;
    v.Text5_4 = w_.mSession.payer().remark;
    v.tax = w_.mSession.draft().noAmounts() ? Money() : w_.mSession.draft().tax();
    v.lines = drafts::CustomReceiptLinesOf(w_.mSession.draft().lines);
    return v;
}

void ReceiptPosting::printCustomLayout(ReceiptKind kind)
{
    if (receivablesTakenBeforePrint()) return;
    CustomReceiptRequest request;
    // Printed on a receipt of that type's books; a format of the department numbers its own.
    if (kind == ReceiptKind::CustomFromBooks) request.receiptType = w_.mSession.receiptType().text;
    request.values = frontDeskReceiptValues();
    const PrintedReceipt printed = printers_->printCustom(request);
    if (!printed.issued()) return;
    mIssuedReceipt = printed;
    // The screen stored an other-items receipt itself: nothing is left to post.
    const bool forReceivables = !w_.mSession.otherItemsReceipt();
    afterStored(!forReceivables || 自定义票据最终处理(), false);
}

void ReceiptPosting::printBillFile()
{
    const auto& lines = w_.mSession.draft().lines;
    if (lines.size() > bill_file::BillFileSingleRequest{}.lines.size()) {
        MsgBox(QStringLiteral("票据项目超过5行，不能打印该票据"));
        return;
    }
    bill_file::BillFileSingleRequest request;
    request.payerName = w_.mSession.draft().payer;
    Decimal total;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QStringList cells = drafts::ShownCells(lines[i]);
        request.lines[i] = {cells[receipt_lines::ItemCol], cells[receipt_lines::AmountCol], cells[receipt_lines::SummaryCol]};
        total = total.plus(lines[i].amount.value_or(Decimal()));
    }
    request.total = total.toPlainString();
    const QString type = w_.mSession.receiptType().text;
    request.receiptTypeCode = type.section(u' ', 0, 0);
    request.receiptTypeName = type.section(u' ', 1, 1);
    if (receivablesTakenBeforePrint()) return;
    const PrintedReceipt printed = printers_->printBillFile(&w_, request);
    if (!printed.issued()) return;
    mIssuedReceipt = printed;
    afterStored(SavePrintedReceipt(), false);
}
