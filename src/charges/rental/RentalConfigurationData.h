// The offices' equipment configurations (公租房套内配套设备表) and their items
// (公租房套内配套设备详细表): the one writer of both tables, and the reads of the tenant screen.
#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace rental {

struct RentalConfiguration {
    QString code;       // 配套编号
    QString name;       // 配套名称
    QString flatType;   // 对应房型
    QString form;       // 形式: "标配", "租赁" or another text
};
// The office's current configurations (终止日期 NULL), by 配套编号.
std::vector<RentalConfiguration> CurrentConfigurationsOf(Db& db, const QString& officeCode);

// An item of a configuration. Texts empty for NULL; the quantity as plain decimal text.
struct ConfigurationItem {
    qint64 id = 0;
    QString configuration;   // 配套编号
    QString category;        // 类别
    QString name;            // 名称
    QString model;            // 规格型号
    QString unit;            // 单位
    QString quantity;        // 数量
    QString form;            // 形式
    QString owner;           // 产权人
    QString maintainer;      // 维修单位
    QString remark;          // 备注
    bool incomplete = false; // 类别, 名称 or 数量 is NULL
};
// The items of the office's current "租赁" sets, by 配套编号, then ID.
std::vector<ConfigurationItem> RentalItemsOf(Db& db, const QString& officeCode);
// A configuration's items by 类别, 名称, then ID.
std::vector<ConfigurationItem> ConfigurationItemsOf(Db& db, const QString& configurationCode);

// A new configuration "office-0001" of the office, its serial one above the office's highest
// (ended ones count), dated `today`; a number already taken goes on to the next serial. Serial,
// probe and insert run in one transaction under the office's numbering lock. Nullopt, with
// nothing written, when the serial would pass 32767.
std::optional<QString> CreateConfiguration(Db& db, const QString& officeCode, const QString& name,
                                           const QString& flatType, const QString& form, const QDate& today);
// Writes name, flat type and form as typed; false when the configuration no longer exists.
bool SaveConfiguration(Db& db, const QString& code, const QString& name, const QString& flatType, const QString& form);
// Inserts the item under its configuration (item.id 0) or updates the item by its ID; 配套编号 of a
// stored item and 形式 are never written. Empty 规格型号, 单位, 产权人, 维修单位 and 备注 are NULL.
// Returns the item's ID.
qint64 SaveConfigurationItem(Db& db, const ConfigurationItem& item);

} // namespace rental
