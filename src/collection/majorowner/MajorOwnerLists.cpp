// The window's lists: offices, house natures, receipt types, payment methods, staff, charge items
// with their invoicing settings, receipt books and numbers, and the receipt-number search.
#include "collection/majorowner/frm大业主收款处理.h"
#include "platform/FlexGrid.h"
#include "collection/frontdesk/ChargeItemNodes.h"

#include "collection/posting/LineFigures.h"
#include "collection/posting/ReceiptTypeEntries.h"
#include "data/receipts/OpenBooks.h"
#include "data/receipts/ReceiptData.h"
#include "data/reference/HouseNatures.h"
#include "data/reference/Offices.h"
#include "data/reference/PaymentMethods.h"
#include "data/reference/Staff.h"
#include "platform/Clock.h"
#include "platform/GbkTextFiles.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

namespace {

// The n-th blank-separated word of a list entry.
QString mowWord(const QString& entry, int n) { return entry.split(u' ', Qt::SkipEmptyParts).value(n); }

} // namespace

// Empties the boxes and their tags. The tag is a separate property that clear() does not touch,
// hence the second round of loops. The receipt amount goes back to none, which the draft keeps
// apart from 0.
void frm大业主收款处理::清空文本框()
{
    for (QLineEdit* box : Text1) box->clear();
    for (QLineEdit* box : Text2) box->clear();
    for (QLineEdit* box : Text5) box->clear();
    for (QLineEdit* box : Text1) box->setProperty("tag", QString());
    for (QLineEdit* box : Text2) box->setProperty("tag", QString());
    for (QLineEdit* box : Text5) box->setProperty("tag", QString());
    draft_.receiptAmount.reset();
}

void frm大业主收款处理::LoadOfficeList()
{
    OfficeFilter filter = OfficeFilter::residentialOrMixed();
    filter.codeAsText = true;
    Combo3->Clear();
    for (const QString& entry : BuildOfficeList(filter)) Combo3->AddItem(entry);
    // No office is preselected; 票据类型刷新 takes this state as the first fill, and Combo3_Click does
    // nothing in it.
    Combo3->setListIndex(-1);
}

void frm大业主收款处理::刷新房屋性质()
{
    List1->Clear();
    // A nature without a name is listed by its code.
    for (const data::reference::HouseNature& n : data::reference::HouseNatures(db()))
        List1->AddItem(n.name.isEmpty() ? n.code : n.code + u' ' + n.name);
}

// Refills Combo2 and ReceiptTypeLineCounts together. Both follow the order of `entries`, so one
// index serves all three, and the kind kept as item data is what Combo2_Click and Check6_Click
// read back.
void frm大业主收款处理::票据类型刷新(const QString& deptCode)
{
    // The first fill (at load) offers only types whose 定额 is 0, for the user's department.
    const bool opening = !Combo3 || Combo3->ListIndex() < 0;
    ReceiptTypeLineCounts.clear();
    Combo2->Clear();
    const std::vector<ReceiptTypeEntry> entries = ReceiptTypeEntries(db(), deptCode, opening);
    for (const ReceiptTypeEntry& e : entries) {
        Combo2->AddItem(e.text, int(e.kind));
        ReceiptTypeLineCounts.push_back(e.lineLimit);
    }
    Combo2->setListIndex(-1);
    // The starting entry is worked out from the value kept beside the program; without a result no
    // type is chosen.
    const std::optional<int> start =
        StartingReceiptType(entries, vat_files::ReadBesideProgramValue(vat_files::kVatReceiptTypeFile));
    if (start) Combo2->setListIndex(*start);
}

void frm大业主收款处理::收款方式刷新()
{
    Combo1->Clear();
    for (const data::reference::PaymentMethod& m : data::reference::PaymentMethods(db())) Combo1->AddItem(m.name, m.id);
}

// Combo6 and Combo7 get the same names in the same order, so one index selects the same person in
// both.
void frm大业主收款处理::部门员工列表(const QString& deptCode)
{
    const std::vector<data::reference::StaffMember> staff = data::reference::DepartmentStaff(db(), deptCode);
    Combo6->Clear();
    Combo7->Clear();
    const QString user = currentUser().gUserName;
    // The user's name is added ahead of the staff, so it can be chosen even when the department
    // does not list it.
    Combo6->AddItem(user);
    Combo7->AddItem(user);
    for (const data::reference::StaffMember& s : staff) {
        Combo7->AddItem(s.name);
        Combo6->AddItem(s.name);
    }
    for (int i = 0; i < Combo6->ListCount(); ++i)
        if (Combo6->List(i).trimmed() == user.trimmed()) {
            Combo6->setListIndex(i);
            Combo7->setListIndex(i);
            break;
        }
}

