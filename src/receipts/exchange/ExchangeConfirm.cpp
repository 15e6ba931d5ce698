// The exchange screen's confirmation: negative invoices, the new receipt and the marks, printed
// through the print screens or recorded by hand, stored through the receipts' owner.
#include "platform/FlexGrid.h"
#include "receipts/exchange/frm内部凭证换税控发票处理.h"

#include "data/receipts/InternalExchange.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "receipts/LineFigures.h"
#include "receipts/custom/ModelSizeText.h"
#include "receipts/exchange/InternalNegative.h"
#include "shell/Globals.h"

#include <stdexcept>


namespace {

// Two places with halves away from zero: 0.06 stays 0.06, while 0.065 becomes 0.07.
QString exchRate(const Decimal& rate) { return rate.rescaled(2, Rounding::HalfAwayFromZero).toString(); }

QString exchTotals(Money amount, Money tax)
{
    return QStringLiteral("价税合计：") + amount.toString() + QStringLiteral("元     税额：") + tax.toString() + QStringLiteral("元");
}

QString exchBookNumber(const QString& book, const QString& number) { return book + QLatin1Char(' ') + number; }

} // namespace

// Copies the invoice lines into the form the receipt tables take. The store of the exchange and
// the custom print both use it, so the printed and the recorded lines come from one source.
std::vector<data::receipts::ReceiptLine> frm内部凭证换税控发票处理::newInvoiceLines() const
{
    std::vector<data::receipts::ReceiptLine> lines;
    for (const internal_exchange::InvoiceLine& l : invoice_.lines()) {
        data::receipts::ReceiptLine r;
        r.项目 = l.item;
        r.摘要 = l.summary;
        r.单位 = l.unit;
        r.数量 = l.quantity;
        r.单价 = l.unitPrice;
        r.金额 = l.amount;
        // The rate stays a fraction here, kept to four places: 6 % is stored as 0.0600, not as 6.
        r.税率 = Money::fromDecimal(l.rate, 4, Rounding::HalfAwayFromZero);
        r.税额 = l.tax;
        r.不含税单价 = l.netUnitPrice;
        r.不含税金额 = l.netAmount;
        r.科目代号 = l.account;
        r.应税科目 = l.taxAccount;
        r.收费项目代号 = l.chargeItemCode;
        r.非日常 = 1;
        lines.push_back(std::move(r));
    }
    return lines;
}

std::vector<frm内部凭证换税控发票处理::NegativeLine> frm内部凭证换税控发票处理::negativeLines(const Listed& listed) const
{
    return internal_exchange::InternalNegativeLines(listed.lines, taxes_);
}

// Gathers the head of the new receipt from the buyer boxes, the signed-in user and the invoice
// totals. It reads the screen at the moment of the call, so a retry takes what is shown then.
data::receipts::ExchangeReceiptFill frm内部凭证换税控发票处理::newFill(bool notPrinted) const
{
    data::receipts::ExchangeReceiptFill f;
    f.payer = Text7[0]->text();
    f.taxNumber = Text7[1]->text();
    f.address = Text7[2]->text();
    f.account = Text7[3]->text();
    f.issueDate = DTPicker3->date();
    f.deptCode = currentUser().gDeptCode;
    f.payMethod = ShownPaymentMethod;
    f.issuer = currentUser().gUserName.trimmed();
    f.notPrinted = notPrinted;
    if (!listed_.empty()) {
        // The household, parking, contract and office keys come from the first listed receipt;
        // with an empty list they keep their defaults.
        const internal_exchange::ExchangeReceiptKey& k = listed_.front().found.key;
        f.householdId = k.householdId;
        f.parkingRegId = k.parkingRegId;
        f.parkingSpaceId = k.parkingSpaceId;
        f.contractNo = k.contractNo;
        f.officeCode = k.officeCode;
    }
    f.amount = invoice_.totalAmount();
    f.tax = invoice_.totalTax();
    return f;
}

