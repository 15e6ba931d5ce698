// Where a database is. A copy of a database (a file copied, a PostgreSQL template or restore)
// carries the same identity (数据库标识) and the same claim numbers, yet is another database: an
// answer noted on a workstation names the place its database was at, and a database at another
// place lists it for a user instead of recording it, until a user says this database was moved
// from there (数据库迁移).
#pragma once
#include <QString>

class Db;

namespace data::claims {

// Where the connection's database is now, as compact JSON: on SQLite its file's canonical path;
// on PostgreSQL the database's OID and name and the cluster's system identifier (pg_control_system()),
// the identifier left out for a login that may not call it.
QString DatabasePlace(Db& db);
// One place, where every part both name agrees: a login that cannot read the cluster's identifier
// still agrees with one that can. A place that cannot be read agrees with none.
bool SamePlace(const QString& a, const QString& b);
// For a user: "文件 /srv/tesmaro.db", "PostgreSQL 数据库 tesmaro（OID 16384，系统标识 7724…）".
QString PlaceText(const QString& place);

// A user said this database was moved from `former` to where it is now (`here`): answers noted
// there are recorded here from now on. Its own committed write, once a former place: false when
// it was said already or `former` is here.
bool DeclareMovedHere(Db& db, const QString& former, const QString& here, const QString& by);
// Whether a user said this database was moved from `former` to `here`.
bool MovedHere(Db& db, const QString& former, const QString& here);

} // namespace data::claims
