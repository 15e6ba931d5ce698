// The lines of the one new invoice that replaces a payer's internal receipts: each listed receipt
// keeps the lines read when it was added, equal items at equal unit prices share one invoice line,
// and a removal rebuilds the invoice from the lines kept, without reading.
#pragma once
#include "receipts/exchange/ChargeItemTaxTable.h"

#include <QString>
#include <optional>
#include <vector>

class Money;
class Decimal;
class Db;

namespace internal_exchange {

// A line of a stored receipt (票据开票数据); Null texts read as empty.
struct SourceLine {
    QString 项目;
    QString 摘要;
    QString 单位;
    std::optional<Money> 数量;         // as stored, four places
    std::optional<Money> 单价;         // including tax
    std::optional<Money> 金额;         // including tax
    std::optional<Money> 税率;         // a fraction
    std::optional<Money> 税额;
    QString 科目代号;
    QString 应税科目;
    QString 收费项目代号;

    QString quantityText() const;      // a plain number; empty when Null
};

// A receipt's lines and its payment method (票据.收款方式), in one statement.
struct ReceiptLines {
    std::vector<SourceLine> lines;
    QString payMethod;
};
ReceiptLines ReadReceiptLines(Db& db, const QString& book, const QString& number);

// One line of the new invoice.
struct InvoiceLine {
    QString item;          // 项目
    QString summary;       // months compacted; merged summaries joined by a blank
    QString unit;
    std::optional<Money> quantity;   // as read; a merged line's sum (an empty one counts 0)
    Money unitPrice;       // including tax, to the cent
    Money amount;          // including tax; a merged line's sum
    bool merged = false;   // quantity and amount show as plain numbers
    Decimal rate;          // a fraction, from the office's settings
    Money tax;             // amount × rate / (1 + rate), to the cent
    QString account;       // 科目代号
    QString taxAccount;    // 应税科目 of the settings
    QString chargeItemCode;
    QString SKDH;
    QString SKXM;
    Decimal netUnitPrice;  // unit price / (1 + rate), six places
    Money netAmount;       // amount less tax

    QString amountText() const;
    QString quantityText() const;
};

// The first line without complete settings after an add or a removal; empty item and code when
// the invoice has no line at all.
struct SettingsGap {
    QString item;
    QString chargeItemCode;
    // "未设置", item, code, "对应增值税税率或对应开票项目等信息，暂时不能换票".
    QString message() const;
};

class ExchangeInvoice {
public:
    // 添加到发票中 for one receipt's lines.
    void add(const std::vector<SourceLine>& lines, const ChargeItemTaxTable& taxes);
    void clear() { lines_.clear(); }
    // The line's rate, tax and device item from its item's settings, the amount kept.
    void reprice(size_t index, const ChargeItemTax& tax);
    const std::vector<InvoiceLine>& lines() const { return lines_; }
    // The settings test over every line.
    std::optional<SettingsGap> settingsGap() const;
    Money totalAmount() const;
    Money totalTax() const;

private:
    std::vector<InvoiceLine> lines_;
};

// A merged quantity or amount as a plain number ("3", "212.5").
QString PlainNumber(const Decimal& value);

} // namespace internal_exchange
