/*
 * Cuts the receipt or book number out of a list entry at its first separator, throwing error 5
 * when the entry has none.
 */
#include "receipts/receipt_register/RegisterEntries.h"

#include "platform/NumberedError.h"
#include "shell/WindowHelpers.h"

namespace receipt_register {

namespace {

QString entryBefore(const QString& entry, QChar separator)
{
    const qsizetype at = entry.indexOf(separator);
    if (at < 0) throw NumberedError(5, StandardErrorDescription(5));
    return entry.left(at);
}

} // namespace

QString EntryReceiptNo(const QString& entry) { return entryBefore(entry, u' '); }

// "RK001(物业收据)" gives "RK001".
QString EntryBookNo(const QString& entry) { return entryBefore(entry, u'(').trimmed(); }

} // namespace receipt_register
