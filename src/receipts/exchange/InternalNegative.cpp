/*
 * Builds the internal exchange's negative invoice from a receipt key, its source lines and the
 * office's tax table. InternalNegativeLines negates the lines, and InternalNegativeRecord adds the
 * header and sums them. StoreFoundInternalNegative reloads the same inputs for an invoice found
 * after a crash and runs them through the same two steps, so both ways give the same figures.
 */
#include "receipts/exchange/InternalNegative.h"

#include "data/receipts/InvoiceExportClaims.h"
#include "receipts/LineFigures.h"
#include "receipts/exchange/OldReceiptSearch.h"
#include "receipts/vat_files/UnstoredInvoices.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

namespace internal_exchange {

std::vector<NegativeLine> InternalNegativeLines(const std::vector<SourceLine>& sourceLines, const ChargeItemTaxTable& taxes)
{
    std::vector<NegativeLine> lines;
    for (const SourceLine& s : sourceLines) {
        // Looked up even when the line has its own rate, because the settings are returned with
        // the line and may supply its tax account.
        const ChargeItemTax tax = taxes.查找当前税率(s.收费项目代号);
        const Decimal rate = s.税率 ? Decimal(*s.税率) : tax.rate;
        data::receipts::ReceiptLine r;
        r.项目 = s.项目;
        r.摘要 = s.摘要;
        r.单位 = s.单位;
        // The quantity stays positive and the price carries the sign: 3 at 10.00 becomes 3 at
        // -10.00, amount -30.00. A missing quantity counts as 1.
        r.数量 = s.数量.value_or(Money::fromInteger(1));
        r.单价 = -s.单价.value_or(Money());
        r.金额 = -s.金额.value_or(Money());
        r.税率 = Money::fromDecimal(rate, 4, Rounding::HalfAwayFromZero);
        // Stored tax is negated as it stands, so rounding cannot make it differ from what was
        // issued. When missing, it is worked out from the amount, which is already negative.
        r.税额 = s.税额 ? -*s.税额 : 增值税(*r.金额, rate);
        r.不含税单价 = receipt_lines::NetUnitPrice(*r.单价, rate);
        // The amount includes tax: 106.00 with tax 6.00 gives -106.00, -6.00 and a net -100.00.
        r.不含税金额 = *r.金额 - r.税额;
        r.科目代号 = s.科目代号;
        r.应税科目 = s.应税科目.isEmpty() ? tax.taxAccount : s.应税科目;
        r.收费项目代号 = s.收费项目代号;
        r.非日常 = 1;
        lines.push_back({std::move(r), tax});
    }
    return lines;
}

data::receipts::NegativeInvoiceRecord InternalNegativeRecord(const ExchangeReceiptKey& k, const std::vector<SourceLine>& lines,
                                                             const ChargeItemTaxTable& taxes, const NegativeIssue& issue,
                                                             const QString& book, const QString& number, bool printed)
{
    data::receipts::NegativeInvoiceRecord n;
    n.reversedId = k.id;
    n.reversedBook = k.book;
    n.reversedNumber = k.number;
    n.book = book;
    n.number = number;
    n.printed = printed;
    data::receipts::ExchangeReceiptFill& f = n.fill;
    f.payer = k.payer;
    f.address = k.address;
    f.taxNumber = k.taxNumber;
    f.account = k.account;
    f.issueDate = issue.issueDate;
    f.deptCode = issue.deptCode;
    f.payMethod = issue.payMethod;
    f.issuer = issue.issuer;
    f.notPrinted = !printed;
    f.householdId = k.householdId;
    f.parkingRegId = k.parkingRegId;
    f.parkingSpaceId = k.parkingSpaceId;
    f.contractNo = k.contractNo;
    f.officeCode = k.officeCode;
    // Amount and tax are summed from the very lines stored, so header and lines agree. The amount
    // can be dereferenced because InternalNegativeLines sets it on each line.
    for (const NegativeLine& l : InternalNegativeLines(lines, taxes)) {
        f.amount += *l.line.金额;
        f.tax += l.line.税额;
        n.lines.push_back(l.line);
    }
    return n;
}

bool StoreFoundInternalNegative(Db& db, const data::receipts::ExportClaim& claim, const vat_files::FoundFileInvoice& found)
{
    // The road is checked here as well, so a direct call with a claim of another road stores
    // nothing.
    if (claim.purpose.road != data::receipts::ExportRoad::InternalNegative || claim.purpose.receiptIds().size() != 1) return false;
    const std::optional<receipt_exchange::LoadedOldReceipt> old = receipt_exchange::LoadOldReceipt(db, claim.purpose.receiptIds().front());
    if (!old) return false;
    ExchangeReceiptKey k;
    k.id = old->id;
    k.book = old->book;
    k.number = old->number;
    k.payer = old->payer;
    k.address = old->address;
    k.taxNumber = old->taxNumber;
    k.account = old->account;
    k.householdId = old->householdId;
    k.parkingRegId = old->parkingRegId;
    k.parkingSpaceId = old->parkingSpaceId;
    k.contractNo = old->contractNo;
    k.officeCode = old->officeCode;
    const ReceiptLines read = ReadReceiptLines(db, old->book, old->number);
    // The rates of the office the invoice was exported under, as the screen's were.
    ChargeItemTaxTable taxes;
    // Must be filled before the record is built, since lines without a stored rate or tax account
    // take theirs from this table.
    taxes.收费项目设置刷新(db, OfficeCodeOf(claim.officeText));
    // The pay method comes from the receipt's lines as read, the issuer from the claim's holder,
    // and the date from the found invoice.
    const NegativeIssue issue{found.issueDate, currentUser().gDeptCode, read.payMethod, claim.act.holder.by.trimmed()};
    data::receipts::NegativeInvoiceRecord record =
        InternalNegativeRecord(k, read.lines, taxes, issue, found.book, found.number, true);
    record.exportClaimId = claim.id;
    return data::receipts::RecordNegativeInvoice(db, record).status != data::receipts::NegativeStatus::NumberTaken;
}

} // namespace internal_exchange
