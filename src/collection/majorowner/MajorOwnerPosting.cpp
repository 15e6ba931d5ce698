// The confirmation of the mismatch panel: matching the receipt to the receivables, printing the
// receipt and posting the collection. Every road posts one collection in one transaction.
#include "collection/majorowner/frm大业主收款处理.h"
#include "collection/posting/ReceiptTypeEntries.h"
#include "platform/FlexGrid.h"

#include "receivables/ClaimedRowText.h"
#include "collection/majorowner/MajorOwnerCollection.h"
#include "collection/drafts/DraftLines.h"
#include "collection/posting/PostCollectionInHandler.h"
#include "collection/posting/VatHandOver.h"
#include "platform/Clock.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receivables/OpenReceivables.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QHash>

namespace {

namespace am = amount_matching;
namespace recv = data::receivables;

const QString kMopTitle = QStringLiteral("系统提示");
const QString kMopVoidPrinted = QStringLiteral("如已经打印好发票，请把该票据做作废处理");

// Trims before cutting, so leading blanks cannot yield an empty word. A book shown as "0123 A"
// gives "0123", and text without a blank comes back whole.
QString mopFirstWord(const QString& text) { return text.trimmed().section(u' ', 0, 0); }

} // namespace

// Matches the receipt to the listed rows in the mode held in mMatchMode, which Command7_Click must
// set first. mCorrectionRows is replaced only on success. After a refusal it still holds the rows
// of an earlier match, so a caller must stop on false and not post.
bool frm大业主收款处理::处理WYZJ数据()
{
    // The first draft line supplies amount, tax and rate. An empty draft gives a blank line, and a
    // missing tax or rate falls back to the default value.
    const drafts::DraftLine line = draft_.lines.empty() ? drafts::DraftLine{} : draft_.lines.front();
    const Money receipt = drafts::FigureMoney(line.amount);
    const Money tax = line.tax.value_or(Money());
    const Decimal rate = line.rate.value_or(Decimal());
    am::MatchResult result = am::MatchReceipt(ListedRows(), mMatchMode, receipt, tax, rate);
    if (!result.ok()) {
        MsgBox(am::RefusalMessage(result.refusal));
        return false;
    }
    mCorrectionRows = std::move(result.rows);
    return true;
}

// Takes the chosen mode, matches, then splits by Check6. Unticked, PrintReceipt prints and posts.
// Ticked, the collection is posted here, either with no receipt record or under the number chosen
// in Combo8.
void frm大业主收款处理::Command7_Click()
{
    // Cleared first so that the mode of an earlier confirmation cannot survive when no option is
    // checked; the None test below relies on this.
    mMatchMode = am::MatchMode::None;
    if (MsgBox(QStringLiteral("【提醒】\n是否已经导出清单，如果没有导出，建议导出清单 \n\n是否继续？"), vb::vbYesNo) != vb::vbYes) return;
    if (Option1[0]->isChecked()) mMatchMode = am::MatchMode::FollowList;
    else if (Option1[1]->isChecked()) mMatchMode = Option2[0]->isChecked() ? am::MatchMode::Proportional : am::MatchMode::Local;
    else if (Option1[2]->isChecked()) mMatchMode = am::MatchMode::Automatic;
    if (mMatchMode == am::MatchMode::None) {
        MsgBox(QStringLiteral("请选择处理方式"));
        return;
    }
    // Rebuilds the receipt line from the ticked total, which drops amounts typed into the line. It
    // has to run before the matching, because 处理WYZJ数据 reads that line.
    if (mMatchMode == am::MatchMode::FollowList) 票据明细生成();
    if (!处理WYZJ数据()) return;

    if (Check2->isChecked() && MsgBox(QStringLiteral("确定是预开发票？"), vb::vbYesNo) != vb::vbYes) return;
    // On the printing road PrintReceipt does its own posting and clean-up, so the handler ends
    // here whatever the answer.
    if (!Check6->isChecked()) {
        if (MsgBox(QStringLiteral("是否要开始打印票据？"), vb::vbInformation | vb::vbYesNo) == vb::vbYes) PrintReceipt();
        return;
    }
    if (MsgBox(QStringLiteral("确定无需打印发票？"), vb::vbQuestion | vb::vbYesNo, kMopTitle) != vb::vbYes) {
        Picture5->hide();
        return;
    }
    // The entry for collecting without a receipt record is recognised by being last in Combo2, not
    // by its text. Command1_Click makes the same test, so the two must change together.
    const bool noRecord = Combo2->ListIndex() == Combo2->ListCount() - 1;
    bool posted = false;
    if (noRecord) {
        if (MsgBox(QStringLiteral("您确定要不记录票据信息收款处理？"), vb::vbQuestion | vb::vbYesNo, kMopTitle) != vb::vbYes) return;
        posted = 不记录票据收款();
    } else {
        if (Combo8->ListIndex() < 0) {
            MsgBox(QStringLiteral("请选择票据"), vb::vbInformation, kMopTitle);
            Picture5->hide();
            return;
        }
        // 票据最终处理 takes the receipt from mIssuedReceipt, so the chosen book, number and id are put
        // there first. The last field stays empty because no export took place.
        mIssuedReceipt = PrintedReceipt{mopFirstWord(Combo5->Text()), Combo8->Text(),
                                        Combo8->ItemData(Combo8->ListIndex()).toLongLong(), QString()};
        posted = 票据最终处理();
        if (posted) {
            // The number just used leaves the list so that it cannot be chosen twice, and the
            // first of those left is selected for the next collection.
            Combo8->RemoveItem(Combo8->ListIndex());
            if (Combo8->ListCount() > 0) Combo8->setListIndex(0);
            MsgBox(QStringLiteral("收款记录处理完成！"), vb::vbInformation);
            StatusBar1->setPanelText(5, QString());
        }
    }
    if (!posted) return;
    resetAfterPosting(false);
}

