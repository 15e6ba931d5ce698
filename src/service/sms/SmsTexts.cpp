#include "service/sms/SmsTexts.h"

#include "platform/Paths.h"
#include "receipts/vat_files/GbkTextFiles.h"

#include <QStringList>

namespace service {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// Blanks only: line ends at either end belong to the text.
QString withoutBlanksAround(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}
} // namespace

QString LoadSmsText(const QString& fileName)
{
    const std::optional<QStringList> lines = vat_files::ReadGbkLines(besideProgramForRead(fileName));
    QString text;
    if (!lines) return text;
    for (const QString& line : *lines) text = text.isEmpty() ? line : text + kLineEnd + line;
    return text;
}

void SaveSmsText(const QString& fileName, const QString& text)
{
    if (text.isEmpty()) return;
    vat_files::WriteGbkLines(besideProgramForWrite(fileName), withoutBlanksAround(text).split(kLineEnd));
}

} // namespace service