data::receipts::NegativeInvoiceRecord frm内部凭证换税控发票处理::negativeRecord(const Listed& listed, const QString& book,
                                                                               const QString& number, bool printed) const
{
    // Date, department, payment method and issuer come from the same places as in newFill, so a
    // negative and the new receipt agree on them.
    const internal_exchange::NegativeIssue issue{DTPicker3->date(), currentUser().gDeptCode, ShownPaymentMethod,
                                                 currentUser().gUserName.trimmed()};
    return internal_exchange::InternalNegativeRecord(listed.found.key, listed.lines, taxes_, issue, book, number, printed);
}

vat_files::VatFileInvoicePreparation frm内部凭证换税控发票处理::negativePreparation(const Listed& listed) const
{
    vat_files::VatFileInvoicePreparation p;
    p.mode = vat_files::kModeInternalExchange;
    p.officeText = Combo6->Text();
    p.titleText = QStringLiteral("换票负发票打印");
    p.cancelAllowed = false;
    // Names this one receipt, since each negative invoice reverses a single receipt;
    // newPreparation names all listed receipts together.
    p.purpose = {data::receipts::ExportRoad::InternalNegative, data::receipts::ReceiptsToExchange({listed.found.key.id}, true), {}};
    p.buyer = {Text7[0]->text(), Text7[1]->text(), Text7[2]->text(), Text7[3]->text(), Text7[4]->text()};
    Money amount, tax;
    // Quantity, unit price and amount are dereferenced below, so each line handed back by
    // InternalNegativeLines must hold all three.
    for (const NegativeLine& l : negativeLines(listed)) {
        // The file engine takes price and amount including tax.
        p.lines.push_back({l.tax.SKXM, 规格型号处理(l.line.摘要), l.line.单位, Decimal(*l.line.数量).toPlainString(),
                           l.line.单价->format(2), l.line.金额->format(2), exchRate(Decimal(l.line.税率)), l.line.税额.toString(),
                           l.tax.SKDH});
        amount += *l.line.金额;
        tax += l.line.税额;
    }
    p.totalsText = exchTotals(amount, tax);
    return p;
}

vat_files::VatFileInvoicePreparation frm内部凭证换税控发票处理::newPreparation() const
{
    vat_files::VatFileInvoicePreparation p;
    p.mode = vat_files::kModeInternalExchange;
    p.officeText = Combo6->Text();
    p.titleText = QStringLiteral("换票新发票打印");
    p.cancelAllowed = false;
    std::vector<qint64> ids;
    for (const Listed& l : listed_) ids.push_back(l.found.key.id);
    // The one new invoice stands for all listed receipts, so all their ids go along with the
    // print.
    p.purpose = {data::receipts::ExportRoad::InternalNew, data::receipts::ReceiptsToExchange(ids, false), {}};
    p.buyer = {Text7[0]->text(), Text7[1]->text(), Text7[2]->text(), Text7[3]->text(), Text7[4]->text()};
    for (const internal_exchange::InvoiceLine& l : invoice_.lines())
        p.lines.push_back({l.SKXM, 规格型号处理(l.summary), l.unit, l.quantityText(), l.unitPrice.toString(), l.amount.toString(),
                           exchRate(l.rate), l.tax.toString(), l.SKDH});
    p.totalsText = exchTotals(invoice_.totalAmount(), invoice_.totalTax());
    return p;
}

// Chooses the printing road by the class of the chosen type: below SelfNumberedFormat the tax file
// screen, from there up the custom receipt print. The same boundary picks the receipt kind in
// exchangePrinted, so the two must move together.
internal_exchange::IssuedPrint frm内部凭证换税控发票处理::printNewInvoice()
{
    if (chosenTypeClass() < SelfNumberedFormat) return printers_->printVatFile(this, newPreparation());
    InternalExchangeReceiptValues v;
    // Keeps what follows the first blank: "A B C" gives "B C", and a text without a blank gives an
    // empty one.
    v.Combo2 = Combo2->Text().section(' ', 1);
    v.Text7_0 = Text7[0]->text();
    v.lines = newInvoiceLines();
    // Only a BookFormat type passes its full combo text; other custom formats pass an empty one.
    return printers_->printCustom({chosenTypeClass() == BookFormat ? Combo2->Text() : QString(), v});
}

