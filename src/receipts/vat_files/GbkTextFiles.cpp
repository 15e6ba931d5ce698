/*
 * Reads and writes small line-based text files in the program's ANSI encoding, with one-line files
 * beside the program as a special case. Missing content is told apart from an absent file by
 * optional results, while a failed write throws.
 */
#include "receipts/vat_files/GbkTextFiles.h"

#include "platform/Http.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>

namespace vat_files {

std::optional<QByteArray> EncodeGbk(const QString& text)
{
    QStringEncoder gbk("GBK");
    QByteArray bytes = gbk.encode(text);
    if (gbk.hasError()) return std::nullopt;
    return bytes;
}

std::optional<QStringList> ReadGbkLines(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList lines = AnsiBytesToString(file.readAll()).split(u'\n');
    // The text after the last line break is no line: "a\r\nb\r\n" splits into three parts and
    // yields a and b. An empty file yields an empty list, not nullopt.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return lines;
}

void WriteGbkLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    const std::optional<QByteArray> bytes = EncodeGbk(text);
    if (!bytes) throw VatFileError(QStringLiteral("文件%1的内容含有无法保存的字符").arg(QDir::toNativeSeparators(path)).toStdString());
    // QSaveFile replaces the target at commit, so a failed open or write leaves the previous file
    // in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        throw VatFileError(QStringLiteral("无法写入文件%1").arg(QDir::toNativeSeparators(path)).toStdString());
}

QString FirstValue(const QString& line) { return line.section(u',', 0, 0); }

std::optional<QString> ReadBesideProgramValue(const QString& fileName)
{
    const std::optional<QStringList> lines = ReadGbkLines(besideProgramForRead(fileName));
    if (!lines) return std::nullopt;
    // An existing file without lines gives an empty string; nullopt is kept for one that could not
    // be read.
    return lines->isEmpty() ? QString() : FirstValue(lines->first());
}

void WriteBesideProgramLine(const QString& fileName, const QString& line)
{
    WriteGbkLines(besideProgramForWrite(fileName), {line});
}

} // namespace vat_files
