// The demo company: a SQLite database with the schema and a small realistic company, and the
// per-user settings that point the login at it.
#pragma once
#include <QString>

// Creates the demo database at path unless it exists. Throws DbError.
void CreateDemoDatabase(const QString& path);
// Uses a settings file and a data folder of its own beside the demo database (its folder), so the
// user's real settings stay and two demo databases on two paths share no file: interface settings,
// simulated devices and services, bank files, temporary files.
void UseDemoSettings(const QString& databasePath);
