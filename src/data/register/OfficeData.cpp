/*
 * Updates and reads the settings of single offices in 设置管理处, with GYD_DH as the key. Each writer
 * names just its own columns, so saving one section leaves the rest of the row alone. The settings
 * readers share officeSettingColumns, which hands back texts by position, and each turns those
 * positions into fields or a single value. The invoice numbering moves forward through a
 * conditional update instead of a read followed by a write.
 */
#include "data/register/OfficeData.h"

#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

#include <QStringList>

namespace data::registry {

// Value i of OfficeDetailValues goes into column i. The names are pasted into the SQL text, since
// identifiers cannot be bound as parameters.
const std::array<const char*, kOfficeDetailCount> kOfficeDetailColumns = {
    "GYD_FzrName", "GYD_DZ", "GYD_TEL", "GYD_WXTEL", "传真", "联系电话1", "联系电话2",
    "总建筑面积", "绿化面积", "管理处基本情况"};

bool UpdateOfficeDetails(Db& db, const QString& officeCode, const OfficeDetailValues& values)
{
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < kOfficeDetailCount; ++i) {
        sets << QString::fromUtf8(kOfficeDetailColumns[size_t(i)]) + " = ?";
        params << values[size_t(i)];
    }
    // Bound last because the WHERE placeholder follows all the SET ones.
    params << officeCode;
    return db.exec(QStringLiteral("UPDATE 设置管理处 SET %1 WHERE GYD_DH = ?").arg(sets.join(", ")), params) > 0;
}

bool UpdateBankCollectionSettings(Db& db, const QString& officeCode, const std::optional<QString>& merchantNo,
                                  const std::optional<QString>& businessType)
{
    QStringList sets;
    QVariantList params;
    // Presence decides, not content: a set optional holding an empty text still writes its column.
    if (merchantNo) {
        sets << QStringLiteral("银联账号 = ?");
        params << *merchantNo;
    }
    if (businessType) {
        sets << QStringLiteral("代收业务类型 = ?");
        params << *businessType;
    }
    // With neither value given the statement would have an empty SET list, which is not valid SQL.
    // The result is then false without the database being asked, whether or not the office exists.
    if (sets.isEmpty()) return false;
    params << officeCode;
    return db.exec(QStringLiteral("UPDATE 设置管理处 SET %1 WHERE GYD_DH = ?").arg(sets.join(", ")), params) > 0;
}

// Overwrites the rule whatever it was, unlike AdvanceNumbering. An unknown office code matches no
// row and goes unreported.
void StoreNumberingRule(Db& db, const QString& officeCode, qint64 prefix, qint64 next)
{
    db.exec(QStringLiteral("UPDATE 设置管理处 SET 编号字 = ?, 起始编号 = ? WHERE GYD_DH = ?"), {prefix, next, officeCode});
}

bool AdvanceNumbering(Db& db, const QString& officeCode, qint64 prefix, qint64 next)
{
    // The comparison and the write are one statement, so two callers cannot both take the same
    // number. If both read prefix 7 and next 100, the first stores 101; the second then finds no
    // row with 100 and gets false, and has to read the rule again.
    return db.exec(QStringLiteral("UPDATE 设置管理处 SET 起始编号 = ? WHERE GYD_DH = ? AND 编号字 = ? AND 起始编号 = ?"),
                   {next + 1, officeCode, prefix, next})
        == 1;
}

namespace {

// The named columns of the listed offices as texts, by office code, in one query.
QHash<QString, QStringList> officeSettingColumns(Db& db, const QStringList& officeCodes, const QStringList& columns)
{
    QHash<QString, QStringList> out;
    // No codes would give "IN ()", which standard SQL does not allow.
    if (officeCodes.isEmpty()) return out;
    QVariantList params;
    for (const QString& code : officeCodes) params << code;
    // One placeholder per code: three codes give "?,?,?".
    const QString marks = QStringList(qsizetype(officeCodes.size()), QStringLiteral("?")).join(QLatin1Char(','));
    for (const Row& r : db.query(QStringLiteral("SELECT GYD_DH, %1 FROM 设置管理处 WHERE GYD_DH IN (%2)")
                                     .arg(columns.join(QStringLiteral(", ")), marks),
                                 params)) {
        QStringList values;
        // Keeps the order of `columns`, which the callers rely on when they index the list.
        // Offices without a row get no entry.
        for (const QString& c : columns) values << r.text(c);
        out.insert(r.text("GYD_DH"), values);
    }
    return out;
}

} // namespace

