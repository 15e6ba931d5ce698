// The receipt exchange's confirmation. Without printing, the negative invoice, the new receipts and
// the mark on the old receipt land in one transaction. Printed, every invoice is stored in its own
// transaction as its print screen hands it back (an issued invoice is never lost), a stopped run
// is taken up again without printing twice, and the old receipt is marked last.
#include "platform/FlexGrid.h"
#include "receipts/exchange/frm票据调换处理.h"

#include "data/receipts/InternalExchange.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "receipts/vat_device/PrintRoute.h"
#include "platform/db/Transaction.h"
#include "receipts/exchange/FoundNewReceipt.h"
#include "receipts/exchange/FoundReversal.h"
#include "data/invoices/RequestSerialData.h"
#include "shell/Globals.h"

#include <algorithm>
#include <stdexcept>

using namespace receipt_exchange;
using internal_exchange::IssuedPrint;

namespace {

void rxcNotice(const QString& text) { MsgBox(text, vb::vbInformation, "系统提示"); }

QString rxcBookNumber(const QString& book, const QString& number) { return book + QLatin1Char(' ') + number; }

ErrorBox rxcErrorBox() { return ErrorBox::codeAndDescription("系统提示"); }

// The device's answer applied or settled meanwhile: the invoice is stored or voided already.
const char* const kAnswerTaken = "该发票的开具结果已由他人保存或已作废";

} // namespace

// Gathers the header values that new and negative records share; the buyer's data come in as
// arguments because they differ between the two. Amount and tax are not set here: 保存新票据 adds them
// up from its lines.
data::receipts::ExchangeReceiptFill frm票据调换处理::exchangeFill(const QString& payer, const QString& address, const QString& account,
                                                                  const QString& taxNumber) const
{
    data::receipts::ExchangeReceiptFill f;
    f.payer = payer;
    f.address = address;
    f.account = account;
    f.taxNumber = taxNumber;
    const std::optional<QDateTime> date = parseVbDate(Text3[5]->text());
    f.issueDate = date ? date->date() : Today();
    f.deptCode = currentUser().gDeptCode;
    f.payMethod = OldReceipt ? OldReceipt->payMethod : QString();
    f.issuer = currentUser().gUserName;
    f.notPrinted = Check4->isChecked();
    f.householdId = Text3Tag[0];
    f.parkingRegId = Text3Tag[1];
    f.parkingSpaceId = Text3Tag[2];
    f.officeCode = Text3Tag[3];
    f.contractNo = Text3Tag[4];
    return f;
}

// Builds the record from Issuing, which the caller must have filled from the entry through
// IssuingReceiptOf, and from OldReceipt, which must be set. Amount and tax are summed from the
// lines in the same pass, so the header follows the lines: 60.00 and 40.00 give 100.00.
data::receipts::ExchangeReceiptRecord frm票据调换处理::保存新票据(bool printed) const
{
    data::receipts::ExchangeReceiptRecord r{Issuing.NewBook, Issuing.NewNumber, printed,
                                            exchangeFill(Issuing.NewPayer, Issuing.NewAddress, Issuing.NewAccount, Issuing.NewTaxNo),
                                            OldReceipt->book, OldReceipt->number, {}};
    for (const InvoiceLine& l : Issuing.NewReceiptLines) {
        r.lines.push_back(ReceiptLineOf(l));
        r.fill.amount += l.金额.value_or(Money());
        r.fill.tax += l.税额;
    }
    return r;
}

// Reads NegativeInvoiceLines as it stands, so NegativeLinesOf must have filled it for the current
// OldReceipt before this is called; the buyer is the old receipt's, not the one of the new
// receipts.
data::receipts::NegativeInvoiceRecord frm票据调换处理::负票保存(const QString& book, const QString& number, bool printed) const
{
    return NegativeRecordOf(*OldReceipt, exchangeFill(OldReceipt->payer, OldReceipt->address, OldReceipt->account, OldReceipt->taxNumber),
                            NegativeInvoiceLines, book, number, printed);
}

