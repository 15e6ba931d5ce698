#include "data/reference/ChargeItemSettings.h"

#include "data/reference/ChargeItems.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

namespace data::reference {

// An item without a category sorts first on both engines.
std::vector<ChargeItemSetting> ChargeItemSettingsOfOffice(Db& db, const QString& officeCode)
{
    const QString sql =
        "SELECT x.DH, x.XM, x.对应科目, x.收费类别, s.税率, s.应税科目, s.SKDH, s.SKXM FROM SETUPSFXM x "
        "LEFT JOIN 税控盘收费项目设置 s ON s.DH = x.DH AND s.管理处 = ? WHERE " +
        CurrentChargeItemCondition("x") + " ORDER BY COALESCE(x.收费类别, ''), x.DH";
    std::vector<ChargeItemSetting> items;
    for (const Row& r : db.query(sql, {officeCode})) {
        // The percent is kept as currency is, four places.
        const Money percent = OptionalAmount(r, "税控盘收费项目设置", "税率").value_or(Money());
        items.push_back({r.text("DH"), r.text("XM"), r.text("对应科目"), r.text("收费类别"), Decimal(percent),
                         r.text("应税科目"), r.text("SKDH"), r.text("SKXM")});
    }
    return items;
}

} // namespace data::reference
