// How the new charge lines of the grid become receipts: the marks, the check, the grouping into
// receipts, the order of issue and the batches of a tax-control receipt. Plain values only.
#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace renovation {

// The mark of a line in the grid's column "打印".
enum class LineMark { NotPrinted, Print, Printed, Saved };

inline const QString kAutoNumber = QStringLiteral("<自动生成>");

// A data line of the grid as the issue reads it.
struct IssueLine {
    int row = 0;
    LineMark mark = LineMark::NotPrinted;
    QString receiptType;   // column 6
    QString book;          // column 8
    QString number;        // column 9
    bool issued = false;   // issued earlier, its store still to be done
};

enum class IssueKind { Print, Automatic, HandWritten };

struct ReceiptGroup {
    QString receiptType;
    IssueKind kind = IssueKind::Print;
    bool custom = false;   // a print group of a custom format ("<自动生成>")
    QString book, number;  // a hand-written group's receipt
    std::vector<int> rows;
};

struct Grouping {
    std::vector<ReceiptGroup> groups;   // in order of creation
    int missingNumberRow = 0;           // a not-printed line without a number: nothing is issued
};

// Saved lines and lines issued earlier take no part; a line joins the first group of its receipt
// type and kind (hand-written: also its book and number).
Grouping GroupReceiptLines(const std::vector<IssueLine>& lines);

// The groups in the order they are issued: tax-control print groups, custom print groups, then
// the automatic and hand-written ones, each pass in order of creation.
std::vector<ReceiptGroup> IssueOrder(const Grouping& grouping);

// Lines per tax-control receipt: the machine's 行数 when above 0, else 12.
int LinesPerReceipt(std::optional<int> machineLines);
// The rows cut into batches of `perReceipt`, the last taking the rest.
std::vector<std::vector<int>> ReceiptBatches(const std::vector<int>& rows, int perReceipt);

} // namespace renovation
