#include "platform/Program.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QThread>

namespace {
std::function<void(int)> gEndHandler;
std::function<bool(const QString&)> gOpenHandler;
} // namespace

void setEndProgramHandler(std::function<void(int)> handler) { gEndHandler = std::move(handler); }

void EndProgram(int exitCode)
{
    if (gEndHandler) { gEndHandler(exitCode); return; }
    // Every event loop ends and main() returns: what the run owns closes before the application
    // object goes. Before the main loop runs, the request waits for it.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
                                  Qt::QueuedConnection);
}

void setOpenWithDesktopHandler(std::function<bool(const QString&)> handler) { gOpenHandler = std::move(handler); }

bool OpenWithDesktop(const QString& fileOrUrl)
{
    if (gOpenHandler) return gOpenHandler(fileOrUrl);
    QUrl url(fileOrUrl);
    if (url.scheme() == "http" || url.scheme() == "https") return QDesktopServices::openUrl(url);
    if (!QFileInfo::exists(fileOrUrl)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath()));
}
