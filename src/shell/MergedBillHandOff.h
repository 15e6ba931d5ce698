// Showing the merged-bill screen, which lives in a higher area and installs the function that
// shows it. The notice print fills the request each time it prepares merged bills.
#pragma once
#include <QString>
#include <array>
#include <functional>

// One header value of the bills ("GLC" the office's name, "DYRQ" the print date, ...).
struct BillField {
    QString key;
    QString value;
};
using BillFields = std::array<BillField, 11>;

struct MergedBillRequest {
    // "_" + post code + preparation time: names the work table of this preparation.
    QString workTableSuffix;
    BillFields billFields;
};

// The latest notice print's values, which other screens read: its suffix (empty until the first
// print of the run; other work tables append it to their names) and its header values.
extern QString gWorkTableSuffix;
extern BillFields gBillFields;

// The work table of a suffix, "HB_单据" + suffix; throws DbError when the name does not fit the
// program's table-name pattern.
QString MergedBillWorkTable(const QString& workTableSuffix);

// Shows the screen, not modally, for the request (and makes it active when it is already open);
// empty until the output area installs it.
extern std::function<void(const MergedBillRequest&)> ShowMergedBill;

// Readies the screen before a notice print makes anything: it loads (and asks for the printer
// when the paper is not its own) without showing. False when the user cancelled that choice: then
// nothing is to be made and nothing opens. Empty until the output area installs it.
extern std::function<bool()> ReadyMergedBill;