// Removes the taken receipts from the list, names them together with the invoices to be voided,
// then renumbers the grid and rebuilds the invoice from the rows left. Negatives issued for these
// rows must be stored before the call, because the rows hold them.
void frm内部凭证换税控发票处理::dropTaken(const std::vector<data::receipts::TakenReceipt>& taken, const QStringList& toVoid)
{
    QStringList names;
    for (const data::receipts::TakenReceipt& t : taken) {
        names << exchBookNumber(t.book, t.number);
        for (size_t i = 0; i < listed_.size(); ++i)
            if (listed_[i].found.key.id == t.id) {
                // Grid row 0 is the header, so listed_[i] is shown in row i + 1. Both are removed
                // together, or later rows would be matched with the wrong receipt.
                listed_.erase(listed_.begin() + qsizetype(i));
                MSFlexGrid2->removeItem(int(i) + 1);
                // The erase shifts the later elements, so the search ends here.
                break;
            }
    }
    QString text = QStringLiteral("下列票据已被换票、作废或退票，请重新选择：\n") + names.join('\n');
    if (!toVoid.isEmpty()) text += QStringLiteral("\n\n下列已开具的发票请作废：\n") + toVoid.join('\n');
    MsgBox(text);
    MSFlexGrid2_Scroll();
    if (MSFlexGrid2->rows() < 2) MSFlexGrid2->setRows(1);
    // Closes the gaps in the running numbers: after the second of three rows goes, 1 and 3 become
    // 1 and 2.
    for (int r = 1; r < MSFlexGrid2->rows(); ++r) MSFlexGrid2->setTextMatrix(r, LcNo, QString::number(r));
    // Has to follow the removals, as the invoice would otherwise still contain the amounts of the
    // dropped receipts.
    rebuildInvoice();
    // With no receipt left there is nothing to confirm, so the buttons are disabled and the first
    // buyer box is emptied; otherwise the remaining lines go through the settings test again.
    if (listed_.empty()) {
        for (QPushButton* b : {Command2, Command4, Command5}) b->setEnabled(false);
        Text7[0]->clear();
    } else {
        settingsTest();
    }
}

// Checks the listed receipts against the database. True means the caller must stop, either because
// rows were dropped or because a negative of a taken receipt could not be stored. Receipts that
// were merely reversed are changed in place and do not stop the exchange.
bool frm内部凭证换税控发票处理::takenAway()
{
    std::vector<qint64> ids;
    for (const Listed& l : listed_) ids.push_back(l.found.key.id);
    std::vector<data::receipts::TakenReceipt> taken;
    for (const data::receipts::ExchangeReceiptState& s : data::receipts::ExchangeReceiptsTaken(db(), ids)) {
        if (s.taken) {
            // Collected first and dropped at the end, so that listed_ keeps its positions while
            // the loops run over it.
            taken.push_back({s.id, s.book, s.number});
            continue;
        }
        // Reversed meanwhile (or by this screen's own negative invoice): no second one. A row whose
        // negative is issued keeps its mark, so that the negative is stored (void when a second one).
        for (size_t i = 0; i < listed_.size(); ++i)
            if (listed_[i].found.key.id == s.id && !listed_[i].negative.issued()) {
                Listed& l = listed_[i];
                // The row stays in the exchange: reversed still reports it as reversed when the
                // exchange is recorded, while the cleared mark keeps a second negative from being
                // made.
                l.reversed = true;
                l.marked = false;
                l.negBook.clear();
                l.negNumber.clear();
                MSFlexGrid2->setCellPicture(int(i) + 1, LcMark, QPixmap());
                MSFlexGrid2->setTextMatrix(int(i) + 1, LcMark, QStringLiteral("已红冲"));
                showNegative(int(i) + 1);
            }
    }
    // Rows that were only reversed do not count as taken, so the exchange goes on with them.
    if (taken.empty()) return false;
    // A negative issued for a receipt taken meanwhile is stored before its row goes, as an issued
    // invoice always is, and named to be voided; while it cannot be stored, nothing goes.
    QStringList toVoid;
    for (const data::receipts::TakenReceipt& t : taken)
        for (Listed& l : listed_) {
            if (l.found.key.id != t.id || !l.negative.issued()) continue;
            QStringList secondReversal;   // named below in any case
            // An already stored negative is not stored again. On failure the return comes before
            // dropTaken, so the row keeps its issued invoice for the next attempt.
            if (!l.negativeStored && !storeNegative(l, secondReversal)) return true;
            toVoid << exchBookNumber(l.negative.book, l.negative.number);
        }
    dropTaken(taken, toVoid);
    return true;
}

