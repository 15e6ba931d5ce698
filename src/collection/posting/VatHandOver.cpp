#include "collection/posting/ReceiptPosting.h"
#include "platform/db/Db.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "collection/posting/SessionPostings.h"
#include "platform/Messages.h"
#include "receipts/custom/ModelSizeText.h"
#include "shell/Globals.h"

using namespace receipt_lines;

namespace {

const QString vhoFrontDeskMode = QStringLiteral("前台收款");
const QString vhoTitle = QStringLiteral("系统提示");
const QString vhoServerTable = QStringLiteral("开票服务器及纳税人设置");

void vhoInform(const QString& text) { MsgBox(text, vb::vbInformation, vhoTitle); }

// The box, then the focus where the cashier puts the value right.
void vhoInform(const QString& text, DeskView& view, DeskView::InputPlace place)
{
    vhoInform(text);
    view.focusOn(place);
}

QString vhoTwoPlaces(const Decimal& value) { return value.rescaled(2, Rounding::HalfAwayFromZero).toString(); }

// A total with two decimals ("1234.5" is "1234.50").
QString vhoTotal(Money total) { return vhoTwoPlaces(Decimal(total)); }

// A line as the import-file screen takes it, from the cells the line shows.
vat_files::VatInvoiceLine vhoFileLine(const QStringList& c)
{
    return {c[DeviceNameCol], ::规格型号处理(c[SummaryCol]), c[UnitCol], c[QuantityCol], c[UnitPriceCol],
            c[AmountCol], c[RateCol], c[TaxCol], c[DeviceCodeCol]};
}

} // namespace

QString VatFileTotalsText(const Decimal& amountIncludingTax, const Decimal& tax)
{
    return QStringLiteral("价税合计：") + vhoTwoPlaces(amountIncludingTax) + QStringLiteral("元     税额：")
           + vhoTwoPlaces(tax) + QStringLiteral("元");
}

bool ReceiptPosting::CheckVatInvoiceLines()
{
    if (int(session_.draft().lines.size()) <= vat_device::kVatInvoiceMaxLines) return true;
    vhoInform(QStringLiteral("增值税发票开票项目最多5行！\r\n请重新选择开票项目！"));
    return false;
}

