// Taking one receipt of a book on the bill print-file screen for a caller below the output area
// (the renovation charges). The output area installs the function; the screen is shown in its
// single mode without lines.
#pragma once
#include <QString>
#include <functional>

struct PrintFileReceiptRequest {
    QString payer;      // shown as the invoice's payer
    QString typeCode;   // receipt type code whose books are offered
    QString typeName;
};

// The book, the number and the receipt's ID the screen confirmed; an empty number means that
// nothing was printed.
struct PrintFileReceipt {
    QString book;
    QString number;
    qint64 receiptId = 0;
    bool printed() const { return !number.isEmpty(); }
};

// Shows the screen modally; empty until the output area installs it.
extern std::function<PrintFileReceipt(const PrintFileReceiptRequest&)> ShowPrintFileReceipt;