// Prints by the type chosen in Combo2 and posts under the number the printer hands back. It
// expects mCorrectionRows to be matched already, since both the export purpose and the posting are
// built from them.
void frm大业主收款处理::PrintReceipt()
{
    const int index = Combo2->ListIndex();
    if (index < 0) {
        MsgBox(QStringLiteral("请选择票据类型"));
        return;
    }
    // The item data of Combo2 carries the receipt kind as a number; a value that none of the
    // branches below knows ends in the refusal message.
    const auto kind = ReceiptKind(Combo2->ItemData(index).toInt());
    PrintedReceipt printed;
    // Forgets the receipt of an earlier run before printing, so a print that issues nothing leaves
    // no old number behind to be posted.
    mIssuedReceipt = PrintedReceipt{};
    if (kind == ReceiptKind::Numbered) {
        vat_files::VatFileInvoicePreparation p;
        p.mode = vat_files::kModeMajorOwner;
        p.officeText = Combo3->Text();
        p.typeText = QStringLiteral("发票类型：") + Combo2->Text();
        // Unit price and amount including tax: the engine takes the tax out itself.
        AddVatFileLines(p, draft_.lines);
        const drafts::PayerDetails& b = draft_.payer;
        p.buyer = {b.payer, b.taxNumber, b.address, b.account, b.remark};
        // Gives the export the same rows that the posting will use. The receipt kind is None
        // because no number exists yet, which makes CollectionOfPanel skip the number, the ids and
        // the receipt's own fields.
        p.purpose = {data::receipts::ExportRoad::MajorOwner, RowsAsPostedOf(CollectionOfPanel(CollectionPosting::Receipt::None)), {}};
        printed = printers_->printVatFile(this, p);
        // Collected or changed meanwhile: nothing was exported; they are named and the list read again.
        if (!printed.taken.receivables.empty()) return reportTaken(printed.taken.receivables, QString());
    } else if (kind == ReceiptKind::CustomOwnNumbers || kind == ReceiptKind::CustomFromBooks) {
        MajorOwnerReceiptValues v;
        v.Combo2 = Combo2->Text();
        v.Combo1 = Combo1->Text();
        v.DTPicker2 = DTPicker2->date();
        v.DTPicker1 = DTPicker1->date();
        v.Check2 = Check2->isChecked();
        v.Text5_0 = draft_.payer.payer;
        v.Text5_2 = draft_.payer.address;
        v.Text5_4 = draft_.payer.remark;
        v.tax = drafts::TotalsOf(draft_.lines).tax;
        v.lines = drafts::CustomReceiptLinesOf(draft_.lines);
        CustomReceiptRequest request;
        // The type name goes along only for CustomFromBooks; for CustomOwnNumbers the request
        // carries an empty type.
        request.receiptType = kind == ReceiptKind::CustomFromBooks ? Combo2->Text() : QString();
        request.values = std::move(v);
        printed = printers_->printCustom(request);
    } else {
        MsgBox(QStringLiteral("票据类型选择有误"));
        return;
    }
    // Without an issued receipt nothing is posted, and the panels stay as they are for another
    // try.
    if (!printed.issued()) return;
    mIssuedReceipt = printed;
    // The two roads treat the list differently: 票据最终处理 empties it, while 自定义票据最终处理 takes out just
    // the posted rows and keeps the others for a further receipt.
    const bool posted = kind == ReceiptKind::Numbered ? 票据最终处理() : 自定义票据最终处理();
    if (!posted) return;
    Picture4->hide();
    // Command1_Click disables these when the totals differ, so they are enabled again here.
    // Command17 is left to recountSelected, which decides by the ticked total.
    for (QWidget* w : {static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Command2)})
        w->setEnabled(true);
    Picture5->hide();
    recountSelected();
    MsgBox(QStringLiteral("处理完成"));
}

