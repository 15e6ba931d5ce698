/*
 * Loads one office's charge item settings into memory and answers tax lookups from that copy, so a
 * lookup sees what the last refresh read.
 */
#include "receipts/exchange/ChargeItemTaxTable.h"

#include "receipts/LineFigures.h"

namespace internal_exchange {

void ChargeItemTaxTable::收费项目设置刷新(Db& db, const QString& officeCode)
{
    // The blank entry stays when no office is given or the office has no settings.
    items_.assign(1, ChargeItemSetting{});
    if (officeCode.isEmpty()) return;
    std::vector<ChargeItemSetting> items = data::reference::ChargeItemSettingsOfOffice(db, officeCode);
    if (!items.empty()) items_ = std::move(items);
}

ChargeItemTax ChargeItemTaxTable::查找当前税率(const QString& itemCode) const
{
    for (const ChargeItemSetting& item : items_)
        if (item.DH == itemCode) return {receipt_lines::TaxRateOfPercent(item.税率), item.应税科目, item.SKDH, item.SKXM, item.对应科目};
    return {};
}

Money 增值税(Money amountIncludingTax, const Decimal& rate) { return receipt_lines::VatContained(amountIncludingTax, rate); }

} // namespace internal_exchange
