// A workstation in another time zone: this process's local time (what Qt and SQLite read as
// local) set to `zone` for the scope, and a PostgreSQL session set to it as a client's PGTZ would.
#pragma once
#include "platform/db/Db.h"

#include <QByteArray>
#include <QString>
#include <ctime>

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), saved_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (had_) qputenv("TZ", saved_);
        else qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    bool had_;
    QByteArray saved_;
};

inline void SetSessionTimeZone(Db& db, const char* zone)
{
    if (db.engine() == Db::Engine::PostgreSQL) db.exec(QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(zone)));
}
