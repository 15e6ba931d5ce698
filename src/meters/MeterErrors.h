// The error boxes of the meter screens.
#pragma once
#include "platform/HandlerErrors.h"

// "错误编号: N 错误描述: D", information icon, titled "系统提示".
ErrorBox MeterErrorBox();
// "错误号:N, 错误描述:D" of a picture that could not be loaded.
ErrorBox PictureErrorBox();
// prefix, the number, " 错误描述: " and the description; information icon, titled "系统提示".
ErrorBox ReadingErrorBox(const QString& prefix);
