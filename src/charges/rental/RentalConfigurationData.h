// The offices' equipment configurations (公租房套内配套设备表) and their items
// (公租房套内配套设备详细表) as the tenant screen reads them.
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <vector>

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
    QString spec;            // 规格型号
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

} // namespace rental
