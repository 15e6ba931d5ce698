/*
 * Watches a folder for the result file of one document and deletes old files before an export.
 * WaitForResult alternates between listing the folder and the clock's pause, whose program version
 * runs the event loop so that timers keep firing during the wait. Deletions go through deleteFiles
 * with a test on the name. resultDocument tells which document a result file answers, so the wait
 * and the clean-up read names the same way.
 */
#include "receipts/vat_files/ResultWait.h"

#include "platform/Clock.h"
#include "platform/GbkTextFiles.h"
#include "platform/PrivateFiles.h"
#include "receipts/vat_files/ImportFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>

namespace vat_files {

namespace {

constexpr int kWaitCheckMs = 200;

// An empty now stands for the program's clock; a clock that sets it needs pause as well, since
// waitClock tests now alone.
WaitClock gWaitClock;

bool sameFolder(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

void deleteFiles(const QString& folder, const std::function<bool(const QString&)>& ours)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (ours(name) && !QFile::remove(dir.filePath(name)))
            throw VatFileError(QStringLiteral("无法删除文件%1").arg(QDir::toNativeSeparators(dir.filePath(name))).toStdString());
}

// The document number a result file is named for; empty for any other name.
QString resultDocument(const QString& name)
{
    static const QString suffix = ResultFileName(QString());
    return name.endsWith(suffix, Qt::CaseInsensitive) ? name.chopped(suffix.size()) : QString();
}

} // namespace

WaitClock ProgramWaitClock()
{
    return {[] { return Now(); },
            [](int ms) {
                const QDeadlineTimer deadline(ms);
                // processEvents can return before its time is up, so it is called again until the
                // deadline.
                while (!deadline.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, int(std::max<qint64>(1, deadline.remainingTime())));
            }};
}

void setWaitClock(const WaitClock& clock) { gWaitClock = clock; }

const WaitClock& waitClock()
{
    static const WaitClock program = ProgramWaitClock();
    return gWaitClock.now ? gWaitClock : program;
}

bool WaitForResult(const QString& resultFolder, const QString& documentNo)
{
    const WaitClock& clock = waitClock();
    QDateTime start = clock.now();
    // Dropping the milliseconds moves the start back: a wait begun at 10:00:05.700 counts from
    // 10:00:05.000 and gives up once the clock is past 10:01:35.000.
    start.setTime(QTime(start.time().hour(), start.time().minute(), start.time().second()));
    const QDir dir(resultFolder);
    for (;;) {
        for (const QString& name : dir.entryList(QDir::Files))
            if (name.endsWith(QStringLiteral(".TXT"), Qt::CaseInsensitive)) {
                const QString document = resultDocument(name);
                // A ".TXT" name without the result suffix gives an empty document and counts as an
                // answer too.
                if (document.isEmpty() || document == documentNo) return true;
            }
        if (start.msecsTo(clock.now()) > kResultWaitSeconds * 1000) return false;
        clock.pause(kWaitCheckMs);
    }
}

void EmptyResultFolder(const QString& resultFolder, const QSet<QString>& keptDocuments)
{
    deleteFiles(resultFolder, [&keptDocuments](const QString& name) {
        // A ".TXT" file that is no result file has an empty number and is deleted too, unless
        // keptDocuments holds an empty string.
        return name.endsWith(QStringLiteral(".TXT"), Qt::CaseInsensitive) && !keptDocuments.contains(resultDocument(name));
    });
}

void PrepareManualFolder(const QString& manualFolder, const QString& exportFolder, const QString& backupFolder)
{
    if (!QFileInfo(manualFolder).isDir()
        && (!QFileInfo(QFileInfo(manualFolder).absolutePath()).isDir() || !MakePrivateFolder(manualFolder)))
        throw VatFileError(QStringLiteral("无法建立文件夹%1").arg(QDir::toNativeSeparators(manualFolder)).toStdString());
    // Returning here spares the import files that the export or backup folder holds.
    if (sameFolder(manualFolder, exportFolder) || sameFolder(manualFolder, backupFolder)) return;
    static const QRegularExpression importFile(QStringLiteral("^\\d+\\.XML$"), QRegularExpression::CaseInsensitiveOption);
    deleteFiles(manualFolder, [](const QString& name) { return importFile.match(name).hasMatch(); });
}

} // namespace vat_files
