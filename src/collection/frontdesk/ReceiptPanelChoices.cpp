// The receipt panel's lists (receipt type, book, number, payment methods, staff), its ticks and
// typed payer boxes, and the charge-item trees. A list hands its choice to the session in its
// Click handler, a tick in its toggled handler, a text as the cashier types it; then the posting
// half acts on it. Code that changes a value changes the session and draws it; a box set in code
// is only shown.
#include "collection/frontdesk/ReceiptPanel.h"

#include "collection/frontdesk/ChargeItemNodes.h"
#include "collection/frontdesk/PostingHalf.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "data/receipts/ReceiptData.h"
#include "data/reference/PaymentMethods.h"
#include "platform/FormBehaviour.h"
#include "platform/HandlerErrors.h"
#include "shell/ReceiptRegisterHandOff.h"

#include <utility>

namespace {

// Cash is the usual way: the last method named so.
void rpcChooseUsualMethod(ComboBox& methods)
{
    int usual = -1;
    for (int i = 0; i < methods.ListCount(); ++i)
        if (methods.List(i).contains(QStringLiteral("现金"))) usual = i;
    methods.setListIndex(usual);
}

} // namespace

void ReceiptPanel::connectReceiptChoices()
{
    DeskSession& s = w_.mSession;
    w_.Combo2->Click = [this] {
        RunHandler([this] {
            // What the list tells of the entry; the posting half adds what it listed it with.
            DeskReceiptType entry;
            const int index = w_.Combo2->ListIndex();
            if (index >= 0) {
                entry.entry = index;
                entry.kind = ReceiptKind(w_.Combo2->ItemData(index).toInt());
                entry.noRecord = index == w_.Combo2->ListCount() - 1;
                entry.text = w_.Combo2->Text();
            }
            posting_->ReceiptTypeChosen(entry);
        });
    };
    // A value set in code runs the option change as a click does.
    QObject::connect(w_.Check6, &QCheckBox::toggled, &w_, [this](bool ticked) {
        w_.mSession.tick(DeskOption::NoPrint, ticked);
        RunHandler([this] { posting_->Check6_Click(); });
    });
    w_.Combo5->Click = [this] {
        w_.mSession.chooseBook(EntryCode(w_.Combo5->Text()).trimmed());
        RunHandler([this] { posting_->LoadFreeReceiptNumbers(); });
    };
    QObject::connect(w_.Text10, &QLineEdit::returnPressed, &w_, [this] { RunHandler([this] { posting_->LocateReceipt(w_.Text10->text()); }); });
    selectAllOnFocus({w_.Text10});
    QObject::connect(w_.Command22, &QPushButton::clicked, &w_, [this] { posting_->Command22_Click(); });
    QObject::connect(w_.Command3, &QPushButton::clicked, &w_, [this] { posting_->Command3_Click(); });
    // The register is offered once its area is part of the program.
    w_.Command3->setEnabled(bool(ShowReceiptRegister));
    for (KeyedTree* tree : {w_.TreeView3, w_.TreeView4}) tree->setImageList(ChargeItemPictures(*w_.style()));

    w_.Combo8->Click = [this] { w_.mSession.chooseNumber(w_.Combo8->Text()); };
    w_.Combo6->Click = [this] { w_.mSession.chooseIssuer(w_.Combo6->Text()); };
    w_.Combo7->Click = [this] { w_.mSession.chooseCollector(w_.Combo7->Text()); };
    w_.Combo9->Click = [this] { w_.mSession.chooseFixedValueMethod(w_.Combo9->Text()); };
    const std::pair<QLineEdit*, DeskPayerField> typed[] = {
        {w_.Text5[0], DeskPayerField::Name},    {w_.Text5[1], DeskPayerField::TaxNumber}, {w_.Text5[2], DeskPayerField::Address},
        {w_.Text5[3], DeskPayerField::Account}, {w_.Text5[4], DeskPayerField::Remark},    {w_.Text1[4], DeskPayerField::Mobile},
        {w_.Text1[5], DeskPayerField::Email},
    };
    for (const auto& [box, field] : typed)
        QObject::connect(box, &QLineEdit::textEdited, &w_, [this, field](const QString& text) { w_.mSession.setPayerField(field, text); });
    QObject::connect(w_.Text8, &QLineEdit::textEdited, &w_, [this](const QString& text) { w_.mSession.setFixedValueSummary(text); });
    // Check6 and Option2 hand their tick on in their own handlers, before acting on it.
    const std::pair<QAbstractButton*, DeskOption> ticks[] = {
        {w_.Check2, DeskOption::PreIssued},          {w_.Check4, DeskOption::RecordPayer},
        {w_.Check3, DeskOption::FixedValue},         {w_.Option3[0], DeskOption::HouseholdPayer},
        {w_.Option3[1], DeskOption::ParkingPayer},
    };
    for (const auto& [box, option] : ticks)
        QObject::connect(box, &QAbstractButton::toggled, &w_, [this, option](bool ticked) { w_.mSession.tick(option, ticked); });
    // The panel as the window built it is where the session starts.
    for (const auto& [box, option] : ticks) s.tick(option, box->isChecked());
    s.tick(DeskOption::NoPrint, w_.Check6->isChecked());
    s.tick(DeskOption::Electronic, w_.Option2[0]->isChecked());
}

