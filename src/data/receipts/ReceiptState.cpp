/*
 * Turns seven 票据 columns into one state text: ReceiptStateSelectList names the columns for a
 * query, ReceiptStateColumnsOf lifts them out of the row, and ReceiptStateText picks the first
 * state that fits.
 */
#include "data/receipts/ReceiptState.h"

namespace data::receipts {

QString ReceiptStateText(const ReceiptStateColumns& c)
{
    QString text;
    // The order decides: a voucher number outranks every date, so a receipt with 收款凭证编号 "12" and a
    // 作废日期 reads "已生成凭证[12]", not "已作废".
    if (!c.收款凭证编号.isEmpty()) text = QStringLiteral("已生成凭证[") + c.收款凭证编号 + QLatin1Char(']');
    else if (!c.税额凭证编号.isEmpty() && !c.收款日期.isEmpty()) text = QStringLiteral("已收款 凭证[") + c.税额凭证编号 + QLatin1Char(']');
    else if (!c.税额凭证编号.isEmpty()) text = QStringLiteral("预开 凭证[") + c.税额凭证编号 + QLatin1Char(']');
    else if (!c.核销日期.isEmpty()) text = QStringLiteral("已核销");
    else if (!c.作废日期.isEmpty()) text = QStringLiteral("已作废");
    else if (c.开票日期.isEmpty()) text = QStringLiteral("未使用");
    else if (c.收款日期.isEmpty()) text = QStringLiteral("预开");
    else text = QStringLiteral("已使用");
    if (!c.内换日期.isEmpty()) text += QStringLiteral(" 换票");
    return text;
}

QString ReceiptStateSelectList()
{
    return QStringLiteral("收款凭证编号, 税额凭证编号, 收款日期, 核销日期, 作废日期, 开票日期, 内换日期");
}

ReceiptStateColumns ReceiptStateColumnsOf(const Row& row)
{
    // Filled by position, so this order must stay that of the struct's fields; a swap would still
    // compile, as all are QString.
    return {row.text(QStringLiteral("收款凭证编号")), row.text(QStringLiteral("税额凭证编号")),
            row.text(QStringLiteral("收款日期")),     row.text(QStringLiteral("核销日期")),
            row.text(QStringLiteral("作废日期")),     row.text(QStringLiteral("开票日期")),
            row.text(QStringLiteral("内换日期"))};
}

} // namespace data::receipts
