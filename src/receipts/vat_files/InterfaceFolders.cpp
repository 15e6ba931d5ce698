/*
 * Maps an estate's list entry to a configuration file and keeps four folder paths in it. The name
 * from EstateCfgName goes to ReadFolderLines or SaveFolderLines, whose paths both pass through
 * cfgPathIn, so a name for which pathInsideFolder gives an empty path throws. Reading looks in the
 * folder that besideProgramForRead points to, while writing goes to the data folder.
 */
#include "receipts/vat_files/InterfaceFolders.h"

#include "output/bill_file/BillPrintFile.h"
#include "platform/GbkTextFiles.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>

namespace vat_files {

QString EstateCfgName(const QString& officeText)
{
    const QString name = bill_file::payerFileName(officeText.section(u' ', 1, 1));
    return name.isEmpty() ? QString() : name + QStringLiteral(".Cfg");
}

namespace {

QString cfgPathIn(const QString& folder, const QString& cfgName)
{
    const QString path = bill_file::pathInsideFolder(folder + QStringLiteral("/"), cfgName);
    if (path.isEmpty()) throw VatFileError(QStringLiteral("接口配置文件名%1不可用").arg(cfgName).toStdString());
    return path;
}

} // namespace

QString CfgReadPath(const QString& cfgName)
{
    return cfgPathIn(QFileInfo(besideProgramForRead(cfgName)).absolutePath(), cfgName);
}

QString CfgWritePath(const QString& cfgName) { return cfgPathIn(dataFolder(), cfgName); }

std::optional<FolderLines> ReadFolderLines(const QString& cfgName)
{
    const std::optional<QStringList> read = ReadGbkLines(CfgReadPath(cfgName));
    if (!read) return std::nullopt;
    FolderLines lines;
    // A file of two lines leaves the last two entries empty, and lines past the fourth are
    // ignored.
    for (size_t i = 0; i < lines.size() && qsizetype(i) < read->size(); ++i) lines[i] = read->at(qsizetype(i));
    return lines;
}

void SaveFolderLines(const QString& cfgName, const FolderLines& lines)
{
    // The lines are written before a folder is tried, so a throw in the loop below leaves them
    // saved and the later folders not created.
    WriteGbkLines(CfgWritePath(cfgName), QStringList(lines.begin(), lines.end()));
    for (const QString& folder : lines) {
        if (folder.isEmpty() || QFileInfo(folder).isDir()) continue;
        // They will hold import and result files, which carry payers' names and addresses.
        if (!QFileInfo(QFileInfo(folder).absolutePath()).isDir() || !MakePrivateFolder(folder))
            throw VatFileError(QStringLiteral("无法建立文件夹%1").arg(QDir::toNativeSeparators(folder)).toStdString());
    }
}

} // namespace vat_files
