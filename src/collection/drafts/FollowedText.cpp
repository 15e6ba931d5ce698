/*
 * Copies each widget's present state into a draft variable and then keeps it up to date through
 * the widget's change signal.
 */
#include "collection/drafts/FollowedText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace drafts {

void FollowText(QLineEdit* box, QString& value)
{
    value = box->text();
    // Captures the variable by reference, so it must outlive the box; with the box as context the
    // connection ends when the box is destroyed.
    QObject::connect(box, &QLineEdit::textChanged, box, [&value](const QString& text) { value = text; });
}

void FollowChoice(QComboBox* list, std::function<void(const QString&)> take)
{
    // Called before the connection, which moves `take` away.
    take(list->currentText());
    QObject::connect(list, &QComboBox::currentTextChanged, list, std::move(take));
}

void FollowChecked(QAbstractButton* button, bool& value)
{
    value = button->isChecked();
    QObject::connect(button, &QAbstractButton::toggled, button, [&value](bool checked) { value = checked; });
}

void FollowPayerBoxes(std::span<QLineEdit* const, 5> boxes, PayerDetails& d)
{
    // Must stay in the order in which callers pass the boxes.
    QString* values[] = {&d.payer, &d.taxNumber, &d.address, &d.account, &d.remark};
    for (size_t i = 0; i < 5; ++i) FollowText(boxes[i], *values[i]);
}

} // namespace drafts
