// A major owner's matched receivables as one collection: the payments of the rows the receipt pays
// and the rows added beside them (corrections, split remainders).
#pragma once
#include "collection/majorowner/AmountMatching.h"
#include "collection/posting/PostCollection.h"

namespace major_owner {

// What the panel says of the payment.
struct PaymentValues {
    bool preIssued = false;   // 预开票据: the rows get amounts and incomes, no payment
    QString paidOn;           // "yyyy-MM-dd"
    QString method;           // 收款方式
    QString payee;            // 收款人, the user's name without surrounding blanks
    QString now;              // Updatedate
};

// Adds the payments and added rows of `rows` to the posting; the rows must still be untouched
// and of their listed amounts when it is posted. Without a receipt record the receipt columns
// are cleared; with one the posting fills them.
void AddMatchedRows(CollectionPosting& posting, const std::vector<amount_matching::CorrectionRow>& rows,
                    const PaymentValues& values);

} // namespace major_owner