// Runs the checks from cheap to costly: type chosen, question answered, number entered or printer
// ready, negative numbers given, receipts still free. Then it records by hand or prints. Each
// refusal before the database check returns with the list unchanged.
void frm内部凭证换税控发票处理::Command5_Click()
{
    RunHandler([this] {
        // A negative class means no usable type is chosen; the comparisons with SelfNumberedFormat
        // further on rely on this having been ruled out.
        if (chosenTypeClass() < 0) {
            MsgBox(QStringLiteral("请确定票据类型"));
            return;
        }
        if (MsgBox(QStringLiteral("确认要对列表中的票据换成一张票据？"), vb::vbYesNo) != vb::vbYes) return;
        const bool notPrinted = Check1->isChecked();
        if (notPrinted) {
            if (Text3->text().trimmed().isEmpty()) {
                MsgBox(QStringLiteral("请输入新发票的编号"));
                return;
            }
        } else if (MsgBox(QStringLiteral("请确认增票打印是否已经准备好，一旦开始打印增票，其进程无法中止的。\n\n是否继续？"), vb::vbYesNo) !=
                   vb::vbYes) {
            return;
        }
        if (listed_.empty()) return;
        // Numbers typed by hand matter only when nothing is printed; a printed invoice brings its
        // own number back.
        if (notPrinted)
            for (int r = 1; r <= int(listed_.size()); ++r) {
                const Listed& l = listed_[size_t(r - 1)];
                if (!l.marked) continue;
                if (l.negNumber.isEmpty()) {
                    MsgBox(QStringLiteral("请输入对应的退票负票号码\n\n合计税额\n票据检索"));
                    // Moves to the cell of the missing number and runs the grid's click handler on
                    // it, as if the user had clicked there.
                    MSFlexGrid2->setRow(r);
                    MSFlexGrid2->setCol(LcNegBook);
                    MSFlexGrid2_Click();
                    return;
                }
                // Book and number are compared together, so the same number in another book is
                // accepted.
                if (l.negNumber == Text3->text() && l.negBook == Combo3->Text()) {
                    MsgBox(QStringLiteral("您所选择的负票与新票据的编号一致，请核对！"));
                    return;
                }
            }
        // Rows exchanged, void or refunded meanwhile are named and dropped before anything is printed.
        // A held new invoice is stored with the rows it was printed for: its store names them.
        if (!newIssued_.issued() && takenAway()) return;
        if (notPrinted) exchangeNotPrinted();
        else exchangePrinted();
    });
    // What the screen shows once a store failed is what its retry takes.
    if (heldInvoice()) held_->keep();
}

