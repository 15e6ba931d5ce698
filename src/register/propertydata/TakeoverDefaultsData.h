// The takeover defaults of an office (产业接管默认数据), one row per office, and what they give a
// new room; the one writer of 产业接管默认数据.
#pragma once
#include <QString>
#include <optional>

class Db;

struct TakeoverDefaults {
    qint64 id = 0;          // ID; 0 before the first save
    QString office;         // GYD_DH
    QString name;           // 姓名: the placeholder household's name; null reads as empty
    QString natureCode;     // FWXZDH: the room's house nature (室表.房屋性质); null reads as empty
};

// The office's row; nothing when it has none.
std::optional<TakeoverDefaults> TakeoverDefaultsOf(Db& db, const QString& officeCode);
// Writes the office's name and nature in one statement: a new row, or the office's row when it
// has one (also when another workstation added it meanwhile). Returns the row's ID.
qint64 SaveTakeoverDefaults(Db& db, const QString& officeCode, const QString& name, const QString& natureCode);
// Deletes the row; false when it was gone already.
bool DeleteTakeoverDefaults(Db& db, qint64 id);

// Gives a new room the defaults in one transaction: a placeholder household with its change row
// ("产业接管默认", today), the room's house nature and its nature-history row (the same remark and
// day). Nothing when both the name and the nature are empty. Throws, leaving none of them, when a
// write fails.
void ApplyTakeoverDefaults(Db& db, qint64 roomId, const TakeoverDefaults& defaults);
