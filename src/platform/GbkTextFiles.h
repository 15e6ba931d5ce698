// The small GBK text files of the tax-control interface: lines ended by CR LF, read from beside
// the program and written to the data folder, and values cut at a comma as they are read.
#pragma once
#include "platform/SmallFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace vat_files {

// A file or folder operation that failed; the message names the path.
class VatFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text as GBK; nullopt when GBK cannot hold a character of it.
std::optional<QByteArray> EncodeGbk(const QString& text);

// The lines of a GBK file; nullopt when it does not exist or cannot be read. Throws
// FileTooLargeError past limit bytes.
std::optional<QStringList> ReadGbkLines(const QString& path, qint64 limit = kSmallFileLimit);
// Replaces the file with the lines, each ended by CR LF, written under another name and then
// renamed into place, owner-only. Throws VatFileError.
void WriteGbkLines(const QString& path, const QStringList& lines);
// The line's first value: the text up to its first comma.
QString FirstValue(const QString& line);

// A file beside the program: its first value, nullopt when the file is missing.
std::optional<QString> ReadBesideProgramValue(const QString& fileName);
// Writes the text as the file's only line in the data folder. Throws VatFileError.
void WriteBesideProgramLine(const QString& fileName, const QString& line);

// "商品编码版本号.BBH": the goods-code version written into every import file.
inline const QString kGoodsCodeVersionFile = QStringLiteral("商品编码版本号.BBH");
// "ZPDYPJLX.INI": the receipt-type entry chosen as the VAT invoice type.
inline const QString kVatReceiptTypeFile = QStringLiteral("ZPDYPJLX.INI");

} // namespace vat_files