// Builds the whole posting from the controls, draft_ and mCorrectionRows without changing any of
// them. The kind decides how much is filled: None carries payments only, Stored adds the number
// and ids, and Book and Stamped add the receipt's own fields as well.
CollectionPosting frm大业主收款处理::CollectionOfPanel(CollectionPosting::Receipt receipt) const
{
    CollectionPosting p;
    p.receipt = receipt;
    const bool withReceipt = receipt != CollectionPosting::Receipt::None;
    if (withReceipt) {
        p.bookNo = mIssuedReceipt.bookNo;
        p.number = mIssuedReceipt.number;
        p.stampedId = mIssuedReceipt.id;
        p.exportClaimId = mIssuedReceipt.exportClaimId;
    }
    if (receipt == CollectionPosting::Receipt::Book || receipt == CollectionPosting::Receipt::Stamped) {
        data::receipts::IssuedReceipt& r = p.fill;
        r.deptCode = mOfficeDeptCode;
        r.officeCode = OfficeCodeOf(Combo3->Text());
        r.issueDate = DTPicker2->date().toString(QStringLiteral("yyyy-MM-dd"));
        r.payer = draft_.payer.payer;
        r.taxNumber = draft_.payer.taxNumber;
        r.address = draft_.payer.address;
        r.account = draft_.payer.account;
        r.remark = draft_.payer.remark;
        r.issuer = Combo6->Text();
        r.collector = Combo7->Text();
        // The amount is the total kept in draft_.receiptAmount, which the user may type over,
        // while the tax is summed from the lines. An empty total goes in as the default Money.
        r.amount = draft_.receiptAmount.value_or(Money());
        r.tax = drafts::TotalsOf(draft_.lines).tax;
        r.preIssued = Check2->isChecked();
        r.payDate = DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
        r.payMethod = Combo1->Text();
        r.lines = data::receipts::StoredLines(draft_.lines);
    }
    // One set of values serves the payments of all matched rows, so they share one payment date,
    // method, payee and time stamp.
    major_owner::PaymentValues values;
    values.preIssued = Check2->isChecked();
    values.paidOn = DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    values.method = Combo1->Text();
    values.payee = currentUser().gUserName.trimmed();
    values.now = Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    major_owner::AddMatchedRows(p, mCorrectionRows, values);
    return p;
}

