// The meter kinds (表具类型列表): a name and an optional picture. Other tables name a kind by its
// text, so renaming or deleting a kind leaves their rows as they are.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class Db;

struct MeterKind {
    qint64 id = 0;
    QString name;
};

enum class KindOrder {
    AsStored,   // the kind screen's own list: in the order the kinds were added
    ByName,     // every other kind list
};
std::vector<MeterKind> ListMeterKinds(Db& db, KindOrder order);

// The stored picture's bytes; empty when the kind has none (or is gone).
QByteArray KindPictureBytes(Db& db, qint64 kindId);

// An empty picture is stored as Null.
qint64 InsertMeterKind(Db& db, const QString& name, const QByteArray& picture);
// False when the kind is gone; nothing is written then.
bool UpdateMeterKind(Db& db, qint64 kindId, const QString& name, const QByteArray& picture);
void DeleteMeterKind(Db& db, qint64 kindId);
