// The error box of the charge-setting screens' opening: the number, a line break, then "出现", the
// description and "错误", with the error icon.
#pragma once
#include "platform/HandlerErrors.h"

ErrorBox OpeningErrorBox();
