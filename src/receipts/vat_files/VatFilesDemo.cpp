/*
 * Sets a folder up for demonstration: the estate's interface folder settings are written only
 * where none exist yet, while the installation ini is written again on every call.
 */
#include "receipts/vat_files/VatFilesDemo.h"

#include "platform/GbkTextFiles.h"
#include "platform/PrivateFiles.h"
#include "receipts/vat_files/InterfaceFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace vat_files {

QString CreateVatFilesDemo(const QString& folder)
{
    const QString cfgName = EstateCfgName(QStringLiteral("01 阳光花园"));
    // The demo's own copy: one beside the program belongs to no demo and may name folders long gone.
    if (!QFileInfo::exists(CfgWritePath(cfgName))) {
        const QDir base(QDir(folder).filePath(QStringLiteral("税控接口")));
        MakePrivateFolder(base.path());
        // The invoice screen reads these entries back by position: export, result, backup, manual
        // export.
        SaveFolderLines(cfgName, {base.filePath(QStringLiteral("导出")), base.filePath(QStringLiteral("回写")),
                                  base.filePath(QStringLiteral("备份")), base.filePath(QStringLiteral("手动导出"))});
    }
    const QString installation = QDir(folder).filePath(QStringLiteral("demo-installation.ini"));
    QSettings settings(installation, QSettings::IniFormat);
    settings.setValue(QStringLiteral("TaxProgram/Simulated"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("TaxProgram/FirstNumber"), QStringLiteral("00000501"));
    // Forces the write now, so that status() below can report a failure; left to the destructor,
    // the error would go unseen.
    settings.sync();
    QFile::setPermissions(installation, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (settings.status() != QSettings::NoError)
        throw VatFileError(QStringLiteral("无法写入文件%1").arg(QDir::toNativeSeparators(installation)).toStdString());
    return installation;
}

} // namespace vat_files