// Reloads what depends on the office: receipt types, staff and charge items, then empties the
// boxes and the receivable list.
void frm大业主收款处理::Combo3_Click()
{
    if (Combo3->ListIndex() < 0) return;
    WaitCursor wait;
    RunHandler([this] {
        const QString dept = data::reference::OfficeDepartmentCode(db(), OfficeCodeOf(Combo3->Text()));
        if (dept.isEmpty()) {
            MsgBox(QStringLiteral("管理处对应的部门没有设置，请检查！"), vb::vbInformation, QStringLiteral("系统提示"));
            return;
        }
        // Set before the lists are refilled, because LoadReceiptBooks reads this code and would
        // otherwise look up the former office's books.
        mOfficeDeptCode = dept;
        票据类型刷新(dept);
        部门员工列表(dept);
        收费项目设置刷新();
        清空文本框();
        // The list belongs to its office.
        MSFlexGrid1->setRows(1);
        // The grid and the draft are emptied together, since ticks and rows are matched by
        // position; the recount at the end then works on the empty list.
        draft_.setListed({});
        draft_.listedItem.clear();
        Label1[0]->setProperty("tag", QString());
        Label1[2]->setText(QStringLiteral("0.00"));
        Label1[9]->setText(QStringLiteral("0.00"));
        Command2->setEnabled(true);
        recountSelected();
    });
}

void frm大业主收款处理::收费项目设置刷新()
{
    // One blank setting stands in when no office is chosen or the office has no items, so the list
    // is not left empty.
    mInvoiceItems.assign(1, ChargeItemSetting{});
    if (Combo3->ListIndex() < 0) return;
    std::vector<ChargeItemSetting> items = data::reference::ChargeItemSettingsOfOffice(db(), OfficeCodeOf(Combo3->Text()));
    TreeView3->clear();
    // Each node gets its item's position. The vector is moved into mInvoiceItems unchanged below,
    // so these positions stay valid there.
    for (int n = 0; n < int(items.size()); ++n) AddChargeItemNode(*TreeView3, items[size_t(n)], n, true);
    if (!items.empty()) mInvoiceItems = std::move(items);
}

// More than a lookup: a hit also sets the taxable account, the device item code and name, and the
// item account from the same setting. A miss returns a default Decimal and leaves those four
// members as they were.
Decimal frm大业主收款处理::查找当前税率(const QString& itemCode)
{
    for (const ChargeItemSetting& item : mInvoiceItems)
        if (item.DH == itemCode) {
            mTaxableAccount = item.应税科目;
            mDeviceItemCode = item.SKDH;
            mDeviceItemName = item.SKXM;
            mItemAccount = item.对应科目;
            return receipt_lines::TaxRateOfPercent(item.税率);
        }
    return Decimal();
}

// Applies the chosen receipt type: its line limit, whether Check6 may be changed, and whether a
// book and number can be picked. The last entry of the list is a special case, recognised by its
// position.
void frm大业主收款处理::Combo2_Click()
{
    const int index = Combo2->ListIndex();
    if (index < 0) return;
    // An index beyond the stored line counts passes 0 to the limit function.
    mReceiptLineLimit = ReceiptLineLimitOf(size_t(index) < ReceiptTypeLineCounts.size() ? ReceiptTypeLineCounts[size_t(index)] : 0);
    const auto bookChoice = [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(Label1[18]), static_cast<QWidget*>(Label1[19]), static_cast<QWidget*>(Combo5),
                           static_cast<QWidget*>(Combo8)})
            w->setEnabled(on);
    };
    if (index == Combo2->ListCount() - 1) {
        Check6->setChecked(true);
        // Called directly because Qt's setChecked does not emit clicked. It enables the book and
        // number boxes, so bookChoice(false) has to come after it.
        Check6_Click();
        Check6->setEnabled(false);
        Combo5->setListIndex(-1);
        Combo8->setListIndex(-1);
        bookChoice(false);
        return;
    }
    Check6->setEnabled(true);
    const auto kind = ReceiptKind(Combo2->ItemData(index).toInt());
    // A type of another kind than Numbered starts with Check6 off; the handler then also resets
    // and disables the dates.
    if (kind != ReceiptKind::Numbered && Check6->isChecked()) {
        Check6->setChecked(false);
        Check6_Click();
    }
    // Without the tick no book is offered, whatever the type.
    if (!Check6->isChecked()) {
        bookChoice(false);
        return;
    }
    bookChoice(true);
    Combo5->setListIndex(-1);
    Combo8->setListIndex(-1);
    LoadReceiptBooks();
}

