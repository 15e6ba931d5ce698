// The state word shown after a receipt number, from the receipt's own columns; the register's
// lists show it and its void and reopen re-check it on the locked row.
#pragma once
#include "platform/db/Row.h"

#include <QString>

namespace data::receipts {

// The 票据 columns the state word is made of; empty text and Null are both "not set".
struct ReceiptStateColumns {
    QString 收款凭证编号;
    QString 税额凭证编号;
    QString 收款日期;
    QString 核销日期;
    QString 作废日期;
    QString 开票日期;
    QString 内换日期;
};

// "已生成凭证[…]", "已收款 凭证[…]", "预开 凭证[…]", "已核销", "已作废", "未使用", "预开" or
// "已使用", the first that holds in that order; " 换票" follows when 内换日期 is set.
QString ReceiptStateText(const ReceiptStateColumns& columns);

// The columns above, for a select list (no alias).
QString ReceiptStateSelectList();
ReceiptStateColumns ReceiptStateColumnsOf(const Row& row);

} // namespace data::receipts
