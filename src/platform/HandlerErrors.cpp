#include "platform/HandlerErrors.h"

#include "platform/Messages.h"
#include "platform/db/DbError.h"

namespace {
// The original's number for a failure raised by the program itself.
constexpr long kProgramFailure = 5;
} // namespace

void ShowHandlerError(const std::exception& error)
{
    long number = kProgramFailure;
    QString description = QString::fromStdString(error.what());
    if (const auto* db = dynamic_cast<const DbError*>(&error)) {
        number = db->number();
        description = db->description();
    }
    MsgBox(QString::number(number) + " " + description, vb::vbInformation, AppExeName());
}

bool RunHandler(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ShowHandlerError(e);
        return false;
    }
}
