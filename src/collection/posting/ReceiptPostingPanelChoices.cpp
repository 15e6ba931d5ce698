// The cashier's choices on the receipt panel reach the session through the handlers of their own
// controls: a list's choice, a tick, a text as it is typed. Code that changes a value changes the
// session and draws it; a box set in code is only shown.
#include "collection/posting/ReceiptPosting.h"

#include "collection/frontdesk/frm前台收款处理.h"

#include <utility>

void ReceiptPosting::connectPosting()
{
    DeskSession& s = w_.mSession;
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
