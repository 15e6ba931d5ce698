#include "meters/MeterKindData.h"

#include "platform/db/Blob.h"
#include "platform/db/Db.h"

namespace {
QVariant kindPictureField(const QByteArray& picture)
{
    return picture.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(picture);
}
} // namespace

std::vector<MeterKind> ListMeterKinds(Db& db, KindOrder order)
{
    const Rows rows = db.query(order == KindOrder::ByName
                                     ? QStringLiteral("SELECT ID, 表具类型 FROM 表具类型列表 ORDER BY 表具类型, ID")
                                     : QStringLiteral("SELECT ID, 表具类型 FROM 表具类型列表 ORDER BY ID"));
    std::vector<MeterKind> kinds;
    kinds.reserve(rows.size());
    for (const Row& r : rows) kinds.push_back({r.toLongLong("ID"), r.text("表具类型")});
    return kinds;
}

QByteArray KindPictureBytes(Db& db, qint64 kindId)
{
    QByteArray bytes;
    if (const auto row = db.queryOne("SELECT 图片 FROM 表具类型列表 WHERE ID = ?", {kindId}))
        ReadBlob(row->value("图片"), bytes);
    return bytes;
}

qint64 InsertMeterKind(Db& db, const QString& name, const QByteArray& picture)
{
    return db.insert("INSERT INTO 表具类型列表 (表具类型, 图片) VALUES (?, ?)", {name, kindPictureField(picture)});
}

bool UpdateMeterKind(Db& db, qint64 kindId, const QString& name, const QByteArray& picture)
{
    return db.exec("UPDATE 表具类型列表 SET 表具类型 = ?, 图片 = ? WHERE ID = ?",
                   {name, kindPictureField(picture), kindId}) > 0;
}

void DeleteMeterKind(Db& db, qint64 kindId) { db.exec("DELETE FROM 表具类型列表 WHERE ID = ?", {kindId}); }
