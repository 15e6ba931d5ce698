// An entry of a receipt-type list: its text, the kind of receipt it makes and its line limit.
#pragma once
#include "collection/frontdesk/ReceiptKind.h"

#include <QString>

struct ReceiptTypeEntry {
    QString text;        // "代号 名称" or "编号字 格式名称"
    ReceiptKind kind = ReceiptKind::NoRecord;
    int lineLimit = 0;   // 行数 of a type; 0: no limit of its own
};
