// "票据模板文件.ini": eight GBK lines ended by CR LF, read from beside the program and written to
// the data folder: template, output folder, default invoicing item, invoice type, payee name,
// payee document number, tax office, payer document type.
#pragma once
#include <QString>
#include <array>

namespace bill_file {

using BillFileSettingLines = std::array<QString, 8>;

// Missing file or lines read as empty texts.
BillFileSettingLines readBillFileSettings();
// False when the file cannot be written.
bool saveBillFileSettings(const BillFileSettingLines& lines);
// The folder of a chosen file, ending with the platform's separator.
QString folderOfChosenFile(const QString& file);

} // namespace bill_file
