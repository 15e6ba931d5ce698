// The demo company's debit orders, one in each state, made through the same steps as the screen
// with their collection files and the bank's replies in the bank folder.
#pragma once
#include <QString>

namespace bankdebit {

// On the demo database at `databasePath` (its rows from the demo scripts); throws on failure.
void CreateBankDebitDemo(const QString& databasePath);

} // namespace bankdebit
