// Receipts against their lines and the receivables they pay, and the numbering of self-numbered
// books.
#include "LedgerInvariantsBooks.h"

#include "platform/db/Db.h"

#include <algorithm>

namespace ledger {

namespace {

// The intake a final settlement writes on the rows of a number typed by hand: no receipt record.
const QString kTypedNumberIntake = QStringLiteral("无票据管理(联网开票)");

// A receipt the books let stand alone, paying no receivable.
bool standsAlone(const Receipt& p)
{
    // Other items (all lines 非日常 1): "a receipt for other items ... posts no receivable".
    if (p.otherLineCount > 0 && p.receivableLineCount == 0 && p.unmarkedLineCount == 0) return true;
    // Fixed-value receipts "pay no receivable".
    if (p.fixedValue) return true;
    // A pre-issued receipt not yet paid, without payment data.
    if (p.preIssued && p.noPaymentData) return true;
    // Renovation receipts pay the renovation's own charges.
    return p.renovation;
}

void checkAmount(const Receipt& p, Faults& faults)
{
    if (!p.amount) {
        faults.add(LedgerRule::ReceiptHasAmount, p.name(), QStringLiteral("issued without an amount"));
        return;
    }
    if (p.amount->isZero()) faults.add(LedgerRule::ReceiptHasAmount, p.name(), QStringLiteral("issued for 0.00"));
    if (p.linesWithoutAmount > 0)
        faults.add(LedgerRule::ReceiptIsItsLines, p.name(), QStringLiteral("%1 of its lines have no amount").arg(p.linesWithoutAmount));
    else if (*p.amount != p.lines && *p.amount != p.linesToTheCent)
        faults.add(LedgerRule::ReceiptIsItsLines, p.name(),
                   QStringLiteral("金额 %1, its %2 lines sum to %3").arg(p.amount->toString()).arg(p.lineCount).arg(p.lines.toString()));
}

// Where a receipt and all its lines record their tax, they agree. (A line's 税额 is "0 when
// empty"; the renovation's hand-written receipts record none, on the receipt or its lines.)
void checkTax(const Receipt& p, Faults& faults)
{
    if (!p.tax || p.linesWithoutTax > 0 || *p.tax == p.lineTax) return;
    faults.add(LedgerRule::ReceiptTaxIsLines, p.name(), QStringLiteral("税额 %1, its lines' tax comes to %2").arg(p.tax->toString(), p.lineTax.toString()));
}

// The receivable lines of a receipt the daily report counts come to the receivables it pays, to
// the cent but for the rounding of "quantity × a, "0.00"" on a shared line.
void checkPaid(const Receipt& p, Faults& faults)
{
    if (p.receivablesWithoutAmount > 0)
        faults.add(LedgerRule::ReceiptLinesArePaid, p.name(), QStringLiteral("%1 of its receivables have no ZJ_JE").arg(p.receivablesWithoutAmount));
    // A deposit's row holds its line's amount without tax: it pays that line's amount.
    Money paid = p.receivablesPaid;
    for (auto d = p.depositsByItem.constBegin(); d != p.depositsByItem.constEnd(); ++d)
        paid += p.netByItem.value(d.key()) == d.value() && p.grossByItem.contains(d.key()) ? p.grossByItem.value(d.key()) : d.value();
    const Money cents = paid.round(2, Rounding::HalfAwayFromZero);
    const auto near = [&](Money lines) { return lines == cents || (lines - paid).abs() <= p.receivableLinesRounding; };
    // Unmarked lines may have been made from receivables or not.
    if (near(p.receivableLines) || (p.unmarkedLineCount > 0 && near(p.receivableLines + p.unmarkedLines))) return;
    faults.add(LedgerRule::ReceiptLinesArePaid, p.name(),
               QStringLiteral("receivable lines of %1 on %2, receivables paid by it %3").arg(p.receivableLines.format(4), p.paidOn, paid.format(4)));
}

// "Each receivable gets its share as income ... The shares add up to a exactly" (a: the line's
// amount without tax); a deposit's 收入 is its ZJ_JE, which is that amount too.
void checkIncome(const Receipt& p, Faults& faults)
{
    // Lines "0 when empty" of their net amount: the collection recorded without printing, the
    // template printing and the major owners' receipts store none, and the major owners' income
    // is each row's amount less its tax. Rows paid before their receipt (a bank debit, invoiced
    // later) carry no 收入.
    if (p.linesWithoutNet > 0 || p.receivablesWithoutIncome > 0 || p.receivableLinesNet == p.income) return;
    // Unmarked lines may have been made from receivables or not.
    if (p.unmarkedLineCount > 0 && (p.unmarkedLinesWithoutNet > 0 || p.receivableLinesNet + p.unmarkedLinesNet == p.income)) return;
    faults.add(LedgerRule::IncomeIsLineNet, p.name(),
               QStringLiteral("receivable lines' net %1, its receivables' 收入 %2").arg(p.receivableLinesNet.format(4), p.income.format(4)));
}

void checkReceivable(Books& books, const Receivable& w, Faults& faults)
{
    if (w.paid && !w.book.isEmpty() && w.number.isEmpty())
        faults.add(LedgerRule::PaidReceiptNamed, w.name(), QStringLiteral("paid, names book %1 and no number").arg(w.book));
    const bool onReceipt = !w.number.isEmpty() && !w.book.isEmpty() && w.book != kTypedNumberIntake;
    const Receipt* p = onReceipt ? books.receiptOf(w.book, w.number) : nullptr;
    // A posting on a receipt writes how or to whom, but: the pre-issued collection of a receipt
    // ("收款方式 Null when Check2 is ticked; ZJ_Skrq and 收款人 are not touched"); a final settlement,
    // which leaves both as they were; the online invoicing, which stores its boxes as they stand.
    // Rows paid without a receipt record are also dated alone, by the batch change of payment dates.
    const bool online = !w.order.isEmpty() && !books.scanOrders.contains(w.order);
    if (w.paid && p && !p->preIssued && !w.settled && !online) {
        if (w.method.isEmpty() && w.payee.isEmpty())
            faults.add(LedgerRule::PaidMethodAndPayee, w.name(),
                       QStringLiteral("paid on %1 by \"%2\" to \"%3\"").arg(w.paidOn, w.method, w.payee));
    }
    if (!onReceipt) return;
    // An unpaid row may name a receipt by hand (a manual correction) or one pre-issued and voided
    // since: only money taken must be on a live receipt.
    if (!p) {
        if (w.paid) faults.add(LedgerRule::PaidReceiptIsLive, w.name(), QStringLiteral("receipt %1 %2 does not exist").arg(w.book, w.number));
        return;
    }
    // The batch void of fixed-value receipts touches "no receivable".
    if (w.paid && p->voided && !(p->fixedValue && p->batchVoided))
        faults.add(LedgerRule::PaidReceiptIsLive, w.name(), QStringLiteral("receipt %1 %2 is void").arg(w.book, w.number));
    if (w.paid && !p->issued) faults.add(LedgerRule::PaidReceiptIsLive, w.name(), QStringLiteral("receipt %1 %2 is not issued").arg(w.book, w.number));
    // A final settlement leaves a collected row's method as it was (none): the receipt holds it.
    if (!w.method.isEmpty() && !p->method.isEmpty() && w.method != p->method)
        faults.add(LedgerRule::PaidUnderReceiptMethod, w.name(), QStringLiteral("paid by %1, receipt %2 %3 says %4").arg(w.method, w.book, w.number, p->method));
    if (w.paid && !p->paidOn.isEmpty() && w.paidOn != p->paidOn)
        faults.add(LedgerRule::PaidOnReceiptDate, w.name(), QStringLiteral("paid on %1, receipt %2 %3 on %4").arg(w.paidOn, w.book, w.number, p->paidOn));
}

} // namespace

void CheckReceipts(Books& books, Faults& faults)
{
    for (const auto& [id, p] : books.receipts) {
        if (!p.issued || p.voided) continue;
        checkAmount(p, faults);
        checkTax(p, faults);
        for (const QString& line : p.lineProducts) faults.add(LedgerRule::LineIsQuantityTimesPrice, p.name(), line);
        checkIncome(p, faults);
        if (!p.counted) continue;   // returned, or exchanged for a tax invoice
        checkPaid(p, faults);
        if (p.receivableCount == 0 && !standsAlone(p))
            faults.add(LedgerRule::ReceiptPaysSomething, p.name(),
                       QStringLiteral("live, of %1 and %2 lines, pays no receivable").arg(p.amount ? p.amount->toString() : QStringLiteral("no amount")).arg(p.lineCount));
    }
}

void CheckReceivables(Books& books, Faults& faults)
{
    for (const Receivable& w : books.receivables) checkReceivable(books, w, faults);
}

// A self-numbering book (the 编号字 of a custom format not managed in books) takes the greatest number + 1, skipping one
// that exists, and a void keeps its row: its numbers have no hole.
void CheckBookNumbers(Db& db, const Books& books, Faults& faults)
{
    if (!HasTable(db, QStringLiteral("票据自定义格式"))) return;
    QSet<QString> prefixes;
    for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT 编号字 FROM 票据自定义格式 WHERE 编号字 IS NOT NULL AND COALESCE(票据管理, 0) = 0")))
        prefixes.insert(r.text(0));
    std::map<QString, QSet<qint64>> numbers;
    for (const auto& [id, p] : books.receipts) {
        if (!prefixes.contains(p.book)) continue;
        bool ok = false;
        const qint64 n = p.number.toLongLong(&ok);
        if (!ok || n < 1) faults.add(LedgerRule::BookWithoutGaps, LedgerBook(p.book), QStringLiteral("holds number \"%1\"").arg(p.number));
        else numbers[p.book].insert(n);
    }
    for (const auto& [book, taken] : numbers) {
        const qint64 last = *std::max_element(taken.begin(), taken.end());
        if (qint64(taken.size()) == last) continue;
        qint64 missing = 1;
        while (taken.contains(missing)) ++missing;
        faults.add(LedgerRule::BookWithoutGaps, LedgerBook(book),
                   QStringLiteral("misses %1 of the numbers up to %2, the first %3").arg(last - qint64(taken.size())).arg(last).arg(missing));
    }
}

} // namespace ledger
