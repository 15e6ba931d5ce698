// The receipt and book numbers inside the screen's list entries: "number (state)" in List1 and
// "book(type)" in Combo4. An entry without its separator is a failure of the handler reading it.
#pragma once
#include <QString>

namespace receipt_register {

// The text before the first blank.
QString EntryReceiptNo(const QString& entry);
// The text before the first "(", blanks around removed.
QString EntryBookNo(const QString& entry);

} // namespace receipt_register