ExchangePrintValues frm票据调换处理::printValues() const
{
    return {Combo4->Text(), Combo2->Text(), Combo6->Text(), Text3[5]->text(), currentUser().gUserName};
}

// Prints the negative invoice by the chosen route and keeps it in negativeIssued_ until
// storeNegative has saved it; nothing is stored here. A voided device print comes back as an empty
// result, which stops exchangePrinted before any store.
IssuedPrint frm票据调换处理::负票处理(bool device)
{
    // Filled before the early return below, because storeNegative writes these lines on a retry
    // too.
    NegativeInvoiceLines = NegativeLinesOf(OldReceipt->lines);
    // Printed before and not stored yet: the retry stores that one.
    if (negativeIssued_.issued()) return negativeIssued_;
    ReversedReceipt old;
    old.buyer = {OldReceipt->payer, OldReceipt->taxNumber, OldReceipt->address, OldReceipt->account};
    old.remark = Text3[21]->text();
    old.book = OldReceipt->book;
    old.number = OldReceipt->number;
    old.total = OldLineAmountShown(OldReceipt->total);
    old.tax = OldLineAmountShown(OldReceipt->tax);
    old.income = OldLineAmountShown(OldReceipt->income());
    IssuedPrint printed;
    if (device) {
        // The device knows the invoice by the code it issued it under (checked before printing).
        old.reversedCode = data::invoices::IssuedInvoiceCode(db(), old.book, old.number).value_or(QString());
        vat_device::VatInvoicePreparation p = NegativeDevicePreparation(NegativeInvoiceLines, old, printValues());
        p.claimRows = data::receipts::ReceiptsToExchange({OldReceipt->id}, true);
        printed = printers_->printVatDevice(this, p);
        if (printed.issued() && printed.voided()) {
            MsgBox("本次负票打印失败，请重新做【确定/打印】操作！", vb::vbExclamation, "系统提示");
            NegativePrinted = false;
            return {};
        }
    } else {
        vat_files::VatFileInvoicePreparation p = NegativeFilePreparation(NegativeInvoiceLines, old, printValues());
        p.purpose = {data::receipts::ExportRoad::ExchangeNegative, data::receipts::ReceiptsToExchange({OldReceipt->id}, true), {}};
        printed = printers_->printVatFile(this, p);
    }
    if (!printed.issued()) return printed;   // nothing issued, or what was taken meanwhile
    NegativePrinted = true;
    // Kept in a member before any store is tried: if the store fails, the next confirmation finds
    // the invoice here and saves it instead of printing a second one.
    negativeIssued_ = printed;
    if (printed.unrecorded) unrecorded_.push_back(*printed.unrecorded);
    return printed;
}

// ---- Checks ----

std::optional<IssuedPrint> frm票据调换处理::heldInvoice() const
{
    // The negative comes first, as it is printed and stored before the new receipts. An entry
    // counts as held between issued and stored, and only its book, number and receipt ID are
    // passed on, to name it in a message.
    if (negativeIssued_.issued()) return negativeIssued_;
    for (const NewReceiptEntry& e : MSFlexGrid3)
        if (e.issued && !e.stored) return IssuedPrint{e.book, e.number, e.receiptId, {}};
    return std::nullopt;
}

// True tells the caller that an invoice is issued but not stored yet; its old receipt is selected
// again and the user is shown which invoice it is.
bool frm票据调换处理::unsavedInvoiceKept()
{
    const std::optional<IssuedPrint> unsaved = heldInvoice();
    if (!unsaved) return false;
    held_->putBack();
    // The selected node is the old receipt the invoice was issued for.
    if (OldReceipt) TreeView1->setSelectedNode(TreeView1->findNode("P" + QString::number(OldReceipt->id)));
    rxcNotice(internal_exchange::IssuedNotStoredText(*unsaved, QStringLiteral("确定/打印")));
    return true;
}

