// Every failure of the workbook layer: a file that cannot be read or written, a sheet name that
// a workbook refuses, a cell outside the sheet. The message is meant for the user.
#pragma once
#include "platform/NumberedError.h"

namespace xl {

class WorkbookError : public NumberedError {
public:
    // The number a spreadsheet's automation gave for a range or workbook it refused.
    static constexpr long kWorkbookFailure = 1004;
    explicit WorkbookError(const QString& message) : NumberedError(kWorkbookFailure, message) {}
    const QString& message() const { return description(); }
};

} // namespace xl