// Ticked, it opens the book, number and date boxes and loads the books of the chosen type;
// unticked, it closes them.
void frm大业主收款处理::Check6_Click()
{
    if (Check6->isChecked()) {
        for (QWidget* w : {static_cast<QWidget*>(Label1[18]), static_cast<QWidget*>(Label1[19]), static_cast<QWidget*>(Combo5),
                           static_cast<QWidget*>(Combo8), static_cast<QWidget*>(DTPicker1), static_cast<QWidget*>(DTPicker2)})
            w->setEnabled(true);
        const int index = Combo2->ListIndex();
        // With no type chosen, or with the last entry, there are no books to load.
        if (index < 0 || index == Combo2->ListCount() - 1) return;
        // This kind gets empty book and number lists instead of the open books.
        if (ReceiptKind(Combo2->ItemData(index).toInt()) == ReceiptKind::CustomOwnNumbers) {
            Combo5->Clear();
            Combo8->Clear();
        } else {
            LoadReceiptBooks();
        }
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(Label1[18]), static_cast<QWidget*>(Label1[19]), static_cast<QWidget*>(Combo5),
                       static_cast<QWidget*>(Combo8)})
        w->setEnabled(false);
    for (QDateEdit* date : {DTPicker1, DTPicker2}) {
        // The dates return to today, so an earlier choice does not linger in the disabled boxes.
        date->setDate(Today());
        date->setEnabled(false);
    }
}

// The first word of the type entry selects the books and the second is added to each book number:
// book "A12" under the entry "07 收据" is listed as "A12 收据". Later readers take the first word back
// as the book number. A missing word reads as empty.
void frm大业主收款处理::LoadReceiptBooks()
{
    const QString entry = Combo2->ListIndex() < 0 ? QString() : Combo2->Text();
    Combo5->Clear();
    Combo8->Clear();
    RunHandler([&] {
        for (const QString& book : data::receipts::OpenBooksOfType(db(), mOfficeDeptCode, mowWord(entry, 0)))
            Combo5->AddItem(book + u' ' + mowWord(entry, 1));
    });
    Combo5->setListIndex(-1);
}

// Clears the numbers before testing the selection, so having no book also leaves no numbers.
// Otherwise the book's free receipts are listed with their ids as item data and the first one is
// preselected.
void frm大业主收款处理::LoadReceiptNumbers()
{
    WaitCursor wait;
    Combo8->Clear();
    if (Combo5->ListIndex() < 0) return;
    RunHandler([this] {
        for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), mowWord(Combo5->Text(), 0)))
            Combo8->AddItem(r.number, r.id);
    });
    if (Combo8->ListCount() > 0) Combo8->setListIndex(0);
}

// On Enter (13), searches the typed receipt number in the books now listed in Combo5 and selects
// its book and number.
void frm大业主收款处理::Text10_KeyPress(int keyAscii)
{
    if (keyAscii != 13) return;
    RunHandler([this] {
        QStringList books;
        // Collected in list order, so a position in `books` is also the index in Combo5.
        for (int i = 0; i < Combo5->ListCount(); ++i) books << mowWord(Combo5->List(i), 0);
        const auto found = data::receipts::LocateReceiptInBooks(db(), Text10->text().trimmed(), books);
        bool located = false;
        if (found) {
            const int book = int(books.indexOf(found->bookNo));
            // When the book is already selected its numbers are reloaded here, since setting the
            // same index is no change of selection. Combo8 has to hold the right book's numbers
            // before findText searches it.
            if (Combo5->ListIndex() == book) LoadReceiptNumbers();
            else Combo5->setListIndex(book);
            const int number = Combo8->findText(found->number);
            // A receipt that exists but is not free, or is not among the loaded numbers, ends in
            // the same message as one not found.
            if (found->free && number >= 0) {
                Combo8->setListIndex(number);
                located = true;
            }
        }
        if (!located) MsgBox(QStringLiteral("未找到匹配的票据本和票据，请核对！"), vb::vbInformation, QStringLiteral("提醒"));
    });
}