// Refuses on the device route what could not be printed, before a first invoice goes out; the file
// route passes at once. Issued new receipts skip the line limit and an issued negative skips the
// code lookup, since they only remain to be stored.
bool frm票据调换处理::printChecksPass(bool device, bool negative)
{
    if (!device) return true;
    // The device takes five lines at most; refused here, before anything is printed.
    if (negative) {
        if (!TypeNameOf(Combo2->Text()).contains("增值税")) {
            rxcNotice("负票打印，请选择增值税票据类型！");
            return false;
        }
        if (OldReceipt->lines.size() > size_t(vat_device::kVatInvoiceMaxLines)) {
            rxcNotice("原票据开票项目超过5行，增值税发票开票项目最多5行，不能开具负票！");
            return false;
        }
        // The device reverses an invoice by the code it issued it under; without it nothing is sent.
        if (!negativeIssued_.issued()) {
            std::optional<QString> code;
            if (!RunHandler([&] { code = data::invoices::IssuedInvoiceCode(db(), OldReceipt->book, OldReceipt->number); }, rxcErrorBox()))
                return false;
            if (!code) {
                rxcNotice("原发票【" + rxcBookNumber(OldReceipt->book, OldReceipt->number) +
                          "】在发票请求流水号中没有税控设备开具的发票代码，不能开具负票！\n请核对该发票是否由税控设备开具。");
                return false;
            }
        }
    }
    for (size_t i = 0; i < MSFlexGrid3.size(); ++i)
        if (!MSFlexGrid3[i].issued && MSFlexGrid3[i].lines.size() > size_t(vat_device::kVatInvoiceMaxLines)) {
            rxcNotice("第【" + QString::number(i + 1) + "】份票据开票项目超过5行，增值税发票开票项目最多5行！");
            return false;
        }
    return true;
}

// Reads the old receipt's state again just before printing; true means stop. That covers a receipt
// taken by someone else and a failed read, where the state is unknown. The negative flag goes both
// ways: it is cleared when another workstation has already reversed the receipt, so the caller
// skips the negative print.
bool frm票据调换处理::oldTakenBeforePrint(bool& negative)
{
    std::vector<data::receipts::ExchangeReceiptState> states;
    if (!RunHandler([&] { states = data::receipts::ExchangeReceiptsTaken(db(), {OldReceipt->id}); }, rxcErrorBox())) return true;
    for (const data::receipts::ExchangeReceiptState& s : states) {
        if (s.taken) {
            if (negativeIssued_.issued() || negativeStored_.issued() ||
                std::any_of(MSFlexGrid3.begin(), MSFlexGrid3.end(), [](const NewReceiptEntry& e) { return e.issued; })) {
                // What this run issued is stored before the exchange goes, as an issued invoice
                // always is, and named to be voided; while it cannot be stored, nothing goes.
                if (const IssuedPrint held = negativeIssued_; held.issued() && !storeNegative(held)) return true;
                // A store that fails leaves its entry unstored and ends here with the entries
                // still on the screen, so another click can go on from it.
                for (NewReceiptEntry& e : MSFlexGrid3)
                    if (e.issued && !e.stored && !storeIssued(e)) return true;
                takenAfterIssue();
            } else {
                rxcNotice("下列票据已被换票、作废或退票，请重新选择：\n" + rxcBookNumber(s.book, s.number));
            }
            return true;
        }
        // Reversed meanwhile by another workstation: no second negative; the mark takes that one.
        // A negative already issued is stored all the same (void, and named to be voided).
        if (s.reversed && negative && !negativeIssued_.issued()) {
            std::optional<LoadedOldReceipt> again;
            if (!RunHandler([&] { again = LoadOldReceipt(db(), OldReceipt->id); }, rxcErrorBox())) return true;
            if (again && again->reversal) {
                LoadedReversal = again->reversal;
                Check5->setChecked(false);
                Check5->setEnabled(false);
                Check5_Click();
                negative = false;
            }
        }
    }
    return false;
}

// ---- The two routes ----

