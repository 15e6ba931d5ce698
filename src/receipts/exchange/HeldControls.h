// The controls of an exchange screen whose values the retry of an issued but unstored invoice
// takes. Kept as they stand once the store failed, they are put back, without running their
// handlers, whenever a change is refused while the invoice is held: the retry stores what was printed.
#pragma once
#include <QString>
#include <utility>
#include <vector>

class ComboBox;
class QAbstractButton;
class QLineEdit;

namespace internal_exchange {

class HeldControls {
public:
    HeldControls(std::vector<ComboBox*> lists, std::vector<QLineEdit*> boxes, std::vector<QAbstractButton*> checks);
    // Takes the values shown now.
    void keep();
    // Shows the values last kept again.
    void putBack() const;

private:
    std::vector<std::pair<ComboBox*, int>> lists_;
    std::vector<std::pair<QLineEdit*, QString>> boxes_;
    std::vector<std::pair<QAbstractButton*, bool>> checks_;
};

} // namespace internal_exchange
