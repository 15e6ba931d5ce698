// The demo's files hold staff passwords, the tax key's password and payers' names and addresses:
// every file and folder it writes, at start and while it runs, is its owner's alone even when the
// program starts under the usual umask 022.
#include "output/bill_file/BillFileDemo.h"
#include "platform/GbkTextFiles.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "receipts/vat_device/VatDeviceDemo.h"
#include "receipts/vat_files/ImportFile.h"
#include "receipts/vat_files/VatFilesDemo.h"
#include "receivables/layout/NoticeLayoutFile.h"
#include "shell/Demo.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Keys are paths relative to the folder, so they can be compared with a fixed table wherever the
// temporary folder lies; the folder itself is not listed.
QMap<QString, mode_t> modesUnder(const QString& folder)
{
    QMap<QString, mode_t> modes;
    // Hidden and System bring in dot files and broken links, so a stray file of either sort is
    // still checked.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        // lstat reads a link's own mode instead of its target's. The mask drops the file type bits
        // and keeps the permission, setuid, setgid and sticky bits: a regular file's 0100600
        // becomes 0600.
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
            modes.insert(QDir(folder).relativeFilePath(path), st.st_mode & 07777);
    }
    return modes;
}

} // namespace

TEST(DemoFileModes, EveryFileAndFolderTheDemoWritesIsOwnerOnlyUnderUmask022)
{
    QTemporaryDir dir;
    setProgramFolders(dir.path(), dir.path());
    setInstallationSettingsFile(dir.filePath("missing-installation.ini"));
    // Under 022 a file created with the common 0666 ends as 0644 and a folder created with 0777 as
    // 0755, so a writer that leaves its permissions to the umask shows up in the comparison. The
    // umask belongs to the whole process, hence the saved value.
    const mode_t previous = ::umask(022);

    // As the program's --demo does.
    const QString database = dir.filePath("demo.db");
    CreateDemoDatabase(database);
    UseDemoSettings(database);
    // Asked for only after the demo settings are in use: the table below expects what is created
    // here under demo-files, not beside demo.db.
    const QString folder = dataFolder();
    bill_file::CreateBillFileDemo(folder);
    const QString installation = vat_device::CreateVatDeviceDemo(folder);
    vat_files::CreateVatFilesDemo(folder);
    setInstallationSettingsFile(installation);

    // What a session of the demo writes next: an import file and the stand-in's answer, a notice layout.
    const QString interface = QDir(folder).filePath("税控接口");
    vat_files::ImportInvoice invoice;
    invoice.documentNo = "00012345";
    invoice.buyer.name = "张三";
    invoice.lines.push_back({"物业管理费", "", "月", "1", "100", "100", "0.06", "", "304080101"});
    // The document number names the file: 00012345 gives 00012345.XML in the table.
    vat_files::WriteImportFile(interface + "/导出", invoice);
    vat_files::WriteGbkLines(interface + "/回写/" + vat_files::ResultFileName("00012345"), {"单据号：00012345：1，开票成功，1"});
    // One layout gives two files, the .INI and the Print.INI, even with nothing in it.
    notice_layout::WriteLayout("催缴通知单", {}, {});
    ::umask(previous);

    // Folders need the owner's execute bit to be entered, hence 0700 against 0600 for files.
    const QMap<QString, mode_t> expected{
        {"demo.db", 0600},
        {"demo-files", 0700},
        {"demo-files/demo-settings.ini", 0600},
        {"demo-files/demo-installation.ini", 0600},
        {"demo-files/票据打印模板.xlsx", 0600},
        {"demo-files/票据模板文件.ini", 0600},
        {"demo-files/税控设备模拟.json", 0600},
        {"demo-files/阳光花园.Cfg", 0600},
        {"demo-files/税控接口", 0700},
        {"demo-files/税控接口/导出", 0700},
        {"demo-files/税控接口/导出/00012345.XML", 0600},
        {"demo-files/税控接口/回写", 0700},
        {"demo-files/税控接口/回写/00012345_开票结果.txt", 0600},
        {"demo-files/税控接口/备份", 0700},
        {"demo-files/税控接口/手动导出", 0700},
        {"demo-files/催缴通知单.INI", 0600},
        {"demo-files/催缴通知单Print.INI", 0600},
    };
    const QMap<QString, mode_t> written = modesUnder(dir.path());
    // A new demo file fails here until it has a row in the table, so its mode has to be decided.
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(expected.contains(it.key())) << "a file the table does not know";
        EXPECT_EQ(it.value(), expected.value(it.key())) << std::oct << it.value();
    }
    // The other direction: without it, a demo that wrote nothing would pass.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_TRUE(written.contains(it.key())) << it.key().toStdString() << " was not written";

    // These paths are process-wide and point into the temporary folder, which is deleted when the
    // test ends.
    setUserSettingsFile({});
    setInstallationSettingsFile({});
    setProgramFolders({}, {});
}
