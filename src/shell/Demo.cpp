/*
 * Builds a complete SQLite demo database under a temporary name and renames it into place, leaving
 * an existing one untouched. A separate step points the program's folders and login settings at
 * data kept beside it.
 */
#include "shell/Demo.h"

#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/Settings.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Db.h"
#include "shell/SchemaScripts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void CreateDemoDatabase(const QString& path)
{
    if (QFileInfo::exists(path)) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString building = path + ".new";
    // A leftover from an interrupted run would otherwise be opened and filled a second time.
    QFile::remove(building);
    {
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", building);
        auto db = Db::open(cs.toString(), 30, true);
        upgradeSchema(*db, shellSchemaScripts());
        runScript(*db, demoDataScript());
        // Moves the write-ahead log into the main file, since the rename carries that file alone.
        db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    // Only a complete demo database takes the final name.
    QFile::remove(building + "-wal");
    QFile::remove(building + "-shm");
    if (!QFile::rename(building, path)) throw DbError(DbError::kUnspecifiedFailure, "无法创建演示数据库: " + path);
}

QString DemoDataFolder(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    return database.absoluteDir().filePath(database.completeBaseName() + "-files");
}

void UseDemoSettings(const QString& databasePath)
{
    const QString folder = DemoDataFolder(databasePath);
    QString error;
    if (!MakePrivateFolder(folder, &error)) throw DbError(DbError::kUnspecifiedFailure, "无法建立文件夹" + folder + ": " + error);
    setProgramFolders(QString(), folder);
    // The settings file is switched before the SaveSetting calls, or they would write to the
    // user's own settings.
    setUserSettingsFile(QDir(folder).filePath("demo-settings.ini"));
    SaveSetting("DBConfig", "Provider", "SQLite");
    SaveSetting("DBConfig", "Svr", QFileInfo(databasePath).absoluteFilePath());
    SaveSetting("CompanyName", "Name", "示范物业管理有限公司");
    SaveSetting("CompanyName", "Name_ENG", "Demo Property Management Co., Ltd.");
}
