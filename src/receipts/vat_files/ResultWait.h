// Waiting for the tax-control program's answer, and the folder upkeep around an export.
#pragma once
#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>

namespace vat_files {

// The clock the wait reads and the pause between its checks; tests install their own.
struct WaitClock {
    std::function<QDateTime()> now;
    std::function<void(int milliseconds)> pause;
};
// The program's clock, pausing with the windows painted but no input taken.
WaitClock ProgramWaitClock();
void setWaitClock(const WaitClock& clock);   // an empty clock restores the program's
const WaitClock& waitClock();

// How long an automatic export waits for its result file.
constexpr int kResultWaitSeconds = 90;

// True when a ".TXT" file (any case) shows up in the result folder within 90 seconds, checking
// every 200 milliseconds. Another document's result file (another copy of the program shares the
// folder) is not this export's answer.
bool WaitForResult(const QString& resultFolder, const QString& documentNo);

// The result folder's ".TXT" files are deleted before an automatic export, except the result
// files of these document numbers (open claims: another export's answer, or the only trace of an
// invoice not yet stored).
void EmptyResultFolder(const QString& resultFolder, const QSet<QString>& keptDocuments = {});
// The manual folder's import files (digits and ".XML") are deleted before a manual export,
// except when it is also the export or backup folder; it is created when missing.
void PrepareManualFolder(const QString& manualFolder, const QString& exportFolder, const QString& backupFolder);

} // namespace vat_files
