/*
 * Keeps the listed receivables, the selection with its running total, and the receipt lines made
 * from it. Selecting and lining are separate: setSelected changes only the ids and the total,
 * while changeLines puts a receivable on the draft or takes it off and reports which line needs
 * its summary written again. reline runs both line steps over the whole selection when the rules
 * change. The remaining methods store what the cashier chose.
 */
#include "collection/frontdesk/DeskSession.h"

#include "collection/drafts/LineSummary.h"

void DeskSession::list(std::vector<DeskListedRow> rows)
{
    listed_ = std::move(rows);
    clearSelection();
}

// The selection holds ids, not positions, so it stays right while rows are erased. An index past
// the end counts as not selected.
bool DeskSession::isSelected(size_t index) const
{
    return index < listed_.size() && selected_.contains(listed_[index].receivable.ZJ_ID);
}

void DeskSession::setSelected(size_t index, bool selected)
{
    if (index >= listed_.size()) return;
    const ListedReceivable& r = listed_[index].receivable;
    // Setting a state the row already has must do nothing, or its amount would enter the total
    // twice. A receivable without an amount counts as zero.
    if (selected_.contains(r.ZJ_ID) == selected) return;
    const Money amount = r.amount.value_or(Money());
    if (selected) {
        selected_.insert(r.ZJ_ID);
        selectedTotal_ += amount;
    } else {
        selected_.remove(r.ZJ_ID);
        selectedTotal_ -= amount;
    }
}

void DeskSession::clearSelection()
{
    selected_.clear();
    selectedTotal_ = Money();
}

std::vector<SelectedReceivable> DeskSession::selected() const
{
    std::vector<SelectedReceivable> out;
    for (size_t i = 0; i < listed_.size(); ++i) {
        if (!isSelected(i)) continue;
        const DeskListedRow& listed = listed_[i];
        const ListedReceivable& o = listed.receivable;
        out.push_back({int(i) + 1, o.ZJ_ID, listed.itemText, o.month, o.amount.value_or(Money()), o.amountText, o.itemCode});
    }
    return out;
}

std::vector<qint64> DeskSession::selectedIds() const
{
    std::vector<qint64> ids;
    for (const SelectedReceivable& s : selected()) ids.push_back(s.ZJ_ID);
    return ids;
}

std::vector<size_t> DeskSession::removeSelected()
{
    std::vector<size_t> removed;
    // Goes backwards so that an erased row does not shift those still to be checked. With rows 1
    // and 3 selected it returns {3, 1}, and a caller can delete its own rows in that order.
    for (size_t i = listed_.size(); i-- > 0;)
        if (isSelected(i)) {
            removed.push_back(i);
            listed_.erase(listed_.begin() + std::ptrdiff_t(i));
        }
    // Only now, since isSelected needs the ids throughout the loop.
    clearSelection();
    return removed;
}

bool DeskSession::changeLines(size_t index, bool add, const DeskLineRules& rules, int& line)
{
    using namespace drafts;
    const DeskListedRow& listed = listed_.at(index);
    const QString& item = listed.itemText;
    const QString& month = listed.receivable.month;
    const Money amount = listed.receivable.amount.value_or(Money());
    const ItemTaxSettings settings = rules.settingsOf ? rules.settingsOf(listed.receivable.itemCode) : ItemTaxSettings{};

    line = 0;
    const int found = FindReceivableLine(draft_, item, amount, rules.fixedValue);
    if (found < 0 && add) {
        // The limit matters only for a new line; a receivable that fits an existing line is
        // accepted even when the receipt is full.
        if (int(draft_.lines.size()) >= rules.lineLimit) return false;
        draft_.lines.push_back(ReceivableLine(item, month, amount, listed.receivable.account, listed.receivable.itemCode,
                                             rules.fixedValue, settings));
        line = int(draft_.lines.size());
        return true;
    }
    // Taking off a receivable that has no line succeeds without a change, as for one that reline
    // refused.
    if (found < 0) return true;
    DraftLine& changed = draft_.lines[size_t(found)];
    const bool kept = rules.fixedValue ? ChangeFixedValueLine(changed, amount, month, add)
                                       : ChangeReceivableCount(changed, amount, add, settings.rate);
    // The change functions return false when nothing is left on the line, and it is then erased.
    // `line` stays 0 for that case and for a changed fixed-value line, whose month was passed to
    // ChangeFixedValueLine instead.
    if (!kept) draft_.lines.erase(draft_.lines.begin() + found);
    else if (!rules.fixedValue) line = found + 1;
    return true;
}

void DeskSession::summarise(int line) { summariseOver(line, selected_); }