// Records an exchange whose numbers were typed in. The new receipt, its lines, the listed receipts
// and the negatives go to the store in one record, and since nothing was issued by a printer, no
// invoice has to be held when it is refused.
void frm内部凭证换税控发票处理::exchangeNotPrinted()
{
    // A self-numbered format of another department (or none) has no code to number under.
    if (chosenTypeClass() == SelfNumberedFormat && Combo3->Text().isEmpty()) {
        MsgBox(QStringLiteral("没有找到自定义票据格式设置"));
        return;
    }
    data::receipts::InternalExchangeRecord r;
    r.kind = chosenTypeClass() == SelfNumberedFormat ? data::receipts::NewReceiptKind::SelfNumbered
                                                     : data::receipts::NewReceiptKind::BookNumber;
    r.book = Combo3->Text();
    r.number = Text3->text();
    r.fill = newFill(true);
    r.lines = newInvoiceLines();
    r.exchangeDate = DTPicker3->date();
    for (int row = 1; row <= int(listed_.size()); ++row) {
        const Listed& l = listed_[size_t(row - 1)];
        // The flag tells the store that the receipt is reversed, by a negative of this exchange or
        // by an earlier one. Only a marked row also adds a negative record.
        r.listed.push_back({l.found.key.id, isMarked(row) || l.reversed});
        if (isMarked(row))
            r.negatives.push_back(negativeRecord(l, l.negBook, l.negNumber, false));
    }
    const data::receipts::InternalExchangeResult result = data::receipts::RecordInternalExchange(db(), r);
    switch (result.status) {
    // The rows and entries stay, so the exchange can be confirmed again under another number.
    case data::receipts::ExchangeStatus::NumberTaken:
        MsgBox(QStringLiteral("票据【") + exchBookNumber(result.book, result.number) + QStringLiteral("】已被使用，换票处理失败，请核对！"));
        if (Combo3->ListIndex() >= 0) Combo3_Click();
        return;
    // No invoice was issued on this road, so there is none to name for voiding.
    case data::receipts::ExchangeStatus::ReceiptsTaken: dropTaken(result.taken, {}); return;
    case data::receipts::ExchangeStatus::Exchanged: exchangeDone(); return;
    }
}

// Prints and stores the negatives one by one, then prints the new invoice and records the
// exchange. It can be entered again after a failure: stored negatives are skipped, and issued but
// unstored invoices are stored without being printed a second time.
void frm内部凭证换税控发票处理::exchangePrinted()
{
    QStringList toVoid;
    bool anyNegative = false;
    // Exchanged, voided, refunded or reversed meanwhile: nothing was exported for them; the rows are
    // read again, named and dropped.
    const auto takenMeanwhile = [&] {
        // These negatives are already stored and toVoid ends with this run, so they are named
        // before the list is read again.
        if (!toVoid.isEmpty()) MsgBox(QStringLiteral("下列已开具的发票请作废：\n") + toVoid.join('\n'));
        takenAway();
    };
    for (int row = 1; row <= int(listed_.size()); ++row) {
        Listed& l = listed_[size_t(row - 1)];
        if (!isMarked(row) || l.negativeStored) continue;
        // A negative still held from an earlier attempt is kept as it is; printing again would
        // issue a second invoice for the same receipt.
        if (!l.negative.issued()) l.negative = printers_->printVatFile(this, negativePreparation(l));
        if (!l.negative.taken.empty()) {
            // Emptied so that the refused print leaves nothing behind on the row for a later
            // attempt.
            l.negative = {};
            return takenMeanwhile();
        }
        if (!l.negative.issued()) continue;
        // Stops before the new invoice is printed. The unstored negative stays on its row, where
        // heldInvoice finds it.
        if (!storeNegative(l, toVoid)) return;
        anyNegative = true;
    }
    // A new invoice left from a failed store is taken up here instead of being printed again.
    if (!newIssued_.issued()) newIssued_ = printNewInvoice();
    if (!newIssued_.taken.empty()) {
        newIssued_ = {};
        return takenMeanwhile();
    }
    if (!newIssued_.issued()) {
        if (!toVoid.isEmpty()) MsgBox(QStringLiteral("下列已开具的发票请作废：\n") + toVoid.join('\n'));
        // Once negatives were stored in this run the screen is cleared even without a new invoice;
        // otherwise the list stays as it was for another try.
        if (anyNegative) exchangeDone();
        return;
    }
    data::receipts::InternalExchangeResult result;
    try {
        data::receipts::InternalExchangeRecord r;
        r.kind = chosenTypeClass() >= SelfNumberedFormat ? data::receipts::NewReceiptKind::CustomPrinted
                                                         : data::receipts::NewReceiptKind::BookNumber;
        r.book = newIssued_.book;
        r.number = newIssued_.number;
        r.printed = true;
        r.fill = newFill(false);
        r.lines = newInvoiceLines();
        r.exchangeDate = DTPicker3->date();
        // Passes on the claim that came back with the print, so the record is tied to that export.
        r.exportClaimId = newIssued_.exportClaimId;
        for (int row = 1; row <= int(listed_.size()); ++row) {
            const Listed& l = listed_[size_t(row - 1)];
            // A negative stored in this run or in an earlier attempt counts as a reversal too,
            // whatever the mark shows now.
            r.listed.push_back({l.found.key.id, isMarked(row) || l.reversed || l.negativeStored});
        }
        result = data::receipts::RecordInternalExchange(db(), r);
        // Thrown to share the handler below: for an invoice already issued, a taken number is a
        // failed store like any other, and newIssued_ stays set for the retry.
        if (result.status == data::receipts::ExchangeStatus::NumberTaken) throw std::runtime_error("票据已被使用");
    } catch (const std::exception& e) {
        MsgBox(internal_exchange::IssuedNotStoredText(newIssued_, e, QStringLiteral("换票确定")));
        return;
    }
    // The copy keeps book and number for the message below, while clearing newIssued_ ends the
    // hold that heldInvoice reports.
    const internal_exchange::IssuedPrint issued = newIssued_;
    newIssued_ = {};
    if (result.status == data::receipts::ExchangeStatus::ReceiptsTaken) {
        // The receipts it was to replace are gone, so the new invoice joins those to be voided.
        toVoid << exchBookNumber(issued.book, issued.number);
        dropTaken(result.taken, toVoid);
        return;
    }
    if (!toVoid.isEmpty()) MsgBox(QStringLiteral("下列已开具的发票请作废：\n") + toVoid.join('\n'));
    exchangeDone();
}

