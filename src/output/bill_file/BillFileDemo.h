// The demo company's print template: a workbook of our own with the sheet "GDDSFP", and a
// settings file pointing at it when there is none yet.
#pragma once
#include <QString>

namespace bill_file {

// Writes "票据打印模板.xlsx" into folder (replacing an older one) and, when no
// "票据模板文件.ini" exists, one that uses it with the print files going to folder's
// "票据打印文件". Throws WorkbookError when the template cannot be written.
void CreateBillFileDemo(const QString& folder);

} // namespace bill_file
