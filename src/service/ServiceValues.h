// How the service desk's records bind their values: texts as the database layer binds them
// (TextOrNull.h), a date-time in its stored form, and the start of a day for period conditions.
#pragma once
#include "platform/db/TextOrNull.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace service {

inline QString StoredTime(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
inline QVariant KeyOrNull(const std::optional<qint64>& key) { return key ? QVariant(*key) : QVariant(); }
inline QVariant TimeOrNull(const std::optional<QDateTime>& at) { return at ? QVariant(StoredTime(*at)) : QVariant(); }
inline QString DayStart(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

} // namespace service
