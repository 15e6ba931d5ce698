// Every demo database keeps its own files in its data folder: two demos share none, and the built
// program's folder, shared by every demo and every test, is left as it was.
#include "BuiltProgram.h"

#include "receipts/vat_device/SimulatedTaxDevice.h"
#include "platform/Paths.h"
#include "platform/GbkTextFiles.h"
#include "receipts/vat_files/InterfaceFolders.h"
#include "receipts/vat_files/VatFilesDemo.h"
#include "service/sms/SmsTexts.h"
#include "shell/Demo.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every file under folder with its size and time, but the build's own folders.
QMap<QString, QString> filesUnder(const QString& folder)
{
    QMap<QString, QString> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const QString name = QDir(folder).relativeFilePath(file.filePath());
        if (name.startsWith("CMakeFiles") || name.section('/', 0, 0).endsWith("_autogen")) continue;
        files.insert(name, QString::number(file.size()) + " " + file.lastModified().toString(Qt::ISODateWithMs));
    }
    return files;
}

} // namespace

TEST(DemoFolders, DemoDatabasesKeepTheirOwnFilesAndLeaveTheProgramFolderAlone)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QMap<QString, QString> programFiles = filesUnder(BuiltProgramFolder());
    const QStringList demos = {temp.filePath("一/demo.db"), temp.filePath("二/demo.db"), temp.filePath("二/副本.db")};
    for (const QString& demo : demos) {
        const ProgramOutcome out = RunBuiltProgram({"--demo", demo}, "click cmdCancel", temp.path());
        ASSERT_EQ(out.status, 0) << out.errors.toStdString();
    }
    EXPECT_EQ(filesUnder(BuiltProgramFolder()), programFiles);

    for (const QString& demo : demos) {
        SCOPED_TRACE(demo.toStdString());
        const QDir folder(DemoDataFolder(demo));
        for (const QString& name : {vat_device::kSimulatedTaxDeviceFile, QString("阳光花园.Cfg"), QString("银行代收文件"),
                                    service::kSmsTopFile, QString("demo-installation.ini"), QString("demo-settings.ini")})
            EXPECT_TRUE(folder.exists(name)) << name.toStdString();
        // The interface folders the tax program exchanges files in are this demo's.
        const std::optional<QStringList> interfaceFolders = vat_files::ReadGbkLines(folder.filePath("阳光花园.Cfg"));
        ASSERT_TRUE(interfaceFolders && !interfaceFolders->isEmpty());
        for (const QString& line : *interfaceFolders) EXPECT_TRUE(line.startsWith(folder.path() + "/")) << line.toStdString();
    }
}

// Interface settings beside the program belong to no demo and may name folders long gone.
TEST(DemoFolders, ADemoTakesNoInterfaceSettingsFromBesideTheProgram)
{
    QTemporaryDir program, demo;
    vat_files::WriteGbkLines(QDir(program.path()).filePath("阳光花园.Cfg"), {"/gone/导出", "/gone/回写", "/gone/备份", "/gone/手动导出"});
    setProgramFolders(program.path(), demo.path());
    vat_files::CreateVatFilesDemo(demo.path());
    const std::optional<vat_files::FolderLines> folders = vat_files::ReadFolderLines("阳光花园.Cfg");
    ASSERT_TRUE(folders);
    EXPECT_EQ(folders->at(0).toStdString(), QDir(demo.path()).filePath("税控接口/导出").toStdString());
}