// Stores one issued negative and returns false, after a message, when that fails; the row then
// still counts as holding an unstored invoice.
bool frm内部凭证换税控发票处理::storeNegative(Listed& l, QStringList& toVoid)
{
    // Stored as it comes back, in its own transaction: an issued invoice is never lost.
    try {
        data::receipts::NegativeInvoiceRecord record = negativeRecord(l, l.negative.book, l.negative.number, true);
        record.exportClaimId = l.negative.exportClaimId;
        const data::receipts::NegativeResult stored = data::receipts::RecordNegativeInvoice(db(), record);
        if (stored.status == data::receipts::NegativeStatus::NumberTaken) throw std::runtime_error("票据已被使用");
        // Not a failure: the receipt already had a reversal, so this invoice is named for voiding
        // and its row still becomes stored.
        if (stored.status == data::receipts::NegativeStatus::AlreadyReversed) toVoid << exchBookNumber(l.negative.book, l.negative.number);
    } catch (const std::exception& e) {
        MsgBox(internal_exchange::IssuedNotStoredText(l.negative, e, QStringLiteral("换票确定")));
        return false;
    }
    l.negativeStored = true;
    return true;
}

// Finds an invoice that is issued but not stored, negatives before the new one, as they are
// printed in that order. The pointer leads into listed_ or newIssued_, so it must not be used
// after either changes.
const internal_exchange::IssuedPrint* frm内部凭证换税控发票处理::heldInvoice() const
{
    for (const Listed& l : listed_)
        if (l.negative.issued() && !l.negativeStored) return &l.negative;
    return newIssued_.issued() ? &newIssued_ : nullptr;
}

// Returns false without touching anything when no invoice is held; otherwise it puts the held
// state back and asks for the store to be repeated.
bool frm内部凭证换税控发票处理::unsavedInvoiceKept()
{
    const internal_exchange::IssuedPrint* unsaved = heldInvoice();
    if (!unsaved) return false;
    held_->putBack();
    MsgBox(internal_exchange::IssuedNotStoredText(*unsaved, QStringLiteral("换票确定")));
    return true;
}

// Empties grid, list and invoice together, as they describe the same receipts. Call it only when
// no issued invoice still needs storing, because listed_ and newIssued_ are what hold one.
void frm内部凭证换税控发票处理::exchangeDone()
{
    MSFlexGrid2_Scroll();
    // Leaves the header row alone.
    MSFlexGrid2->setRows(1);
    listed_.clear();
    invoice_.clear();
    newIssued_ = {};
    清空新票据信息();
    清空原票据信息();
    if (Combo3->ListIndex() >= 0) Combo3_Click();
    for (QPushButton* b : {Command2, Command4, Command5}) b->setEnabled(false);
    Text3->clear();
}
