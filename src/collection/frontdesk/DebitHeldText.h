// How the collection lists show a receivable held by a bank debit order that is not confirmed
// yet: the same mark, colour and refusal wherever such a receivable is listed.
#pragma once
#include "platform/Twips.h"

#include <QString>

// The order is named "银行扣缴单 " and its number, or "银行扣缴单" when its line is gone.
// Put before the row's remark: "【银行扣缴单 N扣缴中】".
QString DebitHeldMark(const QString& orderNumber);
// Said when the cashier tries to `action` ("收款", "拆分") a held receivable.
QString DebitHeldRefusal(const QString& orderNumber, const QString& action);

// The text colour of a held row.
inline constexpr VbColor kDebitHeldTextColor = vbRgb(128, 128, 128);
