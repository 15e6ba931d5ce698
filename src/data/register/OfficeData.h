// The management offices (设置管理处), written by the office screen and by the invoice import
// files' numbering: every write of the table goes through here.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

class Db;

namespace data::registry {

inline constexpr int kOfficeDetailCount = 10;
// The descriptive columns the office screen keeps, in the order of its boxes.
extern const std::array<const char*, kOfficeDetailCount> kOfficeDetailColumns;
using OfficeDetailValues = std::array<QVariant, kOfficeDetailCount>;

// Writes the descriptive columns, a null value as NULL; false when the office does not exist.
bool UpdateOfficeDetails(Db& db, const QString& officeCode, const OfficeDetailValues& values);

// The bank debit's settings of an office: the merchant number (银联账号) and the business type
// (代收业务类型); an unset value is left as it is. False when the office does not exist.
bool UpdateBankCollectionSettings(Db& db, const QString& officeCode, const std::optional<QString>& merchantNo,
                                  const std::optional<QString>& businessType);

// Stores the import files' numbering rule: the prefix 编号字 and the next sequence number
// 起始编号. A prefix another office holds fails on the table's unique index.
void StoreNumberingRule(Db& db, const QString& officeCode, qint64 prefix, qint64 next);
// Moves 起始编号 from `next` to next + 1 while the rule still reads prefix and next; false,
// with nothing written, when it does not.
bool AdvanceNumbering(Db& db, const QString& officeCode, qint64 prefix, qint64 next);

// The apartment electricity settings of an office, NULL read as empty text.
struct ApartmentSettings {
    QString elevatorNature;    // 公寓电梯电费房屋性质: the house nature of the apartment rooms
    QString elevatorItem;      // 公寓电梯电费项目
    QString pumpFloor;         // 公寓水泵楼层, as text
    QString pumpItem;          // 公寓水泵电费项目
    QString lightingItem;      // 公寓楼内照明电费项目

    friend bool operator==(const ApartmentSettings&, const ApartmentSettings&) = default;
};
// The settings of every listed office, by code, in one query; an office that does not exist has none.
QHash<QString, ApartmentSettings> ApartmentSettingsOf(Db& db, const QStringList& officeCodes);
// The elevator section: its item and the apartment house nature; an empty text stores NULL.
void SaveElevatorApartmentItem(Db& db, const QString& officeCode, const QString& item);
void SaveApartmentNature(Db& db, const QString& officeCode, const QString& nature);
// The pump section, item and first floor together.
void SavePumpApartmentSettings(Db& db, const QString& officeCode, const QString& item, int floor);
// The lighting section.
void SaveLightingApartmentItem(Db& db, const QString& officeCode, const QString& item);

// The shop energy settings of an office, NULL read as empty text.
struct ShopSettings {
    QString elevatorItem;      // 商铺电梯电费项目
    QString waterItem;         // 商铺水费项目
    QString lightingItem;      // 商铺照明电费项目
    QString nature;            // 商铺能耗房屋性质: the house nature of the shop rooms

    friend bool operator==(const ShopSettings&, const ShopSettings&) = default;
};
// The settings of every listed office, by code, in one query; an office that does not exist has none.
QHash<QString, ShopSettings> ShopSettingsOf(Db& db, const QStringList& officeCodes);
// The elevator section: its item and the shop house nature together; an empty text stores NULL.
void SaveShopElevatorSettings(Db& db, const QString& officeCode, const QString& item, const QString& nature);
void SaveShopWaterItem(Db& db, const QString& officeCode, const QString& item);
void SaveShopLightingItem(Db& db, const QString& officeCode, const QString& item);

// The estate public energy item (小区能耗项目) of every listed office, by code, NULL read as empty
// text, in one query. No screen writes it: it is kept with the office rows.
QHash<QString, QString> EstateEnergyItemsOf(Db& db, const QStringList& officeCodes);

} // namespace data::registry
