#include "meters/MeterErrors.h"

#include "platform/Messages.h"

ErrorBox MeterErrorBox()
{
    return {[](long n, const QString& d) { return "错误编号: " + QString::number(n) + " 错误描述: " + d; },
            vb::vbInformation, QStringLiteral("系统提示")};
}

ErrorBox PictureErrorBox()
{
    return {[](long n, const QString& d) { return "错误号:" + QString::number(n) + ", 错误描述:" + d; },
            vb::vbInformation, QStringLiteral("系统提示")};
}

ErrorBox ReadingErrorBox(const QString& prefix)
{
    return {[prefix](long n, const QString& d) { return prefix + QString::number(n) + " 错误描述: " + d; },
            vb::vbInformation, QStringLiteral("系统提示")};
}
