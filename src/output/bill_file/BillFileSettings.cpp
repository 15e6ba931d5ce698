/*
 * Loads and stores the settings as a fixed array in which a value is known only by its position,
 * so reader, writer and users must keep the same order. The texts are not checked here.
 */
#include "output/bill_file/BillFileSettings.h"

#include "platform/Http.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace bill_file {

namespace {
const QString kBillFileSettingsName = QStringLiteral("票据模板文件.ini");
}

BillFileSettingLines readBillFileSettings()
{
    BillFileSettingLines lines;
    std::optional<QByteArray> bytes;
    try {
        bytes = ReadSmallFile(besideProgramForRead(kBillFileSettingsName));
    } catch (const FileTooLargeError& e) {
        // Read while a window opens: told, and the settings start empty.
        MsgBox(QString::fromStdString(e.what()));
    }
    if (!bytes) return lines;
    const QStringList read = AnsiBytesToString(*bytes).split(QStringLiteral("\n"));
    // Stops at the shorter of the two: missing lines stay empty and surplus ones are ignored,
    // among them the empty piece after the final line break.
    for (size_t i = 0; i < lines.size() && qsizetype(i) < read.size(); ++i) {
        QString line = read[qsizetype(i)];
        // Splitting at LF leaves the CR behind; a file with plain LF endings reads the same.
        if (line.endsWith(u'\r')) line.chop(1);
        lines[i] = line;
    }
    return lines;
}

// Writes all eight lines, empty ones too, because leaving one out would move the later values up.
bool saveBillFileSettings(const BillFileSettingLines& lines)
{
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(text);
    return ReplacePrivateFile(besideProgramForWrite(kBillFileSettingsName), bytes);
}

// On Windows, D:/a/b.xlsx gives D:\a\, ready for a file name to be appended.
QString folderOfChosenFile(const QString& file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absolutePath()) + QDir::separator();
}

} // namespace bill_file