void frm票据调换处理::Command4_Click()
{
    // confirmExchange returns from many places, so the check for an unstored invoice stands after
    // the call and covers each of them.
    confirmExchange();
    // What the screen shows once a store failed is what its retry takes.
    if (heldInvoice()) held_->keep();
}

// Checks the stored entries against the old receipt, asks for confirmation and then takes one of
// two routes. These checks come before the first print or write, so a refusal here costs no
// invoice number.
void frm票据调换处理::confirmExchange()
{
    if (MSFlexGrid3.empty()) {
        rxcNotice("换票票据信息尚未建立，请点击【下一张】按钮！");
        return;
    }
    if (NewLines.empty()) {
        rxcNotice("请点击【上一张】按钮，显示信票据信息！");
        return;
    }
    if (!OldReceipt) return;
    // Gross totals must agree to the cent: receipts of 60.00 and 40.00 pass for an old total of
    // 100.00, 60.00 and 39.99 do not. An old receipt without a total counts as 0.00.
    if (StoreTotals(MSFlexGrid3).total != OldLineAmountShown(OldReceipt->total)) {
        rxcNotice("所换票据价税金额合计不等于原票据价税金额合计，请核对！");
        return;
    }
    if (!金额核对()) return;
    if (MsgBox("您确定新换票据的票据类型是【" + Combo4->Text() + "吗】？", vb::vbQuestion | vb::vbYesNo, "系统提示") != vb::vbYes) return;
    const bool printing = !Check4->isChecked();
    // Once a reversal is known, no second negative is made even if the box is ticked; after
    // storeNegative this also holds for a retry.
    bool negative = Check5->isChecked() && !LoadedReversal;
    if (!printing) {
        // Invoices of this exchange already printed finish on the printed route.
        if (negativeStored_.issued() ||
            std::any_of(MSFlexGrid3.begin(), MSFlexGrid3.end(), [](const NewReceiptEntry& e) { return e.issued; })) {
            rxcNotice("本次换票已开具部分发票，请取消【无需打印】后再次点击【确定/打印】");
            return;
        }
        // Without printing, nothing fills in a number later, so book and number must both be real
        // here; the automatic placeholder is as unusable as an empty text.
        for (size_t i = 0; i < MSFlexGrid3.size(); ++i) {
            const NewReceiptEntry& e = MSFlexGrid3[i];
            if (e.number.isEmpty() || e.book.isEmpty() || e.number == kAutoNumber || e.book == kAutoNumber) {
                rxcNotice("第【" + QString::number(i + 1) + "】份票据的编号不完整，请核对");
                return;
            }
            // Comparing with earlier entries covers every pair once: entry 3 is held against 1 and
            // 2. The same number in another book is allowed.
            for (size_t j = 0; j < i; ++j)
                if (MSFlexGrid3[j].book == e.book && e.number == MSFlexGrid3[j].number) {
                    rxcNotice("票据编号【" + e.number + "】已经被使用，请选择其他票据编号");
                    return;
                }
        }
        if (negative) {
            if (Text6->text().isEmpty()) {
                rxcNotice("请选择负票编票据号！");
                return;
            }
            if (!票据核对()) return;
        }
    }
    if (!Combo4->Text().contains("增值税")) {
        rxcNotice("请选择增值税票据类型！");
        Check5->setChecked(false);
        Check5_Click();
        return;
    }
    if (negative && Combo2->Text().contains("专用发票")) {
        rxcNotice(printing ? "目前只提供增值税普通发票负票开具！\n请选择增值税普通发票！"
                           : "软件目前暂不支持【增值税专用发票】换票功能！\n请选择增值税普通发票！");
        return;
    }
    if (!printing && negative && Combo2->Text().contains("普通发票")) {
        rxcNotice("票据类型是【" + Combo4->Text().section(' ', 1) + "】，必须要打印发票！");
        return;
    }
    if (printing) exchangePrinted(negative);
    else recordWithoutPrinting(negative);
}