// Posts and reports the result; true means the collection was posted. afterPrint tells whether
// paper already exists, which decides whether the user is asked to void it when receivables turn
// out to be taken.
bool frm大业主收款处理::post(CollectionPosting posting, bool afterPrint)
{
    posting.printedBefore = afterPrint;
    // A posting without payments must not go through, or a receipt would stand with nothing
    // collected against it. The receipt is therefore voided before giving up.
    if (posting.payments.empty()) {
        MsgBox(QStringLiteral("税额分摊出错，收费处理失败。") + kMopVoidPrinted);
        VoidPrintedReceiptOf(posting);
        return false;
    }
    // An empty result ends the posting. Otherwise it holds receivables taken meanwhile, a receipt
    // number taken meanwhile, or neither of these, which counts as success.
    const std::optional<PostingOutcome> outcome = PostCollectionInHandler(posting);
    if (!outcome) return false;
    if (const auto* taken = std::get_if<ReceivablesTaken>(&*outcome)) {
        reportTaken(taken->ids, PrintedReceiptVoidNotice(posting, *taken));
        if (afterPrint) MsgBox(kMopVoidPrinted);
        return false;
    }
    if (std::holds_alternative<ReceiptTaken>(*outcome)) {
        ReportTakenReceipt(posting.bookNo, posting.number);
        // Just the Book kind reads the numbers again, because there the user picks a number from a
        // list that has proved out of date.
        if (posting.receipt == CollectionPosting::Receipt::Book) LoadReceiptNumbers();
        return false;
    }
    return true;
}

// Names the receivables by address, month and amount, then lists afresh. Ids that are not in the
// current list are passed over.
void frm大业主收款处理::reportTaken(const std::vector<qint64>& ids, const QString& notice)
{
    // The map points into draft_.listed, which Command12_Click replaces. The lines must therefore
    // be built before the new listing, and the map must not be used after it.
    QHash<qint64, const major_owner::ListedReceivable*> byId;
    for (const major_owner::ListedReceivable& l : draft_.listed) byId.insert(l.receivableId, &l);
    std::vector<TakenLine> lines;
    const auto claims = ClaimsOnListedReceivables(db(), ids);
    for (qint64 id : ids)
        if (const auto* l = byId.value(id)) lines.push_back({l->address, l->month, TakenAmountText(l->amountText, claims, id)});
    ReportTakenReceivables(lines, kTakenReceivablesHeading, notice);
    Command12_Click();
}

bool frm大业主收款处理::票据最终处理()
{
    // A receipt printed with id 57 and Check6 unticked is posted as Stamped and counted as
    // printed. The same id with Check6 ticked, or an id of 0, is posted as Book and not counted as
    // printed.
    const bool stamped = mIssuedReceipt.id != 0 && !Check6->isChecked();
    if (!post(CollectionOfPanel(stamped ? CollectionPosting::Receipt::Stamped : CollectionPosting::Receipt::Book), stamped))
        return false;
    resetAfterPosting(false);
    return true;
}

// Posts a custom receipt and keeps working with the same list. Grid and draft_.listed must lose
// the same rows, since grid row r stands for entry r - 1.
bool frm大业主收款处理::自定义票据最终处理()
{
    if (!post(CollectionOfPanel(CollectionPosting::Receipt::Stored), true)) return false;
    // The rows posted leave the list; the others are numbered again.
    QSet<qint64> posted;
    for (const am::CorrectionRow& c : mCorrectionRows) posted.insert(c.receivableId);
    MSFlexGrid1->setRedraw(false);
    // Runs from the bottom so that a removal does not shift rows still to be checked. With rows 2
    // and 4 of 5 posted, row 4 goes first and row 2 still matches entry 1. draft_.listed stays
    // whole until the loop ends.
    for (int r = MSFlexGrid1->rows() - 1; r >= 1; --r)
        if (size_t(r - 1) < draft_.listed.size() && posted.contains(draft_.listed[size_t(r - 1)].receivableId)) {
            // When one data row is left, the grid is cut back to its header instead of removing
            // that row.
            if (MSFlexGrid1->rows() == 2) MSFlexGrid1->setRows(1);
            else MSFlexGrid1->removeItem(r);
        }
    draft_.removeListed(posted);
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) MSFlexGrid1->setTextMatrix(r, 0, QString::number(r));
    MSFlexGrid1->setRedraw(true);
    Label1[9]->setText(draft_.listTotal().toString());
    recountSelected();
    return true;
}

// Posts the payments with receipt kind None, so the collection carries no book, number or receipt
// fields. Nothing was printed, hence the false.
bool frm大业主收款处理::不记录票据收款()
{
    if (!post(CollectionOfPanel(CollectionPosting::Receipt::None), false)) return false;
    MsgBox(QStringLiteral("不记录票据信息收款处理完成！"), vb::vbInformation, kMopTitle);
    resetAfterPosting(false);
    return true;
}
