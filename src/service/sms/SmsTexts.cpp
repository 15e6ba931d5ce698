/*
 * Loads and saves the two reminder texts as GBK lines, joining them with CR LF on the way in and
 * splitting at CR LF on the way out.
 */
#include "service/sms/SmsTexts.h"

#include "platform/GbkTextFiles.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QStringList>

namespace service {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// Blanks only: line ends at either end belong to the text.
QString withoutBlanksAround(const QString& text)
{
    // The second loop stops at first, so a text of blanks only gives an empty one.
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
    // While text is still empty the next line replaces it, which drops leading empty lines; later
    // ones stay: "", A, "", B becomes A, an empty line, B.
    for (const QString& line : *lines) text = text.isEmpty() ? line : text + kLineEnd + line;
    return text;
}

void SaveSmsText(const QString& fileName, const QString& text)
{
    if (text.isEmpty()) return;
    vat_files::WriteGbkLines(besideProgramForWrite(fileName), withoutBlanksAround(text).split(kLineEnd));
}

void CreateSmsTextsDemo()
{
    const std::pair<QString, QString> texts[] = {
        {kSmsTopFile, QStringLiteral("业主您好！截至本月，您尚有以下费用未缴：")},
        {kSmsBottomFile, QStringLiteral("请于本月底前到管理处缴纳。如已缴纳，请忽略本短信。\r\n阳光花园管理处")}};
    for (const auto& [file, text] : texts)
        if (!QFileInfo::exists(besideProgramForWrite(file))) SaveSmsText(file, text);
}

} // namespace service
