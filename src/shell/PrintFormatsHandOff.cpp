/*
 * Defines the hook; calling it while empty throws std::bad_function_call.
 */
#include "shell/PrintFormatsHandOff.h"

std::function<bool(const PrintFormatRequest&)> ShowPrintFormats;
