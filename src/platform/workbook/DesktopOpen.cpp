/*
 * Opens a file through the desktop, or, while a recorder is installed, only notes the path and
 * reports success.
 */
#include "platform/workbook/DesktopOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
DesktopOpenRecorder* gRecorder = nullptr;
}

// Recorders nest, so they must be destroyed in reverse order of creation.
DesktopOpenRecorder::DesktopOpenRecorder() : previous_(gRecorder) { gRecorder = this; }
DesktopOpenRecorder::~DesktopOpenRecorder() { gRecorder = previous_; }
DesktopOpenRecorder* DesktopOpenRecorder::current() { return gRecorder; }

bool OpenWithDesktop(const QString& path)
{
    if (auto* r = DesktopOpenRecorder::current()) {
        r->record(path);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
