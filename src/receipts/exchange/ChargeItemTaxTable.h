// The invoicing settings of one office's current charge items, kept in memory while a screen
// prices the lines of the tax invoices it issues (the internal-receipt and the receipt exchange).
#pragma once
#include "data/reference/ChargeItemSettings.h"

#include <QString>
#include <vector>

class Money;
class Decimal;

namespace internal_exchange {

// What the lookup of one charge item code gives; a miss gives rate 0 and empty texts.
struct ChargeItemTax {
    Decimal rate;          // a fraction: 0.06 for 6 %
    QString taxAccount;    // 应税科目
    QString SKDH;          // tax classification code
    QString SKXM;          // invoicing item name
    QString accountSubject;   // the item's 对应科目
    // The line builders treat a missing text as missing settings.
    bool complete() const { return !taxAccount.isEmpty() && !SKDH.isEmpty() && !SKXM.isEmpty(); }
};

class ChargeItemTaxTable {
public:
    // 收费项目设置刷新: the office's items (empty code: no office chosen, one empty entry).
    void 收费项目设置刷新(Db& db, const QString& officeCode);
    // 查找当前税率: the first entry whose code equals the argument exactly.
    ChargeItemTax 查找当前税率(const QString& itemCode) const;
    const std::vector<ChargeItemSetting>& items() const { return items_; }

private:
    std::vector<ChargeItemSetting> items_;
};

// The VAT contained in an amount including tax: amount × rate / (1 + rate), to the cent.
Money 增值税(Money amountIncludingTax, const Decimal& rate);

} // namespace internal_exchange
