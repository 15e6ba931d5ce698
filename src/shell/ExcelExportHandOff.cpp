#include "shell/ExcelExportHandOff.h"

std::function<void(const ExcelExportRequest&)> ShowExcelExport;
