// Every reader of a small text file stops while reading, whatever size the file shows on disk:
// a sparse file of 1.5 GB and a link to /dev/zero each end with the file named as too large.
#include "output/bill_file/BillFileSettings.h"
#include "output/merged_bill/MergedBillLayout.h"
#include "platform/GbkTextFiles.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SmallFile.h"
#include "receipts/vat_device/SignerDefaults.h"
#include "receipts/vat_files/ImportFile.h"
#include "receipts/vat_files/InterfaceFolders.h"
#include "receivables/layout/NoticeLayoutFile.h"
#include "reports/comprehensive/ReportNumbers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

// Two ways a file can mislead about its size. The sparse file shows a huge length, so a check
// before reading could catch it. /dev/zero shows a length of 0 and never ends, so only a limit
// kept while reading stops it.
enum class Hostile { Sparse, DevZero };

// The ASSERTs return from this helper only; the calling test goes on after a failed plant.
void plant(const QString& path, Hostile kind)
{
    // QFile::link fails on a name already taken, and opening a leftover link for writing would
    // reach the device instead of a new file. Removing a link leaves its target alone.
    QFile::remove(path);
    if (kind == Hostile::DevZero) {
        ASSERT_TRUE(QFile::link("/dev/zero", path));
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Extending by truncate leaves a hole that reads as zeros: 1536 × 1024 × 1024 = 1,610,612,736
    // bytes without writing them.
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 1536LL * 1024 * 1024), 0);
}

// The text a reader reported the file with: a FileTooLargeError's, or the box it showed.
QString reportOf(const std::function<void()>& read, const MessageScript& messages)
{
    try {
        read();
    } catch (const FileTooLargeError& e) {
        return QString::fromStdString(e.what());
    }
    // Reached when the reader returned normally: the last box counts, and no box gives an empty
    // text, which fails the caller's comparison. Other exceptions pass through.
    return messages.shown().empty() ? QString() : messages.shown().back().text;
}

// The file is planted under fileName in the test's folder. A reader that finds its file by itself
// ignores the path handed to read, so fileName must be the name it looks for.
struct Reader {
    const char* name;
    QString fileName;
    std::function<void(const QString& path)> read;
};

} // namespace

TEST(SmallFileReaders, AHugeFileOrADeviceEndsWithTheFileNamedAsTooLarge)
{
    QTemporaryDir dir;
    // Has to come before the reads, as readers that ignore their path look in the program folders.
    setProgramFolders(dir.path(), dir.path());
    const QString cfgName = vat_files::EstateCfgName(QStringLiteral("01 阳光花园"));
    const Reader readers[] = {
        {"result file", "00012345.TXT", [](const QString& p) { vat_files::ReadResultFirstLine(p); }},
        {"signer INI", "开票人配置.ini",
         [](const QString& p) { vat_device::ReadIniValue(p, QStringLiteral("开票人"), QStringLiteral("收款人")); }},
        {"goods-code version", vat_files::kGoodsCodeVersionFile,
         [](const QString&) { vat_files::ReadBesideProgramValue(vat_files::kGoodsCodeVersionFile); }},
        {"interface folders", cfgName, [&](const QString&) { vat_files::ReadFolderLines(cfgName); }},
        {"merged bill layout", LayoutFileName(), [](const QString&) { ReadLayoutFile(); }},
        {"bill file settings", QStringLiteral("票据模板文件.ini"), [](const QString&) { bill_file::readBillFileSettings(); }},
        {"report numbers", reports::comprehensive::kReportNumbersFile,
         [](const QString& p) { reports::comprehensive::ReadReportNumbers(p); }},
    };
    for (const Hostile kind : {Hostile::Sparse, Hostile::DevZero}) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(reader.name) + (kind == Hostile::Sparse ? " sparse" : " /dev/zero"));
            const QString path = QDir(dir.path()).filePath(reader.fileName);
            plant(path, kind);
            // A new script for each reader, so a box from an earlier one cannot pass for this
            // one's report.
            MessageScript messages;
            EXPECT_EQ(reportOf([&] { reader.read(path); }, messages), FileTooLargeMessage(path));
            QFile::remove(path);
        }
    }
    setProgramFolders({}, {});
}

TEST(SmallFileReaders, NoticeLayoutFilesKeepTheirOwnLimitAndReport)
{
    QTemporaryDir dir;
    setProgramFolders(dir.path(), dir.path());
    const QString type = QStringLiteral("催缴通知单");
    const QString elements = QDir(dir.path()).filePath(notice_layout::ElementFileName(type));
    const QString paper = QDir(dir.path()).filePath(notice_layout::PaperFileName(type));
    for (const Hostile kind : {Hostile::Sparse, Hostile::DevZero}) {
        SCOPED_TRACE(kind == Hostile::Sparse ? "sparse" : "/dev/zero");
        plant(elements, kind);
        plant(paper, kind);
        // Reset in each round, so a flag set for the sparse file cannot stand in for /dev/zero.
        bool tooLarge = false;
        EXPECT_TRUE(notice_layout::ReadElementFileBytes(type, &tooLarge).isEmpty());
        EXPECT_TRUE(tooLarge);
        const notice_layout::LoadedLayout layout = notice_layout::ReadLayout(type);
        EXPECT_TRUE(layout.elementFileTooLarge);
        // The paper file has no flag of its own for size here; too large shows as bad.
        EXPECT_TRUE(layout.paperFileBad);
    }
    setProgramFolders({}, {});
}
