/*
 * Turns a connection's whereabouts into a JSON text, and parses such texts again to compare, show
 * or look them up. DeclareMovedHere stores two of them in a row of 数据库迁移, and MovedHere later
 * reads the rows back. Both judge places through SamePlace, not by string equality, because two
 * texts for one database may differ by the system part.
 */
#include "data/claims/DatabasePlace.h"

#include "platform/db/Db.h"
#include "platform/db/DbClock.h"
#include "platform/db/Transaction.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace data::claims {

namespace {

// These keys are written into the stored texts: rename one and rows already in 数据库迁移 no longer
// agree with a newly read place.
const QString kPlaceEngine = QStringLiteral("engine");
const QString kPlaceFile = QStringLiteral("file");
const QString kPlaceOid = QStringLiteral("oid");
const QString kPlaceName = QStringLiteral("name");
// The one part a login may be unable to read.
const QString kPlaceSystem = QStringLiteral("system");

QJsonObject partsOf(const QString& place)
{
    const QJsonDocument doc = QJsonDocument::fromJson(place.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

QString sqlitePlace(Db& db)
{
    QString file;
    for (const Row& r : db.query(QStringLiteral("PRAGMA database_list")))
        if (r.text(QStringLiteral("name")) == QLatin1String("main")) file = r.text(QStringLiteral("file"));
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty for a file that doesn't exist, hence the absolute path instead.
    // A database without a file keeps an empty part, which SamePlace matches with nothing, not
    // even itself.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{kPlaceEngine, QStringLiteral("SQLite")},
                                                       {kPlaceFile, file.isEmpty() ? QString() : canonical.isEmpty() ? info.absoluteFilePath() : canonical}})
                                 .toJson(QJsonDocument::Compact));
}

QString postgresPlace(Db& db)
{
    // Asked first, so that a login without the right never fails a statement (and with it the
    // transaction it may be in).
    const std::optional<Row> r = db.queryOne(QStringLiteral(
        "SELECT oid, datname, has_function_privilege('pg_control_system()', 'EXECUTE') AS allowed FROM pg_database "
        "WHERE datname = current_database()"));
    if (!r) return {};
    // Every part is stored as a string, since SamePlace reads it with toString(), which gives an
    // empty string for a JSON number.
    QJsonObject o{{kPlaceEngine, QStringLiteral("PostgreSQL")}, {kPlaceOid, r->text(QStringLiteral("oid"))}, {kPlaceName, r->text(QStringLiteral("datname"))}};
    if (r->value(QStringLiteral("allowed")).toBool())
        o.insert(kPlaceSystem, db.scalar(QStringLiteral("SELECT system_identifier FROM pg_control_system()")).toString());
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

QString DatabasePlace(Db& db) { return db.engine() == Db::Engine::SQLite ? sqlitePlace(db) : postgresPlace(db); }

bool SamePlace(const QString& a, const QString& b)
{
    const QJsonObject x = partsOf(a), y = partsOf(b);
    if (x.value(kPlaceEngine).toString().isEmpty() || x.value(kPlaceEngine) != y.value(kPlaceEngine)) return false;
    // Keys of both sides, so a part that only one has is noticed. With equal engine, oid and name,
    // a system on one side alone still agrees; two different systems don't.
    for (const QString& key : x.keys() + y.keys()) {
        if (!x.contains(key) || !y.contains(key)) {
            if (key == kPlaceSystem) continue;
            return false;
        }
        if (x.value(key).toString().isEmpty() || x.value(key) != y.value(key)) return false;
    }
    return true;
}

QString PlaceText(const QString& place)
{
    const QJsonObject o = partsOf(place);
    if (o.value(kPlaceEngine).toString() == QLatin1String("SQLite")) return QStringLiteral("文件 ") + o.value(kPlaceFile).toString();
    if (o.value(kPlaceEngine).toString() == QLatin1String("PostgreSQL")) {
        const QString system = o.value(kPlaceSystem).toString();
        return QStringLiteral("PostgreSQL 数据库 %1（OID %2%3）")
            .arg(o.value(kPlaceName).toString(), o.value(kPlaceOid).toString(), system.isEmpty() ? QString() : QStringLiteral("，系统标识 ") + system);
    }
    return place;
}

bool DeclareMovedHere(Db& db, const QString& former, const QString& here, const QString& by)
{
    if (SamePlace(former, here)) return false;
    Transaction transaction(db);
    if (MovedHere(db, former, here)) return false;
    db.exec(QStringLiteral("INSERT INTO 数据库迁移 (原所在, 现所在, 确认人, 确认时间) VALUES (?, ?, ?, ?)"),
            {former, here, by, DatabaseNow(db)});
    transaction.commit();
    return true;
}

bool MovedHere(Db& db, const QString& former, const QString& here)
{
    // Only a directly declared move counts: rows A to B and B to C don't make A to C true.
    for (const Row& r : db.query(QStringLiteral("SELECT 原所在, 现所在 FROM 数据库迁移 ORDER BY ID")))
        if (SamePlace(r.text(QStringLiteral("原所在")), former) && SamePlace(r.text(QStringLiteral("现所在")), here)) return true;
    return false;
}

} // namespace data::claims
