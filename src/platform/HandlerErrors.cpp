#include "platform/HandlerErrors.h"

#include "platform/Messages.h"
#include "platform/NumberedError.h"

namespace {
// The original's number for a failure raised by the program itself.
constexpr long kProgramFailure = 5;
} // namespace

long ErrorNumber(const std::exception& error)
{
    if (const auto* numbered = dynamic_cast<const NumberedError*>(&error)) return numbered->number();
    return kProgramFailure;
}

QString ErrorDescription(const std::exception& error)
{
    if (const auto* numbered = dynamic_cast<const NumberedError*>(&error)) return numbered->description();
    return QString::fromStdString(error.what());
}

void ShowHandlerError(const std::exception& error, const QString& title)
{
    MsgBox(QString::number(ErrorNumber(error)) + " " + ErrorDescription(error), vb::vbInformation,
           title.isEmpty() ? AppExeName() : title);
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
