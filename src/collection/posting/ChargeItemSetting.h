// A current charge item with the chosen office's invoicing settings for it, as the front desk
// keeps them in memory for the tax of its receipt lines.
#pragma once
#include "platform/Money.h"
#include "platform/db/Db.h"

#include <QString>
#include <vector>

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

// The current items in category and code order, each with the office's setting if it has one.
std::vector<ChargeItemSetting> ChargeItemsOfOffice(Db& db, const QString& officeCode);