void ReceiptPanel::listReceiptTypes(const std::vector<ReceiptTypeEntry>& entries, int start)
{
    w_.Combo2->Clear();
    for (const ReceiptTypeEntry& e : entries) w_.Combo2->AddItem(e.text, int(e.kind));
    if (start >= 0) w_.Combo2->setListIndex(start);
}

void ReceiptPanel::showReceiptTypeNote(const QString& note)
{
    if (note.isEmpty()) {
        w_.Label1_25->hide();
        return;
    }
    w_.Label1_25->setText(note);
    w_.Label1_25->show();
}

void ReceiptPanel::tickNoPrint(bool ticked) { w_.Check6->setChecked(ticked); }

void ReceiptPanel::enableNoPrint(bool enabled) { w_.Check6->setEnabled(enabled); }

void ReceiptPanel::enableBookChoice(bool enabled)
{
    for (QWidget* c : std::initializer_list<QWidget*>{w_.Label1_18, w_.Label1_19, w_.Combo5, w_.Combo8}) c->setEnabled(enabled);
}

void ReceiptPanel::clearBookChoice()
{
    w_.Combo5->setListIndex(-1);
    w_.Combo8->setListIndex(-1);
}

void ReceiptPanel::listBooks(const QStringList& entries)
{
    w_.Combo5->Clear();
    for (const QString& entry : entries) w_.Combo5->AddItem(entry);
}

void ReceiptPanel::listNumbers(const std::vector<data::receipts::FreeReceipt>& numbers)
{
    w_.Combo8->Clear();
    for (const data::receipts::FreeReceipt& r : numbers) w_.Combo8->AddItem(r.number, r.id);
    if (w_.Combo8->ListCount() > 0) w_.Combo8->setListIndex(0);
}

void ReceiptPanel::chooseBook(int position) { w_.Combo5->setListIndex(position); }

void ReceiptPanel::chooseNumber(int position) { w_.Combo8->setListIndex(position); }

void ReceiptPanel::dropNumber(int position, int next)
{
    w_.Combo8->setListIndex(-1);   // its Click: no number chosen
    w_.Combo8->RemoveItem(position);
    if (next >= 0) w_.Combo8->setListIndex(next);
}

void ReceiptPanel::enablePrinting(bool enabled) { w_.Command16->setEnabled(enabled); }

void ReceiptPanel::enableOtherItemsButtons(bool receiptButton, bool addButton)
{
    w_.Command4->setEnabled(receiptButton);
    w_.Command2->setEnabled(addButton);
}

void ReceiptPanel::enableDates(bool enabled)
{
    for (QDateEdit* date : {w_.DTPicker1, w_.DTPicker2}) date->setEnabled(enabled);
}

void ReceiptPanel::clearFixedValueTick()
{
    w_.Check3->setChecked(false);
    w_.Check3_Click();
}

void ReceiptPanel::enableFixedValueTick(bool enabled) { w_.Check3->setEnabled(enabled); }

void ReceiptPanel::listPaymentMethods(const std::vector<data::reference::PaymentMethod>& methods)
{
    for (ComboBox* list : {w_.Combo1, w_.Combo9}) list->Clear();
    for (const data::reference::PaymentMethod& m : methods)
        for (ComboBox* list : {w_.Combo1, w_.Combo9}) list->AddItem(m.name, m.id);
    for (ComboBox* list : {w_.Combo1, w_.Combo9}) rpcChooseUsualMethod(*list);
}

void ReceiptPanel::chooseUsualPaymentMethod() { rpcChooseUsualMethod(*w_.Combo1); }

void ReceiptPanel::choosePaperInvoice() { w_.Option2[1]->setChecked(true); }

void ReceiptPanel::listStaff(const QStringList& names, int chosen)
{
    for (ComboBox* list : {w_.Combo6, w_.Combo7}) {
        list->Clear();
        for (const QString& name : names) list->AddItem(name);
        if (chosen >= 0) list->setListIndex(chosen);
    }
}

void ReceiptPanel::listChargeItems(const std::vector<ChargeItemSetting>& items)
{
    for (KeyedTree* tree : {w_.TreeView3, w_.TreeView4}) {
        tree->clear();
        for (int n = 0; n < int(items.size()); ++n) AddChargeItemNode(*tree, items[size_t(n)], n);
    }
}
