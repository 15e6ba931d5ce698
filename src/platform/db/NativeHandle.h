// The engine's own handle under a Qt connection, for what Qt's drivers leave out.
#pragma once
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <algorithm>
#include <initializer_list>

// The handle, or null; its type is named as the driver declared it ("sqlite3*"; "PGconn*" or,
// through the typedef, "pg_conn*").
template <typename T>
T* NativeHandle(const QSqlDatabase& connection, std::initializer_list<const char*> typeNames)
{
    if (!connection.driver()) return nullptr;
    const QVariant v = connection.driver()->handle();
    const bool known = v.isValid() && std::any_of(typeNames.begin(), typeNames.end(), [&](const char* name) {
        return qstrcmp(v.typeName(), name) == 0;
    });
    if (!known) return nullptr;
    return *static_cast<T* const*>(v.constData());
}
