/*
 * Works out folders anew on each call from two process-wide settings, where empty means not set.
 * Reads try the data folder first, so a file written there hides the program folder's file of the
 * same name.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString gProgramFolder;
QString gDataFolder;
} // namespace

QString programFolder()
{
    return gProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : gProgramFolder;
}

QString userDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath();
    const QString dir = QDir(base).filePath("Tesmaro");
    QDir().mkpath(dir);
    return dir;
}

QString dataFolder()
{
    // A set data folder is returned as it stands, neither created nor tested for writing.
    if (!gDataFolder.isEmpty()) return gDataFolder;
    const QFileInfo program(programFolder());
    if (program.isWritable()) return program.absoluteFilePath();
    return userDataFolder();
}

QString privateDataFolder() { return gDataFolder.isEmpty() ? userDataFolder() : gDataFolder; }

QString besideProgramForRead(const QString& fileName)
{
    const QString written = QDir(dataFolder()).filePath(fileName);
    if (QFileInfo::exists(written)) return written;
    return QDir(programFolder()).filePath(fileName);
}

QString besideProgramForWrite(const QString& fileName) { return QDir(dataFolder()).filePath(fileName); }

// Replaces both settings at once; an empty string brings that folder's default back.
void setProgramFolders(const QString& program, const QString& data)
{
    gProgramFolder = program;
    gDataFolder = data;
}
