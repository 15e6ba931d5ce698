// The database's clock: claims that several workstations judge (deadlines, heartbeats) are timed by
// the one clock they share, not by each machine's own, and in UTC, whatever time zone a session or
// a workstation is set to, so that every workstation reads a deadline alike and no daylight-saving
// change moves one. Shown to a user, a time of this clock is turned into the workstation's own.
#pragma once
#include <QString>

class Db;

// "yyyy-MM-dd HH:mm:ss", the database server's time now, in UTC.
QString DatabaseNow(Db& db);
// An SQL expression of the same text, for a statement of the program's own.
QString DatabaseNowSql(Db& db);
// `at` (a time of this clock, "yyyy-MM-dd HH:mm:ss") moved by `seconds`; `at` itself when it is
// no such time.
QString ShiftedTime(const QString& at, int seconds);
// A time of this clock as this workstation's local time, for a user; `at` itself when it is no
// such time (an empty one, a row carried over without a time).
QString LocalTimeOf(const QString& at);
