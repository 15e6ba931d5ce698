/*
 * Pairs each control pointer with a remembered value: the index of a list, the text of a box, the
 * state of a check. keep() overwrites these values and putBack() writes them to the controls; the
 * controls are not owned and must outlive this object.
 */
#include "receipts/exchange/HeldControls.h"

#include "platform/ListControls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalBlocker>

namespace internal_exchange {

HeldControls::HeldControls(std::vector<ComboBox*> lists, std::vector<QLineEdit*> boxes, std::vector<QAbstractButton*> checks)
{
    for (ComboBox* l : lists) lists_.push_back({l, -1});
    for (QLineEdit* b : boxes) boxes_.push_back({b, QString()});
    for (QAbstractButton* c : checks) checks_.push_back({c, false});
    // Without this first snapshot, a putBack() before any keep() would clear the controls.
    keep();
}

void HeldControls::keep()
{
    for (auto& [list, index] : lists_) index = list->ListIndex();
    for (auto& [box, text] : boxes_) text = box->text();
    for (auto& [check, on] : checks_) on = check->isChecked();
}

void HeldControls::putBack() const
{
    for (const auto& [list, index] : lists_) {
        // Blocks one control at a time and ends with each pass of the loop.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index);
    }
    for (const auto& [box, text] : boxes_) {
        const QSignalBlocker quiet(box);
        box->setText(text);
    }
    for (const auto& [check, on] : checks_) {
        const QSignalBlocker quiet(check);
        check->setChecked(on);
    }
}

} // namespace internal_exchange
