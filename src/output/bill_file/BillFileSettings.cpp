#include "output/bill_file/BillFileSettings.h"

#include "platform/Http.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace bill_file {

namespace {
const QString kBillFileSettingsName = QStringLiteral("票据模板文件.ini");
}

BillFileSettingLines readBillFileSettings()
{
    BillFileSettingLines lines;
    QFile file(besideProgramForRead(kBillFileSettingsName));
    if (!file.open(QIODevice::ReadOnly)) return lines;
    const QStringList read = AnsiBytesToString(file.readAll()).split(QStringLiteral("\n"));
    for (size_t i = 0; i < lines.size() && qsizetype(i) < read.size(); ++i) {
        QString line = read[qsizetype(i)];
        if (line.endsWith(u'\r')) line.chop(1);
        lines[i] = line;
    }
    return lines;
}

bool saveBillFileSettings(const BillFileSettingLines& lines)
{
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(text);
    QSaveFile file(besideProgramForWrite(kBillFileSettingsName));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString folderOfChosenFile(const QString& file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absolutePath()) + QDir::separator();
}

} // namespace bill_file
