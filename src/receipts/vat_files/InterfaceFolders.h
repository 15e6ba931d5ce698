// The estate's interface folders, one ".Cfg" file per estate name beside the program: four GBK
// lines, the export, result, backup and manual export folders.
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace vat_files {

using FolderLines = std::array<QString, 4>;

// The file name for an estate list entry ("GYD_DH GYD_Name"): its second word with the
// characters a file name cannot hold replaced, and ".Cfg"; empty when no usable name is left.
QString EstateCfgName(const QString& officeText);
// Where the estate's file is read (beside the program) and written (the data folder).
QString CfgReadPath(const QString& cfgName);
QString CfgWritePath(const QString& cfgName);

// The lines as typed (missing lines empty); nullopt when the file does not exist.
std::optional<FolderLines> ReadFolderLines(const QString& cfgName);
// Writes the four lines, then creates each named folder that is missing (one level).
// Throws VatFileError naming the file or folder that failed.
void SaveFolderLines(const QString& cfgName, const FolderLines& lines);

} // namespace vat_files