// Collects the negative invoice, the new receipts and the mark in one record and hands them over
// in a single call. When a number or the old receipt proves taken, exchangeDone is not reached and
// the entries stay on the screen.
void frm票据调换处理::recordWithoutPrinting(bool negative)
{
    data::receipts::ReceiptExchangeRecord record;
    record.oldId = OldReceipt->id;
    if (negative) {
        NegativeInvoiceLines = NegativeLinesOf(OldReceipt->lines);
        record.negative = 负票保存(Combo3->Text(), Text6->text(), false);
    }
    for (const NewReceiptEntry& e : MSFlexGrid3) {
        Issuing = IssuingReceiptOf(e);
        record.receipts.push_back(保存新票据(false));
    }
    // The mark: this run's negative invoice, or the one that already reverses the receipt.
    if (negative) record.mark = {Combo3->Text(), Text6->text(), {}};
    else if (LoadedReversal) record.mark = {LoadedReversal->book, LoadedReversal->number, {}};
    else record.mark = {{}, {}, Today()};

    data::receipts::ReceiptExchangeResult result;
    if (!RunHandler([&] { result = data::receipts::RecordReceiptExchange(db(), record); }, rxcErrorBox())) return;
    if (result.status == data::receipts::ReceiptExchangeStatus::NumberTaken) {
        rxcNotice("票据【" + rxcBookNumber(result.book, result.number) + "】已被使用，换票处理失败，请核对！");
        return;
    }
    if (result.status == data::receipts::ReceiptExchangeStatus::OldTaken) {
        rxcNotice("下列票据已被换票、作废或退票，请重新选择：\n" + rxcBookNumber(OldReceipt->book, OldReceipt->number));
        return;
    }
    exchangeDone(true);
}

// Must run inside the caller's open transaction: a missing request row throws, the commit is not
// reached and the invoice is not stored without its request. Requests are matched by book and
// number together, and finding none is normal.
void frm票据调换处理::completeUnrecorded(const QString& book, const QString& number)
{
    for (const data::invoices::PendingRequest& r : unrecorded_)
        if (r.completion.bookNo == book && r.completion.invoiceNumber == number && !data::invoices::CompleteRequest(db(), r.serial, r.completion))
            throw std::runtime_error("发票请求流水号【" + r.serial.toStdString() + "】不存在");
}

// Called only after the commit; dropping the request earlier would lose it when the store fails
// and a retry has to complete it again.
void frm票据调换处理::forgetUnrecorded(const QString& book, const QString& number)
{
    std::erase_if(unrecorded_, [&](const data::invoices::PendingRequest& r) {
        return r.completion.bookNo == book && r.completion.invoiceNumber == number;
    });
}

// Stores an issued negative in one transaction: device claim, pending request, then the invoice
// itself. True means stored and adopted as LoadedReversal. False means either that the store
// failed and negativeIssued_ keeps the invoice for a retry, or that another reversal came first
// and takenAfterIssue has already cleared the screen. Callers must stop in both cases.
bool frm票据调换处理::storeNegative(const IssuedPrint& issued)
{
    data::receipts::NegativeResult stored;
    try {
        // The device's request row is completed with the invoice, as the print screen would have.
        Transaction t(db());
        // Applied with the store, or listed unapplied still when it fails.
        if (issued.deviceClaimId
            && !data::claims::Apply(db(), issued.deviceClaimId, {issued.number, std::nullopt, QString(), std::nullopt, QString()}, currentUser().gUserName))
            throw std::runtime_error(kAnswerTaken);
        completeUnrecorded(issued.book, issued.number);
        data::receipts::NegativeInvoiceRecord record = 负票保存(issued.book, issued.number, true);
        record.exportClaimId = issued.exportClaimId;
        stored = data::receipts::RecordNegativeInvoice(db(), record);
        if (stored.status == data::receipts::NegativeStatus::NumberTaken) throw std::runtime_error("票据已被使用");
        t.commit();
    } catch (const std::exception& e) {
        MsgBox(internal_exchange::IssuedNotStoredText(issued, e, QStringLiteral("确定/打印")), vb::vbExclamation, "系统提示");
        return false;
    }
    forgetUnrecorded(issued.book, issued.number);
    // From here the invoice counts as stored. The argument is still read after this line, so
    // callers pass a copy; a reference to negativeIssued_ itself would be emptied by the
    // assignment.
    negativeIssued_ = {};
    negativeStored_ = issued;
    // Stored void when another negative reversed the receipt meanwhile: the exchange is someone else's.
    if (stored.status == data::receipts::NegativeStatus::AlreadyReversed) {
        takenAfterIssue();
        return false;
    }
    LoadedReversal = receipt_exchange::LoadedReversal{stored.id, issued.book, issued.number};
    Check5->setChecked(false);
    Check5->setEnabled(false);
    Check5_Click();
    return true;
}

