/*
 * Reads and writes short GBK text files as lists of lines. Reading reports an unreadable file as
 * nullopt, while writing throws VatFileError. The beside-program functions add the choice of
 * folder and handle a single line, of which reading returns only the part before the first comma.
 */
#include "platform/GbkTextFiles.h"

#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/SmallFile.h"

#include <QDir>
#include <QStringEncoder>

namespace vat_files {

std::optional<QByteArray> EncodeGbk(const QString& text)
{
    QStringEncoder gbk("GBK");
    QByteArray bytes = gbk.encode(text);
    // The error state is known only after the conversion into bytes has run, so the check must
    // follow it.
    if (gbk.hasError()) return std::nullopt;
    return bytes;
}

std::optional<QStringList> ReadGbkLines(const QString& path, qint64 limit)
{
    const std::optional<QByteArray> bytes = ReadSmallFile(path, limit);
    if (!bytes) return std::nullopt;
    QStringList lines = AnsiBytesToString(*bytes).split(u'\n');
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty tail, which is dropped; blank lines
    // before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return lines;
}

void WriteGbkLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    // All lines are encoded before the file is touched, so an unsuitable character leaves the old
    // contents in place.
    const std::optional<QByteArray> bytes = EncodeGbk(text);
    if (!bytes) throw VatFileError(QStringLiteral("文件%1的内容含有无法保存的字符").arg(QDir::toNativeSeparators(path)).toStdString());
    if (!ReplacePrivateFile(path, *bytes))
        throw VatFileError(QStringLiteral("无法写入文件%1").arg(QDir::toNativeSeparators(path)).toStdString());
}

QString FirstValue(const QString& line) { return line.section(u',', 0, 0); }

std::optional<QString> ReadBesideProgramValue(const QString& fileName)
{
    const std::optional<QStringList> lines = ReadGbkLines(besideProgramForRead(fileName));
    if (!lines) return std::nullopt;
    // An existing file without lines gives an empty string, which callers can tell from the
    // nullopt of a missing one.
    return lines->isEmpty() ? QString() : FirstValue(lines->first());
}

void WriteBesideProgramLine(const QString& fileName, const QString& line)
{
    WriteGbkLines(besideProgramForWrite(fileName), {line});
}

} // namespace vat_files
