// Files "beside the program": read from the program's folder, written to a writable data folder
// (the program's folder when it is writable; a demo's is the folder beside its database named after
// it). Tests point both at a temporary folder.
#pragma once
#include <QString>

QString programFolder();
// The user's own folder of this program, ~/.local/share/Tesmaro: the default database file and
// the demo database live here, and files beside a read-only program are written here.
QString userDataFolder();
QString dataFolder();
// Where the program keeps what only this user may read (answers of outside services not yet
// recorded): the data folder set for this run (a demo's, a test's), else the user's own folder;
// never the program's folder, which every user of the machine shares.
QString privateDataFolder();
// Where to read a file beside the program: the data folder's copy when there is one.
QString besideProgramForRead(const QString& fileName);
// Where to write a file beside the program.
QString besideProgramForWrite(const QString& fileName);
void setProgramFolders(const QString& programFolder, const QString& dataFolder);