// Prints and stores the entries one after another, each stored before the next is printed. A retry
// resumes by flags: with the first of three stored and the second issued but unsaved, the first is
// skipped, the second only stored, the third printed and stored.
bool frm票据调换处理::issueNewReceipts(bool device)
{
    for (NewReceiptEntry& e : MSFlexGrid3) {
        if (e.stored) continue;
        Issuing = IssuingReceiptOf(e);
        if (!e.issued) {
            IssuedPrint p;
            if (device) {
                vat_device::VatInvoicePreparation prepared = NewDevicePreparation(Issuing, printValues());
                prepared.claimRows = data::receipts::ReceiptsToExchange({OldReceipt->id}, false);
                prepared.storeContent = ExchangeRecordContent(保存新票据(true));
                p = printers_->printVatDevice(this, prepared);
            } else {
                vat_files::VatFileInvoicePreparation file = NewFilePreparation(Issuing, printValues());
                file.purpose = {data::receipts::ExportRoad::ExchangeNew, data::receipts::ReceiptsToExchange({OldReceipt->id}, false), {}};
                p = printers_->printVatFile(this, file);
            }
            // Exchanged, voided or refunded meanwhile: nothing was issued for it; read again and named.
            if (!p.taken.empty()) {
                bool negative = false;
                oldTakenBeforePrint(negative);
                return false;
            }
            if (p.issued() && p.voided()) MsgBox("本次票据打印失败，请重新做【确定/打印】操作！", vb::vbExclamation, "系统提示");
            if (!p.issued() || p.voided()) {
                Check5->setChecked(false);
                Check5_Click();
                return false;
            }
            // Written to the entry itself before storeIssued runs, so a failed store still leaves
            // the printed book, number and claims for the retry.
            e.book = Issuing.NewBook = p.book;
            e.number = Issuing.NewNumber = p.number;
            e.receiptId = Issuing.NewReceiptId = p.receiptId;
            e.exportClaimId = p.exportClaimId;
            e.deviceClaimId = p.deviceClaimId;
            e.deviceHeld = p.inHand;
            e.issued = true;
            if (p.unrecorded) unrecorded_.push_back(*p.unrecorded);
        }
        if (!storeIssued(e)) return false;
    }
    return true;
}

// Stores one printed receipt in its own transaction and raises stored only after the commit. Both
// the normal run and oldTakenBeforePrint use it, so it fills Issuing itself, now with the book and
// number the print gave.
bool frm票据调换处理::storeIssued(NewReceiptEntry& e)
{
    Issuing = IssuingReceiptOf(e);
    try {
        Transaction t(db());
        if (e.deviceClaimId
            && !data::claims::Apply(db(), e.deviceClaimId, {e.number, std::nullopt, QString(), std::nullopt, QString()}, currentUser().gUserName))
            throw std::runtime_error(kAnswerTaken);
        completeUnrecorded(e.book, e.number);
        data::receipts::ExchangeReceiptRecord record = 保存新票据(true);
        record.exportClaimId = e.exportClaimId;
        if (!data::receipts::RecordExchangeReceipt(db(), record)) throw std::runtime_error("票据已被使用");
        t.commit();
    } catch (const std::exception& ex) {
        MsgBox(internal_exchange::IssuedNotStoredText({e.book, e.number, e.receiptId, {}}, ex, QStringLiteral("确定/打印")), vb::vbExclamation, "系统提示");
        return false;
    }
    forgetUnrecorded(e.book, e.number);
    e.stored = true;
    // The hold on the device's claim is let go only now that the claim is applied and committed.
    e.deviceHeld.reset();
    return true;
}

