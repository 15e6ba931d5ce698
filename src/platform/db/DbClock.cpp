#include "platform/db/DbClock.h"

#include "platform/db/Db.h"

#include <QDateTime>

QString DatabaseNowSql(Db& db)
{
    return db.engine() == Db::Engine::PostgreSQL ? QStringLiteral("to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')")
                                                 : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
}

QString DatabaseNow(Db& db) { return db.scalar(QStringLiteral("SELECT ") + DatabaseNowSql(db)).toString(); }

QString ShiftedTime(const QString& at, int seconds)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDateTime t = QDateTime::fromString(at, format);
    return t.isValid() ? t.addSecs(seconds).toString(format) : at;
}
