#include "platform/Program.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <cstdlib>

namespace {
std::function<void(int)> gEndHandler;
std::function<bool(const QString&)> gOpenHandler;
} // namespace

void setEndProgramHandler(std::function<void(int)> handler) { gEndHandler = std::move(handler); }

void EndProgram(int exitCode)
{
    if (gEndHandler) { gEndHandler(exitCode); return; }
    QCoreApplication::exit(exitCode);
    std::exit(exitCode);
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