// Runs the printed route in a fixed order: choose the route, check, reread the old receipt,
// negative invoice, new receipts, mark. The mark comes last, so an interrupted run leaves the old
// receipt unmarked and can be confirmed again; invoices already stored or issued are recognised by
// their flags and not printed twice.
void frm票据调换处理::exchangePrinted(bool negative)
{
    bool device = false;
    if (!RunHandler([&] { device = vat_device::DeviceRouteChosen(db()); }, rxcErrorBox())) return;
    if (!printChecksPass(device, negative)) return;
    if (oldTakenBeforePrint(negative)) return;
    if (negative) {
        NegativePrinted = false;
        if (!negativeIssued_.issued() &&
            MsgBox("开始打印负数票发票！\n\n您确定打印负票吗？", vb::vbQuestion | vb::vbYesNo, "系统提示") != vb::vbYes)
            return;
        IssuedPrint issued;
        if (!RunHandler([&] { issued = 负票处理(device); }, rxcErrorBox())) return;
        // Exchanged, voided, refunded or reversed meanwhile: nothing was issued; read again and named.
        if (!issued.taken.empty()) {
            oldTakenBeforePrint(negative);
            return;
        }
        if (!issued.issued()) {
            rxcNotice("您取消了负票打印操作！");
            return;
        }
        if (!storeNegative(issued)) return;
        rxcNotice("继续打印新换票票据（正数票发票）");
    }
    bool issuedAll = false;
    if (!RunHandler([&] { issuedAll = issueNewReceipts(device); }, rxcErrorBox()) || !issuedAll) return;
    // A known reversal marks the old receipt with its book and number; without one the mark
    // carries today's date instead.
    const data::receipts::ExchangeMark mark = LoadedReversal ? data::receipts::ExchangeMark{LoadedReversal->book, LoadedReversal->number, {}}
                                                             : data::receipts::ExchangeMark{{}, {}, Today()};
    bool marked = false;
    if (!RunHandler([&] { marked = data::receipts::MarkReceiptExchanged(db(), OldReceipt->id, mark); }, rxcErrorBox())) return;
    if (!marked) {
        takenAfterIssue();
        return;
    }
    exchangeDone(true);
}

// Names the old receipt and the invoices this run issued, then clears the screen. The list must be
// built first, because exchangeDone clears the exchange the entries belong to. The negative is
// taken from negativeStored_, so it has to be stored before this is called.
void frm票据调换处理::takenAfterIssue()
{
    QStringList toVoid;
    if (negativeStored_.issued()) toVoid << rxcBookNumber(negativeStored_.book, negativeStored_.number);
    for (const NewReceiptEntry& e : MSFlexGrid3)
        if (e.issued) toVoid << rxcBookNumber(e.book, e.number);
    rxcNotice("下列票据已被换票、作废或退票，请重新选择：\n" + rxcBookNumber(OldReceipt->book, OldReceipt->number) +
              "\n\n下列已开具的发票请作废：\n" + toVoid.join('\n'));
    exchangeDone(false);
}

// Ends an exchange for good, completed or given up. The node is looked up while OldReceipt is
// still set, before clearExchange; a node no longer in the tree is passed over. Without success no
// notice appears, as takenAfterIssue has already shown its own.
void frm票据调换处理::exchangeDone(bool success)
{
    if (TreeNode* node = TreeView1->findNode("P" + QString::number(OldReceipt->id))) TreeView1->removeNode(node);
    MSFlexGrid1->setRows(1);
    clearExchange();
    Label1[13]->setText("第 0 份共 0 份");
    emptyText3();
    Text3[5]->setText(Today().toString("yyyy-MM-dd"));
    if (success) rxcNotice("本次票据调换处理已成功完成！");
}