// Counts lines from 1; a line of 0 makes at() throw, so callers test it first. Only receivables in
// `ids` that match the line's item and unit price give their months, in list order.
void DeskSession::summariseOver(int line, const QSet<qint64>& ids)
{
    auto& draftLine = draft_.lines.at(size_t(line - 1));
    const Money amount = drafts::FigureMoney(draftLine.unitPrice);
    QStringList months;
    for (const SelectedReceivable& s : selected())
        if (ids.contains(s.ZJ_ID) && s.itemText == draftLine.item && s.amount == amount) months << s.month;
    draftLine.summary = receipt_lines::ShortenedMonths(months);
}

DeskRelined DeskSession::reline(const DeskLineRules& rules)
{
    // Old lines must go first, or changeLines would find them and count the same receivables
    // again.
    clearLines();
    DeskRelined out;
    // A summary names the receivables on the lines so far, as when they were clicked one by one.
    QSet<qint64> lined;
    for (const SelectedReceivable& s : selected()) {
        int line = 0;
        if (!changeLines(size_t(s.row - 1), true, rules, line)) {
            // Later receivables are still tried. With a limit of 1 and amounts 100, 50, 100 of one
            // item, not fixed-value, the 50 is refused and the second 100 joins the first: refused
            // is 1, lined is 200.
            ++out.refused;
            continue;
        }
        // Added before the summary is written, so that the receivable's own month is in it.
        lined.insert(s.ZJ_ID);
        out.lined += s.amount;
        out.anyLined = true;
        if (line > 0) summariseOver(line, lined);
    }
    return out;
}

// A template so that the setter and the const getter share one switch; the reference returned is
// const when the session is. Email leaves the switch so that every path ends in a return.
template <typename Session>
auto& deskPayerFieldOf(Session& s, DeskPayerField field)
{
    switch (field) {
    case DeskPayerField::Name: return s.draft_.payer;
    case DeskPayerField::TaxNumber: return s.payer_.taxNumber;
    case DeskPayerField::Address: return s.payer_.address;
    case DeskPayerField::Account: return s.payer_.account;
    case DeskPayerField::Remark: return s.payer_.remark;
    case DeskPayerField::Mobile: return s.payer_.mobile;
    case DeskPayerField::Email: break;
    }
    return s.payer_.email;
}

void DeskSession::setPayerField(DeskPayerField field, const QString& text) { deskPayerFieldOf(*this, field) = text; }

const QString& DeskSession::payerField(DeskPayerField field) const { return deskPayerFieldOf(*this, field); }

void DeskSession::chooseFixedValueBook(std::optional<QString> bookNo, int faceValue, QStringList freeNumbers)
{
    // Kept apart from the number, so that no book and a book with an empty number remain distinct.
    fixedValue_.bookChosen = bookNo.has_value();
    fixedValue_.bookNo = bookNo.value_or(QString());
    fixedValue_.faceValue = faceValue;
    fixedValue_.freeNumbers = std::move(freeNumbers);
}

void DeskSession::showPayer(const DeskShownPayer& shownPayer)
{
    // The lessee's values are saved before the overwrite and put back, so those inside shownPayer
    // are ignored.
    const DeskShownPayer before = shown_;
    shown_ = shownPayer;
    showLessee(before.lesseeAddress, before.lesseeName);
}

void DeskSession::showLessee(const QString& address, const QString& name)
{
    shown_.lesseeAddress = address;
    shown_.lesseeName = name;
}

void DeskSession::tick(DeskOption option, bool ticked)
{
    switch (option) {
    case DeskOption::PreIssued: options_.preIssued = ticked; break;
    case DeskOption::NoPrint: options_.noPrint = ticked; break;
    case DeskOption::RecordPayer: options_.recordPayer = ticked; break;
    case DeskOption::FixedValue: options_.fixedValue = ticked; break;
    case DeskOption::Electronic: options_.electronic = ticked; break;
    case DeskOption::HouseholdPayer: options_.householdPayer = ticked; break;
    case DeskOption::ParkingPayer: options_.parkingPayer = ticked; break;
    }
}

void DeskSession::listReceiptTypes(QString eInvoiceTypeCode)
{
    // Back to no entry and the default limit of 200 lines; lines already on the draft are not made
    // again here.
    receiptType_ = DeskReceiptType();
    eInvoiceTypeCode_ = std::move(eInvoiceTypeCode);
}

QString DeskSession::scanOrderPosted() const
{
    // A payment taken on one channel is not settled by a posting under another method: the order
    // number is then left out, though the payment itself is kept.
    if (!scanPayment_ || ScanChannelOf(draft_.payMethod) != scanPayment_->channel) return QString();
    return scanPayment_->orderNo;
}

QString RecordedPayerCaption(DeskRecordedPayer payer)
{
    return payer == DeskRecordedPayer::Parking ? QStringLiteral("票据记录对应车主信息") : QStringLiteral("票据记录对应业户信息");
}
