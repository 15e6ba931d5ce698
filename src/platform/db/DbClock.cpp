/*
 * Takes the database server's current UTC time as fixed-width text and calculates on such text.
 * DatabaseNow selects the expression that DatabaseNowSql builds for the engine in use. ShiftedTime
 * and LocalTimeOf both parse through clockTime and hand back unchanged what it can't read.
 */
#include "platform/db/DbClock.h"

#include "platform/db/Db.h"

#include <QDateTime>

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Read in UTC from its parts: read as local time, a time in a daylight-saving gap is no time.
QDateTime clockTime(const QString& at)
{
    // The length is tested first, so at[10] exists.
    if (at.size() != kFormat.size() || at[10] != u' ') return {};
    const QDate date = QDate::fromString(at.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(at.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

QString DatabaseNowSql(Db& db)
{
    return db.engine() == Db::Engine::PostgreSQL ? QStringLiteral("to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS')")
                                                 : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now')");
}

QString DatabaseNow(Db& db) { return db.scalar(QStringLiteral("SELECT ") + DatabaseNowSql(db)).toString(); }

QString ShiftedTime(const QString& at, int seconds)
{
    const QDateTime t = clockTime(at);
    // 23:59:00 moved by 90 becomes 00:00:30 of the next day.
    return t.isValid() ? t.addSecs(seconds).toString(kFormat) : at;
}

QString LocalTimeOf(const QString& at)
{
    const QDateTime t = clockTime(at);
    return t.isValid() ? t.toLocalTime().toString(kFormat) : at;
}
