// Every failure of the workbook layer: a file that cannot be read or written, a sheet name that
// a workbook refuses, a cell outside the sheet. The message is meant for the user.
#pragma once
#include <QString>
#include <stdexcept>

namespace xl {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace xl
