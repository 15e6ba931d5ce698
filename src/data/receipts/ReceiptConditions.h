// The states of a 票据 row that the writers of the folder test before they take a number.
#pragma once
#include <QString>

namespace data::receipts {

// Neither issued nor voided: a number still to be used.
inline const QString kReceiptIsFree = QStringLiteral("COALESCE(开票日期, '') = '' AND COALESCE(作废日期, '') = ''");
// Free and not written off either.
inline const QString kReceiptIsBlank = kReceiptIsFree + QStringLiteral(" AND COALESCE(核销日期, '') = ''");

} // namespace data::receipts
