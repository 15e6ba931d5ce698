// The database's clock: claims that several workstations judge (deadlines, heartbeats) are timed by
// the one clock they share, not by each machine's own.
#pragma once
#include <QString>

class Db;

// "yyyy-MM-dd HH:mm:ss", the database server's local time now.
QString DatabaseNow(Db& db);
// An SQL expression of the same text, for a statement of the program's own.
QString DatabaseNowSql(Db& db);
// `at` ("yyyy-MM-dd HH:mm:ss") moved by `seconds`.
QString ShiftedTime(const QString& at, int seconds);
