/*
 * Supplies an ErrorBox whose text is put together only when its callback receives an error number
 * and description.
 */
#include "charges/OpeningErrorBox.h"

#include "platform/Messages.h"

ErrorBox OpeningErrorBox()
{
    ErrorBox box;
    box.text = [](long number, const QString& description) {
        return QString::number(number) + '\n' + QStringLiteral("出现") + description + QStringLiteral("错误");
    };
    box.style = vb::vbCritical;
    return box;
}
