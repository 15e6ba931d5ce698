// A current charge item with an office's invoicing settings for it (税控盘收费项目设置), as the
// screens that price receipt lines keep them in memory.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <vector>

class Db;

struct ChargeItemSetting {
    QString DH;              // the item's code
    QString XM;              // its name
    QString 对应科目;         // the item's account
    QString 收费类别;         // its category
    Decimal 税率;             // percent (6 for 6 %), four places; 0 without a setting
    QString 应税科目;         // the taxable account
    QString SKDH;            // the item's code on the tax-control device
    QString SKXM;            // and its name there
};

namespace data::reference {

// The current items (终止日期 Null or empty) in category and code order, each with the office's
// setting if it has one (an item with two settings rows comes twice). One statement.
std::vector<ChargeItemSetting> ChargeItemSettingsOfOffice(Db& db, const QString& officeCode);

} // namespace data::reference
