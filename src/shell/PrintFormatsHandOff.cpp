#include "shell/PrintFormatsHandOff.h"

std::function<void(const PrintFormatRequest&)> ShowPrintFormats;
