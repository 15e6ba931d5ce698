// The demo company: a SQLite database with the schema and a small realistic company, and the
// per-user settings that point the login at it.
#pragma once
#include <QString>

// Creates the demo database at path unless it exists. Throws DbError.
void CreateDemoDatabase(const QString& path);
// The demo database's data folder: beside it and named after it ("demo.db" keeps "demo-files"), so
// two demo databases share no file, and no file dialog that starts in the data folder lists the
// database itself.
QString DemoDataFolder(const QString& databasePath);
// Makes the demo database's data folder the data folder, with a settings file of its own in it, so
// the user's real settings and files stay as they are: interface settings and folders, simulated
// devices and services, bank files and temporary files of the demo all go there. Throws DbError.
void UseDemoSettings(const QString& databasePath);