QHash<QString, ApartmentSettings> ApartmentSettingsOf(Db& db, const QStringList& officeCodes)
{
    QHash<QString, ApartmentSettings> out;
    // The order must follow the fields of ApartmentSettings, which is filled by position below;
    // here the pump floor comes before the pump item.
    const auto rows = officeSettingColumns(db, officeCodes,
                                           {"公寓电梯电费房屋性质", "公寓电梯电费项目", "公寓水泵楼层", "公寓水泵电费项目",
                                            "公寓楼内照明电费项目"});
    for (auto it = rows.begin(); it != rows.end(); ++it)
        out.insert(it.key(), {it->at(0), it->at(1), it->at(2), it->at(3), it->at(4)});
    return out;
}

QHash<QString, ShopSettings> ShopSettingsOf(Db& db, const QStringList& officeCodes)
{
    QHash<QString, ShopSettings> out;
    // Same positional rule as for the apartments: the three items first, the nature last, as
    // ShopSettings declares them.
    const auto rows =
        officeSettingColumns(db, officeCodes, {"商铺电梯电费项目", "商铺水费项目", "商铺照明电费项目", "商铺能耗房屋性质"});
    for (auto it = rows.begin(); it != rows.end(); ++it) out.insert(it.key(), {it->at(0), it->at(1), it->at(2), it->at(3)});
    return out;
}

QHash<QString, QString> EstateEnergyItemsOf(Db& db, const QStringList& officeCodes)
{
    QHash<QString, QString> out;
    const auto rows = officeSettingColumns(db, officeCodes, {"小区能耗项目"});
    for (auto it = rows.begin(); it != rows.end(); ++it) out.insert(it.key(), it->at(0));
    return out;
}

void SaveShopElevatorSettings(Db& db, const QString& officeCode, const QString& item, const QString& nature)
{
    // Both columns are written on every call, so a caller changing one must pass the current value
    // of the other or it is replaced.
    db.exec(QStringLiteral("UPDATE 设置管理处 SET 商铺电梯电费项目 = ?, 商铺能耗房屋性质 = ? WHERE GYD_DH = ?"),
            {textOrNull(item), textOrNull(nature), officeCode});
}

void SaveShopWaterItem(Db& db, const QString& officeCode, const QString& item)
{
    db.exec(QStringLiteral("UPDATE 设置管理处 SET 商铺水费项目 = ? WHERE GYD_DH = ?"), {textOrNull(item), officeCode});
}

void SaveShopLightingItem(Db& db, const QString& officeCode, const QString& item)
{
    db.exec(QStringLiteral("UPDATE 设置管理处 SET 商铺照明电费项目 = ? WHERE GYD_DH = ?"), {textOrNull(item), officeCode});
}

void SaveElevatorApartmentItem(Db& db, const QString& officeCode, const QString& item)
{
    db.exec(QStringLiteral("UPDATE 设置管理处 SET 公寓电梯电费项目 = ? WHERE GYD_DH = ?"), {textOrNull(item), officeCode});
}

void SaveApartmentNature(Db& db, const QString& officeCode, const QString& nature)
{
    db.exec(QStringLiteral("UPDATE 设置管理处 SET 公寓电梯电费房屋性质 = ? WHERE GYD_DH = ?"),
            {textOrNull(nature), officeCode});
}

void SavePumpApartmentSettings(Db& db, const QString& officeCode, const QString& item, int floor)
{
    // The floor is bound as a number here, while ApartmentSettingsOf reads it back as text.
    db.exec(QStringLiteral("UPDATE 设置管理处 SET 公寓水泵电费项目 = ?, 公寓水泵楼层 = ? WHERE GYD_DH = ?"),
            {textOrNull(item), floor, officeCode});
}

void SaveLightingApartmentItem(Db& db, const QString& officeCode, const QString& item)
{
    db.exec(QStringLiteral("UPDATE 设置管理处 SET 公寓楼内照明电费项目 = ? WHERE GYD_DH = ?"),
            {textOrNull(item), officeCode});
}

} // namespace data::registry