std::optional<vat_device::VatInvoicePreparation> ReceiptPosting::PrepareVatDeviceInvoice()
{
    const QString typeName = session_.receiptType().name;
    if (!typeName.contains(QStringLiteral("增值税"))) {
        vhoInform(QStringLiteral("【") + typeName + QStringLiteral("】不是增值税票据类型！\r\n请选择增值税票据类型！"), view_,
                  DeskView::InputPlace::ReceiptType);
        return std::nullopt;
    }
    const DeskReceiptPayer& payer = session_.payer();
    const std::array<QString, 4> buyer{session_.draft().payer, payer.taxNumber, payer.address, payer.account};
    // The focus goes to the box of the missing value.
    using Place = DeskView::InputPlace;
    const std::array<Place, 4> buyerPlaces{Place::PayerName, Place::PayerTaxNumber, Place::PayerAddress, Place::PayerAccount};
    const auto buyerMissing = [this, &buyer, &buyerPlaces](int box, const char* text) {
        if (!buyer[size_t(box)].trimmed().isEmpty()) return false;
        vhoInform(QString::fromUtf8(text), view_, buyerPlaces[size_t(box)]);
        return true;
    };
    if (typeName.contains(QStringLiteral("专用发票"))) {
        if (buyerMissing(0, "增值税专用发票必须填写购货人名称！") || buyerMissing(1, "增值税专用发票必须填写购货人纳税识别号！")
            || buyerMissing(2, "增值税专用发票必须填写购货人地址电话！")
            || buyerMissing(3, "增值税专用发票必须填写购货人银行及账号！"))
            return std::nullopt;
    } else if (typeName.contains(QStringLiteral("普通发票"))) {
        if (buyerMissing(0, "增值税普通发票必须填写购货人名称！")) return std::nullopt;
    }
    if (!db().tableExists(vhoServerTable)) {
        vhoInform(QStringLiteral("开票服务器及纳税人信息没有设置！\r\n请先去进行【开票服务器及纳税人设置】！"));
        return std::nullopt;
    }
    const data::receipts::ReceiptDraft& draft = session_.draft();
    for (const data::receipts::DraftLine& line : draft.lines)
        if (line.deviceItemCode.isEmpty()) {
            vhoInform(QStringLiteral("项目【") + line.item
                      + QStringLiteral("】税控商品编码没有设置！\r\n请点击【开票项目设置】按钮进行设置！"));
            return std::nullopt;
        }

    vat_device::VatInvoicePreparation p;
    p.mode = vhoFrontDeskMode;
    p.invoiceType = typeName;
    p.issueDate = session_.issueDate().toString(QStringLiteral("yyyy-MM-dd"));
    p.payee = payer.collector;
    p.checker = payer.issuer;
    p.issuer = payer.issuer;
    p.remark = payer.remark;
    p.buyer = buyer;
    for (const data::receipts::DraftLine& line : draft.lines) {
        const QStringList c = drafts::ShownCells(line);
        p.lines.push_back({c[ItemCol], 规格型号处理(c[SummaryCol]), c[UnitCol], c[QuantityCol], c[NetUnitPriceCol],
                           c[NetAmountCol], c[RateCol], c[TaxCol], c[DeviceCodeCol]});
    }
    p.totalWithTax = vhoTotal(draft.amount());
    p.totalAmount = vhoTotal(draft.difference());
    p.totalTax = vhoTotal(draft.tax());
    p.claimRows = RowsAsPostedOfSession(session_);
    return p;
}

vat_files::VatFileInvoicePreparation ReceiptPosting::PrepareVatFileInvoice() const
{
    vat_files::VatFileInvoicePreparation p;
    p.mode = vhoFrontDeskMode;
    p.officeText = session_.office().entry;
    p.typeText = QStringLiteral("发票类型：") + session_.receiptType().text;
    AddVatFileLines(p, session_.draft().lines);
    const DeskReceiptPayer& payer = session_.payer();
    p.buyer = {session_.draft().payer, payer.taxNumber, payer.address, payer.account, payer.remark};
    p.purpose = {data::receipts::ExportRoad::FrontDesk, RowsAsPostedOfSession(session_), {}};
    return p;
}

void AddVatFileLines(vat_files::VatFileInvoicePreparation& p, const std::vector<data::receipts::DraftLine>& lines)
{
    Decimal amounts, taxes;
    for (const data::receipts::DraftLine& line : lines) {
        p.lines.push_back(vhoFileLine(drafts::ShownCells(line)));
        amounts = amounts.plus(line.amount.value_or(Decimal()));
        taxes = taxes.plus(Decimal(line.tax.value_or(Money())));
    }
    p.totalsText = VatFileTotalsText(amounts, taxes);
}

bool ReceiptPosting::CheckVatInvoiceReply(const QString& bookNo, const QString& number, const QString& result)
{
    if (result == QStringLiteral("发票作废")) {
        MsgBox(QStringLiteral("本次票据打印失败，请重新做【收款确定】操作！"), vb::vbExclamation, vhoTitle);
        view_.enablePrinting(false);
        view_.enableConfirmation(true);
        return false;
    }
    const QVariant id = db().scalar(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {bookNo, number});
    if (!id.isValid()) {
        // The invoice is printed, but there is no receipt to store it on.
        vhoInform(QStringLiteral("打印的发票未做票据入库及领用处理！\r\n请先去做发票入库及领用操作！"));
        view_.enableConfirmation(false);
        view_.enablePrinting(false);
        return false;
    }
    return true;
}

QString ReceiptPosting::规格型号处理(const QString& summary) const { return ::规格型号处理(summary); }
