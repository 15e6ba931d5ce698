// Waiting for the tax-control program's answer, and the folder upkeep around an export.
#pragma once
#include <QDateTime>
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

// True when any ".TXT" file (any case) shows up in the result folder within 90 seconds,
// checking every 200 milliseconds.
bool WaitForResult(const QString& resultFolder);

// The result folder's ".TXT" files are deleted before an automatic export.
void EmptyResultFolder(const QString& resultFolder);
// The manual folder's import files (digits and ".XML") are deleted before a manual export,
// except when it is also the export or backup folder; it is created when missing.
void PrepareManualFolder(const QString& manualFolder, const QString& exportFolder, const QString& backupFolder);

} // namespace vat_files
